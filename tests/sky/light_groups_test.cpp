/*
 * Checks how lights, shadow cameras and light groups come together in the values a material
 * receives, and how a shadow map then shades a picture. LightRig makes lamps and cameras that
 * share one group; the tests add them in a chosen order, run a frame where computed values matter,
 * and read slots, keywords and matrices back. Refused calls are judged by the log or by the
 * exception's text. The picture test swaps in a small shader and judges pixels instead.
 */
#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/resources/shapes.h"
#include "sky/lights/vd_lightsource_manager.h"
#include "sky/lights/xenon_shadows.h"
#include "support/picture_test.h"

namespace qlor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using enum VDLightsource::LightsourceType;

/// A group of one material, whose shadow cameras stand at the origin and cover 10 m round it.
struct LightRig {
    /// 100 m above the origin, and shining at it.
    VDLightsource& AddLight(VDLightsource::LightsourceType type, float red = 1) {
        // Only red is set, so its value can serve as a tag that shows which slot a light ended up
        // in.
        return SceneObject::Create("Lamp", {.position = {0, 100, 0}, .rotation = FromEuler(90, 0, 0)})
            .Add<VDLightsource>({.lightsourceType = type, .color = {red, 0, 0}, .lightGroups = {group}});
    }

    VDShadowCamera& AddCamera(Handle<VDLightsource> light) {
        SceneObject& object = SceneObject::Create("Shadow");
        // Depth runs from 10 m before the object to 10 m behind it, so casters on either side of
        // its position are in the map.
        object.Add<Camera>({.nearPlane = -10, .farPlane = 10, .orthographic = true, .orthographicSize = 10});
        return object.Add<VDShadowCamera>({.lightsource = light, .lightGroups = {group}, .shadowmapResolution = 128});
    }

    float RedIn(int slot) const { return material->GetVector("_VDLightColor", slot).x; }

    std::shared_ptr<Material> material = MakeMaterial("engine/unlit");
    // Built from material, which must therefore be declared first.
    std::shared_ptr<VDLightGroup> group = std::make_shared<VDLightGroup>("Hull", std::vector{material});
};

class LightGroupTest : public EngineTest, public LightRig {};
class LitPictureTest : public PictureTest, public LightRig {};

TEST(SpotCone, FindsTheSpheresThatTouchIt) {
    const VDLightsource::Cone cone(30, 90);
    // The axis is +z and the sides open 45 degrees from it. A sphere at (x, 0, 10) lies (x - 10) *
    // 0.7071 from the side: 0.92 for 11.3, which touches at radius 1, but 1.06 for 11.5. Behind
    // the apex the distance to the apex decides: (0.4, 0, -0.95) is 1.03 away and misses, though
    // it is only 0.95 from the side's extension.
    const struct {
        float3 center;
        bool touches;
    } spheres[] = {{{0, 0, 50}, true},     {{11.3f, 0, 10}, true},     {{0, 11.5f, 10}, false}, {{0, 0, -0.9f}, true},
                   {{0, 0, -1.1f}, false}, {{0.4f, 0, -0.95f}, false}, {{0, 0, -50}, false}};
    for (const auto& [center, touches] : spheres) {
        EXPECT_EQ(cone.IntersectsSphere(center, 1), touches) << center.x << " " << center.y << " " << center.z;
    }
}

TEST_F(LightGroupTest, SpotsTakeTheFirstSlotsAndDirectionalLightsTheLast) {
    AddCamera(&AddLight(DIRECTIONAL, 1));
    VDShadowCamera& spot = AddCamera(&AddLight(SPOT, 2));
    VDShadowCamera& second = AddCamera(&AddLight(DIRECTIONAL, 3));
    AddCamera(&AddLight(SPOT, 4));
    RunFrames(1);
    // Spots fill slots 0 and 1 in the order they were added. Directional lights fill from the end
    // backward: the first, 1, takes slot 3 and the next, 3, takes slot 2.
    EXPECT_THAT((std::vector{RedIn(0), RedIn(1), RedIn(2), RedIn(3)}), ElementsAre(2, 4, 3, 1));
    EXPECT_EQ(material->keywords, KeywordSet{"NUM_LIGHTS_4_NUM_SPOTS_2"});
    EXPECT_EQ(material->GetTexture("_VDShadowMap0"), spot.shadowMap);
    EXPECT_TRUE(Near(float3(material->GetVector("_VDLightFalloff")), {0.9962f, 0.9848f, 0}, 1e-4));

    // A black light gives up its slot: the other directional light moves from slot 3 to 2.
    second.lightsource->color = kBlack;
    RunFrames(1);
    EXPECT_EQ(RedIn(2), 1);
    EXPECT_EQ(material->keywords, KeywordSet{"NUM_LIGHTS_3_NUM_SPOTS_2"});
    EXPECT_FALSE(second.isShadowCamActive());
}

TEST_F(LightGroupTest, RefusesAFifthCameraARepeatedOneAndAForeignLight) {
    VDLightsource& light = AddLight(DIRECTIONAL);
    VDShadowCamera& first = AddCamera(&light);
    for (int i = 0; i < 4; ++i) AddCamera(&light);
    EXPECT_THAT(log.Lines(LogLevel::WARNING),
                ElementsAre(HasSubstr("Max lightsource count reached for lightgroup Hull")));
    // The group is full by now, yet a repeated camera throws instead of logging the warning again.
    EXPECT_EQ(MessageOf<InvalidOperationError>([&] { VDLightsourceManager::INSTANCE()->AddShadowCamera(first); }),
              "VDShadowCam Shadow in group Hull already exists");

    VDLightsource& foreign = SceneObject::Create("Torch").Add<VDLightsource>();
    EXPECT_EQ(MessageOf<InvalidOperationError>([&] { first.SetLightsource(&foreign); }),
              "[VDShadowCamera] Shadow lightgroup Hull is not contained in the lightgroups of the lightsource Torch");
    EXPECT_EQ(first.lightsource.Get(), &light);
}

