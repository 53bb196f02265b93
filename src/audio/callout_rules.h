#pragma once

#include <functional>

#include "audio/radio_queue.h"
#include "flight/guidance/taem_phase.h"

namespace qlor {

/// The flight as the radio call-outs see it in one frame. Feet, knots and degrees unless a name says otherwise; the
/// position is in the runway frame (x across the centreline, y up, z along the runway).
struct CalloutInputs {
    enum class Site { EAFB, KSC, WSSH };
    enum class Approach { FINAL, STRAIGHT_IN, OVERHEAD };

    float h = 0;  ///< navigation altitude
    float V = 0;  ///< equivalent airspeed
    float roll = 0, pitch = 0;
    float x = 0, y = 0, z = 0;
    TAEM_PHASE phase = TAEM_PHASE::STURN;
    float secsToHac = 0;
    float turnAngle = 0;  ///< guidance's HAC turn still to go
    float radiusError = 0;
    float glideslopeAlt = 0;
    bool WOW = false, WONG = false;
    float verticalVelocity = 0;   ///< m/s, scene y
    float acceleration = 0;       ///< magnitude, m/s²
    bool crashed = false;         ///< the score's failure is a crash, or a collision was registered
    float touchdownSinkRate = 0;  ///< ft/s, positive sinking, of the main gear
    // Settings.
    Site site = Site::KSC;
    float hacTurnAngleSetting = 0;
    bool hacRight = false;
    Approach approach = Approach::OVERHEAD;
    bool speedbrakeAuto = true;
    bool hudFailed = false;  ///< the instrument failure is the HUD
    bool autoDeclutterRunway = true;
    // HUD cues.
    bool audioMustBeSilent = false, audioOnTheHac = false, audioOnAndOn = false, overlayVisible = false,
         fieldInSight = false;
    // Vehicle.
    int smartSpeedbrakeState = 0;
    float speedbrakeCommand = 0, speedbrakeValue = 0;
    bool gearArmed = false, gearDeployed = false;
    bool chuteCommanded = false;  ///< its deployment time has come
    bool chuteDeployed = false;   ///< the chute sequence has begun
    bool chuteJettisoned = false;
    bool wheelsStopped = false;
};

/// The flags the rules keep through a flight.
struct CalloutState {
    bool mOffHac = false;
    bool mOffRunwayTouchdown = false;
    bool mPassing = false;  ///< the 12000 ft variant
    int mThereWeGo = 8000;  ///< the altitude call-out that gets the extra line
};

using CalloutRequest = std::function<void(Clip, RadioQueue::EQueueMode)>;

/// One frame of the call-out rules, after the ring has been served: each rule that holds asks `request` for its clip.
void RunCalloutRules(const CalloutInputs& in, CalloutState& state, const CalloutRequest& request);

}  // namespace qlor
