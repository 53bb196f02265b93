/*
 * Tests the shadow maps that are drawn along a directional light and published as renderer globals
 * for shaders to read. The first tests attach the components to orthographic cameras, run a frame,
 * and compare the published matrices, direction and textures with values worked out by hand. The
 * picture test goes the whole way: it draws a cube into a map, shades the ground with that map,
 * and checks pixels of both. Published values are read after a frame has run, except where a test
 * checks what enabling or disabling does at once.
 */
#include "sky/lights/directional_shadow_maps.h"

#include <cstdlib>

#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/resources/shapes.h"
#include "support/picture_test.h"

namespace qlor {
namespace {

constexpr float kNear = 1;
// A layer of its own for the ground, so that a shadow camera can leave it out by mask.
constexpr Layer kGround{1};
constexpr float kFar = 25;

/// An orthographic shadow camera that covers 8 m round its axis, from 1 m to 25 m ahead, and renders before the
/// cameras that read its map.
Camera& AddShadowCamera(const float3& position, const float3& forward) {
    return SceneObject::Create("Sun", {.position = position, .rotation = LookRotation(forward)})
        .Add<Camera>(
            {.order = -2000, .nearPlane = kNear, .farPlane = kFar, .orthographic = true, .orthographicSize = 8});
}

// Takes a scene point through a published matrix into the map: x and y run from 0 to 1 across it,
// and z is the depth to compare.
float3 Published(std::string_view matrix, const float3& point) {
    return TransformPoint(Renderer::Get().globals.GetMatrix(matrix), point);
}

float4 PublishedLightDirection() { return Renderer::Get().globals.GetVector("_WorldLightDir"); }

using DirectionalShadowMapTest = EngineTest;

TEST_F(DirectionalShadowMapTest, TheSunsDepthRunsFromNearToFarAndTheTerrainsTheOtherWay) {
    Camera& sunCamera = AddShadowCamera({0, 10, 0}, {0, -1, 0});
    const auto& sun = sunCamera.Object().Add<VendralDirectionalLight>({.shadowmapResolution = 2048});
    // Stands 100 m away from the sun's camera, so that a matrix published under the wrong name
    // would give visibly wrong coordinates.
    Camera& terrainCamera = AddShadowCamera({100, 10, 0}, {0, -1, 0});
    const auto& terrain = terrainCamera.Object().Add<RenderCustomShadowmap>();
    RunFrames(1);

    // The camera looks down from y = 10, so its near plane is at y = 9 and its far plane at y =
    // -15. A point on its axis lands in the middle of the map, at 0.5, 0.5.
    EXPECT_TRUE(Near(Published("_WorldToShadowMatrix", {0, 10 - kNear, 0}), {0.5f, 0.5f, 0}, 1e-5));
    EXPECT_TRUE(Near(Published("_WorldToShadowMatrix", {0, 10 - kFar, 0}), {0.5f, 0.5f, 1}, 1e-5));
    // The terrain's depth is reversed, 1 at the near plane and 0 at the far one, so a shader
    // cannot share one comparison between the two matrices.
    EXPECT_TRUE(Near(Published("qlor_WorldToTerrainShadow", {100, 10 - kNear, 0}), {0.5f, 0.5f, 1}, 1e-5));
    EXPECT_TRUE(Near(Published("qlor_WorldToTerrainShadow", {100, 10 - kFar, 0}), {0.5f, 0.5f, 0}, 1e-5));
    // Points from the scene towards the light, opposite to the camera's forward axis. The zero w
    // marks it as a direction.
    EXPECT_TRUE(Near(float3(PublishedLightDirection()), {0, 1, 0}, 1e-6));
    EXPECT_EQ(PublishedLightDirection().w, 0);

    // The sun's camera leaves a border of one texel on each side of its map: 2048 - 2 = 2046
    // texels are drawn. The terrain's camera, checked below, fills its whole map.
    EXPECT_EQ(sunCamera.viewport, (Viewport{1 / 2048.0f, 1 / 2048.0f, 2046 / 2048.0f, 2046 / 2048.0f}));
    EXPECT_EQ(sunCamera.target, sun.Shadowmap());
    EXPECT_EQ(Renderer::Get().globals.GetTexture("_Shadowmap"), sun.Shadowmap());
    EXPECT_EQ(terrainCamera.viewport, Viewport{});
    EXPECT_EQ(terrainCamera.target, terrain.Shadowmap());
    // The size used when the setup gives none.
    EXPECT_EQ(terrain.Shadowmap()->Width(), 4096);
    EXPECT_EQ(Renderer::Get().globals.GetTexture("qlor_TerrainShadowmap"), terrain.Shadowmap());
}

TEST_F(DirectionalShadowMapTest, TheSunFollowsItsTrackOrKeepsItsOwnAim) {
    SceneObject& track = SceneObject::Create("Sky", {.rotation = LookRotation({0.6f, -0.8f, 0})});
    Camera& camera = AddShadowCamera({0, 10, 0}, {0, -1, 0});
    // Its camera looks straight down while the track is slanted, so the published direction shows
    // which of the two was followed.
    auto& sun = camera.Object().Add<VendralDirectionalLight>({.shadowmapResolution = 64, .track = &track});
    RunFrames(1);
    EXPECT_TRUE(Near(float3(PublishedLightDirection()), {-0.6f, 0.8f, 0}, 1e-5));
    // Only the aim is taken from the track; the camera stays where it was put.
    EXPECT_EQ(camera.Object().Position(), float3(0, 10, 0));

    // With no track, the direction comes from the rotation of the component's own object.
    sun.track = {};
    camera.Object().SetRotation(LookRotation({0, 0, 1}));
    RunFrames(1);
    EXPECT_TRUE(Near(float3(PublishedLightDirection()), {0, 0, -1}, 1e-5));
    EXPECT_EQ(sun.worldToShadowMatrix, Renderer::Get().globals.GetMatrix("_WorldToShadowMatrix"));
}

TEST_F(DirectionalShadowMapTest, TheTerrainMapIsDroppedWhenDisabledAndRenewedWhenEnabled) {
    Camera& camera = AddShadowCamera({0, 10, 0}, {0, -1, 0});
    auto& terrain = camera.Object().Add<RenderCustomShadowmap>({.ShadowmapResolution = 32, .ShadowmapName = "Map"});
    // Holding the first map keeps it alive, so its address cannot be reused and the later
    // comparison really tells two maps apart.
    const auto first = terrain.Shadowmap();
    terrain.SetEnabled(false);
    // Disabling must clear all three at once: the component's map, the camera's target and the
    // published texture. No frame runs here, so a later frame cannot be what clears them.
    EXPECT_FALSE(terrain.Shadowmap() || camera.target || Renderer::Get().globals.GetTexture("Map"));

    terrain.SetEnabled(true);
    ASSERT_TRUE(terrain.Shadowmap());
    EXPECT_NE(terrain.Shadowmap(), first);
    EXPECT_EQ(camera.target, terrain.Shadowmap());
    EXPECT_EQ(Renderer::Get().globals.GetTexture("Map"), terrain.Shadowmap());
}

TEST_F(DirectionalShadowMapTest, TheEnginesLightMapIsPublishedOnceDrawnAndSampledUnfiltered) {
    SceneObject& sun = SceneObject::Create("Sun", {.rotation = LookRotation({0, -1, 0})});
    const auto& light = sun.Add<DirectionalLight>({.shadowResolution = 64});
    auto& publisher = sun.Add<GetShadowmapFromLight>();
    publisher.globalTextureName = "Sun map";
    // There is nothing to publish before the light has drawn its map.
    EXPECT_FALSE(Renderer::Get().globals.GetTexture("Sun map"));

    RunFrames(1);
    EXPECT_EQ(Renderer::Get().globals.GetTexture("Sun map"), light.ShadowMap());
    RunFrames(1);
    EXPECT_EQ(light.ShadowMap()->sampling.filter, TextureFilter::Point);
}

/// A 2 m cube standing on the ground at the origin, lit from the west and above, and seen from straight above by a
/// camera that covers 16 m. The ground shows its light in grey: 0.2 in shadow, 1 in the light.
class ShadowPictureTest : public PictureTest {
protected:
    struct Seen {
        Image scene;
        Image map;  ///< The depths of the shadow map in grey.
    };

