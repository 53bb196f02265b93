/*
 * Builds a demonstration scene out of plain engine calls, one helper for each exhibit.
 * `BuildSampleScene` runs the helpers in turn and returns references to what they made. The sign
 * takes two steps: a canvas on its own layer is drawn by its own camera into a texture, and a
 * compositor layer shows that texture. The floor likewise shares one texture between the compute
 * kernel that fills it and the material that shows it.
 */
#include "engine/sample_scene.h"

#include "engine/canvas/canvas_image.h"
#include "engine/canvas/text/canvas_text.h"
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

/// The layer that the sign's canvas is drawn on, which the eyes' camera does not see.
constexpr Layer kSignLayer = Layer(1);
/// The sign's canvas, in units that are its texels.
constexpr int2 kSignTexels{1024, 256};

/// A label drawn straight into the eyes' pictures, half a metre away and turned 55 degrees, in millimetres.
SceneObject& AddNearLabel() {
    // The scale makes one canvas unit a millimetre, so the 160 by 40 rectangle below is 16 cm by 4
    // cm.
    SceneObject& canvas = SceneObject::Create(
        "Near label", {.position = {0.3f, -0.2f, 0.5f}, .rotation = FromEuler(0, 55, 0), .scale = float3(0.001f)});
    canvas.Add<CanvasRect>(CanvasRectSettings::Fixed({160, 40}));
    canvas.Add<Canvas>();
    canvas.Add<CanvasImage>({.color = {0.02f, 0.02f, 0.02f, 0.8f}});
    SceneObject& text = canvas.AddChild("Text");
    text.Add<CanvasRect>(CanvasRectSettings::Filling(4));
    text.Add<CanvasText>({.text = "GEAR DOWN 3°",
                          .font = Font::Find("B612-Bold"),
                          .style = {.size = 26,
                                    .align = TextAlign::Center,
                                    .verticalAlign = TextVerticalAlign::Middle,
                                    .wrap = false,
                                    .minSize = 12},
                          .color = ToLinear({120, 255, 140})});
    return canvas;
}

// Saves a model to `scratch` and loads the same file again, so what appears has been through both
// the writer and the reader. The directory must be writable, and an earlier tower.glb there is
// replaced.
SceneObject& AddModel(const Path& scratch) {
    const auto box = std::make_shared<Mesh>(MakeBox());
    const Path file = scratch / "tower.glb";
    // Each node picks a mesh by index, and each mesh entry pairs the one shared box with a
    // material index. Node "Right" uses mesh 1, hence material 1, the red one; material 0 is left
    // at its defaults for the tower. Reordering a list means renumbering the indices that point
    // into it.
    SaveModel({.nodes = {{.name = "Tower", .scale = {0.4f, 1.2f, 0.4f}, .mesh = 0},
                         {.name = "Right", .position = {0.5f, 0.4f, 0}, .scale = {0.6f, 0.2f, 0.2f}, .mesh = 1},
                         {.name = "Near", .position = {0, 0, -0.6f}, .scale = {0.2f, 0.2f, 0.8f}, .mesh = 2}},
               .meshes = {{box, {0}}, {box, {1}}, {box, {2}}},
               .materials = {{}, {.baseColor = {0.8f, 0.05f, 0.03f}}, {.baseColor = {0.05f, 0.6f, 0.1f}}}},
              file);
    SceneObject& object = SceneObject::Create("Model", {.position = {-1.1f, -0.4f, 2.5f}});
    InstantiateModel(LoadModel(file), object);
    // The sound sits on the model's root object, so it goes when the model is destroyed.
    object.Add<SoundSource>(SoundSource::Setup{
        .clip = Mixer::Get().Load(AssetPath("sounds/engine/hum.wav")), .loop = true, .playWhenEnabled = true});
    return object;
}

