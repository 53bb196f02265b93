/*
 * Checks which draws the renderer issues, in what order and with which values, without a GPU.
 * RecordingDevice takes the place of the real device and notes an integer uniform for each draw or
 * dispatch; the fixture's Queue sets that number and PlayFrame runs one frame and hands back the
 * numbers noted. Most expectations are therefore plain lists of tags or their count. Other tests
 * follow camera events, per-layer costs, jobs that wait for a drawn frame, and memory allocation.
 */
#include "engine/render/renderer.h"

#include <cmath>

#include "allocations/allocations.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/resources/compute_buffer.h"
#include "engine/render/resources/shapes.h"
#include "engine/scene/layer_costs.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

using testing::ElementsAre;

const UniformId kTag = "_Tag";

/// Notes the uniform `_Tag` of each draw and dispatch.
struct RecordingDevice : Device {
    // Keeps a reference, so the vector must outlive the recording.
    explicit RecordingDevice(std::vector<int>& tags) : tags(tags) {}

    // Draws go through Dispatch, so both kinds land in one list in the order they were issued.
    void Draw(const DrawCall& call) override { Dispatch(call.inputs, {}); }
    void Dispatch(const ShaderInputs& inputs, const ComputeJob&) override {
        const auto tag = inputs.FindNumbers(kTag);
        // A draw for which no tag is found is noted as 0, so it still counts towards the list's
        // size.
        tags.push_back(tag.count > 0 ? int(*tag.data) : 0);
    }

    std::vector<int>& tags;
};

class RendererTest : public EngineTest {
protected:
    RendererTest() { renderer.SetDevice(std::make_unique<RecordingDevice>(played)); }

    // All calls share one block, so the renderer has to take the tag at once; the next call
    // overwrites it.
    void Queue(int tag, float3 position, const std::shared_ptr<Material>& material, Layer layer = Layer::DEFAULT) {
        block.SetInt(kTag, tag);
        renderer.Queue(quad, material,
                       {.matrix = ComposeMatrix(position, kNoRotation), .layer = layer, .properties = &block});
    }

    static Camera& AddCamera(Camera::Setup setup = {}) { return SceneObject::Create("Camera").Add<Camera>(setup); }

    static std::shared_ptr<RenderTexture> MakeTarget() {
        return std::make_shared<RenderTexture>(RenderTextureOptions{.width = 8, .height = 8});
    }

    std::vector<int> PlayFrame() {
        RunFrames(1);
        // Leaves `played` empty, so each frame's list stands alone. It also gives away the
        // vector's memory, which is why the allocation test does not use this method.
        return std::exchange(played, {});
    }

    Renderer& renderer = Renderer::Get();
    std::vector<int> played;
    PropertyBlock block;
    std::shared_ptr<Mesh> quad = std::make_shared<Mesh>(MakeQuad());
    std::shared_ptr<Material> opaque = MakeUnlitMaterial(kWhite);
    std::shared_ptr<Material> glass = MakeUnlitMaterial(kWhite, {}, RenderState::Transparent());
};

