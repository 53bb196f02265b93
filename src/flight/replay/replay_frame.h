#pragma once

#include <vector>

#include "audio/audio_replay_frame.h"
#include "displays/hud/hud_config.h"
#include "displays/primary_flight_display.h"
#include "engine/math/math.h"
#include "flight/aero/wingtip_data.h"
#include "flight/constants.h"
#include "flight/gear/particle_action.h"

namespace qlor {

struct WheelConfiguration {
    static WheelConfiguration Lerp(const WheelConfiguration& a, const WheelConfiguration& b, float t);
    bool operator==(const WheelConfiguration&) const = default;

    float deployment = 0;               ///< 0 up to 1 down
    float3 position{0};                 ///< of the suspension node, local
    quaternion rotation = kNoRotation;  ///< of the visible wheel, local
    float compression = 0;              ///< m
};

struct ChuteConfiguration {
    static ChuteConfiguration Lerp(const ChuteConfiguration& a, const ChuteConfiguration& b, float t);
    bool operator==(const ChuteConfiguration&) const = default;

    float4 data{0};      ///< `open`, `reef`, `jett` and `keas` of `ChuteBehaviour`
    float3 position{0};  ///< in the landing site's frame
    quaternion rotation = kNoRotation;
};

struct VehicleConfiguration {
    static VehicleConfiguration Lerp(const VehicleConfiguration& a, const VehicleConfiguration& b, float t);
    bool operator==(const VehicleConfiguration&) const = default;

    float LeftElevonDeflection = 0;
    float RightElevonDeflection = 0;
    float LeftRudderDeflection = 0;
    float RightRudderDeflection = 0;
    double3 VehiclePosition{0};  ///< planet-fixed
    quaternion VehicleRotation = kNoRotation;
    float3 VehicleVelocity{0};  ///< m/s, scene axes
    float Airspeed = 0;         ///< true, m/s
    float3 VehicleAngularVelocity{0};
    WheelConfiguration LeftMainGear;
    WheelConfiguration RightMainGear;
    WheelConfiguration NoseGear;
    quaternion NoseWheelRotation = kNoRotation;  ///< the steering
    ChuteConfiguration Chute;
    quaternion PPOVCameraRotation = kNoRotation;  ///< the head-motion cue
    float3 PPOVCameraOffset{0};
};

struct NavData {
    static NavData Lerp(const NavData& a, const NavData& b, float t);
    bool operator==(const NavData&) const = default;

    float3 position{0};  ///< ft, runway frame
    float keas = 0;
};

/// All that is needed to show one moment of a flight again.
struct ReplayFrame {
    /// What cannot be blended comes from `a`.
    static ReplayFrame Lerp(const ReplayFrame& a, const ReplayFrame& b, float t);
    bool operator==(const ReplayFrame&) const = default;

    float time = 0;  ///< simulated
    float3 wind{0};  ///< the *airflow* past the vehicle: m/s, scene axes
    HudConfig hudConfig;
    PrimaryFlightDisplay pfdConfig;
    VehicleConfiguration vehicleConfig;
    AudioReplayFrame audioFrame;
    std::vector<ParticleAction> particleActions;  ///< since the frame before
    WingtipData wingtipData;
    NavData navData;
};

/// Simulated times.
struct ReplayMetadata {
    bool operator==(const ReplayMetadata&) const = default;

    float TouchdownTime = 0;
    float GearDeploymentTime = Constants::Never;
    float ChuteDeploymentTime = Constants::Never;
    float ChuteJettisonTime = Constants::Never;
};

}  // namespace qlor
