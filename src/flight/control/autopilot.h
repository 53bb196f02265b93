#pragma once

#include "engine/math/math.h"
#include "flight/control/channels.h"

namespace qlor {

class Navigation;

/// The digital autopilot of one flight. Each step it turns the pilot's channels into `CommandChannels`, which the
/// actuators, gear and chute follow; the channels' `AutoPilotConfiguration` says how much it does on its own.
class AutoPilot {
public:
    /// What the autopilot knows of the vehicle in one step.
    struct Sensors {
        const Navigation& navigation;
        float3 velocity{0};      ///< m/s, scene axes
        float3 acceleration{0};  ///< the accelerometer: m/s², body axes
        float3 wind{0};          ///< m/s, scene axes
        float mass = 0;          ///< kg
        bool WOW = false;        ///< the main wheels have touched down
        bool WONG = false;       ///< the nose wheel has
        bool speedbrakeStuckClosed = false;
    };

    /// Writes the gear flags of `controlChannels` and, in full autoland, moves its stick.
    void ComputeDAPCommands(InputChannels& controlChannels, const Sensors& sensors, float deltaT);

    /// Degrees per second between two (roll, pitch, heading), each the short way round.
    static float3 ComputeAttitudeRates(float3 current, float3 previous, float deltaT);
    /// |input| to the power of `exponent`, with the input's sign.
    static float channelCurve(float input, float exponent);

    /// 1 once the speed brake has been given its one setting for the landing, else 0.
    int SmartSpeedbrakeState() const { return mSmartSpeedbrakeState; }
    /// True for the one step in which the alarm for lost augmentation is to sound.
    bool SoundsDisengageAlarm() const { return mSoundsAlarm; }

    InputChannels CommandChannels;

private:
    void ComputeSASCommands(const InputChannels& pilot, const Sensors& sensors, float deltaT);
    void Augment(const InputChannels& pilot, const Sensors& sensors, float deltaT);
    void MeasureRates(const AttitudeDirection& attitude, float deltaT);
    float3 RateErrors(float rollDemand, float pitchDemand, const Sensors& sensors) const;
    void IntegrateRateErrors(float3 errors, float deltaT);
    void UpdateAlarm(bool degraded);
    void HoldSpeed(const Sensors& sensors, float deltaT);
    void RollOut(const InputChannels& pilot, const Sensors& sensors, float deltaT);
    void SlowDown(const InputChannels& pilot, const Sensors& sensors);

    float3 mAttitude{0};  ///< (roll, pitch, heading) in degrees, and its two derivatives
    float3 mAttitudeRates{0};
    float3 mAttitudeRatesDot{0};
    bool mDapInit = true;
    float mGain = 0;        ///< fades the augmentation in over the first second
    float dSpeedError = 0;  ///< kt/s, filtered
    float speedError = 0;   ///< kt, positive when fast
    float mAutoRolloutDeceleration = 0;
    float mSASAlarmLastPlayed = 0;
    bool mSASAlarmActive = false;
    bool mSoundsAlarm = false;
    int mSmartSpeedbrakeState = 0;
};

}  // namespace qlor
