/*
 * Shows a list of cells one page at a time and links the grid to its page dots. GridView asks
 * Source for the cells, cuts out its page and starts timed routines that remove the old children
 * and spawn the new ones. A click travels the other way: from DotRenderer to the Set of
 * DotsRenderer, on to that of PagingView, and from there into the grid's Page. These callbacks
 * only store the number; the OnUpdate methods notice the change and redraw.
 */
#include "ui/lists/grid_view.h"

#include <algorithm>

#include "engine/canvas/canvas_rect.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/task/task.h"

namespace qlor {
namespace {

/// Anchors the object's rectangle from `low` to `high` of its parent, with no offsets, and lays it out at once.
void Anchor(SceneObject& object, float2 low, float2 high) {
    CanvasRect* rect = object.Find<CanvasRect>();
    // A template need not add a rectangle itself.
    if (!rect) rect = &object.Add<CanvasRect>();
    rect->anchorMin = low;
    rect->anchorMax = high;
    rect->offsetMin = rect->offsetMax = float2(0);
    LayOut(object);
}

}  // namespace

void UiRow::Run() const {
    for (const std::shared_ptr<UiCell>& cell : Cells) {
        if (cell && cell->Update) cell->Update(*cell);
    }
}

const UiFilter::Type& UiFilter::All() {
    // Made once and kept for the life of the program, so the returned reference stays valid.
    static const Type all = [](const UiCells& cells) { return cells; };
    return all;
}

const UiFilter::Type& UiFilter::None() {
    static const Type none = [](const UiCells&) { return UiCells{}; };
    return none;
}

UiFilter::Type UiFilter::Range(int skip, int limit) {
    return [skip, limit](const UiCells& cells) { return CellRange(cells, skip, limit); };
}

// The grid ------------------------------------------------------------------------------------------------------------

void GridView::Refresh(const UiFilter::Type& type) {
    // Without a source the list is empty, so a refresh just clears the grid.
    const UiCells cells = Source ? Source(type) : UiCells{};
    // Cells of an earlier refresh still waiting to spawn would overlap this page; its pending removals are started
    // again below with the rest.
    StopRoutines();
    const std::span<SceneObject* const> children = Object().Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        // The division is done in double, so the waits are spread evenly: in a grid of 3 columns
        // and 4 rows, child 6 waits 6 / 12 × 0.25 = 0.125 seconds.
        const double wait = static_cast<double>(i) / Rows / Columns * 0.25;
        StartRoutine(DestroyAfter(Handle<SceneObject>(children[i]), wait));
    }
    // With 3 columns and 4 rows, page 2 skips 24 cells and keeps 12. A page past the end comes out
    // empty.
    const UiCells page = UiFilter::Range(Columns * Rows * Page, Columns * Rows)(cells);
    const float sx = 1.0f / static_cast<float>(Columns), sy = 1.0f / static_cast<float>(Rows);
    int x = 0, y = 0;
    for (const std::shared_ptr<UiCell>& cell : page) {
        StartRoutine(Spawn(cell, x, y, sx, sy));
        if (++x == Columns) {
            x = 0;
            ++y;
        }
    }
    if (PagingView* paging = Paging.Get()) {
        // The callback is stored in another component, so it holds a handle and checks it in case
        // the grid has gone.
        const Handle<GridView> self(this);
        paging->Set = [self](int page) {
            if (self) self->Page = page;
        };
        if (DotsRenderer* dots = paging->Dots.Get()) dots->Page = Page;  // a screen may have moved the page itself
        paging->Refresh();
    }
}

Task<> GridView::DestroyAfter(Handle<SceneObject> child, double seconds) {
    co_await Seconds(seconds);
    // The child may have been destroyed by other means during the wait.
    if (child) child->Destroy();
}

Task<> GridView::Spawn(std::shared_ptr<UiCell> cell, int x, int y, float sx, float sy) {
    co_await Seconds(static_cast<double>(sx * sy * static_cast<float>(x + y * Rows) * 0.025f));
    SceneObject& instance = Object().AddChild("Cell");
    if (cell->Asset) cell->Asset(instance);
    // Set before Update runs, so that the callback can reach the instance that Asset has just
    // built. Asset may be empty, but Update must be set.
    cell->Instance = instance;
    // Rows count downward while anchors count upward, hence the subtraction from 1: with 4 rows,
    // row 0 spans 0.75 to 1.
    Anchor(instance, {sx * static_cast<float>(x), 1 - sy * static_cast<float>(y + 1)},
           {sx * static_cast<float>(x + 1), 1 - sy * static_cast<float>(y)});
    cell->Update(*cell);
}

void GridView::OnUpdate() {
    // Both numbers start at 0, so this does not fill the grid for the first time while Page is
    // still 0; that takes a call to Refresh.
    if (Page == mPage) return;
    LogInfo("Page = {0}", Page);
    Refresh();
    mPage = Page;
}

// The page dots ------------------------------------------------------------------------------------------------------

void PagingView::Refresh() {
    DotsRenderer* dots = Dots.Get();
    if (!dots) return;
    dots->Dot = Dot;
    const Handle<PagingView> self(this);
    const Handle<DotsRenderer> renderer(dots);
    // `Set` of the bar is looked up at the click, so one assigned after this refresh is used too.
    dots->Set = [self, renderer](int page) {
        if (renderer) renderer->Page = page;
        if (self && self->Set) self->Set(page);
    };
    dots->Refresh();
}

void DotsRenderer::Refresh() {
    // The list is copied first, because destroying children can change the one being walked.
    const std::vector<SceneObject*> old(Object().Children().begin(), Object().Children().end());
    for (SceneObject* child : old) child->Destroy();
    for (int i = 0; i < Count; ++i) {
        SceneObject& dot = Object().AddChild(Format("Dot {0}", i));
        if (Dot) Dot(dot);
        DotRenderer* renderer = dot.Find<DotRenderer>();
        if (!renderer) renderer = &dot.Add<DotRenderer>();
        renderer->Index = i;
        const float share = 1.0f / static_cast<float>(Count);
        // With 4 dots, dot 1 spans 0.25 to 0.5 of the width and the full height.
        Anchor(dot, {share * static_cast<float>(i), 0}, {share * static_cast<float>(i + 1), 1});
        if (i == Page) {
            renderer->Enable();
        } else {
            renderer->Disable();
        }
    }
}

void DotsRenderer::OnUpdate() {
    // The remembered values start at -1, so the first update draws the dots even if nobody has
    // called Refresh.
    if (Page == mCurrentPage && Count == mCurrentCount) return;
    Refresh();
    mCurrentPage = Page;
    mCurrentCount = Count;
}

CanvasImage* DotRenderer::Image() {
    // Looked up on first use and then kept; the result is null while the object has no image, and
    // callers check for that.
    if (!mImage) mImage = Object().Find<CanvasImage>();
    return mImage.Get();
}

void DotRenderer::Enable() {
    if (CanvasImage* image = Image()) image->sprite = On;
    LogInfo("Enable");
}

void DotRenderer::Disable() {
    if (CanvasImage* image = Image()) image->sprite = Off;
}

void DotRenderer::Click() {
    LogInfo("Event");
    SceneObject* parent = Object().Parent();
    if (DotsRenderer* dots = parent ? parent->Find<DotsRenderer>() : nullptr; dots && dots->Set) dots->Set(Index);
}

void TableView::Refresh(const UiFilter::Type& filter) {
    if (Source) Source(filter);
}

}  // namespace qlor
