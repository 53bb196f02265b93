// The records: the player's card and badges, the statistics, a badge's details and the boards.

#include <algorithm>
#include <cmath>

#include "app/settings/data_binding.h"
#include "engine/canvas/canvas_image.h"
#include "engine/canvas/pointer/pointer_trigger.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/core/error.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/per_engine.h"
#include "engine/render/resources/texture.h"
#include "foundation/text/translation.h"
#include "platform/screens/achievement_screens.h"
#include "platform/screens/leaderboard_screens.h"
#include "platform/screens/player_entries.h"
#include "scenes/menus/menu_pages.h"
#include "ui/lists/carousel.h"
#include "ui/pages/page_kit.h"

namespace qlor::MenuPages {
namespace {

using namespace PageKit;
using Badge = PlatformServicePlug::Achievement;
using Display = StatsEntry::DisplayType;

// The width of these pages in canvas units. The player's card, the bar of badges, the columns and
// the row of dots are all measured from it.
constexpr float kWidth = 900;
/// The boards' page rises above the others, into the room that the panel leaves under its title.
constexpr float kBoardPageHeight = 420;
// A board's row and its cells are 4 units lower than this, 36 of 40.
constexpr float kRowPitch = 40;
constexpr float kBadgeHeight = 50;
/// A carousel dot's target: tall enough at the row's smallest scale, that of the fifteen badges, for
/// `Look::kTargetHeight`.
constexpr float kDotHeight = 76;

// The badges' pictures ------------------------------------------------------------------------------------------

/// The bar's order: the first landings, the ranks, the overhead approaches, the hard conditions, the long service,
/// and last the two secrets.
constexpr Badge kBadgeOrder[] = {
    Badge::AstronautCandidate,
    Badge::Pilot,
    Badge::Commander,
    Badge::AstronautBadge,
    Badge::SeniorAstronautBadge,
    Badge::MasterAstronautBadge,
    Badge::SpaceFlightMedal,
    Badge::SilverGradeAstronautPin,
    Badge::GoldGradeAstronautPin,
    Badge::ExceptionalBraveryMedal,
    Badge::ExceptionalAchievementMedal,
    Badge::ExceptionalServiceMedal,
    Badge::DistinguishedServiceMedal,
    Badge::StuntPilot,
    Badge::Daredevil,
};

// Reads one picture from the baked badges. A file that fails to load costs no more than its own
// picture, because the plain disc takes its place and the page is still built. Exceptions other
// than FileError go on to the caller.
Sprite BadgePicture(const std::string& file) {
    try {
        return Sprite::Of(LoadTexture(
            BakedPath("badges/" + file),
            {.format = TextureFormat::Srgba8, .mipmaps = true, .sampling = {.filter = TextureFilter::Trilinear}}));
    } catch (const FileError& error) {
        LogWarning("A badge is drawn as a plain disc: {0}", error);
        return Look::DotSprite();
    }
}

/// The game's badges, read once for each engine.
std::shared_ptr<const AchievementsSet> GameAchievements() {
    struct Loaded {
        std::shared_ptr<const AchievementsSet> set;
    };
    Loaded& loaded = PerEngine<Loaded>();
    if (loaded.set) return loaded.set;
    auto set = std::make_shared<AchievementsSet>();
    // The set keeps the order of `kBadgeOrder`. BadgeProgress picks an entry by the carousel's
    // current index, so this order also ties each detail page to its badge.
    for (const Badge badge : kBadgeOrder) {
        const std::string name(PlatformServicePlug::ResolveAchievement(badge));
        set->achievements.push_back({.image = BadgePicture(name + ".png"),
                                     .lockedImage = BadgePicture(name + "_LOCKED.png"),
                                     .achievementId = badge,
                                     .secret = badge == Badge::StuntPilot || badge == Badge::Daredevil});
    }
    // Stored only once it is complete. An exception during the loop leaves the cache empty, and
    // the next call starts again instead of finding half a set.
    return loaded.set = std::move(set);
}

/// A soft light that fades from its middle to nothing at its edge, as in a display case.
const Sprite& Glow() {
    static const Sprite glow = [] {
        constexpr int kSize = 128;
        Image image(kSize, kSize, {255, 255, 255, 0});
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Takes the middle of the pixel and maps it to the range from -1 to 1 on both
                // axes: column 0 gives 0.5 / 128 * 2 - 1, about -0.99, and column 127 about 0.99,
                // so the light is symmetrical.
                const float2 p = (float2(float(x), float(y)) + 0.5f) / float(kSize) * 2.0f - 1.0f;
                // The clamp keeps the corners dark. At a corner pixel the dot product is about
                // 1.97, so the difference would be -0.97, and squaring it below would turn it into
                // nearly full light. Halfway to the edge the fade is 0.75, which gives an alpha of
                // 255 * 0.5625, about 143.
                const float fade = std::max(0.0f, 1 - dot(p, p));
                image.At(x, y).a = std::uint8_t(std::lround(255 * fade * fade));
            }
        }
        return Sprite::Of(std::make_shared<Texture>(std::move(image)));
    }();
    return glow;
}