TEST_F(LightGroupTest, ACameraLooksAlongItsLightAndGetsANewMapWhenEnabledAgain) {
    VDShadowCamera& camera = AddCamera(&AddLight(SPOT));
    camera.Object().SetPosition({12, 0, 0});
    // Holding the old map keeps its address from being reused, so the comparison below cannot fail
    // by chance.
    const auto firstMap = camera.shadowMap;
    camera.SetEnabled(false);
    EXPECT_FALSE(camera.shadowMap || camera.isShadowCamActive());
    camera.SetEnabled(true);
    RunFrames(1);

    EXPECT_NE(camera.shadowMap, firstMap);
    const float3 alongLight = glm::normalize(float3(12, -100, 0));
    EXPECT_TRUE(
        Near(TransformPoint(camera.shadowMatrix, float3(12, 0, 0) - 10.0f * alongLight), {0.5f, 0.5f, 0}, 1e-5));
    EXPECT_TRUE(
        Near(TransformPoint(camera.shadowMatrix, float3(12, 0, 0) + 10.0f * alongLight), {0.5f, 0.5f, 1}, 1e-5));

    camera.DestroyShadowmap();
    EXPECT_EQ(MessageOf<InvalidOperationError>([&] { camera.UpdateTransforms(); }),
              "[VDShadowCamera] Shadow shadowmap is null");
}

TEST_F(LightGroupTest, XenonShadowsFollowTheLatestLightsWhileTheirConesReachTheVehicle) {
    VDShadowCamera& left = AddCamera({});
    VDShadowCamera& right = AddCamera({});
    SceneObject::Create("Xenon").Add<XenonShadows>(left, right);
    // Added first and shining straight at the origin: were these lamps still in use, shadow 0
    // would be on as well.
    SceneObject::Create("Other runway").Add<XenonLight>(XenonLights{&AddLight(SPOT), &AddLight(SPOT)});
    const XenonLights lights{&AddLight(SPOT), &AddLight(SPOT)};
    SceneObject::Create("Runway").Add<XenonLight>(lights);
    lights[0]->Object().SetPosition({30, 100, 0});
    RunFrames(1);

    const Renderer& renderer = Renderer::Get();
    EXPECT_FALSE(renderer.globalKeywords.Has("ENABLE_XENON_SHADOW0"));
    EXPECT_TRUE(renderer.globalKeywords.Has("ENABLE_XENON_SHADOW1"));
    EXPECT_EQ(renderer.globals.GetTexture("_XenonShadow1"), right.shadowMap);
    EXPECT_EQ(renderer.globals.GetMatrix("_WorldToXenonShadowMatrix", 1), right.shadowMatrix);
}

TEST_F(LitPictureTest, ACasterShadesWhatIsBehindItButNeitherItselfNorWhatIsBesideTheMap) {
    // The plates take their materials from the group, so this must come before they are made.
    // RedIn would still read the old material.
    group->materials = {std::make_shared<Material>(MakeShader(R"(
        #include "sky/lit.glsl"
        VARYING vec3 vPosition;
        #ifdef VERTEX
        void main() { vPosition = ModelToScene(aPosition); gl_Position = SceneToClip(vPosition); }
        #else
        void main() { outColor = vec4(GatherLights(vPosition, vec3(0, 1, 0), 1.0).diffuse, 1.0); }
        #endif)"))};
    const auto addPlate = [&](float3 position, float2 size) {
        SceneObject::Create("Plate", {.position = position, .rotation = FromEuler(90, 0, 0)})
            .Add<MeshRenderer>({std::make_shared<Mesh>(MakeQuad(size)), group->materials});
    };
    addPlate({0, 0, 0}, {8, 200});
    addPlate({0, -20, 0}, {200, 200});
    VDLightsource& sun = AddLight(DIRECTIONAL);
    sun.Object().SetRotation(LookRotation({0.6f, -0.8f, 0}));
    AddCamera(&sun);

    const auto picture = std::make_shared<RenderTexture>(RenderTextureOptions{64, 64, TextureFormat::Rgba8, true});
    SceneObject::Create("Eye", {.position = {0, 50, 0}, .rotation = FromEuler(90, 0, 0)})
        .Add<Camera>({.target = picture, .orthographic = true, .orthographicSize = 32});
    Shoot();
    const Image image = Renderer::Get().ReadPixels(*picture);
    // One pixel is one metre, and pixel 32 is at x = 0.5. The light moves 0.6 m sideways for 0.8 m
    // of fall, so 20 m down the upper plate's shadow has shifted by 15 m and covers x from 11 to
    // 19: pixel 47 is in it, pixel 56 is not. Row 60 is 28 m along the strip, outside the map, so
    // it stays lit. Lit red is 0.8 * 255 = 204, the cosine between light and normal.
    constexpr Color32 kLit{204, 0, 0};
    EXPECT_TRUE(Looks(image.At(32, 32), kLit));
    EXPECT_TRUE(Looks(image.At(47, 32), {0, 0, 0}));
    EXPECT_TRUE(Looks(image.At(56, 32), kLit));
    EXPECT_TRUE(Looks(image.At(47, 60), kLit));
}

}  // namespace
}  // namespace qlor
