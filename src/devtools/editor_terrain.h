#pragma once

#include "engine/scene/component.h"
#include "foundation/geodesy/fixed_position_node.h"

namespace qlor {

class Astronomy;

/// Turns a scene with the terrain into a still preview of one place at one moment. Every frame it rebuilds the whole
/// preview from its fields, so that a change shows at once: the sky stands at `position` at the given UTC time, the
/// floating origin at `position` moved by `positionOffset`, and the lighting globals that a flight publishes for the
/// cockpit and the site's buildings are sampled there. The floating origin and the terrain must be on its object.
///
/// A date that the calendar does not have (month 13, day 32) throws OutOfRangeError, which ends that frame's step.
class EditorTerrain : public Component {
public:
    /// After the floating origin, before the terrain and the sky.
    static constexpr int ExecutionOrder = -95;

    struct Setup {
        GeodeticPosition position;
        float3 positionOffset{0};  ///< m, scene axes
        Handle<Astronomy> astronomy;
        int year = 2000, month = 1, day = 1, hour = 12, minute = 0, second = 0;
    };

    explicit EditorTerrain(Setup setup);

    GeodeticPosition position;
    float3 positionOffset;
    Handle<Astronomy> astronomy;
    int year, month, day, hour, minute, second;

    /// The moment, in ticks of 100 ns since 0001-01-01 UTC.
    std::int64_t TimeTicksUTC() const;

private:
    void OnUpdate() override;
    void OnLateUpdate() override;
    void PlaceSkyAndOrigin();
    void PublishAmbientLight();
    void PublishBuildingSunColor();

    bool mPlaced = false;  ///< This frame's sky and origin are in place.
};

}  // namespace qlor
