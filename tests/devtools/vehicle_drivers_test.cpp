/*
 * Drives a small car with simulated keys and reads back its velocity, wheel angles, torques and
 * brakes, then checks which fields of the orbiter's input record an override component replaces. A
 * held key takes effect as frames run, so the car tests hold, run and then read. Expected values
 * count frames of 1/72 s. The override test compares the record with copies taken before its
 * frames ran.
 */
#include "devtools/vehicle_drivers.h"

#include "engine/headset/simulated_headset.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "flight/gear/universal_wheel.h"
#include "flight/orbiter_model.h"
#include "support/flight_fixture.h"

namespace qlor {
namespace {

/// A body of 1,000 kg, weightless and turned 90° to the east, with four wheels that nothing steps.
class ForcesControllerTest : public EngineTest {
protected:
    ForcesControllerTest() {
        SceneObject& car = SceneObject::Create("Car", {.rotation = FromEuler(0, 90, 0)});
        // The wheels below are handed this body, so it must exist before the first of them is
        // added.
        body = car.Add<RigidBody>({.mass = 1000, .useGravity = false});
        car.Add<BoxCollider>();
        const auto wheel = [&](const char* name) -> Handle<UniversalWheel> {
            return car.AddChild(name).Add<UniversalWheel>(UniversalWheel::Setup{.rigidBody = body});
        };
        controller = car.Add<ForcesController>(ForcesController::Setup{wheel("Front left"), wheel("Front right"),
                                                                       wheel("Rear left"), wheel("Rear right")});
        RunFrames(1);
    }

    void Hold(Key key, bool held = true) { SimulatedHeadset::Get().Hold(key, held); }

    std::vector<UniversalWheel*> Wheels() const {
        return {&*controller->frontLeftWheel, &*controller->frontRightWheel, &*controller->rearLeftWheel,
                &*controller->rearRightWheel};
    }

