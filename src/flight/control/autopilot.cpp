/*
 * Turns the pilot's channels into `CommandChannels` once per step, in stages where a later one may
 * overwrite an earlier one. Gear automation and autoland write into the pilot's channels first, so
 * the stages after them treat autoland as a pilot's stick. Next come augmentation or the plain
 * shaped stick, then speed brake control, and last the rollout and braking that start with wheel
 * contact. `CommandChannels` persists between steps and doubles as the integrator of the rate and
 * speed loops, so clearing it would lose their state.
 */
#include "flight/control/autopilot.h"

#include <algorithm>
#include <cmath>

#include "app/debug_readouts.h"
#include "engine/core/log.h"
#include "flight/constants.h"
#include "flight/guidance/navigation.h"
#include "flight/qlor_time.h"

namespace qlor {
namespace {

using Sensors = AutoPilot::Sensors;
using ChuteMode = AutoPilotConfiguration::CHUTE_AUTO_MODE;

constexpr float kArmGearFt = 2000;
constexpr float kDeployGearFt = 300;
constexpr float kSmartSpeedbrakeFt = 2900;
constexpr float kDeployChuteKeas = 195;
constexpr float kDerotateKeas = 185;
constexpr float kJettisonChuteKeas = 55;
constexpr float kMaxBank = 55;  // degrees
constexpr float kMaxAugmentedCommand = 0.8f;
constexpr float kNoseHeldDown = -0.2857f;

void OperateGear(InputChannels& channels, const Sensors& sensors) {
    // Without a speed brake, the gear is the only drag there is to add.
    const auto dueBelow = [&](float feet) {
        return sensors.navigation.AltitudeFt < feet || sensors.speedbrakeStuckClosed;
    };
    // With the automation on, the flag is rewritten each step, so the pilot's own setting has no
    // effect.
    if (channels.AutoPilot.ArmGear) channels.ArmGear = dueBelow(kArmGearFt);
    if (channels.AutoPilot.DeployGear) channels.DeployGear = dueBelow(kDeployGearFt);
}

float GlideslopePitch(const Navigation& nav) {
    const float pitch = 0.2f * nav.mGuidance.unscaledNzCommand + 0.8f * nav.mGuidance.nzCommandRate;
    const float h = nav.AltitudeFt;
    // An extra pull-up that depends on height alone: about 0.34 just below 1900 ft, 0.18 at 1000
    // ft and -0.03 at the ground.
    const float pullUp = h < 1900 ? 6.172839e-8f * h * h + 0.0005f * std::min(300.0f, h) - 0.03f : 0;
    return pitch + pullUp;
}

float AutolandPitch(const Sensors& sensors) {
    const Navigation& nav = sensors.navigation;
    if (sensors.WOW && nav.EquivalentAirspeedKnots < kDerotateKeas) {
        // Lowers the nose gently: -0.4 at 185 KEAS, easing to -0.2 at 155 KEAS and below.
        return Lerp(-2.0f, -1.0f, Clamp01((kDerotateKeas - nav.EquivalentAirspeedKnots) / 30)) / 5;
    }
    // 0 at 90 ft and 1 from 45 ft down. In between, control passes from glideslope following to
    // holding a vertical speed; halfway, at 67.5 ft, the wanted climb is -2.8 m/s.
    const float flare = Clamp01((90 - nav.AltitudeFt) / 45);
    const float wantedClimb = Lerp(-5.0f, -0.6f, flare);  // m/s
    return Lerp(GlideslopePitch(nav), 0.05f * (wantedClimb - nav.mVelocity.y), flare);
}

void FlyAutoland(InputChannels& channels, const Sensors& sensors) {
    const Navigation& nav = sensors.navigation;
    // A bank error of 10 degrees gives half stick.
    channels.Roll = 0.05f * (nav.mGuidance.unscaledBankCmd - nav.AttitudeDirection.roll);
    channels.Pitch = AutolandPitch(sensors);
    // On the ground `RollOut` zeroes roll and steers by yaw, so the bank correction is handed over
    // to that channel.
    if (sensors.WONG) channels.Yaw = channels.Roll;
}

/// Fades the stick out as the bank that one more second of rolling would reach nears the limit.
float LimitRoll(float stick, float roll, float rollRate) {
    // At 45 degrees of bank and no roll rate, the stick is held to 0.5 toward the limit but keeps
    // its full range away from it. At 60 degrees the upper bound is -0.25, which rolls the vehicle
    // back. The bound for the lower limit never exceeds the other, as `std::clamp` requires.
    const auto allowance = [&](float limit) { return std::clamp((limit - roll - rollRate) / 20, -1.0f, 1.0f); };
    return std::clamp(0.75f * stick, allowance(-kMaxBank), allowance(kMaxBank));
}

/// 1 below 100 ft or from 190 KEAS; 0 at 170 KEAS above 200 ft, where holding the attitude would stall the wing.
float AugmentationAuthority(const Navigation& nav) {
    // At 180 KEAS and 500 ft the speed term is 0.5 and the height term 0, giving an authority of
    // 0.71.
    return std::sqrt(
        Clamp01(Clamp01(0.05f * (nav.EquivalentAirspeedKnots - 170)) + Clamp01(2 - 0.01f * nav.AltitudeFt)));
}

/// The speed brake setting that leaves the right energy for touchdown.
float SmartSpeedbrake(const Sensors& sensors) {
    const Navigation& nav = sensors.navigation;
    const float speed = length(nav.mVelocity);
    const float height = nav.AltitudeFt * Constants::FeetToMeters;
    const float3 wind = nav.ToRunwayAxes(sensors.wind);
    LogInfo("[Smart speedbrakr] v={0} h={1} w={2}", speed, height, wind);

    // Kinetic plus potential energy in joules. Without wind, 2e9 gives a setting of 0.22 and 2.4e9
    // gives 0.62; the upper limit of 0.75 is reached at 2.53e9.
    const float energy = 0.5f * sensors.mass * speed * speed + Constants::Gravity * sensors.mass * height;
    // The two directions weigh differently: a `wind.z` of 10 m/s takes 0.3 off the setting, while
    // -10 adds 0.15.
    const float headwindAllowance = (wind.z >= 0 ? -0.03f : -0.015f) * wind.z;
    return std::clamp(0.4f * (energy - 2e9f) / 4e8f + 0.22f + headwindAllowance, 0.0f, 0.75f);
}

// Softens the stick around its centre: 0.5 becomes 0.25, and full stick stays full.
float Shaped(float stick) { return AutoPilot::channelCurve(stick, 2); }

}  // namespace

void AutoPilot::ComputeDAPCommands(InputChannels& controlChannels, const Sensors& sensors, float deltaT) {
    OperateGear(controlChannels, sensors);
    if (controlChannels.AutoPilot.FullAutoland) FlyAutoland(controlChannels, sensors);
    ComputeSASCommands(controlChannels, sensors, deltaT);

    if (sensors.WONG) {
        // Runs before `SlowDown`, which brakes with the deceleration command worked out here.
        RollOut(controlChannels, sensors, deltaT);
    } else {
        // Cleared while the nose wheel is up, so braking builds up from zero after a bounce.
        mAutoRolloutDeceleration = 0;
    }
    if (sensors.WOW) {
        SlowDown(controlChannels, sensors);
    } else {
        // The brakes must be released explicitly, because `ComputeSASCommands` does not write
        // these channels and the last values would stay.
        CommandChannels.WheelbrakeLeft = CommandChannels.WheelbrakeRight = 0;
    }
    if (controlChannels.AutoPilot.JettisonChute && sensors.navigation.EquivalentAirspeedKnots < kJettisonChuteKeas) {
        CommandChannels.JettisonChute = true;
    }
}

float3 AutoPilot::ComputeAttitudeRates(float3 current, float3 previous, float deltaT) {
    float3 change = current - previous;
    // Takes the short way round: from 359 to 1 degrees the raw change of -358 becomes 2. `deltaT`
    // must not be 0.
    for (int axis = 0; axis < 3; ++axis) {
        if (change[axis] < -180) change[axis] += 360;
        if (change[axis] > 180) change[axis] -= 360;
    }
    return change / deltaT;
}

float AutoPilot::channelCurve(float input, float exponent) {
    // The power is taken of the magnitude because an even exponent would lose the sign and a
    // fractional one is undefined for negative input.
    return std::copysign(std::pow(std::abs(input), exponent), input);
}

void AutoPilot::ComputeSASCommands(const InputChannels& pilot, const Sensors& sensors, float deltaT) {
    const AutoPilotConfiguration& automation = pilot.AutoPilot;
    InputChannels& command = CommandChannels;
    // Cleared before either branch, so the alarm lasts one step even if augmentation is switched
    // off right after it.
    mSoundsAlarm = false;

    if (automation.StabilityAugmentation || automation.FullAutoland) {
        Augment(pilot, sensors, deltaT);
    } else {
        command.Pitch = Shaped(pilot.Pitch);
        command.Roll = Shaped(pilot.Roll);
        command.Rudder = Shaped(pilot.Rudder);
        command.Yaw = Shaped(pilot.Yaw);
    }

    if (automation.Speedbrake || automation.FullAutoland) {
        HoldSpeed(sensors, deltaT);
    } else {
        command.Speedbrake = pilot.Speedbrake;
    }

    // Copied afresh each step. Chute flags and nose wheel steering set by the later stages are
    // overwritten here, so those stages must set them again in each step.
    command.Wind = pilot.Wind;
    command.ArmChute = pilot.ArmChute;
    command.ArmGear = pilot.ArmGear;
    command.DeployChute = pilot.DeployChute;
    command.DeployGear = pilot.DeployGear;
    command.JettisonChute = pilot.JettisonChute;
    command.NoseWheelSteering = pilot.NoseWheelSteering;
}

/// The stick commands rates, not deflections. The pilot's channels are left alone, so every step of a frame starts
/// from the same stick.
void AutoPilot::Augment(const InputChannels& pilot, const Sensors& sensors, float deltaT) {
    const Navigation& nav = sensors.navigation;
    MeasureRates(nav.BiasedAttitudeDirection, deltaT);
    mGain = std::min(1.0f, mGain + deltaT);

    // On the main wheels the stick no longer rolls the vehicle; the demand levels the wings
    // instead, with -0.5 for a bank of 10 degrees.
    const float rollDemand = sensors.WOW ? -0.05f * nav.BiasedAttitudeDirection.roll
                                         : LimitRoll(pilot.Roll, nav.AttitudeDirection.roll, mAttitudeRates.x);
    IntegrateRateErrors(RateErrors(rollDemand, pilot.Pitch, sensors), deltaT);

    const float authority = AugmentationAuthority(nav);
    UpdateAlarm(authority < 1);
    InputChannels& command = CommandChannels;
    // The blend is written back into the integrator's own channel, so at reduced authority the
    // integral is drawn toward the shaped stick and does not drift away from it.
    command.Pitch = Lerp(Shaped(pilot.Pitch), command.Pitch, authority);
    command.Roll = Lerp(Shaped(rollDemand), command.Roll, authority);
    command.Rudder = Lerp(Shaped(pilot.Rudder), command.Rudder, authority);
    command.Yaw = Lerp(Shaped(pilot.Yaw), pilot.Yaw, authority);
}

void AutoPilot::MeasureRates(const AttitudeDirection& attitude, float deltaT) {
    const float3 angles(attitude.roll, attitude.pitch, attitude.heading);
    // The first step has no earlier attitude to compare with, so its rates are taken as zero.
    const float3 rates = mDapInit ? float3(0) : ComputeAttitudeRates(angles, mAttitude, deltaT);
    mDapInit = false;
    // Must come before `mAttitudeRates` is replaced, since it needs the previous rates.
    mAttitudeRatesDot = (rates - mAttitudeRates) / deltaT;
    mAttitudeRates = rates;
    mAttitude = angles;
}

float3 AutoPilot::RateErrors(float rollDemand, float pitchDemand, const Sensors& sensors) const {
    const float bank = sensors.navigation.AttitudeDirection.roll * kDegToRad;
    const float cosBank = std::cos(bank);
    const float groundSpeed = length(float2(sensors.velocity.x, sensors.velocity.z));
    // The heading rate of a turn without sideslip: 30 degrees of bank at 100 m/s needs about 3.2
    // degrees per second. The test avoids dividing by zero at rest.
    const float coordinatedTurnRate =
        groundSpeed > 0 ? kRadToDeg * Constants::Gravity * std::tan(bank) / groundSpeed : 0;
    // A demand of 1 asks for 40 degrees per second of roll or 5 of pitch. Bank reduces the pitch
    // rate, to 1.25 at 60 degrees. The terms with `mAttitudeRatesDot` damp the response.
    return {40 * rollDemand - mAttitudeRates.x - 0.4f * mAttitudeRatesDot.x,
            cosBank * cosBank * 5 * pitchDemand - mAttitudeRates.y - 0.3f * mAttitudeRatesDot.y,
            0.5f * (coordinatedTurnRate - mAttitudeRates.z) - 0.2f * mAttitudeRatesDot.z};
}

void AutoPilot::IntegrateRateErrors(float3 errors, float deltaT) {
    const auto integrate = [&](float& channel, float error, float trimRate) {
        // The second term moves the channel at a fixed rate in the error's direction, so small
        // errors are still worked off. A roll error of 10 over 0.02 s adds 0.04 + 0.002.
        channel += 0.2f * error * deltaT + (error > 0 ? trimRate : -trimRate) * deltaT;
        // While `mGain` is below 1 it scales the stored sum again in each step, holding it near
        // zero. The clamp keeps the integral from winding up.
        channel = std::clamp(mGain * channel, -kMaxAugmentedCommand, kMaxAugmentedCommand);
    };
    InputChannels& command = CommandChannels;
    integrate(command.Roll, errors.x, 0.1f);
    integrate(command.Pitch, errors.y, 0.1f);
    integrate(command.Rudder, errors.z, 0.01f);

    // Roll and pitch share the elevons, and roll comes first.
    const float leftForPitch = 1 - command.Roll * command.Roll;
    // With roll at 0.8, 0.36 is left: a pitch of 0.7 has a square of 0.49, exceeds that and is cut
    // to 0.25.
    if (command.Pitch * command.Pitch > leftForPitch) command.Pitch *= leftForPitch;
}

void AutoPilot::UpdateAlarm(bool degraded) {
    const float now = QLorTime::SimulatedTime();
    // Sounds only on the change to degraded, and only if more than a second has passed since the
    // last alarm, so hovering around the threshold does not repeat it at once. `mSASAlarmActive`
    // is updated last because this test needs its old value.
    mSoundsAlarm = degraded && !mSASAlarmActive && now > mSASAlarmLastPlayed + 1;
    if (mSoundsAlarm) mSASAlarmLastPlayed = now;
    mSASAlarmActive = degraded;
}

void AutoPilot::HoldSpeed(const Sensors& sensors, float deltaT) {
    const Navigation& nav = sensors.navigation;
    const float error = nav.EquivalentAirspeedKnots - std::min(0.9f * nav.mMachKeas, nav.mGlideslope.speed);
    // Dividing by the *smaller* step overstates the rate at headset rates; the loop is tuned with that.
    dSpeedError = (1 - 3 * deltaT) * dSpeedError + 3 * deltaT * (error - speedError) / std::min(0.01f, deltaT);
    // Stored after the derivative above, which needs the error of the previous step.
    speedError = error;

    float& speedbrake = CommandChannels.Speedbrake;
    if (nav.AltitudeFt > kSmartSpeedbrakeFt) {
        // The channel itself accumulates: 20 kt too fast with a steady error opens the brake by
        // 0.01 in a step of 0.02 s.
        speedbrake = Clamp01(speedbrake + 0.25f * deltaT * 0.1f * (error + dSpeedError));
    } else if (mSmartSpeedbrakeState == 0) {
        // Set once and then held. The state never returns to 0, so climbing above the height and
        // descending again gives no second setting.
        speedbrake = SmartSpeedbrake(sensors);
        mSmartSpeedbrakeState = 1;
    }
}

/// On all three wheels: holds the nose down, steers, and from the runway's midpoint brakes for a steady deceleration.
void AutoPilot::RollOut(const InputChannels& pilot, const Sensors& sensors, float deltaT) {
    InputChannels& command = CommandChannels;
    if (pilot.AutoPilot.DeployChute == ChuteMode::LATE_DEPLOY) command.DeployChute = true;
    // Replaces what the augmentation computed for roll and pitch earlier in the step.
    command.Roll = 0;
    command.Pitch = kNoseHeldDown;

    const float knots = length(sensors.velocity) * Constants::MetersPerSecondToKtots;
    const float pastMidpointFt = sensors.navigation.mPosition.z;
    if (pastMidpointFt <= 0) {
        mAutoRolloutDeceleration = 0;
    } else if (knots < 140) {
        const float wanted = knots < 40 ? 6 : 9;  // ft/s²
        const float felt = length(float2(sensors.acceleration.x, sensors.acceleration.z)) * Constants::MetersToFeet;
        // Integrates toward the wanted deceleration: a shortfall of 4 ft/s² adds 0.4 per second.
        // From 140 knots up the value is left as it was, until 2500 ft past the midpoint calls for
        // full braking.
        mAutoRolloutDeceleration += 0.1f * (wanted - felt) * deltaT;
    } else if (pastMidpointFt > 2500) {
        mAutoRolloutDeceleration = 1;
    }
    // Steering authority grows as speed falls: none at 150 knots, half at 100, full from 50 down.
    command.NoseWheelSteering = pilot.Yaw * Clamp01(0.01f * (150 - knots));
}

/// On the main wheels: speed brake, chute and differential braking.
void AutoPilot::SlowDown(const InputChannels& pilot, const Sensors& sensors) {
    const AutoPilotConfiguration& automation = pilot.AutoPilot;
    InputChannels& command = CommandChannels;
    // Comes after `HoldSpeed` in the step, so full speed brake replaces the setting held for the
    // landing.
    if (automation.Speedbrake) command.Speedbrake = 1;
    command.Rudder = pilot.Yaw;
    if (automation.ArmChute) command.ArmChute = true;
    if (automation.DeployChute == ChuteMode::NOMINAL_DEPLOY &&
        sensors.navigation.EquivalentAirspeedKnots < kDeployChuteKeas) {
        command.DeployChute = true;
    }
    const float steering = 0.25f * pilot.Yaw;
    float2 brakes(pilot.WheelbrakeLeft, pilot.WheelbrakeRight);
    if (automation.Wheelbrakes) {
        // With a deceleration of 0.5 and full yaw the brakes get 0.25 and 0.75. Before the
        // midpoint the deceleration is 0, so only the yaw brakes: the left's -0.25 is clamped to 0
        // and the right gets 0.25.
        brakes = {mAutoRolloutDeceleration - steering, mAutoRolloutDeceleration + steering};
        DebugReadouts::Get().wheelbrakes = brakes;
    }
    command.WheelbrakeLeft = Clamp01(brakes.x);
    command.WheelbrakeRight = Clamp01(brakes.y);
}

}  // namespace qlor