// Shared parts ---------------------------------------------------------------------------------------------------

/// A button that calls `click` on the carousel above it. `labelSize` 0 takes the style's.
void CarouselButton(SceneObject& parent, const std::string& key, const CanvasRectSettings& rect,
                    void (vdUiCarouselController::*click)(), float labelSize = 0) {
    // The button gets an empty action list; its whole effect is the handler added below.
    vdButton& button = ActionButton(parent, key, rect, {}, {.labelSize = labelSize});
    button.OnClick.Add({&button, [&button, click] {
                            // The carousel is looked for at the time of the click, so the page
                            // that holds the button need not be handed one. With no carousel above
                            // it, the click does nothing.
                            if (auto* carousel = button.Object().FindUpward<vdUiCarouselController>()) {
                                (carousel->*click)();
                            }
                        }});
}

/// A dot of a carousel's row: a ring, filled while its page is shown, with a clear area round it for the pointer. The
/// areas of neighbours meet, so that the whole row takes the pointer.
void CarouselDot(SceneObject& dot) {
    dot.Add<CanvasRect>(CanvasRectSettings::Fixed({vdUiCarouselController::kDotSpacing, kDotHeight}));
    // This clear image fills the dot's whole rect and is what the pointer meets; the two visible
    // images below have their `raycastTarget` off. Without it the dot would lose its wide target.
    dot.Add<CanvasImage>({.color = kTransparent});
    dot.Add<PointerTrigger>();
    static const Sprite ring = Look::ShapeSprite(48, [](float2 p) { return length(p) < 0.95f && length(p) > 0.62f; });
    auto& on = Box(dot, "Selected", CanvasRectSettings::Fixed({18, 18}))
                   .Add<CanvasImage>({.sprite = Look::DotSprite(), .color = Look::kAccent, .raycastTarget = false});
    auto& off = Box(dot, "Unselected", CanvasRectSettings::Fixed({16, 16}))
                    .Add<CanvasImage>({.sprite = ring, .color = Look::kDim, .raycastTarget = false});
    dot.Add<vdCarouselDot>({.selectedImage = on, .unselectedImage = off});
}

/// Shrinks a row of dots, evenly spaced about its middle, until the row fits the page's width.
class FitDotsToPage final : public Component {
    // Runs at each update because the carousel decides how many dots there are. Inactive children
    // are left out, a row without dots counts as one to avoid dividing by zero, and the limit of 1
    // keeps a short row from growing. Fifteen dots give 60 / `kDotSpacing`, which shrinks the row
    // whenever the spacing is over 60.
    void OnUpdate() override {
        int dots = 0;
        for (const SceneObject* child : Object().Children()) dots += child->IsActive() ? 1 : 0;
        const float scale = std::min(1.0f, kWidth / (vdUiCarouselController::kDotSpacing * float(std::max(dots, 1))));
        // The scale is written only when it changes, so a settled row is left alone.
        if (Object().LocalScale().x != scale) Object().SetLocalScale({scale, scale, 1});
    }
};

/// Where a carousel's parts stand, from the bottom of its page: its pages' floor and the middle of its row of dots.
struct CarouselPlace {
    float floor = 0;
    // Below the page's bottom edge by default. With a height of 76, the row's box then runs from
    // 51 units under the edge to 25 above it.
    float dots = -13;
};

