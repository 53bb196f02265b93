#pragma once

#include "app/settings/qlor_settings.h"
#include "engine/core/event.h"
#include "engine/core/per_engine.h"
#include "engine/scene/component.h"
#include "foundation/reinitializable.h"

namespace qlor {

class OrbiterModel;
class PlayheadSlider;

/// The controls of a replay: play, pause, exit and a playhead. They drive the game state, REPLAY_RUNNING or
/// REPLAY_PAUSED, and the vehicle's frame number. While the replay runs they hide `hideTimeout` seconds of real time
/// after the last touch, but never on the last frame; while it is paused they stay.
class ReplayUI final : public Component, public IReinitializable {
public:
    static constexpr float hideTimeout = 8;  ///< s

    /// The vehicle whose flight is replayed. The orbiter component sets it.
    static Handle<OrbiterModel>& orbiterImpl() { return PerEngine<Statics>().orbiterImpl; }
    /// Shows (true) or hides the controls. The application controller sets it; until then nothing is done.
    static Listener<bool>& toggleReplayUi() { return PerEngine<Statics>().toggleReplayUi; }
    static void ToggleReplayUi(bool visible);

    /// The targets of the controls.
    void Play();
    void Pause();
    /// Leaves the replay through REPLAY_PAUSED and the EXIT_REPLAY action for SIMULATION_ENDED. The vehicle keeps its
    /// frame number, so the next replay goes on from there.
    void Exit();
    /// The playhead's value changed: seeks to it, unless it is the frame that is shown.
    void SetPosition(float value);

    /// The next time the controls are shown the playhead starts at 0.
    void Reinitialize() override { mMoveToStart = true; }

    /// Shown only while paused, and only while running.
    Handle<SceneObject> playButton;
    Handle<SceneObject> pauseButton;
    Handle<PlayheadSlider> playhead;

    float mHideTime = 0;  ///< real time, s
    bool mMoveToStart = true;

private:
    struct Statics {
        Handle<OrbiterModel> orbiterImpl;
        Listener<bool> toggleReplayUi;
    };

    void OnEnable() override;
    void OnUpdate() override;
    void KeepShown();
};

/// Names the vehicle that a replay's scene shows.
class ReplayControl final : public Component {
public:
    Handle<OrbiterModel> orbiterModel;
};

}  // namespace qlor
