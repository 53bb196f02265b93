#include "scenes/vehicle/cockpit_rig.h"

#include <cmath>

#include "audio/new_audio.h"
#include "displays/analog_page.h"
#include "displays/hud/hud_behaviour.h"
#include "displays/hud/hud_overlay.h"
#include "displays/instrument_meshes.h"
#include "displays/multi_function_page.h"
#include "engine/core/files.h"
#include "engine/core/per_engine.h"
#include "engine/headset/headset.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/compositor_layer.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/resources/shapes.h"
#include "engine/render/resources/texture.h"
#include "engine/sound/sound_source.h"
#include "foundation/layers.h"
#include "scenes/vehicle/chase_rig.h"
#include "scenes/vehicle/flight_deck.h"
#include "terrain/terrain_decal.h"
#include "ui/camera/camera_switcher.h"
#include "ui/camera/head_helpers.h"

namespace qlor {
namespace {

constexpr int kHudPictureTexels = 1024;
constexpr float kHudCentreDegrees = 5;  ///< the HUD's display centre lies this far below the boresight
/// Phosphor green, bright enough over a sunlit cloud deck.
constexpr Color kHudGreen{0.2f, 1.0f, 0.3f, 1.0f};
/// Behind the stars and the sky's dome, which blend onto it: the night between the stars.
constexpr Color kSpaceColor = kBlack;
constexpr float kCombinerDistance = 0.55f;    ///< metres ahead of the eye
constexpr float kExternalHudDistance = 0.8f;  ///< metres from the pilot's eye to an external HUD's glass
constexpr float kFrameWidth = 0.012f;         ///< metres, the combiner's rim
/// A quarter of a texel of the HUD picture, in HUD units: the symbols' edges move a little between drawn frames.
constexpr float kHudJitter = 0.25f * 2 * HudTriangleBuilder::_hudImageDistance * 0.17632698f / kHudPictureTexels;
constexpr Color kFrameColor{0.004f, 0.004f, 0.005f, 1};  // dark in daylight, and not brighter than the deck at night
constexpr Color kLensColor{0.02f, 0.05f, 0.03f, 1};
constexpr Color kReflectionColor{0.012f, 0.013f, 0.015f, 1};  // added to what is behind

struct HudFont {
    std::shared_ptr<Texture> texture;
};

/// What the comfort setting switches: the rims of the combiner and of the external lens, and two glints on the glass.
struct ComfortParts {
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<Handle<SceneObject>> reflections;
};

/// The HUD's symbols are drawn in HUD units at their object; its camera stands one image distance behind the display
/// centre, so that a HUD unit subtends what it does to the pilot.
void BuildHudPicture(HudBehaviour& hud, const std::shared_ptr<RenderTexture>& picture) {
    SceneObject& symbols = hud.Object();
    symbols.layer = Layers::kHud;
    symbols.Get<MeshRenderer>().materials = {MakeHudMaterial()};
    const float centre = -HudTriangleBuilder::_hudImageDistance * std::tan(glm::radians(kHudCentreDegrees));
    SceneObject& mount =
        symbols.AddChild("HUD camera mount", {.position = {0, centre, -HudTriangleBuilder::_hudImageDistance}});
    SceneObject& eye = mount.AddChild("HUD camera");
    eye.Add<HudJitter>(kHudJitter);
    hud.overlayCamera = eye.Add<Camera>({.cullingMask = MaskOf(Layers::kHud),
                                         .clearColor = kTransparent,
                                         .nearPlane = 100,
                                         .farPlane = 2 * HudTriangleBuilder::_hudImageDistance,
                                         .target = picture,
                                         .fieldOfView = HudBehaviour::kOverlayFieldOfView});
}

/// Four thin bars round a square glass of side `size`, in the glass's plane.
void AddRim(SceneObject& glass, float size, const std::shared_ptr<Material>& material) {
    const auto bar = std::make_shared<Mesh>(MakeQuad());
    const float half = (size + kFrameWidth) / 2;
    const float3 positions[] = {{0, half, 0}, {0, -half, 0}, {-half, 0, 0}, {half, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        const float3 scale = i < 2 ? float3(size + 2 * kFrameWidth, kFrameWidth, 1) : float3(kFrameWidth, size, 1);
        glass.AddChild("Rim", {.position = positions[i] / glass.LocalScale(), .scale = scale / glass.LocalScale()})
            .Add<MeshRenderer>({.mesh = bar, .materials = {material}});
    }
}

/// A streak of light on glass: brightest in its middle, fading to nothing toward its ends and its long edges, so
/// that it reads as a reflection and not as a scratch.
std::shared_ptr<Texture> GlintTexture() {
    constexpr int kLength = 64, kWidth = 8;
    Image image(kLength, kWidth);
    for (int y = 0; y < kWidth; ++y) {
        for (int x = 0; x < kLength; ++x) {
            const float along = std::sin(kPi * (float(x) + 0.5f) / kLength);
            const float across = (float(y) + 0.5f) / kWidth * 2 - 1;
            const float light = along * along * std::exp(-4 * across * across);
            const auto level = uint8_t(std::lround(255 * light));
            image.At(x, y) = {level, level, level, 255};
        }
    }
    return std::make_shared<Texture>(image, TextureOptions{.sampling = {TextureFilter::Bilinear}});
}

/// The picture, as large to the eye as the HUD camera's view, where the combiner reveals it. The layer shows in the
/// cockpit view only; the combiner's rim and glints are comfort parts.
Handle<SceneObject> BuildHudLayer(HudBehaviour& hud, const std::shared_ptr<RenderTexture>& picture,
                                  ComfortParts& comfort) {
    SceneObject& pov = *hud.PilotPOVTransform;
    const float size = 2 * std::tan(glm::radians(HudBehaviour::kOverlayFieldOfView / 2));
    const quaternion down = FromEuler(kHudCentreDegrees, 0, 0);
    SceneObject& layer = pov.AddChild("HUD layer", {.rotation = down, .scale = {size, size, 1}});
    layer.Add<CompositorLayer>({.type = LayerType::Underlay, .texture = picture, .atInfinity = true});
    layer.Add<HUDOverlay>(HUDOverlay::Setup{.hud = hud, .isExternal = false});
    auto glass = MakeUnlitMaterial({0, 0, 0, 0}, {}, RenderState::Transparent(BlendMode::Alpha, CullMode::None));
    glass->state.stencil = kRevealUnderlays;
    glass->name = "Combiner";
    const float glassSize = 1.3f * size * kCombinerDistance;
    SceneObject& combiner = pov.AddChild(
        "Combiner",
        {.position = down * float3(0, 0, kCombinerDistance), .rotation = down, .scale = {glassSize, glassSize, 1}});
    combiner.Add<MeshRenderer>({.mesh = std::make_shared<Mesh>(MakeQuad()), .materials = {glass}});

    auto rim = MakeUnlitMaterial(kFrameColor, {}, RenderState::Transparent(BlendMode::Alpha, CullMode::None));
    rim->name = "Combiner rim";
    AddRim(combiner, glassSize, rim);
    comfort.materials.push_back(rim);
    auto glint = MakeUnlitMaterial(kReflectionColor, GlintTexture(),
                                   RenderState::Transparent(BlendMode::Additive, CullMode::None));
    const float glints[][2] = {{-0.25f, 0.3f}, {0.2f, -0.15f}};
    for (const auto& [x, y] : glints) {
        comfort.reflections.push_back(combiner.AddChild(
            "Lens reflection",
            {.position = {x, y, -0.001f}, .rotation = FromEuler(0, 0, 35), .scale = {0.6f, 0.012f, 1}}));
        comfort.reflections.back()->Add<MeshRenderer>(
            {.mesh = std::make_shared<Mesh>(MakeQuad()), .materials = {glint}});
    }
    return layer;
}

/// The HUD seen from outside: an overlay on each external HUD's glass, a dark lens behind the first, all in the group
/// that the cockpit view hides.
void BuildExternalHuds(const Vehicle& vehicle, const std::shared_ptr<RenderTexture>& picture, ComfortParts& comfort) {
    const float size = 2 * kExternalHudDistance * std::tan(glm::radians(HudBehaviour::kOverlayFieldOfView / 2));
    auto lensGlass = MakeUnlitMaterial(kLensColor, {}, RenderState::Transparent(BlendMode::Alpha, CullMode::None));
    lensGlass->name = "External lens";
    comfort.materials.push_back(lensGlass);
    SceneObject& lens = vehicle.externalHudGroup->AddChild(
        "External lens",
        {.position = vehicle.externalHuds[0]->LocalPosition() + float3(0, 0, 0.01f), .scale = {size, size, 1}});
    lens.Add<MeshRenderer>({.mesh = std::make_shared<Mesh>(MakeQuad()), .materials = {lensGlass}});
    for (const Handle<SceneObject>& external : vehicle.externalHuds) {
        external->SetLocalScale({size, size, 1});
        external->Add<CompositorLayer>({.type = LayerType::Overlay, .texture = picture});
        external->Add<HUDOverlay>(HUDOverlay::Setup{.hud = vehicle.hud, .externalLens = lens, .isExternal = true});
    }
}

// The instrument pages: each renders into a square picture of its own, which a screen on the forward panel shows.

/// Texels along a page's picture. Drawn by the processor, which pays for every texel of the page and of its mipmaps
/// each frame, a quarter as many, still more than a display on the forward panel covers on a desk's screen.
constexpr int kPagePictureTexels = 1024;
constexpr int kSoftwarePagePictureTexels = 512;
constexpr float kScreenSize = 0.2f;     ///< metres, the lit square of a display
constexpr float kBezelMargin = 0.014f;  ///< metres of dark frame round it
/// Where the screens sit from the commander's eye when there is no flight deck to hold them, metres: the
/// multi-function display in front, the analog panel to its right, the analog attitude ball and heading ticker to its
/// left. The deck's model places them in its forward panel.
constexpr float3 kMultiFunctionScreen{0.02f, -0.33f, 0.6f};
constexpr float3 kAnalogScreen{0.27f, -0.33f, 0.6f};
constexpr float3 kAnalogBall{-0.17f, -0.29f, 0.62f};
constexpr float3 kAnalogTicker{-0.17f, -0.39f, 0.57f};
/// The cockpit camera's default at a desk, from the commander's eye: forward and down toward the panel, just so far
/// that the whole HUD stays behind the combiner and clear above the glare shield, and turned down to hold both while
/// the runway stays in sight over the nose on the glideslope.
const Pose kDeskView{{0, -0.05f, 0.25f}, FromEuler(23.5f, 0, 0)};
/// Without a deck the panel leans back so that it faces the commander's eye.
const quaternion kPanelLean = FromEuler(29.5f, 0, 0);
constexpr float kAnalogBallRadius = 0.045f;
constexpr float kTickerRadius = 0.04f;

constexpr Color kMfdPrimary{0.3f, 0.95f, 0.55f, 1};
constexpr Color kMfdBackground{0.02f, 0.05f, 0.11f, 1};
constexpr Color kMfdClear{0.004f, 0.006f, 0.012f, 1};
constexpr Color kAnalogPrimary{1.0f, 0.72f, 0.2f, 1};
constexpr Color kAnalogBackground{0.012f, 0.01f, 0.008f, 1};
constexpr Color kBezelColor{0.012f, 0.012f, 0.014f, 1};

std::shared_ptr<Texture> BakedFace(const char* name, TextureFormat format = TextureFormat::Srgba8) {
    return LoadTexture(BakedPath(std::string("instruments/") + name),
                       {.format = format, .mipmaps = true, .sampling = {.filter = TextureFilter::Trilinear}});
}

std::shared_ptr<const glyph::GlyphsDefinition> CockpitAtlas() {
    auto material = MakeMaterial("glyph/glyph", RenderState::Flat(BlendMode::Premultiplied));
    material->name = "Glyphs";
    material->SetTexture(kMainTexture, BakedFace("glyph_atlas.png", TextureFormat::Rgba8));
    return std::make_shared<const glyph::GlyphsDefinition>(glyph::CockpitGlyphs(std::move(material)));
}

/// A page's camera on its own object, drawing nothing of the scene: only what the page draws itself.
Camera& AddPageCamera(SceneObject& page, Color clear, std::shared_ptr<RenderTexture>& picture) {
    const int texels =
        Renderer::Get().GetDevice().Features().software ? kSoftwarePagePictureTexels : kPagePictureTexels;
    picture = std::make_shared<RenderTexture>(
        RenderTextureOptions{.width = texels,
                             .height = texels,
                             .depthBuffer = true,
                             .mipmaps = true,
                             .sampling = {.filter = TextureFilter::Trilinear, .anisotropy = 4}});
    return page.Add<Camera>({.cullingMask = 0,
                             .clearColor = clear,
                             .nearPlane = -1,
                             .farPlane = 1,
                             .target = picture,
                             .orthographic = true,
                             .orthographicSize = 1});
}

/// Where an instrument goes on the panel, from the eye: on the deck's mount, or where it floats without a deck.
Pose PlaceOn(const std::optional<FlightDeck::Mount>& mount, float3 fallback, float3 eye) {
    if (!mount) return {fallback, kPanelLean};
    return {mount->position - eye, mount->rotation};
}

/// The lit screen that shows `picture`, on the flight deck at `place` from the eye; a dark bezel round it unless the
/// deck's panel has its own.
void AddScreen(SceneObject& deck, const char* name, const Pose& place, const std::shared_ptr<RenderTexture>& picture,
               bool bezel) {
    SceneObject& screen = deck.AddChild(name, {.position = place.position, .rotation = place.rotation});
    const auto quad = std::make_shared<Mesh>(MakeQuad());
    if (bezel) {
        screen.AddChild("Bezel", {.position = {0, 0, 0.004f}, .scale = float3(kScreenSize + 2 * kBezelMargin)})
            .Add<MeshRenderer>({.mesh = quad, .materials = {MakeUnlitMaterial(kBezelColor)}});
    }
    auto face = MakeUnlitMaterial(kWhite, picture);
    face->name = std::string(name) + " face";
    screen.AddChild("Face", {.scale = float3(kScreenSize)}).Add<MeshRenderer>({.mesh = quad, .materials = {face}});
}

MultiFunctionPage::Meshes MultiFunctionMeshes() {
    const RenderState textured{.blend = BlendMode::Alpha};
    auto ball = MakeUnlitMaterial(kWhite, BakedFace("attitude_ball.png"));
    auto dial = MakeUnlitMaterial(kWhite, BakedFace("roll_dial.png"), textured);
    auto card = MakeUnlitMaterial(kWhite, BakedFace("heading_card.png"), textured);
    auto background = MakeUnlitMaterial(kWhite, BakedFace("card_background.png"));
    return {.ADIMesh = std::make_shared<Mesh>(MakeAttitudeBall(0.66f)),
            .ADIDialMesh = std::make_shared<Mesh>(MakeFlatDisk(5.05f, 4.3f)),
            .ADFMesh = std::make_shared<Mesh>(MakeFlatDisk(7)),
            // Behind the card (+y is toward the viewer), so that drawn after it, it hides none of it.
            .ADFBkgndMesh = std::make_shared<Mesh>(MakeFlatRectangle(2.3f, 2.55f, -1)),
            .ADIMaterial = ball,
            .ADIDialMaterial = dial,
            .ADFMaterial = card,
            .ADFBkgndMaterial = background};
}

/// The analog panel's attitude ball, in a mount rolled half a turn, and the heading ticker with its fixed needle.
AnalogPage::Instruments AnalogInstruments(SceneObject& deck, const Pose& ball, const Pose& ticker) {
    const auto unlit = [](const char* face) { return MakeUnlitMaterial(kWhite, BakedFace(face)); };
    SceneObject& ballMount = deck.AddChild(
        "AttitudeIndicatorMount", {.position = ball.position, .rotation = ball.rotation * AngleAxis(180, kForward)});
    SceneObject& attitude = ballMount.AddChild("AttitudeIndicator");
    // The ball's own turn brings the heading that the indicator's rotation faces to the front.
    attitude.AddChild("Ball", {.rotation = AngleAxis(90, kUp), .scale = float3(kAnalogBallRadius)})
        .Add<MeshRenderer>(
            {.mesh = std::make_shared<Mesh>(MakeAttitudeBall(1)), .materials = {unlit("attitude_ball.png")}});

    // The disk's own lean is the page's; the mount undoes it, so that at rest the disk faces the eye.
    SceneObject& tickerMount = deck.AddChild(
        "TickerMount", {.position = ticker.position, .rotation = ticker.rotation * AngleAxis(14.765f, kRight)});
    SceneObject& disk = tickerMount.AddChild("FDpriTickerDisk");
    disk.AddChild("Card",
                  {.rotation = AngleAxis(180, kForward) * AngleAxis(-90, kRight), .scale = float3(kTickerRadius)})
        .Add<MeshRenderer>(
            {.mesh = std::make_shared<Mesh>(MakeFlatDisk(1)),
             .materials = {MakeUnlitMaterial(kWhite, BakedFace("heading_card.png"), {.blend = BlendMode::Alpha})}});
    SceneObject& needle = tickerMount.AddChild("FDpriTickerNeedle", {.position = {0, kTickerRadius * 0.8f, -0.003f},
                                                                     .scale = {0.003f, kTickerRadius * 0.5f, 1}});
    needle.Add<MeshRenderer>(
        {.mesh = std::make_shared<Mesh>(MakeQuad()), .materials = {MakeUnlitMaterial(kAnalogPrimary)}});
    return {.AttitudeIndicator = {attitude}, .FDpriTickerDisk = {disk}, .FDpriTickerNeedle = {needle}};
}

void BuildInstrumentPages(const Vehicle& vehicle, const FlightDeck& flightDeck, SceneObject& parent) {
    const auto atlas = CockpitAtlas();
    const float3 eye = vehicle.vrCameraRoot->LocalPosition();
    const bool bezels = flightDeck.parts.empty();
    SceneObject& deck = vehicle.root->AddChild(
        "Instrument panel", {.position = vehicle.vrCameraRoot->LocalPosition(), .layer = Layers::kFlightDeck});
    SceneObject& pages = parent.AddChild("Instrument pages");

    std::shared_ptr<RenderTexture> picture;
    SceneObject& mfd = pages.AddChild("Multi-function page");
    AddPageCamera(mfd, kMfdClear, picture);
    mfd.Add<MultiFunctionPage>(MultiFunctionPage::Setup{.glyphs = atlas,
                                                        .PrimaryColor = kMfdPrimary,
                                                        .BackgroundColor = kMfdBackground,
                                                        .Orbiter = vehicle.model,
                                                        .Animate = false},
                               MultiFunctionMeshes());
    AddScreen(deck, "Multi-function display", PlaceOn(flightDeck.multiFunctionScreen, kMultiFunctionScreen, eye),
              picture, bezels);

    SceneObject& analog = pages.AddChild("Analog page");
    AddPageCamera(analog, kAnalogBackground, picture);
    analog.Add<AnalogPage>(AnalogPage::Setup{.glyphs = atlas,
                                             .PrimaryColor = kAnalogPrimary,
                                             .BackgroundColor = kAnalogBackground,
                                             .Orbiter = vehicle.model,
                                             .Animate = false},
                           AnalogInstruments(deck, PlaceOn(flightDeck.attitudeBall, kAnalogBall, eye),
                                             PlaceOn(flightDeck.headingTicker, kAnalogTicker, eye)));
    AddScreen(deck, "Analog display", PlaceOn(flightDeck.analogScreen, kAnalogScreen, eye), picture, bezels);
}

}  // namespace

std::shared_ptr<Material> MakeHudMaterial() {
    // Read once: the onboarding's demonstration HUD makes its material each time its page is shown.
    std::shared_ptr<Texture>& font = PerEngine<HudFont>().texture;
    if (!font) {
        font = LoadTexture(
            BakedPath("hud_font/hud_font.png"),
            {.format = TextureFormat::Rgba8, .mipmaps = true, .sampling = {.filter = TextureFilter::Trilinear}});
    }
    auto material = MakeMaterial("hud/hud", RenderState::Flat(BlendMode::Premultiplied));
    material->name = "HUD";
    material->SetTexture(kMainTexture, font);
    material->SetColor(kMainColor, kHudGreen);
    return material;
}

std::shared_ptr<Material> BuildCockpitRig(const Vehicle& vehicle, SceneObject& parent) {
    HudBehaviour& hud = *vehicle.hud;
    hud.PilotPOVTransform = vehicle.PilotPOVTransform;
    const auto picture =
        std::make_shared<RenderTexture>(RenderTextureOptions{.width = kHudPictureTexels,
                                                             .height = kHudPictureTexels,
                                                             .mipmaps = true,
                                                             .sampling = {.filter = TextureFilter::Trilinear}});
    BuildHudPicture(hud, picture);
    // Shown by whichever view's HUD overlay is enabled, and not before.
    hud.Object().SetActive(false);
    ComfortParts comfort;
    const Handle<SceneObject> internalHud = BuildHudLayer(hud, picture, comfort);
    BuildExternalHuds(vehicle, picture, comfort);
    const FlightDeck flightDeck = BuildFlightDeck(vehicle);
    BuildInstrumentPages(vehicle, flightDeck, parent);

    // At a desk the view leans toward the panel and looks down, so that the HUD and the multi-function display are
    // both in the picture and large enough to read; a headset shows what the eye sees.
    const Pose view = Headset::Get().IsPresent() ? Pose{} : kDeskView;
    SceneObject& cockpit = AddTrackedHead(
        vehicle.vrCameraRoot->AddChild("Desk view", {.position = view.position, .rotation = view.rotation}),
        "Cockpit camera", {.layer = Layers::kFlightDeck});
    Camera& cockpitCamera =
        cockpit.Add<Camera>({.cullingMask = MaskOf(Layer::DEFAULT, Layers::kScenery, Layers::kFlightDeck),
                             .clearColor = kSpaceColor,
                             .nearPlane = 0.05f,
                             .farPlane = 1e8f});
    // While this view is in use the flight deck hides the scenery behind it.
    cockpit.Add<PlanetCameraStencilUtil>();
    SceneObject& cameras = parent.AddChild("Cameras");
    std::vector<Handle<SceneObject>> insideOnly = flightDeck.parts;
    insideOnly.push_back(internalHud);
    cameras.Add<HUDComfortControl>(std::move(comfort.materials), std::move(comfort.reflections));
    cameras.Add<CameraSwitcher>(
        std::vector<CameraSwitcher::Cameras>{{.Name = "Chase", .CameraArray = {BuildChaseRig(vehicle, parent)}},
                                             {.Name = "Cockpit", .CameraArray = {cockpit}, .isInternal = true}},
        std::vector<Handle<SceneObject>>{vehicle.externalHudGroup}, std::move(insideOnly));
    // The player's ears turn with the cockpit's camera while it is the one in use.
    SceneObject& ears = parent.AddChild("Listener");
    ears.Add<SoundListener>();
    ears.Add<AudioListenerProjection>().Cameras = {cockpitCamera};
    return flightDeck.material;
}

}  // namespace qlor
