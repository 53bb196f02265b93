/*
 * Builds the panels that go with a flight: the landing score card, the controls card, the
 * debriefing sheet and the replay strip. Each public function sizes the object it is given, lays a
 * panel in it and adds texts and images as children through AddImage and AddText. Handles to the
 * parts that change go to a ScoreInfo, ScoreSheet or ReplayUI on the same object, which is
 * returned to the caller; the controls card returns an empty child for its picture instead.
 * Offsets count upward from their anchors, so distances below a top edge appear as negative
 * numbers. The sprites come from one set that Art makes at its first call for each engine.
 */
#include "scenes/pages/flight_pages.h"

#include <array>
#include <functional>
#include <memory>

#include "app/pages/onboarding_animation.h"
#include "engine/canvas/canvas_image.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/core/per_engine.h"
#include "engine/headset/headset.h"
#include "engine/render/image.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/scene_object.h"
#include "flight/replay/playhead_slider.h"
#include "flight/replay/replay_ui.h"
#include "flight/score/score_views.h"
#include "foundation/text/translation.h"
#include "ui/pages/page_kit.h"
#include "ui/widgets/vd_ui_style.h"

namespace qlor {
namespace {

// The menus' look, under the short names that this file reads.
const Color& kPanel = Look::kPanel;
const Color& kRule = Look::kRule;
const Color& kInk = Look::kInk;
const Color& kDim = Look::kDim;
const Color& kAccent = Look::kAccent;

std::shared_ptr<Font> Regular() { return Look::Regular(); }
std::shared_ptr<Font> Bold() { return Look::Bold(); }

// Counts how many edges a ray from p toward +x crosses; an odd count means inside. The corners may
// run either way round and the shape may be concave, as the star is. An empty span gives false,
// because the loop never runs.
bool InsidePolygon(float2 p, std::span<const float2> corners) {
    bool inside = false;
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const float2 a = corners[i], b = corners[j];
        // The strict comparison on both ends counts a corner at exactly p's height once, and skips
        // level edges, so the division never meets zero. For the play triangle and p = (0, 0), the
        // lower slanted edge has both ends at or below 0 and is skipped, while the upper one
        // crosses at x = 0.75: one flip, so inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y)) inside = !inside;
    }
    return inside;
}

// Goes round in steps of 36 degrees from straight up, with even corners as tips at 0.98 and odd
// ones as notches at 0.42. Taking 0.06 from the sine centres the star in its square: at scale 1
// the highest and lowest tips move from 0.98 and -0.79 to 0.92 and -0.85.
std::array<float2, 10> StarCorners(float scale) {
    std::array<float2, 10> corners;
    for (int i = 0; i < 10; ++i) {
        const float angle = kPi / 2 + static_cast<float>(i) * kPi / 5;
        const float radius = (i % 2 == 0 ? 0.98f : 0.42f) * scale;
        corners[size_t(i)] = radius * float2(std::cos(angle), std::sin(angle) - 0.06f);
    }
    return corners;
}

// Shapes without a colour of their own here; each image that uses one sets its colour.
struct Sprites {
    Sprite panel, star, starOutline, knob, play, pause;
};

/// Made once for each engine's textures.
struct SpriteCache {
    // Null until Art fills it.
    std::shared_ptr<Sprites> sprites;
};

// The reference stays good as long as the engine's cache keeps the set.
const Sprites& Art() {
    // A reference to the cache's own pointer, so that the assignment below fills the cache; with a
    // copy, each call would make the sprites again.
    std::shared_ptr<Sprites>& kept = PerEngine<SpriteCache>().sprites;
    if (kept) return *kept;
    using Look::ShapeSprite;
    const std::array<float2, 3> triangle{float2(-0.55f, -0.7f), float2(0.75f, 0), float2(-0.55f, 0.7f)};
    // Each shape is a test of whether a point belongs to it, with the centre at (0, 0). The
    // outline is the full star less the same star at 0.8. The pause sign mirrors one bar through
    // abs(p.x), giving bars from 0.20 to 0.56 on both sides: x = 0.3 is 0.08 from a bar's middle
    // and inside, x = 0 is 0.38 away and in the gap.
    kept = std::make_shared<Sprites>(Sprites{
        .panel = Look::PanelSprite(),
        .star = ShapeSprite(96, [](float2 p) { return InsidePolygon(p, StarCorners(1)); }),
        .starOutline = ShapeSprite(
            96, [](float2 p) { return InsidePolygon(p, StarCorners(1)) && !InsidePolygon(p, StarCorners(0.8f)); }),
        .knob = ShapeSprite(64, [](float2 p) { return length(p) < 0.95f; }),
        .play = ShapeSprite(64, [=](float2 p) { return InsidePolygon(p, triangle); }),
        .pause =
            ShapeSprite(64, [](float2 p) { return std::abs(p.y) < 0.7f && std::abs(std::abs(p.x) - 0.38f) < 0.18f; })});
    return *kept;
}

/// Keeps the page where its CanvasRect puts it, if it has one.
void SetSize(SceneObject& page, float2 size) {
    CanvasRect& rect = page.Find<CanvasRect>() ? page.Get<CanvasRect>() : page.Add<CanvasRect>();
    rect.SetSize(size);
}

// Returns the object and not the image, so that callers can hang children on it, store its handle
// or fetch its rect.
SceneObject& AddImage(SceneObject& parent, std::string name, const CanvasRectSettings& rect, CanvasImage::Setup image) {
    SceneObject& object = parent.AddChild(std::move(name));
    object.Add<CanvasRect>(rect);
    object.Add<CanvasImage>(std::move(image));
    return object;
}

CanvasText& AddText(SceneObject& parent, std::string name, const CanvasRectSettings& rect, CanvasText::Setup text) {
    SceneObject& object = parent.AddChild(std::move(name));
    object.Add<CanvasRect>(rect);
    return object.Add<CanvasText>(std::move(text));
}

/// The rounded panel that fills its object, translucent unless it is given a colour.
void Panel(SceneObject& page, const Color& color = kPanel) {
    // The panel takes pointer rays over its whole area, while the decorations laid on it turn
    // raycastTarget off.
    AddImage(page, "Panel", CanvasRectSettings::Filling(),
             {.sprite = Art().panel, .type = ImageType::Sliced, .color = color, .raycastTarget = true});
}

/// A thin line across its parent, `y` units below the top.
void Rule(SceneObject& parent, float y, float margin = 28) {
    // With y = 110 and a margin of 28 the line lies between 110 and 111 below the top, 28 in from
    // either side.
    AddImage(parent, "Rule", {{0, 1}, {1, 1}, {margin, -y - 1}, {-margin, -y}},
             {.color = kRule, .raycastTarget = false});
}

/// Three stars side by side, `size` units each, the right one's right edge at `right` from the top right corner.
void Stars(SceneObject& parent, ScoreStars& stars, float size, float2 right) {
    SceneObject& row = parent.AddChild("Stars");
    // Three stars and two gaps of 8: at a size of 34 the row is 118 wide and the stars start at 0,
    // 42 and 84.
    row.Add<CanvasRect>(CanvasRectSettings::Fixed({3 * size + 16, size}, {1, 1}, right));
    // Pointers to the component's handles, so that one loop can fill all six.
    Handle<SceneObject>* filled[] = {&stars.filledStar1, &stars.filledStar2, &stars.filledStar3};
    Handle<SceneObject>* outlines[] = {&stars.outlineStar1, &stars.outlineStar2, &stars.outlineStar3};
    for (int k = 0; k < 3; ++k) {
        // The filled star and its outline share one place, so a star can change between the two
        // without moving.
        const auto place = CanvasRectSettings::Fixed(float2(size), {0, 0.5f}, {float(k) * (size + 8), 0});
        const std::string n = std::to_string(k + 1);
        *outlines[k] = AddImage(row, "Outline star " + n, place,
                                {.sprite = Art().starOutline, .color = kDim, .raycastTarget = false});
        *filled[k] =
            AddImage(row, "Star " + n, place, {.sprite = Art().star, .color = kAccent, .raycastTarget = false});
    }
}

using Reading = std::pair<Handle<CanvasText>, Handle<CanvasText>>;

/// One line of the sheet: a label, a value set right and a unit after it, `y` units below the column's top.
Reading Row(SceneObject& column, const std::string& label, float y, std::string unit) {
    // Equals the step between the rows of a block in BuildScoreSheet (34, 66, 98), so the rows
    // touch without overlapping; a change here has to be made to those numbers as well.
    constexpr float kHeight = 32;
    // Spans `from` to `to` across the column. The three spans below, 0 to 220, 220 to 330 and 340
    // to 420, use up the 420 units that Column gives.
    const auto line = [&](float from, float to) {
        return CanvasRectSettings{{0, 1}, {0, 1}, {from, -y - kHeight}, {to, -y}};
    };
    const TextStyle left{.size = 20, .verticalAlign = TextVerticalAlign::Middle, .wrap = false, .minSize = 14};
    TextStyle right = left;
    right.align = TextAlign::Right;
    // The key doubles as the object's name, and names can repeat: the left column has two
    // SHEET_AIRSPEED rows. The returned handles are what tells the readings apart.
    AddText(column, label, line(0, 220),
            {.text = Translation::Get(label), .font = Regular(), .style = left, .color = kDim});
    CanvasText& value = AddText(column, label + " value", line(220, 330),
                                {.text = "0.00", .font = Bold(), .style = right, .color = kInk});
    CanvasText& unitText = AddText(column, label + " unit", line(340, 420),
                                   {.text = std::move(unit), .font = Regular(), .style = left, .color = kDim});
    return {value, unitText};
}

// Takes 30 units with its text at the bottom, close to the rows it heads. The sheet puts the first
// row 34 below a heading's y, and the next heading 12 below the last row's end: the row at 162
// ends at 194, and the heading follows at 206.
void Heading(SceneObject& column, const std::string& text, float y) {
    AddText(column, text, {{0, 1}, {1, 1}, {0, -y - 30}, {0, -y}},
            {.text = Translation::Get(text),
             .font = Bold(),
             .style = {.size = 17, .verticalAlign = TextVerticalAlign::Bottom, .wrap = false},
             .color = kAccent});
}

SceneObject& Column(SceneObject& page, std::string name, float left) {
    SceneObject& column = page.AddChild(std::move(name));
    // Stretches with the page from 168 below its top to 24 above its bottom. On the sheet's 560
    // that gives 368 units, and the lowest row, at 304, ends at 336.
    column.Add<CanvasRect>(CanvasRectSettings{{0, 0}, {0, 1}, {left, 24}, {left + 420, -168}});
    return column;
}

/// A styled button whose face is `icon`, and whose click calls `action`.
SceneObject& IconButton(SceneObject& parent, const std::string& key, const CanvasRectSettings& rect, const Sprite& icon,
                        std::function<void()> action) {
    // The key is still passed though no text shows, and the action is left empty because the click
    // is connected below.
    vdButton& button = PageKit::ActionButton(parent, key, rect, {}, {.noText = true});
    // Not a raycast target, so a pointer over the icon still reaches the button behind it.
    AddImage(button.Object(), "Icon", CanvasRectSettings::Filling(18),
             {.sprite = icon, .color = kInk, .raycastTarget = false});
    button.OnClick.Add({&button, std::move(action)});
    return button.Object();
}

/// An information card's size, panel and the label across its top, in the accent colour, `left` units in. The panel
/// hides what lies behind it, as the cards stand over the flight deck's bright screens.
void CardFrame(SceneObject& card, const char* labelKey, float2 size = {480, 190}, float left = 28) {
    SetSize(card, size);
    Panel(card, Look::kFlightPanel);
    AddText(
        card, "Label", {{0, 1}, {1, 1}, {left, -52}, {-28, -22}},
        {.text = Translation::Get(labelKey), .font = Bold(), .style = {.size = 16, .wrap = false}, .color = kAccent});
}

}  // namespace

