/*
 * Draws small scenes and compares pixels of the resulting picture with colours worked out
 * beforehand. Most tests place quads before a camera at the origin and call Shoot; others render,
 * blit or dispatch into a target and read it back. Pixel rows count upwards, and the checks near
 * 32 lie about the middle of the default picture. Renderers stay in the scene between shots, so a
 * test that draws several cases has to switch off or change the earlier ones. Keywords and
 * uniforms set on the Renderer reach materials that never mention them in C++.
 */
#include "engine/render/components/camera.h"
#include "engine/render/components/compositor_layer.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/resources/compute_buffer.h"
#include "engine/render/resources/shapes.h"
#include "support/picture_test.h"

namespace qlor {
namespace {

constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1};

class DrawingTest : public PictureTest {
protected:
    static Camera& AddCamera(Camera::Setup setup = {}) { return SceneObject::Create("Camera").Add<Camera>(setup); }

    static MeshRenderer& AddQuad(std::shared_ptr<Material> material, const Placement& placement) {
        return SceneObject::Create("Quad", placement)
            .Add<MeshRenderer>({.mesh = std::make_shared<Mesh>(MakeQuad()), .materials = {std::move(material)}});
    }

    /// A wall that fills the view.
    static MeshRenderer& AddWall(const Color& color, float distance, const RenderState& state = {}) {
        // The size grows with the distance, so the wall covers the same angle everywhere: two
        // units to each side for every unit of depth.
        return AddQuad(MakeUnlitMaterial(color, {}, state),
                       {.position = {0, 0, distance}, .scale = float3(4 * distance)});
    }

    static std::shared_ptr<Texture> Plain(const Color& color) {
        return std::make_shared<Texture>(Image(1, 1, ToSrgb(color)));
    }

    static std::shared_ptr<RenderTexture> MakeTarget(TextureFormat format = TextureFormat::Srgba8, int side = 8) {
        return std::make_shared<RenderTexture>(RenderTextureOptions{.width = side, .height = side, .format = format});
    }

    /// A full-screen material whose fragments are `color`.
    Material FullScreen(std::string_view declarations, std::string_view color) {
        // The included file supplies outColor and vUv. The colour is GLSL source, evaluated for
        // each fragment, so it may sample textures or read buffers named in the declarations.
        return Material(MakeShader(std::string("#include \"engine/full_screen.glsl\"\n#ifdef FRAGMENT\n") +
                                   std::string(declarations) + "\nvoid main() { outColor = " + std::string(color) +
                                   "; }\n#endif\n"));
    }

    static Color32 Centre(const Image& image) { return image.At(image.width / 2, image.height / 2); }

    /// The mean column of the pixels of that colour in each half of a stereo picture: the left's less the right's.
    static float Disparity(const Image& image, const Color& color) {
        // Component 0 gathers the left eye's half and component 1 the right's. In a picture 512
        // wide, x = 300 falls in half 1 at column 44. A colour absent from one half gives 0 / 0, a
        // NaN that fails the comparisons made with it.
        float2 sum(0), count(0);
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                // An exact match leaves out edge pixels blended with another colour.
                if (image.At(x, y) != ToSrgb(color)) continue;
                sum[x / (image.width / 2)] += float(x % (image.width / 2));
                count[x / (image.width / 2)] += 1;
            }
        }
        return sum.x / count.x - sum.y / count.y;
    }
};

TEST_F(DrawingTest, ShowsATextureTheRightWayRoundAndFromTheFrontOnly) {
    AddCamera();
    Image corners(2, 2, {40, 80, 120});
    corners.At(1, 1) = {255, 0, 0};
    // Point filtering keeps the red texel from bleeding into its neighbours.
    const auto texture = std::make_shared<Texture>(corners, TextureOptions{.sampling = {TextureFilter::Point}});
    SceneObject& quad = AddQuad(MakeUnlitMaterial(kWhite, texture), {.position = {0, 0, 1}}).Object();

    EXPECT_TRUE(Looks(Shoot().At(36, 36), {255, 0, 0}));
    EXPECT_TRUE(Looks(Shoot().At(28, 36), {40, 80, 120}));
    // A negative scale reverses the winding of the triangles, yet the quad must stay visible and
    // merely be mirrored.
    quad.SetLocalScale({-1, 1, 1});
    EXPECT_TRUE(Looks(Shoot().At(28, 36), {255, 0, 0}));
    // Now the camera sees the back, which is not drawn.
    quad.SetLocalEulerAngles({0, 180, 0});
    EXPECT_TRUE(Looks(Shoot().At(28, 36), {0, 0, 0}));
}

