/*
 * Places the terrain preview at a site on the coast and checks what it publishes each frame: the
 * date and place given to the astronomy, the origin of the reference frame, and the sunlight and
 * ambient light for the shaders. The fixture builds the sky, the frame and the terrain first, and
 * Preview then adds the component and runs one frame. After that a test changes the fields of the
 * preview directly and runs another frame, which takes up the new values.
 */
#include "devtools/editor_terrain.h"

#include "engine/render/renderer.h"
#include "engine/time/date_time.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "sky/astronomy.h"
#include "support/engine_test.h"
#include "support/terrain_parts.h"
#include "terrain/qlor_terrain.h"

namespace qlor {
namespace {

/// The landing site on the Florida coast, where 12:00 UTC is just before sunrise and 17:00 UTC early afternoon.
constexpr GeodeticPosition kCoast{.latitude = 28.615, .longitude = -80.695, .altitude = 1500};

class EditorTerrainTest : public EngineTest {
protected:
    EditorTerrainTest() {
        SceneObject& sky = SceneObject::Create("Sky");
        astronomy = sky.Add<Astronomy>(
            {sky.AddChild("Sun"), sky.AddChild("Ring"), sky.AddChild("Pivot"), sky.AddChild("Moon")});
        // The frame and the terrain stand on the same object to which Preview later adds its
        // component.
        world.Add<FixedReferenceFrame>();
        world.Add<QLorTerrain>(&sky.Child("Sun"), TerrainCollider());
    }

    EditorTerrain& Preview(EditorTerrain::Setup setup = {}) {
        // Place and astronomy are filled in here whatever the caller passed, so tests give only
        // what differs, such as the hour.
        setup.position = kCoast;
        setup.astronomy = astronomy;
        EditorTerrain& preview = world.Add<EditorTerrain>(std::move(setup));
        RunFrames(1);
        return preview;
    }

    const FixedReferenceFrame& Frame() const { return world.Get<FixedReferenceFrame>(); }
    // GeodeticToEcef takes the longitude first, while GeodeticPosition names the latitude first;
    // swapping the two would still compile.
    double3 Place() const { return Frame().geoid.GeodeticToEcef(kCoast.longitude, kCoast.latitude, kCoast.altitude); }
    // The colour is read back from the renderer's globals, where shaders find it; its z is the
    // blue channel.
    static float4 BuildingSunColor() { return Renderer::Get().globals.GetVector("_BuildingSunColor"); }

