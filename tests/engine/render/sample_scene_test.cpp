#include <cstdlib>

#include "engine/render/components/camera.h"
#include "engine/render/components/compositor_layer.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/model/model_instance.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/resources/shapes.h"
#include "support/picture_test.h"

namespace qlor {
namespace {

/// One of everything that the renderer draws. Set QLOR_PICTURES to a folder to keep the pictures and look at them.
class SampleSceneTest : public PictureTest {
protected:
    struct Parts {
        SceneObject &model, &smoke, &floor, &sign;
        Camera& camera;
    };

    Parts Build() { return {AddModel(), AddSmoke(), AddComputedFloor(), AddSign(), AddCameraWithVignette()}; }

    /// A tower with a red arm to the right and a green one toward the viewer.
    SceneObject& AddModel() {
        const auto box = std::make_shared<Mesh>(MakeBox());
        SaveModel({.nodes = {{.name = "Tower", .scale = {0.4f, 1.2f, 0.4f}, .mesh = 0},
                             {.name = "Right", .position = {0.5f, 0.4f, 0}, .scale = {0.6f, 0.2f, 0.2f}, .mesh = 1},
                             {.name = "Near", .position = {0, 0, -0.6f}, .scale = {0.2f, 0.2f, 0.8f}, .mesh = 2}},
                   .meshes = {{box, {0}}, {box, {1}}, {box, {2}}},
                   .materials = {{}, {.baseColor = {0.8f, 0.05f, 0.03f}}, {.baseColor = {0.05f, 0.6f, 0.1f}}}},
                  data / "tower.glb");
        SceneObject& object = SceneObject::Create("Model", {.position = {-1.1f, -0.4f, 2.5f}});
        InstantiateModel(LoadModel(data / "tower.glb"), object);
        return object;
    }

    static SceneObject& AddSmoke() {
        SceneObject& object = SceneObject::Create("Smoke", {.position = {1, -1, 3}, .rotation = LookRotation(kUp)});
        object.Add<ParticleSystem>({.settings = {.rate = 40,
                                                 .spread = 15,
                                                 .lifetime = {1.5f, 2},
                                                 .speed = {0.6f, 1},
                                                 .startColor = {1, 0.9f, 0.8f, 0.6f},
                                                 .sizeOverLife = {{{0, 0.1f}, {1, 0.7f}}},
                                                 .opacityOverLife = {{{0, 1}, {1, 0}}},
                                                 .forceX = {.range = {0.4f}}},
                                    .playOnEnable = true});
        object.Add<ParticleSystem>({.settings = {.rate = 20,
                                                 .spread = 40,
                                                 .speed = {1.5f, 2},
                                                 .size = {0.03f},
                                                 .startColor = {1, 0.5f, 0},
                                                 .streakSeconds = 0.15f},
                                    .playOnEnable = true});
        return object;
    }

    /// Chequered, and redder to the right.
    SceneObject& AddComputedFloor() {
        const auto texture =
            std::make_shared<RenderTexture>(RenderTextureOptions{.width = 512,
                                                                 .height = 512,
                                                                 .format = TextureFormat::Rgba8,
                                                                 .mipmaps = true,
                                                                 .sampling = {TextureFilter::Trilinear}});
        ComputeShader kernel(MakeShader(R"(
            layout(local_size_x = 8, local_size_y = 8) in;
            layout(rgba8, binding = 0) writeonly uniform image2D _Image;
            void main() {
                ivec2 texel = ivec2(gl_GlobalInvocationID.xy);
                float shade = ((texel.x ^ texel.y) & 32) == 0 ? 0.2 : 0.5;
                imageStore(_Image, texel, vec4(vec3(float(texel.x) / 512.0, 0.4, 0.4) * shade, 1.0));
            })"));
        kernel.SetTexture("_Image", texture);
        Renderer::Get().Dispatch(kernel, {.groupsX = 64, .groupsY = 64, .output = texture.get()});

        SceneObject& object = SceneObject::Create("Floor", {.position = {0, -1, 6}, .rotation = FromEuler(90, 0, 0)});
        object.Add<MeshRenderer>(
            {.mesh = std::make_shared<Mesh>(MakeQuad(float2(12))), .materials = {MakeUnlitMaterial(kWhite, texture)}});
        return object;
    }

    static SceneObject& AddSign() {
        Image picture(64, 16, {0, 0, 0, 160});
        for (int i = 2; i < 14; ++i)
            picture.At(4, i) = picture.At(2 + i, 13) = picture.At(4 + i / 2, 8) = {255, 255, 255};
        SceneObject& object = SceneObject::Create("Sign", {.position = {0, 1.2f, 0}, .scale = {4, 1, 4}});
        object.Add<CompositorLayer>({.shape = LayerShape::Cylinder, .texture = std::make_shared<Texture>(picture)});
        return object;
    }

    Camera& AddCameraWithVignette() {
        const auto vignette = std::make_shared<Material>(MakeShader(R"(
            #include "engine/full_screen.glsl"
            uniform sampler2D _MainTex;
            #ifdef FRAGMENT
            void main() { outColor = texture(_MainTex, vUv) * (1.0 - smoothstep(0.4, 0.75, length(vUv - 0.5))); }
            #endif)"));
        return SceneObject::Create("Camera").Add<Camera>(
            {.cullingMask = MaskOf(Layer::DEFAULT), .clearColor = {0.1f, 0.2f, 0.45f}, .effects = {vignette}});
    }

    /// The middle of the pixels that hiding `part` changes, in fractions of the picture.
    float2 Locate(SceneObject& part) {
        const Image with = Shoot();
        part.SetActive(false);
        const Image without = Shoot();
        float3 sum(0);
        for (int y = 0; y < with.height; ++y) {
            for (int x = 0; x < with.width; ++x) {
                if (with.At(x, y) != without.At(x, y)) sum += float3(x, y, 1);
            }
        }
        return float2(sum) / sum.z / float2(with.width, with.height);
    }
};

TEST_F(SampleSceneTest, ShowsEachPartInItsPlace) {
    const char* folder = std::getenv("QLOR_PICTURES");
    for (bool stereo : {false, true}) {
        UseDisplay({.size = folder ? int2(1280, 720) : int2(320, 180), .stereo = stereo});
        const Parts parts = Build();
        RunSeconds(2);
        if (folder) SavePng(Shoot(), Path(folder) / (stereo ? "sample_stereo.png" : "sample_mono.png"));
        if (stereo) continue;

        EXPECT_GT(Locate(parts.smoke).x, 0.6f);
        EXPECT_LT(Locate(parts.model).x, 0.4f);
        EXPECT_LT(Locate(parts.floor).y, 0.4f);
        EXPECT_GT(Locate(parts.sign).y, 0.6f);
        EXPECT_TRUE(Looks(Shoot().At(0, 0), ToSrgb(kBlack), 40));
    }
}

}  // namespace
}  // namespace qlor
