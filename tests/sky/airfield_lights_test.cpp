/*
 * Tests the runway's lighting, from the generated meshes and images up to the assembled scene
 * objects. The first tests call the mesh and picture makers directly and inspect vertices or
 * texels, with no scene. The fixture then places a site on the globe, adds a turned runway marker
 * with a separate scenery branch beside it, and lets AddRunwayLighting fill that branch. Its tests
 * look up the resulting children by name and check how they are wired, hidden and shown.
 */
#include "sky/airfield/airfield_lights.h"

#include <gmock/gmock.h>

#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "sky/airfield/airfield_objects.h"
#include "sky/astronomy.h"
#include "sky/lights/vd_lightsource.h"
#include "sky/lights/xenon_shadows.h"
#include "sky/site_lighting.h"
#include "support/settings_test.h"
#include "support/sky_over.h"
#include "terrain/terrain_decal.h"

namespace qlor {
namespace {

TEST(LightPoints, GiveEachLampFourCornersAtItsPlaceOnTheFallingGround) {
    const LightPointTable& table = PointCloudSources::RunwayLights();
    // The offset moves the lamps back along z by the distance of the runway's centre, so the
    // positions expected below count from that centre.
    const MeshData mesh = MakeLightPointMesh(table, 3, {0, 0, -PointCloudSources::kRunwayCentre});
    // Each lamp is a quad of four vertices and two triangles, hence six indices. The count is
    // asserted because the loop below indexes the positions.
    ASSERT_EQ(mesh.positions.size(), 4 * table.size());
    EXPECT_EQ(mesh.indices.size(), 6 * table.size());
    EXPECT_EQ(mesh.FindFault(), "");
    // The first centreline light, 2286 m past the runway's centre, where the ground lies 41 cm below its plane.
    for (int corner = 0; corner < 4; ++corner) {
        // The four corners of a lamp share one position and one colour, and only their uvs tell
        // them apart.
        EXPECT_TRUE(Near(mesh.positions[corner], {0, -0.41f, 2286}, 0.01)) << corner;
        EXPECT_EQ(mesh.colors[corner], float4(table[0][3], table[0][4], table[0][5], 1));
    }
    EXPECT_THAT(std::vector(mesh.uvs.begin(), mesh.uvs.begin() + 4),
                testing::ElementsAre(float2(-1, -1), float2(-1, 1), float2(1, 1), float2(1, -1)));
    // The last edge light, on the right 2800 ft before the centre, in the runway's frame.
    EXPECT_TRUE(Near(mesh.positions.back(), {60.96f, -0.21f, -853.44f - 762}, 0.01));
}

TEST(Floodlights, CrossTheirPoolsOverTheTouchdownZone) {
    const std::array<Floodlight, 2> lights = RunwayFloodlights();
    EXPECT_LT(lights[0].position.x, 0);
    EXPECT_GT(lights[0].aim.x, 0) << "the left light shines across to the right";
    // A picture over the runway, 1 m a texel: where does each light's pool lie, and how bright is its middle?
    const float3 centre = (lights[0].aim + lights[1].aim) / 2.0f;
    // The picture covers 400 m in 400 texels, so texel indices can be read as metres. It is
    // centred between the two aims, which puts the runway's middle near column 200.
    const int size = 400;
    const Image pools = MakeFloodlightPools(lights, centre, AngleAxis(-90, float3(1, 0, 0)), float2(size), size, size);
    if (const char* folder = std::getenv("QLOR_PICTURES")) SavePng(pools, Path(folder) / "floodlight_pools.png");
    float2 middle[2]{};
    float total[2]{}, brightest[2]{};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Light is weighed in linear values, because the encoded ones would give dim texels
            // too much weight in the middle.
            const Color texel = ToLinear(pools.At(x, y));
            for (int i = 0; i < 2; ++i) {
                // The left light's pool is kept in red and the right one's in green, so the two
                // can be measured apart even where they overlap.
                const float light = i == 0 ? texel.r : texel.g;
                // The sum of position times light, divided later by the total light, gives the
                // pool's centre. Light 1 at x = 100 and light 3 at x = 300 would give (100 + 900)
                // / 4 = 250.
                middle[i] += light * float2(x, y);
                total[i] += light;
                brightest[i] = std::max(brightest[i], light);
            }
        }
    }
    for (int i = 0; i < 2; ++i) {
        // Guards the division below: a picture with no light in this channel has no middle.
        ASSERT_GT(total[i], 0) << i;
        middle[i] /= total[i];
        // Texels hold the light divided by kPoolScale, so it is multiplied back before the
        // comparison.
        EXPECT_GT(brightest[i] * FloodlightBeam::kPoolScale, 0.5f) << i << " as bright as the sun, nearly";
    }
    // Columns grow to the right, so a middle beyond 200 lies right of the centre. The light itself
    // stands on the left, which shows that the beams cross.
    EXPECT_GT(middle[0].x, size / 2.0f) << "the left light's pool on the right";
    EXPECT_LT(middle[1].x, size / 2.0f);
    EXPECT_NEAR(middle[0].y, middle[1].y, 1) << "side by side along the runway";
    EXPECT_EQ(pools.At(0, 0).b, 0);
}

