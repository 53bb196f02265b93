#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/files.h"
#include "engine/core/per_engine.h"
#include "engine/time/clock.h"

namespace qlor {

class Headset;
class Mixer;
class SoundOutput;

/// Owns everything that lasts for a run, and runs its frames. One exists at a time; the services that it sets up are
/// reached through their own `Get()`.
class Engine {
public:
    struct Options {
        Path dataFolder;
        std::unique_ptr<Clock> clock = std::make_unique<VirtualClock>();
        std::uint64_t seed = 1;
        std::shared_ptr<Headset> headset;          ///< By default a SimulatedHeadset.
        std::shared_ptr<SoundOutput> soundOutput;  ///< Without one, sounds keep their time unheard.
    };

    explicit Engine(Options options);
    /// Quits normally: components hear OnQuit, then the scene is destroyed.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();

    /// Runs frames until something asks to quit.
    void Run();
    void RunFrame();

    void RequestQuit() { mQuitRequested = true; }
    bool IsQuitRequested() const { return mQuitRequested; }

    /// Tells the components when the application goes into the background or comes back.
    void SetPaused(bool paused);
    /// What the components were told last.
    bool IsPaused() const { return mPaused; }

    /// Where the player's settings and records are kept.
    const Path& DataFolder() const { return mDataFolder; }

private:
    friend class Headset;
    friend class Mixer;

    /// Waits for the display and reads the player's input.
    void PollHeadset();

    // These two outlive the registry: one holds the graphics context of its resources, the other the scene's voices.
    std::shared_ptr<Headset> mHeadset;
    std::unique_ptr<Mixer> mMixer;
    Registry mRegistry;
    Path mDataFolder;
    bool mPaused = false;
    bool mQuitRequested = false;
};

}  // namespace qlor
