#include "scenes/menus/menu_pages.h"
#include "ui/pages/page_kit.h"

namespace qlor::MenuPages {
namespace {

using namespace PageKit;
using GlobalActions = QlorSettings::GlobalActions;

constexpr float kColumn = 440, kRight = 900 - kColumn;
constexpr float kRow = Look::kTargetHeight + Look::kSpacing;

/// Where the `index`th of a page's two columns of widgets goes, down the left column first: right of its label,
/// `label` wide, and short of the column's end by `shorter`.
CanvasRectSettings Cell(int index, int rows, float label, float shorter = 0) {
    const float x = index < rows ? 0 : kRight;
    return Top({x + label, float(index % rows) * kRow}, {kColumn - label - shorter, Look::kTargetHeight});
}

/// The look of the menus, the cockpit's parallax and the pilot's eye point.
void BuildTuningPage(SceneObject& root) {
    const char* sliders[][2] = {
        {"debugSettings.uiGamma", "{0:0.00}"},        {"debugSettings.parallaxStrength", "{0:0.0}"},
        {"debugSettings.parallaxOffset", "{0:0.00}"}, {"debugSettings.foveatedRenderingLevel", "{0:0}"},
        {"debugSettings.ppovX", "{0:0.000}"},         {"debugSettings.ppovY", "{0:0.000}"},
        {"debugSettings.ppovZ", "{0:0.000}"}};
    vdUiViewController& page = Page(root, 400, {.title = "PAGE_TUNING"});
    // Each slider leaves room for its value and a gap before the next column.
    constexpr float kLabel = 160, kValueAndGap = 136;
    for (int i = 0; i < int(std::size(sliders)); ++i) {
        page.settingsToSave.push_back(sliders[i][0]);
        vdUiSlider& slider = NumberSlider(root, sliders[i][0], Cell(i, 4, kLabel, kValueAndGap), kLabel);
        slider.valueFormat = sliders[i][1];
    }
}

/// Switches for developers, and the reset of the records and badges.
void BuildDeveloperPage(SceneObject& root) {
    const char* switches[] = {"debugSettings.shortApproach",       "debugSettings.overrideVeteran",
                              "debugSettings.veteranModeOverride", "debugSettings.leaderboardTestData",
                              "debugSettings.showDebugInfo",       "debugSettings.flightdeckSoftShadows"};
    vdUiViewController& page = Page(root, 400, {.title = "PAGE_DEVELOPER"});
    constexpr float kLabel = 250;
    for (int i = 0; i < int(std::size(switches)); ++i) {
        page.settingsToSave.push_back(switches[i]);
        Toggles(root, switches[i], Cell(i, 3, kLabel), kLabel);
    }
    const float bottom = 400 - Look::kTargetHeight;
    ActionButton(root, "DEVELOPER_TUNING", Top({0, bottom}, {kColumn, Look::kTargetHeight}),
                 Push(MakeViewTemplate("Tuning", BuildTuningPage)));
    ActionButton(root, "CLEAR_STATS_ACHIEVEMENTS", Top({kRight, bottom}, {kColumn, Look::kTargetHeight}),
                 Fire(GlobalActions::CLEAR_STATS_ACHIEVEMENTS));
}

}  // namespace

ViewTemplate DeveloperPage() { return MakeViewTemplate("Developer", BuildDeveloperPage); }

}  // namespace qlor::MenuPages