TEST(Windsock, SwellsOneRingAShape) {
    constexpr int kRings = 8;
    const MeshData sock = MakeWindsockMesh(kRings);
    EXPECT_EQ(sock.FindFault(), "");
    ASSERT_EQ(sock.blendShapes.size(), size_t(kRings));
    for (int ring = 0; ring < kRings; ++ring) {
        const BlendShape& shape = sock.blendShapes[size_t(ring)];
        // Negative until the first moved vertex is found, whose z then stands for the ring. A
        // shape that moves nothing leaves it at -1 and fails the check after the loop.
        float z = -1;
        for (size_t v = 0; v < sock.positions.size(); ++v) {
            const float3& offset = shape.positionOffsets[v];
            // A shape stores an offset for every vertex, and those outside its ring are zero.
            if (offset == float3(0)) continue;
            // Outward, across the sock, and all at one ring.
            EXPECT_GT(glm::dot(offset, sock.positions[v]), 0) << ring;
            EXPECT_EQ(offset.z, 0) << ring;
            if (z < 0) z = sock.positions[v].z;
            EXPECT_EQ(sock.positions[v].z, z) << ring;
        }
        EXPECT_GE(z, 0) << ring << " moves something";
    }
}

class RunwayLightingTest : public SettingsTest {
protected:
    // The marker and the scenery are siblings under the site, so the lighting cannot inherit
    // anything from the marker. The marker is turned by 30 degrees so that a lighting set left
    // unturned would be noticed.
    RunwayLightingTest() {
        const GeodeticPosition place{.latitude = 28.6, .longitude = -80.7};
        SkyOver(place);
        SceneObject& site = SceneObject::Create("Site");
        site.Add<FixedPositionNode>(place);
        marker = &site.AddChild("Runway", {.rotation = FromEuler(0, 30, 0)});
        SceneObject& scenery = site.AddChild("Scenery");
        AddRunwayLighting(*marker, scenery, group);
        runway = &scenery.Child("Runway lighting");
    }

    // Set by its initialiser, so it already exists when the constructor's body hands it to
    // AddRunwayLighting.
    std::shared_ptr<VDLightGroup> group = std::make_shared<VDLightGroup>("Floodlit");
    SceneObject* marker = nullptr;
    SceneObject* runway = nullptr;
};

TEST_F(RunwayLightingTest, StandsOnItsRunwayAndIsShownWithIt) {
    // A quaternion and its negative are the same rotation, so the size of the dot product is
    // compared, not its sign.
    EXPECT_NEAR(std::abs(glm::dot(runway->LocalRotation(), marker->LocalRotation())), 1, 1e-6);
    EXPECT_TRUE(runway->IsActive());
    // The lighting is not a child of the marker, so its active state has to be carried over. It
    // must follow at once, as no frame runs between the calls.
    marker->SetActive(false);
    EXPECT_FALSE(runway->IsActive());
    marker->SetActive(true);
    EXPECT_TRUE(runway->IsActive());
}

TEST_F(RunwayLightingTest, HidesItsFourSetsUntilItsLightingShowsThem) {
    const Lighting& lighting = runway->Get<Lighting>();
    const auto& sets = lighting.Sets();
    const SceneObject* named[] = {&runway->Child("Dusk lights"), &runway->Child("Dark lights"),
                                  &runway->Child("Day lights"), &runway->Child("Windsock")};
    // The order matches the names above: dusk and dark are the two night sets, while day and
    // windsock are the two day sets.
    const Handle<SceneObject> wired[] = {sets.nightLights[0], sets.nightLights[1], sets.dayLights[0],
                                         sets.dayLights[1]};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(wired[i].Get(), named[i]) << i;
        EXPECT_FALSE(named[i]->IsActive()) << i;
    }
    const auto& runwayLights = runway->Child("Dusk lights").Child("Runway lights").Get<MeshRenderer>();
    // 804 lamps of four corners each, 3216 vertices in all.
    EXPECT_EQ(runwayLights.mesh->Data().positions.size(), 4u * 804);
    EXPECT_TRUE(runway->Child("Day lights").Child("PAPI").Find<PAPI>());
}

TEST_F(RunwayLightingTest, FloodlightsAreTwoSpotsOfTheVehiclesGroupWithTheirPools) {
    const SceneObject& dark = runway->Child("Dark lights");
    const XenonLight& xenon = dark.Get<XenonLight>();
    for (const Handle<VDLightsource>& spot : xenon.xenonLights) {
        ASSERT_TRUE(spot);
        EXPECT_TRUE(spot->IsSpot());
        // Exactly the group that was passed in, compared by pointer, and no other.
        EXPECT_EQ(spot->lightGroups, VDLightGroups{group});
        // Down onto the runway, ahead.
        const float3 beam = runway->DirectionToLocal(spot->Object().Forward());
        EXPECT_LT(beam.y, 0);
        // The beam has unit length, so this keeps it within about 26 degrees of the runway's
        // forward axis.
        EXPECT_GT(beam.z, 0.9f);
    }
    const TerrainDecal& pools = dark.Child("Floodlight pools").Child("Decal").Get<TerrainDecal>();
    EXPECT_EQ(pools.Settings().decalType, TerrainDecal::TerrainDecalType::XenonCrisscross);
}

TEST_F(RunwayLightingTest, TheWindsockRipplesItsSockOnceShown) {
    Settings().planetState = QlorSettings::PlanetDisplayState::GAME;
    // The windsock starts out hidden, so these frames must first show it and then animate it.
    RunFrames(3);
    SceneObject& windsock = runway->Child("Windsock");
    ASSERT_TRUE(windsock.IsActive());
    const MeshRenderer& sock = windsock.Child("Windsock").Child("Head").Child("Sock").Get<MeshRenderer>();
    float swell = 0;
    for (int shape = 0; shape < 8; ++shape) swell += sock.BlendShapeWeight(shape);
    // The weights of all eight shapes are summed, because which ring is swollen depends on where
    // the waves have got to.
    EXPECT_GT(swell, 1);
}

}  // namespace
}  // namespace qlor