/// A carousel filling `page`, whose own pages stand on `place.floor`, with its dots at `place.dots`. `refill` adds
/// the component that gives it its pages, which comes first.
template <class Refill, class... Arguments>
void Carousel(SceneObject& page, CarouselPlace place, ViewTemplate firstPage, Arguments&&... arguments) {
    SceneObject& holder = Box(page, "Carousel", CanvasRectSettings::Filling());
    // A stage of the carousel's base height, on whose floor its pages stand, whatever their height.
    SceneObject& stage = Box(holder, "Stage", {{0, 0}, {1, 0}, {0, place.floor}, {0, place.floor + 400}});
    // The box is centred on the page, as wide as `kWidth`, and reaches half of `kDotHeight` to
    // either side of `place.dots`. FitDotsToPage scales this object, and so the dots within it.
    SceneObject& dots = Box(
        holder, "Dots",
        {{0.5f, 0}, {0.5f, 0}, {-kWidth / 2, place.dots - kDotHeight / 2}, {kWidth / 2, place.dots + kDotHeight / 2}});
    dots.Add<FitDotsToPage>();
    holder.Add<Refill>(std::forward<Arguments>(arguments)...);
    holder.Add<vdUiCarouselController>({.subView = stage,
                                        .views = {std::move(firstPage)},
                                        .paginationDotPrototype = CarouselDot,
                                        .paginationDotRow = dots});
}

/// A caption in the accent colour, over a section of a page.
void Heading(SceneObject& parent, const std::string& key, const CanvasRectSettings& rect,
             TextAlign align = TextAlign::Left) {
    Label(parent, key, rect, {.size = Look::kCaptionSize, .bold = true, .color = Look::kAccent, .align = align});
}

/// A statistics line: its label on the left, its value on the right.
void StatLine(SceneObject& parent, const CanvasRectSettings& rect, std::string path, Display display = Display::INTEGER,
              std::string counter = "") {
    // `path` names the line's object here and is moved into the StatsEntry at the end, so this use
    // has to come first.
    SceneObject& line = Box(parent, path, rect);
    // Label and value start empty, since the StatsEntry added below is given both texts to fill.
    // They share the line at 58 to 42 per cent of its width.
    CanvasText& label = Label(line, "", {{0, 0}, {0.58f, 1}, {0, 0}, {0, 0}}, {.size = 20, .color = Look::kDim}, false);
    CanvasText& value = Label(line, "", {{0.58f, 0}, {1, 1}, {0, 0}, {0, 0}},
                              {.size = 20, .bold = true, .color = Look::kInk, .align = TextAlign::Right}, false);
    line.Add<StatsEntry>({.label = label,
                          .value = value,
                          .displayType = display,
                          .dataBinding = std::move(path),
                          .counterBinding = std::move(counter)});
}

/// A figure of the player's card: its label over its value.
void Figure(SceneObject& parent, float x, const std::string& path, Display display = Display::INTEGER) {
    SceneObject& figure = Box(parent, path, Top({x, 26}, {160, 80}));
    CanvasText& label =
        Label(figure, "", Top({0, 0}, {160, 26}), {.size = Look::kCaptionSize, .color = Look::kDim}, false);
    CanvasText& value =
        Label(figure, "", Top({0, 30}, {160, 44}), {.size = 30, .bold = true, .color = Look::kInk}, false);
    figure.Add<StatsEntry>({.label = label, .value = value, .displayType = display, .dataBinding = path});
}

// Statistics -----------------------------------------------------------------------------------------------------

