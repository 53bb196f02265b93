/*
 * Checks the fixed tables of light points against positions, directions and colours worked out
 * independently. Rows are plain lists of floats whose meaning depends on the column, and blocks of
 * lights are told apart by row number alone, so a row added or moved in a table shifts the ranges
 * used here. Some rows are compared with single values; others are tested for the rule that their
 * block or colour class follows.
 */
#include "sky/point_cloud_sources.h"

#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/math/math.h"

namespace qlor {
namespace {

using Sources = PointCloudSources;

// No tolerance: the channel must be a byte divided by 255.
bool IsWhole255th(float channel) { return channel * 255 == std::round(channel * 255); }

TEST(PointCloudSources, HoldTheirRowsAtTheirWidths) {
    // Three coordinates come first in a row; a width of 6 leaves three values for the colour, and
    // a width of 7 leaves four.
    const struct {
        const LightPointTable& table;
        size_t rows, width;
    } tables[] = {{Sources::PAPI(), 4, 7},
                  {Sources::BallBarLights(), 27, 7},
                  {Sources::RunwayLights(), 804, 6},
                  {Sources::StarLights(), 3000, 6}};
    for (const auto& [table, rows, width] : tables) {
        ASSERT_EQ(table.size(), rows);
        for (const auto& row : table) ASSERT_EQ(row.size(), width) << rows;
    }
}

TEST(PointCloudSources, PapiUnitsStand40FtApartWithBeamsFalling2DegreesEach) {
    // 40 ft are 12.192 m, so four units centred on 0 stand at 0.5 and 1.5 times that to either
    // side.
    const float x[] = {-18.288f, -6.0959997f, 6.0959997f, 18.288f};
    const float degrees[] = {23, 21, 19, 17};
    for (int i = 0; i < 4; ++i) {
        const auto& row = Sources::PAPI()[i];
        EXPECT_FLOAT_EQ(row[0], x[i]) << i;
        EXPECT_EQ(row[1], 1);
        EXPECT_EQ(row[2], 0);
        // The table holds the sine of the beam's elevation, not the angle: 23 degrees is stored as
        // about 0.3907.
        EXPECT_EQ(row[3], std::sin(degrees[i] * kDegToRad)) << i;
        EXPECT_EQ(std::vector(row.begin() + 4, row.end()), std::vector<float>({1, 1, 1})) << i;
    }
}

TEST(PointCloudSources, BallsAreRedInSixGroupsBeforeAWhiteBar) {
    // Groups hold four balls and start 4.572 m apart, so group 5 starts at row 20, at -61.7601 - 5
    // * 4.572 = -84.6201. The bar is rows 24 to 26.
    const LightPointTable& lights = Sources::BallBarLights();
    // A few worked by hand: the first of groups 0, 3 and 5, the last ball and the bar's middle.
    const struct {
        int row;
        float x, y, z;
    } cases[] = {{0, -61.7601f, 2.6096f, -1615.44f},
                 {12, -75.4761f, 2.6096f, -1615.44f},
                 {20, -84.6201f, 2.6096f, -1615.44f},
                 {23, -83.0199f, 2.6096f, -1615.44f},
                 {25, -60.96f, 6.572f, -1767.84f}};
    for (auto [row, x, y, z] : cases) {
        EXPECT_NEAR(lights[row][0], x, 1e-4) << row;
        EXPECT_EQ(lights[row][1], y) << row;
        EXPECT_NEAR(lights[row][2], z, 1e-3) << row;
    }
    for (int row = 0; row < 27; ++row) {
        const std::vector<float> colour(lights[row].begin() + 3, lights[row].end());
        EXPECT_EQ(colour,
                  row < 24 ? std::vector<float>({1, 0.14901961f, 0.07450981f, 1}) : std::vector<float>({1, 1, 1, 1}))
            << row;
    }
}

TEST(PointCloudSources, RunwayLightsStandWhereTheirBlocksPutThem) {
    const LightPointTable& lights = Sources::RunwayLights();
    const struct {
        int row;
        float x, z;
    } cases[] = {{0, 0, 3048},
                 {149, 0, -1493.52f},
                 {150, -16.255999f, -731.52f},
                 {306, -58.928f, -1524},
                 {307, -58.928f, 3048},
                 {424, -16.255999f, -1554.48f},
                 {478, -4.064f, -1554.48f},
                 {531, -22.352f, -1828.8f},
                 {652, -60.96f, -914.4f},
                 {655, 60.96f, 2438.4f},
                 {696, -60.96f, 2377.44f},
                 {803, 60.96f, -853.44f}};
    for (auto [row, x, z] : cases) {
        EXPECT_NEAR(lights[row][0], x, 1e-4) << row;
        EXPECT_NEAR(lights[row][2], z, 1e-3) << row;
    }
    for (const auto& row : lights) ASSERT_EQ(row[1], 0);
    // The end rows pair light for light, the -z end first.
    for (int row = 306; row < 424; row += 2) {
        EXPECT_EQ(lights[row][0], lights[row + 1][0]) << row;
        EXPECT_NEAR(lights[row][2], -1524, 1e-3) << row;
        EXPECT_NEAR(lights[row + 1][2], 3048, 1e-3) << row;
    }
    // The widest approach bar leaves a gap either side of the middle five.
    std::set<float> widest;
    // In steps of 2.032 m the bar reaches from -11 to 11, as -22.352 / 2.032 = -11. That is 23
    // places, or 21 without 3 and -3. Rounding keeps float noise from counting one place twice.
    for (const auto& row : lights) {
        if (std::abs(row[2] + 1828.8f) < 0.01f) widest.insert(std::round(row[0] / 2.032f));
    }
    EXPECT_EQ(widest.size(), 21u);
    EXPECT_FALSE(widest.contains(3) || widest.contains(-3));
}

TEST(PointCloudSources, RunwayLightsTakeTheirClassColourAtAnIntensityOfTheirOwn) {
    const LightPointTable& lights = Sources::RunwayLights();
    const auto classOf = [](int row) {
        if (row >= 306 && row < 424) return 'G';
        if ((row >= 424 && row < 478) || (row >= 652 && row < 696)) return 'R';
        return 'W';
    };
    std::set<int> levels;
    for (int i = 0; i < 804; ++i) {
        const auto& row = lights[i];
        for (int c = 3; c < 6; ++c) ASSERT_TRUE(IsWhole255th(row[c])) << i;
        // The intensity is white's and red-orange's red; green's green is half of it, rounded down.
        const char kind = classOf(i);
        const int r = int(std::round(row[3] * 255)), g = int(std::round(row[4] * 255)),
                  b = int(std::round(row[5] * 255));
        // For an intensity of 201, white is (201, 201, 201), red-orange (201, 100, 50) and green
        // (25, 100, 50). Doubling green's 100 gives back 200, so an odd intensity reads one lower
        // there.
        const int k = kind == 'G' ? 2 * g : r;
        EXPECT_TRUE(kind != 'W' || (g == k && b == k)) << i;
        EXPECT_TRUE(kind != 'R' || (g == k / 2 && b == k / 4)) << i;
        EXPECT_TRUE(kind != 'G' || (b == g / 2 && r == g / 4)) << i;
        ASSERT_GE(k, 178) << i;
        ASSERT_LE(k, 255) << i;
        levels.insert(k);
    }
    EXPECT_GT(levels.size(), 60u) << "the intensities vary without a pattern";
    // However irregular, the values must come out the same on a second call.
    EXPECT_EQ(lights, Sources::RunwayLights());
}

TEST(PointCloudSources, StarsAreUnitDirectionsThatDimWithRank) {
    const LightPointTable& stars = Sources::StarLights();
    // Starts at the highest brightness allowed. Neighbours may be equal, so the check is for no
    // rise, not for a fall.
    float last = 1;
    for (int i = 0; i < 3000; ++i) {
        const auto& star = stars[i];
        ASSERT_NEAR(std::hypot(star[0], star[1], star[2]), 1, 1e-6) << i;
        // The largest channel stands for the brightness, whatever the star's tint does to the
        // other two.
        const float brightness = std::max({star[3], star[4], star[5]});
        for (int c = 3; c < 6; ++c) ASSERT_TRUE(IsWhole255th(star[c])) << i;
        ASSERT_LE(brightness, last) << i;
        // Stars 0 to 30 must be at full brightness.
        ASSERT_TRUE(i > 30 || brightness == 1) << i;
        last = brightness;
    }
    // Sirius first, Arcturus third.
    EXPECT_NEAR(stars[0][0], 0.18745399f, 1e-5);
    EXPECT_NEAR(stars[0][2], -0.9392178f, 1e-5);
    EXPECT_NEAR(stars[2][0], 0.7837855f, 1e-4);
    EXPECT_NEAR(stars[2][1], 0.32857817f, 1e-4);
    EXPECT_EQ(std::max({stars[2999][3], stars[2999][4], stars[2999][5]}), 16.0f / 255);
}

}  // namespace
}  // namespace qlor
