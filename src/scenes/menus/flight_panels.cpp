#include "scenes/menus/flight_panels.h"

#include "app/pages/briefing.h"
#include "app/pages/onboarding_animation.h"
#include "app/pages/pause_menu.h"
#include "engine/canvas/canvas_image.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/headset/headset.h"
#include "flight/score/score_views.h"
#include "scenes/menus/main_panel.h"
#include "scenes/menus/menu_pages.h"
#include "scenes/pages/flight_pages.h"
#include "ui/pages/page_kit.h"

namespace qlor {
namespace {

using namespace PageKit;
using namespace MenuPages;
using GlobalActions = QlorSettings::GlobalActions;

constexpr float kPanelHeight = 540;
constexpr float kSheetHeight = 560;
/// The title band above the pages and the floor below them, as on the main panel.
constexpr float kFrame = 96 + 24;
/// The pause page's rows, evenly spaced: each group needs the height of its tooltip above it, clear of the row over it.
/// The first row keeps a gap under the title's rule.
constexpr float kPauseRowPitch = Look::kTargetHeight + 72;
constexpr float kPauseTop = Look::kSpacing;
constexpr float kPausePageHeight = kPauseTop + 3 * kPauseRowPitch + Look::kTargetHeight;
const Color kHudGreen = ToLinear({128, 255, 160});

SceneObject& Picture(SceneObject& parent, std::string name, const CanvasRectSettings& rect, const Sprite& sprite,
                     const Color& color) {
    SceneObject& object = Box(parent, std::move(name), rect);
    object.Add<CanvasImage>({.sprite = sprite, .color = color, .raycastTarget = false});
    return object;
}

/// The hand controller's outline, 130 × 250, with round ends: `inset` units inside its edge.
bool InController(float2 p, float inset) {
    const float2 units = p * float2(65, 125);
    const float2 beyond = max(abs(units) - float2(15, 75), float2(0));
    return length(beyond) < 50 - inset;
}

const Sprite& ControllerBody() {
    static const Sprite body = Look::ShapeSprite(128, [](float2 p) { return InController(p, 0); });
    return body;
}

const Sprite& ControllerEdge() {
    static const Sprite edge =
        Look::ShapeSprite(128, [](float2 p) { return InController(p, 0) && !InController(p, 4); });
    return edge;
}

/// A ring of the HUD's line weight.
const Sprite& Ring() {
    static const Sprite ring = Look::ShapeSprite(64, [](float2 p) { return length(p) < 0.95f && length(p) > 0.72f; });
    return ring;
}

/// The orbiter from above, nose up: a double delta with a tail.
const Sprite& OrbiterSilhouette() {
    static const Sprite orbiter = Look::ShapeSprite(128, [](float2 p) {
        const float x = std::abs(p.x);
        const bool fuselage = x < 0.16f && p.y > -0.85f && p.y < 0.9f - 2.5f * x * x;
        const bool wing = p.y > -0.8f && p.y < 0.25f && x < 0.95f * (0.25f - p.y) / 1.05f + 0.16f && x < 0.92f;
        return fuselage || wing;
    });
    return orbiter;
}

/// The debriefing's row of buttons: the one that draws another flight at random is shown only after a random flight,
/// and the buttons shown share the row's width, so that none leaves a gap.
class DebriefingButtons final : public Component {
public:
    DebriefingButtons(std::vector<Handle<SceneObject>> buttons, Handle<SceneObject> another, float top)
        : mButtons(std::move(buttons)), mAnother(std::move(another)), mTop(top) {}

private:
    void OnEnable() override {
        if (mAnother) mAnother->SetActive(QlorSettings::Root().newFlight.isRandomFlight == QlorSettings::ON);
        std::vector<CanvasRect*> shown;
        for (const Handle<SceneObject>& button : mButtons) {
            if (button && button->IsActive()) shown.push_back(&button->Get<CanvasRect>());
        }
        const float count = float(shown.size());
        const float width = (900 - (count - 1) * Look::kSpacing) / count;
        for (size_t i = 0; i < shown.size(); ++i) {
            static_cast<CanvasRectSettings&>(*shown[i]) =
                Top({float(i) * (width + Look::kSpacing), mTop}, {width, Look::kTargetHeight});
        }
    }

