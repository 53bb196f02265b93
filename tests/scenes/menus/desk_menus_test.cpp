#include <optional>

#include <SDL.h>

#include "app/settings/qlor_settings.h"
#include "engine/canvas/pointer/pointer_input.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/headset/desk/desk_headset.h"
#include "engine/scene/scene.h"
#include "flight/sites/landing_site.h"
#include "foundation/text/translation.h"
#include "scenes/main_scene.h"
#include "support/expect.h"
#include "support/virtual_screen.h"
#include "ui/surface/clickable_widgets.h"
#include "ui/widgets/vd_button.h"

namespace qlor {
namespace {

using PlanetState = QlorSettings::PlanetDisplayState;
using SimState = QlorSettings::SimState;

/// The whole game in a real window, played with the mouse: each click is made where the button is drawn.
class DeskMenus : public testing::Test {
protected:
    DeskMenus() {
        RegisterScenes();
        LoadFirstScene();
        // A small window draws fast in software; the menus scale with it.
        screen.Do("search --sync --name Q-Lor windowfocus --sync");
    }

    /// Runs frames until `condition` holds, for `seconds` of the game's clock at most.
    bool Soon(const std::function<bool()>& condition, float seconds = 5) {
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            engine.RunFrame();
            if (condition()) return true;
        }
        return false;
    }

    static std::optional<ClickableWidget> Clickable(const std::string& label) {
        for (const ClickableWidget& widget : ClickableWidgets()) {
            if (widget.widget->name == label) return widget;
        }
        return std::nullopt;
    }

    /// Where a point of the scene is drawn in the window, in pixels from its top left corner.
    static int2 PixelOf(const float3& scenePoint) {
        const Eye& eye = Headset::Get().Eyes()[0];
        const float3 tracked = Scene::Get().FindAll<PointerInput>()[0]->Object().PointToLocal(scenePoint);
        const float3 seen = eye.pose.Inverse() * tracked;
        const auto [left, right, down, up] = eye.fieldOfView;
        const float2 share = (float2(seen) / seen.z - float2(left, down)) / float2(right - left, up - down);
        return {int(share.x * float(eye.size.x)), int((1 - share.y) * float(eye.size.y))};
    }

    /// Waits for the button to be offered and to stand still, then moves the mouse onto it and clicks, as a player
    /// does once a page has slid into place.
    void Click(const std::string& label) {
        std::optional<int2> pixel;
        int stillFrames = 0;
        const bool settled = Soon([&] {
            const std::optional<ClickableWidget> widget = Clickable(label);
            const std::optional<int2> now = widget ? std::optional(PixelOf(widget->DrawnPoint())) : std::nullopt;
            stillFrames = now && now == pixel ? stillFrames + 1 : 0;
            pixel = now;
            return stillFrames == 10;
        });
        ASSERT_TRUE(settled) << "no button reads " << label << " and stands still";
        screen.Do(Format("mousemove {0} {1}", pixel->x, pixel->y));
        // The button lights up under the cursor before the press, as a player sees it.
        engine.RunFrame();
        engine.RunFrame();
        screen.Do("click 1");
        engine.RunFrame();
        engine.RunFrame();
    }

    /// Past the titles, with a click, to the home page.
    void StartAtHome() {
        ASSERT_TRUE(Soon([] { return SDL_GetKeyboardFocus() != nullptr; }));
        Soon([] { return false; }, 3);
        screen.Do("mousemove 320 180 click 1");
        ASSERT_TRUE(Soon([] { return State() == PlanetState::INTRO && Clickable("Quick flight"); }, 5));
    }

    static PlanetState State() { return QlorSettings::Root().planetState; }
    static SimState Sim() { return QlorSettings::Root().gameState; }

