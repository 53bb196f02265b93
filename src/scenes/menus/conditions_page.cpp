#include "app/pages/veteran_options.h"
#include "engine/canvas/canvas_image.h"
#include "foundation/text/controls_wording.h"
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
constexpr float kGap = 8;
constexpr float kStartWidth = 380;
const TextLook kGroupLabel{.size = Look::kTextSize, .color = Look::kDim};
const TextLook kCaption{.size = Look::kCaptionSize, .color = Look::kDim};

/// At the foot of every conditions page, on the right.
void StartButton(SceneObject& root) {
    ActionButton(root, "START_FLIGHT",
                 Top({900 - kStartWidth, kPageHeight - Look::kTargetHeight}, {kStartWidth, Look::kTargetHeight}),
                 Fire(GlobalActions::START_FLIGHT));
}

/// A conditions page: it shows the planet as the flight will see it, saves the settings at `saved` and, if there is a
/// `next` page, leads on to it.
void ConditionsFrame(SceneObject& root, const std::string& title, std::vector<std::string> saved,
                     const ViewTemplate& next = {}) {
    Page(root, kPageHeight,
         {.title = title,
          .onShowActions = ShowState(PlanetState::WEATHER_SELECTION),
          .nextButtonAction = next ? Push(next) : vdButtonAction{},
          .nextButtonTitle = next ? Translation::Get("MENU_NEXT") : "",
          .settingsToSave = std::move(saved)});
}

/// Where a group's label goes, in the group's frame, and where its padlock goes, in the page's.
struct GroupLabel {
    CanvasRectSettings label;
    CanvasRectSettings lock;
};

/// A label above a group at `from` that is `width` wide, with the padlock at the label's right end.
GroupLabel Above(float2 from, float width) {
    return {{{0, 1}, {1, 1}, {0, 4}, {-40, 4 + kLabelHeight}},
            Top({from.x + width - 26, from.y - kLabelHeight}, {22, 22})};
}

/// One of the veteran's options. Until the first safe landing the group is disabled, shows a padlock by its label and,
/// when the pointer rests on it, says why. `addButtons` places buttons of its own, which the group adopts; otherwise
/// the group spreads one for each member across its rectangle.
vdToggleGroup& VeteranGroup(SceneObject& root, SceneObject& locks, const std::string& path,
                            const CanvasRectSettings& rect, const GroupLabel& label,
                            const std::function<void(SceneObject&)>& addButtons = {}) {
    SceneObject& object = Box(root, vdToggleGroup::LabelKeyFor(path), rect);
    // Inactive until the lock's binding is set, which the group reads as it is created.
    object.SetActive(false);
    Label(object, "", label.label, kGroupLabel, false);
    Box(locks, "Lock", label.lock)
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

/// A button for each member of `E`, `size` large at the place that `place` gives for its index, named after the
/// member so that its label is the member's translation.
template <Enumeration E>
std::function<void(SceneObject&)> PlacedButtons(float2 size, const std::function<float2(int)>& place) {
    return [=](SceneObject& group) {
        for (int i = 0; i < kEnumCount<E>; ++i) {
            ToggleButton()(Box(group, Translation::KeyOf(static_cast<E>(i)), Top(place(i), size)));
        }
    };
}

/// Failures and aids [WEATHER_SELECTION]: a row for each, its label on the left and, below its buttons, a line that
/// says what it does.
void FailuresPage(SceneObject& root) {
    Page(root, kPageHeight,
         {.title = "PAGE_FAILURES",
          .onShowActions = ShowState(PlanetState::WEATHER_SELECTION),
          .settingsToSave = {"newFlight.approach.failures.speedbrake", "newFlight.approach.failures.instrumentFailure",
                             "settings.stabilityAugmentation"}});
    SceneObject& locks = Box(root, "Locks", CanvasRectSettings::Filling());
    constexpr float kLabel = 290, kRow = Look::kTargetHeight + 4 + kCaptionHeight + 18;
    const struct {
        const char* path;
        const char* line;
    } rows[] = {{"newFlight.approach.failures.speedbrake", "CONDITIONS_SPEEDBRAKE_LINE"},
                {"newFlight.approach.failures.instrumentFailure", "CONDITIONS_INSTRUMENTS_LINE"},
                {"settings.stabilityAugmentation", "CONDITIONS_AUGMENTATION_LINE"}};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const float y = float(i) * kRow;
        const GroupLabel label{{{0, 0}, {0, 1}, {-kLabel, 0}, {-Look::kSpacing - 26, 0}},
                               Top({kLabel - Look::kSpacing - 24, y + (Look::kTargetHeight - 22) / 2}, {22, 22})};
        VeteranGroup(root, locks, rows[i].path, Top({kLabel, y}, {900 - kLabel, Look::kTargetHeight}), label);
        Label(root, rows[i].line, Top({kLabel, y + Look::kTargetHeight + 4}, {900 - kLabel, kCaptionHeight}), kCaption);
    }
    StartButton(root);
    root.Add<VeteranOptions>(locks);
}

