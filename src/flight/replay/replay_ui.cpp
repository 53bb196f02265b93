/*
 * Ties the replay controls to the game state and to the vehicle's frame number. The buttons only
 * change the state; each update then copies the state and the frame number back into the controls.
 * Seeking goes the other way, from the playhead to the vehicle, and each touch restarts the
 * countdown to hiding.
 */
#include "flight/replay/replay_ui.h"

#include "app/settings/data_binding.h"
#include "engine/scene/scene_object.h"
#include "flight/orbiter_model.h"
#include "flight/qlor_time.h"
#include "flight/replay/playhead_slider.h"

namespace qlor {
namespace {

using enum QlorSettings::SimState;

/// What the controls show without a vehicle.
constexpr float kPreviewFrame = 500;
constexpr float kPreviewLastFrame = 1000;
/// Later than any real time.
constexpr float kNever = 1e9f;

QlorSettings::SimState GameState() { return QlorSettings::Root().gameState.Get(); }
void SetGameState(QlorSettings::SimState state) { QlorSettings::Root().gameState = state; }

}  // namespace

void ReplayUI::ToggleReplayUi(bool visible) {
    if (const Listener<bool>& toggle = toggleReplayUi()) toggle(visible);
}

void ReplayUI::OnEnable() {
    KeepShown();
    if (!playhead) return;
    if (mMoveToStart) {
        playhead->SetValue(0);
        mMoveToStart = false;
    } else {
        const OrbiterModel* vehicle = orbiterImpl().Get();
        playhead->SetValue(vehicle ? static_cast<float>(vehicle->ReplayFrameNumber()) : kPreviewFrame);
    }
}

void ReplayUI::OnUpdate() {
    const QlorSettings::SimState state = GameState();
    // Outside a running replay the countdown is put off in every update, so Play has to start it
    // afresh.
    if (state != REPLAY_RUNNING) mHideTime = kNever;
    if (playButton) playButton->SetActive(state == REPLAY_PAUSED);
    if (pauseButton) pauseButton->SetActive(state == REPLAY_RUNNING);

    const OrbiterModel* vehicle = orbiterImpl().Get();
    const int frame = vehicle ? vehicle->ReplayFrameNumber() : static_cast<int>(kPreviewFrame);
    const int last = vehicle ? vehicle->MaxReplayFrame() : static_cast<int>(kPreviewLastFrame);
    if (playhead) {
        // The range comes first, or the new number would be limited to the old range.
        playhead->SetRange(0, static_cast<float>(last));
        playhead->SetValue(static_cast<float>(frame));
    }
    // A touch at 100 s of real time hides the controls after 108 s.
    if (QLorTime::RealTime() > mHideTime && frame != last) ToggleReplayUi(false);
}

void ReplayUI::Play() {
    // Without a vehicle the state still changes, so the controls can be tried alone.
    if (const OrbiterModel* vehicle = orbiterImpl().Get(); vehicle && !vehicle->HasReplay()) return;
    SetGameState(REPLAY_RUNNING);
    KeepShown();
}

void ReplayUI::Pause() {
    SetGameState(REPLAY_PAUSED);
    mHideTime = kNever;
}

void ReplayUI::Exit() {
    SetGameState(REPLAY_PAUSED);
    if (const auto binding = DataBinding::INSTANCE()) {
        binding->FireActionPerformed(QlorSettings::GlobalActions::EXIT_REPLAY);
    }
    SetGameState(SIMULATION_ENDED);
}

void ReplayUI::SetPosition(float value) {
    OrbiterModel* vehicle = orbiterImpl().Get();
    // OnUpdate moves the playhead too. That echo equals the shown frame and ends here, so a replay
    // that merely plays on neither seeks nor keeps the controls up.
    if (!vehicle || value == static_cast<float>(vehicle->ReplayFrameNumber())) return;
    // The cast drops the fraction: 12.7 seeks to frame 12.
    vehicle->SetReplayFrame(static_cast<int>(value));
    KeepShown();
}

void ReplayUI::KeepShown() { mHideTime = QLorTime::RealTime() + hideTimeout; }

}  // namespace qlor