ScoreInfo& BuildScoreCard(SceneObject& card) {
    CardFrame(card, "SCORE_CARD_LANDING");
    // Ends 150 short of the right edge to keep clear of the stars, whose row of 118 stands 26 in
    // and so takes 144. It has no text until something sets it through infoText.
    CanvasText& grade = AddText(card, "Grade", {{0, 1}, {1, 1}, {28, -96}, {-150, -52}},
                                {.font = Bold(), .style = {.size = 32, .wrap = false, .minSize = 18}, .color = kInk});
    Rule(card, 110);
    // Its top is 78 above the card's bottom. The rule is at 110 of the card's 190, so at 79 to 80
    // from the bottom, just over the figures.
    CanvasText& points = AddText(card, "Points", {{0, 0}, {1, 0}, {28, 18}, {-130, 78}},
                                 {.text = "0",
                                  .font = Bold(),
                                  .style = {.size = 46, .verticalAlign = TextVerticalAlign::Bottom, .wrap = false},
                                  .color = kAccent});
    AddText(card, "Points unit", {{1, 0}, {1, 0}, {-128, 26}, {-28, 56}},
            {.text = Translation::Get("SCORE_CARD_POINTS"),
             .font = Regular(),
             .style = {.size = 18, .align = TextAlign::Right},
             .color = kDim});
    // Serves as the ScoreStars that Stars fills, too, so it has to be added before that call.
    ScoreInfo& info = card.Add<ScoreInfo>();
    info.infoText = grade;
    info.scoreText = points;
    Stars(card, info, 34, {-26, -42});
    return info;
}

