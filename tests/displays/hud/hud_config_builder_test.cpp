/*
 * Feeds flight data through a shared Navigation and Inputs, builds the HUD configuration for
 * chosen simulated times, and checks which symbols show, where they lie and which cues come with
 * them. BuildAt sets the clock before it builds, so flashing and time-outs follow the times a test
 * passes. The builder lives through a whole test and remembers earlier builds, so the order of the
 * BuildAt calls is part of what is tested.
 */
#include "displays/hud/hud_config_builder.h"

#include <gtest/gtest.h>

#include "engine/core/per_engine.h"
#include "flight/guidance/navigation.h"
#include "flight/qlor_time.h"
#include "support/expect.h"

namespace qlor {
namespace {

using Shown = ElementVisibility;

class HudConfigTest : public testing::Test {
protected:
    void BuildAt(float time, float deltaT = 0) {
        QLorTime::SetSimulatedTime(time);
        builder.Build(inputs, deltaT, cues);
    }

    Registry registry;
    // Declaration order matters: inputs is initialised from nav, and hud binds to a field of
    // builder. Tests change nav after inputs has taken it and expect the next build to see the
    // change.
    Navigation nav{{}, {}};
    HudConfigBuilder::Inputs inputs{.navigation = nav, .bodyVelocity = {1, -10, 100}, .normalAcceleration = 9.81f};
    HudConfigBuilder builder;
    HudCues cues;
    const HudConfig& hud = builder.mHudConfig;
};

TEST_F(HudConfigTest, DecluttersOnTheWayDown) {
    // Rows sit on both sides of each limit: 9500 ft keeps the runway and 9499 drops it, 4000 ft
    // keeps the tapes and 3999 swaps them for digits. The pitch ladder outlasts the mains'
    // touchdown and goes only with the nose down.
    const struct {
        float altitudeFt;
        bool declutterRunway, mainsDown, noseDown;
        bool runway, tapes, digits, ladder;
    } cases[] = {
        {9500, true, false, false, true, true, false, true},  {9499, true, false, false, false, true, false, true},
        {4000, false, false, false, true, true, false, true}, {3999, false, false, false, false, false, true, false},
        {0, true, true, false, false, false, false, true},    {0, true, true, true, false, false, false, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        nav.AltitudeFt = row.altitudeFt;
        builder.AutoDeclutterRunway = row.declutterRunway;
        inputs.WOW = row.mainsDown;
        inputs.WONG = row.noseDown;
        BuildAt(20);
        EXPECT_EQ(hud.showRunwayOverlay, Shown(row.runway));
        EXPECT_EQ(hud.showAltitudeTape, Shown(row.tapes));
        EXPECT_EQ(hud.showDigitalAirspeed, Shown(row.digits));
        EXPECT_EQ(hud.showPitchScales, Shown(row.ladder));
        EXPECT_EQ(hud.showRolloutSpeed, Shown(row.mainsDown));
    }
}

TEST_F(HudConfigTest, FlashesCssForThreeSecondsAfterTheTakeOver) {
    inputs.fullAutoland = true;
    BuildAt(20);
    EXPECT_EQ(hud.showCss, Shown::off);
    inputs.fullAutoland = false;
    // This is the first build that sees autoland gone, so the three seconds run from 30.1 to 33.1:
    // 32.8 still flashes and 33.2 is steady. A flashing element converts to true or false with its
    // phase, here true at 30.1 and false at 32.8.
    BuildAt(30.1f);
    EXPECT_TRUE(hud.showCss);
    BuildAt(32.8f);
    EXPECT_EQ(hud.showCss, Shown::flash);
    EXPECT_FALSE(hud.showCss);
    BuildAt(33.2f);
    EXPECT_EQ(hud.showCss, Shown::on);
}

TEST_F(HudConfigTest, UncagesTheVelocityVectorAfterTheTurn) {
    nav.mGuidance.taemPhase = TAEM_PHASE::HDG180;
    BuildAt(20, 2.5f);
    EXPECT_EQ(hud.taemPhase, "HDG");
    EXPECT_TRUE(Near(hud.velocityVector, {0, -699.909f}, 0.01));
    nav.mGuidance.taemPhase = TAEM_PHASE::PREFNL;
    // Body velocity {1, -10, 100} projects to 8000 * {0.01, -0.1} = {80, -800}. A step of 2.5 s
    // covers half the way there from the caged place {0, -699.909}, which gives {40, -749.955}.
    BuildAt(21, 2.5f);
    EXPECT_TRUE(Near(hud.velocityVector, {40, -749.955f}, 0.01));
    // With no forward speed there is no direction to project, so the caged place is expected
    // again.
    inputs.bodyVelocity = {0, 0, 0};
    BuildAt(22, 2.5f);
    EXPECT_TRUE(Near(hud.velocityVector, {0, -699.909f}, 0.01));
}

TEST_F(HudConfigTest, PinsCuesThatAreOffTheScaleAndSilencesTheRadio) {
    nav.AltitudeFt = 7500;
    nav.mGlideslopeDelta = 1312.5f;
    nav.mGuidance.unscaledBankCmd = 5;
    nav.mGuidance.nzCommand = -1;
    BuildAt(20);
    EXPECT_TRUE(Near(hud.guidance, {80, -80}));
    EXPECT_FLOAT_EQ(hud.glideslopeIndicator, 1);
    EXPECT_TRUE(cues.audioOnAndOn && cues.audioOnTheHac && !cues.audioMustBeSilent);

    // A bank command of 5 gave 80 units, so 50 would give 800; the cue is held at a length of
    // 669.375 instead. The vertical command of -1 still applies, so the length is checked rather
    // than x.
    nav.mGuidance.unscaledBankCmd = 50;
    BuildAt(21);
    EXPECT_NEAR(length(hud.guidance), 669.375f, 0.01f);
    EXPECT_EQ(hud.showGuidance, Shown::flash);
    EXPECT_TRUE(!cues.audioOnAndOn && !cues.audioOnTheHac && cues.audioMustBeSilent);

    inputs.guidanceFailed = true;
    BuildAt(22);
    EXPECT_EQ(hud.showGuidance, Shown::off);
    EXPECT_TRUE(cues.audioMustBeSilent);
}

TEST_F(HudConfigTest, ReportsTheGearInEveryFlight) {
    const struct {
        float time;
        bool deployed, locked;
        Shown shown;
        const char* legend;
    } steps[] = {{60, false, false, Shown::flash, "GEAR"},
                 {61, true, false, Shown::on, "/GR//"},
                 {63, true, true, Shown::on, "GR-DN"},
                 {67.9f, true, true, Shown::on, "GR-DN"},
                 {68, true, true, Shown::off, "GR-DN"}};
    nav.AltitudeFt = 299;
    nav.EquivalentAirspeedKnots = 330;
    // The second pass repeats the steps 100 s later on the same builder. Its first step has the
    // gear up again, which must forget the lock seen at 63, or the legend would already have timed
    // out when the gear locks at 163. Within a pass it goes out at 63 + 5 = 68.
    for (const float longerFlight : {0.0f, 100.0f}) {
        for (const auto& [time, deployed, locked, shown, legend] : steps) {
            inputs.gearDeployed = deployed;
            inputs.gearDownAndLocked = locked;
            BuildAt(time + longerFlight);
            EXPECT_EQ(hud.showGearStatus, shown) << time;
            EXPECT_EQ(hud.gearStatus, legend);
            EXPECT_EQ(hud.showDigitalAirspeed, deployed ? Shown::flash : Shown::on);
        }
    }
}

TEST_F(HudConfigTest, SeesTheFieldOnlyThroughTheWindow) {
    // The window is not symmetric: at z = 1000, x = -200 is in sight and x = 200 is not.
    const std::pair<float3, bool> aimPoints[] = {{{0, -400, 1000}, true},
                                                 {{0, -500, 1000}, false},
                                                 {{-200, 0, 1000}, true},
                                                 {{200, 0, 1000}, false},
                                                 {{0, 0, -1000}, false}};
    for (const auto& [aimPoint, inSight] : aimPoints) {
        // The translation carries the point at z = -15,000 onto aimPoint: -15,000 + 15,000 + 1000
        // = 1000.
        inputs.navToEye = ComposeMatrix(aimPoint + float3(0, 0, 15'000), kNoRotation);
        BuildAt(20);
        EXPECT_EQ(hud.runwayHud5, aimPoint);
        EXPECT_EQ(cues.fieldInSight, inSight);
    }
}

}  // namespace
}  // namespace qlor
