// The vehicle's replay: which gathered frames a frame number blends, and how a blended frame is shown.

#include <algorithm>

#include "displays/hud/hud_behaviour.h"
#include "engine/physics/rigid_body.h"
#include "flight/gear/chute_behaviour.h"
#include "flight/gear/universal_wheel.h"
#include "flight/gear/universal_wheel_landing_gear.h"
#include "flight/orbiter_model.h"
#include "flight/qlor_time.h"
#include "flight/replay/replay_ui.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "ui/camera/camera_switcher.h"

namespace qlor {
namespace {

using enum QlorSettings::SimState;

QlorSettings& Settings() { return QlorSettings::Root(); }

}  // namespace

// The gear and chute times are read from the live gear. SetReplayFrame writes the same three back
// from the stored metadata.
ReplayMetadata OrbiterModel::GetReplayMetadata() const {
    const UniversalWheelLandingGear& gear = *mLandingGear;
    return {.TouchdownTime = TouchdownTime,
            .GearDeploymentTime = gear.Gear.DeploymentTime,
            .ChuteDeploymentTime = gear.Chute.DeploymentTime,
            .ChuteJettisonTime = gear.Chute.JettisonTime};
}

bool OrbiterModel::HasReplay() const {
    // While no frames have been gathered, the recorder's own count decides. Two are the least,
    // because a shown frame is a blend of two neighbours.
    const std::size_t frames = ReplayFrames.empty() && mReplay ? mReplay->FrameCount() : ReplayFrames.size();
    return frames >= 2;
}

int OrbiterModel::MaxReplayFrame() const {
    // The last number is where the blend of the final pair begins. With 100 gathered frames and an
    // interval of 6 it is 588: pair 98 and 99 at t = 0.
    return ReplayFrames.size() >= 2 ? mReplayInterval * (static_cast<int>(ReplayFrames.size()) - 2) : 0;
}

int OrbiterModel::ReplayFrameNumber() const { return ReplayFrames.empty() ? 0 : mFrame; }

void OrbiterModel::SetReplayFrame(int frame) {
    if (ReplayFrames.size() < 2) return;
    const int last = MaxReplayFrame();
    // Reaching this number also pauses the replay below, since its k is size() - 2.
    if (frame == last) ReplayUI::ToggleReplayUi(true);

    // The gear and the chute take their state from these and the simulated time.
    UniversalWheelLandingGear& gear = *mLandingGear;
    gear.Gear.DeploymentTime = mReplayMetadata.GearDeploymentTime;
    gear.Chute.DeploymentTime = mReplayMetadata.ChuteDeploymentTime;
    gear.Chute.JettisonTime = mReplayMetadata.ChuteJettisonTime;

    // A seek while paused must not leave the effects and sounds of the old moment behind.
    if (Settings().gameState.Get() == REPLAY_PAUSED) {
        if (const auto cameras = CameraSwitcher::INSTANCE()) cameras->ResetAudio();
        ResetParticleSystems();
    }

    // Must come before the next line, while mFrame still holds the number shown until now.
    mLastReplayFrame = mFrame;
    mFrame = frame;
    int k = frame / mReplayInterval;
    // Division truncates, so -1 to -5 would blend before the first frame: every negative number goes to the end.
    if (frame < 0 || k >= static_cast<int>(ReplayFrames.size()) - 2) {
        // The local number moves along with mFrame, because k and t are worked out from it again.
        // At the end t is 0.
        frame = mFrame = last;
        Settings().gameState = REPLAY_PAUSED;
        k = frame / mReplayInterval;
    }
    const size_t index = static_cast<size_t>(k);
    // With an interval of 6, frame 20 has k = 3 and t = 2/6: a third of the way from gathered
    // frame 3 to frame 4.
    const float t = static_cast<float>(frame - mReplayInterval * k) / static_cast<float>(mReplayInterval);
    interpolatedReplayFrame = ReplayFrame::Lerp(ReplayFrames[index], ReplayFrames[index + 1], t);
    ApplyReplayFrame(interpolatedReplayFrame);
}

// Pushes one blended frame into the displays, the control surfaces, the body, the gear, the chute
// and the camera, so that they show the recorded moment.
void OrbiterModel::ApplyReplayFrame(const ReplayFrame& frame) {
    // Set before the gear and the chute are shown, as their state depends on the simulated time.
    QLorTime::SetSimulatedTime(frame.time);
    mSetup.HUD->mHudConfig = frame.hudConfig;
    mPfdConfig = frame.pfdConfig;

    const VehicleConfiguration& vehicle = frame.vehicleConfig;
    outputChannels.LeftElevonDeflection = vehicle.LeftElevonDeflection;
    outputChannels.RightElevonDeflection = vehicle.RightElevonDeflection;
    outputChannels.LeftRudderDeflection = vehicle.LeftRudderDeflection;
    outputChannels.RightRudderDeflection = vehicle.RightRudderDeflection;
    mNode->SetFixedPosition(vehicle.VehiclePosition);
    mNode->SetFixedRotation(vehicle.VehicleRotation);
    mRigidbody->SetVelocity(vehicle.VehicleVelocity);
    mRigidbody->SetAngularVelocity(vehicle.VehicleAngularVelocity);

    UniversalWheelLandingGear& gear = *mLandingGear;
    gear.LeftMainGearWheelCollider->ShowReplayData(vehicle.LeftMainGear);
    gear.RightMainGearWheelCollider->ShowReplayData(vehicle.RightMainGear);
    gear.NoseWheelCollider->ShowReplayData(vehicle.NoseGear);
    gear.NoseWheelCollider->Object().SetLocalRotation(vehicle.NoseWheelRotation);
    gear.ShowReplayedPositions();
    gear.ChuteBehaviour->SetReplayData(vehicle.Chute);
    ppovOffset = vehicle.PPOVCameraOffset;
    ppovRotation = vehicle.PPOVCameraRotation;
    for (const ParticleAction& action : frame.particleActions) gear.Perform(action);
    mWingtips = frame.wingtipData;

    // The floating origin goes along with the vehicle, so a seek to a distant point of the flight
    // takes it there too.
    FixedReferenceFrame::INSTANCE()->SetFixedOrigin(vehicle.VehiclePosition);
}

void OrbiterModel::InitWithReplay(const ReplayMetadata& metadata, std::vector<ReplayFrame> frames) {
    // Leaves any earlier replay's state before its frames are replaced, and makes the later switch
    // to REPLAY_RUNNING a real change of state.
    Settings().gameState = SIMULATION_ENDED;
    ReplayFrames = std::move(frames);
    mReplayMetadata = metadata;
    // Coming from another replay the state change would go on from that one's frame number.
    mFrame = 0;
    Settings().gameState = REPLAY_RUNNING;
    // Relies on the frames and metadata stored above. With fewer than two frames it returns
    // without applying anything.
    SetReplayFrame(0);
    QLorTime::SetInReplay(true);
}

void OrbiterModel::GoToTimestampInReplay(float time) {
    // Takes the first gathered frame at or after the time, which presumes that they are in order
    // of time. With frames at 0, 0.1, 0.2 and 0.3 s and an interval of 6, a time of 0.25 finds
    // index 3 and seeks to number 18. A time later than the last frame seeks to 0.
    const auto at = std::ranges::find_if(ReplayFrames, [&](const ReplayFrame& frame) { return frame.time >= time; });
    SetReplayFrame(at == ReplayFrames.end() ? 0 : mReplayInterval * static_cast<int>(at - ReplayFrames.begin()));
}

}  // namespace qlor