TEST_F(DrawingTest, ATextureThatNeedNotStayReadableLetsItsTexelsGoOnceTheDeviceHasThem) {
    AddCamera();
    const Image red(2, 2, {255, 0, 0});
    const auto drawnOnly = std::make_shared<Texture>(red, TextureOptions{.readable = false});
    const auto readable = std::make_shared<Texture>(red);
    AddQuad(MakeUnlitMaterial(kWhite, drawnOnly), {.position = {-0.5f, 0, 1}, .scale = float3(0.9f)});
    AddQuad(MakeUnlitMaterial(kWhite, readable), {.position = {0.5f, 0, 1}, .scale = float3(0.9f)});
    EXPECT_EQ(drawnOnly->PixelAt(0, 0), (Color32{255, 0, 0}));

    // The second shot has to draw from the device's copy alone, as the first one let the texels
    // go.
    for (int shot = 0; shot < 2; ++shot) {
        const Image picture = Shoot();
        EXPECT_TRUE(Looks(picture.At(20, 32), {255, 0, 0})) << shot;
        EXPECT_TRUE(Looks(picture.At(44, 32), {255, 0, 0})) << shot;
    }
    EXPECT_TRUE(drawnOnly->Texels().empty());
    EXPECT_THROW(drawnOnly->PixelAt(0, 0), InvalidOperationError);
    EXPECT_THROW(drawnOnly->EditTexels(), InvalidOperationError);
    EXPECT_EQ(readable->PixelAt(1, 1), (Color32{255, 0, 0}));
}

TEST_F(DrawingTest, BlendsInLinearLight) {
    AddCamera();
    AddWall(kWhite.WithAlpha(0.5f), 1, RenderState::Transparent());
    // Half of white's light encodes to 188 in sRGB; blending the encoded values would give about
    // 128.
    EXPECT_TRUE(Looks(Centre(Shoot()), {188, 188, 188}));
}

TEST_F(DrawingTest, TellsDepthsApartFromTheCockpitToThePlanetsLimb) {
    AddCamera({.nearPlane = 0.05f, .farPlane = 1e8f});
    // The gaps shrink to about two millionths of the distance, yet remain representable: floats
    // near 15e6 are 1 apart, and the gap there is 30.
    for (auto [distance, gap] : {std::pair(0.3f, 1e-5f), {20e3f, 0.05f}, {15e6f, 30}}) {
        MeshRenderer &near = AddWall(kGreen, distance), &far = AddWall(kRed, distance + gap);
        // The far wall is drawn both before and after the near one, so depth has to decide and not
        // the drawing order.
        for (int order : {-1, 1}) {
            far.order = order;
            EXPECT_THAT(Shoot().pixels, testing::Each(ToSrgb(kGreen))) << distance;
        }
        // Left enabled, this pair would hide the more distant pairs that follow.
        near.SetEnabled(false);
        far.SetEnabled(false);
    }
}

TEST_F(DrawingTest, ABiasedSurfaceCoversTheOneItLiesOn) {
    AddCamera();
    // The background queue draws this wall first. The red one comes later at the same distance and
    // would have its chance to cover it, but the bias puts green in front.
    AddWall(kGreen, 500, {.queue = kBackgroundQueue, .depthBias = 1});
    AddWall(kRed, 500);
    EXPECT_THAT(Shoot().pixels, testing::Each(ToSrgb(kGreen)));
}

TEST_F(DrawingTest, DrawsEachSubMeshWithItsOwnMaterialAndTopology) {
    AddCamera();
    MeshRenderer& quad = AddQuad(MakeUnlitMaterial(kRed), {.position = {0, 0, 1}});
    quad.materials.push_back(MakeUnlitMaterial(kGreen, {}, RenderState::Flat()));
    // Sub-mesh 0 keeps the quad's six indices and takes material 0; the line added next becomes
    // sub-mesh 1 and takes material 1.
    quad.mesh->Edit().subMeshes = {{0, 6}};
    // The line joins opposite corners, so it passes through (36, 36) but misses (36, 28).
    quad.mesh->Edit().AddSubMesh(std::vector<uint32_t>{0, 2}, Topology::Lines);
    const Image image = Shoot();
    EXPECT_TRUE(Looks(image.At(36, 36), ToSrgb(kGreen)));
    EXPECT_TRUE(Looks(image.At(36, 28), ToSrgb(kRed)));
}

