/*
 * Builds the three landing sites without the menus and drives them through the settings and
 * through their markers' pointer events. The sites listen to the settings: the selected site, its
 * runway and the display of markers are mirrored in which objects are active and in the markers'
 * colours. A click goes the other way, writing the selection to the settings, from where it
 * reaches all sites, the old one included. Sites are addressed by index throughout, which relies
 * on the order the first test checks.
 */
#include "scenes/sites/landing_sites.h"

#include <gmock/gmock.h>

#include "engine/render/components/mesh_renderer.h"
#include "engine/render/shading/material.h"
#include "engine/time/date_time.h"
#include "engine/time/time_zone.h"
#include "flight/sites/landing_site.h"
#include "sky/airfield/runway.h"
#include "support/settings_test.h"
#include "ui/pointing/test_raycaster.h"
#include "ui/widgets/vd_date_picker.h"

namespace qlor {
namespace {

using Site = QlorSettings::NewFlight::LandingSite;
using OffOn = QlorSettings::BooleanOffOn;

/// The three sites as the game builds them, with the floating origin at the main menu's view, far from all of them.
class LandingSitesTest : public SettingsTest {
protected:
    LandingSitesTest() {
        // Longitude comes first, then latitude: 100 degrees west, 34 north, at height 0.
        Frame().SetFixedOrigin(Frame().geoid.GeodeticToEcef(-100, 34, 0));
        for (const Handle<LandingSite>& site : BuildLandingSites(SceneObject::Create("Sites"), nullptr))
            sites.push_back(site.Get());
    }

    static Color MarkerColor(const LandingSite& site) {
        return site.locationMarker->Get<MeshRenderer>().properties.GetColor(kMainColor);
    }
    static TestRaycaster& Marker(const LandingSite& site) { return site.locationMarker->Get<TestRaycaster>(); }
    /// Degrees from the site's north toward its east.
    static float HeadingInSite(const LandingSite& site, const SceneObject& runway) {
        // In the site's own axes x points east and z north, so atan2(x, z) is 0 for north and 90
        // for east. Results run from -180 to 180.
        const float3 forward = site.Object().DirectionToLocal(runway.Forward());
        return std::atan2(forward.x, forward.z) * kRadToDeg;
    }

