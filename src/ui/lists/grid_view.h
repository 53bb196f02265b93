#pragma once

/// Long lists shown as pages of a fixed grid: the cells (plain records the screens build), filters over them, the grid
/// that lays out one page, and the page-dots bar under it. A template is a builder that fills a new object.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/canvas/canvas_image.h"
#include "engine/scene/component.h"

namespace qlor {

/// Fills a newly made object with what a cell or a dot shows.
using UiTemplate = std::function<void(SceneObject& instance)>;

/// One cell: what is spawned for it, the instance the grid made, and the callback that fills the instance.
struct UiCell {
    virtual ~UiCell() = default;

    UiTemplate Asset;
    Handle<SceneObject> Instance;
    std::function<void(UiCell& cell)> Update;
};

/// A cell with the record it shows.
template <class T>
struct UiCellOf : UiCell {
    T Data;
};

using UiCells = std::vector<std::shared_ptr<UiCell>>;

/// A row of cells; running it runs each cell's callback, in order.
struct UiRow {
    UiCells Cells;
    void Run() const;
};

/// Skips `skip` cells and keeps the next `limit`, or fewer where the list ends, as a new list.
template <class Cells>
Cells CellRange(const Cells& cells, int skip, int limit) {
    const auto size = static_cast<std::ptrdiff_t>(cells.size());
    const std::ptrdiff_t from = std::clamp<std::ptrdiff_t>(skip, 0, size);
    const std::ptrdiff_t to = std::clamp<std::ptrdiff_t>(from + std::max(0, limit), from, size);
    return Cells(cells.begin() + from, cells.begin() + to);
}

/// Functions from a list of cells to a list of cells.
struct UiFilter {
    using Type = std::function<UiCells(const UiCells& cells)>;

    /// The list itself.
    static const Type& All();
    /// A new empty list, whatever the input.
    static const Type& None();
    /// Skips `skip` cells and keeps the next `limit`, or fewer where the list ends.
    static Type Range(int skip, int limit);
};

/// The same functions over cells that all show records of one type.
template <class T>
struct UiFilterOf {
    using Cells = std::vector<std::shared_ptr<UiCellOf<T>>>;
    using Type = std::function<Cells(const Cells& cells)>;

    static const Type& All() {
        static const Type all = [](const Cells& cells) { return cells; };
        return all;
    }
    static const Type& None() {
        static const Type none = [](const Cells&) { return Cells{}; };
        return none;
    }
    static Type Range(int skip, int limit) {
        return [skip, limit](const Cells& cells) { return CellRange(cells, skip, limit); };
    }
};

class PagingView;

/// Lays out page `Page` of its source's cells in a `Columns` × `Rows` grid of its children, row 0 at the top: each
/// refresh removes the old cells over up to a quarter second and spawns the new ones with a short stagger. A change
/// of `Page` refreshes it in the next frame.
class GridView final : public Component {
public:
    /// Rebuilds the page; `type` goes to `Source` as it is.
    void Refresh(const UiFilter::Type& type = {});

    Handle<PagingView> Paging;
    std::function<UiCells(const UiFilter::Type& type)> Source;
    int Columns = 1;
    int Rows = 1;
    int Page = 0;
    int mPage = 0;

private:
    void OnUpdate() override;
    Task<> DestroyAfter(Handle<SceneObject> child, double seconds);
    Task<> Spawn(std::shared_ptr<UiCell> cell, int x, int y, float sx, float sy);
};

class DotsRenderer;

/// The page-dots bar: it draws one dot a page through `Dots` and hands a clicked page to `Set`.
class PagingView final : public Component {
public:
    void Refresh();

    UiTemplate Dot;
    Handle<DotsRenderer> Dots;
    std::function<void(int page)> Set;
};

/// Draws `Count` dots side by side, the one of `Page` on; redraws when either changes.
class DotsRenderer final : public Component {
public:
    void Refresh();

    int Page = 0;
    int Count = 1;
    UiTemplate Dot;
    std::function<void(int page)> Set;
    int mCurrentPage = -1;
    int mCurrentCount = -1;

private:
    void OnUpdate() override;
};

/// One page dot, on an object with an image.
class DotRenderer final : public Component {
public:
    void Enable();
    void Disable();
    /// Asks the dots on its parent for its page.
    void Click();

    int Index = 0;
    std::optional<Sprite> On, Off;
    bool Default = true;
    bool mState = false;

private:
    CanvasImage* Image();

    Handle<CanvasImage> mImage;
};

/// A table whose source is asked on refresh and whose answer is not used. Nothing places one.
class TableView final : public Component {
public:
    struct Column {
        UiTemplate Asset;
    };
    struct Row {
        std::vector<Column> Columns;
    };
    struct SearchParam {};
    struct FilterParam {};

    void Refresh(const UiFilter::Type& filter);

    std::function<std::vector<Column>(const UiFilter::Type& filter)> Source;
    unsigned ItemsPerPage = 0;
    unsigned Page = 0;
    std::vector<Column> mColumns;
};

}  // namespace qlor