TEST_F(RendererTest, DrawsWhatIsSeenOpaqueFromNearThenTransparentFromFar) {
    // The draws are queued in the reverse of the expected order, so neither queue order nor a
    // missing sort could pass.
    AddCamera({.cullingMask = MaskOf(Layer::DEFAULT), .farPlane = 100});
    Queue(4, {0, 0, 2}, glass);
    Queue(3, {0, 0, 9}, glass);
    Queue(2, {0, 0, 50}, opaque);
    Queue(1, {0, 0, 5}, opaque);
    // Behind the camera, past the far plane at 100, far off to the side, and at a position that is
    // not a number, for which every ordinary comparison is false.
    for (float3 unseen : {float3(0, 0, -5), float3(0, 0, 101), float3(30, 0, 5), float3(0, NAN, 5)}) {
        Queue(-1, unseen, opaque);
    }
    Queue(-2, {0, 0, 5}, opaque, Layer(3));

    EXPECT_THAT(PlayFrame(), ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(renderer.LastFrame().drawCalls, 4);
    // Four quads of two triangles each.
    EXPECT_EQ(renderer.LastFrame().triangles, 8);
    // Queued draws last for one frame only.
    EXPECT_THAT(PlayFrame(), ElementsAre());
}

/// Spends a little time in every update, as any component does.
struct Busy : Component {
    void OnUpdate() override {
        // volatile keeps the compiler from removing the loop, whose result is never used; without
        // it the update might take no measurable time.
        volatile double sum = 0;
        for (int i = 0; i < 20000; ++i) sum = sum + std::sqrt(double(i));
    }
};

TEST_F(RendererTest, CountsTheCostOfEachLayerOnlyWhileAsked) {
    constexpr Layer kPlanet{8}, kOther{3};
    AddCamera({.cullingMask = MaskOf(Layer::DEFAULT, kPlanet, kOther), .farPlane = 100});
    SceneObject& planet = SceneObject::Create("Planet", {.layer = kPlanet});
    planet.Add<Busy>();
    // The child names no layer of its own; the counts below expect it on its parent's.
    planet.AddChild("Quad", {.position = {0, 0, 5}}).Add<MeshRenderer>({.mesh = quad, .materials = {opaque}});
    SceneObject::Create("Other", {.position = {0, 0, -5}, .layer = kOther})
        .Add<MeshRenderer>({.mesh = quad, .materials = {opaque}});  // behind the camera: culled, not drawn
    LayerCosts& costs = LayerCosts::Get();

    PlayFrame();
    EXPECT_EQ(costs.Of(kPlanet).draws, 0) << "nothing is counted unless asked";
    costs.enabled = true;
    Queue(1, {0, 0, 6}, opaque, kPlanet);
    Queue(2, {0, 0, 7}, opaque);
    PlayFrame();
    // The child's renderer and the queued quad with tag 1 make two draws, or four triangles. The
    // queued quad with tag 2 goes to the default layer.
    EXPECT_EQ(costs.Of(kPlanet).draws, 2);
    EXPECT_EQ(costs.Of(kPlanet).triangles, 4);
    EXPECT_GT(costs.Of(kPlanet).micros, 0);
    EXPECT_EQ(costs.Of(Layer::DEFAULT).draws, 1);
    EXPECT_EQ(costs.Of(kOther).draws, 0);
    // Compared rather than expected to be zero, since deciding that the quad is out of sight takes
    // time as well.
    EXPECT_LT(costs.Of(kOther).micros, costs.Of(kPlanet).micros) << "its culling alone";

    costs.Reset();
    EXPECT_EQ(costs.Of(kPlanet).draws, 0);
    EXPECT_EQ(costs.Of(kPlanet).micros, 0);
}

TEST_F(RendererTest, AQueuedDrawKeepsItsBoundsAndItsResources) {
    AddCamera();
    Queue(1, {0, 0, 5}, opaque);
    // From here the bounds lie at about 5 - 100 = -95, behind the camera, so the second draw is
    // culled. The first is drawn only because its bounds were taken when it was queued.
    quad->bounds.center.z = -100;
    Queue(2, {0, 0, 5}, opaque);
    // The test gives up its own reference, so the mesh must be kept alive by the queue until it is
    // drawn and let go afterwards.
    const std::weak_ptr<Mesh> dropped = std::exchange(quad, nullptr);

    EXPECT_THAT(PlayFrame(), ElementsAre(1));
    EXPECT_TRUE(dropped.expired());
}

TEST_F(RendererTest, TakesAUniformFromTheDrawThenTheMaterialThenTheGlobals) {
    AddCamera();
    renderer.globals.SetInt(kTag, 3);
    opaque->SetInt(kTag, 2);
    Queue(1, {0, 0, 1}, opaque);
    // Neither draw has a block: opaque falls back to its own tag 2, and glass, which has none, to
    // the global 3. Depth and transparency put the three draws in the order 1, 2, 3.
    for (const auto& material : {opaque, glass}) {
        renderer.Queue(quad, material, {.matrix = ComposeMatrix({0, 0, 2}, kNoRotation)});
    }
    EXPECT_THAT(PlayFrame(), ElementsAre(1, 2, 3));
}

TEST_F(RendererTest, RaisesCameraEventsInOrderWhetherOrNotTheFrameIsDrawn) {
    std::string events;
    // Created in the reverse of the expected order. Cameras with a target go first whatever their
    // order number, so 'b' with 5 comes before 'c' with -9; within each group the lower number
    // leads. 'd' clears depth only and so does not make the picture of 'c' pointless.
    const std::pair<char, Camera::Setup> cameras[] = {{'d', {.order = 1, .clearMode = ClearMode::DepthOnly}},
                                                      {'c', {.order = -9}},
                                                      {'b', {.order = 5, .target = MakeTarget()}},
                                                      {'a', {.target = MakeTarget()}}};
    for (const auto& [letter, setup] : cameras) {
        Camera& camera = AddCamera(setup);
        camera.preRender.Add([&events, letter = letter] { events += letter; });
        camera.postRender.Add([&] {
            // A ')' confirms that the camera is still the current one while its own listeners run.
            events += Camera::Current() == &camera ? ')' : '?';
            renderer.DrawNow(*quad, *opaque);
        });
    }
    // Expected after the camera's own listener, so each camera leaves its letter, then '(' and
    // then ')'.
    Camera::AnyPreRender().Add([&](Camera&) { events += '('; });

    // The only draws are those by DrawNow, one per camera: none, the two cameras with a target, or
    // all four. The events must be the same in each mode.
    for (auto [mode, draws] :
         {std::pair(DrawMode::Nothing, 0u), {DrawMode::TexturesOnly, 2}, {DrawMode::Everything, 4}}) {
        renderer.drawMode = mode;
        EXPECT_EQ(PlayFrame().size(), draws);
        EXPECT_EQ(std::exchange(events, {}), "a()b()c()d()");
    }
}

TEST_F(RendererTest, ACameraWhosePictureALaterOneClearsHearsItsEventsButDrawsNothing) {
    int heard = 0;
    AddCamera().preRender.Add([&] { ++heard; });
    Camera& over = AddCamera({.order = 1});
    const struct {
        ClearMode mode;
        Viewport viewport;
        // The quad is seen by both cameras, so 2 means that the first still draws. It is skipped
        // only when the later one clears colour over the whole view; clearing the right half,
        // clearing depth alone or clearing nothing leaves some of its picture visible.
        size_t draws;
    } cases[] = {{ClearMode::SolidColor, {}, 1},
                 {ClearMode::SolidColor, {0.5f, 0, 0.5f, 1}, 2},
                 {ClearMode::DepthOnly, {}, 2},
                 {ClearMode::Nothing, {}, 2}};
    for (const auto& [mode, viewport, draws] : cases) {
        over.clearMode = mode;
        over.viewport = viewport;
        Queue(1, {0, 0, 5}, opaque);
        EXPECT_EQ(PlayFrame().size(), draws);
        EXPECT_EQ(std::exchange(heard, 0), 1);
    }
}

TEST_F(RendererTest, AFailingListenerDoesNotStopTheFrame) {
    AddCamera().preRender.Add([] { throw Error("broken hook"); });
    Queue(1, {0, 0, 5}, opaque);
    EXPECT_THAT(PlayFrame(), ElementsAre(1));
    EXPECT_EQ(log.Errors("broken hook"), 1);
    log.Clear();
}

TEST_F(RendererTest, AnOnDemandCameraWaitsForAFrameThatIsDrawn) {
    Camera& camera = AddCamera({.target = MakeTarget(), .onDemand = true});
    SceneObject::Create("Quad", {.position = {0, 0, 5}}).Add<MeshRenderer>({.mesh = quad, .materials = {opaque}});
    // A new on-demand camera draws once without being asked, then rests.
    EXPECT_EQ(PlayFrame().size(), 1u);
    EXPECT_EQ(PlayFrame().size(), 0u);

    renderer.drawMode = DrawMode::Nothing;
    // The request is made while nothing is drawn, so it must not be used up by the next frame.
    camera.RequestRender();
    EXPECT_EQ(PlayFrame().size(), 0u);
    renderer.drawMode = DrawMode::Everything;
    EXPECT_EQ(PlayFrame().size(), 1u);
}

TEST_F(RendererTest, RunsOnlyTheLatestWaitingJobForEachPartOfAnOutput) {
    renderer.drawMode = DrawMode::Nothing;
    // RecordingDevice never runs the shader, so any that can be found will do.
    ComputeShader kernel(Shader::Find("engine/unlit"));
    // The jobs hold pointers to these buffers and so need them until the frame that runs the jobs.
    const ComputeBuffer tile(1, 4), sky(2, 4);
    int tag = 0;
    for (const ComputeJob& job : {ComputeJob{.output = &tile},
                                  {.output = &sky},
                                  {.output = &sky, .part = 1},
                                  {.output = &tile},
                                  {.output = &sky}}) {
        kernel.SetInt(kTag, ++tag);
        renderer.Dispatch(kernel, job);
        EXPECT_THAT(PlayFrame(), ElementsAre());
    }
    renderer.drawMode = DrawMode::Everything;
    // A later job replaces a waiting one with the same output and part: 4 replaces 1 and 5
    // replaces 2. Job 3 writes another part of `sky` and stays.
    EXPECT_THAT(PlayFrame(), ElementsAre(3, 4, 5));
}

TEST_F(RendererTest, AllocatesNothingOnceWarm) {
    AddCamera();
    SceneObject::Create("Quad", {.position = {0, 0, 5}}).Add<MeshRenderer>({.mesh = quad, .materials = {glass}});
    // Gives each queued draw a texture to hold as well, so that keeping resources alive is part of
    // what must not allocate.
    block.SetTexture(kMainTexture, MakeTarget());
    const auto drawFrame = [&] {
        // clear keeps the vector's capacity, so the recording itself allocates nothing once warm.
        played.clear();
        for (int draw = 0; draw < 100; ++draw) Queue(draw, {0, 0, 1 + draw}, opaque);
        RunFrames(1);
    };
    // The first frames may allocate while buffers grow to the size of this load; only the third is
    // measured.
    drawFrame();
    drawFrame();

    const uint64_t before = AllocationCount();
    drawFrame();
    EXPECT_EQ(AllocationCount(), before);
    // The 100 queued draws and the one scene object, which shows that the measured frame did its
    // full work.
    EXPECT_EQ(played.size(), 101u);
}

}  // namespace
}  // namespace qlor
