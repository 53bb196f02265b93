/*
 * Builds the menu's main panel and the frame that every panel made through `BuildPagePanel`
 * shares: title, underline, back and next buttons, and a holder for pages. A navigation controller
 * ties these together and starts from one page template; buttons with a `Push` action lead on to
 * others, and the back button pops. Page builders only lay out widgets under the root they are
 * given, in coordinates 900 wide from the top left. Values flow through setting paths such as
 * "audio.voiceVolume", which name what a widget edits or a text shows, so the builders keep no
 * state of their own.
 */
#include "scenes/menus/main_panel.h"

#include "app/debugging.h"
#include "app/pages/main_menu.h"
#include "app/pages/print_version.h"
#include "app/settings/data_binding.h"
#include "engine/canvas/canvas_image.h"
#include "engine/canvas/text/canvas_text.h"
#include "foundation/text/controls_wording.h"
#include "foundation/text/translation.h"
#include "platform/screens/player_entries.h"
#include "scenes/menus/menu_pages.h"
#include "ui/bound/vd_bound_displays.h"
#include "ui/pages/page_kit.h"

namespace qlor {
namespace {

using namespace PageKit;
using namespace MenuPages;
using GlobalActions = QlorSettings::GlobalActions;
using PlanetState = QlorSettings::PlanetDisplayState;

constexpr float kPanelWidth = 1024;
// Tied to the three heights below: 540 less the title band of 96 and the floor of 24 leaves the
// 420 of `kHomeHeight`. Change one and the others have to follow.
constexpr float kMainPanelHeight = 540;
/// The title line's height at the top of a panel, and the pages' bottom line above the panel's bottom edge.
constexpr float kTitleBand = 96;
constexpr float kPageFloor = 24;
constexpr float kHomeHeight = 420;

/// Writes a whole-number setting into its label through a translated pattern such as "{0:#,##0} flights flown", or
/// the pattern's "_ONE" form for a count of one.
class CountText final : public Component {
public:
    // The component writes to the CanvasText of its own object, so it belongs on an object that
    // `Label` made. Each pattern key needs a second, "_ONE" entry among the translations.
    CountText(std::string path, std::string patternKey) : mPath(std::move(path)), mPatternKey(std::move(patternKey)) {}

private:
    // Listens only while enabled. Adding and removing name the same path, type and method, so that
    // the pair cancels out and a card that is shown again does not listen twice.
    void OnEnable() override {
        DataBinding::INSTANCE()->AddPropertyChangeListener<int>(mPath, {this, &CountText::Show});
    }
    // The binding is tested here because it may already be gone when the object is disabled, for
    // instance while everything is being torn down.
    void OnDisable() override {
        if (const Handle<DataBinding> binding = DataBinding::INSTANCE()) {
            binding->RemovePropertyChangeListener<int>(mPath, {this, &CountText::Show});
        }
    }
    // A count of 1 looks up "HOME_FLIGHTS_ONE"; 0, 2 and the rest look up "HOME_FLIGHTS". The
    // pattern is fetched at each call rather than kept, so a new count is worded in the language
    // of that moment.
    void Show(int count) {
        Object().Get<CanvasText>().text = Format(Translation::Get(mPatternKey + (count == 1 ? "_ONE" : "")), count);
    }