void StatisticsPage(SceneObject& root) {
    Page(root, 400, {.title = "PAGE_STATISTICS"});
    // The gap comes to 900 - 840 = 60, so the right column starts at 480. The tenth line starts at
    // 34 + 9 * 36 = 358 and its rule ends at 392, inside the page's 400; an eleventh would run
    // past the bottom.
    constexpr float kColumn = 420, kGap = kWidth - 2 * kColumn, kPitch = 36, kFirst = 34;
    // A path is enough for a plain whole number. The other entries name their display, and the two
    // averages also name a counter for their StatsEntry.
    const struct {
        const char* path;
        Display display = Display::INTEGER;
        const char* counter = "";
    } flights[] = {{"statisticStorage.numberOfFlightsTotal"},
                   {"statisticStorage.flightTimeSecondsTotal", Display::TIME},
                   {"statisticStorage.lastLandingGrade", Display::GRADING},
                   {"statisticStorage.perfectLandingsTotal"},
                   {"statisticStorage.goodLandingsTotal"},
                   {"statisticStorage.safeLandingsTotal"},
                   {"statisticStorage.hardLandingsTotal"},
                   {"statisticStorage.crashLandingsTotal"},
                   {"statisticStorage.crashesTotal"},
                   {"statisticStorage.bailoutsTotal"}},
      scores[] = {{"statisticStorage.lastScore"},
                  {"statisticStorage.bestScoreFinal"},
                  {"statisticStorage.bestScoreFull"},
                  {"averageScoreFinal", Display::INTEGER, "averageFinalCount"},
                  {"averageScoreFull", Display::INTEGER, "averageFullCount"},
                  {"statisticStorage.lastScoreFinal"},
                  {"statisticStorage.lastScoreFull"},
                  {"statisticStorage.consecutiveSafeLandingsCount"},
                  {"statisticStorage.consecutiveGoodLandingsCount"},
                  {"statisticStorage.consecutivePerfectLandingsCount"}};
    Heading(root, "STATISTICS_FLIGHTS_HEADING", Top({0, 0}, {kColumn, 26}));
    Heading(root, "STATISTICS_SCORES_HEADING", Top({kColumn + kGap, 0}, {kColumn, 26}));
    // One index walks both tables, and the count is taken from `flights`. The two must keep the
    // same length, ten now: a shorter `scores` would be read past its end, and the surplus of a
    // longer one would not be shown.
    for (std::size_t i = 0; i < std::size(flights); ++i) {
        // The first line takes 34 to 66, its rule stands at 67, and the next line starts at 70.
        const float top = kFirst + float(i) * kPitch;
        Rule(root, Top({0, top + kPitch - 3}, {kColumn, 1}));
        StatLine(root, Top({0, top}, {kColumn, kPitch - 4}), flights[i].path, flights[i].display, flights[i].counter);
        Rule(root, Top({kColumn + kGap, top + kPitch - 3}, {kColumn, 1}));
        StatLine(root, Top({kColumn + kGap, top}, {kColumn, kPitch - 4}), scores[i].path, scores[i].display,
                 scores[i].counter);
    }
}

// Badges ---------------------------------------------------------------------------------------------------------

/// A badge of the bar: its picture, with its name in a bubble above it while the pointer is over it. The bubble keeps
/// within the bar's width.
void BarBadge(SceneObject& badge) {
    constexpr float kBubbleWidth = 280, kBarHalf = kWidth / 2;
    badge.Add<CanvasRect>(CanvasRectSettings::Fixed({kBadgeHeight, kBadgeHeight}));
    badge.Add<CanvasImage>();
    PointerTrigger& trigger = badge.Add<PointerTrigger>();
    // Anchored to the middle of the badge's top edge: it starts 10 units above the badge and is 36
    // high. Only its horizontal offsets change later.
    SceneObject& bubble = Box(badge, "Name", {{0.5f, 1}, {0.5f, 1}, {-kBubbleWidth / 2, 10}, {kBubbleWidth / 2, 46}});
    bubble.Add<CanvasImage>({.sprite = Look::PanelSprite(),
                             .type = ImageType::Sliced,
                             .color = Look::kAccent,
                             .raycastTarget = false,
                             .pixelsPerUnitMultiplier = 2.5f});
    CanvasText& text =
        Label(bubble, "", CanvasRectSettings::Filling(6),
              {.size = Look::kCaptionSize, .bold = true, .color = Look::kDark, .align = TextAlign::Center}, false);
    bubble.SetActive(false);
    // The handlers below hold handles and test them before use, so an event that comes after one
    // of these objects has gone does nothing.
    const Handle<CanvasText> name = text;
    const Handle<SceneObject> shown = bubble, self = badge;
    // Whether the badge is locked, empty until the pointer first enters. It has to be remembered,
    // because the handler reads it from the name's alpha and then overwrites that colour; a second
    // reading would take a locked badge for an unlocked one. The handler can change it because it
    // captures a shared pointer, not the value.
    const auto locked = std::make_shared<std::optional<bool>>();
    trigger.On(PointerAction::Enter).Add({&trigger, [name, shown, self, locked](const PointerEvent&) {
                                              if (!shown || !name || !self) return;
                                              // The bar dims a locked badge's name, for a dark ground; here the
                                              // type is dark, on a grey bubble for a locked badge.
                                              if (!*locked) *locked = name->color.a < 1;
                                              name->color = Look::kDark;
                                              // The first star reaches through the shared pointer
                                              // and the second through the optional, which the
                                              // test above has filled by now.
                                              shown->Get<CanvasImage>().color = **locked ? Look::kDim : Look::kAccent;
                                              name->Object().SetActive(true);
                                              const float x = PagePosition(*self).x;
                                              // Moves the bubble by the least that keeps it inside
                                              // the bar, with `x` measured from the bar's middle.
                                              // A badge at 400 allows shifts from -710 to -90, so
                                              // 0 becomes -90: the bubble's middle comes to 310
                                              // and its right edge to 450, the bar's end. For
                                              // badges within 310 of the middle the shift is 0.
                                              const float shift = std::clamp(0.0f, -kBarHalf + kBubbleWidth / 2 - x,
                                                                             kBarHalf - kBubbleWidth / 2 - x);
                                              CanvasRect& rect = shown->Get<CanvasRect>();
                                              // Both offsets are set afresh from the bubble's
                                              // width, not added to, so entering the badge again
                                              // does not push the bubble further.
                                              rect.offsetMin.x = shift - kBubbleWidth / 2;
                                              rect.offsetMax.x = shift + kBubbleWidth / 2;
                                              // Shown last, when its colour, name and place are
                                              // set.
                                              shown->SetActive(true);
                                          }});
    trigger.On(PointerAction::Exit).Add({&trigger, [shown](const PointerEvent&) {
                                             if (shown) shown->SetActive(false);
                                         }});
}

