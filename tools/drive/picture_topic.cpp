#include <algorithm>
#include <chrono>
#include <ctime>
#include <numeric>

#include "drive/topics.h"
#include "engine/core/log.h"
#include "engine/render/compositor.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/renderer.h"
#include "engine/scene/layer_costs.h"
#include "file_reads/file_reads.h"
#include "foundation/layers.h"

namespace qlor::drive {
namespace {

/// Drawn before the timing starts: they upload and compile what the frames that were not drawn left undone.
constexpr int kWarmUpFrames = 2;

struct FrameCost {
    Json frameMillis, frameMillisP99, frameCpuMillis, frameCpuMillisP99, frameProcessMillis, drawCalls, triangles;
    /// The planet's share, all that is on the scenery layer: terrain, sky, stars and airfields.
    Json planetMillis, planetDrawCalls, planetTriangles;
};

/// What one frame took: of the wall clock; of the main thread's processor time, which a busy machine does not
/// stretch but which leaves out the threads of a driver that draws in software; and of the whole process's, which
/// counts those threads too (and the game's own workers), so that a frame drawn in software compares under load.
struct FrameTime {
    double wall, processor, process;
};

double ClockMillis(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

/// The mean, rather than the median because odd and even frames draw different things, and the 99th percentile.
std::pair<Json, Json> MeanAndP99(std::vector<double> millis) {
    std::ranges::sort(millis);
    return {std::reduce(millis.begin(), millis.end()) / double(millis.size()), millis[(millis.size() * 99 - 1) / 100]};
}

/// Runs two frames, as TakeScreenshot does: what the player sees two frames later (docs/architecture.md, "One frame").
void Shoot(Player& player, const Path& file) {
    if (file.empty()) throw ArgumentError("The file is missing");
    const Image picture = TakeScreenshot([&] { player.RunFrame(); });
    if (player.options.noGl) return LogWarning("{0} is not written: --no-gl draws no pixels", file.string());
    SavePng(picture, absolute(file));
}

FrameTime TimeFrame(Player& player) {
    const double processor = ClockMillis(CLOCK_THREAD_CPUTIME_ID);
    const double process = ClockMillis(CLOCK_PROCESS_CPUTIME_ID);
    const auto start = std::chrono::steady_clock::now();
    player.RunFrame();
    Renderer::Get().GetDevice().Finish();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            ClockMillis(CLOCK_THREAD_CPUTIME_ID) - processor, ClockMillis(CLOCK_PROCESS_CPUTIME_ID) - process};
}

/// The mean cost of each camera over that many frames, each waited for on its own, so that they add up to a little
/// more than a frame. An even number of frames is fair to the instrument pages, which take turns.
Json TimeCameras(Player& player, int frames) {
    if (frames < 1) throw ArgumentError("At least one frame is needed");
    Renderer::Get().drawMode = DrawMode::Everything;
    for (int frame = 0; frame < kWarmUpFrames; ++frame) player.RunFrame();
    Compositor::Get().TimeCameras(true);
    for (int frame = 0; frame < frames; ++frame) player.RunFrame();
    Compositor::Get().TimeCameras(false);
    Renderer::Get().drawMode = DrawMode::Nothing;

    Json cameras = Json::object();
    for (const CameraCost& cost : Compositor::Get().CameraCosts()) {
        cameras[cost.name] = {{"millis", cost.millis / frames},
                              {"drawCalls", cost.drawCalls / frames},
                              {"triangles", cost.triangles / frames}};
    }
    return cameras;
}

FrameCost Measure(Player& player, int frames) {
    if (frames < 1) throw ArgumentError("At least one frame is needed");
    Renderer& renderer = Renderer::Get();
    renderer.drawMode = DrawMode::Everything;
    for (int frame = 0; frame < kWarmUpFrames; ++frame) TimeFrame(player);

    std::vector<double> wall, processor;
    double process = 0;
    int drawCalls = 0, triangles = 0, planetDrawCalls = 0, planetTriangles = 0;
    double planetMicros = 0;
    LayerCosts& costs = LayerCosts::Get();
    costs.enabled = true;
    for (int frame = 0; frame < frames; ++frame) {
        costs.Reset();
        const FrameTime time = TimeFrame(player);
        wall.push_back(time.wall);
        processor.push_back(time.processor);
        process += time.process;
        drawCalls = std::max(drawCalls, renderer.LastFrame().drawCalls);
        triangles = std::max(triangles, renderer.LastFrame().triangles);
        const LayerCosts::Cost& planet = costs.Of(Layers::kScenery);
        planetMicros += planet.micros;
        planetDrawCalls = std::max(planetDrawCalls, planet.draws);
        planetTriangles = std::max(planetTriangles, planet.triangles);
    }
    costs.enabled = false;
    renderer.drawMode = DrawMode::Nothing;

    const auto [frameMillis, frameMillisP99] = MeanAndP99(std::move(wall));
    const auto [frameCpuMillis, frameCpuMillisP99] = MeanAndP99(std::move(processor));
    return {.frameMillis = frameMillis,
            .frameMillisP99 = frameMillisP99,
            .frameCpuMillis = frameCpuMillis,
            .frameCpuMillisP99 = frameCpuMillisP99,
            .frameProcessMillis = process / frames,
            .drawCalls = drawCalls,
            .triangles = triangles,
            .planetMillis = planetMicros / 1000 / frames,
            .planetDrawCalls = planetDrawCalls,
            .planetTriangles = planetTriangles};
}

}  // namespace

void PrepareDrawing(const Options& options) {
    Renderer::Get().drawMode = DrawMode::Nothing;
    Renderer::Get().precompilesAlways = options.precompile;
    if (!options.noGl) Renderer::Get().SetDevice(MakeSurfacelessGlDevice());
}

void AddPictureTopic(Player& player) {
    const auto cost = std::make_shared<FrameCost>();
    player.AddCommand("shot", [&](Arguments& arguments) { Shoot(player, arguments.Rest()); });
    player.AddCommand("measure", [&player, cost](Arguments& arguments) {
        *cost = Measure(player, ToInt(arguments.Number("The number of frames")));
    });

    player.AddField("frameMillis", [cost] { return cost->frameMillis; });
    player.AddField("frameMillisP99", [cost] { return cost->frameMillisP99; });
    player.AddField("frameCpuMillis", [cost] { return cost->frameCpuMillis; });
    player.AddField("frameCpuMillisP99", [cost] { return cost->frameCpuMillisP99; });
    player.AddField("frameProcessMillis", [cost] { return cost->frameProcessMillis; });
    player.AddField("drawCalls", [cost] { return cost->drawCalls; });
    player.AddField("triangles", [cost] { return cost->triangles; });
    player.AddField("planetMillis", [cost] { return cost->planetMillis; });
    player.AddField("planetDrawCalls", [cost] { return cost->planetDrawCalls; });
    player.AddField("planetTriangles", [cost] { return cost->planetTriangles; });
    const auto cameras = std::make_shared<Json>();
    player.AddCommand("profile", [&player, cameras](Arguments& arguments) {
        *cameras = TimeCameras(player, ToInt(arguments.Number("The number of frames")));
    });
    player.AddField("cameraMillis", [cameras] { return *cameras; });
    player.AddField("shaderCompiles", [] { return Renderer::Get().GetDevice().CompiledVariants(); });
    player.AddField("fileReads", [] { return FileReadCount(); });
}

}  // namespace qlor::drive