    std::string mPath, mPatternKey;
};

/// The player's card: avatar, name, and the flights and landings so far. Choosing it opens the records.
void AvatarCard(SceneObject& page, const CanvasRectSettings& rect) {
    vdButton& card =
        ActionButton(page, "HOME_PILOT_RECORD", rect, Push(RecordsPage()), {.labelSize = Look::kCaptionSize});
    // The cast assigns just the layout part of the CanvasRect, leaving the component itself in
    // place. It moves the button's own label, found by its child name "Label", to the right of the
    // avatar, which ends at 84.
    static_cast<CanvasRectSettings&>(card.Object().Child("Label").Get<CanvasRect>()) = Top({100, 14}, {204, 26});
    card.Object().Child("Label").Get<CanvasText>().style.align = TextAlign::Left;
    SceneObject& avatar = Box(card.Object(), "Avatar", Top({20, 16}, {64, 64}));
    // Not a raycast target, so pointing at the avatar still reaches the card's button beneath it.
    avatar.Add<CanvasImage>({.raycastTarget = false});
    avatar.Add<AvatarImageRenderer>(DefaultAvatar());
    CanvasText& name =
        Label(card.Object(), "", Top({100, 40}, {204, 38}), {.size = 26, .bold = true, .color = Look::kInk}, false);
    name.Object().Add<AvatarNameRenderer>();
    CanvasText& flights =
        Label(card.Object(), "Flights", Top({20, 90}, {284, 24}), {.size = 19, .color = Look::kInk}, false);
    flights.Object().Add<CountText>("statisticStorage.numberOfFlightsTotal", "HOME_FLIGHTS");
    CanvasText& landings =
        Label(card.Object(), "Landings", Top({20, 114}, {284, 24}), {.size = 19, .color = Look::kDim}, false);
    landings.Object().Add<CountText>("totalSuccessfulLandings", "HOME_SAFE_LANDINGS");
}

/// Settings [SETTINGS]: comfort, the two volumes and recentring. In flight the page leaves the planet's state alone,
/// which would otherwise end the flight.
void SettingsPage(SceneObject& root, bool inFlight) {
    // `settingsToSave` names the same three paths that the toggles and sliders below edit; a
    // setting added to the page belongs in both places.
    Page(root, 400,
         {.title = "PAGE_SETTINGS",
          .onShowActions = inFlight ? vdViewControllerAction{} : ShowState(PlanetState::SETTINGS),
          .settingsToSave = {"settings.comfortLevel", "audio.effectsVolume", "audio.voiceVolume"}});
    // The last row starts at 3 * kRow + 40 and is one target height tall, so it ends at four
    // target heights plus 112. That fits the page's 400 while `Look::kTargetHeight` is at most 72.
    constexpr float kLabel = 250, kRow = Look::kTargetHeight + 24;
    Toggles(root, "settings.comfortLevel", Top({kLabel, 0}, {900 - kLabel, Look::kTargetHeight}), kLabel);
    Label(root, "SETTINGS_COMFORTLEVEL_LINE", Top({kLabel, Look::kTargetHeight + 4}, {900 - kLabel, 30}),
          {.size = Look::kCaptionSize, .color = Look::kDim});
    // The extra 28 makes room for the comfort line, which ends 34 below the toggles; the slider
    // starts 52 below them. It is 540 wide and stops 110 short of the page's edge.
    NumberSlider(root, "audio.effectsVolume", Top({kLabel, kRow + 28}, {900 - kLabel - 110, Look::kTargetHeight}),
                 kLabel);
    NumberSlider(root, "audio.voiceVolume", Top({kLabel, 2 * kRow + 28}, {900 - kLabel - 110, Look::kTargetHeight}),
                 kLabel);
    ActionButton(root, "RECENTER", Top({kLabel, 3 * kRow + 40}, {300, Look::kTargetHeight}),
                 Fire(GlobalActions::RECENTER));
    // A developer's build offers the developer page in the labels' column, out of flight.
    if (Debugging::EnabledInBuild() && !inFlight) {
        ActionButton(root, "SETTINGS_DEVELOPER",
                     Top({0, 3 * kRow + 40}, {kLabel - Look::kSpacing, Look::kTargetHeight}), Push(DeveloperPage()));
    }
    Label(root, ControlsKey("SETTINGS_RECENTER_LINE"),
          Top({kLabel + 300 + Look::kSpacing, 3 * kRow + 40}, {900 - kLabel - 316, Look::kTargetHeight}),
          {.size = Look::kCaptionSize, .color = Look::kDim, .wrap = true});
}

/// Help: one of three texts, chosen by `help`, and the ways to see more.
void HelpPage(SceneObject& root) {
    Page(root, 400, {.title = "PAGE_HELP"});
    constexpr float kLabel = 250;
    Toggles(root, "help", Top({kLabel, 0}, {900 - kLabel, Look::kTargetHeight}), kLabel);
    CanvasText& text = Label(
        root, "Help text", Top({0, Look::kTargetHeight + 28}, {900, 200}),
        {.size = Look::kTextSize, .color = Look::kInk, .verticalAlign = TextVerticalAlign::Top, .wrap = true}, false);
    text.style.lineSpacing = 1.35f;
    // The order of the texts pairs them with the values of `help`. They are translated once, as
    // the page is built, so a page that already exists keeps its wording. The explicit strings
    // give the braced list a single element type.
    std::vector<std::string> texts;
    for (const std::string& key :
         {ControlsKey("HELP_INTRODUCTION_TEXT"), std::string("HELP_AUTOLAND_TEXT"), std::string("HELP_MANUAL_TEXT")}) {
        texts.push_back(Translation::Get(key));
    }
    text.Object().Add<vdDynamicText>({"help", std::move(texts)});
    const float buttonsTop = 400 - Look::kTargetHeight;
    ActionButton(root, "AUTOLAND_DEMO", Top({0, buttonsTop}, {440, Look::kTargetHeight}),
                 Fire(GlobalActions::AUTOLAND_DEMO));
    ActionButton(root, "OPEN_MANUAL", Top({460, buttonsTop}, {440, Look::kTargetHeight}),
                 Fire(GlobalActions::OPEN_MANUAL));
}

/// Home: who flies, a quick flight, the player's card, and the ways to the other pages.
void HomePage(SceneObject& root) {
    Page(root, kHomeHeight, {.title = "TITLES_CARD_0", .onShowActions = ShowState(PlanetState::INTRO)});
    root.Add<MainMenu>();
    Toggles(root, "settings.player", Top({250, 0}, {650, Look::kTargetHeight}), 250);

    // Heights add up from the top: two target heights plus 236 reach the foot line, which is 36
    // tall. The whole fits `kHomeHeight` while `Look::kTargetHeight` is at most 74.
    const float heroTop = Look::kTargetHeight + 28, heroHeight = 150;
    vdButton& quick = ActionButton(root, "QUICK_FLIGHT", Top({0, heroTop}, {560, heroHeight}),
                                   Fire(GlobalActions::QUICK_FLIGHT), {.labelSize = Look::kTitleSize});
    // Raises the button's label to 30..82 of its 150, leaving room for the line below it at
    // 86..122.
    static_cast<CanvasRectSettings&>(quick.Object().Child("Label").Get<CanvasRect>()) = Top({32, 30}, {496, 52});
    Label(quick.Object(), "HOME_QUICK_FLIGHT_LINE", Top({32, 86}, {496, 36}),
          {.size = 19, .color = Look::kDim, .align = TextAlign::Center});
    AvatarCard(root, Top({560 + Look::kSpacing, heroTop}, {900 - 560 - Look::kSpacing, heroHeight}));

    const float linksTop = heroTop + heroHeight + 28;
    const struct {
        const char* key;
        ViewTemplate page;
    } links[] = {
        {"HOME_PLAN_FLIGHT", SitePage()},
        {"HOME_RECORDS", RecordsPage()},
        {"HOME_SETTINGS", SettingsPageTemplate(false)},
        {"HOME_HELP", MakeViewTemplate("Help", HelpPage)},
        {"HOME_CREDITS", CreditsPage()},
    };
    // The 4 counts the gaps between five links, so it must stay one less than the entries above.
    // With a spacing of 16, each link would be (900 - 64) / 5 = 167.2 wide.
    const float linkWidth = (900 - 4 * Look::kSpacing) / float(std::size(links));
    for (size_t i = 0; i < std::size(links); ++i) {
        ActionButton(root, links[i].key,
                     Top({float(i) * (linkWidth + Look::kSpacing), linksTop}, {linkWidth, Look::kTargetHeight}),
                     Push(links[i].page));
    }

    const float footTop = linksTop + Look::kTargetHeight + 30;
    Rule(root, Top({0, footTop - 12}, {900, 1}));
    Label(root, ControlsKey("HOME_HINT"), Top({0, footTop}, {640, 36}),
          {.size = Look::kCaptionSize, .color = Look::kDim});
    Label(root, "Version", Top({640, footTop}, {260, 36}),
          {.size = Look::kCaptionSize, .color = Look::kDim, .align = TextAlign::Right}, false)
        .Object()
        .Add<PrintVersion>();
}

}  // namespace

// `inFlight` is captured by value, because the page may be built long after this call returns.
// Home passes false, the pause page true.
ViewTemplate SettingsPageTemplate(bool inFlight) {
    return MakeViewTemplate("Settings", [inFlight](SceneObject& root) { SettingsPage(root, inFlight); });
}

// `height` is that of the whole panel: the page's height plus 96 for the title band and 24 for the
// floor. Callers in other files add those 120 themselves, so their sum must follow `kTitleBand`
// and `kPageFloor`. The panel must already have a CanvasRect.
vdUiNavigationController& BuildPagePanel(SceneObject& panel, float height, ViewTemplate initialPage,
                                         const Color& backdrop) {
    panel.Get<CanvasRect>().SetSize({kPanelWidth, height});
    Backdrop(panel, backdrop);
    CanvasText& title =
        Label(panel, "", Top({200, 24}, {kPanelWidth - 400, 56}),
              {.size = Look::kTitleSize, .bold = true, .color = Look::kInk, .align = TextAlign::Center}, false);
    SceneObject& underline = Box(panel, "Underline", Top({kPanelWidth / 2 - 40, kTitleBand - 12}, {80, 3}));
    underline.Add<CanvasImage>({.color = Look::kAccent, .raycastTarget = false});

    vdButtonAction back;
    back.popViewController = true;
    const float2 buttonSize(150, Look::kTargetHeight);
    vdButton& backButton = ActionButton(panel, "MENU_BACK", Top({Look::kMargin, 20}, buttonSize), back);
    vdButton& nextButton =
        ActionButton(panel, "MENU_NEXT", Top({kPanelWidth - Look::kMargin - buttonSize.x, 20}, buttonSize), {});
    // Both start hidden: the initial page has nothing beneath it to go back to, and the next
    // button has been given no action here.
    backButton.Object().SetActive(false);
    nextButton.Object().SetActive(false);

    // Anchored to the middle of the bottom edge, so the pages' bottom line stays 24 above it
    // however tall the panel is. The holder spans the panel's width and 400 upward, from 24 to
    // 424.
    SceneObject& pages = Box(
        panel, "Pages", {{0.5f, 0}, {0.5f, 0}, {-kPanelWidth / 2, kPageFloor}, {kPanelWidth / 2, kPageFloor + 400}});
    // Added last, since it takes the widgets made above; `initialPage` is moved into its settings
    // and must not be used afterwards.
    return panel.Add<vdUiNavigationController>({.titleText = title,
                                                .underline = underline,
                                                .backButton = backButton,
                                                .nextButton = nextButton,
                                                .initialViewController = std::move(initialPage),
                                                .pageHolder = pages});
}

vdUiNavigationController& BuildMainPanel(SceneObject& panel) {
    return BuildPagePanel(panel, kMainPanelHeight, MakeViewTemplate("Home", HomePage));
}

}  // namespace qlor