SceneObject& BuildControlsCard(SceneObject& card, bool headset) {
    constexpr float kPicture = 210;
    // The card is 630 by 210: a square for the picture on the left, with the label and both lines
    // starting at 210, to its right.
    CardFrame(card, "CONTROLS_CARD_TITLE", {kPicture + 420, kPicture}, kPicture);
    // `headset` picks the wording through CaptionKey. Each line is 56 high, so the two below cover
    // 62 to 118 and 130 to 186, inside the card's 210.
    const auto line = [&](const char* step, float top) {
        AddText(card, step, {{0, 1}, {1, 1}, {kPicture, -top - 56}, {-28, -top}},
                {.text = Translation::Get(OnboardingAnimation::CaptionKey(step, headset)),
                 .font = Regular(),
                 .style = {.size = 20, .verticalAlign = TextVerticalAlign::Middle, .minSize = 15},
                 .color = kInk});
    };
    line("PRESS_TRIGGER", 62);
    line("GUIDANCE", 130);
    // Returned with nothing but its rect, for the caller to put the picture in.
    SceneObject& picture = card.AddChild("Controller");
    picture.Add<CanvasRect>(CanvasRectSettings::Fixed(float2(kPicture), {0, 0.5f}, {4, 0}));
    return picture;
}

ScoreSheet& BuildScoreSheet(SceneObject& page) {
    SetSize(page, {900, 560});
    Panel(page);
    CanvasText& title =
        AddText(page, "Title", {{0, 1}, {1, 1}, {36, -74}, {-220, -26}},
                {.text = "Debriefing", .font = Bold(), .style = {.size = 36, .wrap = false}, .color = kInk});
    // Ends 300 from the right edge, just where the score on the same band begins, so a long
    // message cannot run into it.
    CanvasText& message = AddText(page, "Message", {{0, 1}, {1, 1}, {36, -124}, {-300, -80}},
                                  {.font = Regular(), .style = {.size = 21, .minSize = 15}, .color = kInk});
    CanvasText& score = AddText(page, "Score", {{1, 1}, {1, 1}, {-300, -124}, {-36, -84}},
                                {.text = "Score: 0",
                                 .font = Bold(),
                                 .style = {.size = 26, .align = TextAlign::Right, .wrap = false, .minSize = 16},
                                 .color = kAccent});
    Rule(page, 140, 36);

    // Added before the rows, because std::tie below writes each row's pair of handles straight
    // into its fields.
    ScoreSheet& sheet = page.Add<ScoreSheet>();
    sheet.title = title;
    sheet.Message = message;
    sheet.Score = score;

    SceneObject& left = Column(page, "Touchdown", 36);
    Heading(left, "SHEET_MAIN_GEAR", 0);
    std::tie(sheet.MainGearVerticalSpeedValue, sheet.MainGearVerticalSpeedUnit) =
        Row(left, "SHEET_SINK_RATE", 34, "ft/s");
    std::tie(sheet.MainGearAirspeedValue, sheet.MainGearAirspeedUnit) = Row(left, "SHEET_AIRSPEED", 66, "KEAS");
    std::tie(sheet.MainGearGroundspeedValue, sheet.MainGearGroundspeedUnit) = Row(left, "SHEET_GROUND_SPEED", 98, "kt");
    // The unit here tells a direction as well, as does the centreline's below; the sheet gets the
    // handle of the unit's text along with the value's.
    std::tie(sheet.MainGearTouchdownzoneValue, sheet.MainGearTouchdownzoneUnit) =
        Row(left, "SHEET_FROM_AIM_POINT", 130, "ft long");
    std::tie(sheet.MainGearCenterlineValue, sheet.MainGearCenterlineUnit) =
        Row(left, "SHEET_FROM_CENTRELINE", 162, "ft right");
    Heading(left, "SHEET_NOSE_GEAR", 206);
    std::tie(sheet.NoseGearSlapdownPitchRateValue, sheet.NoseGearSlapdownPitchRateUnit) =
        Row(left, "SHEET_SLAP_DOWN_RATE", 240, "°/s");
    std::tie(sheet.NoseGearAirspeedValue, sheet.NoseGearAirspeedUnit) = Row(left, "SHEET_AIRSPEED", 272, "KEAS");
    std::tie(sheet.NoseGearCenterlineValue, sheet.NoseGearCenterlineUnit) =
        Row(left, "SHEET_MOST_OFF_CENTRELINE", 304, "ft");

    SceneObject& right = Column(page, "Loads and approach", 470);
    Heading(right, "SHEET_GEAR_LOADS", 0);
    std::tie(sheet.LoadMainLeftValue, sheet.LoadMainLeftUnit) = Row(right, "SHEET_LEFT_MAIN", 34, "lbf");
    std::tie(sheet.LoadMainRightValue, sheet.LoadMainRightUnit) = Row(right, "SHEET_RIGHT_MAIN", 66, "lbf");
    std::tie(sheet.LoadNoseValue, sheet.LoadNoseUnit) = Row(right, "SHEET_NOSE", 98, "lbf");
    Heading(right, "SHEET_PRECISION", 142);
    std::tie(sheet.HacGroundtrackValue, sheet.HacGroundtrackUnit) = Row(right, "SHEET_TURN_GROUND_TRACK", 176, "%");
    std::tie(sheet.HacGlideslopeValue, sheet.HacGlideslopeUnit) = Row(right, "SHEET_TURN_GLIDE_SLOPE", 208, "%");
    // For these three rows only the value's handle is kept. The unit's text is made all the same
    // and stays at "%".
    sheet.ApproachGroundtrackValue = Row(right, "SHEET_FINAL_GROUND_TRACK", 240, "%").first;
    sheet.ApproachGlideslopeValue = Row(right, "SHEET_FINAL_GLIDE_SLOPE", 272, "%").first;
    sheet.PreflareGlideslopeValue = Row(right, "SHEET_PRE_FLARE", 304, "%").first;

    // The sheet is where a newcomer first reads the unit with a figure beside it.
    AddText(page, "SHEET_KEAS_NOTE", {{0, 0}, {1, 0}, {36, 20}, {-36, 48}},
            {.text = Translation::Get("SHEET_KEAS_NOTE"),
             .font = Regular(),
             .style = {.size = 17, .verticalAlign = TextVerticalAlign::Middle, .wrap = false, .minSize = 13},
             .color = kDim});
    // The row is 3 * 40 + 16 = 136 wide and stands 36 in, so it takes 172 of the 220 that the
    // title leaves free. It ends 68 below the top, above the score at 84.
    Stars(page, sheet, 40, {-36, -28});
    return sheet;
}

