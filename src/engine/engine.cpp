/*
 * Sets up the engine-wide services, then steps them in a fixed order until a quit is requested. A
 * frame takes in the headset's state first, so fixed steps, updates and tasks all work on the same
 * input, and it draws only after LateUpdate. A quit request is read between frames, so the current
 * one still runs to its end.
 */
#include "engine/engine.h"

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/random.h"
#include "engine/headset/simulated_headset.h"
#include "engine/physics/physics_world.h"
#include "engine/render/compositor.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/sound/mixer.h"
#include "engine/task/task_scheduler.h"
#include "engine/time/time.h"

namespace qlor {

Engine::Engine(Options options)
    : mHeadset(options.headset ? std::move(options.headset) : std::make_shared<SimulatedHeadset>()),
      mMixer(std::make_unique<Mixer>(std::move(options.soundOutput))),
      mDataFolder(std::move(options.dataFolder)) {
    PerEngine<Engine*>() = this;
    Time::Get().mClock = std::move(options.clock);
    Random::Shared() = Random(options.seed);
    Preferences::Get().Open(mDataFolder / "preferences.json");
    if (mHeadset->HasDisplay()) Renderer::Get().SetDevice(MakeGlDevice());
}

// The second StopAll ends tasks that were started while the scene was being destroyed.
Engine::~Engine() {
    Scene::Get().NotifyQuit();
    TaskScheduler::Get().StopAll();
    Scene::Get().DestroyEverything();
    TaskScheduler::Get().StopAll();
    mRegistry.Clear();
}

Engine& Engine::Get() {
    Engine* engine = PerEngine<Engine*>();
    return engine ? *engine : throw InvalidOperationError("No engine is running");
}

void Engine::Run() {
    while (!mQuitRequested) RunFrame();
}

void Engine::RunFrame() {
    Scene& scene = Scene::Get();
    TaskScheduler& tasks = TaskScheduler::Get();

    PollHeadset();
    const int fixedSteps = Time::Get().BeginFrame();
    mMixer->Advance(Time::RealDelta());
    scene.BeginFrame();
    for (int step = 0; step < fixedSteps; ++step) {
        scene.FixedStep();
        PhysicsWorld::Get().AutoStep(Time::FixedStep());
        Time::Get().EndFixedStep();
    }
    scene.Update();
    tasks.ResumeDue();
    scene.LateUpdate();
    Compositor::Get().DrawFrame();
    tasks.EndFrame();
    scene.EndFrame();
    mMixer->Commit();
}

void Engine::PollHeadset() {
    const bool hadFocus = mHeadset->HasFocus();
    // An exception from a listener is logged here, so the rest of the frame still runs.
    try {
        mHeadset->Poll(Time::Delta());
    } catch (...) {
        LogException(std::current_exception(), "a listener of the headset");
    }
    // The old focus is the new pause state: losing focus passes true, regaining it false.
    if (mHeadset->HasFocus() != hadFocus) SetPaused(hadFocus);
    if (mHeadset->WantsToQuit()) RequestQuit();
}

void Engine::SetPaused(bool paused) {
    // The new state is stored before the components hear of it, and repeating the current state
    // notifies nobody.
    if (std::exchange(mPaused, paused) != paused) Scene::Get().NotifyPaused(paused);
}

}  // namespace qlor
