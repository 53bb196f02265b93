/*
 * Feeds a grid with numbered cells and checks which of them spawn, when, and in which slot. A
 * refresh asks the source for its cells, takes those of the current page and spawns them row by
 * row with a delay, so the tests let time pass before they count children. Each cell reports its
 * number when it is filled, which makes `shown` a record of both content and order. The filters
 * are tested on plain lists without a grid, and the last test joins the grid to a row of page
 * dots.
 */
#include "ui/lists/grid_view.h"

#include <gtest/gtest.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_rect.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

/// Cells that remember their number and which instance shows them.
UiCells Numbered(int count, std::vector<int>& shown) {
    UiCells cells;
    for (int i = 0; i < count; ++i) {
        auto cell = std::make_shared<UiCellOf<int>>();
        cell->Data = i;
        cell->Asset = [](SceneObject& instance) { instance.Add<CanvasImage>(); };
        // The list is captured by reference, so it has to outlive the cells. The cast relies on
        // the cell handed to Update being the one it was set on.
        cell->Update = [&shown](UiCell& filled) { shown.push_back(static_cast<UiCellOf<int>&>(filled).Data); };
        cells.push_back(cell);
    }
    return cells;
}

class GridViewTest : public EngineTest {
protected:
    GridViewTest() {
        SceneObject& canvas = SceneObject::Create("Canvas");
        canvas.Add<CanvasRect>(CanvasRectSettings::Fixed({400, 400}));
        canvas.Add<Canvas>();
        gridObject = &canvas.AddChild("Grid");
        gridObject->Add<CanvasRect>(CanvasRectSettings::Filling());
        grid = &gridObject->Add<GridView>();
    }

    // Anchors are shares of the grid's area with y pointing up, so the top row has the highest
    // values.
    Rect AnchorsOf(const SceneObject& cell) const {
        const CanvasRect& rect = cell.Get<CanvasRect>();
        return {rect.anchorMin, rect.anchorMax};
    }

    SceneObject* gridObject;
    GridView* grid;
    std::vector<int> shown;
};

TEST_F(GridViewTest, SpawnsOnePageRowByRowWithAStaggerAndRemovesTheOldOne) {
    const UiCells cells = Numbered(35, shown);
    grid->Source = [&](const UiFilter::Type&) { return cells; };
    grid->Columns = 1;
    grid->Rows = 10;
    // The page is set in both places and built by the explicit Refresh. Further down, a change of
    // `Page` alone turns the grid within a frame.
    grid->Page = 2;
    grid->mPage = 2;
    grid->Refresh();
    RunFrames(1);
    EXPECT_EQ(shown, std::vector{20}) << "row 0 waits no time";
    RunSeconds(0.25);
    // With ten slots a page, page 2 starts at cell 2 * 10 = 20. Page 3 starts at 30 and finds only
    // five of the 35 cells left.
    EXPECT_EQ(shown, (std::vector{20, 21, 22, 23, 24, 25, 26, 27, 28, 29}));
    // The source returns a copy of the list, but its entries are shared pointers, so the instance
    // can be read through the test's own cells.
    const Rect last = AnchorsOf(*cells[29]->Instance);
    EXPECT_EQ(last.min, float2(0, 0)) << "the last row at the bottom";
    EXPECT_NEAR(last.max.y, 0.1f, 1e-6f);

    shown.clear();
    grid->Page = 3;
    RunFrames(1);
    EXPECT_EQ(log.Infos("Page = 3"), 1);
    RunSeconds(0.3);
    EXPECT_EQ(shown, (std::vector{30, 31, 32, 33, 34}));
    EXPECT_EQ(gridObject->Children().size(), 5u) << "the old page is gone";
    grid->Page = 9;
    RunSeconds(0.3);
    EXPECT_TRUE(gridObject->Children().empty()) << "past the end the grid is empty";
}

TEST_F(GridViewTest, ARefreshCancelsTheCellsOfAnEarlierOneStillWaitingToSpawn) {
    const UiCells cells = Numbered(35, shown);
    grid->Source = [&](const UiFilter::Type&) { return cells; };
    grid->Columns = 1;
    grid->Rows = 10;
    // No time passes between the two calls, so even the first row of the earlier one must not be
    // filled. Otherwise `shown` would hold more than ten numbers.
    grid->Refresh();
    grid->Refresh();
    RunSeconds(0.3);
    EXPECT_EQ(gridObject->Children().size(), 10u) << "one page of children";
    EXPECT_EQ(shown.size(), 10u);
}

