#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "flight/control/actuator.h"
#include "flight/control/channels.h"

namespace qlor {

struct WingSection;

enum class SpeedbrakeJam { None, Open, Closed };

/// The orbiter's drives, as they stand at the start of a flight. Degrees, except for the nose wheel's -1 to 1.
struct Actuators {
    /// Mixes `commands` into the drives and moves them for `deltaT` seconds.
    void Move(const InputChannels& commands, int activeHydraulicsSystems, SpeedbrakeJam jam, float deltaT);
    /// Writes the four surface deflections.
    void Publish(OutputChannels& output) const;

    Actuator bodyFlap{0, -11.7f, 22.5f, {0, 0, 0}};
    Actuator rudder{0, -27.1f, 27.1f, {7, 12, 14}};
    Actuator speedBrake{25, 0, 49.3f, {5.47f, 6.1f, 6.1f}, {6, 10.86f, 10.86f}};
    Actuator leftElevon{-11, -33, 18, {13.9f, 20, 20}};
    Actuator rightElevon{-11, -33, 18, {13.9f, 20, 20}};
    Actuator noseWheel{0, -1, 1, {7, 12, 14}};
};

/// The wing sections that move as one control surface. It refers to them, so they must outlive it.
class Aerosurface {
public:
    Aerosurface(std::string_view name, std::span<WingSection> wingSections);

    void AddWingSection(WingSection& section) { mWingSections.push_back(&section); }
    void SetDeflection(float degrees);

private:
    std::vector<WingSection*> mWingSections;
};

struct ControlSurfaces {
    explicit ControlSurfaces(std::span<WingSection> wingSections = {});

    void SetDeflections(const OutputChannels& output);

    Aerosurface leftRudder;
    Aerosurface rightRudder;
    Aerosurface leftInnerElevon;
    Aerosurface leftOuterElevon;
    Aerosurface rightInnerElevon;
    Aerosurface rightOuterElevon;
};

}  // namespace qlor