/// How far a locked badge that counts landings has got: the run or the total so far, against what it needs.
class BadgeProgress final : public Component {
    // Works out the line when the component is enabled and does not follow later changes, so the
    // carousel's index must already be that of the page being shown.
    void OnEnable() override {
        const struct {
            Badge badge;
            const char* path;
            const char* key;
        } counted[] = {
            {Badge::AstronautBadge, "statisticStorage.consecutiveSafeLandingsCount", "RECORDS_PROGRESS_SAFE_RUN"},
            {Badge::SeniorAstronautBadge, "statisticStorage.consecutiveGoodLandingsCount", "RECORDS_PROGRESS_GOOD_RUN"},
            {Badge::MasterAstronautBadge, "statisticStorage.consecutivePerfectLandingsCount",
             "RECORDS_PROGRESS_PERFECT_RUN"},
            {Badge::DistinguishedServiceMedal, "totalSuccessfulLandings", "RECORDS_PROGRESS_LANDINGS"},
        };
        CanvasText& text = Object().Get<CanvasText>();
        // Cleared before any test, so the line stays blank when there is no set, the index is out
        // of range, the badge is already unlocked, or the badge is not in the table above.
        text.text.clear();
        const AchievementsCarousel* set = Object().FindUpward<AchievementsCarousel>();
        if (!set || !set->achievementsSet) return;
        // `Carousel` adds the AchievementsCarousel and the vdUiCarouselController to the same
        // holder, which is why the controller can be taken from the set's own object.
        const int index = set->Object().Get<vdUiCarouselController>().currentIndex;
        const auto& entries = set->achievementsSet->achievements;
        if (index < 0 || index >= int(entries.size()) || AchievementsSet::IsUnlocked(entries[std::size_t(index)]))
            return;
        for (const auto& [badge, path, key] : counted) {
            if (badge != entries[std::size_t(index)].achievementId) continue;
            const int count = ValueAs<int>(DataBinding::INSTANCE()->PropertyAtPath(path).PropertyValue());
            // Only the count so far goes into the text. The number that the badge asks for is not
            // known here, so it has to stand in the translation itself.
            text.text = Format(Translation::Get(key), count);
        }
    }
};

