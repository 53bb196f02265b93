/*
 * Samples the approach as stations, from far to near, and turns them into points or frame
 * geometry. An acquisition line, the spiral and the final are appended in that order to one list,
 * so each part must start where the previous one ends. A short approach, or an intercept angle of
 * zero or less, leaves just the final. Each station then yields its centre or four corners, and
 * the corridor builder relies on the four-corner form for its indices. Stations are in feet and
 * degrees; the points that come out are in metres.
 */
#include "flight/guidance/corridor.h"

#include <cmath>

#include "flight/guidance/glideslope.h"

namespace qlor {
namespace {

using Constants::FeetToMeters;

constexpr int kDegreesPerStation = 5;
constexpr int kLineStations = 21;
constexpr float kBankStep = 12;             // degrees by which the frames roll in and out, station by station
constexpr float kTurnRaiseFt = 16.929134f;  // The profile is that of the wheels; the frames are for the pilot's eye.
constexpr float kFinalRaiseFt = 29.527559f;
constexpr float kStraightFinalRangeFt = 36032;

// The range sets the altitude, the slope and later the size of the frame. The slope is altitude
// per foot of range to go, so a positive value means a descent.
struct Station {
    float rangeFt;
    float3 positionFt;
    float slope;
    float heading = 0;  // degrees
    float bank = 0;     // degrees, positive to the right
};

// Ground position and range are passed separately and nothing checks that they agree. The y of
// `groundFt` becomes the runway's z.
Station ProfileStation(float rangeFt, float2 groundFt, float raiseFt) {
    return {.rangeFt = rangeFt,
            .positionFt = {groundFt.x, Glideslope::ComputeAltitude(rangeFt) + raiseFt, groundFt.y},
            .slope = Glideslope().ComputeSlope(rangeFt)};
}

// The spiral meets the centreline level with the cone's centre, whose y is negative. With a centre
// at -40000 and psi 0 this gives 40000 - 6500 = 33500 ft.
float RangeOnHac(const HAC& hac, float psi) {
    return HAC::ComputeHacTurnRange(psi) - hac.centerY - Glideslope::kAimPointFt;
}

float StationSpacingOnHac(float psi) { return HAC::Radius(psi) * kDegreesPerStation * kDegToRad; }

// Rounds down, so 272 degrees gives 54 stations and less than 5 degrees gives none.
int HacStationCount(float interceptAngle) { return static_cast<int>(interceptAngle) / kDegreesPerStation; }

void AddAcquisitionLine(const HAC& hac, float interceptAngle, std::vector<Station>& stations) {
    const float2 entry = hac.Center() + float2(hac.ComputeSpiral(interceptAngle));
    const float3 tangent = hac.ComputeSpiralDirection(interceptAngle);
    const float spacing = StationSpacingOnHac(interceptAngle);
    const auto firstHacAngle = static_cast<float>(kDegreesPerStation * HacStationCount(interceptAngle));
    // Keeps one regular gap across the entry. At 272 degrees the first spiral station is at 270, 2
    // degrees of arc past the entry, so the line's last one stands about 3 degrees of arc before
    // it.
    const float nearest = spacing + HAC::ComputeHacTurnRange(firstHacAngle) - HAC::ComputeHacTurnRange(interceptAngle);

    // Counts down so that the farthest station is stored first, as the far-to-near order requires.
    for (int i = kLineStations - 1; i >= 0; --i) {
        const float distance = nearest + spacing * static_cast<float>(i);
        Station station = ProfileStation(RangeOnHac(hac, interceptAngle) + distance, entry - float2(tangent) * distance,
                                         kTurnRaiseFt);
        station.heading = tangent.z * kRadToDeg;
        stations.push_back(station);
    }
}

void AddHac(const HAC& hac, float interceptAngle, std::vector<Station>& stations) {
    const int count = HacStationCount(interceptAngle);
    // Stops at 5 degrees because the final starts with the station at psi 0; going on to 0 would
    // double that frame.
    for (int i = count; i >= 1; --i) {
        const auto psi = static_cast<float>(kDegreesPerStation * i);
        // The first frames bank 12, 24 and then 36 degrees, and the rest stay at 36.
        const int bankSteps = count < 2 ? 0 : std::min(3, count - i + 1);
        Station station =
            ProfileStation(RangeOnHac(hac, psi), hac.Center() + float2(hac.ComputeSpiral(psi)), kTurnRaiseFt);
        station.heading = hac.ComputeSpiralDirection(psi).z * kRadToDeg;
        station.bank = kBankStep * static_cast<float>(bankSteps) * hac.winding;
        stations.push_back(station);
    }
}

/// Over the last 2000 ft the frames level off above the runway instead of running into it.
Station FinalStation(float rangeFt) {
    constexpr float kLevelOffRangeFt = 2000;
    Station station = ProfileStation(rangeFt, {0, -rangeFt - Glideslope::kAimPointFt}, kFinalRaiseFt);
    if (rangeFt <= kLevelOffRangeFt) {
        // Decay is 1 at 2000 ft and about 0.47 at 500 ft. As 2000 times the logarithm of the base
        // is about 1, the altitude's derivative comes to `tanGamma * decay`, which is the slope
        // set below.
        const float decay = std::pow(1.0005001f, rangeFt - kLevelOffRangeFt);
        station.positionFt.y = Glideslope::Igs(kLevelOffRangeFt) * decay + kFinalRaiseFt;
        station.slope = Glideslope::tanGamma * decay;
    }
    return station;
}

void AddFinal(const HAC& hac, float interceptAngle, std::vector<Station>& stations) {
    // A short approach with a positive intercept angle also starts here at the spiral's exit.
    const float start = interceptAngle > 0 ? RangeOnHac(hac, 0) : kStraightFinalRangeFt;
    const float farSpacing = StationSpacingOnHac(0);
    const float nearSpacing = interceptAngle > 0 && hac.IsMinimum() ? 479 : 500;
    int bankSteps = std::min(2, HacStationCount(interceptAngle));

    for (float range = start; range > 500;) {
        Station station = FinalStation(range);
        // Continues the roll-out from the spiral's 36 degrees with 24, 12 and then 0; the maximum
        // holds it at 0 while the counter runs on below.
        station.bank = kBankStep * static_cast<float>(std::max(0, bankSteps--)) * hac.winding;
        stations.push_back(station);
        // The step shrinks linearly, from the spiral's spacing at the start toward `nearSpacing`.
        // With a start at 33000 ft, a range of 16000 gives 17000 / 34000, halfway between the two.
        range -= nearSpacing + (farSpacing - nearSpacing) * (range + 1000) / (start + 1000);
    }
}

void AddCorners(const Station& station, std::vector<float3>& points) {
    const quaternion rotation = FromEuler({0, station.heading, 0}) * FromEuler({0, 0, -station.bank}) *
                                FromEuler({std::atan(station.slope) * kRadToDeg, 0, 0});
    // The frame keeps a 4:3 shape at each range: at 4000 ft the half sizes are 24 m and 18 m.
    const float3 halfSize(0.003f * station.rangeFt + 12, 0.00225f * station.rangeFt + 9, 0);  // m
    // The corners go round the frame, since the outlines join each one to the next.
    for (const float3 corner : {float3(-1, 1, 0), float3(1, 1, 0), float3(1, -1, 0), float3(-1, -1, 0)}) {
        points.push_back(station.positionFt * FeetToMeters + rotation * (corner * halfSize));
    }
}

void AddTouchdownZone(float farZFt, CorridorGeometry& geometry) {
    constexpr float kHalfWidthFt = 400;
    constexpr float kLengthFt = 200;
    // Must be read before the loop adds vertices, so that the indices count from this quad's own
    // first corner.
    const auto first = static_cast<uint32_t>(geometry.positions.size());
    for (const float2 uv : {float2(0, 0), float2(1, 0), float2(1, 1), float2(0, 1)}) {
        geometry.positions.push_back(float3((2 * uv.y - 1) * kHalfWidthFt, 0, farZFt - uv.x * kLengthFt) *
                                     FeetToMeters);
        geometry.uvs.push_back(uv);
    }
    for (const uint32_t corner : {0, 2, 1, 3, 2, 0}) geometry.triangles.push_back(first + corner);
}

}  // namespace

std::vector<float3> GetGlideslopeVertices(const HAC& hac, float interceptAngle, bool rectangles, bool shortApproach) {
    std::vector<Station> stations;
    if (interceptAngle > 0 && !shortApproach) {
        AddAcquisitionLine(hac, interceptAngle, stations);
        AddHac(hac, interceptAngle, stations);
    }
    AddFinal(hac, interceptAngle, stations);

    std::vector<float3> points;
    for (const Station& station : stations) {
        if (rectangles) {
            AddCorners(station, points);
        } else {
            points.push_back(station.positionFt * FeetToMeters);
        }
    }
    return points;
}

CorridorGeometry BuildCorridor(const HAC& hac, float interceptAngle, bool shortApproach) {
    CorridorGeometry geometry;
    geometry.positions = GetGlideslopeVertices(hac, interceptAngle, true, shortApproach);
    // Valid only while the positions hold nothing but frames, hence before the touchdown zones are
    // added.
    const auto frames = static_cast<uint32_t>(geometry.positions.size() / 4);
    for (uint32_t frame = 0; frame < frames; ++frame) {
        for (uint32_t corner = 0; corner < 4; ++corner) {
            // Parity is counted from the near end, so the last frame has v = 1 however many there
            // are.
            geometry.uvs.emplace_back(corner % 2 == 0 ? -1 : 1, (frames - frame) % 2);
            geometry.lines.push_back(4 * frame + corner);
            geometry.lines.push_back(4 * frame + (corner + 1) % 4);
        }
    }
    AddTouchdownZone(-4800, geometry);
    AddTouchdownZone(5000, geometry);
    return geometry;
}

}  // namespace qlor
