/*
 * Builds the contents of two menu pages, one where the player picks a landing site and one where
 * the approach is set up. SitePage and ApproachPage wrap the build functions in templates; the
 * site page hands ApproachPage's template to its SiteSelection, and the approach page pushes
 * ConditionsPage from its next button. The approach page's toggles and slider are bound to
 * settings by path strings that its settingsToSave repeats, so a path changed in one place has to
 * change in the other. The components that link several controls are added after those controls,
 * because they take references to them.
 */
#include "app/pages/approach_ui.h"
#include "app/pages/site_selection.h"
#include "engine/canvas/text/canvas_text.h"
#include "foundation/text/controls_wording.h"
#include "foundation/text/translation.h"
#include "scenes/menus/menu_pages.h"
#include "ui/pages/page_kit.h"

namespace qlor::MenuPages {
namespace {

using namespace PageKit;
using GlobalActions = QlorSettings::GlobalActions;
using PlanetState = QlorSettings::PlanetDisplayState;
using Site = QlorSettings::NewFlight::LandingSite;
using TimeOfDay = QlorSettings::ApproachConfig::TimeOfDay;

// Site [SITE_SELECTION] ----------------------------------------------------------------------------------------------

/// One site's button: its name, and a line about the place under it.
void SiteButton(SceneObject& page, SiteSelection& selection, Site site, float2 from, float2 size) {
    const std::string key = Translation::KeyOf(site);
    vdButton& button = ActionButton(page, key, Top(from, size), {}, {.labelSize = Look::kTitleSize});
    // Assigns just the settings part of the label's rect, so the label that ActionButton made
    // stays and only its place changes: 20 units in from each side, from 22 to 70 below the top.
    static_cast<CanvasRectSettings&>(button.Object().Child("Label").Get<CanvasRect>()) =
        Top({20, 22}, {size.x - 40, 48});
    // Starts 14 units under the name and stops 20 short of the button's bottom: at a height of 250
    // it runs from 84 to 230.
    Label(button.Object(), key + "_LINE", Top({24, 84}, {size.x - 48, size.y - 104}),
          {.size = Look::kTextSize,
           .color = Look::kDim,
           .align = TextAlign::Center,
           .verticalAlign = TextVerticalAlign::Top,
           .wrap = true});
    // The callbacks run long after this function has returned, so they copy the index; the
    // selection they hold by reference, which is why it has to outlive the button.
    const int index = static_cast<int>(site);
    button.OnClick.Add({&selection, [&selection, index] { selection.SelectSite(index); }});
    PointerTrigger& trigger = button.Object().Get<PointerTrigger>();
    // Registers one callback for entering and one for leaving. Each copies its own `enter`, so
    // PointAtSite gets true and then false for the same index.
    for (const bool enter : {true, false}) {
        vdUiElement::AddEventTriggerCallback(
            trigger, enter ? PointerAction::Enter : PointerAction::Exit,
            {&selection, [&selection, index, enter](const PointerEvent&) { selection.PointAtSite(index, enter); }});
    }
}

void BuildSitePage(SceneObject& root) {
    Page(root, 400,
         {.title = "PAGE_SITE",
          .onShowActions = ShowState(PlanetState::SITE_SELECTION),
          .settingsToSave = {"newFlight.landingSite"}});
    // Has to exist before the buttons, whose callbacks keep a reference to it.
    SiteSelection& selection = root.Add<SiteSelection>(ApproachPage());
    // The sites' markers show on the planet below the panel, where the player looks down to see them.
    const float width = (900 - 2 * Look::kSpacing) / 3, height = 250;
    // The order here is the order from left to right. The count of three is also in the width
    // above and in the loop's bound, so a further site means changing all of them.
    const Site sites[] = {Site::EAFB, Site::KSC, Site::WSSH};
    for (int i = 0; i < 3; ++i) {
        SiteButton(root, selection, sites[i], {float(i) * (width + Look::kSpacing), 0}, {width, height});
    }
    // Runs from 290 to 326 below the top, under the buttons that end at 250.
    Label(root, ControlsKey("SITE_GLOBE_LINE"), Top({0, height + 40}, {900, 36}),
          {.size = Look::kTextSize, .color = Look::kDim, .align = TextAlign::Center});
}

// Approach [APPROACH_SELECTION] --------------------------------------------------------------------------------------

/// The four times of day as buttons of their own, which the group adopts: the custom time that the conditions page
/// sets has none.
vdToggleGroup& TimeOfDayButtons(SceneObject& parent, float2 from, float2 size, float labelWidth) {
    const std::string path = "newFlight.approach.timeOfDay";
    SceneObject& group = Box(parent, vdToggleGroup::LabelKeyFor(path), Top(from, size));
    // Both anchors are on the group's left edge and both offsets are negative, so the label lies
    // outside the group, in the labelWidth units to its left, and ends one spacing short of it.
    // The caller has to leave that room free.
    Label(group, "", {{0, 0}, {0, 1}, {-labelWidth, 0}, {-Look::kSpacing, 0}},
          {.size = Look::kTextSize, .color = Look::kDim}, false);
    group.Add<PointerTrigger>();
    const TimeOfDay times[] = {TimeOfDay::DAWN, TimeOfDay::DAY, TimeOfDay::DUSK, TimeOfDay::NIGHT};
    const float width = size.x / float(std::size(times));
    for (size_t i = 0; i < std::size(times); ++i) {
        // With four times the first is LEFT, the last RIGHT and the two between CENTER, so the
        // buttons, set edge to edge, read as one strip.
        const vdButton::Type type = i == 0                      ? vdButton::Type::LEFT
                                    : i == std::size(times) - 1 ? vdButton::Type::RIGHT
                                                                : vdButton::Type::CENTER;
        ActionButton(group, Translation::KeyOf(times[i]), Top({float(i) * width, 0}, {width, size.y}), {},
                     {.buttonType = type});
    }
    // createButtons is off because the loop has already made the buttons as children of this
    // object.
    return group.Add<vdToggleGroup>({.modelBinding = path, .createButtons = false});
}

void BuildApproachPage(SceneObject& root) {
    Page(root, 400,
         {.title = "PAGE_APPROACH",
          .onShowActions = ShowState(PlanetState::APPROACH_SELECTION),
          .nextButtonAction = Push(ConditionsPage()),
          .nextButtonTitle = Translation::Get("MENU_NEXT"),
          .settingsToSave = {"newFlight.runwayEAFB", "newFlight.runwayKSC", "newFlight.runwayWSSH",
                             "newFlight.approach.approach", "newFlight.approach.hacSide",
                             "newFlight.approach.entryPoint", "newFlight.approach.hacTurnAngle",
                             "newFlight.approach.timeOfDay"}});
    // Two columns of a label and its buttons, with the approach's three across both. The entry point's tooltip rises
    // over the approach row; for a guest or the autopilot the start button takes the entry point's place.
    constexpr float kLabel = 130, kColumn = 440, kRight = 900 - kColumn, kRow = Look::kTargetHeight + Look::kSpacing;
    // The right column's labels are the longer.
    constexpr float kRightLabel = 150;
    // What is left of a column beside its label: 440 - 130 = 310 units on the left and 440 - 150 =
    // 290 on the right. The right column starts at 460, which leaves 20 between the two.
    const float2 groupSize(kColumn - kLabel, Look::kTargetHeight),
        rightGroupSize(kColumn - kRightLabel, Look::kTargetHeight);
    const auto caption = [&](SceneObject& parent, const std::string& key, const CanvasRectSettings& rect) {
        Label(parent, key, rect,
              {.size = Look::kCaptionSize, .color = Look::kDim, .verticalAlign = TextVerticalAlign::Top, .wrap = true});
    };

    vdToggleGroup& runway = Toggles(root, "newFlight.runwayEAFB", Top({kLabel, 0}, groupSize), kLabel);
    TimeOfDayButtons(root, {kRight + kRightLabel, 0}, rightGroupSize, kRightLabel);
    Toggles(root, "newFlight.approach.approach", Top({kLabel, kRow}, {900 - kLabel, Look::kTargetHeight}), kLabel);
    vdToggleGroup& hacSide = Toggles(root, "newFlight.approach.hacSide", Top({kLabel, 2 * kRow}, groupSize), kLabel);
    // Only a final approach takes the side away.
    Tooltip(hacSide, QlorSettings::DisabledTooltip::FINAL_APPROACH);
    // The third row ends at 3 * kRow - Look::kSpacing, so the caption starts kSpacing - 8 below
    // it.
    const float captionTop = 3 * kRow - 8, captionHeight = 52;
    caption(root, "APPROACH_HAC_LINE", Top({0, captionTop}, {kColumn, captionHeight}));
    vdToggleGroup& entryPoint = Toggles(root, "newFlight.approach.entryPoint",
                                        Top({kRight + kRightLabel, 2 * kRow}, rightGroupSize), kRightLabel);
    // A child of the entry point's group, so it goes where the group goes. It hangs from the
    // group's bottom edge, from 8 to 60 below it, and reaches left under the group's label too.
    caption(entryPoint.Object(), "APPROACH_ENTRYPOINT_LINE",
            {{0, 0}, {1, 0}, {-kRightLabel, -8 - captionHeight}, {0, -8}});
    Tooltip(entryPoint, QlorSettings::DisabledTooltip::VETERAN);
    // Lies on the entry point's row and covers the whole column, label included, so the two cannot
    // show together; ApproachUI gets both.
    vdButton& start = ActionButton(root, "START_FLIGHT", Top({kRight, 2 * kRow}, {kColumn, Look::kTargetHeight}),
                                   Fire(GlobalActions::START_FLIGHT));

    const float turnTop = captionTop + captionHeight + 12;
    vdUiSlider& turn = NumberSlider(root, "newFlight.approach.hacTurnAngle",
                                    Top({kLabel, turnTop}, {900 - kLabel - 106, Look::kTargetHeight}), kLabel);
    turn.valueFormat = "{0:0}°";
    // Takes all the height that is left, so its bottom is at 400 exactly; taller rows above make
    // it shorter.
    caption(root, "APPROACH_TURN_LINE",
            Top({kLabel, turnTop + Look::kTargetHeight}, {900 - kLabel, 400 - turnTop - Look::kTargetHeight}));

    root.Add<ApproachUI>(ApproachUI::Setup{.hacSide = hacSide, .entryPoint = entryPoint, .startButton = start});
    root.Add<qlorApproachUi>(
        qlorApproachUi::Setup{.runwayToggleGroup = runway, .hacToggleGroup = hacSide, .hacTurnAngleSlider = turn});
}

}  // namespace

ViewTemplate SitePage() { return MakeViewTemplate("Site", BuildSitePage); }
ViewTemplate ApproachPage() { return MakeViewTemplate("Approach", BuildApproachPage); }

}  // namespace qlor::MenuPages
