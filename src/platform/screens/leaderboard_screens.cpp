/*
 * Turns the platform layer's leaderboard lists into rows of text on screen. A board's page fixes
 * its key when it is made, then a routine that runs while it is shown refreshes the lists, swaps
 * in the array found under that key and rewrites a fixed set of row objects. Rows are shared
 * arrays compared by pointer, and the page holds a valid array from its creation on, so its size
 * is read without a null check. Paging moves a target index, and the per-frame update walks the
 * shown index towards it. The older list instead hands its grid a function that builds cells from
 * a copy of the rows.
 */
#include "platform/screens/leaderboard_screens.h"

#include <algorithm>
#include <cmath>

#include "app/settings/data_binding.h"
#include "engine/canvas/canvas_rect.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "foundation/task_utils.h"
#include "foundation/text/translation.h"
#include "ui/lists/carousel.h"
#include "ui/widgets/vd_button.h"

namespace qlor {
namespace {

using Plug = PlatformServicePlug;
using Rows = Plug::LeaderboardRows;
using Filter = QlorSettings::LeaderboardFilter2;
using BoardView = QlorSettings::LeaderboardFilter3;

constexpr const char* kFilterPath = "leaderboardConfig.filter";
constexpr const char* kViewPath = "leaderboardConfig.view";

// Gives a reference into the root settings, so an assignment through it changes the stored value
// itself.
QlorSettings::LeaderboardUi& Config() { return QlorSettings::Root().leaderboardConfig; }

/// What a failed query leaves, and what a page shows before it has rows: one array, so that identity tells it apart.
const Rows& NoRows() {
    static const Rows none = std::make_shared<const std::vector<Plug::LeaderboardData>>();
    return none;
}

// Any filter but FRIENDS means everyone, and any view but USER means the list from the top.
Plug::LeaderboardDictionary& ListFor(Filter filter, BoardView view) {
    if (filter == Filter::FRIENDS) {
        return view == BoardView::USER ? Plug::LeaderboardFriendsUserCentered() : Plug::LeaderboardFriends();
    }
    return view == BoardView::USER ? Plug::LeaderboardUserCentered() : Plug::LeaderboardTop100();
}

/// The board's rows in that list: none when it has no entry yet, and the empty rows after a failed query.
std::optional<Rows> RowsIn(const Plug::LeaderboardDictionary& list, std::string_view key) {
    const auto entry = list.find(key);
    if (entry == list.end()) return std::nullopt;
    // A null entry becomes the shared empty array, so a caller that gets a value can dereference
    // it without a second check.
    return entry->second ? entry->second : NoRows();
}

std::string Count(int value) { return Format("{0:#,##0}", value); }

}  // namespace

// The carousel -------------------------------------------------------------------------------------------------------

void LeaderboardsCarousel::OnCreate() {
    vdUiCarouselController& carousel = Object().Get<vdUiCarouselController>();
    mCarousel = carousel;
    if (carousel.views.empty()) return;
    // A copy rather than a reference, because assign replaces the elements of the very vector it
    // would refer to.
    const ViewTemplate page = carousel.views.front();
    carousel.views.assign(Plug::LEADERBOARDS.size(), page);
    // A stored index that names no board, from an older or edited store, opens the first one.
    const int stored = Config().leaderboardIndex;
    mCurrentIndex = stored >= 0 && stored < int(Plug::LEADERBOARDS.size()) ? stored : 0;
    // Both indices start equal, so OnUpdate stores nothing until the carousel moves; an index
    // replaced by 0 above therefore stays as it was in the settings until then.
    carousel.currentIndex = mCurrentIndex;
}

void LeaderboardsCarousel::OnUpdate() {
    // Comparing first means the setting is written when the page changes and not on each frame.
    if (!mCarousel || mCarousel->currentIndex == mCurrentIndex) return;
    mCurrentIndex = mCarousel->currentIndex;
    Config().leaderboardIndex = mCurrentIndex;
}

// A row --------------------------------------------------------------------------------------------------------------

void LeaderboardRenderer::SetRank(int rank) {
    if (mSetup.RankCell) mSetup.RankCell->text = Count(rank);
}

void LeaderboardRenderer::SetName(const std::string& name) {
    if (mSetup.NameCell) mSetup.NameCell->text = name;
}

void LeaderboardRenderer::SetScore(int score) {
    if (mSetup.ScoreCell) mSetup.ScoreCell->text = Count(score);
}

// A row object shows different entries as the table rolls, so the normal colour has to be put back
// as well as the white one set.
void LeaderboardRenderer::SetHighlight(bool highlight) {
    for (const Handle<CanvasText>& cell : {mSetup.RankCell, mSetup.NameCell, mSetup.ScoreCell}) {
        if (cell) cell->color = highlight ? kWhite : mSetup.normalColor;
    }
    if (mSetup.HighlightObject) mSetup.HighlightObject->SetActive(highlight);
}

// A board's page -----------------------------------------------------------------------------------------------------

void LeaderboardGrid::OnCreate() {
    // Comes before anything that reads mData, since the paging and drawing code dereferences it
    // unchecked.
    mData = NoRows();
    // Read once here: changing the setting later has no effect on a page that already exists.
    mUseTestData = QlorSettings::QLorBool(QlorSettings::Root().debugSettings.leaderboardTestData.Get());
    SceneObject& holder = rowHolder ? *rowHolder : Object();
    for (int r = 0; r < rows; ++r) {
        SceneObject& row = Instantiate(cellPrefab, holder);
        row.name = Format("Row {0}", r);
        if (CanvasRect* rect = row.Find<CanvasRect>()) {
            // Both edges move by the same amount, so the row keeps its height: with a row height
            // of 40, row 3 goes down by 120.
            rect->offsetMin.y -= float(r) * rowHeight;
            rect->offsetMax.y -= float(r) * rowHeight;
        }
        mCells.emplace_back(&row.Get<LeaderboardRenderer>());
    }
    // The search starts at the parent, so the page needs one. An index outside the boards is
    // clamped to the nearest, and a page outside a carousel takes board 0.
    const vdUiCarouselController* carousel = Object().Parent()->FindUpward<vdUiCarouselController>();
    const int board = carousel ? std::clamp(carousel->currentIndex, 0, int(Plug::LEADERBOARDS.size()) - 1) : 0;
    // This one string is both the key looked up in the lists and the translation key of the page
    // title.
    mKey = std::string(Plug::LEADERBOARDS[std::size_t(board)]);
    if (vdUiNavigationController* navigation = Object().FindUpward<vdUiNavigationController>()) {
        if (navigation->titleText) navigation->titleText->text = Translation::Get(mKey);
        navigation->SetShowTitle(true);
    }
    // Has to follow the loop that makes the rows, because it ends by writing into them.
    if (mUseTestData) MakeTestData();
}

void LeaderboardGrid::OnEnable() {
    DataBinding& binding = *DataBinding::INSTANCE();
    binding.AddPropertyChangeListener<Value>(kFilterPath, {this, &LeaderboardGrid::UpdateDisplay});
    binding.AddPropertyChangeListener<Value>(kViewPath, {this, &LeaderboardGrid::UpdateDisplay});
    // The loop belongs to this showing: hiding the page stops it, and a new showing starts its own.
    StartRoutine(RefreshLoop());
}

void LeaderboardGrid::OnDisable() {
    // The binding may already be gone when the page is hidden, and then there is nothing to
    // unregister from. Path and method must match those given in OnEnable.
    if (const Handle<DataBinding> binding = DataBinding::INSTANCE()) {
        binding->RemovePropertyChangeListener<Value>(kFilterPath, {this, &LeaderboardGrid::UpdateDisplay});
        binding->RemovePropertyChangeListener<Value>(kViewPath, {this, &LeaderboardGrid::UpdateDisplay});
    }
}

Task<> LeaderboardGrid::RefreshLoop() {
    // The first refresh is awaited before the loop, so the first pass has its result to show.
    // After that each pass shows what the previous one fetched: refresh A, show A, refresh B,
    // pause, show B.
    co_await Plug::RefreshLeaderboards();
    for (;;) {
        GetData();
        // Runs even when GetData found no other rows, so the highlight also follows a change of
        // the logged-in user.
        Repopulate();
        LogInfo("[Leaderboard] refresh");
        co_await Plug::RefreshLeaderboards();
        co_await Seconds(kRefreshPause);
    }
}

void LeaderboardGrid::OnUpdate() {
    // One row a frame, unless frames come more than 90 s apart.
    const int step = std::max(1, int(std::nearbyint(Time::RealDelta() / 60)));
    if (mCurrentStart != mStartIndex) {
        // The min and max stop the walk exactly at the target. From 0 to a target of 10 at one row
        // a frame, the table is redrawn ten times.
        mCurrentStart = mCurrentStart < mStartIndex ? std::min(mStartIndex, mCurrentStart + step)
                                                    : std::max(mStartIndex, mCurrentStart - step);
        Repopulate();
    }
    // The buttons follow the target and not the rolling index, so they are right from the moment
    // of the click. With 35 rows, ten a page, a target of 20 leaves page down enabled and 30
    // disables it.
    if (pageUpButton) pageUpButton->SetDisabled(mStartIndex == 0);
    if (pageDownButton) pageDownButton->SetDisabled(mStartIndex + rows >= int(mData->size()));
}

void LeaderboardGrid::PageUp() { mStartIndex = std::max(0, mStartIndex - rows); }

void LeaderboardGrid::PageDown() { mStartIndex = std::min(rows * maxPage(), mStartIndex + rows); }

// Integer division rounds up through the -1 and +1. At ten a page, 35 rows give 34 / 10 + 1 = 4
// and 30 give 3; an empty board gives 1, because -1 / 10 truncates to 0.
int LeaderboardGrid::maxPage() const { return (int(mData->size()) - 1) / rows + 1; }

bool LeaderboardGrid::GetData() {
    if (mUseTestData) return false;
    const std::optional<Rows> found = RowsIn(ListFor(Config().filter, Config().view), mKey);
    // Compares the arrays' addresses and not their contents. A board with no entry in the list yet
    // leaves the present rows in place.
    if (!found || *found == mData) return false;
    // Sharing ownership keeps these rows alive even if the list drops or replaces its entry.
    mData = *found;
    return true;
}

void LeaderboardGrid::UpdateDisplay(const Value&) {
    // Comes first, because the player's index is looked up in the rows that are about to be shown.
    GetData();
    const int player = Plug::GetUserLeaderboardIndex(mData);
    // Setting both indices together makes the table jump instead of rolling. With ten rows, a
    // player at index 42 gives a start of 37 and so stands in the sixth row; an index below 5
    // gives 0.
    mStartIndex = mCurrentStart = Config().view == BoardView::TOP ? 0 : std::max(0, player - rows / 2);
    Repopulate();
}

void LeaderboardGrid::Repopulate() {
    const Plug::UserPtr& user = Plug::LoggedInUser();
    for (int r = 0; r < int(mCells.size()); ++r) {
        LeaderboardRenderer* cell = mCells[std::size_t(r)].Get();
        if (!cell) continue;
        const int i = mCurrentStart + r;
        if (i >= int(mData->size())) {
            // Rows past the end are hidden and not destroyed, so a longer list can use them again.
            cell->Object().SetActive(false);
            continue;
        }
        const Plug::LeaderboardData& row = (*mData)[std::size_t(i)];
        // The conditional makes a temporary string, which this reference keeps alive to the end of
        // the pass.
        const std::string& name = row.User ? row.User->PlatformID : std::string();
        // Checking row.User as well keeps an entry without a user from matching through its empty
        // name.
        cell->SetHighlight(mUseTestData ? i == kTestPlayerRow : user && row.User && name == user->PlatformID);
        cell->SetRank(row.Rank);
        cell->SetName(name);
        // Going through the unsigned type takes the low 32 bits of the score, as SetScore accepts
        // an int.
        cell->SetScore(static_cast<std::int32_t>(static_cast<std::uint32_t>(row.Score)));
        cell->Object().SetActive(true);
    }
    if (emptyNote) emptyNote->SetActive(mData->empty());
}

void LeaderboardGrid::MakeTestData() {
    auto rows = std::make_shared<std::vector<Plug::LeaderboardData>>();
    rows->reserve(kTestRows);
    // Ranks run from 100000 to 100034, and scores fall by 100 a row from 1000000 to 996600.
    for (int k = 0; k < kTestRows; ++k) {
        rows->push_back(
            {.Rank = 100000 + k,
             .Score = 1000000 - 100 * k,
             .User = std::make_shared<Plug::UserData>(Plug::UserData{.PlatformID = Format("User {0}", 1000 + k)})});
    }
    mData = std::move(rows);
    Repopulate();
}

// The older list -----------------------------------------------------------------------------------------------------

namespace {

// Registering and unregistering both walk this array, so a path added here is covered by both.
constexpr const char* kListPaths[] = {"leaderboardConfig.friends", "leaderboardConfig.mode", "leaderboardConfig.type",
                                      "leaderboardConfig.score"};

/// The board that the older list's settings name, or "".
std::string_view ChosenBoard(const QlorSettings::LeaderboardUi& config) {
    using Mode = QlorSettings::LeaderboardMode;
    using Type = QlorSettings::ApproachType;
    using Landing = QlorSettings::LandingScore;
    // Matters to the MAX and AVERAGE modes; CONSECUTIVE goes by the landing score instead.
    const bool final = config.type == Type::FINAL;
    switch (config.mode.Get()) {
        case Mode::MAX: return final ? Plug::LEADERBOARD_FINAL_APPROACH : Plug::LEADERBOARD_FULL_APPROACH;
        case Mode::AVERAGE:
            return final ? Plug::LEADERBOARD_AVERAGE_FINAL_APPROACH : Plug::LEADERBOARD_AVERAGE_FULL_APPROACHES;
        case Mode::CONSECUTIVE:
            switch (config.score.Get()) {
                case Landing::PERFECT: return Plug::LEADERBOARD_CONSECUTIVE_PERFECT_LANDINGS;
                case Landing::GOOD: return Plug::LEADERBOARD_CONSECUTIVE_GOOD_LANDINGS;
                case Landing::SAFE: return Plug::LEADERBOARD_CONSECUTIVE_SAFE_LANDINGS;
            }
    }
    // Reached when the stored mode or score is none of the listed values.
    return "";
}

Plug::LeaderboardDictionary& OlderListFor(QlorSettings::LeaderboardFilter friends) {
    using Friends = QlorSettings::LeaderboardFilter;
    return friends == Friends::FRIENDS  ? Plug::LeaderboardFriends()
           : friends == Friends::TOP100 ? Plug::LeaderboardTop100()
                                        : Plug::LeaderboardUserCentered();
}

}  // namespace

void LeaderboardView::OnEnable() {
    for (const char* path : kListPaths) {
        DataBinding::INSTANCE()->AddPropertyChangeListener<Value>(path, {this, &LeaderboardView::OnChoice});
    }
}

void LeaderboardView::OnDisable() {
    if (const Handle<DataBinding> binding = DataBinding::INSTANCE()) {
        for (const char* path : kListPaths) {
            binding->RemovePropertyChangeListener<Value>(path, {this, &LeaderboardView::OnChoice});
        }
    }
}

void LeaderboardView::OnStart() {
    constexpr int kGeneratedRows = 100;
    std::vector<Data> rows;
    rows.reserve(kGeneratedRows);
    for (int i = 0; i < kGeneratedRows; ++i) rows.push_back(GenRandomEntry(i));
    Show(std::move(rows));
}

void LeaderboardView::Refresh() {
    const QlorSettings::LeaderboardUi& config = Config();
    const std::string_view key = ChosenBoard(config);
    LogInfo("SET Leaderboards to '{0}'", key);
    const std::optional<Rows> found = RowsIn(OlderListFor(config.friends), key);
    // The first star opens the optional and the second the shared array, which is then copied for
    // the grid. A board without an entry shows an empty list.
    Show(found ? **found : std::vector<Data>{});
}

void LeaderboardView::Show(std::vector<Data> rows) {
    GridView& grid = Grid();
    // The function owns its rows and tile, so it stays usable after Show returns. A later change
    // to Asset takes effect at the next Show.
    grid.Source = [rows = std::move(rows), asset = Asset](const UiFilter::Type&) {
        UiCells cells;
        for (const Data& row : rows) {
            auto cell = std::make_shared<UiCellOf<Data>>();
            cell->Data = row;
            cell->Asset = asset;
            cell->Update = [](UiCell& filled) {
                // The cast holds because each cell made here is a UiCellOf<Data>.
                const Data& data = static_cast<UiCellOf<Data>&>(filled).Data;
                if (!filled.Instance) return;
                LeaderboardRenderer& renderer = filled.Instance->Get<LeaderboardRenderer>();
                renderer.SetName(data.User ? data.User->PlatformID : "");
                renderer.SetRank(data.Rank);
                renderer.SetScore(static_cast<std::int32_t>(static_cast<std::uint32_t>(data.Score)));
            };
            cells.push_back(std::move(cell));
        }
        return cells;
    };
    grid.Refresh();
}

void LeaderboardView::PageUp() { Grid().Page = std::max(0, Grid().Page - 1); }

// Page counts from 0, so the two buttons keep it between 0 and 9.
void LeaderboardView::PageDown() { Grid().Page = std::min(9, Grid().Page + 1); }

GridView& LeaderboardView::Grid() {
    if (!mGv) mGv = Object().Get<GridView>();
    return *mGv;
}

// Nothing here is random, so the entries are the same on each run: 3 gives rank 3, score 999700
// and the name User_3.
LeaderboardView::Data LeaderboardView::GenRandomEntry(int i) {
    return {.Rank = i, .Score = 1000000 - 100 * i, .User = GenRandomUser(i)};
}

Plug::UserPtr LeaderboardView::GenRandomUser(int i) {
    return std::make_shared<Plug::UserData>(Plug::UserData{.PlatformID = Format("User_{0}", i)});
}

}  // namespace qlor