// Puts two particle systems, smoke and then sparks, on one object, so they share its position and
// its upward rotation and are hidden or destroyed together.
SceneObject& AddSmoke() {
    SceneObject& object = SceneObject::Create("Smoke", {.position = {1, -1, 3}, .rotation = LookRotation(kUp)});
    // The puffs grow from 0.1 to 0.7 over their life while their opacity falls from 1 to 0, so
    // they have faded out by the time they end.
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

// Fills the texture once, while the scene is being built; nothing here dispatches the kernel
// again. The material holds a share of the texture, which therefore outlives this function and the
// local kernel.
SceneObject& AddComputedFloor() {
    const auto texture = std::make_shared<RenderTexture>(RenderTextureOptions{.width = kFloorTexels,
                                                                              .height = kFloorTexels,
                                                                              .format = TextureFormat::Rgba8,
                                                                              .mipmaps = true,
                                                                              .sampling = {TextureFilter::Trilinear}});
    ComputeShader kernel("engine/sample/checker");
    kernel.SetTexture("_Image", texture);
    // 512 / 8 = 64 groups each way. The floor's size must stay a multiple of the group size, since
    // the division would drop a remainder and leave a strip of texels without a group.
    constexpr int kGroups = kFloorTexels / kComputeGroupSize;
    Renderer::Get().Dispatch(kernel, {.groupsX = kGroups, .groupsY = kGroups, .output = texture.get()});

    // The quarter turn about x lays the upright quad flat, one metre below the camera at the
    // origin.
    SceneObject& object = SceneObject::Create("Floor", {.position = {0, -1, 6}, .rotation = FromEuler(90, 0, 0)});
    object.Add<MeshRenderer>(
        {.mesh = std::make_shared<Mesh>(MakeQuad(float2(12))), .materials = {MakeUnlitMaterial(kWhite, texture)}});
    return object;
}

// Adds the rectangle before the image, because a component on an active object is created at once:
// by then the rectangle it is laid out in is there. The object is returned so that callers can
// hang children or further components on it.
SceneObject& AddImage(SceneObject& parent, std::string name, const CanvasRectSettings& rect, CanvasImage::Setup image) {
    SceneObject& object = parent.AddChild(std::move(name));
    object.Add<CanvasRect>(rect);
    object.Add<CanvasImage>(std::move(image));
    return object;
}

// The text counterpart of `AddImage`, with the same order of components.
SceneObject& AddText(SceneObject& parent, std::string name, const CanvasRectSettings& rect, CanvasText::Setup text) {
    SceneObject& object = parent.AddChild(std::move(name));
    object.Add<CanvasRect>(rect);
    object.Add<CanvasText>(std::move(text));
    return object;
}

/// A panel, sliced from a small sprite with a light rim, and on it texts of several sizes, a wrapped paragraph, a
/// line with accents and a degree sign, a masked text that runs on past its window and a half-transparent button.
void FillSign(SceneObject& canvas) {
    // Starts all white and then overwrites texels 3 to 12 in both directions, which leaves a white
    // rim 3 texels wide around a dark, slightly transparent middle of 10 by 10.
    Image rim(16, 16, {255, 255, 255});
    for (int y = 3; y < 13; ++y)
        for (int x = 3; x < 13; ++x) rim.At(x, y) = {20, 30, 60, 220};
    // The slice border of 4 is one texel wider than the rim, so the whole rim lies in the corner
    // and edge slices and the stretched centre is plain fill. A wider rim needs a wider border.
    const Sprite panelSprite = Sprite::Of(std::make_shared<Texture>(rim), float4(4), 0.5f);
    const auto bold = Font::Find("B612-Bold"), regular = Font::Find("B612-Regular");

    SceneObject& panel =
        AddImage(canvas, "Panel", CanvasRectSettings::Filling(4), {.sprite = panelSprite, .type = ImageType::Sliced});
    // The first two pairs are fractions of the panel, the last two are offsets in units. The title
    // thus hangs from the top edge, from 80 to 16 units below it, which gives 64 units of height
    // to type of size 56. The next line starts 84 below, 4 units clear of it.
    AddText(panel, "Title", {{0, 1}, {0.6f, 1}, {24, -80}, {0, -16}},
            {.text = "Q-LOR APPROACH", .font = bold, .style = {.size = 56}});
    AddText(panel, "Accents", {{0, 1}, {0.6f, 1}, {24, -130}, {0, -84}},
            {.text = "Glide slope 20° · Édouard, élevé à Mojave",
             .font = regular,
             .style = {.size = 30, .wrap = false, .minSize = 16},
             .color = ToLinear({255, 210, 120})});
    // The text states its own size, so it has to change along with `style.size`.
    AddText(panel, "Small", {{0, 0}, {0.6f, 0}, {24, 12}, {0, 40}},
            {.text = "Smallest type: 16 units, for notes and units (km/h, ft, °C).",
             .font = regular,
             .style = {.size = 16},
             .color = ToLinear({190, 200, 215})});
    // Starts 8 units to the right of the 0.6 mark where the other texts on the panel end, so the
    // two columns stay apart.
    AddText(panel, "Paragraph", {{0.6f, 0.3f}, {1, 1}, {8, 0}, {-20, -20}},
            {.text = "The orbiter has no engines for landing. It glides down the steep outer glide slope, "
                     "turns around the heading alignment circle and flares over the runway threshold.",
             .font = regular,
             .style = {.size = 21, .lineSpacing = 1.1f}});

    // The window is 240 units wide and its text 600 and unwrapped, so there is plenty for the mask
    // to cut off. The text must be a child of the object with the mask.
    SceneObject& window = canvas.AddChild("Window");
    window.Add<CanvasRect>(CanvasRectSettings::Fixed({240, 50}, {0, 0}, {24, 50}));
    window.Add<CanvasMask>();
    AddText(window, "Masked", CanvasRectSettings::Fixed({600, 50}, {0, 0}),
            {.text = "MASKED TEXT RUNS ON PAST ITS WINDOW",
             .font = bold,
             .style = {.size = 34, .verticalAlign = TextVerticalAlign::Middle, .wrap = false},
             .color = ToLinear({120, 220, 255})});

    SceneObject& button = AddImage(canvas, "Button", CanvasRectSettings::Fixed({200, 56}, {1, 0}, {-24, 20}),
                                   {.sprite = panelSprite, .type = ImageType::Sliced});
    // The group is on the button and the label is its child, so one alpha fades both.
    button.Add<CanvasGroup>({.alpha = 0.5f});
    AddText(button, "Label", CanvasRectSettings::Filling(),
            {.text = "HALF SEEN",
             .font = bold,
             .style = {.size = 28, .align = TextAlign::Center, .verticalAlign = TextVerticalAlign::Middle}});
}

/// A canvas of text, drawn into a texture that a cylinder layer shows: an arc 4 m long and 1 m high, 4 m away.
SceneObject& AddSign(SceneObject*& signCanvas) {
    // Texture and canvas take their size from the same constant, which keeps one canvas unit to
    // one texel. The shape is 4 to 1, like the arc of 4 m by 1 m, so the picture is not stretched:
    // 256 texels to the metre both ways.
    const auto picture = std::make_shared<RenderTexture>(RenderTextureOptions{
        .width = kSignTexels.x, .height = kSignTexels.y, .mipmaps = true, .sampling = {TextureFilter::Trilinear}});
    SceneObject& canvas = SceneObject::Create("Sign canvas", {.position = {0, 0, 1}, .layer = kSignLayer});
    // The camera stands one unit in front of the canvas and sees only layer 1, a mask of 2. Its
    // half height is 256 / 2 = 128 units, so the picture takes in exactly the canvas's height, and
    // at 4 to 1 its width of 1024 too.
    canvas.AddChild("Camera", {.position = {0, 0, -1}})
        .Add<Camera>({.cullingMask = MaskOf(kSignLayer),
                      .clearColor = kTransparent,
                      .target = picture,
                      .orthographic = true,
                      .orthographicSize = kSignTexels.y / 2.0f});
    canvas.Add<CanvasRect>(CanvasRectSettings::Fixed(kSignTexels));
    canvas.Add<Canvas>();
    FillSign(canvas);
    // Handed back through the parameter because the return value is the other object, the one that
    // shows the picture.
    signCanvas = &canvas;

    // An arc 4 m long at a radius of 4 m spans one radian, about 57 degrees.
    SceneObject& object = SceneObject::Create("Sign", {.position = {0, 1.2f, 0}, .scale = {4, 1, 4}});
    object.Add<CompositorLayer>({.shape = LayerShape::Cylinder, .texture = picture});
    return object;
}

// The mask holds the default layer alone (a value of 1), which keeps the sign's flat canvas out of
// this camera's picture; the sign reaches the viewer through its compositor layer.
Camera& AddCameraWithVignette() {
    const auto vignette = std::make_shared<Material>(Shader::Find("engine/sample/vignette"));
    return SceneObject::Create("Camera").Add<Camera>(
        {.cullingMask = MaskOf(Layer::DEFAULT), .clearColor = {0.1f, 0.2f, 0.45f}, .effects = {vignette}});
}

}  // namespace

SampleScene BuildSampleScene(const Path& scratch) {
    // Null until `AddSign` fills it in, so that call has to come before the dereference below.
    SceneObject* signCanvas = nullptr;
    SceneObject &model = AddModel(scratch), &smoke = AddSmoke(), &floor = AddComputedFloor();
    SceneObject& sign = AddSign(signCanvas);
    // The order must match the members of `SampleScene`: the first six are all object references,
    // so a swapped pair would still compile. Braces evaluate from left to right, so the label is
    // made before the camera.
    return {model, smoke, floor, sign, *signCanvas, AddNearLabel(), AddCameraWithVignette()};
}

}  // namespace qlor