    SceneObject& world = SceneObject::Create("World");
    Handle<Astronomy> astronomy;
};

TEST_F(EditorTerrainTest, ByDefaultShowsNoonOnTheFirstDayOf2000AtThePlaceItself) {
    Preview();
    EXPECT_EQ(astronomy->timeTicksUTC, DateTime(2000, 1, 1, 12).Ticks());
    EXPECT_EQ(astronomy->latitude, 28.615f);
    EXPECT_EQ(astronomy->longitude, -80.695f);
    EXPECT_TRUE(Near(Frame().FixedOrigin(), Place(), 1e-6));
    EXPECT_TRUE(world.Get<QLorTerrain>().enableShaderVariants);
}

TEST_F(EditorTerrainTest, TheOffsetIsInTheSceneAxesAtThePlaceAndTheBuildingsSunlightStaysThere) {
    Preview({.hour = 17});
    const float4 atPlace = BuildingSunColor();
    EXPECT_GT(atPlace.z, 0.5f) << "early afternoon";
    EXPECT_EQ(atPlace.w, 0);

    EditorTerrain& preview = world.Get<EditorTerrain>();
    preview.positionOffset = {100, 500, -6000};
    RunFrames(1);
    // The difference is taken in doubles and only then narrowed. Earth-centred coordinates here
    // reach about 5.5 million metres, where floats lie half a metre apart, far too coarse for the
    // 0.01 allowed below.
    const double3 moved = Frame().FixedOrigin() - Place();
    // The inverse of the local rotation turns the earth-centred difference back into the axes of
    // the place: x east, y up, z north. An offset of -6000 in z is thus 6 km to the south.
    const float3 eastUpNorth = glm::inverse(Frame().geoid.LocalFrameRotationAt(Place())) * float3(moved);
    EXPECT_TRUE(Near(eastUpNorth, float3(100, 500, -6000), 0.01)) << Format("{0}", eastUpNorth);

    // From 20 km up the sun would be far less reddened; straight up, the scene's axes stay those of the place.
    preview.positionOffset = {0, 20'000, 0};
    RunFrames(1);
    EXPECT_EQ(BuildingSunColor(), atPlace);
}

TEST_F(EditorTerrainTest, TheBuildingsSunlightFollowsTheTimeOfDay) {
    const struct {
        int hour;
        // At 5 UTC it is night and the light nearly black, at 12 the sun is still just below the
        // horizon, and at 17 it stands high enough for a strong blue.
        float lowest, highest;  // of the blue channel
    } hours[] = {{5, 0, 0.01f}, {12, 0, 0.1f}, {17, 0.5f, 1}};
    EditorTerrain& preview = Preview();
    for (auto [hour, lowest, highest] : hours) {
        preview.hour = hour;
        RunFrames(1);
        EXPECT_GE(BuildingSunColor().z, lowest) << hour;
        EXPECT_LE(BuildingSunColor().z, highest) << hour;
    }
}

TEST_F(EditorTerrainTest, ADateOutsideTheCalendarEndsOnlyThatFramesStep) {
    EditorTerrain& preview = Preview();
    const float4 sunlight = BuildingSunColor();
    preview.month = 13;
    // The place is changed together with the bad month, so a step that did part of its work before
    // it failed would show in the origin or in the sunlight.
    preview.position.latitude = 0;
    RunFrames(1);
    EXPECT_EQ(log.Errors("2000-13-1 12:00:00 is not a date and time"), 1);
    EXPECT_TRUE(Near(Frame().FixedOrigin(), Place(), 1e-6)) << "nothing moved";
    EXPECT_EQ(BuildingSunColor(), sunlight) << "nor was the light of the new place published";
    log.Clear();
    // A valid month is enough for the next frame to work again, and the latitude set during the
    // failed frame is taken up with it.
    preview.month = 6;
    RunFrames(1);
    EXPECT_EQ(astronomy->timeTicksUTC, DateTime(2000, 6, 1, 12).Ticks());
    EXPECT_EQ(astronomy->latitude, 0);
}

TEST_F(EditorTerrainTest, TheAmbientLightIsTheTerrainsSampleFromTheRightLeftUpAndForward) {
    world.SetRotation(FromEuler(0, 90, 0));  // so that its axes are not the scene's
    Preview({.hour = 17});
    const QLorTerrain& terrain = world.Get<QLorTerrain>();
    // The order is that of the shader's array: index 0 is right, 1 left, 2 up and 3 forward, in
    // the axes of the turned world object.
    const float3 axes[] = {world.Right(), -world.Right(), world.Up(), world.Forward()};
    for (int i = 0; i < 4; ++i) {
        const float4 ambient = Renderer::Get().globals.GetVector("_DirectionalAmbientColors", i);
        // The comparison is exact, with a w of 1, because both sides come from the same call with
        // the same direction.
        EXPECT_EQ(ambient, float4(terrain.GatherAmbientLight(axes[i]), 1)) << i;
        EXPECT_GT(ambient.z, 0) << i << ": the sky's light";
    }
    const float4 up = Renderer::Get().globals.GetVector("_DirectionalAmbientColors", 2);
    EXPECT_GT(up.z, up.x) << "the sky overhead is blue";
    EXPECT_NE(up, Renderer::Get().globals.GetVector("_DirectionalAmbientColors", 0)) << "the sides see the ground too";
}

}  // namespace
}  // namespace qlor
