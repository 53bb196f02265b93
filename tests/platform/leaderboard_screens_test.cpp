/*
 * Shows the leaderboard pages with rows placed straight into the plug's shared tables or answered
 * by the scripted service, and reads the visible cells back as text. Board() builds the carousel
 * and returns the grid on its active page; the grid picks its table from the filter and view in
 * the settings, and its board from the carousel. A refresh loop sends queries while the page is
 * shown, and their answers replace the rows on display. Tables and settings therefore have to be
 * filled before Board() when the first display matters. The last test covers LeaderboardView,
 * which logs the board it picks.
 */
#include "platform/screens/leaderboard_screens.h"

#include <gmock/gmock.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/text/canvas_text.h"
#include "platform/scripted_platform_service.h"
#include "support/settings_test.h"
#include "ui/lists/carousel.h"
#include "ui/pages/page_kit.h"
#include "ui/widgets/vd_ui_style.h"

namespace qlor {
namespace {

using Plug = PlatformServicePlug;
using testing::ElementsAre;

// The board that Board() opens on with default settings, so rows meant to be seen go under this
// key.
constexpr const char* kFinal = "LEADERBOARD_FINAL_APPROACH";

/// `count` rows "Pilot 0" and on, ranked from 1, the best first.
Plug::LeaderboardRows MakeRows(int count, std::int64_t firstScore = 5000) {
    auto rows = std::make_shared<std::vector<Plug::LeaderboardData>>();
    for (int i = 0; i < count; ++i) {
        // Ranks run one ahead of the names: the row at index 47 is "Pilot 47", rank 48, score 5000
        // - 47 = 4953.
        rows->push_back(
            {.Rank = i + 1,
             .Score = firstScore - i,
             .User = std::make_shared<Plug::UserData>(Plug::UserData{.PlatformID = Format("Pilot {0}", i)})});
    }
    return rows;
}

class LeaderboardScreensTest : public SettingsTest {
protected:
    LeaderboardScreensTest() { Plug::Service() = service; }

    /// The boards' carousel, as the records page builds it, with the page shown once the first frames have run.
    LeaderboardGrid& Board() {
        SceneObject& root = SceneObject::Create("Boards", {.active = false});
        root.Add<Canvas>();
        root.Add<CanvasRect>(CanvasRectSettings::Fixed({1024, 600}));
        root.Add<vdUiStyle>();
        SceneObject& stage = PageKit::Box(root, "Stage", CanvasRectSettings::Fixed({900, 400}));
        // One page template is enough: the carousel ends up with a view for each of the seven
        // boards.
        root.Add<LeaderboardsCarousel>();
        mCarousel = &root.Add<vdUiCarouselController>(
            {.subView = stage, .views = {MakeViewTemplate("Board", [this](SceneObject& page) { BoardPage(page); })}});
        root.SetActive(true);
        RunFrames(3);
        return mCarousel->ActiveView()->Get<LeaderboardGrid>();
    }

    void BoardPage(SceneObject& page) {
        page.Add<CanvasRect>(CanvasRectSettings::Fixed({900, 420}));
        vdButton& up = PageKit::ActionButton(page, "LEADERBOARD_HIGHER", PageKit::Top({600, 0}, {100, 64}), {});
        vdButton& down = PageKit::ActionButton(page, "LEADERBOARD_LOWER", PageKit::Top({600, 80}, {100, 64}), {});
        page.Add<LeaderboardGrid>(
            {.cellPrefab =
                 [](SceneObject& row) {
                     row.Add<CanvasRect>(PageKit::Top({0, 0}, {500, 36}));
                     auto text = [&](const char* name) -> CanvasText& {
                         return PageKit::Box(row, name, CanvasRectSettings::Filling()).Add<CanvasText>();
                     };
                     CanvasText &rank = text("Rank"), &name = text("Name"), &score = text("Score");
                     SceneObject& band = PageKit::Box(row, "Band", CanvasRectSettings::Filling());
                     row.Add<LeaderboardRenderer>(
                         {.RankCell = rank, .NameCell = name, .ScoreCell = score, .HighlightObject = band});
                 },
             .pageUpButton = up,
             .pageDownButton = down});
    }

