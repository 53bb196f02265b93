#include "sky/point_cloud_sources.h"

#include <cmath>
#include <initializer_list>

#include "engine/core/files.h"
#include "engine/core/random.h"
#include "engine/math/math.h"
#include "sky/star_catalogue.h"

namespace qlor {
namespace {

float Metres(double feet) { return static_cast<float>(feet / PointCloudSources::m2ft); }

// The runway lights' lateral step, in feet, and their intensities' seed and range.
constexpr double kLateralStepFt = 20.0 / 3;
constexpr std::uint64_t kIntensitySeed = 0x51f15e;
constexpr int kDimmest = 179, kBrightest = 255;

enum class LightClass { White, RedOrange, Green };

/// The colour of a light of intensity `k` from 0 to 255.
std::vector<float> ColourOf(LightClass kind, int k) {
    const auto level = [](int value) { return static_cast<float>(value) / 255; };
    switch (kind) {
        case LightClass::White: return {level(k), level(k), level(k)};
        case LightClass::RedOrange: return {level(k), level(k / 2), level(k / 4)};
        case LightClass::Green: return {level(k / 8), level(k / 2), level(k / 4)};
    }
    return {};
}

/// Appends the rows of a runway, block by block, each light with its own intensity.
class RunwayBuilder {
public:
    LightPointTable rows;

    /// A light `n` lateral steps off the centreline, `zFt` feet along.
    void Add(double n, double zFt, LightClass kind) { AddAt(n * kLateralStepFt, zFt, kind); }
    void AddAt(double xFt, double zFt, LightClass kind) {
        std::vector<float> row{Metres(xFt), 0, Metres(zFt)};
        const std::vector<float> colour = ColourOf(kind, mIntensities.Range(kDimmest, kBrightest + 1));
        row.insert(row.end(), colour.begin(), colour.end());
        rows.push_back(std::move(row));
    }

private:
    Random mIntensities{kIntensitySeed};
};

/// Six lights at each step, both sides' bars from the inside out.
void AddSideBars(RunwayBuilder& runway, int fromFt, int toFt, LightClass kind) {
    for (int z = fromFt; z >= toFt; z -= 100) {
        for (const int n : {-8, 8, -9, 9, -10, 10}) runway.Add(n, z, kind);
    }
}

/// Five lights across at each step, with a wider bar 1000 ft from the runway's end and a wider one still 500 ft in.
void AddApproachBars(RunwayBuilder& runway) {
    for (int z = -5100; z >= -8000; z -= 100) {
        const int half = z == -5500 ? 6 : z == -6000 ? 11 : 2;
        for (int n = -half; n <= half; ++n) {
            if (z != -6000 || std::abs(n) != 3) runway.Add(n, z, LightClass::White);
        }
    }
}

constexpr double kEdgeFt = 200;

LightPointTable BuildRunwayLights() {
    RunwayBuilder runway;
    for (int z = 10000; z >= -4900; z -= 100) runway.Add(0, z, LightClass::White);
    AddSideBars(runway, -2400, -4900, LightClass::White);
    for (int n = -29; n <= 29; ++n) {
        runway.Add(n, -5000, LightClass::Green);
        runway.Add(n, 10000, LightClass::Green);
    }
    AddSideBars(runway, -5100, -5900, LightClass::RedOrange);
    AddApproachBars(runway);
    // The edge lights of the last 2000 ft at either end, then those between.
    for (int j = 0; j <= 10; ++j) {
        for (const int z : {-3000 - 200 * j, 8000 + 200 * j}) {
            runway.AddAt(-kEdgeFt, z, LightClass::RedOrange);
            runway.AddAt(kEdgeFt, z, LightClass::RedOrange);
        }
    }
    for (int z = 7800; z >= -2800; z -= 200) {
        runway.AddAt(-kEdgeFt, z, LightClass::White);
        runway.AddAt(kEdgeFt, z, LightClass::White);
    }
    return std::move(runway.rows);
}

LightPointTable BuildPapi() {
    LightPointTable rows;
    constexpr float kAngles[] = {23, 21, 19, 17};  // degrees, from -x to +x
    for (int i = 0; i < 4; ++i) {
        const float x = Metres(-60 + 40 * i);
        rows.push_back({x, 1, 0, std::sin(kAngles[i] * kDegToRad), 1, 1, 1});
    }
    return rows;
}

LightPointTable BuildBallBarLights() {
    LightPointTable rows;
    constexpr double kBallsFt = -5300, kBarFt = -5800;
    constexpr float kBallHeight = 2.6096f, kBarHeight = 6.572f;
    for (int group = 0; group < 6; ++group) {
        const double centre = -(200 + 15 * group);
        for (const double offset : {-2.625, -0.875, 0.875, 2.625})
            rows.push_back({Metres(centre + offset), kBallHeight, Metres(kBallsFt), 1, PointCloudSources::papiG,
                            PointCloudSources::papiB, 1});
    }
    for (const double x : {-200.875, -200.0, -199.125})
        rows.push_back({Metres(x), kBarHeight, Metres(kBarFt), 1, 1, 1, 1});
    return rows;
}

LightPointTable BuildStarLights() {
    const Path path = AssetPath("source/sky/stars.csv");
    LightPointTable rows;
    for (const StarLight& star : ParseStarCatalogue(ReadFile(path), path.string())) {
        rows.push_back(
            {star.direction.x, star.direction.y, star.direction.z, star.color.r, star.color.g, star.color.b});
    }
    return rows;
}

}  // namespace

const LightPointTable& PointCloudSources::PAPI() {
    static const LightPointTable table = BuildPapi();
    return table;
}

const LightPointTable& PointCloudSources::BallBarLights() {
    static const LightPointTable table = BuildBallBarLights();
    return table;
}

const LightPointTable& PointCloudSources::RunwayLights() {
    static const LightPointTable table = BuildRunwayLights();
    return table;
}

const LightPointTable& PointCloudSources::StarLights() {
    static const LightPointTable table = BuildStarLights();
    return table;
}

}  // namespace qlor
