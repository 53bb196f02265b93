#include "scenes/menus/flight_panels.h"

#include "app/pages/briefing.h"
#include "app/pages/onboarding_animation.h"
#include "app/pages/pause_menu.h"
#include "displays/hud/hud_behaviour.h"
#include "engine/canvas/canvas_image.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/resources/texture.h"
#include "engine/render/shading/material.h"
#include "engine/scene/scene_object.h"
#include "flight/score/score_views.h"
#include "foundation/layers.h"
#include "scenes/menus/controller_picture.h"
#include "scenes/menus/main_panel.h"
#include "scenes/menus/menu_pages.h"
#include "scenes/pages/flight_pages.h"
#include "scenes/vehicle/cockpit_rig.h"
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

SceneObject& Picture(SceneObject& parent, std::string name, const CanvasRectSettings& rect, const Sprite& sprite,
                     const Color& color) {
    SceneObject& object = Box(parent, std::move(name), rect);
    object.Add<CanvasImage>({.sprite = sprite, .color = color, .raycastTarget = false});
    return object;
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

/// The controller's picture, in page units: the tutorial slides the model from its left edge to its middle, in the
/// frame of its top left corner.
constexpr float2 kControllerPicture{400, 280};
/// Page units for a metre of the model, the turn that shows the model's top to the camera, its tip away, and where
/// the model's middle hangs below the point that the tutorial moves, so that its head stays in the picture.
constexpr float kControllerScale = 1650;
constexpr float3 kControllerMount{40, 180, 0};
constexpr float3 kControllerHang{0, -28, 0};

/// The hand controller's model, turned and lit by the tutorial. Without the baked model the parts that it moves are
/// there all the same, unseen.
void Controller(SceneObject& area, OnboardingAnimation::Parts& parts) {
    SceneObject* stage = AddControllerStage(area, {.texels = int2(2.0f * kControllerPicture),
                                                   .layer = Layers::kMenuModel,
                                                   .distance = 600,
                                                   .fieldOfView = 0,
                                                   .height = kControllerPicture.y});
    SceneObject& frame =
        (stage ? *stage : area)
            .AddChild("Controller frame", {.position = {-kControllerPicture.x / 2, kControllerPicture.y / 2, 0}});
    parts.controllerRoot = frame.AddChild("Controller");
    parts.controllerRotation = parts.controllerRoot->AddChild("Rotation");
    SceneObject& model = parts.controllerRotation->AddChild(
        "Model",
        {.position = kControllerHang, .rotation = FromEuler(kControllerMount), .scale = float3(kControllerScale)});
    ControllerModelParts shown = AddControllerModel(model);
    const auto stand_in = [&](Handle<SceneObject>& part, const char* name) {
        if (!part) part = model.AddChild(name, {.active = false});
    };
    stand_in(shown.trigger, "Trigger");
    stand_in(shown.touchpad, "Touchpad");
    if (!shown.touch) shown.touch = shown.touchpad->AddChild("Touch", {.active = false});
    parts.triggerButton = shown.trigger;
    parts.touch = shown.touch;
    parts.buttonMaterial = shown.triggerMaterial ? shown.triggerMaterial : MakeMaterial("ui/controller");
    parts.backMaterial = shown.backMaterial ? shown.backMaterial : MakeMaterial("ui/controller");
}

/// The demonstration view's size in page units, and the stretch of HUD that it frames, in HUD units: from just above
/// the boresight down past the velocity vector, which the tutorial cages 700 below it, and the ladder's lines about it.
constexpr float2 kDemonstrationView{490, 280};
constexpr float kDemonstrationHudHeight = 1300;
constexpr float kDemonstrationHudCentre = -550;

/// The demonstration HUD: the flight's own HUD, drawn by its symbology from the record that the tutorial writes, on a
/// stage of its own that a flat camera draws into the view. Hidden, the stage's camera draws an empty picture.
void DemonstrationHud(SceneObject& view, OnboardingAnimation::Parts& parts) {
    const float scale = kDemonstrationView.y / kDemonstrationHudHeight;  // page units per HUD unit
    const auto picture =
        std::make_shared<RenderTexture>(RenderTextureOptions{.width = int(2 * kDemonstrationView.x),
                                                             .height = int(2 * kDemonstrationView.y),
                                                             .mipmaps = true,
                                                             .sampling = {.filter = TextureFilter::Trilinear}});
    SceneObject& area = Box(view, "HUD", CanvasRectSettings::Filling());
    area.Add<CanvasImage>({.sprite = Sprite::Of(picture), .raycastTarget = false});
    // No CanvasRect on the stage, so the page's layout leaves it where it is.
    SceneObject& stage = area.AddChild("HUD stage", {.layer = Layers::kMenuHud});
    constexpr float kDistance = 100;
    stage.AddChild("Camera", {.position = {0, kDemonstrationHudCentre * scale, -kDistance}})
        .Add<Camera>({.cullingMask = MaskOf(Layers::kMenuHud),
                      .clearColor = kTransparent,
                      .nearPlane = kDistance / 10,
                      .farPlane = kDistance * 10,
                      .target = picture,
                      .orthographic = true,
                      .orthographicSize = kDemonstrationView.y / 2});
    SceneObject& symbols = stage.AddChild("HUD symbols", {.scale = {scale, scale, 1}, .layer = Layers::kMenuHud});
    symbols.Add<MeshRenderer>({.materials = {MakeHudMaterial()}});
    parts.hud = symbols.Add<HudBehaviour>();
}

void OnboardingPage(SceneObject& root) {
    Page(root, 400, {.title = "ONBOARDING_TITLE"});
    OnboardingAnimation::Parts parts;
    Controller(Box(root, "Controller area", Top({0, 0}, kControllerPicture)), parts);

    SceneObject& view = Box(root, "View", Top({kControllerPicture.x + 10, 0}, kDemonstrationView));
    view.Add<CanvasImage>(
        {.sprite = Look::PanelSprite(), .type = ImageType::Sliced, .color = Look::kDark, .raycastTarget = false});
    DemonstrationHud(view, parts);
    // The outside view looks down on the orbiter, nose up; its camera and the orbiter turn as the tutorial says. The
    // view is pressed flat, so that the turned orbiter is drawn as seen from afar and never reaches out of the page.
    SceneObject& flat = Box(view, "Orbiter view", CanvasRectSettings::Filling());
    flat.SetLocalScale({1, 1, 1e-3f});
    SceneObject& camera = Box(flat, "Orbiter camera", CanvasRectSettings::Filling());
    parts.orbiterCamera = camera;
    parts.orbiter = Picture(camera, "Orbiter", CanvasRectSettings::Fixed({200, 200}), OrbiterSilhouette(), Look::kInk);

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