    /// The shown rows as "rank name score", a star marking the highlighted one.
    static std::vector<std::string> Shown(const LeaderboardGrid& grid) {
        std::vector<std::string> rows;
        for (const auto& cell : grid.Cells()) {
            // The grid keeps cells beyond the last row and hides them, so inactive ones are left
            // out.
            if (!cell->Object().IsActive()) continue;
            const auto& parts = cell->Parts();
            rows.push_back(Format("{0} {1} {2}{3}", parts.RankCell->text, parts.NameCell->text, parts.ScoreCell->text,
                                  parts.HighlightObject->IsActive() ? " *" : ""));
        }
        return rows;
    }

    static bool UpDisabled(const LeaderboardGrid& grid) { return grid.pageUpButton->isDisabled(); }
    static bool DownDisabled(const LeaderboardGrid& grid) { return grid.pageDownButton->isDisabled(); }

    void LogIn(const std::string& name) {
        // The rows from MakeRows have no id set, so a match with the player rests on PlatformID.
        Plug::LoggedInUser() = std::make_shared<Plug::UserData>(Plug::UserData{.id = 1, .PlatformID = name});
    }

    std::shared_ptr<ScriptedPlatformService> service = std::make_shared<ScriptedPlatformService>();
    vdUiCarouselController* mCarousel = nullptr;
};

TEST_F(LeaderboardScreensTest, TestRowsPageDownInTensAndMarkTheTenth) {
    Settings().debugSettings.leaderboardTestData = QlorSettings::ON;
    LeaderboardGrid& grid = Board();
    EXPECT_EQ(grid.maxPage(), 4);
    ASSERT_EQ(Shown(grid).size(), 10u);
    // The tenth row has index 9 and a score of 1,000,000 - 9 * 100 = 999,100.
    EXPECT_EQ(Shown(grid)[9], "100,009 User 1009 999,100 *");
    EXPECT_TRUE(UpDisabled(grid));
    std::vector<int> starts;
    for (int page = 0; page < 3; ++page) {
        grid.PageDown();
        RunFrames(1);
        // PageDown moves the target by ten at once, and the shown start follows a row at a time.
        // After one frame it is 1 against a target of 10, so nine more frames are needed and the
        // ten below are enough.
        EXPECT_EQ(grid.CurrentStart(), grid.StartIndex() - 9) << "a row a frame";
        RunFrames(10);
        starts.push_back(grid.CurrentStart());
    }
    EXPECT_THAT(starts, ElementsAre(10, 20, 30));
    EXPECT_TRUE(DownDisabled(grid));
    EXPECT_EQ(Shown(grid).size(), 5u) << "rows 35 to 39 are hidden";
    grid.PageUp();
    RunFrames(11);
    EXPECT_EQ(grid.CurrentStart(), 20);
    // Refreshes never replace the generated rows.
    service->AnswerAll();
    // GetData() reports whether it took new rows; with test data on, it ignores these three and
    // keeps its 35.
    Plug::LeaderboardUserCentered()[kFinal] = MakeRows(3);
    EXPECT_FALSE(grid.GetData());
    EXPECT_EQ(grid.Data()->size(), 35u);
}

TEST_F(LeaderboardScreensTest, TheViewAroundThePlayerStartsFiveRowsAboveThem) {
    LogIn("Pilot 47");
    Plug::LeaderboardUserCentered()[kFinal] = MakeRows(60);
    LeaderboardGrid& grid = Board();
    EXPECT_EQ(grid.CurrentStart(), 42);
    EXPECT_EQ(Shown(grid)[5], "48 Pilot 47 4,953 *") << "the sixth row shown";
    // The start is the player's index less five: 47 gave 42, 2 gives -3 and is held at 0, and a
    // name not in the rows gives 0. At 59 it is 54, so six rows are left to show and the window is
    // not pulled back to fill ten.
    const struct {
        const char* player;
        int start;
    } cases[] = {{"Pilot 2", 0}, {"Nobody", 0}, {"Pilot 59", 54}};
    for (const auto& [player, start] : cases) {
        LogIn(player);
        grid.UpdateDisplay({});
        EXPECT_EQ(grid.CurrentStart(), start) << player;
    }
    Settings().leaderboardConfig.view = QlorSettings::LeaderboardFilter3::TOP;
    EXPECT_EQ(grid.CurrentStart(), 0) << "no rows yet from the top, and it jumps without rolling";
}

TEST_F(LeaderboardScreensTest, TakesNewRowsByIdentityAndShowsAFailedQueryAsAnEmptyTable) {
    const Plug::LeaderboardRows rows = MakeRows(12, (std::int64_t{1} << 32) + 7);
    Plug::LeaderboardUserCentered()[kFinal] = rows;
    LeaderboardGrid& grid = Board();
    EXPECT_EQ(Shown(grid)[0], "1 Pilot 0 7") << "a score past 32 bits shows its low 32 bits";
    EXPECT_FALSE(grid.GetData()) << "the same rows";
    Plug::LeaderboardUserCentered()[kFinal] = std::make_shared<std::vector<Plug::LeaderboardData>>(*rows);
    EXPECT_TRUE(grid.GetData()) << "equal rows, but new ones";
    // A null entry means the query failed and empties the table, while a missing key, tried below,
    // means no answer yet and leaves the table as it is.
    Plug::LeaderboardUserCentered()[kFinal] = nullptr;
    grid.UpdateDisplay({});
    RunFrames(1);
    EXPECT_THAT(Shown(grid), testing::IsEmpty());
    EXPECT_TRUE(UpDisabled(grid));
    EXPECT_TRUE(DownDisabled(grid));
    Plug::LeaderboardUserCentered().erase(kFinal);
    EXPECT_FALSE(grid.GetData()) << "a board not fetched yet keeps the table";
}

TEST_F(LeaderboardScreensTest, TheFilterAndViewPickTheListAndTheRefreshLoopShowsThePreviousPass) {
    Plug::LeaderboardFriends()[kFinal] = MakeRows(2);
    service->rows["LEADERBOARD_FINAL_APPROACH friends"] = {{.rank = 1, .score = 80, .userName = "Ace"}};
    LeaderboardGrid& grid = Board();
    EXPECT_THAT(Shown(grid), testing::IsEmpty());
    // The default list has no rows here; choosing friends from the top switches to the two rows
    // placed above, without a frame in between.
    Settings().leaderboardConfig.filter = QlorSettings::LeaderboardFilter2::FRIENDS;
    Settings().leaderboardConfig.view = QlorSettings::LeaderboardFilter3::TOP;
    EXPECT_THAT(Shown(grid), ElementsAre("1 Pilot 0 5,000", "2 Pilot 1 4,999"));
    // The first refresh's 28 queries; their rows are shown once all are in.
    ASSERT_EQ(service->Pending().size(), 28u);
    // Just one pass is answered, so the queries found pending afterwards belong to the next.
    for (int query = 0; query < 28; ++query) service->Answer();
    RunFrames(1);
    EXPECT_THAT(Shown(grid), ElementsAre("1 Ace 80"));
    EXPECT_EQ(log.Infos("[Leaderboard] refresh"), 1);
    EXPECT_EQ(service->Pending().size(), 28u) << "the next pass has begun";
    // Each showing owns one loop: hidden during an await and shown again, the page runs one loop, not two.
    mCarousel->Object().SetActive(false);
    mCarousel->Object().SetActive(true);
    RunFrames(1);
    EXPECT_EQ(service->Pending().size(), 56u) << "the old pass's queries, and the new loop's";
    service->AnswerAll();
    RunSeconds(11);
    EXPECT_EQ(service->Pending().size(), 28u) << "one loop's next pass";
    mCarousel->Object().SetActive(false);
    service->AnswerAll();
    RunSeconds(11);
    EXPECT_EQ(service->Pending().size(), 0u) << "a hidden page refreshes no more";
}

TEST_F(LeaderboardScreensTest, OpensTheBoardLookedAtLastAndStoresTheOneMovedTo) {
    // A stored index outside the seven boards, such as 9 or -1, falls back to the first.
    const struct { int stored, opened; } cases[] = {{2, 2}, {9, 0}, {-1, 0}};
    for (const auto& [stored, opened] : cases) {
        Settings().leaderboardConfig.leaderboardIndex = stored;
        LeaderboardGrid& grid = Board();
        EXPECT_EQ(grid.Key(), Plug::LEADERBOARDS[std::size_t(opened)]) << stored;
        EXPECT_EQ(mCarousel->views.size(), 7u);
        mCarousel->CycleTo(5);
        RunFrames(1);
        EXPECT_EQ(Settings().leaderboardConfig.leaderboardIndex, 5);
        // The half second lets the slide end before the active view is read.
        RunSeconds(0.5);
        EXPECT_EQ(mCarousel->ActiveView()->Get<LeaderboardGrid>().Key(), "LEADERBOARD_AVERAGE_FINAL_APPROACH");
        // The carousel takes up the stored index as it opens, so each case needs a new one.
        mCarousel->Object().Destroy();
        RunFrames(1);
    }
}

TEST_F(LeaderboardScreensTest, TheOlderListPicksItsBoardByModeTypeAndScore) {
    using Mode = QlorSettings::LeaderboardMode;
    using Type = QlorSettings::ApproachType;
    using Landing = QlorSettings::LandingScore;
    SceneObject& list = SceneObject::Create("List");
    list.Add<GridView>();
    list.Add<LeaderboardView>();
    RunFrames(1);
    // Type picks the board for the maximum and average modes; for consecutive landings the score
    // does.
    const struct {
        Mode mode;
        Type type;
        Landing score;
        const char* board;
    } cases[] = {
        {Mode::MAX, Type::FINAL, Landing::SAFE, "LEADERBOARD_FINAL_APPROACH"},
        {Mode::MAX, Type::FULL, Landing::SAFE, "LEADERBOARD_FULL_APPROACH"},
        {Mode::AVERAGE, Type::FINAL, Landing::SAFE, "LEADERBOARD_AVERAGE_FINAL_APPROACH"},
        {Mode::AVERAGE, Type::FULL, Landing::PERFECT, "LEADERBOARD_AVERAGE_FULL_APPROACHES"},
        {Mode::CONSECUTIVE, Type::FULL, Landing::SAFE, "LEADERBOARD_CONSECUTIVE_SAFE_LANDINGS"},
        {Mode::CONSECUTIVE, Type::FINAL, Landing::GOOD, "LEADERBOARD_CONSECUTIVE_GOOD_LANDINGS"},
        {Mode::CONSECUTIVE, Type::FINAL, Landing::PERFECT, "LEADERBOARD_CONSECUTIVE_PERFECT_LANDINGS"},
    };
    for (const auto& [mode, type, score, board] : cases) {
        auto& config = Settings().leaderboardConfig;
        config.mode = mode;
        config.type = type;
        config.score = score;
        // Cleared after the settings change, so the one message counted comes from Refresh().
        log.Clear();
        list.Get<LeaderboardView>().Refresh();
        EXPECT_EQ(log.Infos(Format("SET Leaderboards to '{0}'", board)), 1) << board;
    }
    const auto generated = LeaderboardView::GenRandomEntry(7);
    EXPECT_EQ(generated.Score, 1000000 - 700);
    EXPECT_EQ(generated.User->PlatformID, "User_7");
}

}  // namespace
}  // namespace qlor
