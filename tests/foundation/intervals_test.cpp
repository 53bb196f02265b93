/*
 * Checks componentwise comparisons, closed ranges and offset-scale maps against small values
 * worked out by hand. Each test builds its own inputs and shares no state. The inputs are exact in
 * binary floating point, so plain equality works even for a map followed by its inverse.
 */
#include "foundation/numeric/intervals.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace qlor {
namespace {

TEST(Comparisons, HoldForEveryComponentAndAreNotEachOthersNegations) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(EQ(float3{1, 2, 3}, float3{1, 2, 3}));
    EXPECT_TRUE(NE(float3{1, 2, 3}, float3{1, 2, 4}));
    // The first components satisfy LT and the second satisfy GE, so both calls fail: an ordering
    // holds only when it holds in both components. !LT therefore cannot stand in for GE.
    EXPECT_FALSE(LT(int2{1, 3}, int2{2, 2}));
    EXPECT_FALSE(GE(int2{1, 3}, int2{2, 2}));
    EXPECT_TRUE(LE(double4{1, 2, 3, 4}, double4{1, 2, 3, 4}));
    EXPECT_TRUE(GT(5, 4));
    EXPECT_TRUE(NE(float2{1, nan}, float2{1, nan}));
    EXPECT_FALSE(EQ(float2{1, nan}, float2{1, nan}));
    EXPECT_FALSE(LE(nan, nan));
}

TEST(Ranges, MeasureContainAndMeet) {
    const floatRange corners = floatRange::MakeWithCorners(5, 2);
    EXPECT_EQ(corners.min, 2);
    EXPECT_EQ(corners.max, 5);
    EXPECT_EQ(corners.ToString(), "[2,5]");
    EXPECT_EQ(corners.center(), 3.5f);

    const floatRange unit(0, 1);
    EXPECT_TRUE(unit.Contains(1.0f));
    EXPECT_TRUE(unit.Intersects({1, 2}));
    EXPECT_FALSE(unit.Intersects({1.5f, 2}));
    EXPECT_TRUE(floatRange(-1, 2).Contains(unit));
    EXPECT_FALSE(unit.Contains(floatRange(0.5f, 1.5f)));
    // The larger minimum is 2 and the smaller maximum is 1, so disjoint inputs give an inverted
    // range; a caller has to test Intersects first or check the order.
    EXPECT_EQ(floatRange::Intersection(unit, {2, 3}), floatRange(2, 1)) << "not validated";

    const int2Range box(int2{0, 0}, int2{4, 4});
    EXPECT_FALSE(box.Contains(int2{5, 1}));
    EXPECT_TRUE(box.Contains(int2{4, 0}));
    EXPECT_EQ(box.size(), (int2{4, 4}));
    EXPECT_EQ(box.ToString(), "[(0, 0),(4, 4)]");
    EXPECT_EQ(int3Range::MakeWithCorners({3, 0, 5}, {1, 2, 5}), int3Range(int3{1, 0, 5}, int3{3, 2, 5}));
    EXPECT_EQ(double2Range::MakeWithOriginSize({1, 2}, {3, 4}).center(), (double2{2.5, 4}));
    EXPECT_NE(box, int2Range(int2{0, 0}, int2{4, 5}));
    EXPECT_EQ(box.GetHashCode(), int2Range(int2{0, 0}, int2{4, 4}).GetHashCode());
}

TEST(OffsetScales, MapThereAndBack) {
    const floatOffsetScale map(1, 2);
    EXPECT_EQ(map.Transform(3), 7);
    EXPECT_EQ(map.InvTransform(7), 3);
    EXPECT_EQ(map.Inverse().offset, -0.5f);
    EXPECT_EQ(map.Inverse().scale, 0.5f);
    EXPECT_EQ(map.ToString(), "(offset=1 scale=2)");
    const double3OffsetScale box({1, 2, 3}, {2, 4, 0.5});
    const double3 v{5, -1, 8};
    EXPECT_EQ(box.Inverse().Transform(box.Transform(v)), v);
    // Inverting a zero scale divides 1 by 0, which gives infinity rather than an exception.
    EXPECT_TRUE(std::isinf(floatOffsetScale(0, 0).InvTransform(1)));
}

}  // namespace
}  // namespace qlor
