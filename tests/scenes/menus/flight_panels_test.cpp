#include "scenes/menus/flight_panels.h"

#include <map>

#include "app/pages/onboarding_animation.h"
#include "app/pages/pause_menu.h"
#include "displays/hud/hud_behaviour.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/shading/material.h"
#include "engine/scene/scene_object.h"
#include "flight/score/score_views.h"
#include "foundation/text/translation.h"
#include "support/settings_test.h"
#include "ui/navigation/vd_ui_navigation_controller.h"
#include "ui/widgets/vd_button.h"
#include "ui/widgets/vd_toggle_group.h"
#include "ui/widgets/vd_ui_style.h"

namespace qlor {
namespace {

/// A styled canvas with the settings, under which each test builds one flight panel.
class FlightPanelTest : public SettingsTest {
protected:
    FlightPanelTest() {
        canvas.Add<CanvasRect>(CanvasRectSettings::Fixed({1024, 800}));
        canvas.Add<Canvas>();
        canvas.Add<vdUiStyle>();
    }

    SceneObject& Panel() { return canvas.AddChild("Panel").Add<CanvasRect>().Object(); }

    template <class T>
    T& Find(SceneObject& root) {
        T* found = root.FindInTree<T>(Hidden::INCLUDE);
        if (!found) throw std::runtime_error("not built");
        return *found;
    }

