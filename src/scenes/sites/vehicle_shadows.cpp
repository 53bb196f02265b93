/*
 * Hangs three orthographic cameras on the vehicle, one for the sun and two for a runway's
 * floodlights, to draw its shadow maps. The sun's camera gets its light at once; the floodlights'
 * pair starts without one and goes to `XenonShadows`. `floodlit` has to be the group that
 * `BuildLandingSites` works with, or lamps and shadows would belong to different groups.
 */
#include "scenes/sites/vehicle_shadows.h"

#include <utility>

#include "engine/render/components/camera.h"
#include "engine/scene/scene_object.h"
#include "foundation/layers.h"
#include "sky/lights/xenon_shadows.h"

namespace qlor {
namespace {

/// Metres about the vehicle's centre of mass that a camera covers: its wings, its tail and its gear.
constexpr float kReach = 22;
// Across 44 m, 22 to either side, a texel covers about 4.3 cm.
constexpr int kResolution = 1024;

VDShadowCamera& AddCamera(SceneObject& vehicle, const std::string& name, Handle<VDLightsource> light,
                          const std::shared_ptr<VDLightGroup>& group) {
    SceneObject& object = vehicle.AddChild(name);
    // The camera sits at the vehicle's origin, so its near plane has to lie behind it: at 0, the
    // half of the vehicle behind the camera would be cut away.
    object.Add<Camera>(CameraSettings{.cullingMask = MaskOf(Layers::kVehicle),
                                      .clearColor = kWhite,
                                      .nearPlane = -2 * kReach,
                                      .farPlane = 2 * kReach,
                                      .orthographic = true,
                                      .orthographicSize = kReach});
    return object.Add<VDShadowCamera>(VDShadowCamera::Setup{
        .lightsource = std::move(light), .lightGroups = {group}, .shadowmapResolution = kResolution});
}

}  // namespace

Handle<VDShadowCamera> AddVehicleShadows(SceneObject& vehicle, VDLightsource& sun,
                                         const std::shared_ptr<VDLightGroup>& floodlit) {
    VDShadowCamera& inSunlight = AddCamera(vehicle, "Sun's shadow", sun, sun.lightGroups.at(0));
    VDShadowCamera& left = AddCamera(vehicle, "Left floodlight's shadow", {}, floodlit);
    VDShadowCamera& right = AddCamera(vehicle, "Right floodlight's shadow", {}, floodlit);
    vehicle.AddChild("Floodlight shadows").Add<XenonShadows>(left, right);
    return inSunlight;
}

}  // namespace qlor