void BadgePage(SceneObject& root) {
    Page(root, 400, {.title = "PAGE_BADGE"});
    // The row of dots, one for each badge, takes the page's foot; each badge's page stands above it.
    constexpr CarouselPlace kPlace{.floor = kDotHeight + Look::kSpacing, .dots = kDotHeight / 2};
    // What the page's 400 leaves above the row of dots: 76 and one spacing go to the foot. The
    // dots' middle at 38 puts their box at 0 to 76, so the buttons at the bottom of a badge's page
    // stay clear of it.
    constexpr float kHeight = 400 - kPlace.floor;
    const ViewTemplate detail = MakeViewTemplate("Badge", [](SceneObject& page) {
        page.Add<CanvasRect>(CanvasRectSettings::Fixed({kWidth, kHeight}));
        // Shares its middle with the picture below: 4 + 170 and 54 + 120 are both 174 across, and
        // -30 + 170 and 20 + 120 are both 140 down. Moving or resizing one means adjusting the
        // other.
        Box(page, "Glow", Top({4, -30}, {340, 340}))
            .Add<CanvasImage>({.sprite = Glow(), .color = Look::kAccent.WithAlpha(0.16f), .raycastTarget = false});
        auto& image = Box(page, "Picture", Top({54, 20}, {240, 240})).Add<CanvasImage>({.raycastTarget = false});
        // Set against the bottom of its box, so that a title of one line still stands close over
        // the description, which starts 8 units below.
        CanvasText& title = Label(
            page, "", Top({340, 0}, {560, 80}),
            {.size = 30, .bold = true, .color = Look::kInk, .verticalAlign = TextVerticalAlign::Bottom, .wrap = true},
            false);
        CanvasText& description =
            Label(page, "", Top({340, 88}, {560, 102}),
                  {.size = Look::kTextSize, .color = Look::kDim, .verticalAlign = TextVerticalAlign::Top, .wrap = true},
                  false);
        description.style.lineSpacing = 1.3f;
        page.Add<AchievementDetail>({.image = image, .title = title, .description = description});
        CanvasText& progress = Label(page, "", Top({340, 194}, {560, 30}),
                                     {.size = Look::kCaptionSize, .bold = true, .color = Look::kAccent}, false);
        // Added to the text's own object, because BadgeProgress writes to the CanvasText that it
        // finds beside itself.
        progress.Object().Add<BadgeProgress>();
        // The buttons stand on the floor of the badge's page. They take 340 to 612 and 628 to 900,
        // which leaves 16 between them and ends at the page's right edge.
        const float buttonsTop = kHeight - Look::kTargetHeight;
        CarouselButton(page, "ACHIEVEMENT_PREVIOUS", Top({340, buttonsTop}, {272, Look::kTargetHeight}),
                       &vdUiCarouselController::CycleLeft);
        CarouselButton(page, "ACHIEVEMENT_NEXT", Top({628, buttonsTop}, {272, Look::kTargetHeight}),
                       &vdUiCarouselController::CycleRight);
    });
    // The carousel starts with this one template, and AchievementsCarousel gets the same shared
    // set that the bar on the records' home uses.
    Carousel<AchievementsCarousel>(root, kPlace, detail, GameAchievements());
}

// Boards ---------------------------------------------------------------------------------------------------------

/// A row of a board: rank, pilot and score, over a band that marks the player's row.
void BoardRow(SceneObject& row) {
    constexpr float kRowWidth = 540;
    // Starts at 24, just under the header's rule, which ends at 22.
    row.Add<CanvasRect>(Top({0, 24}, {kRowWidth, kRowPitch - 4}));
    SceneObject& band = Box(row, "Highlight", CanvasRectSettings::Filling());
    band.Add<CanvasImage>({.sprite = Look::PanelSprite(),
                           .type = ImageType::Sliced,
                           .color = Look::kAccent.WithAlpha(0.28f),
                           .raycastTarget = false,
                           .pixelsPerUnitMultiplier = 2.5f});
    const TextLook cell{.size = Look::kTextSize, .color = Look::kInk};
    TextLook right = cell;
    right.align = TextAlign::Right;
    // The cells run from 0 to 84, 112 to 382 and 382 to 524, leaving 16 free at the right.
    // BoardPage repeats these numbers for its column heads, so a change here belongs there too.
    CanvasText& rank = Label(row, "", Top({0, 0}, {84, kRowPitch - 4}), right, false);
    TextLook bold = cell;
    bold.bold = true;
    CanvasText& name = Label(row, "", Top({112, 0}, {270, kRowPitch - 4}), bold, false);
    CanvasText& score = Label(row, "", Top({382, 0}, {kRowWidth - 382 - 16, kRowPitch - 4}), right, false);
    row.Add<LeaderboardRenderer>({.RankCell = rank,
                                  .NameCell = name,
                                  .ScoreCell = score,
                                  .HighlightObject = band,
                                  .normalColor = Look::kInk.WithAlpha(0.75f)});
}

