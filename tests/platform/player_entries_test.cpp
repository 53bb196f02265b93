/*
 * Checks the components that show the player's statistics, picture and name. Each test builds an
 * inactive object with its texts or images, adds the component and then activates the object,
 * which makes the component read its source. Statistics, avatar and name come from the settings,
 * and the last two follow a change at once while they are shown. The summary card instead takes
 * the user and the texture from PlatformServicePlug's static state, and waits over several frames
 * until they are there.
 */
#include "platform/screens/player_entries.h"

#include <gmock/gmock.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/core/files.h"
#include "engine/render/image.h"
#include "engine/render/resources/texture.h"
#include "foundation/text/translation.h"
#include "support/settings_test.h"
#include "ui/pages/page_kit.h"

namespace qlor {
namespace {

using Display = StatsEntry::DisplayType;
using Shown = std::pair<std::string, std::string>;

TEST(StatsEntryTime, ShowsHoursAndMinutesOrMinutesAndSeconds) {
    // From one hour on the seconds are dropped: 3725 s is 1 h, 2 min and 5 s and shows as "1h
    // 02m". 3599 and 3600 are the two sides of that switch, and 3600000 s is 1000 h, written with
    // a separator.
    const struct {
        int seconds;
        const char* shown;
    } cases[] = {{3725, "1h 02m"},  {125, "2m 05s"},  {0, "0m 00s"},
                 {3599, "59m 59s"}, {3600, "1h 00m"}, {3600000, "1,000h 00m"}};
    for (const auto& [seconds, shown] : cases) EXPECT_EQ(StatsEntry::FormatTime(seconds), shown) << seconds;
}

class PlayerEntriesTest : public SettingsTest {
protected:
    // Reads every stored value once and then empties the log, so warnings from a first reading
    // don't count in the tests.
    PlayerEntriesTest() {
        Settings().statisticStorage.ForEachProperty([](const std::string&, SettingsProperty& p) { p.GetValue(); });
        Settings().achievementStorage.ForEachProperty([](const std::string&, SettingsProperty& p) { p.GetValue(); });
        log.Clear();
    }

    /// A statistics line, shown: its label and its value.
    std::pair<std::string, std::string> Line(std::string path, Display display = Display::INTEGER,
                                             std::string counter = "") {
        // Inactive at first, so the component doesn't start before its texts and bindings are in
        // place. Both texts are filled by the time SetActive(true) returns, so no frame is needed.
        SceneObject& line = SceneObject::Create("Line", {.active = false});
        CanvasText& label = PageKit::Box(line, "Label", CanvasRectSettings::Filling()).Add<CanvasText>();
        CanvasText& value = PageKit::Box(line, "Value", CanvasRectSettings::Filling()).Add<CanvasText>();
        line.Add<StatsEntry>({.label = label,
                              .value = value,
                              .displayType = display,
                              .dataBinding = std::move(path),
                              .counterBinding = std::move(counter)});
        line.SetActive(true);
        return {label.text, value.text};
    }

