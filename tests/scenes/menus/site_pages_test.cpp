/*
 * Walks the pages on which a flight is planned, from the site to the approach and on to the
 * conditions, within the running application. The pages write to the settings and also listen to
 * them, so the tests work from both ends: they click buttons or markers and read the settings, or
 * write a setting and look at the page. Changes to settings are checked at once, whereas pushes,
 * pops and tooltips need simulated time first. Tests that open several pages in a row pop them
 * again, because the stack depth is part of what is checked.
 */
#include "app/pages/approach_ui.h"
#include "app/pages/site_selection.h"
#include "engine/canvas/pointer/pointer_input.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/shading/material.h"
#include "flight/sites/landing_site.h"
#include "foundation/text/translation.h"
#include "scenes/menus/menu_pages.h"
#include "sky/airfield/runway.h"
#include "support/application_fixture.h"
#include "ui/navigation/vd_ui_navigation_controller.h"
#include "ui/pointing/test_raycaster.h"
#include "ui/widgets/vd_button.h"
#include "ui/widgets/vd_toggle_group.h"

namespace qlor {
namespace {

using Site = QlorSettings::NewFlight::LandingSite;
using Approach = QlorSettings::ApproachConfig::Approach;
using EntryPoint = QlorSettings::ApproachConfig::EntryPoint;
using TimeOfDay = QlorSettings::ApproachConfig::TimeOfDay;
using DisabledTooltip = QlorSettings::DisabledTooltip;
using OffOn = QlorSettings::BooleanOffOn;

/// The main menu past its titles, on which each test opens the page it looks at.
class PlanPagesTest : public ApplicationFixture {
protected:
    PlanPagesTest() {
        SkipTitles();
        RunSeconds(1);
    }