void BoardPage(SceneObject& page) {
    page.Add<CanvasRect>(CanvasRectSettings::Fixed({kWidth, kBoardPageHeight}));
    constexpr float kHeader = 20;
    const TextLook header{.size = 16, .bold = true, .color = Look::kDim};
    TextLook right = header;
    right.align = TextAlign::Right;
    Label(page, "LEADERBOARD_RANK", Top({0, 0}, {84, kHeader}), right);
    Label(page, "LEADERBOARD_PILOT", Top({112, 0}, {270, kHeader}), header);
    Label(page, "LEADERBOARD_SCORE", Top({382, 0}, {142, kHeader}), right);
    Rule(page, Top({0, kHeader + 1}, {540, 1}));
    SceneObject& empty = Box(page, "Empty", Top({0, 60}, {540, 200}));
    Label(empty, "LEADERBOARD_EMPTY", CanvasRectSettings::Filling(),
          {.size = Look::kTextSize, .color = Look::kDim, .align = TextAlign::Center, .wrap = true});

    // The right column runs from 570 to 900, 330 wide. The toggles start 96 further in, which
    // leaves them 234, and the paired buttons share the full width less one spacing.
    constexpr float kLeft = 570, kColumn = kWidth - kLeft, kLabel = 96, kHalf = (kColumn - Look::kSpacing) / 2;
    Toggles(page, "leaderboardConfig.filter", Top({kLeft + kLabel, 0}, {kColumn - kLabel, Look::kTargetHeight}),
            kLabel);
    Toggles(page, "leaderboardConfig.view", Top({kLeft + kLabel, 80}, {kColumn - kLabel, Look::kTargetHeight}), kLabel);
    // This pair is built without actions, because the grid that answers it does not exist yet; the
    // clicks are joined to it at the end of the function.
    vdButton& up = ActionButton(page, "LEADERBOARD_HIGHER", Top({kLeft, 176}, {kHalf, Look::kTargetHeight}), {});
    vdButton& down = ActionButton(page, "LEADERBOARD_LOWER",
                                  Top({kLeft + kHalf + Look::kSpacing, 176}, {kHalf, Look::kTargetHeight}), {});
    // One size for the pair, which the longer label needs in a half column.
    constexpr float kBoardButtonText = 18;
    // These two turn the carousel to another board, while the pair above works the grid of the
    // board being shown.
    CarouselButton(page, "LEADERBOARD_PREVIOUS", Top({kLeft, 260}, {kHalf, Look::kTargetHeight}),
                   &vdUiCarouselController::CycleLeft, kBoardButtonText);
    CarouselButton(page, "LEADERBOARD_NEXT", Top({kLeft + kHalf + Look::kSpacing, 260}, {kHalf, Look::kTargetHeight}),
                   &vdUiCarouselController::CycleRight, kBoardButtonText);
    Label(page, "LEADERBOARD_LOCAL_NOTE", Top({kLeft, 350}, {kColumn, 60}),
          {.size = Look::kCaptionSize, .color = Look::kDim, .verticalAlign = TextVerticalAlign::Top, .wrap = true});

    // Added after the buttons and the note, since it is given all three.
    LeaderboardGrid& grid = page.Add<LeaderboardGrid>(
        {.cellPrefab = BoardRow, .pageUpButton = up, .pageDownButton = down, .emptyNote = empty});
    up.OnClick.Add({&grid, &LeaderboardGrid::PageUp});
    down.OnClick.Add({&grid, &LeaderboardGrid::PageDown});
}

void LeaderboardsPage(SceneObject& root) {
    // The title is the board's, which each board's page sets.
    Page(root, kBoardPageHeight, {});
    // With the default place the boards stand on the page's own bottom edge. Their 420 therefore
    // reaches 20 above the carousel's stage of 400, to the top of the page, which is given the
    // same height.
    Carousel<LeaderboardsCarousel>(root, {}, MakeViewTemplate("Board", BoardPage));
}

