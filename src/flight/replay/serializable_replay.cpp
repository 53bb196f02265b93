/*
 * Converts a whole replay to JSON, plain or gzipped, and back. Each record lists its fields in a
 * Fields specialization, and the recursive Write and Read both walk that list, so the two
 * directions agree on the names. Reading is strict: a missing field, a number out of range or an
 * unknown enumerator throws, and the error collects the path of keys on its way out.
 */
#include "flight/replay/serializable_replay.h"

#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/error.h"

namespace qlor {
namespace {

using Json = nlohmann::ordered_json;

/// Far more than a full recorder makes.
constexpr size_t kMaxJsonBytes = 256 << 20;

/// Each record names its fields once, for both reading and writing.
template <class Record>
struct Fields;

// The member's spelling is the JSON key, so renaming a member changes the format and older replays
// no longer load.
#define QLOR_VISIT_FIELD(name) visit(#name, record.name);
// `record` is taken as auto&, so one Visit serves a const record in Write and a mutable one in
// Read.
#define QLOR_FIELDS(Record, ...)                                                     \
    template <>                                                                      \
    struct Fields<Record> {                                                          \
        static void Visit(auto& record, auto visit) {                                \
            NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QLOR_VISIT_FIELD, __VA_ARGS__)) \
        }                                                                            \
    }

QLOR_FIELDS(float2, x, y);
QLOR_FIELDS(float3, x, y, z);
QLOR_FIELDS(double3, x, y, z);
QLOR_FIELDS(float4, x, y, z, w);
QLOR_FIELDS(quaternion, x, y, z, w);
QLOR_FIELDS(WindParameters, Direction, Speed, Gust, Turbulence);
QLOR_FIELDS(AutoPilotConfiguration, FullAutoland, ArmGear, DeployGear, ArmChute, DeployChute, JettisonChute,
            Wheelbrakes, Speedbrake, StabilityAugmentation);
QLOR_FIELDS(ApproachPresetData, SceneryName, RunwayIndex, HacSide, FlightdeckPanelLayout, HacTurnAngle,
            VisualizeApproachCorridor, Wind, AutoPilotConfig);
QLOR_FIELDS(ReplayMetadata, TouchdownTime, GearDeploymentTime, ChuteDeploymentTime, ChuteJettisonTime);
QLOR_FIELDS(HudConfig, showBoresight, showHorizon, showPitchScales, showRunwayOverlay, showTaemPhase, showCss,
            showAirspeedTape, showAltitudeTape, showDigitalAirspeed, showDigitalAltitude, showRolloutSpeed,
            showFlareIndicator, showOGSIndicator, showGuidance, showNormalAcceleration, showGearStatus,
            showVelocityVector, showSpeedbrake, showGlideslopeIndicator, pitch, roll, velocityVector, taemPhase,
            gearStatus, velocityVectorIsCaged, speedbrakeCommand, speedbrakeActual, altitude, altitudeIsRadar,
            rolloutSpeedIsGroundSpeed, airspeed, groundspeed, flareAngle, guidance, normalAcceleration,
            glideslopeIndicator, runwayHud0, runwayHud1, runwayHud2, runwayHud3, runwayHud4, runwayHud5);
QLOR_FIELDS(PrimaryFlightDisplay, Heading, Pitch, Roll, AdfHeading, AdfOffset, Velocity, Alpha, Altitude, VerticalSpeed,
            Acceleration, DeltaIncline, XTrack, DAP, Throttle, KEAS, Beta, glideslopeError, groundtrackError, bankError,
            AltASL, AltitudeDot, AltitudeDoubleDot, Mach);
QLOR_FIELDS(WheelConfiguration, deployment, position, rotation, compression);
QLOR_FIELDS(ChuteConfiguration, data, position, rotation);
QLOR_FIELDS(VehicleConfiguration, LeftElevonDeflection, RightElevonDeflection, LeftRudderDeflection,
            RightRudderDeflection, VehiclePosition, VehicleRotation, VehicleVelocity, Airspeed, VehicleAngularVelocity,
            LeftMainGear, RightMainGear, NoseGear, NoseWheelRotation, Chute, PPOVCameraRotation, PPOVCameraOffset);
QLOR_FIELDS(AudioReplayEntry, mClipType, mClip, Queue, Priority);
QLOR_FIELDS(AudioReplayFrame, Entries);
QLOR_FIELDS(ParticleAction, type, wheelDataIndex, value);
QLOR_FIELDS(WingtipData, leftAoa, rightAoa, leftAirflow, rightAirflow);
QLOR_FIELDS(NavData, position, keas);
QLOR_FIELDS(ReplayFrame, time, wind, hudConfig, pfdConfig, vehicleConfig, audioFrame, particleActions, wingtipData,
            navData);
// The root of the format. A type reached from here that has no Fields entry falls through to the
// JSON library's own conversion, and does not compile if there is none.
QLOR_FIELDS(SerializableReplay, approachData, replayMetadata, replayData);

template <>
struct Fields<ElementVisibility> {
    // Written by hand because the key differs from the member's name, which the macro cannot
    // express.
    static void Visit(auto& record, auto visit) { visit("_mode", record.mode); }
};