    Handle<RigidBody> body;
    Handle<ForcesController> controller;
};

TEST_F(ForcesControllerTest, KeysPushAlongTheBodysOwnAxesAndOStopsIt) {
    // Turned to the east, forward is +x and right is -z. A force acts from the frame after its key.
    const struct {
        Key key;
        float3 direction;
    } pushes[] = {{Key::U, {1, 0, 0}}, {Key::J, {-1, 0, 0}}, {Key::K, {0, 0, -1}}, {Key::H, {0, 0, 1}}};
    for (auto [key, direction] : pushes) {
        // One frame of O brings the body back to rest. Without it each push would add to the
        // velocity left by the push before.
        Hold(Key::O);
        RunFrames(1);
        Hold(Key::O, false);
        Hold(key);
        RunSeconds(1);
        Hold(key, false);
        // One second is 72 frames and the force misses the first, so 71 steps at 10 m/s² give
        // about 9.86 m/s.
        EXPECT_TRUE(Near(body->Velocity(), direction * 10.0f * (71.0f / 72), 0.01)) << EnumName(key);
        EXPECT_NEAR(controller->GForce, 10 / ForcesController::kStandardGravity, 1e-3) << EnumName(key);
    }
    Hold(Key::O);
    RunFrames(1);
    EXPECT_EQ(body->Velocity(), float3(0));
}

TEST_F(ForcesControllerTest, TheHorizontalAxisSteersTheFrontWheelsByItsCube) {
    Hold(Key::Right);
    RunFrames(12);  // the axis eases to 0.5 in a sixth of a second
    for (UniversalWheel* wheel : Wheels()) {
        const bool front = wheel->Name().starts_with("Front");
        // The cube of 0.5 is 0.125, and 0.125 of the full 32° is 4°. The rear wheels stay
        // straight.
        EXPECT_NEAR(wheel->Object().LocalEulerAngles().y, front ? 0.125f * 32 : 0, 1e-3) << wheel->Name();
    }
    Hold(Key::Right, false);
    Hold(Key::Left);
    RunSeconds(1);
    // A full second takes the axis to -1, whose cube keeps its sign. The remainder maps an angle
    // reported as 328° to -32°, so either form passes.
    EXPECT_NEAR(std::remainder(controller->frontLeftWheel->Object().LocalEulerAngles().y, 360.0f), -32, 1e-3);
}

TEST_F(ForcesControllerTest, TheVerticalAxisDrivesTheRearWheelsOrBrakesAllFour) {
    const struct {
        Key key;
        float frontTorque, rearTorque, brake;
    } cases[] = {{Key::Up, 0, 30'000, 0}, {Key::Down, 0, 0, 25'000}, {Key::None, 0, 0, 0}};
    for (auto [key, frontTorque, rearTorque, brake] : cases) {
        Hold(key);
        RunSeconds(1);
        // No frame runs between this release and the checks, so the wheels still hold what the
        // last frame with the key down gave them.
        Hold(key, false);
        for (UniversalWheel* wheel : Wheels()) {
            const bool front = wheel->Name().starts_with("Front");
            EXPECT_EQ(wheel->axisTorque, front ? frontTorque : rearTorque) << EnumName(key) << " " << wheel->Name();
            EXPECT_EQ(wheel->axisBrake, brake) << EnumName(key) << " " << wheel->Name();
        }
    }
}

class InputChannelOverrideTest : public FlightFixture {};

// Outside a flight, so that nobody else writes the record.
TEST_F(InputChannelOverrideTest, OverridesEveryControlButSteeringWindAndAnEmptyAutopilot) {
    OrbiterModel& model = Model();
    model.inputChannels.Roll = 0.9f;
    // The override leaves its own ArmGear at false, so this true must be gone after the frames:
    // unset switches are written too, not just those that were changed.
    model.inputChannels.ArmGear = true;
    model.inputChannels.AutoPilot.FullAutoland = true;
    model.inputChannels.Wind.Speed = 12;
    InputChannelOverride& override = model.Object().Add<InputChannelOverride>();
    override.Roll = -0.5f;
    override.Pitch = 0.25f;
    override.Yaw = 0.75f;
    override.Rudder = -1;
    override.Speedbrake = 0.9f;
    override.WheelbrakeLeft = 0.2f;
    override.WheelbrakeRight = 0.3f;
    override.DeployGear = override.ArmChute = override.JettisonChute = true;
    override.ActiveHydraulicsSystems = 1;
    model.inputChannels.NoseWheelSteering = 0.4f;
    // These are copies, not references, so they keep the state from before the override ran.
    const AutoPilotConfiguration automation = model.inputChannels.AutoPilot;
    const WindParameters wind = model.inputChannels.Wind;
    RunFrames(2);

    // A reference, so the last check below sees the values of the later frame without fetching the
    // record again.
    const InputChannels& channels = model.inputChannels;
    EXPECT_EQ(std::tuple(channels.Roll, channels.Pitch, channels.Yaw, channels.Rudder),
              std::tuple(-0.5f, 0.25f, 0.75f, -1.0f));
    EXPECT_EQ(std::tuple(channels.Speedbrake, channels.WheelbrakeLeft, channels.WheelbrakeRight),
              std::tuple(0.9f, 0.2f, 0.3f));
    EXPECT_EQ(std::tuple(channels.ArmGear, channels.DeployGear, channels.ArmChute, channels.DeployChute,
                         channels.JettisonChute),
              std::tuple(false, true, true, false, true));
    EXPECT_EQ(channels.ActiveHydraulicsSystems, 1);
    EXPECT_EQ(channels.NoseWheelSteering, 0.4f);
    EXPECT_EQ(channels.AutoPilot, automation);
    EXPECT_EQ(channels.Wind, wind);

    // Once the optional holds a value, the whole configuration replaces the record's; while it was
    // empty the record kept its own.
    override.AutoPilot = AutoPilotConfiguration{.FullAutoland = true, .Wheelbrakes = false};
    RunFrames(1);
    EXPECT_EQ(channels.AutoPilot, *override.AutoPilot);
}

}  // namespace
}  // namespace qlor