    std::vector<Handle<SceneObject>> mButtons;
    Handle<SceneObject> mAnother;
    float mTop;
};

// The pause page ----------------------------------------------------------------------------------------------------

void PausePage(SceneObject& root) {
    Page(root, kPausePageHeight, {.title = "PAUSE_TITLE"});
    const float third = (900 - 2 * Look::kSpacing) / 3;
    const auto slot = [&](int i, int row) {
        return Top({float(i) * (third + Look::kSpacing), kPauseTop + float(row) * kPauseRowPitch},
                   {third, Look::kTargetHeight});
    };
    vdButton& resume = ActionButton(root, "RESUME_GAME", slot(0, 0), Fire(GlobalActions::RESUME_GAME));
    vdButton& analysis = ActionButton(root, "PAUSE_DEBRIEFING", slot(0, 0), {});
    ActionButton(root, "RESTART_FLIGHT", slot(1, 0), Fire(GlobalActions::RESTART_FLIGHT));
    ActionButton(root, "EXIT_TO_MAIN_MENU", slot(2, 0), Fire(GlobalActions::EXIT_TO_MAIN_MENU));

    constexpr float kLabel = 250;
    const float2 groupSize(900 - kLabel, Look::kTargetHeight);
    vdToggleGroup& corridor =
        Toggles(root, "settings.showGlideslope", Top({kLabel, kPauseTop + kPauseRowPitch}, groupSize), kLabel);
    Tooltip(corridor, QlorSettings::DisabledTooltip::NO_CORRIDOR);
    vdToggleGroup& hud =
        Toggles(root, "settings.showExternalHud", Top({kLabel, kPauseTop + 2 * kPauseRowPitch}, groupSize), kLabel);
    Tooltip(hud, QlorSettings::DisabledTooltip::NO_HUD);
    ActionButton(root, "HOME_SETTINGS", slot(0, 3), Push(SettingsPageTemplate(true)));

    root.Add<PauseMenu>(PauseMenu::Parts{.continueButton = resume.Object(),
                                         .approachCorridorToggle = corridor,
                                         .hudToggle = hud,
                                         .landingAnalysisButton = analysis.Object()});
}

// The debriefing ----------------------------------------------------------------------------------------------------

void DebriefingPage(SceneObject& root) {
    constexpr float kButtonsTop = kSheetHeight + 24;
    Page(root, kButtonsTop + Look::kTargetHeight, {.title = "TEXT_DEBRIEFING_TITLE"});
    SceneObject& sheet = Box(root, "Score sheet", Top({0, 0}, {900, kSheetHeight}));
    // The panel's title line names the page.
    BuildScoreSheet(sheet).showTitle = false;

    const struct {
        const char* key;
        vdButtonAction action;
    } buttons[] = {
        {"ENTER_REPLAY", Fire(GlobalActions::ENTER_REPLAY)},
        {"DEBRIEFING_RECORDS", Push(RecordsPage())},
        {"RESTART_FLIGHT", Fire(GlobalActions::RESTART_FLIGHT)},
        {"RESTART_QUICK_FLIGHT", Fire(GlobalActions::RESTART_QUICK_FLIGHT)},
        {"EXIT_TO_MAIN_MENU", Fire(GlobalActions::EXIT_TO_MAIN_MENU)},
    };
    std::vector<Handle<SceneObject>> row;
    Handle<SceneObject> another;
    for (const auto& shown : buttons) {
        vdButton& button = ActionButton(root, shown.key, Top({0, kButtonsTop}, {160, Look::kTargetHeight}),
                                        shown.action, {.labelSize = Look::kCaptionSize});
        row.emplace_back(button.Object());
        if (shown.action.globalActions == std::vector{GlobalActions::RESTART_QUICK_FLIGHT}) another = button.Object();
    }
    root.Add<DebriefingButtons>(std::move(row), another, kButtonsTop);
}

// The briefing ------------------------------------------------------------------------------------------------------

void BriefingPage(SceneObject& root) {
    Page(root, 400, {.title = "BRIEFING_TITLE"});
    CanvasText& text = Label(root, "Briefing text", Top({60, 10}, {780, 250}),
                             {.size = 26, .color = Look::kInk, .align = TextAlign::Center, .wrap = true}, false);
    text.style.lineSpacing = 1.35f;
    Briefing& briefing = root.Add<Briefing>(text);
    vdButton& start = ActionButton(root, "BRIEFING_CONTINUE", Top({300, 400 - Look::kTargetHeight}, {300, 64}), {});
    start.OnClick.Add(Listener<>(&briefing, &Briefing::Skip));
}

// The onboarding ----------------------------------------------------------------------------------------------------

/// A part's name beside the controller, in the words of the controls in use.
void PartLabel(SceneObject& controller, const std::string& part, float y, bool headset) {
    Label(controller, OnboardingAnimation::CaptionKey("PART_" + part, headset), Top({146, y}, {200, 32}),
          {.size = Look::kTextSize, .color = Look::kInk});
}

/// The hand controller, 130 × 250, from the front: trigger on top, touchpad, back button.
OnboardingAnimation::Parts Controller(SceneObject& area, bool headset) {
    OnboardingAnimation::Parts parts;
    SceneObject& controller = Box(area, "Controller", CanvasRectSettings::Fixed({130, 250}));
    parts.controller = controller.Get<CanvasRect>();
    SceneObject& trigger = Box(controller, "Trigger", Top({35, -24}, {60, 34}));
    parts.trigger = trigger.Add<CanvasImage>({.sprite = Look::PanelSprite(),
                                              .type = ImageType::Sliced,
                                              .raycastTarget = false,
                                              .pixelsPerUnitMultiplier = 3});
    Picture(controller, "Body", CanvasRectSettings::Filling(), ControllerBody(), Look::kDark);
    Picture(controller, "Edge", CanvasRectSettings::Filling(), ControllerEdge(), Look::kDim);
    SceneObject& pad = Picture(controller, "Touchpad", Top({17, 26}, {96, 96}), Look::DotSprite(),
                               Color::From(float4(1, 1, 1, 0.22f)));
    parts.touch =
        Picture(pad, "Touch", CanvasRectSettings::Fixed({26, 26}), Look::DotSprite(), Look::kInk).Get<CanvasRect>();
    parts.backButton =
        Picture(controller, "Back button", Top({47, 146}, {36, 36}), Look::DotSprite(), Look::kDim).Get<CanvasImage>();
    PartLabel(controller, "TRIGGER", -22, headset);
    PartLabel(controller, "TOUCHPAD", 58, headset);
    PartLabel(controller, "BACK", 149, headset);
    return parts;
}

/// The demonstration display: horizon, bank scale, boresight, velocity vector and guidance cue, in HUD green.
void DemonstrationHud(SceneObject& view, OnboardingAnimation::Parts& parts) {
    SceneObject& hud = Box(view, "HUD", CanvasRectSettings::Filling());
    parts.hud = hud;
    parts.horizon = Picture(hud, "Horizon", CanvasRectSettings::Fixed({460, 3}), {}, kHudGreen).Get<CanvasRect>();
    for (int degrees = -30; degrees <= 30; degrees += 10) {
        const float bank = glm::radians(float(degrees));
        Picture(hud, "Bank mark",
                CanvasRectSettings::Fixed(float2(degrees == 0 ? 10 : 6), float2(0.5f),
                                          100.0f * float2(std::sin(bank), std::cos(bank))),
                Look::DotSprite(), kHudGreen);
    }
    parts.bankMarker = Picture(hud, "Bank pointer", CanvasRectSettings::Fixed(float2(14)), Look::DotSprite(), kHudGreen)
                           .Get<CanvasRect>();
    Picture(hud, "Boresight", CanvasRectSettings::Fixed({48, 4}), {}, kHudGreen);
    // The velocity vector stays where the tutorial cages it, 700 HUD units below the boresight.
    Picture(hud, "Velocity vector", CanvasRectSettings::Fixed(float2(24), float2(0.5f), {0, -126}), Ring(), kHudGreen);
    parts.guidanceCue =
        Picture(hud, "Guidance cue", CanvasRectSettings::Fixed(float2(34)), Ring(), kHudGreen).Get<CanvasRect>();
}

void OnboardingPage(SceneObject& root) {
    Page(root, 400, {.title = "ONBOARDING_TITLE"});
    const bool headset = Headset::Get().IsPresent();
    // The controller stands centred in its area, its parts named on its right.
    SceneObject& area = Box(root, "Controller area", Top({0, 24}, {180, 256}));
    OnboardingAnimation::Parts parts = Controller(area, headset);

    SceneObject& view = Box(root, "View", Top({390, 0}, {510, 280}));
    view.Add<CanvasImage>(
        {.sprite = Look::PanelSprite(), .type = ImageType::Sliced, .color = Look::kDark, .raycastTarget = false});
    DemonstrationHud(view, parts);
    SceneObject& outside = Box(view, "Orbiter", CanvasRectSettings::Filling());
    parts.orbiter = outside;
    parts.orbiterPicture =
        Picture(outside, "Orbiter picture", CanvasRectSettings::Fixed({200, 200}), OrbiterSilhouette(), Look::kInk)
            .Get<CanvasRect>();

    parts.infoText = Label(root, "Caption", Top({0, 292}, {900, 40}),
                           {.size = 26, .color = Look::kInk, .align = TextAlign::Center}, false);
    vdButton& skip =
        ActionButton(root, "TEXT_ONBOARDING_SKIP_BUTTON", Top({290, 400 - Look::kTargetHeight}, {320, 64}), {});
    parts.skipButton = skip;
    parts.buttonText = skip.Object().Child("Label").Get<CanvasText>();
    root.Add<OnboardingAnimation>(std::move(parts));
}

}  // namespace

void BuildPausePanel(SceneObject& panel) {
    BuildPagePanel(panel, kPausePageHeight + kFrame, MakeViewTemplate("Pause", PausePage), Look::kFlightPanel);
}

void BuildDebriefingPanel(SceneObject& panel) {
    const float pages = kSheetHeight + 24 + Look::kTargetHeight;
    BuildPagePanel(panel, pages + kFrame, MakeViewTemplate("Debriefing", DebriefingPage), Look::kFlightPanel);
}

void BuildBriefingPanel(SceneObject& panel) {
    BuildPagePanel(panel, kPanelHeight, MakeViewTemplate("Briefing", BriefingPage), Look::kFlightPanel);
}

void BuildOnboardingPanel(SceneObject& panel) {
    BuildPagePanel(panel, kPanelHeight, MakeViewTemplate("Onboarding", OnboardingPage), Look::kFlightPanel);
}

}  // namespace qlor
