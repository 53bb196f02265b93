#include "engine/sample_scene.h"

#include "engine/render/components/camera.h"
#include "engine/render/components/compositor_layer.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/model/model_instance.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/resources/shapes.h"
#include "engine/scene/scene_object.h"
#include "engine/sound/sound_source.h"

namespace qlor {
namespace {

constexpr int kFloorTexels = 512;
constexpr int kComputeGroupSize = 8;

SceneObject& AddModel(const Path& scratch) {
    const auto box = std::make_shared<Mesh>(MakeBox());
    const Path file = scratch / "tower.glb";
    SaveModel({.nodes = {{.name = "Tower", .scale = {0.4f, 1.2f, 0.4f}, .mesh = 0},
                         {.name = "Right", .position = {0.5f, 0.4f, 0}, .scale = {0.6f, 0.2f, 0.2f}, .mesh = 1},
                         {.name = "Near", .position = {0, 0, -0.6f}, .scale = {0.2f, 0.2f, 0.8f}, .mesh = 2}},
               .meshes = {{box, {0}}, {box, {1}}, {box, {2}}},
               .materials = {{}, {.baseColor = {0.8f, 0.05f, 0.03f}}, {.baseColor = {0.05f, 0.6f, 0.1f}}}},
              file);
    SceneObject& object = SceneObject::Create("Model", {.position = {-1.1f, -0.4f, 2.5f}});
    InstantiateModel(LoadModel(file), object);
    object.Add<SoundSource>(SoundSource::Setup{
        .clip = Mixer::Get().Load(AssetPath("sounds/engine/hum.wav")), .loop = true, .playWhenEnabled = true});
    return object;
}

SceneObject& AddSmoke() {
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

SceneObject& AddComputedFloor() {
    const auto texture = std::make_shared<RenderTexture>(RenderTextureOptions{.width = kFloorTexels,
                                                                              .height = kFloorTexels,
                                                                              .format = TextureFormat::Rgba8,
                                                                              .mipmaps = true,
                                                                              .sampling = {TextureFilter::Trilinear}});
    ComputeShader kernel("engine/sample/checker");
    kernel.SetTexture("_Image", texture);
    constexpr int kGroups = kFloorTexels / kComputeGroupSize;
    Renderer::Get().Dispatch(kernel, {.groupsX = kGroups, .groupsY = kGroups, .output = texture.get()});

    SceneObject& object = SceneObject::Create("Floor", {.position = {0, -1, 6}, .rotation = FromEuler(90, 0, 0)});
    object.Add<MeshRenderer>(
        {.mesh = std::make_shared<Mesh>(MakeQuad(float2(12))), .materials = {MakeUnlitMaterial(kWhite, texture)}});
    return object;
}

/// Three white strokes on a dark, half-transparent ground.
SceneObject& AddSign() {
    Image picture(64, 16, {0, 0, 0, 160});
    for (int i = 2; i < 14; ++i) picture.At(4, i) = picture.At(2 + i, 13) = picture.At(4 + i / 2, 8) = {255, 255, 255};
    SceneObject& object = SceneObject::Create("Sign", {.position = {0, 1.2f, 0}, .scale = {4, 1, 4}});
    object.Add<CompositorLayer>({.shape = LayerShape::Cylinder, .texture = std::make_shared<Texture>(picture)});
    return object;
}

Camera& AddCameraWithVignette() {
    const auto vignette = std::make_shared<Material>(Shader::Find("engine/sample/vignette"));
    return SceneObject::Create("Camera").Add<Camera>(
        {.cullingMask = MaskOf(Layer::DEFAULT), .clearColor = {0.1f, 0.2f, 0.45f}, .effects = {vignette}});
}

}  // namespace

SampleScene BuildSampleScene(const Path& scratch) {
    return {AddModel(scratch), AddSmoke(), AddComputedFloor(), AddSign(), AddCameraWithVignette()};
}

}  // namespace qlor
