#include <algorithm>
#include <chrono>
#include <numeric>

#include "drive/topics.h"
#include "engine/core/log.h"
#include "engine/render/compositor.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/renderer.h"
#include "engine/scene/layer_costs.h"
#include "foundation/layers.h"

namespace qlor::drive {
namespace {

/// Drawn before the timing starts: they upload and compile what the frames that were not drawn left undone.
constexpr int kWarmUpFrames = 2;

struct FrameCost {
    Json frameMillis, frameMillisP99, drawCalls, triangles;
    /// The planet's share, all that is on the scenery layer: terrain, sky, stars and airfields.
    Json planetMillis, planetDrawCalls, planetTriangles;
};

/// Runs two frames, as TakeScreenshot does: what the player sees two frames later (docs/architecture.md, "One frame").
void Shoot(Player& player, const Path& file) {
    if (file.empty()) throw ArgumentError("The file is missing");
    const Image picture = TakeScreenshot([&] { player.RunFrame(); });
    if (player.options.noGl) return LogWarning("{0} is not written: --no-gl draws no pixels", file.string());
    SavePng(picture, absolute(file));
}

double TimeFrame(Player& player) {
    const auto start = std::chrono::steady_clock::now();
    player.RunFrame();
    Renderer::Get().GetDevice().Finish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

FrameCost Measure(Player& player, int frames) {
    if (frames < 1) throw ArgumentError("At least one frame is needed");
    Renderer& renderer = Renderer::Get();
    renderer.drawMode = DrawMode::Everything;
    for (int frame = 0; frame < kWarmUpFrames; ++frame) TimeFrame(player);

    std::vector<double> millis;
    int drawCalls = 0, triangles = 0, planetDrawCalls = 0, planetTriangles = 0;
    double planetMicros = 0;
    LayerCosts& costs = LayerCosts::Get();
    costs.enabled = true;
    for (int frame = 0; frame < frames; ++frame) {
        costs.Reset();
        millis.push_back(TimeFrame(player));
        drawCalls = std::max(drawCalls, renderer.LastFrame().drawCalls);
        triangles = std::max(triangles, renderer.LastFrame().triangles);
        const LayerCosts::Cost& planet = costs.Of(Layers::kScenery);
        planetMicros += planet.micros;
        planetDrawCalls = std::max(planetDrawCalls, planet.draws);
        planetTriangles = std::max(planetTriangles, planet.triangles);
    }
    costs.enabled = false;
    renderer.drawMode = DrawMode::Nothing;

    // The mean rather than the median, because odd and even frames draw different things.
    std::ranges::sort(millis);
    return {.frameMillis = std::reduce(millis.begin(), millis.end()) / frames,
            .frameMillisP99 = millis[(millis.size() * 99 - 1) / 100],
            .drawCalls = drawCalls,
            .triangles = triangles,
            .planetMillis = planetMicros / 1000 / frames,
            .planetDrawCalls = planetDrawCalls,
            .planetTriangles = planetTriangles};
}

}  // namespace

void PrepareDrawing(const Options& options) {
    Renderer::Get().drawMode = DrawMode::Nothing;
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
    player.AddField("drawCalls", [cost] { return cost->drawCalls; });
    player.AddField("triangles", [cost] { return cost->triangles; });
    player.AddField("planetMillis", [cost] { return cost->planetMillis; });
    player.AddField("planetDrawCalls", [cost] { return cost->planetDrawCalls; });
    player.AddField("planetTriangles", [cost] { return cost->planetTriangles; });
}

}  // namespace qlor::drive
