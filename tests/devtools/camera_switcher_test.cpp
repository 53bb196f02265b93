/*
 * Checks how keys and mouse drive the camera switcher: C shows the next camera, X recentres the
 * headset, R loads the scene again, and the mouse turns the view. Input is set on the simulated
 * headset and takes effect as frames run, so a test runs frames between a change of input and the
 * check of its result. The last test puts in a headset that counts as worn, with which the mouse
 * must have no effect.
 */
#include "devtools/camera_switcher.h"

#include "engine/headset/simulated_headset.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

using Utils::CameraSwitcher;

/// Three cameras, the third shown; the first is the one that the mouse turns.
class CameraSwitcherTest : public EngineTest {
protected:
    void Build() {
        for (int i = 0; i < 3; ++i)
            cameras.push_back(&SceneObject::Create(Format("Camera {0}", i), {.active = i == 2}));
        // The switcher gets the list without being told which camera is shown; its index of 2 has
        // to come from the one that is active.
        switcher =
            SceneObject::Create("Switcher").Add<CameraSwitcher>({{cameras[0], cameras[1], cameras[2]}, cameras[0]});
        RunFrames(1);
    }

    std::vector<bool> Shown() const {
        std::vector<bool> shown(cameras.size());
        for (std::size_t i = 0; i < cameras.size(); ++i) shown[i] = cameras[i]->IsActive();
        return shown;
    }

    /// Down in one frame, released in the next, when the switcher acts.
    void Tap(Key key) {
        SimulatedHeadset::Get().Press(key);
        RunFrames(2);
    }

    std::vector<SceneObject*> cameras;
    Handle<CameraSwitcher> switcher;
};

TEST_F(CameraSwitcherTest, CSwitchesToTheNextCameraAndWrapsAround) {
    Build();
    EXPECT_EQ(switcher->ActiveCameraIndex(), 2);
    EXPECT_EQ(Shown(), (std::vector{false, false, true}));
    // From index 2 of three cameras the next is 0, then 1. The camera left behind is hidden in the
    // same step, so one stays shown.
    Tap(Key::C);
    EXPECT_EQ(switcher->ActiveCameraIndex(), 0);
    EXPECT_EQ(Shown(), (std::vector{true, false, false}));
    Tap(Key::C);
    EXPECT_EQ(Shown(), (std::vector{false, true, false}));
}

TEST_F(CameraSwitcherTest, CWithoutCamerasDoesNothing) {
    // The camera list is left empty, so there is no next index to go to, and the key must pass
    // without an error.
    SceneObject::Create("Switcher").Add<CameraSwitcher>({.PovCameraTransform = SceneObject::Create("Eye")});
    RunFrames(1);
    Tap(Key::C);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(CameraSwitcherTest, TheMouseTurnsTheViewWithinItsPitchLimitsUntilCOrXLevelsIt) {
    Build();
    SimulatedHeadset& headset = SimulatedHeadset::Get();
    // A mouse unit turns the view by a quarter of a degree: 40 across gives a yaw of 10, and -100
    // gives a pitch of 25.
    headset.SetMousePosition({40, -100});
    RunFrames(1);
    EXPECT_TRUE(Near(cameras[0]->LocalEulerAngles(), float3(25, 10, 0), 1e-3)) << "up the screen is down the view";
    // 600 units would be a pitch of 150 degrees, which is held at the limit of 80.
    headset.SetMousePosition({40, -600});
    RunFrames(1);
    EXPECT_NEAR(cameras[0]->LocalEulerAngles().x, 80, 1e-3);
    for (Key key : {Key::C, Key::X}) {
        // The mouse moves in a frame of its own and then rests, so during the tap only the key
        // changes the view.
        headset.SetMousePosition({0, 0});
        RunFrames(1);
        Tap(key);
        EXPECT_TRUE(Near(cameras[0]->LocalEulerAngles(), float3(0), 1e-3)) << EnumName(key);
    }
}

TEST_F(CameraSwitcherTest, XRecentresTheHeadset) {
    Build();
    SimulatedHeadset::Get().Look(30, 0);
    RunFrames(1);
    // Without a head that has really turned, the check for a yaw of 0 below would pass for
    // nothing.
    ASSERT_GT(std::abs(ToEuler(SimulatedHeadset::Get().Head().rotation).y), 29);
    Tap(Key::X);
    RunFrames(1);  // the head is read at the start of a frame
    EXPECT_NEAR(ToEuler(SimulatedHeadset::Get().Head().rotation).y, 0, 1e-3);
}

TEST_F(CameraSwitcherTest, RLoadsTheSceneAgain) {
    int builds = 0;
    Scene::Get().Register("Cameras", [&] {
        ++builds;
        SceneObject::Create("Switcher").Add<CameraSwitcher>({.PovCameraTransform = SceneObject::Create("Eye")});
    });
    Scene::Get().Load("Cameras");
    RunFrames(1);
    // Load built the scene once and the key makes it two. A tap that loaded it more than once
    // would show here as a higher count.
    Tap(Key::R);
    EXPECT_EQ(builds, 2);
}

/// A headset that is worn, with a mouse on the desk beside it.
class WornHeadset final : public Headset {
public:
    bool IsPresent() const override { return true; }
    void Recenter() override {}
    float RefreshRate() const override { return 72; }
    float2 mouse{0};

private:
    // The mouse does reach the headset's state, so the view stays still because the headset is
    // present and not for want of input.
    void Sample(float) override { mState.mousePosition = mouse; }
};

TEST_F(CameraSwitcherTest, WithAHeadsetOnTheMouseIsIgnored) {
    const auto headset = std::make_shared<WornHeadset>();
    // The headset is an option of the engine's construction, so the fixture's engine is replaced
    // before the test creates its objects.
    engine.reset();
    engine.emplace(Engine::Options{.dataFolder = data.Get(), .headset = headset});
    SceneObject& pov = SceneObject::Create("Camera");
    SceneObject::Create("Switcher").Add<CameraSwitcher>({{pov}, pov});
    RunFrames(1);
    // At a quarter of a degree for each unit this would turn the view by 50 degrees if the mouse
    // counted.
    headset->mouse = {200, 200};
    RunFrames(2);
    EXPECT_EQ(pov.LocalRotation(), kNoRotation);
}

}  // namespace
}  // namespace qlor
