#pragma once

#include "engine/headset/simulated_headset.h"
#include "engine/render/compositor.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/renderer.h"
#include "support/engine_test.h"

namespace qlor {

/// An engine that really draws, without a display. As under the scripted player, only `Shoot` draws pixels.
class PictureTest : public EngineTest {
protected:
    explicit PictureTest(const SimulatedDisplay& display = {.size = {64, 64}}) { UseDisplay(display); }

    /// Starts a new engine.
    void UseDisplay(const SimulatedDisplay& display) {
        engine.reset();
        engine.emplace(
            Engine::Options{.dataFolder = data.Get(), .headset = std::make_unique<SimulatedHeadset>(display)});
        Renderer::Get().SetDevice(MakeSurfacelessGlDevice());
        Renderer::Get().drawMode = DrawMode::Nothing;
    }

    /// Runs two frames and gives the eyes' pictures side by side.
    Image Shoot() {
        return TakeScreenshot([this] { RunFrames(1); });
    }

    /// A shader with this source, which can include the project's.
    const Shader& MakeShader(std::string_view source) {
        const Path path = data / Format("test{0}.glsl", ++mShaderCount);
        SaveFile(path, source);
        return Shader::FromFile(path);
    }

private:
    int mShaderCount = 0;
};

/// `EXPECT_TRUE(Looks(image.At(3, 4), {255, 0, 0}))`; alpha is not compared.
inline testing::AssertionResult Looks(Color32 actual, Color32 expected, int tolerance = 2) {
    const auto rgb = [](Color32 color) { return float3(color.r, color.g, color.b); };
    return Near(rgb(actual), rgb(expected), tolerance * std::sqrt(3.0));
}

}  // namespace qlor
