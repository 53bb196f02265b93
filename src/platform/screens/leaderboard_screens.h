#pragma once

#include <vector>

#include "platform/platform_service_plug.h"
#include "ui/blueprint.h"
#include "ui/lists/grid_view.h"

namespace qlor {

class CanvasText;
class vdButton;
class vdUiCarouselController;

/// Keeps the board carousel's pages in step with the stored page index: at its creation it gives the carousel on its
/// object one page a board (copies of its first page) and opens the board looked at last; whenever the carousel moves,
/// it stores the new index. Add it before the carousel, so that the carousel builds its dots from the seven pages.
class LeaderboardsCarousel final : public Component {
public:
    Handle<vdUiCarouselController> mCarousel;
    int mCurrentIndex = 0;

private:
    void OnCreate() override;
    void OnUpdate() override;
};

struct LeaderboardRendererParts {
    Handle<CanvasText> RankCell, NameCell, ScoreCell;
    Handle<SceneObject> HighlightObject;
    Color normalColor = kWhite.WithAlpha(0.75f);
};

/// One row of a board: rank, pilot and score, white and marked when it is the player's.
class LeaderboardRenderer final : public Component {
public:
    using Setup = LeaderboardRendererParts;

    explicit LeaderboardRenderer(Setup setup = {}) : mSetup(std::move(setup)) {}

    void SetRank(int rank);
    void SetName(const std::string& name);
    void SetScore(int score);
    void SetHighlight(bool highlight);

    const Setup& Parts() const { return mSetup; }

private:
    Setup mSetup;
};

struct LeaderboardGridSettings {
    /// Builds one row, which carries a LeaderboardRenderer and a rectangle for the first row; row r is moved r rows
    /// down from it.
    Blueprint cellPrefab = {};
    int rows = 10;
    float rowHeight = 40;
    /// Where the rows go; the page itself when not given.
    Handle<SceneObject> rowHolder = {};
    Handle<vdButton> pageUpButton = {}, pageDownButton = {};
    /// Shown while the board has no rows.
    Handle<SceneObject> emptyNote = {};
};

/// One board of the carousel, as a table of `rows` rows from one of the platform layer's four lists, chosen by
/// `leaderboardConfig.filter` (everyone or friends) and `view` (around the player or from the top). Its board is the
/// one at the carousel's index when it is made, and it names the board in the page title. While it is shown it
/// refreshes the lists every 10 s and shows what the previous refresh brought; a page button rolls the table a row a
/// frame.
class LeaderboardGrid final : public Component, public LeaderboardGridSettings {
public:
    using Setup = LeaderboardGridSettings;
    using Rows = PlatformServicePlug::LeaderboardRows;
    static constexpr double kRefreshPause = 10;  // s
    /// Generated rows, with the tenth row marked as the player's.
    static constexpr int kTestRows = 35, kTestPlayerRow = 9;

    explicit LeaderboardGrid(Setup setup = {}) : LeaderboardGridSettings(std::move(setup)) {}

    void PageUp();
    void PageDown();
    /// Pages needed for the rows, at least 1.
    int maxPage() const;
    /// Takes the current board's rows; true when they are other rows than those shown.
    bool GetData();
    /// Jumps to the top, or to the player's row in the view around the player; `value` is not used.
    void UpdateDisplay(const Value& value);
    void Repopulate();
    void MakeTestData();

    const std::string& Key() const { return mKey; }
    const Rows& Data() const { return mData; }
    int CurrentStart() const { return mCurrentStart; }
    int StartIndex() const { return mStartIndex; }
    const std::vector<Handle<LeaderboardRenderer>>& Cells() const { return mCells; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    Task<> RefreshLoop();

    std::vector<Handle<LeaderboardRenderer>> mCells;
    Rows mData;
    int mCurrentStart = 0;
    int mStartIndex = 0;
    std::string mKey;
    bool mUseTestData = false;
};

/// An older list of one board over the paged grid, picked by `leaderboardConfig` mode, approach type and landing
/// score. Until one of them changes it shows 100 generated rows. Nothing places it.
class LeaderboardView final : public Component {
public:
    using Data = PlatformServicePlug::LeaderboardData;

    void PageUp();
    void PageDown();
    void Refresh();
    static Data GenRandomEntry(int i);
    static PlatformServicePlug::UserPtr GenRandomUser(int i);

    /// A row, which carries a LeaderboardRenderer.
    UiTemplate Asset;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnChoice(const Value&) { Refresh(); }
    void Show(std::vector<Data> rows);
    GridView& Grid();

    Handle<GridView> mGv;
};

}  // namespace qlor
