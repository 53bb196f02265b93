/*
 * Checks how the Debugging component carries the stored debug settings over to the materials, the
 * global shader keyword, the refresh rate of the headset and the physics step. It is made either
 * as a release build, which applies fixed values and ignores later changes, or as a developer's
 * build, which follows each change tested here at once. The rate tests first replace the engine
 * with one that runs on a fake headset, because the component sets the rate when it is created.
 */
#include "app/debugging.h"

#include "app/version.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/headset/headset.h"
#include "engine/render/renderer.h"
#include "engine/render/shading/material.h"
#include "engine/time/time.h"
#include "support/settings_test.h"

namespace qlor {
namespace {

using OffOn = QlorSettings::BooleanOffOn;
using Action = QlorSettings::GlobalActions;

/// A display that can run at the rates it lists (90 or 72 Hz unless told otherwise), and remembers what it is asked
/// for.
class TwoRateHeadset final : public Headset {
public:
    void Recenter() override {}
    std::vector<float> RefreshRates() const override { return rates; }
    float RefreshRate() const override { return rate; }
    // Takes any rate, listed or not, so a test reads back exactly what the component asked for.
    void SetRefreshRate(float hertz) override { rate = hertz; }
    void SetFoveationLevel(int level) override { foveation = level; }

    std::vector<float> rates{72, 90};
    // Starts at the higher of the two default rates, so a reading of 72 proves that a request was
    // made.
    float rate = 90;
    int foveation = 0;

private:
    void Sample(float) override {}
};

// Holds the two materials that the component writes to, and builds the component in the variant
// that a test needs.
class DebuggingTest : public SettingsTest {
protected:
    // Without a display both handles stay null, and the component then ends up disabled. Settings
    // that should already be in place when it starts must be written before this call.
    Debugging& Make(bool developer, bool withDisplay = false) {
        SceneObject& object = SceneObject::Create("Application");
        Handle<SceneObject> display;
        Handle<CanvasText> text;
        if (withDisplay) {
            display = object.AddChild("Diagnostics");
            text = display->Add<CanvasText>();
        }
        return object.Add<Debugging>({.enableDebugging = developer,
                                      .debugRenderer = display,
                                      .debugText = text,
                                      .UIMaterial = menu,
                                      .flightdeckMaterial = cockpit});
    }
    /// A fresh engine on `headset`, with the frame and the settings that the component needs.
    void StartWith(const std::shared_ptr<Headset>& headset) {
        // All objects of the old engine go with it, so the world and the settings are made anew,
        // and references taken from the old ones must not be used afterwards.
        engine.reset();
        engine.emplace(Engine::Options{.dataFolder = data.Get(), .headset = headset});
        SceneObject::Create("World").Add<FixedReferenceFrame>();
        SceneObject::Create("Settings").Add<SettingsManager>();
    }
    // Reads the global keyword itself, not the setting, so it tells what was really applied.
    static bool SoftShadows() { return Renderer::Get().globalKeywords.Has("VD_SOFT_SHADOWS"); }
    /// A landing on record, a best on a board and a badge.
    static void FillRecords() {
        // None of these is zero or LOCKED, so a clearing shows in each of them.
        Settings().statisticStorage.numberOfFlightsTotal = 12;
        Settings().statisticStorage.safeLandingsTotal = 7;
        Settings().leaderboardStorage.finalApproach = 4200;
        Settings().achievementStorage.pilot = QlorSettings::AchievementState::VERIFIED;
    }

