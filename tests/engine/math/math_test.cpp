/*
 * Pins down the conventions of the rotation helpers and their answers where a direction alone is
 * ambiguous.
 */
#include "engine/math/math.h"

#include "support/expect.h"

namespace qlor {
namespace {

TEST(Rotation, IsLeftHandedAndTurnsAboutZThenXThenY) {
    EXPECT_TRUE(Near(FromEuler(0, 90, 0) * kForward, kRight));
    EXPECT_TRUE(Near(FromEuler(90, 0, 0) * kForward, -kUp));
    // Z takes right to up, X takes up to forward, Y takes forward to right; the reverse order
    // would end at left.
    EXPECT_TRUE(Near(FromEuler(90, 90, 90) * kRight, kRight));
    for (float3 angles : {float3(10, 200, 350), float3(300, 20, 170), float3(90, 40, 0)}) {
        EXPECT_TRUE(Near(ToEuler(FromEuler(angles)), angles, 0.01));
    }
}

TEST(Rotation, SurvivesDegenerateDirections) {
    EXPECT_EQ(LookRotation(float3(0)), kNoRotation);
    EXPECT_TRUE(Near(LookRotation(-kUp) * kForward, -kUp));
    EXPECT_TRUE(Near(LookRotation(kRight, kRight) * kForward, kRight));
    EXPECT_TRUE(Near(RotationBetween(kUp, -kUp) * kUp, -kUp));
}

}  // namespace
}  // namespace qlor
