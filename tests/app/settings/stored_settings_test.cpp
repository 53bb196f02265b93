#include <nlohmann/json.hpp>

#include "engine/core/preferences.h"
#include "foundation/text/translation.h"
#include "support/settings_test.h"

namespace qlor {
namespace {

using Json = nlohmann::json;
using S = QlorSettings;

struct StoredSettings : SettingsTest {
    Path File() const { return data / "preferences.json"; }
    Json Stored() const { return Json::parse(ReadFile(File())); }

    /// Quits, changes these keys in the file, and starts again.
    void RestartWith(const Json& changes) {
        engine.reset();
        Json stored = Stored();
        stored.update(changes);
        SaveFile(File(), stored.dump());
        log.Clear();
        Restart();
    }
};

TEST_F(StoredSettings, AFirstStartSavesEveryDefault) {
    engine.reset();
    const Json stored = Stored();
    EXPECT_EQ(stored.size(), 163);
    EXPECT_EQ(stored["qlor.newFlight.approach.hacTurnAngle"], 180);
    EXPECT_EQ(stored["qlor.newFlight.dateTime"], "0");
    EXPECT_EQ(stored["qlor.debugSettings.otherTextures.filterMode"], 1);
    EXPECT_EQ(stored["qlor.leaderboardConfig.score"], 2);
    EXPECT_EQ(stored["qlor.statisticStorage.lastLandingGrade"], 7);

    log.Clear();
    Restart();
    Settings().SavePlayerPrefs();
    EXPECT_EQ(log.Warnings(), 0);
}

TEST_F(StoredSettings, EveryKindOfValueSurvivesARestart) {
    Settings().newFlight.dateTime = 638536356000000001;
    Settings().audio.voiceVolume = 33.3f;
    Settings().newFlight.landingSite = S::NewFlight::LandingSite{9};
    Settings().achievementStorage.userName = "Zoë \"Z\"";
    Settings().achievementStorage.pilot = S::AchievementState::VERIFIED;
    Restart();
    EXPECT_EQ(Settings().newFlight.dateTime.Get(), 638536356000000001);
    EXPECT_EQ(Settings().audio.voiceVolume.Get(), 33.3f);
    EXPECT_EQ(Translation::Get(S::Player::USER), "Zoë \"Z\"");
    EXPECT_EQ(Settings().achievementStorage.pilot.Get(), S::AchievementState::VERIFIED);
    EXPECT_THROW(Settings().selectedRunwayIndex.Get(), InvalidOperationError);
}

TEST_F(StoredSettings, AnEditedRecordIsResetOnce) {
    Settings().statisticStorage.numberOfFlightsTotal = 3;
    Settings().SavePlayerPrefs();
    EXPECT_EQ(Stored()["qlor.statisticStorage._numberOfFlightsTotal"], "uVo+BsY1Ep3Gzadj5/IUkw==");
    RestartWith({{"qlor.statisticStorage.numberOfFlightsTotal", 4}, {"qlor.achievementStorage.pilot", 2}});
    EXPECT_EQ(Settings().statisticStorage.numberOfFlightsTotal.Get(), 0);
    EXPECT_EQ(log.Warnings("Reset numberOfFlightsTotal - This should only happen on first start"), 1);
    EXPECT_EQ(Settings().achievementStorage.pilot.Get(), S::AchievementState::LOCKED);
    EXPECT_EQ(S::mCreateMd5("a€é"), S::mCreateMd5("a??"));
}

TEST_F(StoredSettings, ADamagedValueAloneTakesItsDefault) {
    Settings().statisticStorage.numberOfFlightsTotal = 3;
    const Json damages[] = {{{"qlor.newFlight.dateTime", "12x4"}},
                            {{"qlor.newFlight.approach.hacTurnAngle", "wide"}},
                            {{"qlor.settings.player", 1e30}},
                            {{"qlor.achievementStorage.avatarImage", {1, 2}}}};
    for (const Json& damage : damages) {
        RestartWith(damage);
        EXPECT_THAT(log.Lines(LogLevel::WARNING), testing::ElementsAre(testing::HasSubstr(damage.begin().key())));
        EXPECT_EQ(Settings().statisticStorage.numberOfFlightsTotal.Get(), 3);
        EXPECT_EQ(Settings().newFlight.approach.hacTurnAngle.Get(), 180);
    }
}

TEST_F(StoredSettings, AnUnreadableStoreIsSetAside) {
    for (const char* junk : {"{\"cut", "[]"}) {
        engine.reset();
        SaveFile(File(), junk);
        Restart();
    }
    engine.reset();
    EXPECT_EQ(ReadFile(data / "preferences.json.unreadable-1"), "{\"cut");
    EXPECT_EQ(ReadFile(data / "preferences.json.unreadable-2"), "[]");
    EXPECT_EQ(Stored().size(), 163);
}

TEST_F(StoredSettings, AFailedSaveIsReportedKeepsTheOldFileAndIsTriedAgain) {
    Settings().SavePlayerPrefs();
    const Path inTheWay = Format("{0}.{1}.new", File(), getpid());
    std::filesystem::create_directories(inTheWay / "full");
    Settings().audio.voiceVolume = 5;
    Settings().audio.SavePlayerPrefs();
    EXPECT_EQ(log.Errors("Can't save"), 1);
    EXPECT_EQ(Stored()["qlor.audio.voiceVolume"], 80);

    log.Clear();
    std::filesystem::remove_all(inTheWay);
    engine->SetPaused(true);
    EXPECT_EQ(Stored()["qlor.audio.voiceVolume"], 5);
}

TEST_F(StoredSettings, OnlyAVeteranKeepsTheHardOptions) {
    const struct {
        S::Player player;
        int landings;
        bool overridden;
        S::WindSpeed wind;
    } cases[] = {{S::Player::USER, 0, false, S::WindSpeed::CALM},
                 {S::Player::USER, 1, false, S::WindSpeed::SEVERE},
                 {S::Player::GUEST, 1, false, S::WindSpeed::CALM},
                 {S::Player::GUEST, 0, true, S::WindSpeed::SEVERE}};
    for (auto [player, landings, overridden, wind] : cases) {
        Settings().settings.player = player;
        Settings().statisticStorage.goodLandingsTotal = landings;
        Settings().debugSettings.overrideVeteran = Settings().debugSettings.veteranModeOverride =
            S::QLorBool(overridden);
        Settings().newFlight.approach.wind.speed = S::WindSpeed::SEVERE;
        Restart();
        EXPECT_EQ(Settings().newFlight.approach.wind.speed.Get(), wind);
    }
}

TEST(ScoreList, AveragesTheItemsThatAreNumbers) {
    const struct {
        const char* list;
        int mean, count;
    } cases[] = {{"", 0, 0}, {",90,80", 85, 2}, {"-3, 2,x", 0, 2}, {"2147483647,2147483647", 2147483647, 2}};
    for (auto [list, mean, count] : cases) {
        int counted = -1;
        EXPECT_EQ(S::GetAverage(list, counted), mean) << list;
        EXPECT_EQ(counted, count) << list;
    }
}

}  // namespace
}  // namespace qlor