    TemporaryFolder data;
    VirtualScreen screen;
    Engine engine{{.dataFolder = data.Get(), .headset = std::make_shared<DeskHeadset>()}};
};

TEST_F(DeskMenus, TheMouseTakesANewcomerFromTheTitlesIntoAFlightAndBack) {
    StartAtHome();

    Click(Translation::Get("HOME_SETTINGS"));
    EXPECT_TRUE(Soon([] { return State() == PlanetState::SETTINGS; }));
    Click(Translation::Get("ENUM_COMFORTRATING_COMFORTABLE"));
    EXPECT_EQ(QlorSettings::Root().settings.comfortLevel, QlorSettings::ComfortRating::COMFORTABLE);
    Click(Translation::Get("MENU_BACK"));
    EXPECT_TRUE(Soon([] { return State() == PlanetState::INTRO; }));

    Click(Translation::Get("ENUM_GLOBALACTIONS_QUICK_FLIGHT"));
    EXPECT_TRUE(Soon([] { return State() == PlanetState::GAME; }, 10));

    // In the cockpit: past the onboarding, a pause by the keyboard, and the pause panel's buttons.
    EXPECT_TRUE(Soon([] { return Sim() == SimState::SIMULATION_PAUSED; }));
    Click(Translation::Get("TEXT_ONBOARDING_SKIP_BUTTON"));
    EXPECT_TRUE(Soon([] { return Sim() == SimState::SIMULATION_RUNNING; }));
    screen.Do("key Escape");
    EXPECT_TRUE(Soon([] { return Sim() == SimState::SIMULATION_PAUSED; }));
    Click(Translation::Get("ENUM_GLOBALACTIONS_RESUME_GAME"));
    EXPECT_TRUE(Soon([] { return Sim() == SimState::SIMULATION_RUNNING; }));
    screen.Do("key Escape");
    Click(Translation::Get("ENUM_GLOBALACTIONS_EXIT_TO_MAIN_MENU"));
    EXPECT_TRUE(Soon([] { return State() == PlanetState::INTRO; }, 10));
    EXPECT_EQ(LoggedErrorCount(), 0);
    EXPECT_EQ(Translation::MissingCount(), 0);
}

/// The sites' markers lie on the planet below the site page: the player looks down with the right button held and
/// clicks Kennedy's.
TEST_F(DeskMenus, TheMouseChoosesASiteOnTheGlobe) {
    using Site = QlorSettings::NewFlight::LandingSite;
    StartAtHome();
    Click(Translation::Get("HOME_PLAN_FLIGHT"));
    ASSERT_TRUE(Soon([] { return QlorSettings::Root().displayState.locationMarkers == QlorSettings::ON; }));
    screen.Do("mousedown 3");
    ASSERT_TRUE(Soon([] { return SDL_GetRelativeMouseMode(); }));
    screen.Do("mousemove_relative 0 100");
    ASSERT_TRUE(Soon([] { return (Headset::Get().Head().rotation * kForward).y < -0.2f; })) << "looking down";
    screen.Do("mouseup 3");
    ASSERT_TRUE(Soon([] { return !SDL_GetRelativeMouseMode(); }));

    const std::vector<LandingSite*> sites = Scene::Get().FindAll<LandingSite>();
    const auto kennedy = std::ranges::find_if(
        sites, [](const LandingSite* site) { return site->LandingSiteIndex() == static_cast<int>(Site::KSC); });
    ASSERT_NE(kennedy, sites.end());
    const int2 pixel = PixelOf((*kennedy)->locationMarker->Position());
    const int2 window = Headset::Get().Eyes()[0].size;
    ASSERT_TRUE(pixel.x > 0 && pixel.y > 0 && pixel.x < window.x && pixel.y < window.y)
        << "the marker is in sight at " << pixel.x << ", " << pixel.y;
    screen.Do(Format("mousemove {0} {1}", pixel.x, pixel.y));
    engine.RunFrame();
    engine.RunFrame();
    screen.Do("click 1");
    EXPECT_TRUE(Soon([] { return State() == PlanetState::APPROACH_SELECTION; }));
    EXPECT_EQ(QlorSettings::Root().newFlight.landingSite, Site::KSC);
    EXPECT_EQ(LoggedErrorCount(), 0);
}

}  // namespace
}  // namespace qlor
