/*
 * Sets up a vehicle, the sun and a pair of runway floodlights that all act on one light group,
 * then moves the clock from day to night. The date in the settings decides which lights are on,
 * and the shadow cameras and the material's shader keywords have to follow within two frames. The
 * sun keeps its own camera, while the floodlights get the xenon cameras and only at night.
 */
#include "scenes/sites/vehicle_shadows.h"

#include "engine/render/components/camera.h"
#include "engine/render/shading/material.h"
#include "engine/time/date_time.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "sky/airfield/airfield_lights.h"
#include "sky/lights/xenon_shadows.h"
#include "support/settings_test.h"
#include "support/sky_over.h"

namespace qlor {
namespace {

/// A vehicle with its shadow cameras over a runway at Kennedy, in a flight.
class VehicleShadowsTest : public SettingsTest {
protected:
    VehicleShadowsTest() {
        const GeodeticPosition ksc{.latitude = 28.6149, .longitude = -80.6944};
        // Puts the scene's origin at the same position the site is given below, so the vehicle's
        // scene position can be worked out from the floodlights' aims.
        Frame().SetFixedOrigin(ksc.fixedPosition());
        SceneObject& sky = SceneObject::Create("Sky");
        Astronomy& astronomy = sky.Add<Astronomy>(Astronomy::Setup{sky.AddChild("Sun"), sky.AddChild("Sun ring"),
                                                                   sky.AddChild("Moon pivot"), sky.AddChild("Moon")});
        astronomy.latitude = float(ksc.latitude);
        astronomy.longitude = float(ksc.longitude);
        // The light goes onto the very object Astronomy was given as its sun.
        sun = &sky.Child("Sun").Add<VDLightsource>(VDLightsource::Setup{.lightGroups = {litVehicle}});
        litVehicle->materials = {skin};
        // Over the touchdown zone, where the two beams cross.
        const auto lights = RunwayFloodlights();
        // Midway between the two aims and 10 units higher, so that both beams can reach the
        // vehicle.
        const float3 crossing = (lights[0].aim + lights[1].aim) / 2.0f + float3(0, 10, 0);
        sunCamera = AddVehicleShadows(SceneObject::Create("Vehicle", {.position = crossing}), *sun, litVehicle);

        SceneObject& site = SceneObject::Create("KSC");
        site.Add<FixedPositionNode>(ksc);
        AddRunwayLighting(site.AddChild("KSC33"), site.AddChild("Scenery"), litVehicle);
        Settings().planetState = QlorSettings::PlanetDisplayState::GAME;
    }

    /// The sun and the floodlights light one group, as in the game.
    std::shared_ptr<VDLightGroup> litVehicle = std::make_shared<VDLightGroup>("Lit vehicle");
    std::shared_ptr<Material> skin = MakeMaterial("flight/orbiter");
    VDLightsource* sun = nullptr;
    Handle<VDShadowCamera> sunCamera;
};

TEST_F(VehicleShadowsTest, TheSunsCameraServesTheSunAndTheFloodlightsTakeTheOthersAtNight) {
    EXPECT_EQ(sunCamera->lightsource.Get(), sun);
    EXPECT_EQ(sunCamera->lightGroups, sun->lightGroups);
    const XenonShadows& xenon = *XenonShadows::INSTANCE();
    // Read as universal time, 17:00 is about 11:37 by the sun at 80.7 degrees west (17 - 80.7 /
    // 15), and the 04:00 used below is about 22:37 the evening before.
    Settings().newFlight.dateTime = DateTime(2024, 6, 10, 17).Ticks();
    RunFrames(2);
    for (const auto& camera : xenon.xenonShadowCameras) EXPECT_FALSE(camera->lightsource) << "no floodlight by day";
    // The first number counts all lights and the second the spots among them, so the night's 3 and
    // 2 leave one directional light.
    EXPECT_TRUE(skin->keywords.Has("NUM_LIGHTS_1_NUM_SPOTS_0")) << "the sun alone";

    Settings().newFlight.dateTime = DateTime(2024, 6, 11, 4).Ticks();
    RunFrames(2);
    const XenonLight& floodlights = *Scene::Get().FindAll<XenonLight>().at(0);
    for (int i = 0; i < 2; ++i) {
        // Camera and floodlight are paired by index, so the order in both lists matters.
        EXPECT_EQ(xenon.xenonShadowCameras[size_t(i)]->lightsource, floodlights.xenonLights[size_t(i)]) << i;
        EXPECT_EQ(xenon.xenonShadowCameras[size_t(i)]->lightGroups, VDLightGroups{litVehicle}) << i;
    }
    // Nothing here darkens the sun's light at night: the two spots and the directional sun.
    EXPECT_TRUE(skin->keywords.Has("NUM_LIGHTS_3_NUM_SPOTS_2"));
}

}  // namespace
}  // namespace qlor
