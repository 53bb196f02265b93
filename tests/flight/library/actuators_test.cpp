/*
 * Tests a single actuator by hand first, its motion, its command mapping and its detents, and then
 * a whole aircraft whose actuators take their commands from the keys. A command only sets a goal;
 * the value follows it at a limited rate in the physics step and is then applied to the target
 * transforms. In the scene tests the command therefore comes one frame before the first motion.
 */
#include "engine/headset/simulated_headset.h"
#include "flight/library/actuator_behaviour.h"
#include "support/engine_test.h"

namespace qlor::Physics {
namespace {

TEST(GenericActuator, MovesAtItsRatesAndStopsAtItsCommandOrItsLimit) {
    // The defaults are a travel from -30 to 30 and a rate of 100 a second. From 30 towards -100,
    // half a second covers 50 and reaches -20, and nine seconds end at the limit of -30, not at
    // the command.
    const struct {
        float start, command, seconds, reaches;
    } cases[] = {{0, 50, 0.1f, 10}, {0, 50, 1, 30}, {0, 5, 1, 5}, {30, -100, 0.5f, -20}, {30, -100, 9, -30}};
    for (const auto [start, command, seconds, reaches] : cases) {
        Actuator actuator{.CurrentValue = start, .CommandValue = command};
        actuator.Move(seconds);
        EXPECT_FLOAT_EQ(actuator.CurrentValue, reaches) << start << " to " << command << " in " << seconds << " s";
    }
    // One second up at 10 reaches 10, short of the command. Half a second down at 40 then takes
    // off 20.
    Actuator slow{.IncreaseRate = 10, .DecreaseRate = 40};
    slow.CommandValue = 20;
    slow.Move(1);
    slow.CommandValue = -20;
    slow.Move(0.5f);
    EXPECT_FLOAT_EQ(slow.CurrentValue, -10) << "each direction has its own rate";
}

TEST(GenericActuator, MapsANormalizedCommandOntoItsTravel) {
    Actuator actuator;
    // The value's place within the given range is carried over to the travel: 0.5 is three
    // quarters of the way from -1 to 1, and three quarters of the way from -30 to 30 is 15.
    actuator.SetNormalizedCommand(0.5f, -1, 1);
    EXPECT_FLOAT_EQ(actuator.CommandValue, 15);
    Actuator brake{.Min = 0, .Max = 1};
    brake.SetNormalizedCommand(0.25f, 0, 1);
    EXPECT_FLOAT_EQ(brake.CommandValue, 0.25f);
    brake.SetNormalizedCommand(-1, -1, 1);
    EXPECT_FLOAT_EQ(brake.CommandValue, 0);
}

TEST(GenericActuator, StepsBetweenDetentsAndToItsLimits) {
    // The command starts between two detents, so the first step up goes to the next one above, 10,
    // and not to a neighbour of the nearest.
    Actuator flaps{.CommandValue = 5, .DiscreteValues = {0, 10, 20}};
    const auto step = [&](float value) {
        flaps.StepDiscrete(value);
        return flaps.CommandValue;
    };
    EXPECT_EQ(step(1), 10);
    EXPECT_EQ(step(1), 20);
    EXPECT_EQ(step(1), 20) << "nothing above the last";
    EXPECT_EQ(step(0.5f), 20) << "only exactly 1 or -1 steps";
    EXPECT_EQ(step(-1), 10);
    EXPECT_EQ(step(-1), 0);
    EXPECT_EQ(step(-1), 0) << "nothing below the first";
    flaps.CommandValue = 25;
    EXPECT_EQ(step(-1), 20) << "from beyond the detents";

    flaps.MoveToLimit(1);
    EXPECT_EQ(flaps.CommandValue, 30);
    // Only a full 1 or -1 moves to a limit, so 0.9 leaves the command where it was.
    flaps.MoveToLimit(0.9f);
    EXPECT_EQ(flaps.CommandValue, 30);
    flaps.MoveToLimit(-1);
    EXPECT_EQ(flaps.CommandValue, -30);
}

TEST(BasicWingedAircraftActuators, GainShapesTheStick) {
    // The input is scaled by 1.5, so two thirds already give full deflection and larger inputs are
    // clamped. The dead band of 0.01 therefore ends between 0.0066 and 0.0067 of the stick.
    const struct {
        float input, gain;
    } cases[] = {{0.5f, 0.55876f}, {-0.5f, -0.55876f}, {2.0f / 3, 1}, {0.9f, 1}, {-5, -1}, {0.0066f, 0}, {0, 0}};
    for (const auto [input, gain] : cases) {
        EXPECT_NEAR(BasicWingedAircraftActuators::gain(input, 0.01f, 1, 2), gain, 1e-5f) << input;
    }
    EXPECT_GT(BasicWingedAircraftActuators::gain(0.0067f, 0.01f, 1, 2), 0) << "just outside the dead band";
    EXPECT_EQ(BasicWingedAircraftActuators::gain(0.5f, 0.01f, 7, 2),
              BasicWingedAircraftActuators::gain(0.5f, 0.01f, 1, 2))
        << "the factor is not used";
    // With no dead band and an exponent of 1, just the scaling by 1.5 is left.
    EXPECT_NEAR(BasicWingedAircraftActuators::gain(0.5f, 0, 1, 1), 0.75f, 1e-6f);
}

class ActuatorSceneTest : public EngineTest {
protected:
    ActuatorSceneTest() {
        SceneObject& model = SceneObject::Create("Aircraft");
        aileron = &model.AddChild("Aileron", {.position = {1, 2, 3}});
        elevator = &model.AddChild("Elevator", {.position = {1, 2, 3}});
        aircraft = &model.Add<BasicWingedAircraftActuators>();
        QLorPhysics::INSTANCE()->doWarmup = false;
    }

