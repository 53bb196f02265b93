/*
 * Draws the avatar at 128 pixels and checks its transparent corner, its opaque centre and the
 * variety of its colours.
 */
#include "platform/default_avatar.h"

#include <set>

#include <gtest/gtest.h>

namespace qlor {
namespace {

TEST(DefaultAvatar, IsARoundBadgeWithAFigureOnIt) {
    const Image avatar = DrawDefaultAvatar(128);
    ASSERT_EQ(avatar.width, 128);
    EXPECT_EQ(avatar.At(0, 0).a, 0) << "clear outside the badge";
    EXPECT_EQ(avatar.At(64, 64).a, 255);
    std::set<std::uint32_t> colours;
    for (const Color32& pixel : avatar.pixels) {
        // Partly transparent edge pixels are skipped; the others are packed into one number so
        // that equal colours coincide.
        if (pixel.a == 255) colours.insert(pixel.r << 16 | pixel.g << 8 | pixel.b);
    }
    EXPECT_GT(colours.size(), 6u) << "ring, badge, suit, collar, helmet, visor and their edges";
    EXPECT_NE(avatar.At(64, 10), avatar.At(64, 110)) << "the suit below, the badge above";
}

}  // namespace
}  // namespace qlor