TEST_F(GridViewTest, AnchorsSlotsInRowMajorOrder) {
    const UiCells cells = Numbered(8, shown);
    grid->Source = [&](const UiFilter::Type&) { return cells; };
    grid->Columns = 4;
    grid->Rows = 2;
    grid->Refresh();
    RunSeconds(0.1);
    // Cell 3 is column 3 of row 0, so it spans 0.75 to 1 across in the upper half. Cell 4 wraps to
    // column 0 of row 1, in the lower half.
    EXPECT_EQ(AnchorsOf(*cells[3]->Instance), (Rect{{0.75f, 0.5f}, {1, 1}}));
    EXPECT_EQ(AnchorsOf(*cells[4]->Instance), (Rect{{0, 0}, {0.25f, 0.5f}}));
}

TEST(UiFilter, CutsSkipsAndPassesThrough) {
    std::vector<int> unused;
    const UiCells cells = Numbered(5, unused);
    EXPECT_TRUE(UiFilter::Range(0, 0)(cells).empty());
    // A range that runs past the end is cut there, and one that starts past the end is empty. The
    // comparison is of pointers, so the filter must pass on the same cells and not copies.
    EXPECT_EQ(UiFilter::Range(3, 10)(cells), (UiCells{cells[3], cells[4]}));
    EXPECT_TRUE(UiFilter::Range(7, 2)(cells).empty());
    EXPECT_TRUE(UiFilter::None()(cells).empty());
    EXPECT_EQ(UiFilter::All()(cells), cells);
    std::vector<int> ran;
    // Only Update writes to `ran`, so this shows that Run fills every cell of the row, in order.
    UiRow{Numbered(3, ran)}.Run();
    EXPECT_EQ(ran, (std::vector{0, 1, 2}));

    // The same over cells of one record type.
    using Typed = UiFilterOf<int>;
    Typed::Cells typed;
    for (int i = 0; i < 5; ++i) typed.push_back(std::make_shared<UiCellOf<int>>());
    EXPECT_EQ(Typed::Range(3, 10)(typed), (Typed::Cells{typed[3], typed[4]}));
    EXPECT_TRUE(Typed::Range(-2, 0)(typed).empty());
    EXPECT_TRUE(Typed::None()(typed).empty());
    EXPECT_EQ(Typed::All()(typed), typed);
}

TEST_F(GridViewTest, TheDotsShowThePagesAndAClickedDotTurnsTheGrid) {
    SceneObject& bar = SceneObject::Create("Bar");
    bar.Add<CanvasRect>(CanvasRectSettings::Fixed({200, 20}));
    SceneObject& dotsObject = bar.AddChild("Dots");
    dotsObject.Add<CanvasRect>(CanvasRectSettings::Filling());
    auto& dots = dotsObject.Add<DotsRenderer>();
    auto& paging = bar.Add<PagingView>();
    paging.Dots = dots;
    paging.Dot = [](SceneObject& dot) { dot.Add<CanvasImage>(); };
    dots.Count = 4;
    dots.Page = 1;
    grid->Paging = paging;
    const UiCells cells = Numbered(20, shown);
    grid->Source = [&](const UiFilter::Type&) { return cells; };
    grid->Rows = 5;
    grid->Refresh();
    // No frame has run yet, so the dots have to exist by the time Refresh returns.
    ASSERT_EQ(dotsObject.Children().size(), 4u);
    EXPECT_EQ(AnchorsOf(*dotsObject.Children()[1]), (Rect{{0.25f, 0}, {0.5f, 1}}));
    EXPECT_EQ(log.Infos("Enable"), 1) << "the second dot is on";

    RunSeconds(0.3);
    shown.clear();
    // The click changes the grid's page at once, while its cells follow with the usual delay. Five
    // cells a page put 10 to 14 on page 2.
    dotsObject.Children()[2]->Get<DotRenderer>().Click();
    EXPECT_EQ(grid->Page, 2);
    RunSeconds(0.3);
    EXPECT_EQ(shown, (std::vector{10, 11, 12, 13, 14}));
    EXPECT_EQ(dots.Page, 2);

    grid->Page = 3;  // moved by the screen, not by a dot
    RunFrames(2);
    EXPECT_EQ(dots.Page, 3) << "the dots follow";

    dots.Count = 0;
    RunFrames(2);
    EXPECT_TRUE(dotsObject.Children().empty());
    log.Clear();
}

}  // namespace
}  // namespace qlor