// The records' home ----------------------------------------------------------------------------------------------

/// Who flies, with three figures of the record so far.
void PlayerCard(SceneObject& root) {
    // The avatar fixes the card's height: 16 above it, 100 for itself and 16 below make 132.
    SceneObject& card = Box(root, "Player card", Top({0, 0}, {kWidth, 132}));
    Backdrop(card, Color::From(float4(1, 1, 1, 0.06f)));
    SceneObject& avatar = Box(card, "Avatar", Top({20, 16}, {100, 100}));
    avatar.Add<CanvasImage>({.raycastTarget = false});
    avatar.Add<AvatarImageRenderer>(DefaultAvatar());
    Label(card, "RECORDS_PILOT", Top({140, 26}, {280, 26}), {.size = Look::kCaptionSize, .color = Look::kDim});
    CanvasText& name =
        Label(card, "", Top({140, 54}, {300, 48}), {.size = 32, .bold = true, .color = Look::kInk}, false);
    // Sits on the text's own object, as BadgeProgress does on a badge's page.
    name.Object().Add<AvatarNameRenderer>();
    Figure(card, 420, "statisticStorage.numberOfFlightsTotal");
    Figure(card, 570, "totalSuccessfulLandings");
    Figure(card, 720, "statisticStorage.flightTimeSecondsTotal", Display::TIME);
}

// Secret badges count as well, as they do in the total shown beside this number, so the two agree
// when all are earned.
int EarnedBadges(const AchievementsSet& set) {
    return int(std::ranges::count_if(set.achievements, AchievementsSet::IsUnlocked));
}

void RecordsHome(SceneObject& root) {
    Page(root, 400, {.title = "PAGE_RECORDS"});
    PlayerCard(root);
    const std::shared_ptr<const AchievementsSet> badges = GameAchievements();
    Heading(root, "RECORDS_BADGES", Top({0, 160}, {400, 26}));
    // Counted and translated while the page is being built, then passed as finished text, unlike
    // the labels that are given by their key.
    Label(root, Format(Translation::Get("RECORDS_BADGES_EARNED"), EarnedBadges(*badges), badges->achievements.size()),
          Top({500, 160}, {400, 26}), {.size = Look::kCaptionSize, .color = Look::kDim, .align = TextAlign::Right},
          false);
    SceneObject& bar = Box(root, "Badges", Top({0, 206}, {kWidth, kBadgeHeight}));
    // One template serves both ways to the details: the bar is given it for its badges, and the
    // middle button below pushes it.
    const ViewTemplate detail = MakeViewTemplate("Badges", BadgePage);
    bar.Add<AchievementsBar>(
        {.achievementsSet = badges, .achievementPrototype = BarBadge, .achievementDetailView = detail});
    Label(root, "RECORDS_BADGES_HINT", Top({0, 266}, {kWidth, 26}),
          {.size = Look::kCaptionSize, .color = Look::kDim, .align = TextAlign::Center});

    // Three buttons and the two spacings between them make up the page's 900 exactly.
    const float buttonsTop = 400 - Look::kTargetHeight, buttonWidth = (kWidth - 2 * Look::kSpacing) / 3;
    // The width above is divided for three links. A fourth would start one spacing beyond the
    // page's right edge unless the division changes with it.
    const struct {
        const char* key;
        ViewTemplate page;
    } links[] = {{"RECORDS_STATISTICS", MakeViewTemplate("Statistics", StatisticsPage)},
                 {"RECORDS_ALL_BADGES", detail},
                 {"RECORDS_LEADERBOARDS", MakeViewTemplate("Leaderboards", LeaderboardsPage)}};
    for (std::size_t i = 0; i < std::size(links); ++i) {
        ActionButton(root, links[i].key,
                     Top({float(i) * (buttonWidth + Look::kSpacing), buttonsTop}, {buttonWidth, Look::kTargetHeight}),
                     Push(links[i].page));
    }
}

}  // namespace

// The one way into these pages from outside: the home page pushes the statistics, the badges and
// the boards from its buttons.
ViewTemplate RecordsPage() { return MakeViewTemplate("Records", RecordsHome); }

}  // namespace qlor::MenuPages