TEST_F(DrawingTest, ALaterCameraClearsOnlyWhatItIsAskedToWithinItsViewport) {
    AddCamera({.cullingMask = MaskOf(Layer::DEFAULT)});
    // The inset draws after the first camera, into the right half only, and sees just the green
    // quad. That quad lies at 4, behind the wall at 1, so it shows only if the wall's depth has
    // been cleared.
    Camera& inset =
        AddCamera({.order = 1, .cullingMask = MaskOf(Layer(1)), .clearColor = kBlue, .viewport = {0.5f, 0, 0.5f, 1}});
    AddWall(kRed, 1);
    AddQuad(MakeUnlitMaterial(kGreen), {.position = {0, 0, 4}, .layer = Layer(1)});

    const struct {
        ClearMode mode;
        Color middle, edge;
    } cases[] = {
        {ClearMode::SolidColor, kGreen, kBlue}, {ClearMode::DepthOnly, kGreen, kRed}, {ClearMode::Nothing, kRed, kRed}};
    for (const auto& [mode, middle, edge] : cases) {
        inset.clearMode = mode;
        const Image image = Shoot();
        EXPECT_TRUE(Looks(image.At(48, 32), ToSrgb(middle)));
        // This corner of the inset lies outside the quad and shows what the clear left there:
        // blue, or the first camera's red.
        EXPECT_TRUE(Looks(image.At(33, 2), ToSrgb(edge)));
        // Just left of the inset, so no clear mode may touch it.
        EXPECT_TRUE(Looks(image.At(30, 2), ToSrgb(kRed)));
    }
}

TEST_F(DrawingTest, FollowsEditsBlendShapesAndLongIndices) {
    AddCamera();
    MeshRenderer& quad = AddQuad(MakeUnlitMaterial(kWhite), {.position = {0, 0, 3}});
    // Drawing once first puts the old mesh on the device, so the edit below has to replace it.
    EXPECT_TRUE(Looks(Centre(Shoot()), ToSrgb(kWhite)));

    // Above 65,535, so the quad's indices do not fit in 16 bits.
    constexpr uint32_t kUnused = 70000;
    MeshData& mesh = quad.mesh->Edit();
    mesh = {.positions = std::vector(kUnused, float3(0)), .colors = std::vector(kUnused + 4, kGreen.Rgba())};
    for (const float3& corner : MakeQuad().positions) mesh.positions.push_back(corner);
    mesh.AddQuadIndices(kUnused);
    mesh.blendShapes.push_back({.positionOffsets = std::vector(kUnused + 4, float3(2, 0, 0))});
    EXPECT_TRUE(Looks(Centre(Shoot()), ToSrgb(kGreen)));

    // 0.4 * 2 moves the quad by 0.8, to x from 0.3 to 1.3, off the centre. A weight of 0.2 moves
    // it by 0.4, to x from -0.1 to 0.9, which covers the centre again.
    quad.SetBlendShapeWeight(0, 0.4f);
    EXPECT_TRUE(Looks(Centre(Shoot()), ToSrgb(kBlack)));
    quad.SetBlendShapeWeight(0, 0.2f);
    EXPECT_TRUE(Looks(Centre(Shoot()), ToSrgb(kGreen)));
}

TEST_F(DrawingTest, AShadowMapAgreesWithItsCamerasMatrices) {
    const auto map = MakeTarget(TextureFormat::Depth16, 32);
    Camera& light =
        AddCamera({.nearPlane = 1, .farPlane = 11, .target = map, .orthographic = true, .opaqueOnly = true});
    light.replacementShader = &Shader::Find("engine/unlit");
    AddQuad(MakeUnlitMaterial(kWhite), {.position = {0.5f, 0.5f, 6}});
    // Being transparent, this wall must be left out by opaqueOnly; otherwise it would shadow all
    // three points.
    AddWall(kWhite, 2, {.queue = kTransparentQueue});
    light.Render();

    Material probe = FullScreen("uniform sampler2DShadow _Map; uniform vec3 _Point;", "vec4(texture(_Map, _Point))");
    probe.SetTexture("_Map", map);
    const auto result = MakeTarget();
    // Just before the quad at depth 6, just behind it, and far behind but beside it, as the quad
    // spans x from 0 to 1.
    for (auto [point, lit] : {std::pair(float3(0.5, 0.5, 5.9), 255), {{0.5, 0.5, 6.1}, 0}, {{-0.5, 0.5, 9}, 255}}) {
        // Clip space runs from -1 to 1, while the map's coordinates and the compared depth run
        // from 0 to 1.
        probe.SetVector("_Point",
                        TransformPoint(light.ProjectionMatrix() * light.WorldToCameraMatrix(), point) / 2.0f + 0.5f);
        Renderer::Get().Blit(nullptr, *result, probe);
        EXPECT_EQ(Centre(Renderer::Get().ReadPixels(*result)).r, lit) << point.z;
    }
}