    static void Hold(Key key, bool held) { SimulatedHeadset::Get().Hold(key, held); }

    SceneObject* aileron;
    SceneObject* elevator;
    BasicWingedAircraftActuators* aircraft;
};

TEST_F(ActuatorSceneTest, TheAxesDriveAileronsAndElevatorsAndTheThrottleOpens) {
    using Target = Actuator::Target;
    aircraft->Ailerons.Targets = {{.transform = aileron, .dof = Target::Dof::ROTATE, .axis = Target::Axis::Z}};
    aircraft->Elevators.Targets = {
        {.transform = elevator, .dof = Target::Dof::TRANSLATE, .axis = Target::Axis::Y, .negative = true}};
    Actuator& added = aircraft->addActuator({.CommandValue = 7});
    // Nine actuators are built in, and an added one goes to the end of the list.
    EXPECT_EQ(aircraft->Actuators().size(), 10);
    EXPECT_EQ(aircraft->Actuators().front(), &aircraft->Ailerons);
    EXPECT_EQ(aircraft->Actuators().back(), &added);

    Hold(Key::Right, true);
    Hold(Key::Up, true);
    RunFrames(1);  // The frame's update commands, and the next frame's step moves.
    RunFrames(9);
    EXPECT_FLOAT_EQ(aircraft->Ailerons.CommandValue, 30);
    // Ten frames give nine moves of 100/72 each, which is 12.5.
    EXPECT_NEAR(aircraft->Ailerons.CurrentValue, 100.0f * 9 / 72, 1e-3f);
    EXPECT_NEAR(aircraft->Elevators.CurrentValue, -100.0f * 9 / 72, 1e-3f) << "up on the stick is nose down";
    EXPECT_TRUE(Near(aileron->LocalRotation() * kRight, FromEuler(0, 0, 12.5f) * kRight));
    // The value is -12.5 and the target is negative, so the part moves up by 12.5. The x, y and z
    // that it was created with are lost.
    EXPECT_TRUE(Near(elevator->LocalPosition(), {0, 12.5f, 0}, 1e-3)) << "the whole position is replaced";
    EXPECT_FLOAT_EQ(added.CurrentValue, 7);

    RunSeconds(1);
    EXPECT_FLOAT_EQ(aircraft->Ailerons.CurrentValue, 30);
    EXPECT_FLOAT_EQ(aircraft->Throttle.CurrentValue, 1);
    EXPECT_FLOAT_EQ(aircraft->LeftWheelBrake.CurrentValue, 0);

    Hold(Key::Right, false);
    RunFrames(2);
    EXPECT_FLOAT_EQ(aircraft->Ailerons.CommandValue, 0) << "the axis is read raw, not eased";
}

TEST_F(ActuatorSceneTest, ATargetOnNoAxisStopsTheStep) {
    const auto noAxis = static_cast<Actuator::Target::Axis>(3);  // NOLINT(clang-analyzer-optin.core.EnumCastOutOfRange)
    aircraft->Rudder.Targets = {{.transform = aileron, .axis = noAxis}};
    // The rudder has no command, so the throw comes from applying the target and not from a
    // motion.
    EXPECT_THROW(aircraft->Rudder.Move(0.1f), InvalidOperationError);
}

TEST_F(ActuatorSceneTest, TriggersFireOnTheirEdges) {
    using Mode = BasicWingedAircraftActuators::TriggerMode;
    const struct {
        Mode mode;
        std::vector<bool> held;
        std::vector<float> results;
    } cases[] = {
        {Mode::CONSTANT, {true, false, true}, {1, 0, 1}},
        {Mode::ON_DOWN, {true, false, true, true, false}, {0, 0, 1, 0, 0}},
        {Mode::ON_UP, {true, true, false, false, true, false}, {0, 0, 1, 0, 0, 1}},
    };
    for (const auto& [mode, held, results] : cases) {
        // A new component for each case keeps edges seen in the previous case out of this one. The
        // first reading reports no edge even when the key is already held, as the first entry of
        // ON_DOWN shows.
        BasicWingedAircraftActuators& trigger = SceneObject::Create("Trigger").Add<BasicWingedAircraftActuators>();
        std::vector<float> seen;
        for (const bool down : held) {
            Hold(Key::Right, down);
            RunFrames(1);
            seen.push_back(trigger.getTrigger("Horizontal", mode));
        }
        EXPECT_EQ(seen, results) << static_cast<int>(mode);
    }
    EXPECT_THROW(aircraft->getTrigger("Fire1", Mode::CONSTANT), ArgumentError);
}

}  // namespace
}  // namespace qlor::Physics