    // Plain unlit materials will do, since the tests only read named floats back from them.
    std::shared_ptr<Material> menu = MakeUnlitMaterial(kWhite), cockpit = MakeUnlitMaterial(kWhite);
};

TEST_F(DebuggingTest, AReleaseBuildAppliesItsOwnValuesAndLeavesTheRecordsAlone) {
    QlorSettings::DebugSettings& debug = Settings().debugSettings;
    // Written before the component exists, as if left over in storage. The release build must
    // switch these off, while the gamma of 1.5 stays stored and the material gets 0.4 instead.
    debug.shortApproach = OffOn::ON;
    debug.overrideVeteran = OffOn::ON;
    debug.leaderboardTestData = OffOn::ON;
    debug.uiGamma = 1.5f;
    FillRecords();
    const Debugging& debugging = Make(false);
    EXPECT_EQ(debug.enableDebugging, OffOn::OFF);
    EXPECT_EQ(debug.shortApproach, OffOn::OFF);
    EXPECT_EQ(debug.overrideVeteran, OffOn::OFF);
    EXPECT_EQ(debug.leaderboardTestData, OffOn::OFF);
    EXPECT_FLOAT_EQ(cockpit->GetFloat("_ParallaxStrength"), 2.5f);
    EXPECT_FLOAT_EQ(cockpit->GetFloat("_ParallaxBias"), -0.2f);
    EXPECT_FLOAT_EQ(menu->GetFloat("_Gamma"), 0.4f);
    EXPECT_FLOAT_EQ(debug.uiGamma, 1.5f) << "the setting keeps its stored value";
    EXPECT_TRUE(SoftShadows());
    EXPECT_FALSE(debugging.IsEnabled()) << "there is no diagnostic display";

    // Changes made while it runs must not get through either: the material keeps 0.4, the shadows
    // stay on, and the request to clear leaves the 12 flights.
    debug.uiGamma = 0.8f;
    debug.flightdeckSoftShadows = OffOn::OFF;
    Binding().FireActionPerformed(Action::CLEAR_STATS_ACHIEVEMENTS);
    EXPECT_FLOAT_EQ(menu->GetFloat("_Gamma"), 0.4f);
    EXPECT_TRUE(SoftShadows());
    EXPECT_EQ(Settings().statisticStorage.numberOfFlightsTotal, 12);
}

TEST_F(DebuggingTest, ADevelopersBuildFollowsTheSettingsAndClearsTheRecordsAndBadgesOnRequest) {
    Make(true);
    QlorSettings::DebugSettings& debug = Settings().debugSettings;
    EXPECT_EQ(debug.enableDebugging, OffOn::ON);
    debug.uiGamma = 0.8f;
    // A negative strength reaches the material as it is, without being clamped.
    debug.parallaxStrength = -3;
    EXPECT_FLOAT_EQ(menu->GetFloat("_Gamma"), 0.8f);
    EXPECT_FLOAT_EQ(cockpit->GetFloat("_ParallaxStrength"), -3);
    debug.flightdeckSoftShadows = OffOn::OFF;
    EXPECT_FALSE(SoftShadows());
    EXPECT_EQ(log.Infos("ShaderKeyword VD_SOFT_SHADOWS: False"), 1);

    FillRecords();
    Binding().FireActionPerformed(Action::CLEAR_STATS_ACHIEVEMENTS);
    EXPECT_EQ(Settings().statisticStorage.numberOfFlightsTotal, 0);
    EXPECT_EQ(Settings().statisticStorage.safeLandingsTotal, 0);
    EXPECT_EQ(Settings().leaderboardStorage.finalApproach, 0);
    EXPECT_EQ(Settings().achievementStorage.pilot, QlorSettings::AchievementState::LOCKED);
}

/// With a diagnostic display the device runs at its lowest rate, and the text tells every sixteenth frame.
TEST_F(DebuggingTest, TheDeviceRunsAtItsLowestRateAndTheDiagnosticTextFollows) {
    const auto headset = std::make_shared<TwoRateHeadset>();
    StartWith(headset);
    Debugging& debugging = Make(true, true);
    EXPECT_FLOAT_EQ(headset->rate, 72);
    // The step follows the display: 1/72 s is about 13.9 ms, against 11.1 ms at the initial 90 Hz.
    EXPECT_FLOAT_EQ(Time::FixedStep(), 1.0f / 72);
    EXPECT_EQ(headset->foveation, 4);
    EXPECT_EQ(log.Infos("Setting target framerate to 72"), 1);

    SceneObject& display = *debugging.debugRenderer;
    EXPECT_FALSE(display.IsActive()) << "shown only on request";
    // The display reacts to the setting itself; no frame runs before the check.
    Settings().debugSettings.showDebugInfo = OffOn::ON;
    ASSERT_TRUE(display.IsActive());
    Settings().debugSettings.ppovY = 0.1f;
    EXPECT_FLOAT_EQ(Debugging::ppovOffset().y, 0.1f);
    // One frame more than the interval, so at least one refresh of the text falls in the run
    // wherever the count stands.
    RunFrames(Debugging::kTextInterval + 1);
    // Only the beginning is compared, because the measured frame rate comes after it.
    EXPECT_THAT(display.Get<CanvasText>().text, testing::StartsWith(Format("v{0}\nfps: ", ApplicationVersion())));
}

/// The physics steps at the rate the display is set to: its lowest, or the one it runs at when it lists none.
TEST_F(DebuggingTest, TheDeviceKeepsItsOwnRateWhenItListsNone) {
    // In the first row the lowest rate is neither first nor last, so it has to be searched for.
    // The second row has nothing to choose from and keeps the initial 90.
    const struct {
        std::vector<float> rates;
        float expected;
    } cases[] = {{{90, 72, 120}, 72}, {{}, 90}};
    for (const auto& [rates, expected] : cases) {
        const auto headset = std::make_shared<TwoRateHeadset>();
        // The list must be in place before Make, which is when the component picks the rate.
        headset->rates = rates;
        StartWith(headset);
        // A release build sets the rate too, as long as it has a display.
        Make(false, true);
        EXPECT_FLOAT_EQ(headset->rate, expected) << rates.size();
        EXPECT_FLOAT_EQ(Time::FixedStep(), 1 / expected) << rates.size();
        EXPECT_EQ(log.Infos(Format("Setting target framerate to {0}", expected)), 1) << rates.size();
    }
}

}  // namespace
}  // namespace qlor
