/*
 * Checks how rows of right ascension, declination, magnitude and colour index become star
 * directions and colours. StarBrightness takes a star's row, so the order of the catalogue
 * matters. The last test carries the shipped stars on into the sky mesh.
 */
#include "sky/star_catalogue.h"

#include <gmock/gmock.h>

#include "engine/core/error.h"
#include "engine/core/files.h"
#include "sky/star_field.h"
#include "support/expect.h"

namespace qlor {
namespace {

TEST(StarCatalogue, TurnsRightAscensionAndDeclinationIntoTheSkysFrame) {
    // With right ascension a and declination d, the expected direction is (-cos d cos a, sin d,
    // -cos d sin a). In the first row cos d = 0.958 and cos a = -0.196, so x = 0.187.
    const std::vector<StarLight> stars = ParseStarCatalogue(
        "ra_deg,dec_deg,magnitude,b_v\n101.2872,-16.7161,-1.44,0.009\n213.9153,19.1824,-0.05,1.239\n", "two.csv");
    ASSERT_EQ(stars.size(), 2u);
    // Sirius and Arcturus: blue-white and orange, at their full brightness.
    EXPECT_TRUE(Near(stars[0].direction, {0.18745399f, -0.28762984f, -0.9392178f}, 1e-5));
    EXPECT_TRUE(Near(stars[0].color, {0.7647059f, 0.8156863f, 1}, 0.02));
    EXPECT_TRUE(Near(stars[1].color, {1, 0.9019608f, 0.7254902f}, 0.06));
    // Exactly 1, because the tolerance of 0.06 above would let a slightly dimmed star pass.
    EXPECT_EQ(std::max({stars[1].color.x, stars[1].color.y, stars[1].color.z}), 1);
}

TEST(StarCatalogue, DimsWithRankInWhole255ths) {
    const struct {
        int row;
        int level;
    } ranks[] = {{0, 255}, {30, 255}, {100, 213}, {500, 130}, {1000, 87}, {2000, 44}, {2999, 16}};
    for (auto [row, level] : ranks) EXPECT_EQ(StarBrightness(row), float(level) / 255) << row;
    for (int row = 1; row < 3000; ++row) ASSERT_LE(StarBrightness(row), StarBrightness(row - 1)) << row;
    const float3 color = StarColor(0.6f, StarBrightness(700));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(color[i] * 255, std::round(color[i] * 255)) << i;
}

TEST(StarCatalogue, NamesTheFileAndLineOfABadRow) {
    EXPECT_THAT([] { ParseStarCatalogue("ra,dec,mag,bv\n1,2,3,4\n1,north,3,4\n", "stars.csv"); },
                testing::ThrowsMessage<FileError>(testing::HasSubstr("stars.csv, line 3: column 2")));
}

TEST(StarCatalogue, TheShippedCatalogueHoldsTheBrightest3000) {
    const std::vector<StarLight> stars = ParseStarCatalogue(ReadFile(AssetPath("source/sky/stars.csv")), "stars.csv");
    ASSERT_EQ(stars.size(), 3000u);
    for (const StarLight& star : stars) ASSERT_NEAR(glm::length(star.direction), 1, 1e-5);
    EXPECT_TRUE(Near(stars[0].direction, {0.18745399f, -0.28762984f, -0.9392178f}, 1e-5)) << "Sirius first";

    const MeshData mesh = MakeStarFieldMesh(stars);
    // Four corners and two triangles for each star: 3000 stars give 12,000 positions and 18,000
    // indices.
    EXPECT_EQ(mesh.positions.size(), 4 * stars.size());
    EXPECT_EQ(mesh.indices.size(), 6 * stars.size());
    EXPECT_EQ(mesh.FindFault(), "");
    // A catalogue direction (x, y, z) lies at (z, y, -x) before the sky turns it.
    EXPECT_TRUE(Near(mesh.positions[0], {-0.9392178f, -0.28762984f, -0.18745399f}, 1e-5));
}

}  // namespace
}  // namespace qlor