    // Builds the scene, draws it once and returns the picture together with the shadow map it
    // used. The flag selects both the component that makes the map and the shader function that
    // reads it, and the two must match.
    Seen Take(bool terrain) {
        const auto ground = std::make_shared<Material>(
            MakeShader(std::string(terrain ? "#define SHADOW TerrainShadow\n" : "#define SHADOW SunShadow\n") + R"(
            #include "sky/directional_shadows.glsl"
            VARYING vec3 vPosition;
            #ifdef VERTEX
            void main() { vPosition = ModelToScene(aPosition); gl_Position = SceneToClip(vPosition); }
            #else
            void main() { outColor = vec4(vec3(0.2 + 0.8 * SHADOW(vPosition)), 1.0); }
            #endif)"));
        // The ground casts no shadow, so the shadow cameras leave out its layer.
        SceneObject::Create("Ground", {.rotation = FromEuler(90, 0, 0), .layer = kGround})
            .Add<MeshRenderer>({std::make_shared<Mesh>(MakeQuad({40, 40})), {ground}});
        // Its centre is 1 m up, so the 2 m cube rests on the ground at y = 0.
        SceneObject::Create("Cube", {.position = {0, 1, 0}})
            .Add<MeshRenderer>({std::make_shared<Mesh>(MakeBox(float3(2))), {MakeUnlitMaterial({0.5f, 0.5f, 0.8f})}});

        const float3 alongLight(0.6f, -0.8f, 0);
        // Backing off 12 m along the light puts the camera at (-7.2, 9.6, 0), with the origin in
        // the middle of its view and between its planes.
        Camera& shadow = AddShadowCamera(-12.0f * alongLight, alongLight);
        shadow.cullingMask = kAllLayers & ~MaskOf(kGround);
        std::shared_ptr<RenderTexture> map;
        if (terrain) {
            map = shadow.Object().Add<RenderCustomShadowmap>({.ShadowmapResolution = 256}).Shadowmap();
        } else {
            // The map exists as soon as the component is added, so it can be taken before the
            // drawing. The shared pointer then serves the blit further down.
            map = shadow.Object().Add<VendralDirectionalLight>({.shadowmapResolution = 256}).Shadowmap();
        }

        // 64 pixels over 16 m give the 4 pixels a metre that the test counts with.
        const auto picture = std::make_shared<RenderTexture>(RenderTextureOptions{64, 64, TextureFormat::Rgba8, true});
        SceneObject::Create("Eye", {.position = {0, 10, 0}, .rotation = FromEuler(90, 0, 0)})
            .Add<Camera>({.target = picture, .orthographic = true, .orthographicSize = 8});
        Shoot();

        const auto depths = std::make_shared<RenderTexture>(RenderTextureOptions{64, 64, TextureFormat::Rgba8});
        // The map's depths are drawn as grey into an 8-bit target of 64 by 64, so that they can be
        // read back as pixels, in steps of 1/255.
        Renderer::Get().Blit(map, *depths, Material(MakeShader(R"(
            #include "engine/full_screen.glsl"
            uniform sampler2D _MainTex;
            #ifdef FRAGMENT
            void main() { outColor = vec4(vec3(texture(_MainTex, vUv).r), 1.0); }
            #endif)")));
        Seen seen{Renderer::Get().ReadPixels(*picture), Renderer::Get().ReadPixels(*depths)};
        if (const char* folder = std::getenv("QLOR_PICTURES")) {
            SavePng(seen.scene, Path(folder) / Format("{0}_shadow.png", terrain ? "terrain" : "sun"));
            SavePng(seen.map, Path(folder) / Format("{0}_shadow_map.png", terrain ? "terrain" : "sun"));
        }
        return seen;
    }
};

// Runs the same scene through both kinds of map, with the same expected pixels for each.
TEST_F(ShadowPictureTest, EachMapHoldsTheCubesDepthAndDarkensTheGroundBehindIt) {
    for (const bool terrain : {false, true}) {
        SCOPED_TRACE(terrain ? "terrain" : "sun");
        UseDisplay({.size = {64, 64}});
        const Seen seen = Take(terrain);

        // Along the map's axis the first thing met is the cube's west face, 10.33 m from the camera; the ground
        // beside the cube is not drawn into the map, which there keeps the depth of the far plane.
        constexpr float kCubeDepth = (10.0f + 1 / 3.0f - kNear) / (kFar - kNear);
        // The depth is (10.33 - 1) / 24 = 0.389, or about 99 of 255. The same value holds for both
        // maps, so the stored depth grows away from the camera in each, even though the terrain's
        // matrix counts the other way.
        EXPECT_NEAR(seen.map.At(32, 32).r, kCubeDepth * 255, 3);
        // This pixel is 28 to the side of the middle, 7 m from the axis, where the light misses
        // the cube.
        EXPECT_EQ(seen.map.At(4, 32).r, 255);

        // The cube's shadow falls 1 m to 2.5 m east of its centre, at 4 pixels a metre.
        constexpr Color32 kLit{255, 255, 255}, kShadowed{51, 51, 51};
        // 7 pixels are 1.75 m east. The shadow reaches 2.5 m because the cube's top edge, 2 m up
        // at x = 1, is thrown 2 * 0.6 / 0.8 = 1.5 m further. Shadowed ground shows 0.2 * 255 = 51.
        EXPECT_TRUE(Looks(seen.scene.At(32 + 7, 32), kShadowed, 4));
        // 3 m west of the centre, on the side the light comes from.
        EXPECT_TRUE(Looks(seen.scene.At(32 - 12, 32), kLit, 4));
        // As far east as the shadowed point but 4 m to the side, well past the cube's half width
        // of 1 m.
        EXPECT_TRUE(Looks(seen.scene.At(32 + 7, 32 + 16), kLit, 4));
    }
}

}  // namespace
}  // namespace qlor