TEST_F(DrawingTest, AKernelsBufferAndImageReachADraw) {
    // The kernel copies one input element to a buffer and writes a colour to an image. Buffers are
    // matched by block name: the binding numbers differ, and the draw below reads the same output
    // at binding 0.
    ComputeShader kernel(MakeShader(R"(
        layout(local_size_x = 1) in;
        layout(std430, binding = 2) readonly buffer _Input { vec4 given[]; };
        layout(std430, binding = 1) writeonly buffer _Output { vec4 made[]; };
        layout(rgba16f, binding = 3) writeonly uniform image2D _Image;
        uniform int _Index;
        uniform vec3 _Colors[2];
        void main() {
            made[0] = given[_Index];
            imageStore(_Image, ivec2(0), vec4(_Colors[1], 0.0));
        })"));
    const auto input = std::make_shared<ComputeBuffer>(2, 16), output = std::make_shared<ComputeBuffer>(1, 16);
    input->SetData(std::vector{kBlue.Rgba(), kRed.Rgba()});
    const auto image = MakeTarget(TextureFormat::RgbaHalf, 1);
    kernel.SetBuffer("_Input", input);
    kernel.SetBuffer("_Output", output);
    kernel.SetTexture("_Image", image);
    // Picks the red element. An index or array element left at 0 would bring in blue and spoil the
    // sum.
    kernel.SetInt("_Index", 1);
    kernel.SetVectors("_Colors", std::vector{kBlue.Rgba(), kGreen.Rgba()});
    Renderer::Get().Dispatch(kernel, {.output = output.get()});

    // Red from the buffer plus green from the image makes yellow, which needs both results to have
    // reached the draw.
    Material sum =
        FullScreen("uniform sampler2D _MainTex; layout(std430, binding = 0) readonly buffer _Made { vec4 m[]; };",
                   "m[0] + texture(_MainTex, vUv)");
    sum.SetBuffer("_Made", output);
    const auto result = MakeTarget();
    Renderer::Get().Blit(image, *result, sum);
    EXPECT_TRUE(Looks(Centre(Renderer::Get().ReadPixels(*result)), {255, 255, 0}));
}

TEST_F(DrawingTest, AVariantThatFailsToCompileLogsItsFileLineAndKeywordsOnce) {
    SaveFile(data / "part.glsl", "// A comment.\n#ifdef BROKEN\nfloat x = undeclared;\n#endif\n");
    // The swizzle turns the red clear colour (1, 0, 0) into (0, 0, 1), so blue proves that the
    // effect ran.
    const auto effect = std::make_shared<Material>(
        FullScreen("#pragma keywords BROKEN OTHER\n#include \"part.glsl\"\nuniform sampler2D _MainTex;",
                   "texture(_MainTex, vUv).gbra"));
    AddCamera({.clearColor = kRed, .effects = {effect}});
    EXPECT_TRUE(Looks(Centre(Shoot()), ToSrgb(kBlue)));

    Renderer::Get().globalKeywords.Enable("BROKEN");
    // The broken variant is needed in two shots but may log only once. The effect is then passed
    // over, which leaves the camera's red.
    Shoot();
    EXPECT_TRUE(Looks(Centre(Shoot()), ToSrgb(kRed)));
    EXPECT_THAT(log.Lines(LogLevel::ERROR), testing::ElementsAre(testing::ContainsRegex(
                                                R"(test1.glsl with keywords \[BROKEN\].*part.glsl:3: .*undeclared)")));
    log.Clear();
}

TEST_F(DrawingTest, AShotShowsTexturesThatAreDrawnOnEveryOtherFrame) {
    struct Alternating : Component {
        // The page renders only on even frames and, with an empty culling mask, only clears its
        // target.
        void OnUpdate() override { Object().Get<Camera>().SetEnabled(Time::Frame() % 2 == 0); }
    };
    Camera& page = AddCamera({.cullingMask = 0, .target = MakeTarget()});
    page.Object().Add<Alternating>();
    AddCamera();
    AddQuad(MakeUnlitMaterial(kWhite, page.target), {.position = {0, 0, 1}});

    for (const Color& color : {kRed, kGreen}) {
        page.clearColor = color;
        // Three frames in a row include at least one even frame, so the page has taken the new
        // colour whatever the parity at the start.
        RunFrames(3);
        EXPECT_TRUE(Looks(Centre(Shoot()), ToSrgb(color)));
    }
}

TEST_F(DrawingTest, AnUnderlayShowsOnlyWhereRevealedAndTheFadeSparesOverlays) {
    AddCamera({.clearColor = kBlue});
    // The quad's stencil marks where the underlay may show. Its own black is replaced by green
    // there, while the camera's blue remains around it.
    AddQuad(MakeUnlitMaterial(kBlack, {}, {.stencil = kRevealUnderlays}), {.position = {0, 0, 4}});
    SceneObject::Create("Under", {.scale = float3(9)})
        .Add<CompositorLayer>({.type = LayerType::Underlay, .texture = Plain(kGreen), .atInfinity = true});
    SceneObject::Create("Over", {.position = {0, -9, 0}, .scale = {9, 12, 9}})
        .Add<CompositorLayer>({.shape = LayerShape::Cylinder, .texture = Plain(kRed)});
    Image image = Shoot();
    EXPECT_TRUE(Looks(Centre(image), ToSrgb(kGreen)));
    EXPECT_TRUE(Looks(image.At(32, 62), ToSrgb(kBlue)));
    EXPECT_TRUE(Looks(image.At(32, 1), ToSrgb(kRed)));

    Renderer::Get().globalKeywords.Enable("ENABLE_POSTPROCESSING");
    // Opacity 0 blackens the camera's picture together with the revealed underlay. The overlay
    // follows layerOpacity instead: half of red's light over black is 188.
    Renderer::Get().globals.SetFloat("_PostprocessingOpacity", 0);
    Headset::Get().layerOpacity = 0.5f;
    image = Shoot();
    EXPECT_TRUE(Looks(Centre(image), ToSrgb(kBlack)));
    EXPECT_TRUE(Looks(image.At(32, 1), {188, 0, 0}));
}

TEST_F(DrawingTest, AStencilTestCanComeFromAGlobal) {
    AddCamera();
    // Drawn first, this wall leaves 1 in the stencil for the green wall's test.
    AddWall(kRed, 2, {.queue = kBackgroundQueue, .stencil = {.reference = 1, .writeMask = 1}});
    AddWall(kGreen, 1, {.stencil = {.testUniform = "_Test", .reference = 1}});
    // With 6 the green wall fails where the stencil already holds its reference; with 8 it is
    // drawn. The test is read anew for each shot.
    for (auto [test, color] : {std::pair(6, kRed), {8, kGreen}}) {
        Renderer::Get().globals.SetInt("_Test", test);
        EXPECT_TRUE(Looks(Centre(Shoot()), ToSrgb(color)));
    }
}

TEST_F(DrawingTest, NearerThingsHaveMoreDisparityAndInfinityHasNone) {
    UseDisplay({.size = {256, 256}, .stereo = true});
    AddCamera();
    // Both quads span the same angle, 0.05 / 0.5 = 0.2 / 2, and lie above and below the middle, so
    // neither hides the other or the blue layer.
    AddQuad(MakeUnlitMaterial(kRed), {.position = {0, 0.1f, 0.5f}, .scale = float3(0.05f)});
    AddQuad(MakeUnlitMaterial(kGreen), {.position = {0, -0.4f, 2}, .scale = float3(0.2f)});
    SceneObject::Create("Far", {.scale = float3(0.1f)})
        .Add<CompositorLayer>({.texture = Plain(kBlue), .atInfinity = true});

    const Image image = Shoot();
    EXPECT_GT(Disparity(image, kGreen), 3);
    // Disparity goes with the inverse of distance, and 2 / 0.5 = 4. The tolerance is in pixels.
    EXPECT_NEAR(Disparity(image, kRed), 4 * Disparity(image, kGreen), 4);
    EXPECT_EQ(Disparity(image, kBlue), 0);
}

TEST_F(DrawingTest, AMultisampledTargetSmoothsEdges) {
    Camera& camera = AddCamera({.orthographic = true});
    camera.target = std::make_shared<RenderTexture>(
        RenderTextureOptions{.width = 1, .height = 1, .depthBuffer = true, .samples = 4});
    // The quad spans x from 0 to 4, so its edge halves the only pixel. Two of the four samples are
    // white, and half the light encodes to 188.
    AddQuad(MakeUnlitMaterial(kWhite), {.position = {2, 0, 1}, .scale = float3(4)});
    camera.Render();
    EXPECT_TRUE(Looks(Centre(Renderer::Get().ReadPixels(*camera.target)), {188, 188, 188}));
}

}  // namespace
}  // namespace qlor
