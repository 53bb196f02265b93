#pragma once

#include <string>

#include "engine/math/math.h"

namespace qlor {

/// HUD units: a direction with tangents (x, y) from the boresight lies at this many times (x, y), y up.
inline constexpr float kHudImageDistance = 8000;
inline constexpr float kHudRadius = 1338.75f;

/// Whether one element of the HUD is off, on or flashing.
struct ElementVisibility {
    enum class Mode { OFF, ON, FLASH };

    static const ElementVisibility on;
    static const ElementVisibility off;
    static const ElementVisibility flash;

    constexpr ElementVisibility() = default;
    constexpr explicit ElementVisibility(Mode visibility) : mode(visibility) {}
    constexpr ElementVisibility(bool shown) : mode(shown ? Mode::ON : Mode::OFF) {}

    /// Whether it is to be drawn now.
    explicit operator bool() const { return mode == Mode::ON || (mode == Mode::FLASH && BlinkState()); }
    bool operator==(const ElementVisibility&) const = default;

    /// True in the first half of every half second of *simulated* time, so flashing stands still in a pause.
    static bool BlinkState();

    Mode mode = Mode::OFF;
};

inline constexpr ElementVisibility ElementVisibility::on{Mode::ON};
inline constexpr ElementVisibility ElementVisibility::off{Mode::OFF};
inline constexpr ElementVisibility ElementVisibility::flash{Mode::FLASH};

/// Everything the HUD draws. The symbology reads nothing else, so a replay only has to restore this.
struct HudConfig {
    /// Numbers in between (t within 0 to 1; angles are not wrapped), everything else from `a`.
    static HudConfig Lerp(const HudConfig& a, const HudConfig& b, float t);

    bool operator==(const HudConfig&) const = default;

    ElementVisibility showBoresight;
    ElementVisibility showHorizon;
    ElementVisibility showPitchScales;
    ElementVisibility showRunwayOverlay;
    ElementVisibility showTaemPhase;
    ElementVisibility showCss;  ///< "control stick steering": the pilot has the controls
    ElementVisibility showAirspeedTape;
    ElementVisibility showAltitudeTape;
    ElementVisibility showDigitalAirspeed;
    ElementVisibility showDigitalAltitude;
    ElementVisibility showRolloutSpeed;
    ElementVisibility showFlareIndicator;
    ElementVisibility showOGSIndicator;
    ElementVisibility showGuidance;
    ElementVisibility showNormalAcceleration;
    ElementVisibility showGearStatus;
    ElementVisibility showVelocityVector;
    ElementVisibility showSpeedbrake;
    ElementVisibility showGlideslopeIndicator;

    float pitch = 0;  ///< degrees
    float roll = 0;
    float2 velocityVector{0};  ///< HUD units
    std::string taemPhase;
    std::string gearStatus;
    float velocityVectorIsCaged = 0;  ///< 1 caged to 0 free
    float speedbrakeCommand = 0;      ///< fractions of the travel
    float speedbrakeActual = 0;
    float altitude = 0;  ///< ft
    bool altitudeIsRadar = false;
    bool rolloutSpeedIsGroundSpeed = false;
    float airspeed = 0;             ///< KEAS
    float groundspeed = 0;          ///< kt
    float flareAngle = 0;           ///< radians
    float2 guidance{0};             ///< HUD units from the velocity vector
    float normalAcceleration = 0;   ///< g
    float glideslopeIndicator = 0;  ///< dots, -2 to 2, positive when high

    /// Metres in the frame of the pilot's eye: the runway's corners (near left, near right, far right, far left), then
    /// the aim points of the inner and the outer glideslope.
    float3 runwayHud0{0};
    float3 runwayHud1{0};
    float3 runwayHud2{0};
    float3 runwayHud3{0};
    float3 runwayHud4{0};
    float3 runwayHud5{0};
};

}  // namespace qlor