    vdUiNavigationController& Stack() { return ui->mainUi->Get<vdUiNavigationController>(); }
    /// Pushes the page and waits for it to slide in.
    SceneObject& Open(const ViewTemplate& page) {
        Stack().PushViewController(page);
        RunSeconds(1);
        return Shown();
    }
    SceneObject& Shown() { return Stack().ActiveViewController()->Object(); }
    static vdToggleGroup& Group(SceneObject& page, const std::string& name) {
        return page.Child(name).Get<vdToggleGroup>();
    }
    // The full sequence a button sees from a pointer that comes onto it and presses it.
    static void Click(vdButton& button) {
        button.OnPointerEnter({});
        button.OnPointerDown({});
        button.OnPointerUp({});
    }
    static void Choose(vdToggleGroup& group, int index) { Click(group.GetButtonAtIndex(index)); }
    LandingSite& SiteOf(Site site) {
        // The enumeration value serves as the index, so the sites must stand in the tree in the
        // order of the enumeration. Hidden ones are included, as leaving one out would shift those
        // behind it; at() throws if there are too few.
        return *main->landingSitesRoot->FindAllInTree<LandingSite>(Hidden::INCLUDE).at(static_cast<int>(site));
    }
};

TEST_F(PlanPagesTest, ASiteChosenByItsButtonOrItsMarkerGoesOnToTheApproach) {
    SceneObject& sites = Open(MenuPages::SitePage());
    EXPECT_EQ(Settings().planetState, State::SITE_SELECTION);
    PointerTrigger& whiteSands = sites.Child("White Sands").Get<PointerTrigger>();
    // Reads the colour anew at each call, from the renderer's own properties and not from its
    // material.
    const auto marker = [&](Site site) {
        return SiteOf(site).locationMarker->Get<MeshRenderer>().properties.GetColor(kMainColor);
    };
    whiteSands.Send(PointerAction::Enter);
    EXPECT_EQ(marker(Site::WSSH), LandingSite::kHoverColor) << "a button pointed at lights its marker";
    whiteSands.Send(PointerAction::Exit);
    // Falling back to the idle colour also shows that pointing at the button has not selected the
    // site.
    EXPECT_EQ(marker(Site::WSSH), LandingSite::kIdleColor);
    Click(sites.Child("Kennedy").Get<vdButton>());
    RunSeconds(1);
    EXPECT_EQ(Settings().newFlight.landingSite, Site::KSC);
    // Home, the site page and the approach page make three.
    EXPECT_EQ(Stack().Depth(), 3);
    EXPECT_NE(Shown().Find<qlorApproachUi>(), nullptr);

    Stack().PopViewController();
    RunSeconds(3);
    EXPECT_EQ(Settings().displayState.locationMarkers, OffOn::ON);
    // Raises the marker's click event directly, with no pointer aimed at it.
    SiteOf(Site::WSSH).locationMarker->Get<TestRaycaster>().onPointerClick();
    RunSeconds(1);
    EXPECT_EQ(Settings().newFlight.landingSite, Site::WSSH);
    EXPECT_EQ(Stack().Depth(), 3) << "the marker goes on as the button does";

    // Two pops, first the approach page and then the site page, leave only home on the stack.
    Stack().PopViewController();
    RunSeconds(1);
    Stack().PopViewController();
    RunSeconds(1);
    SiteOf(Site::EAFB).locationMarker->Get<TestRaycaster>().onPointerClick();
    RunSeconds(1);
    EXPECT_EQ(Stack().Depth(), 1) << "without the site page a marker only selects";
}

/// The rules for the entry point and the HAC side, for a veteran and for a pilot who is none yet.
TEST_F(PlanPagesTest, AFinalApproachTakesTheTurnAwayAndOnlyAVeteranChoosesTheEntryPoint) {
    // The tooltip counts only in rows where the entry point is disabled; in the two veteran rows
    // that leave it enabled it is never read. A final approach resets a veteran's entry point from
    // MINIMUM to NOMINAL, while a pilot who is no veteran keeps MINIMUM and is given the veteran
    // reason even on a final approach.
    const struct {
        bool veteran;
        Approach approach;
        bool hacDisabled, entryDisabled;
        DisabledTooltip tooltip;
        EntryPoint entryAfter;
    } cases[] = {
        {true, Approach::FINAL, true, true, DisabledTooltip::FINAL_APPROACH, EntryPoint::NOMINAL},
        {true, Approach::STRAIGHT_IN, false, false, DisabledTooltip::FINAL_APPROACH, EntryPoint::MINIMUM},
        {true, Approach::OVERHEAD, false, false, DisabledTooltip::FINAL_APPROACH, EntryPoint::MINIMUM},
        {false, Approach::FINAL, true, true, DisabledTooltip::VETERAN, EntryPoint::MINIMUM},
        {false, Approach::OVERHEAD, false, true, DisabledTooltip::VETERAN, EntryPoint::MINIMUM},
    };
    for (const auto& c : cases) {
        // The override must be on for the value after it to count, and both are written before the
        // page is built.
        Settings().debugSettings.overrideVeteran = OffOn::ON;
        Settings().debugSettings.veteranModeOverride = c.veteran ? OffOn::ON : OffOn::OFF;
        // Starts from an approach that leaves the turn available, so that choosing FINAL below is
        // a real change.
        Settings().newFlight.approach.approach = Approach::STRAIGHT_IN;
        SceneObject& page = Open(MenuPages::ApproachPage());
        vdToggleGroup& hacSide = Group(page, "APPROACHCONFIG_HACSIDE");
        vdToggleGroup& entryPoint = Group(page, "APPROACHCONFIG_ENTRYPOINT");
        // Written before the approach, so a NOMINAL found afterwards can only come from the change
        // of approach.
        Settings().newFlight.approach.entryPoint = EntryPoint::MINIMUM;
        Settings().newFlight.approach.approach = c.approach;
        EXPECT_EQ(hacSide.isDisabled(), c.hacDisabled) << EnumName(c.approach);
        EXPECT_EQ(entryPoint.isDisabled(), c.entryDisabled) << EnumName(c.approach);
        EXPECT_EQ(Settings().newFlight.approach.entryPoint, c.entryAfter) << EnumName(c.approach);
        if (c.entryDisabled) {
            entryPoint.Object().Get<PointerTrigger>().Send(PointerAction::Enter);
            // The tooltip is not expected at once, only after the pointer has rested on the group
            // for a while.
            RunSeconds(0.6);
            ASSERT_TRUE(entryPoint.tooltip->IsActive());
            EXPECT_EQ(entryPoint.tooltip->FindInTree<CanvasText>(Hidden::INCLUDE)->text, Translation::Get(c.tooltip));
        }
        Stack().PopViewController();
        RunSeconds(1);
    }
}

TEST_F(PlanPagesTest, APilotGoesOnToTheConditionsWhileAGuestOrTheAutopilotStartsFromTheApproach) {
    for (const Player player : {Player::USER, Player::GUEST, Player::AUTO}) {
        Settings().settings.player = player;
        SceneObject& page = Open(MenuPages::ApproachPage());
        const bool pilot = player == Player::USER;
        // The entry point group is absent for a guest and the autopilot, whereas the start button
        // below exists for all three players and is merely inactive for a pilot.
        EXPECT_EQ(page.FindChild("APPROACHCONFIG_ENTRYPOINT") != nullptr, pilot) << EnumName(player);
        EXPECT_EQ(Stack().nextButton->Object().IsActive(), pilot) << EnumName(player);
        EXPECT_EQ(page.Child(Translation::Get("ENUM_GLOBALACTIONS_START_FLIGHT")).IsActive(), !pilot);
        if (pilot) {
            EXPECT_EQ(Stack().nextButton->title(), Translation::Get("MENU_NEXT"));
            Click(*Stack().nextButton);
            RunSeconds(1);
            EXPECT_EQ(Settings().planetState, State::WEATHER_SELECTION);
            // A pilot has gone one page further, so this extra pop brings the stack back to the
            // approach page before the pop all players share.
            Stack().PopViewController();
            RunSeconds(1);
        }
        Stack().PopViewController();
        RunSeconds(1);
    }
}

TEST_F(PlanPagesTest, TheRunwaysAreTheSitesAndTheCorridorIsDrawnAgainAtTheRunwayForEachChoiceThatShapesIt) {
    Settings().newFlight.landingSite = Site::KSC;
    // Any definite time of day will do here: opening the page has to set it back to UNSPECIFIED.
    Settings().newFlight.approach.timeOfDay = TimeOfDay::DUSK;
    Settings().newFlight.approach.approach = Approach::OVERHEAD;
    SceneObject& page = Open(MenuPages::ApproachPage());
    const qlorApproachUi& preview = page.Get<qlorApproachUi>();
    EXPECT_EQ(Settings().newFlight.approach.timeOfDay, TimeOfDay::UNSPECIFIED);
    EXPECT_EQ(log.Infos(" qlorApproachUi"), 1);
    EXPECT_EQ(preview.corridorDrawings(), 1);
    EXPECT_EQ(preview.currentRunwayModel(), "newFlight.runwayKSC");
    vdToggleGroup& runways = Group(page, "NEWFLIGHT_RUNWAYKSC");
    ASSERT_EQ(runways.buttonCount(), 2);
    EXPECT_EQ(runways.GetButtonAtIndex(1).title(), Translation::Get(QlorSettings::NewFlight::KscRunway::KSC15));

    const LandingSite& ksc = SiteOf(Site::KSC);
    // True when the glideslope stands at the runway and points the same way, to within about a
    // quarter of a degree (the cosine must exceed 1 - 1e-5). The sign matters: the two runways of
    // a site share a centre and face opposite ways, so position alone cannot tell them apart, and
    // the absolute value would accept either.
    const auto at = [&](const SceneObject& runway) {
        return glm::distance(ksc.glideslope->Position(), runway.Position()) < 1e-3f &&
               std::abs(dot(ksc.glideslope->Forward(), runway.Forward())) > 1 - 1e-5f &&
               dot(ksc.glideslope->Forward(), runway.Forward()) > 0;
    };
    EXPECT_TRUE(at(ksc.runways[0]->Object()));
    Choose(runways, 1);
    EXPECT_EQ(preview.corridorDrawings(), 2);
    EXPECT_TRUE(at(ksc.runways[1]->Object()));
    Choose(Group(page, "APPROACHCONFIG_HACSIDE"), 1);
    Settings().newFlight.approach.entryPoint = EntryPoint::MINIMUM;
    Settings().newFlight.approach.hacTurnAngle = 250;
    // Opening the page drew once and the runway a second time; the HAC side, the entry point and
    // the turn angle add one each, which makes 5.
    EXPECT_EQ(preview.corridorDrawings(), 5);
    Settings().newFlight.runwayEAFB = QlorSettings::NewFlight::EafbRunway::EAFB04R;
    EXPECT_EQ(preview.corridorDrawings(), 6) << "any site's runway draws it again";

    Settings().newFlight.landingSite = Site::WSSH;
    EXPECT_EQ(preview.currentRunwayModel(), "newFlight.runwayWSSH");
    // The group held since the page opened is reused for the new site: its name and its button
    // titles change in place.
    EXPECT_EQ(runways.Object().name, "NEWFLIGHT_RUNWAYWSSH");
    EXPECT_EQ(runways.GetButtonAtIndex(0).title(), Translation::Get(QlorSettings::NewFlight::WsshRunway::WSSH35));

    Stack().PopViewController();
    RunSeconds(1);
    // Holding the old mesh keeps it alive, so a newly made one could not take its address and pass
    // for it in the comparison.
    const std::shared_ptr<Mesh> drawn = SiteOf(Site::WSSH).GlideslopeMesh().mesh;
    // Differs from the 250 set earlier, so the setting really changes.
    Settings().newFlight.approach.hacTurnAngle = 120;
    EXPECT_EQ(SiteOf(Site::WSSH).GlideslopeMesh().mesh, drawn) << "a page that is gone draws nothing";
}

}  // namespace
}  // namespace qlor
