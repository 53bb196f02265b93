#include "scenes/vehicle/cockpit_rig.h"

#include <gtest/gtest.h>

#include "displays/hud/hud_behaviour.h"
#include "displays/hud/hud_overlay.h"
#include "engine/headset/simulated_headset.h"
#include "engine/render/components/compositor_layer.h"
#include "engine/scene/scene_object.h"
#include "support/application_fixture.h"
#include "ui/camera/camera_switcher.h"

namespace qlor {
namespace {

using Failure = QlorSettings::InstrumentFailure;

/// The controller and the vehicle with its views, as the game builds them, in a flight flown by the autopilot.
class CockpitViewsTest : public ApplicationFixture {
protected:
    CockpitViewsTest() : ApplicationFixture(true) {
        BuildCockpitRig(vehicle, *gameScene);
        RunFrames(1);
    }

    void Fly(Failure failure) {
        SkipTitles();
        Settings().settings.player = Player::AUTO;
        Settings().newFlight.approach.failures.instrumentFailure = failure;
        Fire(Action::START_FLIGHT);
        Settle();
        ASSERT_EQ(Settings().gameState, SimState::SIMULATION_RUNNING);
    }
    static CameraSwitcher& Views() { return *CameraSwitcher::INSTANCE(); }
    bool HudShown() const { return vehicle.hud->Object().IsActiveInHierarchy(); }
    /// Whether any HUD layer that the view shows is on.
    bool LayerShown() const {
        for (const CompositorLayer* layer : Scene::Get().FindAll<CompositorLayer>())
            if (layer->Object().IsActiveInHierarchy() && layer->IsEnabled() && layer->Object().Find<HUDOverlay>())
                return true;
        return false;
    }
    void Show(int view) {
        Views().SetActiveCameraIndex(view);
        RunFrames(2);
    }
};

TEST_F(CockpitViewsTest, AFailedHudShowsInNeitherViewAndIsBackAfterAQuickRestart) {
    Fly(Failure::HUD);
    ASSERT_EQ(Settings().newFlight.approach.failures.instrumentFailure.Get(), Failure::HUD);
    EXPECT_EQ(Views().ActiveCameraIndex(), CameraSwitcher::kCockpit);
    EXPECT_FALSE(HudShown());
    EXPECT_FALSE(LayerShown());
    Show(CameraSwitcher::kChase);
    EXPECT_FALSE(HudShown());
    EXPECT_FALSE(LayerShown());
    Show(CameraSwitcher::kCockpit);

    Fire(Action::RESTART_QUICK_FLIGHT);  // from the cockpit view, which the restart keeps
    Settle();
    ASSERT_EQ(Settings().newFlight.approach.failures.instrumentFailure.Get(), Failure::OFF);
    EXPECT_EQ(Views().ActiveCameraIndex(), CameraSwitcher::kCockpit);
    EXPECT_TRUE(HudShown());
    EXPECT_TRUE(LayerShown());
    Show(CameraSwitcher::kChase);
    EXPECT_TRUE(HudShown());
    EXPECT_TRUE(LayerShown());
}

TEST_F(CockpitViewsTest, ButtonOneSwapsTheViewsAndEachShowsItsOwnHud) {
    Fly(Failure::OFF);
    const SceneObject& internal = *vehicle.PilotPOVTransform->FindChild("HUD layer");
    EXPECT_TRUE(internal.IsActiveInHierarchy());
    EXPECT_FALSE(vehicle.externalHudGroup->IsActiveInHierarchy());
    EXPECT_EQ(HUDOverlay::mActiveInstanceCount(), 1);

    SimulatedHeadset::Get().Press(Button::One);
    RunFrames(2);
    EXPECT_EQ(Views().ActiveCameraIndex(), CameraSwitcher::kChase);
    EXPECT_FALSE(internal.IsActiveInHierarchy());
    EXPECT_TRUE(vehicle.externalHuds[0]->IsActiveInHierarchy());
    EXPECT_EQ(HUDOverlay::mActiveInstanceCount(), 2);
    EXPECT_TRUE(HudShown());

    SimulatedHeadset::Get().Press(Button::One);
    RunFrames(2);
    EXPECT_EQ(Views().ActiveCameraIndex(), CameraSwitcher::kCockpit);
    EXPECT_EQ(HUDOverlay::mActiveInstanceCount(), 1);
    EXPECT_TRUE(HudShown());
}

}  // namespace
}  // namespace qlor