    // Builds the list anew by adding the same score `count` times. A second call therefore
    // replaces the scores instead of adding to them, and the average equals `score` for any count
    // above 0.
    static void FileScores(int count, int score) {
        std::string list;
        for (int i = 0; i < count; ++i) list = QlorSettings::AddAverage(list, score);
        Settings().statisticStorage.averageScoreFinal = list;
    }
};

TEST_F(PlayerEntriesTest, ACountWaitsForAWholeWindowBeforeItShowsTheAverage) {
    // The window is 25 scores long. Until it is full the line shows what is still missing, 25 - 24
    // = 1 after the next step, and with the 25th score it changes to the average.
    EXPECT_EQ(Line("averageScoreFinal", Display::INTEGER, "averageFinalCount"),
              (Shown{"Average final approach:", "25 more to go"}));
    FileScores(24, 1234567);
    EXPECT_EQ(Line("averageScoreFinal", Display::INTEGER, "averageFinalCount").second, "1 more to go");
    FileScores(25, 1234567);
    EXPECT_EQ(Line("averageScoreFinal", Display::INTEGER, "averageFinalCount").second, "1,234,567");
    Settings().statisticStorage.numberOfFlightsTotal = 3;
    EXPECT_EQ(Line("statisticStorage.numberOfFlightsTotal"), (Shown{"Flights:", "3"}))
        << "without a counter, a small count is shown";
}

TEST_F(PlayerEntriesTest, ShowsATimeAndAGradeAndTheDefaultGradeAsNoLanding) {
    Settings().statisticStorage.flightTimeSecondsTotal = 3725;
    // The display type decides only how the number is written. The label belongs to the statistic
    // that the path names.
    EXPECT_EQ(Line("statisticStorage.flightTimeSecondsTotal", Display::TIME).second, "1h 02m");
    Settings().statisticStorage.lastLandingGrade = 7;
    EXPECT_EQ(Line("statisticStorage.lastLandingGrade", Display::GRADING), (Shown{"Last landing:", "No landing"}));
    Settings().statisticStorage.lastLandingGrade = 5;
    EXPECT_EQ(Line("statisticStorage.lastLandingGrade", Display::GRADING).second, "Perfect landing");
    // An unknown path is reported once in the log, and building the line goes on without an
    // exception.
    Line("statisticStorage.noSuchStatistic");
    EXPECT_EQ(log.Errors("Can't resolve model path statisticStorage.noSuchStatistic"), 1);
    log.Clear();
}

TEST_F(PlayerEntriesTest, TheAvatarFollowsItsFileWhileShownAndFallsBackToTheDefault) {
    SceneObject& avatar = SceneObject::Create("Avatar", {.active = false});
    CanvasImage& image = avatar.Add<CanvasImage>();
    // The pictures differ in size, 2 by 2 here and 5 by 3 below, so the width tells which one is
    // shown.
    const auto fallback = std::make_shared<Texture>(Image(2, 2));
    avatar.Add<AvatarImageRenderer>(fallback);
    avatar.SetActive(true);
    EXPECT_EQ(image.sprite->texture, fallback) << "no file yet";

    const Path file = Engine::Get().DataFolder() / "1.jpg";
    // A PNG under a .jpg name, as the content and not the ending decides how it is read.
    SavePng(Image(5, 3, {10, 20, 30, 255}), file);
    Settings().achievementStorage.avatarImage = file.string();
    EXPECT_EQ(image.sprite->texture->Width(), 5);
    // A file that can't be decoded brings back the default picture with a warning, instead of
    // leaving the previous one of width 5.
    SaveFile(Engine::Get().DataFolder() / "2.jpg", "no picture");
    Settings().achievementStorage.avatarImage = (Engine::Get().DataFolder() / "2.jpg").string();
    EXPECT_EQ(image.sprite->texture, fallback);
    EXPECT_EQ(log.Warnings("The avatar"), 1);
    Settings().achievementStorage.avatarImage = Engine::Get().DataFolder().string();
    EXPECT_EQ(image.sprite->texture, fallback) << "a folder is no picture";

    // The default is on show at this point, so a hidden avatar that still reacted to the valid
    // path would be noticed by its other texture.
    avatar.SetActive(false);
    Settings().achievementStorage.avatarImage = file.string();
    EXPECT_EQ(image.sprite->texture, fallback) << "a hidden avatar hears no change";
}

TEST_F(PlayerEntriesTest, TheNameIsShownAndNamesThePlayerChoice) {
    SceneObject& name = SceneObject::Create("Name", {.active = false});
    CanvasText& text = name.Add<CanvasText>();
    name.Add<AvatarNameRenderer>();
    name.SetActive(true);
    // Read before a name is set, because the name then takes the place of this word for
    // Player::USER.
    const std::string word = Translation::Get("ENUM_PLAYER_USER");
    EXPECT_EQ(text.text, word) << "no name yet";
    Settings().achievementStorage.userName = "Ada \"Ace\" Lovelace";
    EXPECT_EQ(text.text, "Ada \"Ace\" Lovelace");
    // The component also hands the name to the translations, so other texts that name this player
    // choice show it too. The quotes stay as they are.
    EXPECT_EQ(Translation::Get(QlorSettings::Player::USER), "Ada \"Ace\" Lovelace");
    Settings().achievementStorage.userName = "";
    EXPECT_EQ(text.text, "Ada \"Ace\" Lovelace") << "an empty name leaves the last one";
}

TEST_F(PlayerEntriesTest, TheCardWaitsForThePlayerAndFadesThemIn) {
    SceneObject& card = SceneObject::Create("Card", {.active = false});
    CanvasImage& image = PageKit::Box(card, "Image", CanvasRectSettings::Filling()).Add<CanvasImage>();
    CanvasText& name = PageKit::Box(card, "Name", CanvasRectSettings::Filling()).Add<CanvasText>();
    // A marker that has to stay until the player is known: the card doesn't clear its name while
    // it waits.
    name.text = "Someone";
    const AvatarSummaryRenderer& summary =
        card.Add<AvatarSummaryRenderer>({.AvatarImageRef = image, .AvatarNameRef = name});
    card.SetActive(true);
    RunSeconds(1);
    EXPECT_EQ(name.text, "Someone") << "still waiting";
    // Only the id and the PlatformID are given, so the card has just "ada" to show as the name.
    PlatformServicePlug::LoggedInUser() =
        std::make_shared<PlatformServicePlug::UserData>(PlatformServicePlug::UserData{.id = 1, .PlatformID = "ada"});
    PlatformServicePlug::LoggedInUserTexture() = std::make_shared<Texture>(Image(2, 2));
    // Long enough for the waiting card to notice the player, and early enough that the fade is
    // still running.
    RunSeconds(0.2);
    EXPECT_EQ(name.text, "ada");
    EXPECT_EQ(image.sprite->texture, PlatformServicePlug::LoggedInUserTexture());
    RunSeconds(1);
    // About 1.2 s after the player appeared, the fade is past its half but not finished. The
    // bounds depend on the fade's length, so a change to that needs new ones.
    EXPECT_GT(summary.Tint().a, 0.5f);
    EXPECT_LT(summary.Tint().a, 1);
    EXPECT_EQ(name.color, summary.Tint());
}

}  // namespace
}  // namespace qlor