// The general Fields is declared but never defined, and sizeof needs a complete type. So this
// holds just for types that have a specialization.
template <class T>
concept Record = requires {
    sizeof(Fields<T>);
};

// Matches only a std::vector. A std::string has a value_type as well, but is not the same type as
// a vector of it.
template <class T>
concept List = std::same_as<T, std::vector<typename T::value_type>>;

template <class T>
Json Write(const T& value) {
    if constexpr (Record<T>) {
        Json object = Json::object();
        // The ordered JSON type keeps the fields in the order in which they are listed.
        Fields<T>::Visit(value, [&](const char* name, const auto& field) { object.emplace(name, Write(field)); });
        return object;
    } else if constexpr (List<T>) {
        // Starting from an explicit array writes an empty list as [] and not as null, which Read
        // would refuse.
        Json array = Json::array();
        for (const auto& item : value) array.push_back(Write(item));
        return array;
    } else {
        return value;
    }
}

// Declared ahead because ReadMember and Read call each other.
template <class T>
void Read(const Json& json, T& value);

template <class Key, class T>
void ReadMember(const Json& parent, Key key, T& value) {
    // at() throws for a missing key, and each level puts its own key in front of the message. A
    // bad x in a frame's navData thus reports "navData: position: x: " and then the cause.
    try {
        Read(parent.at(key), value);
    } catch (const std::exception& error) {
        throw Error("{0}: {1}", key, error);
    }
}

/// A number that `T` holds as it stands. JSON's numbers have no bounds, and the cast of one that does not fit is
/// undefined.
template <class T>
T ReadNumber(const Json& json) {
    // Whole numbers are accepted for floating-point fields too. 1e39 fits a double but exceeds the
    // largest float, about 3.4e38, and is refused.
    if constexpr (std::is_floating_point_v<T>) {
        // Infinities and NaN fail this too.
        if (json.is_number() && std::abs(json.get<double>()) <= std::numeric_limits<T>::max()) {
            return static_cast<T>(json.get<double>());
        }
    } else {
        // The parser stores non-negative integers as unsigned and negative ones as signed, and
        // each is checked in its own type. For an 8-bit unsigned field 300 fails here and -1 fails
        // below; 3.0 is no integer and fails both.
        if (json.is_number_unsigned() && std::in_range<T>(json.get<std::uint64_t>())) {
            return static_cast<T>(json.get<std::uint64_t>());
        }
        // is_number_integer() is true for unsigned numbers as well. Without the second test 2^63
        // would turn negative in the conversion and pass for a 64-bit signed field.
        if (json.is_number_integer() && !json.is_number_unsigned() && std::in_range<T>(json.get<std::int64_t>())) {
            return static_cast<T>(json.get<std::int64_t>());
        }
    }
    throw Error("{0} is no {1}", json.dump(), kTypeName<T>);
}

template <class T>
void Read(const Json& json, T& value) {
    if constexpr (Record<T>) {
        Fields<T>::Visit(value, [&](const char* name, auto& field) { ReadMember(json, name, field); });
    } else if constexpr (List<T>) {
        // get_ref throws if the value is not an array, so the list grows only to the number of
        // elements that were parsed.
        value.resize(json.get_ref<const Json::array_t&>().size());
        for (size_t i = 0; i < value.size(); ++i) ReadMember(json, i, value[i]);
    } else if constexpr (Enumeration<T>) {
        // The number must first fit the underlying type and then belong to a named enumerator.
        value = static_cast<T>(ReadNumber<std::underlying_type_t<T>>(json));
        if (EnumName(value).empty()) throw Error("{0} is not a {1}", json.dump(), kTypeName<T>);
    } else if constexpr (std::same_as<T, std::string>) {
        // A null is read as an empty string; other values that are not strings make get() throw.
        value = json.is_null() ? "" : json.get<std::string>();
    } else if constexpr (std::is_arithmetic_v<T> && !std::same_as<T, bool>) {
        // bool counts as arithmetic in C++, so it is excluded here and left to the library, which
        // accepts only true and false.
        value = ReadNumber<T>(json);
    } else {
        json.get_to(value);
    }
}

}  // namespace

std::string SerializableReplay::SerializeToJson() const { return Write(*this).dump(); }

std::string SerializableReplay::SerializeToGZippedJson(CompressionLevel level) const {
    return Gzip(SerializeToJson(), level);
}

SerializableReplay SerializableReplay::DeserializeFromJson(std::string_view json) {
    try {
        SerializableReplay replay;
        Read(Json::parse(json), replay);
        return replay;
    } catch (const std::exception& error) {
        // Syntax errors, library exceptions and the errors thrown above all reach the caller as
        // one Error with the same opening.
        throw Error("The replay is damaged: {0}", error);
    }
}

SerializableReplay SerializableReplay::DeserializeFromGZippedJson(std::string_view bytes) {
    // Gunzip runs before the try block of DeserializeFromJson is entered, so what it throws does
    // not get that opening. The limit passed to it is 256 MiB.
    return DeserializeFromJson(Gunzip(bytes, kMaxJsonBytes));
}

}  // namespace qlor