ReplayUI& BuildReplayPage(SceneObject& page) {
    // Over the cockpit the strip stands where the HUD is drawn, so it is kept low and, as the other flight panels,
    // hides what lies behind it.
    constexpr float kHeight = 140, kRowTop = 52;
    SetSize(page, {900, kHeight});
    // Uses the component that the page may already have. The buttons' callbacks below hold a
    // reference to it, so it has to be there first and live as long as they do. The children are
    // added anew at each call, so a page should be built once.
    ReplayUI& ui = page.Find<ReplayUI>() ? page.Get<ReplayUI>() : page.Add<ReplayUI>();
    Panel(page, Look::kFlightPanel);
    AddText(page, "Label", {{0, 1}, {0, 1}, {36, -44}, {300, -16}},
            {.text = Translation::Get("REPLAY_STRIP_TITLE"),
             .font = Bold(),
             .style = {.size = 16, .wrap = false},
             .color = kAccent});
    // The strip hides itself while the replay runs, so it says how to bring it back.
    AddText(page, "Hint", {{0, 1}, {1, 1}, {300, -44}, {-36, -16}},
            {.text = Translation::Get(Headset::Get().IsPresent() ? "REPLAY_STRIP_HINT" : "REPLAY_STRIP_HINT_DESK"),
             .font = Regular(),
             .style = {.size = Look::kCaptionSize, .align = TextAlign::Right, .wrap = false, .minSize = 14},
             .color = kDim});

    const auto row = [&](float left, float width) {
        return PageKit::Top({left, kRowTop}, {width, Look::kTargetHeight});
    };
    // Play and pause lie on the same spot, so only one should show at a time; ReplayUI gets the
    // handles of both.
    ui.playButton = IconButton(page, "REPLAY_PLAY", row(36, Look::kTargetHeight), Art().play, [&ui] { ui.Play(); });
    ui.pauseButton = IconButton(page, "REPLAY_PAUSE", row(36, Look::kTargetHeight), Art().pause, [&ui] { ui.Pause(); });

    // The track fills what the buttons leave, with two spacings at either end: it starts after the
    // play button's right edge and stops before the exit button, which begins at 900 - 36 - 180 =
    // 684.
    constexpr float kExitWidth = 180, kTrackLeft = 36 + Look::kTargetHeight + 2 * Look::kSpacing;
    constexpr float kTrackRight = 900 - 36 - kExitWidth - 2 * Look::kSpacing;
    // Negative, as it is measured down from the page's top: the middle of the row of buttons. The
    // track reaches 20 to either side of it, the bar 4.
    const float middle = -(kRowTop + Look::kTargetHeight / 2);
    // A clear band round the thin bar catches the pointer.
    SceneObject& track =
        AddImage(page, "Playhead", {{0, 1}, {0, 1}, {kTrackLeft, middle - 20}, {kTrackRight, middle + 20}},
                 {.color = kTransparent});
    // None of the bars is a raycast target, so the pointer meets the track behind them, which
    // carries the slider.
    const auto bar = [&](std::string name, const CanvasRectSettings& rect, const Color& color) -> CanvasRect& {
        return AddImage(track, std::move(name), rect,
                        {.sprite = Art().panel,
                         .type = ImageType::Sliced,
                         .color = color,
                         .raycastTarget = false,
                         .pixelsPerUnitMultiplier = 4})
            .Get<CanvasRect>();
    };
    bar("Bar", {{0, 0.5f}, {1, 0.5f}, {0, -4}, {0, 4}}, kRule);
    // Unlike the bar, which is anchored to both ends of the track, this one has both anchors on
    // the left and so starts with no width; the slider is given its rect.
    CanvasRect& fill = bar("Fill", {{0, 0.5f}, {0, 0.5f}, {0, -4}, {0, 4}}, kAccent);
    auto& knob = AddImage(track, "Knob", CanvasRectSettings::Fixed({26, 26}, {0, 0.5f}, {0, 0}),
                          {.sprite = Art().knob, .color = kInk, .raycastTarget = false})
                     .Get<CanvasRect>();
    // Through the base, as only the settings' pivot is meant. With the pivot in the middle and
    // offsets of 13 either way, the 26-unit knob is centred on its anchor, so at the start half of
    // it lies left of the track.
    static_cast<CanvasRectSettings&>(knob).pivot = float2(0.5f);
    knob.offsetMin = float2(-13);
    knob.offsetMax = float2(13);
    ui.playhead = track.Add<PlayheadSlider>(PlayheadSlider::Setup{.fill = fill, .knob = knob, .maxValue = 1000});
    // The slider's value goes to SetPosition as it is, so both have to use the same scale, which
    // ends at 1000.
    ui.playhead->ValueChanged.Add(Listener<float>(&ui, &ReplayUI::SetPosition));

    vdButton& exit =
        PageKit::ActionButton(page, "ENUM_GLOBALACTIONS_EXIT_REPLAY", row(900 - 36 - kExitWidth, kExitWidth), {});
    // The click goes to ReplayUI directly; the button itself was given no action.
    exit.OnClick.Add({&ui, [&ui] { ui.Exit(); }});
    return ui;
}

}  // namespace qlor
