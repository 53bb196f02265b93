/*
 * Loads developer scenes by name and drives the rover in them with the keys of the simulated
 * headset. The fixture registers and loads the behaviours scene before each test, and the physics
 * then runs in simulated time: the rover first settles for two seconds, and after that its wheels,
 * speed and position are checked. One test goes on to the flat world and compares the height at
 * which the rover rests there.
 */
#include "devtools/scenes/developer_scenes.h"

#include "devtools/diagnostics.h"
#include "devtools/vehicle_drivers.h"
#include "engine/headset/simulated_headset.h"
#include "engine/physics/rigid_body.h"
#include "flight/gear/universal_wheel.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

class BehavioursSceneTest : public EngineTest {
protected:
    BehavioursSceneTest() {
        RegisterDeveloperScene("behaviours");
        Scene::Get().Load("behaviours");
        rover = Scene::Get().FindByName("Rover");
        // The gravity check takes a batch of a million samples a frame, which would slow down
        // these tests of many seconds for nothing.
        Scene::Get().FindByName("Diagnostics")->Get<GravityTest>().SetEnabled(false);
    }

    void Hold(Key key, double seconds) {
        SimulatedHeadset::Get().Hold(key, true);
        RunSeconds(seconds);
        SimulatedHeadset::Get().Hold(key, false);
    }

    // A length has no sign, so a rover rolling backwards counts as moving too.
    float Speed() const { return glm::length(rover->Get<RigidBody>().Velocity()); }

    Handle<SceneObject> rover;
};

TEST_F(BehavioursSceneTest, TheRoverSettlesOnItsWheelsDrivesForwardAndBrakesToAStop) {
    RunSeconds(2);
    for (UniversalWheel* wheel : rover->FindAllInTree<UniversalWheel>()) {
        EXPECT_TRUE(wheel->contact) << wheel->Name();
        // The springs must carry weight, but not be pressed together beyond 0.2.
        EXPECT_GT(wheel->compression, 0.05f) << wheel->Name();
        EXPECT_LT(wheel->compression, 0.2f) << wheel->Name();
    }
    EXPECT_LT(Speed(), 0.05f);

    // Taken after the rover has settled, so the drop onto the wheels is not counted as driving.
    const float3 start = rover->Position();
    Hold(Key::Up, 2);
    const float3 driven = rover->Position() - start;
    EXPECT_GT(driven.z, 2) << Format("{0}", driven);
    EXPECT_LT(std::abs(driven.x), 0.1f * driven.z);
    EXPECT_GT(Speed(), 1);

    // The key is held for longer than the drive took, and the rover must end at rest and not go
    // into reverse.
    Hold(Key::Down, 3);
    EXPECT_LT(Speed(), 0.1f);
    // 0.99 allows a tilt of about 8 degrees.
    EXPECT_GT(rover->Up().y, 0.99f) << "on its wheels";
}

// The flat world's terrain keeps a level plane under the rover at the height of the plane itself, where the behaviours
// scene has its floor: the rover settles on it as it does there.
TEST_F(BehavioursSceneTest, TheRoverSettlesOnTheFlatWorldsGroundAsOnTheFloor) {
    RunSeconds(2);
    // The height is kept as a number because loading the next scene replaces this rover.
    const float onTheFloor = rover->Position().y;
    RegisterDeveloperScene("flat-world");
    Scene::Get().Load("flat-world");
    RunFrames(1);
    // The handle from the fixture belongs to the behaviours scene, so the rover has to be looked
    // up again by the same name.
    rover = Scene::Get().FindByName("Rover");
    ASSERT_TRUE(FixedReferenceFrame::INSTANCE()->flat);
    RunSeconds(2);
    for (UniversalWheel* wheel : rover->FindAllInTree<UniversalWheel>()) {
        EXPECT_TRUE(wheel->contact) << wheel->Name();
        EXPECT_GT(wheel->compression, 0.05f) << wheel->Name();
    }
    EXPECT_LT(Speed(), 0.05f);
    EXPECT_NEAR(rover->Position().y, onTheFloor, 0.01f);
    EXPECT_GT(rover->Up().y, 0.999f);
}

TEST_F(BehavioursSceneTest, NamesItsScenesAndRefusesOthers) {
    // ElementsAre compares the order as well, so a new scene has to be added here at its place in
    // the list.
    EXPECT_THAT(DeveloperSceneNames(),
                testing::ElementsAre("behaviours", "orbit", "terrain-preview", "terrain-origin", "flat-world"));
    EXPECT_EQ(MessageOf<ArgumentError>([] { RegisterDeveloperScene("garden"); }), "There is no developer scene garden");
}

}  // namespace
}  // namespace qlor
