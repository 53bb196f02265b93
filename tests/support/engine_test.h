#pragma once

#include <cmath>
#include <optional>

#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "support/expect.h"
#include "support/log_capture.h"

namespace qlor {

/// A fresh engine on a virtual clock at 72 Hz, with an empty scene and data folder. The test fails if it leaves an
/// error in the log: call `log.Clear()` after checking for an expected one.
class EngineTest : public testing::Test {
protected:
    EngineTest() { Restart(); }

    void TearDown() override {
        engine.reset();
        EXPECT_THAT(log.Lines(LogLevel::ERROR), testing::IsEmpty());
    }

    /// Quits, and starts again with the same data folder.
    void Restart() {
        engine.reset();
        engine.emplace(Engine::Options{.dataFolder = data.Get()});
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) engine->RunFrame();
    }

    void RunSeconds(double seconds) { RunFrames(static_cast<int>(std::lround(seconds * 72))); }

    LogCapture log;
    TemporaryFolder data;
    std::optional<Engine> engine;
};

}  // namespace qlor
