#include <array>
#include <cstdlib>

#include "engine/canvas/canvas_image.h"
#include "engine/canvas/text/canvas_text.h"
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

    /// A label drawn straight into the eyes' pictures, half a metre away and turned 55 degrees, in millimetres.
    static SceneObject& AddNearLabel() {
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

    /// The layer that the sign's canvas is drawn on, which the eyes' camera does not see.
    static constexpr Layer kSignLayer = Layer(1);
    /// The sign's canvas, in units that are its texels.
    static constexpr int2 kSignTexels{1024, 256};
    SceneObject* signCanvas = nullptr;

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

    /// A canvas of text, drawn into a texture that a cylinder layer shows: an arc 4 m long and 1 m high, 4 m away.
    SceneObject& AddSign() {
        const auto picture = std::make_shared<RenderTexture>(RenderTextureOptions{
            .width = kSignTexels.x, .height = kSignTexels.y, .mipmaps = true, .sampling = {TextureFilter::Trilinear}});
        SceneObject& canvas = SceneObject::Create("Sign canvas", {.position = {0, 0, 1}, .layer = kSignLayer});
        canvas.AddChild("Camera", {.position = {0, 0, -1}})
            .Add<Camera>({.cullingMask = MaskOf(kSignLayer),
                          .clearColor = kTransparent,
                          .target = picture,
                          .orthographic = true,
                          .orthographicSize = kSignTexels.y / 2.0f});
        canvas.Add<CanvasRect>(CanvasRectSettings::Fixed(kSignTexels));
        canvas.Add<Canvas>();
        FillSign(canvas);
        signCanvas = &canvas;

        SceneObject& object = SceneObject::Create("Sign", {.position = {0, 1.2f, 0}, .scale = {4, 1, 4}});
        object.Add<CompositorLayer>({.shape = LayerShape::Cylinder, .texture = picture});
        return object;
    }

    /// A panel, sliced from a small sprite with a light rim, and on it texts of several sizes, a wrapped paragraph, a
    /// line with accents and a degree sign, a masked text that runs on past its window and a half-transparent button.
    static void FillSign(SceneObject& canvas) {
        Image rim(16, 16, {255, 255, 255});
        for (int y = 3; y < 13; ++y)
            for (int x = 3; x < 13; ++x) rim.At(x, y) = {20, 30, 60, 220};
        const Sprite panelSprite = Sprite::Of(std::make_shared<Texture>(rim), float4(4), 0.5f);
        const auto bold = Font::Find("B612-Bold"), regular = Font::Find("B612-Regular");

        SceneObject& panel = AddImage(canvas, "Panel", CanvasRectSettings::Filling(4),
                                      {.sprite = panelSprite, .type = ImageType::Sliced});
        AddText(panel, "Title", {{0, 1}, {0.6f, 1}, {24, -80}, {0, -16}},
                {.text = "Q-LOR APPROACH", .font = bold, .style = {.size = 56}});
        AddText(panel, "Accents", {{0, 1}, {0.6f, 1}, {24, -130}, {0, -84}},
                {.text = "Glide slope 20° · Édouard, élevé à Mojave",
                 .font = regular,
                 .style = {.size = 30, .wrap = false, .minSize = 16},
                 .color = ToLinear({255, 210, 120})});
        AddText(panel, "Small", {{0, 0}, {0.6f, 0}, {24, 12}, {0, 40}},
                {.text = "Smallest type: 16 units, for notes and units (km/h, ft, °C).",
                 .font = regular,
                 .style = {.size = 16},
                 .color = ToLinear({190, 200, 215})});
        AddText(panel, "Paragraph", {{0.6f, 0.3f}, {1, 1}, {8, 0}, {-20, -20}},
                {.text = "The orbiter has no engines for landing. It glides down the steep outer glide slope, "
                         "turns around the heading alignment circle and flares over the runway threshold.",
                 .font = regular,
                 .style = {.size = 21, .lineSpacing = 1.1f}});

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
        button.Add<CanvasGroup>({.alpha = 0.5f});
        AddText(button, "Label", CanvasRectSettings::Filling(),
                {.text = "HALF SEEN",
                 .font = bold,
                 .style = {.size = 28, .align = TextAlign::Center, .verticalAlign = TextVerticalAlign::Middle}});
    }

    static SceneObject& AddImage(SceneObject& parent, std::string name, const CanvasRectSettings& rect,
                                 CanvasImage::Setup image) {
        SceneObject& object = parent.AddChild(std::move(name));
        object.Add<CanvasRect>(rect);
        object.Add<CanvasImage>(std::move(image));
        return object;
    }

    static SceneObject& AddText(SceneObject& parent, std::string name, const CanvasRectSettings& rect,
                                CanvasText::Setup text) {
        SceneObject& object = parent.AddChild(std::move(name));
        object.Add<CanvasRect>(rect);
        object.Add<CanvasText>(std::move(text));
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

    /// The middle of the pixels that hiding `part` changes, in each eye's picture, in its pixels from the bottom left.
    std::vector<float2> LocateInEyes(SceneObject& part, int eyes) {
        const Image with = Shoot();
        part.SetActive(false);
        const Image without = Shoot();
        part.SetActive(true);
        const int width = with.width / eyes;
        std::vector<float3> sums(size_t(eyes), float3(0));
        for (int y = 0; y < with.height; ++y) {
            for (int x = 0; x < with.width; ++x) {
                if (with.At(x, y) != without.At(x, y)) sums[size_t(x / width)] += float3(x % width, y, 1);
            }
        }
        std::vector<float2> middles;
        for (const float3& sum : sums) middles.push_back(float2(sum) / sum.z);
        return middles;
    }

    /// The same, in fractions of the one picture.
    float2 Locate(SceneObject& part) {
        const Image picture = Shoot();
        return LocateInEyes(part, 1)[0] / float2(picture.width, picture.height);
    }

    /// How much further right the left eye sees a point `depth` metres ahead than the right eye does, in pixels.
    static float DisparityAt(float depth) {
        const Eye& eye = Headset::Get().Eyes()[0];
        return 0.064f / depth * float(eye.size.x) / (eye.fieldOfView.right - eye.fieldOfView.left);
    }
};

TEST_F(SampleSceneTest, ShowsEachPartInItsPlace) {
    const char* folder = std::getenv("QLOR_PICTURES");
    for (bool stereo : {false, true}) {
        UseDisplay({.size = folder ? int2(1280, 720) : int2(320, 180), .stereo = stereo});
        const Parts parts = Build();
        SceneObject& label = AddNearLabel();
        RunSeconds(2);
        if (folder) SavePng(Shoot(), Path(folder) / (stereo ? "sample_stereo.png" : "sample_mono.png"));
        if (stereo) {
            parts.smoke.SetActive(false);  // It moves from one picture to the next.
            // Nearer things lie further apart in the two pictures, and none is turned the wrong way.
            const std::vector<float2> model = LocateInEyes(parts.model, 2);
            const std::vector<float2> title = LocateInEyes(signCanvas->Child("Title"), 2);
            // The model reaches from 2.7 m to 1.5 m away, the sign is 4 m away all along.
            EXPECT_GT(model[0].x - model[1].x, DisparityAt(2.7f));
            EXPECT_LT(model[0].x - model[1].x, DisparityAt(1.5f));
            EXPECT_NEAR(title[0].x - title[1].x, DisparityAt(4), DisparityAt(4) * 0.2f);
            EXPECT_NEAR(model[0].y, model[1].y, 1);
            EXPECT_LT(title[0].x, 0.5f * float(Headset::Get().Eyes()[0].size.x)) << "the title is on the left";
            const std::vector<float2> near = LocateInEyes(label, 2);
            EXPECT_GT(near[0].x - near[1].x, DisparityAt(0.6f));
            continue;
        }
        EXPECT_GT(Locate(parts.smoke).x, 0.6f);
        EXPECT_LT(Locate(parts.model).x, 0.4f);
        EXPECT_LT(Locate(parts.floor).y, 0.4f);
        EXPECT_GT(Locate(parts.sign).y, 0.6f);
        EXPECT_TRUE(Looks(Shoot().At(0, 0), ToSrgb(kBlack), 40));

        parts.smoke.SetActive(false);
        // The sign's texts lie where its layout puts them, the right way round, and the masked one within its window.
        const float2 title = Locate(signCanvas->Child("Title")), paragraph = Locate(signCanvas->Child("Paragraph"));
        const float2 masked = Locate(signCanvas->Child("Masked")), accents = Locate(signCanvas->Child("Accents"));
        EXPECT_LT(title.x, 0.5f);
        EXPECT_GT(paragraph.x, 0.5f);
        EXPECT_GT(title.y, accents.y);
        EXPECT_GT(accents.y, masked.y);
        EXPECT_LT(masked.x, title.x) << "only the start of the masked line shows";
    }
}

}  // namespace
}  // namespace qlor