    std::vector<LandingSite*> sites;
};

TEST_F(LandingSitesTest, AreNamedAndOrderedAsTheEnumerationWithTwoRunwaysAtTheirCentresFacingTheLandingDirection) {
    const struct {
        const char* name;
        float headings[2];   // degrees true
        int utcOffsetHours;  // on 15 January
    } expected[] = {{"EAFB", {238.24f, 58.24f}, -8}, {"KSC", {330.02f, 150.02f}, -5}, {"WSSH", {0, 180}, -7}};
    ASSERT_EQ(sites.size(), 3u);
    const DateTime noon(2024, 1, 15, 12, 0, 0);
    for (int i = 0; i < 3; ++i) {
        const LandingSite& site = *sites[i];
        EXPECT_EQ(site.Object().name, expected[i].name);
        EXPECT_EQ(site.LandingSiteIndex(), i);
        // Noon is universal time here: at EAFB, eight hours behind in January, it becomes 04:00.
        EXPECT_EQ(TimeZone(site.timezoneName).ToLocal(noon), noon.AddHours(expected[i].utcOffsetHours))
            << site.timezoneName;
        ASSERT_EQ(site.runways.size(), 2u) << expected[i].name;
        for (int r = 0; r < 2; ++r) {
            const SceneObject& runway = site.runways[r]->Object();
            EXPECT_EQ(runway.Parent(), &site.Object());
            EXPECT_NEAR(length(runway.LocalPosition()), 0, 1e-3f) << runway.name;
            // The remainder drops whole turns. A heading of 238.24 comes back as -121.76; the
            // difference of -360 leaves 0. It also keeps a heading just under 360 close to one of
            // 0.
            EXPECT_NEAR(std::remainder(HeadingInSite(site, runway) - expected[i].headings[r], 360.0f), 0, 0.01f)
                << runway.name;
            EXPECT_NEAR(dot(runway.Up(), site.Object().Up()), 1, 1e-6f) << runway.name;
        }
    }
}

TEST_F(LandingSitesTest, MirrorTheSelectedSiteRunwayAndMarkersAndTakeTheSitesTimeZone) {
    const DateTime noon(2024, 7, 1, 12, 0, 0);
    // The offsets are an hour ahead of the January ones above, because daylight saving time
    // applies in July. KSC comes twice with different runways, so a return to an earlier site is
    // covered too.
    const struct {
        Site site;
        int runway;
        int utcOffsetHours;  // on 1 July
    } choices[] = {{Site::KSC, 1, -4}, {Site::WSSH, 0, -6}, {Site::EAFB, 1, -7}, {Site::KSC, 0, -4}};
    for (const auto& [chosen, runway, offset] : choices) {
        Settings().newFlight.landingSite = chosen;
        // Each site has a runway property of its own, found by the site's name: for KSC and 1 this
        // writes 1 to newFlight.runwayKSC.
        Binding().PropertyAtPath("newFlight.runway" + std::string(EnumName(chosen))).SetPropertyValue(ToValue(runway));
        for (const LandingSite* site : sites) {
            const bool selected = site->LandingSiteIndex() == static_cast<int>(chosen);
            EXPECT_EQ(site->site->IsActive(), selected) << site->Object().name;
            EXPECT_EQ(MarkerColor(*site), selected ? LandingSite::kSelectedColor : LandingSite::kIdleColor);
        }
        const LandingSite& site = *sites[static_cast<int>(chosen)];
        EXPECT_EQ(site.ActiveRunwayIndex(), runway);
        for (int r = 0; r < 2; ++r) EXPECT_EQ(site.runways[r]->Object().IsActive(), r == runway) << r;
        // The date picker's zone is shared and not part of a site, so it must follow whichever
        // site was selected last.
        EXPECT_EQ(vdDatePicker::timeZone().ToLocal(noon), noon.AddHours(offset)) << site.timezoneName;
        EXPECT_EQ(log.Infos(Format("TIME: {0} {1}", site.Object().name, site.timezoneName)), 1);
        // Lets each round expect exactly one message, even when KSC comes round again with the
        // same text.
        log.Clear();
    }
    // An index past the two runways matches neither, so both go inactive.
    sites[0]->SetActiveRunway(2);
    EXPECT_FALSE(sites[0]->runways[0]->Object().IsActive() || sites[0]->runways[1]->Object().IsActive());

    for (OffOn shown : {OffOn::ON, OffOn::OFF, OffOn::ON}) {
        Settings().displayState.locationMarkers = shown;
        for (const LandingSite* site : sites) EXPECT_EQ(site->locationMarker->IsActive(), shown == OffOn::ON);
    }
}

TEST_F(LandingSitesTest, AnIdleMarkerLightsUnderThePointerAndAClickSelectsItsSite) {
    Settings().newFlight.landingSite = Site::EAFB;
    Settings().displayState.locationMarkers = OffOn::ON;
    LandingSite &eafb = *sites[0], &wssh = *sites[2];
    Marker(wssh).onPointerEnter();
    EXPECT_EQ(MarkerColor(wssh), LandingSite::kHoverColor);
    Marker(wssh).onPointerExit();
    EXPECT_EQ(MarkerColor(wssh), LandingSite::kIdleColor);
    Marker(eafb).onPointerEnter();
    // Selection outranks hovering: the selected marker keeps its colour under the pointer.
    EXPECT_EQ(MarkerColor(eafb), LandingSite::kSelectedColor);

    Marker(wssh).onPointerEnter();
    Marker(wssh).onPointerClick();
    EXPECT_EQ(Settings().newFlight.landingSite, Site::WSSH);
    // The pointer has not left the marker, yet it shows the selected colour and not the hover
    // colour.
    EXPECT_EQ(MarkerColor(wssh), LandingSite::kSelectedColor);
    EXPECT_EQ(MarkerColor(eafb), LandingSite::kIdleColor);
    EXPECT_TRUE(wssh.site->IsActive());
    EXPECT_FALSE(eafb.site->IsActive());
}

TEST_F(LandingSitesTest, ADisabledSiteHearsNothingAndClearsItsMarkersListenersAndHearsAgainOnceEnabled) {
    LandingSite& ksc = *sites[1];
    // A listener from outside the site, to show that disabling empties the events entirely and not
    // just of the site's own.
    Marker(ksc).onPointerClick.Add(Listener<>([] {}));
    ksc.SetEnabled(false);
    for (Event<>* event : {&Marker(ksc).onPointerEnter, &Marker(ksc).onPointerExit, &Marker(ksc).onPointerClick})
        EXPECT_FALSE(event->HasListeners());
    // Both changes are made while the site is disabled; it must neither show itself nor switch its
    // runway.
    Settings().newFlight.landingSite = Site::KSC;
    Settings().newFlight.runwayKSC = QlorSettings::NewFlight::KscRunway::KSC15;
    EXPECT_FALSE(ksc.site->IsActive());
    EXPECT_NE(ksc.ActiveRunwayIndex(), 1);

    ksc.SetEnabled(true);  // told the current values at once
    EXPECT_TRUE(ksc.site->IsActive());
    EXPECT_EQ(ksc.ActiveRunwayIndex(), 1);
    Marker(ksc).onPointerClick();
    // Written after the catch-up, to show that the site follows later changes again as well.
    Settings().newFlight.landingSite = Site::EAFB;
    EXPECT_FALSE(ksc.site->IsActive());
}

TEST_F(LandingSitesTest, ASiteNamedOutsideTheEnumerationIsRefused) {
    // A site finds its index by looking up its object's name in the enumeration, so this name
    // alone causes the error.
    SceneObject::Create("ZZZ").Add<LandingSite>(LandingSite::Setup{});
    EXPECT_EQ(log.Errors("Landingsite ZZZ not found in enum"), 1);
    log.Clear();
}

}  // namespace
}  // namespace qlor