    SceneObject& canvas = SceneObject::Create("Canvas");
};

class OnboardingTest : public FlightPanelTest {
protected:
    OnboardingAnimation& Build() {
        SceneObject& panel = Panel();
        BuildOnboardingPanel(panel);
        RunFrames(2);
        return Find<OnboardingAnimation>(panel);
    }
    static std::string Caption(const std::string& step) {
        return Translation::Get(OnboardingAnimation::CaptionKey(step, false));
    }
    static std::string Text(const SceneObject& root, const std::string& name) {
        return root.Child(name).Get<CanvasText>().text;
    }
};

/// Degrees between two turns.
float Degrees(const quaternion& a, const quaternion& b) {
    return 2 * std::acos(std::min(std::abs(glm::dot(a, b)), 1.0f)) * kRadToDeg;
}

float Glow(const Material& material) { return material.GetColor(kMainColor).r; }

/// The first pass, moment by moment: the trigger is pulled and lights up, the controller slides and turns into view,
/// tilts with each of the four steering demonstrations, a finger clicks and swipes on its touchpad while the orbiter
/// and its camera turn, and the back button flashes twice. Times are from the start of the flow; as every wait ends on
/// a frame, the clock is set again when a caption changes. Midway through a cubic or sine ease a frame either way
/// moves a value by under a tenth of its change.
TEST_F(OnboardingTest, PlaysItsDemonstrationsInOrderAndThenOffersToFly) {
    OnboardingAnimation& tutorial = Build();
    double now = 2.0 / 72;
    const auto at = [&](double time) {
        RunSeconds(time - now);
        now = time;
        return testing::Message() << "at " << time << " s";
    };
    const OnboardingAnimation::Parts& parts = tutorial.parts();
    SceneObject& page = tutorial.Object();
    const CanvasText& caption = page.Child("Caption").Get<CanvasText>();
    std::string shown = "PRESS_TRIGGER";
    // Runs to the frame at which the caption turns to `step`'s, which the pass shows at `time`.
    const auto from = [&](const std::string& step, double time) {
        for (int frame = 0; frame < 72 && caption.text != Caption(step); ++frame) RunFrames(1);
        now = time;
    };
    EXPECT_EQ(caption.text, Caption("PRESS_TRIGGER")) << "worded for the desk, as there is no headset";
    EXPECT_FALSE(parts.hud->Object().IsActive());
    EXPECT_FALSE(parts.orbiter->IsActive());
    EXPECT_FLOAT_EQ(tutorial.pitch, OnboardingAnimation::kRestingPitch);
    EXPECT_EQ(parts.touch->Parent()->name, "Touchpad") << "the mark moves in the pad's own units";

    const struct {
        double at;
        float x;           // the controller's place across
        float turned;      // degrees from its first turn toward its last
        float3 tilt;       // of the steering part
        float pull, glow;  // of the trigger
        const char* caption;
    } controller[] = {
        {0.5, 0, 0, {0, 0, 0}, 0, 0, "PRESS_TRIGGER"},   {2.25, 0, 0, {0, 0, 0}, 5, 0.5f, "PRESS_TRIGGER"},
        {3.0, 0, 0, {0, 0, 0}, 10, 1, "PRESS_TRIGGER"},  {4.0, 100, 30, {0, 0, 0}, 10, 1, "PRESS_TRIGGER"},
        {5.0, 200, 60, {0, 0, 0}, 10, 1, "GUIDANCE"},    {6.63, 200, 60, {0, 0, 15}, 10, 1, "GUIDANCE"},
        {7.2, 200, 60, {0, 0, 30}, 10, 1, "GUIDANCE"},   {10.2, 200, 60, {0, 0, -30}, 10, 1, "GUIDANCE"},
        {13.2, 200, 60, {-20, 0, 0}, 10, 1, "GUIDANCE"}, {16.2, 200, 60, {20, 0, 0}, 10, 1, "GUIDANCE"},
    };
    const quaternion first = FromEuler(0, -90, 0);
    for (const auto& moment : controller) {
        const auto when = at(moment.at);
        EXPECT_NEAR(parts.controllerRoot->LocalPosition().x, moment.x, 10) << when;
        EXPECT_EQ(parts.controllerRoot->LocalPosition().y, -130) << when;
        EXPECT_NEAR(Degrees(parts.controllerRoot->LocalRotation(), first), moment.turned, 3) << when;
        EXPECT_NEAR(Degrees(parts.controllerRotation->LocalRotation(), FromEuler(moment.tilt)), 0, 2) << when;
        EXPECT_NEAR(Degrees(parts.triggerButton->LocalRotation(), kNoRotation), moment.pull, 1) << when;
        EXPECT_NEAR(Glow(*parts.buttonMaterial), moment.glow, 0.1f) << when;
        EXPECT_EQ(caption.text, Caption(moment.caption)) << when;
    }
    EXPECT_LT(Degrees(parts.controllerRoot->LocalRotation(), FromEuler(0, -30, 0)), 0.01f);
    EXPECT_TRUE(parts.hud->Object().IsActive());
    EXPECT_EQ(Glow(*parts.backMaterial), 0);

    const struct {
        double at;
        bool touched;
        float2 touch;  // on the pad, ±0.5 across
        bool outside;  // the orbiter shown, else the HUD
        float3 orbiter, camera;
        float back;
        const char* caption;
    } view[] = {
        {17.2, false, {0, 0}, false, {0, -40, 0}, {0, 0, 0}, 0, "CLICK_TOUCHPAD"},
        {17.65, true, {0, 0}, false, {0, -40, 0}, {0, 0, 0}, 0, "CLICK_TOUCHPAD"},
        {18.5, false, {0, 0}, true, {0, -40, 0}, {0, 0, 0}, 0, "CLICK_TOUCHPAD"},
        {20.0, false, {0, 0}, false, {0, -40, 0}, {0, 0, 0}, 0, "CLICK_TOUCHPAD"},
        {21.5, false, {0, 0}, true, {0, -40, 0}, {0, 0, 0}, 0, "CLICK_TOUCHPAD"},
        {22.705, true, {0, 0}, true, {0, -20, 0}, {0, 0, 0}, 0, "SWIPE_TOUCHPAD"},
        {23.4, true, {-0.4f, 0}, true, {0, 0, 0}, {0, 0, 0}, 0, "SWIPE_TOUCHPAD"},
        {23.7, false, {-0.4f, 0}, true, {0, 0, 0}, {0, 0, 0}, 0, "SWIPE_TOUCHPAD"},
        {24.705, true, {0, 0}, true, {0, 0, 0}, {-5, 0, 0}, 0, "SWIPE_TOUCHPAD"},
        {25.4, true, {0, 0.4f}, true, {0, 0, 0}, {-10, 0, 0}, 0, "SWIPE_TOUCHPAD"},
        {27.02, false, {0, 0.4f}, true, {0, 0, 10}, {-10, 0, 0}, 1, "CLICK_BACK"},
        {27.5, false, {0, 0.4f}, true, {0, 0, 10}, {-10, 0, 0}, 0, "CLICK_BACK"},
        {28.64, false, {0, 0.4f}, true, {0, 0, 10}, {-10, 0, 0}, 1, "CLICK_BACK"},
        {30.4, false, {0, 0.4f}, true, {0, 0, 20}, {-10, 0, 0}, 0, "CLICK_BACK"},
    };
    const std::map<std::string, double> starts = {
        {"CLICK_TOUCHPAD", 17.08}, {"SWIPE_TOUCHPAD", 21.955}, {"CLICK_BACK", 25.455}};
    for (const auto& moment : view) {
        if (moment.caption != shown) {
            shown = moment.caption;
            from(shown, starts.at(shown));
        }
        const auto when = at(moment.at);
        EXPECT_EQ(parts.touch->IsActive(), moment.touched) << when;
        EXPECT_NEAR(parts.touch->LocalPosition().x, moment.touch.x, 0.05f) << when;
        EXPECT_NEAR(parts.touch->LocalPosition().y, moment.touch.y, 0.05f) << when;
        EXPECT_EQ(parts.touch->LocalPosition().z, 0) << when;
        EXPECT_EQ(parts.orbiter->IsActive(), moment.outside) << when;
        EXPECT_EQ(parts.hud->Object().IsActive(), !moment.outside) << when;
        EXPECT_NEAR(Degrees(parts.orbiter->LocalRotation(), FromEuler(moment.orbiter)), 0, 2) << when;
        EXPECT_NEAR(Degrees(parts.orbiterCamera->LocalRotation(), FromEuler(moment.camera)), 0, 1) << when;
        EXPECT_EQ(Glow(*parts.backMaterial), moment.back) << when;
        EXPECT_EQ(caption.text, Caption(moment.caption)) << when;
    }

    EXPECT_EQ(tutorial.passes(), 0);
    const auto when = at(31.0);
    EXPECT_EQ(tutorial.passes(), 1) << when;
    const std::string roger = Translation::Get("TEXT_ONBOARDING_SKIP_BUTTON_ROGER");
    EXPECT_EQ(Find<vdButton>(page).title(), roger);
    EXPECT_EQ(caption.text, Caption("PRESS_TRIGGER")) << "the next pass has begun";
    EXPECT_EQ(parts.controllerRoot->LocalPosition(), float3(0, -130, 0)) << "from the start";
    EXPECT_EQ(Degrees(parts.triggerButton->LocalRotation(), kNoRotation), 0);
    EXPECT_EQ(Glow(*parts.buttonMaterial), 0);
    EXPECT_FALSE(parts.orbiter->IsActive());
    EXPECT_LT(Degrees(parts.orbiterCamera->LocalRotation(), kNoRotation), 0.01f);
}

/// The demonstration HUD is the flight's HUD: each pass starts it from the tutorial's record, the tutorial's cue and
/// attitude reach it every frame, and its symbology draws what the record shows.
TEST_F(OnboardingTest, WritesTheDemonstrationHudsRecord) {
    OnboardingAnimation& tutorial = Build();
    HudBehaviour& hud = *tutorial.parts().hud;
    HudConfig expected = OnboardingAnimation::DemonstrationRecord();
    expected.pitch = OnboardingAnimation::kRestingPitch;
    EXPECT_EQ(hud.mHudConfig, expected) << "at rest";
    EXPECT_EQ(hud.mHudConfig.showCss, ElementVisibility::off);
    EXPECT_EQ(hud.mHudConfig.velocityVector, float2(0, -700));

    RunSeconds(6.6);  // the first steering demonstration has moved the cue out to the left
    ASSERT_TRUE(hud.Object().IsActive());
    EXPECT_NEAR(tutorial.guidance.x, -300, 1);
    expected.guidance = tutorial.guidance;
    expected.roll = tutorial.roll;
    EXPECT_EQ(hud.mHudConfig, expected) << "the tutorial's values, as of this frame";
    RunSeconds(1.5);
    EXPECT_LT(tutorial.roll, -10) << "banking after the cue";
    EXPECT_EQ(hud.mHudConfig.roll, tutorial.roll);
    EXPECT_EQ(hud.mHudConfig.guidance, tutorial.guidance);
    // Boresight, velocity vector and guidance cue, and the two ladder lines in the window with their labels "-15" and
    // "-20": two triangles a glyph.
    EXPECT_GE(hud.HudMesh()->Data().indices.size(), size_t(3 * 2 * (3 + 2 + 6)));

    tutorial.Object().SetActive(false);
    tutorial.Object().SetActive(true);
    RunFrames(1);
    EXPECT_FALSE(hud.Object().IsActive()) << "hidden again by the new pass's reset";
    EXPECT_EQ(hud.mHudConfig.showGuidance, ElementVisibility::on);
}

/// Shown again in the middle of a pass, the tutorial lets that pass end and then runs one flow only. A pass lasts
/// about 30 s, the first one a second more.
TEST_F(OnboardingTest, ANewFlowEndsTheOldOne) {
    OnboardingAnimation& tutorial = Build();
    RunSeconds(5);
    tutorial.Object().SetActive(false);
    RunSeconds(1);
    tutorial.Object().SetActive(true);
    EXPECT_EQ(tutorial.flows(), 2);
    RunSeconds(27);
    EXPECT_EQ(tutorial.passes(), 1) << "the interrupted pass runs to its end";
    // The new flow's first pass ends at about 37 s and its second at 67 s; a surviving old flow would have ended
    // another pass at about 61 s.
    RunSeconds(31);
    EXPECT_EQ(tutorial.passes(), 2);
}

TEST_F(FlightPanelTest, ThePauseLocksTheSwitchesThatAFailureTakesAway) {
    using Failure = QlorSettings::InstrumentFailure;
    const struct {
        Failure failure;
        bool corridorLocked, hudLocked;
    } cases[] = {{Failure::OFF, false, false}, {Failure::GUIDANCE, true, false}, {Failure::HUD, true, true}};
    SceneObject& panel = Panel();
    BuildPausePanel(panel);
    for (const auto& [failure, corridorLocked, hudLocked] : cases) {
        Settings().newFlight.approach.failures.instrumentFailure = failure;
        panel.SetActive(false);
        panel.SetActive(true);
        RunFrames(2);
        PauseMenu& page = Find<PauseMenu>(panel);
        const SceneObject& root = page.Object();
        EXPECT_EQ(root.Child("SETTINGS_SHOWGLIDESLOPE").Get<vdToggleGroup>().isDisabled(), corridorLocked);
        EXPECT_EQ(root.Child("SETTINGS_SHOWEXTERNALHUD").Get<vdToggleGroup>().isDisabled(), hudLocked);
    }
}

TEST_F(FlightPanelTest, OnceScoredThePauseOffersTheDebriefingInsteadOfTheFlight) {
    SceneObject& panel = Panel();
    BuildPausePanel(panel);
    for (const bool scored : {false, true}) {
        ScoreSheet::score() = scored ? std::make_shared<Score>() : nullptr;
        panel.SetActive(false);
        panel.SetActive(true);
        RunFrames(2);
        const SceneObject& root = Find<PauseMenu>(panel).Object();
        EXPECT_EQ(root.Child(Translation::Get("ENUM_GLOBALACTIONS_RESUME_GAME")).IsActive(), !scored);
        EXPECT_EQ(root.Child(Translation::Get("PAUSE_DEBRIEFING")).IsActive(), scored);
    }
    ScoreSheet::score() = nullptr;
}

TEST_F(FlightPanelTest, TheAutopilotsFlightIsTitledUntilAPilotFliesAgain) {
    using Player = QlorSettings::Player;
    const struct {
        Player player;
        bool scored;
        const char* title;
    } cases[] = {{Player::AUTO, false, "TEXT_AUTOLAND_TITLE"},
                 {Player::AUTO, true, "TEXT_AUTOLAND_ENDED_TITLE"},
                 {Player::USER, false, "PAUSE_TITLE"}};
    SceneObject& panel = Panel();
    BuildPausePanel(panel);
    for (const auto& [player, scored, title] : cases) {
        Settings().settings.player = player;
        ScoreSheet::score() = scored ? std::make_shared<Score>() : nullptr;
        panel.SetActive(false);
        panel.SetActive(true);
        RunSeconds(0.6);  // the title fades in with the first page
        EXPECT_EQ(Find<PauseMenu>(panel).Object().Get<vdUiViewController>().title, title);
        EXPECT_EQ(panel.Get<vdUiNavigationController>().titleText->text, Translation::Get(title));
    }
    ScoreSheet::score() = nullptr;
}

TEST_F(FlightPanelTest, TheDebriefingOffersAnotherQuickFlightAfterOneAndItsButtonsFillTheRow) {
    SceneObject& panel = Panel();
    BuildDebriefingPanel(panel);
    for (const bool random : {false, true, false}) {
        Settings().newFlight.isRandomFlight = random ? QlorSettings::ON : QlorSettings::OFF;
        panel.SetActive(false);
        panel.SetActive(true);
        RunFrames(2);
        const SceneObject& page = *Find<ScoreSheet>(panel).Object().Parent();
        const SceneObject& another = page.Child(Translation::Get("ENUM_GLOBALACTIONS_RESTART_QUICK_FLIGHT"));
        EXPECT_EQ(another.IsActive(), random);
        // The first button starts at the row's left edge and the last ends at its right, whichever are shown.
        const SceneObject& first = page.Child(Translation::Get("ENUM_GLOBALACTIONS_ENTER_REPLAY"));
        const SceneObject& last = page.Child(Translation::Get("ENUM_GLOBALACTIONS_EXIT_TO_MAIN_MENU"));
        EXPECT_FLOAT_EQ(first.Get<CanvasRect>().offsetMin.x, 0);
        EXPECT_FLOAT_EQ(last.Get<CanvasRect>().offsetMax.x, 900);
        const float width = first.Get<CanvasRect>().offsetMax.x;
        EXPECT_FLOAT_EQ(width, (900 - (random ? 4 : 3) * Look::kSpacing) / (random ? 5 : 4));
    }
}

}  // namespace
}  // namespace qlor
