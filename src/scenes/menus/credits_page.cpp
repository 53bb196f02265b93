#include "engine/canvas/text/canvas_text.h"
#include "scenes/menus/menu_pages.h"
#include "ui/pages/page_kit.h"

namespace qlor::MenuPages {
namespace {

using namespace PageKit;

/// A heading in the accent colour over a few lines of plain text, `size` in all.
void Section(SceneObject& page, const std::string& key, float2 from, float2 size) {
    Label(page, key, Top(from, {size.x, 28}), {.size = Look::kCaptionSize, .bold = true, .color = Look::kAccent});
    CanvasText& text = Label(page, key + "_TEXT", Top(from + float2(0, 34), size - float2(0, 34)),
                             {.size = 20, .color = Look::kInk, .verticalAlign = TextVerticalAlign::Top, .wrap = true});
    text.style.lineSpacing = 1.35f;
}

/// Who made the game across the top; what it is made with, and from, in two columns below.
void BuildCreditsPage(SceneObject& root) {
    Page(root, 400, {.title = "PAGE_CREDITS"});
    constexpr float kTeam = 96, kColumn = (900 - 2 * Look::kSpacing) / 2;
    Section(root, "CREDITS_TEAM", {0, 0}, {900, kTeam});
    Rule(root, Top({0, kTeam + 4}, {900, 1}));
    const float top = kTeam + 24;
    Section(root, "CREDITS_LIBRARIES", {0, top}, {kColumn, 400 - top});
    Section(root, "CREDITS_DATA", {kColumn + 2 * Look::kSpacing, top}, {kColumn, 400 - top});
}

}  // namespace

ViewTemplate CreditsPage() { return MakeViewTemplate("Credits", BuildCreditsPage); }

}  // namespace qlor::MenuPages
