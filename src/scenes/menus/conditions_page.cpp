#include "app/pages/veteran_options.h"
#include "engine/canvas/canvas_image.h"
#include "foundation/text/translation.h"
#include "scenes/menus/menu_pages.h"
#include "ui/pages/page_kit.h"

namespace qlor::MenuPages {
namespace {

using namespace PageKit;
using GlobalActions = QlorSettings::GlobalActions;
using PlanetState = QlorSettings::PlanetDisplayState;

constexpr float kPageHeight = 420;
constexpr float kLabelHeight = 28;
constexpr float kCaptionHeight = 26;
/// The wind on the left, the failures and aids on the right.
constexpr float kLeftWidth = 418;
constexpr float kRightX = 458;
constexpr float kRightWidth = 900 - kRightX;
const TextLook kGroupLabel{.size = Look::kTextSize, .color = Look::kDim};
const TextLook kCaption{.size = Look::kCaptionSize, .color = Look::kDim};

const std::vector<std::string> kVeteranPaths = {
    "newFlight.approach.wind.direction", "newFlight.approach.wind.speed", "newFlight.approach.failures.speedbrake",
    "newFlight.approach.failures.instrumentFailure", "settings.stabilityAugmentation"};

void StartButton(SceneObject& root, const CanvasRectSettings& rect) {
    ActionButton(root, "START_FLIGHT", rect, Fire(GlobalActions::START_FLIGHT));
}

/// One of the veteran's options, `size` large, its label above it and, beside the label, a padlock that shows while
/// it is locked. Until the first safe landing the group is disabled, and says why when the pointer rests on it.
/// `addButtons` places buttons of its own, which the group adopts; otherwise it spreads one for each member across it.
vdToggleGroup& VeteranGroup(SceneObject& root, SceneObject& locks, const std::string& path, float2 from, float2 size,
                            const std::function<void(SceneObject&)>& addButtons = {}) {
    // Inactive until the lock's binding is set, which the group reads as it is created.
    SceneObject& object = Box(root, vdToggleGroup::LabelKeyFor(path), Top({from.x, from.y + kLabelHeight + 4}, size));
    object.SetActive(false);
    Label(object, "", {{0, 1}, {1, 1}, {0, 4}, {-40, 4 + kLabelHeight}}, kGroupLabel, false);
    Box(locks, "Lock", Top({from.x + size.x - 26, from.y + 4}, {22, 22}))
        .Add<CanvasImage>({.sprite = Look::LockSprite(), .color = Look::kDim, .raycastTarget = false});
    object.Add<PointerTrigger>();
    if (addButtons) addButtons(object);
    auto& group = object.Add<vdToggleGroup>({.buttonPrefab = addButtons ? Blueprint{} : ToggleButton(),
                                             .modelBinding = path,
                                             .createButtons = !addButtons});
    group.toggleModelBinding = "enableVeteranOptions";
    Tooltip(group, QlorSettings::DisabledTooltip::VETERAN);
    object.SetActive(true);
    return group;
}

/// A group with a line below it that says what the choice does.
void ExplainedGroup(SceneObject& root, SceneObject& locks, const std::string& path, const std::string& line, float y) {
    VeteranGroup(root, locks, path, {kRightX, y}, {kRightWidth, Look::kTargetHeight});
    Label(root, line, Top({kRightX, y + kLabelHeight + 4 + Look::kTargetHeight + 4}, {kRightWidth, kCaptionHeight}),
          kCaption);
}

/// The wind as a compass round the orbiter, which points along the runway: head wind at the top, tail wind below.
void WindCompass(SceneObject& root, SceneObject& locks) {
    constexpr float kGap = 8, kCell = (kLeftWidth - 2 * kGap) / 3;
    // From head wind clockwise, as the directions run: the column and row of each.
    const int2 places[] = {{1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}};
    const auto addButtons = [&](SceneObject& group) {
        for (const int2 place : places) {
            SceneObject& button =
                Box(group, "Direction",
                    Top({float(place.x) * (kCell + kGap), float(place.y) * (Look::kTargetHeight + kGap)},
                        {kCell, Look::kTargetHeight}));
            ToggleButton()(button);
        }
        Box(group, "Orbiter", Top({kCell + kGap + kCell / 2 - 22, Look::kTargetHeight + kGap + 10}, {44, 44}))
            .Add<CanvasImage>({.sprite = Look::ChevronSprite(1, true), .color = Look::kAccent, .raycastTarget = false});
    };
    VeteranGroup(root, locks, "newFlight.approach.wind.direction", {0, 0},
                 {kLeftWidth, 3 * Look::kTargetHeight + 2 * kGap}, addButtons);
}

/// Wind and failures [WEATHER_SELECTION]: the veteran's options, locked until the first safe landing.
void WindAndFailuresPage(SceneObject& root) {
    Page(root, kPageHeight,
         {.title = "PAGE_WIND_AND_FAILURES",
          .onShowActions = ShowState(PlanetState::WEATHER_SELECTION),
          .settingsToSave = kVeteranPaths});
    SceneObject& locks = Box(root, "Locks", CanvasRectSettings::Filling());
    WindCompass(root, locks);
    constexpr float kSpeedTop = 3 * Look::kTargetHeight + 16 + kLabelHeight + 16;
    VeteranGroup(root, locks, "newFlight.approach.wind.speed", {0, kSpeedTop}, {kLeftWidth, Look::kTargetHeight});
    StartButton(root, Top({0, kPageHeight - Look::kTargetHeight}, {kLeftWidth, Look::kTargetHeight}));

    constexpr float kRow = kLabelHeight + 4 + Look::kTargetHeight + 4 + kCaptionHeight + 12;
    ExplainedGroup(root, locks, "newFlight.approach.failures.speedbrake", "CONDITIONS_SPEEDBRAKE_LINE", 0);
    ExplainedGroup(root, locks, "newFlight.approach.failures.instrumentFailure", "CONDITIONS_INSTRUMENTS_LINE", kRow);
    ExplainedGroup(root, locks, "settings.stabilityAugmentation", "CONDITIONS_AUGMENTATION_LINE", 2 * kRow);
    root.Add<VeteranOptions>(locks);
}

/// Date and time [WEATHER_SELECTION]: the picker, in the landing site's own time, and the way to set it to now; the
/// sun's ring in the sky is the other way to turn it.
void DateTimePage(SceneObject& root) {
    Page(root, kPageHeight,
         {.title = "PAGE_CONDITIONS",
          .onShowActions = ShowState(PlanetState::WEATHER_SELECTION),
          .nextButtonAction = Push(MakeViewTemplate("Wind and failures", WindAndFailuresPage)),
          .nextButtonTitle = Translation::Get("MENU_NEXT"),
          .settingsToSave = {"newFlight.dateTime"}});
    DatePicker(root, "newFlight.dateTime", Top({5, 0}, {890, 200}));
    Label(root, "CONDITIONS_DATETIME_LINE", Top({5, 210}, {890, kCaptionHeight}),
          {.size = Look::kCaptionSize, .color = Look::kDim, .align = TextAlign::Center});
    constexpr float kNowTop = 256, kNowWidth = 300;
    ActionButton(root, "SET_TIME_TO_NOW", Top({0, kNowTop}, {kNowWidth, Look::kTargetHeight}),
                 Fire(GlobalActions::SET_TIME_TO_NOW));
    Label(root, "CONDITIONS_RING_LINE",
          Top({kNowWidth + Look::kSpacing, kNowTop}, {900 - kNowWidth - Look::kSpacing, Look::kTargetHeight}),
          {.size = Look::kCaptionSize, .color = Look::kDim, .wrap = true});
    StartButton(root, Top({600, kPageHeight - Look::kTargetHeight}, {300, Look::kTargetHeight}));
}

}  // namespace

ViewTemplate ConditionsPage() { return MakeViewTemplate("Conditions", DateTimePage); }

}  // namespace qlor::MenuPages