/// Wind [WEATHER_SELECTION]: the direction as a compass round the orbiter, which points along the runway, so that
/// head wind is at the top; beside it the speed, from calm down to severe.
void WindPage(SceneObject& root) {
    ConditionsFrame(root, "PAGE_WIND", {"newFlight.approach.wind.direction", "newFlight.approach.wind.speed"},
                    MakeViewTemplate("Failures and aids", FailuresPage));
    SceneObject& locks = Box(root, "Locks", CanvasRectSettings::Filling());
    constexpr float kCell = 150, kTop = kLabelHeight + 4;
    constexpr float kCompassWidth = 3 * kCell + 2 * kGap, kCompassHeight = 3 * Look::kTargetHeight + 2 * kGap;
    // From head wind clockwise, as the directions run: the column and row of each.
    static constexpr int2 kPlaces[] = {{1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}};
    const auto compass = PlacedButtons<QlorSettings::WindDirection>({kCell, Look::kTargetHeight}, [](int i) {
        return float2(float(kPlaces[i].x) * (kCell + kGap), float(kPlaces[i].y) * (Look::kTargetHeight + kGap));
    });
    SceneObject& direction =
        VeteranGroup(root, locks, "newFlight.approach.wind.direction", Top({0, kTop}, {kCompassWidth, kCompassHeight}),
                     Above({0, kTop}, kCompassWidth), compass)
            .Object();
    Box(direction, "Orbiter", Top({kCell + kGap + kCell / 2 - 22, Look::kTargetHeight + kGap + 10}, {44, 44}))
        .Add<CanvasImage>({.sprite = Look::ChevronSprite(1, true), .color = Look::kAccent, .raycastTarget = false});
    Label(root, "CONDITIONS_WIND_LINE", Top({0, kTop + kCompassHeight + 14}, {kCompassWidth, 2 * kCaptionHeight}),
          {.size = Look::kCaptionSize, .color = Look::kDim, .verticalAlign = TextVerticalAlign::Top, .wrap = true});

    constexpr float kSpeedX = 900 - kStartWidth;
    const auto speeds = PlacedButtons<QlorSettings::WindSpeed>(
        {kStartWidth, Look::kTargetHeight}, [](int i) { return float2(0, float(i) * (Look::kTargetHeight + kGap)); });
    VeteranGroup(root, locks, "newFlight.approach.wind.speed",
                 Top({kSpeedX, kTop}, {kStartWidth, 4 * Look::kTargetHeight + 3 * kGap}),
                 Above({kSpeedX, kTop}, kStartWidth), speeds);
    StartButton(root);
    root.Add<VeteranOptions>(locks);
}

/// Date and time [WEATHER_SELECTION]: the picker, in the landing site's own time, and the way to set it to now; the
/// sun's ring in the sky is the other way to turn it.
void DateTimePage(SceneObject& root) {
    ConditionsFrame(root, "PAGE_CONDITIONS", {"newFlight.dateTime"}, MakeViewTemplate("Wind", WindPage));
    DatePicker(root, "newFlight.dateTime", Top({5, 0}, {890, 200}));
    Label(root, "CONDITIONS_DATETIME_LINE", Top({5, 210}, {890, kCaptionHeight}),
          {.size = Look::kCaptionSize, .color = Look::kDim, .align = TextAlign::Center});
    constexpr float kNowTop = 256, kNowWidth = 300;
    ActionButton(root, "SET_TIME_TO_NOW", Top({0, kNowTop}, {kNowWidth, Look::kTargetHeight}),
                 Fire(GlobalActions::SET_TIME_TO_NOW));
    Label(root, ControlsKey("CONDITIONS_RING_LINE"),
          Top({kNowWidth + Look::kSpacing, kNowTop}, {900 - kNowWidth - Look::kSpacing, Look::kTargetHeight}),
          {.size = Look::kCaptionSize, .color = Look::kDim, .wrap = true});
    StartButton(root);
}

}  // namespace

ViewTemplate ConditionsPage() { return MakeViewTemplate("Conditions", DateTimePage); }

}  // namespace qlor::MenuPages
