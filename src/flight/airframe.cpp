/*
 * Builds an `Airframe` from JSON text. `Load` reads the file and hands the text to `Parse`, which
 * passes each part of the document to a converter of its own. The converters run inside `Within`,
 * so an error thrown deep in the data gathers the names of the members around it on its way out.
 * Airfoils are converted before the wing sections, which refer to them by name. A failure throws,
 * so a caller never gets a half-filled airframe.
 */
#include "flight/airframe.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/error.h"
#include "engine/core/files.h"

namespace qlor {
namespace {

using Json = nlohmann::ordered_json;
using Airfoils = std::map<std::string, std::shared_ptr<const Airfoil>>;

/// Runs `read` on a member, and puts the member's name in front of any complaint.
template <class Read>
auto Within(const Json& parent, const std::string& key, Read read) {
    // This test has to come first, because `operator[]` on a const JSON value must not be given an
    // absent key. `contains` is also false when `parent` is not an object, so a wrongly typed
    // parent is reported as a missing member.
    if (!parent.contains(key)) throw Error("{0} is missing", key);
    try {
        return read(parent[key]);
    } catch (const std::exception& error) {
        // Nested calls stack their prefixes: a zero radius in the left main leg ends up as
        // "leftMainLeg: radius must be above 0".
        throw Error("{0}: {1}", key, error);
    }
}

float Number(const Json& parent, const std::string& key) {
    return Within(parent, key, [](const Json& value) { return value.get<float>(); });
}

float Positive(const Json& parent, const std::string& key) {
    const float value = Number(parent, key);
    // Zero is refused along with negative numbers. A missing or non-numeric value has already
    // thrown in `Number`.
    if (value <= 0) throw Error("{0} must be above 0", key);
    return value;
}

float3 ToPoint(const Json& value) {
    // `at` throws when the array has fewer than three elements; elements after the third are
    // ignored.
    return {value.at(0).get<float>(), value.at(1).get<float>(), value.at(2).get<float>()};
}

float3 Point(const Json& parent, const std::string& key) { return Within(parent, key, ToPoint); }

std::vector<float2> ToCurve(const Json& keys) {
    std::vector<float2> curve;
    for (const Json& key : keys) curve.emplace_back(key.at(0).get<float>(), key.at(1).get<float>());
    // Only a falling angle is refused, so the angles 0, 5, 5, 10 pass and 0, 10, 5 do not. The
    // empty test is separate because an empty list counts as sorted.
    if (curve.empty() || !std::ranges::is_sorted(curve, {}, [](float2 key) { return key.x; })) {
        throw Error("needs [angle, value] pairs in rising order of angle");
    }
    return curve;
}

Airfoils ToAirfoils(const Json& json) {
    Airfoils airfoils;
    for (const auto& item : json.items()) {
        // Held by shared pointer, so that several wing sections can use one airfoil without
        // copying its curves.
        airfoils[item.key()] = Within(json, item.key(), [](const Json& curves) {
            return std::make_shared<Airfoil>(Within(curves, "lift", ToCurve), Within(curves, "drag", ToCurve),
                                             Within(curves, "moment", ToCurve));
        });
    }
    return airfoils;
}

WingSection ToWingSection(const Json& json, const Airfoils& airfoils) {
    const auto airfoil = [&](const std::string& key) {
        // The JSON value converts to a string on the call and throws if it is not one. The lookup
        // is tested first so that the message names the unknown airfoil, which the exception from
        // `at` would not.
        return Within(json, key, [&](const std::string& name) {
            if (!airfoils.contains(name)) throw Error("there is no airfoil \"{0}\"", name);
            return airfoils.at(name);
        });
    };
    // `controlSurface` is the one optional member here; the others throw when absent. Its text
    // must equal a name used in `ControlSurfaces` for the section to move.
    return {.controlSurface = json.value("controlSurface", ""),
            .mSubsonicAirfoil = airfoil("mSubsonicAirfoil"),
            .mSupersonicAirfoil = airfoil("mSupersonicAirfoil"),
            .mHypersonicAirfoil = airfoil("mHypersonicAirfoil"),
            .mChordLength = Positive(json, "mChordLength"),
            .mSurfaceArea = Positive(json, "mSurfaceArea"),
            .mAaspectRatio = Positive(json, "mAaspectRatio"),
            .mOswaldFactor = Positive(json, "mOswaldFactor"),
            .mPivot = Point(json, "mPivot"),
            .mAxis = Point(json, "mAxis"),
            .mLocalQuarterChordPoint = Point(json, "mLocalQuarterChordPoint"),
            .mLocalUp = Point(json, "mLocalUp"),
            .mLocalForward = Point(json, "mLocalForward")};
}

AerodynamicsModel ToAerodynamics(const Json& root) {
    const Airfoils airfoils = Within(root, "airfoils", ToAirfoils);
    return Within(root, "wingSections", [&](const Json& list) {
        std::vector<WingSection> sections;
        for (const auto& item : list.items()) {
            // `Within` looks the section up by key, so `wingSections` has to be an object with
            // named members; an array would fail with "0 is missing". The ordered JSON type keeps
            // the sections in the order of the file.
            sections.push_back(
                Within(list, item.key(), [&](const Json& json) { return ToWingSection(json, airfoils); }));
        }
        return AerodynamicsModel(std::move(sections));
    });
}

Airframe::Leg ToLeg(const Json& json) {
    // Mass, radius, travel and load must be above 0, while damping, friction, slip and force
    // limits are taken as they come. Note that `mount` is read from the member "position".
    return {.wheel = {.mass = Positive(json, "mass"),
                      .radius = Positive(json, "radius"),
                      .suspensionTravel = Positive(json, "suspensionTravel"),
                      .maxLoadKg = Positive(json, "maxLoadKg"),
                      .dampingFactor = Number(json, "dampingFactor"),
                      .forwardFrictionCoef = Number(json, "forwardFrictionCoef"),
                      .forwardSlipCoef = Number(json, "forwardSlipCoef"),
                      .sidewayFrictionCoef = Number(json, "sidewayFrictionCoef"),
                      .sidewaySlipCoef = Number(json, "sidewaySlipCoef"),
                      .maxSideForce = Number(json, "maxSideForce"),
                      .maxForwardForce = Number(json, "maxForwardForce")},
            .mount = Point(json, "position"),
            .pivot = Point(json, "pivot")};
}

GearSettings ToGearSettings(const Json& json) {
    // The durations over which a leg or the chute opens must be above 0. Delays, `PilotDuration`
    // and `StayReefedDuration` may be 0.
    return {.MaxBrakeTorque = Number(json, "MaxBrakeTorque"),
            .MaxNosewheelDeflectionDeg = Number(json, "MaxNosewheelDeflectionDeg"),
            .ChuteRadius = Number(json, "ChuteRadius"),
            .NoseDelay = Number(json, "NoseDelay"),
            .LeftDelay = Number(json, "LeftDelay"),
            .RightDelay = Number(json, "RightDelay"),
            .NoseDuration = Positive(json, "NoseDuration"),
            .LeftDuration = Positive(json, "LeftDuration"),
            .RightDuration = Positive(json, "RightDuration"),
            .DelayedDeployment = Number(json, "DelayedDeployment"),
            .PilotDuration = Number(json, "PilotDuration"),
            .OpenReefedDuration = Positive(json, "OpenReefedDuration"),
            .StayReefedDuration = Number(json, "StayReefedDuration"),
            .OpenFullDuration = Positive(json, "OpenFullDuration")};
}

std::vector<std::vector<float3>> ToStructure(const Json& json) {
    std::vector<std::vector<float3>> pieces;
    // The empty piece is added first and its points are then appended in place. An error in a
    // point is reported under "structure" only, without the number of the piece.
    for (const Json& points : json) std::ranges::transform(points, std::back_inserter(pieces.emplace_back()), ToPoint);
    return pieces;
}

}  // namespace

Airframe Airframe::Load() {
    const Path path = AssetPath("airframe.json");
    // Read outside the `try`, so an error from reading passes through unchanged and only parsing
    // errors get the path put in front.
    const std::string text = ReadFile(path);
    try {
        return Parse(text);
    } catch (const std::exception& error) {
        throw FileError("{0}: {1}", path, error);
    }
}

Airframe Airframe::Parse(std::string_view json) {
    const Json root = Json::parse(json);
    // The initializers run in the order written, so with several mistakes in the file the first in
    // this order is the one reported. Members that are not asked for are ignored.
    return {.aerodynamics = ToAerodynamics(root),
            .gear = Within(root, "landingGear", ToGearSettings),
            .leftMain = Within(root, "leftMainLeg", ToLeg),
            .rightMain = Within(root, "rightMainLeg", ToLeg),
            .nose = Within(root, "noseLeg", ToLeg),
            .chuteMount = Point(root, "ChuteMount"),
            .radarAltitudeReference = Point(root, "RadarAltitudeReference"),
            .pilotEye = Point(root, "pilotEye"),
            .structure = Within(root, "structure", ToStructure)};
}

}  // namespace qlor
