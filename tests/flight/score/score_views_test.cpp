/*
 * Checks the score card and the debriefing sheet as built by the page builders. A test puts a
 * Score into the static score() of the view, builds the view on an inactive page and then
 * activates it, which fills in the texts and stars. Running time forward then lets the card count
 * up its points. The last test needs no page and checks that the grades and failures have their
 * texts.
 */
#include "flight/score/score_views.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/text/canvas_text.h"
#include "foundation/text/translation.h"
#include "scenes/pages/flight_pages.h"
#include "support/settings_test.h"

namespace qlor {
namespace {

using Grade = Score::Grade;

// The expected values follow total · (1 - (1 - t)^6), rounded to the nearest point, with t held
// between 0 and 1. At 0.5 s that is 1,150,000 · 63/64 = 1,132,031. A time past the end gives the
// full total, and a negative one gives 0.
TEST(ScoreInfo, CountsUpInOneSecondFastAtFirst) {
    const struct {
        float seconds;
        std::int64_t points;
    } cases[] = {{0, 0}, {0.1f, 538'843}, {0.5f, 1'132'031}, {1, 1'150'000}, {3, 1'150'000}, {-1, 0}};
    for (const auto& [seconds, points] : cases) {
        EXPECT_EQ(ScoreInfo::CountedPoints(1'150'000, seconds, 1), points) << seconds;
    }
}

/// The pages as the menus build them, on a canvas.
class ScoreViewsTest : public SettingsTest {
protected:
    // The page starts inactive so that a test can build the view and set its score before
    // activation displays it. The canvas is the page's parent, so destroying that parent removes
    // the whole set-up.
    SceneObject& Page(const char* name) {
        SceneObject& canvas = SceneObject::Create("Canvas");
        canvas.Add<CanvasRect>(CanvasRectSettings::Fixed({1600, 900}));
        canvas.Add<Canvas>();
        SceneObject& page = canvas.AddChild(name, {.active = false});
        page.Add<CanvasRect>();
        return page;
    }

    // The order must match the expected lists: the filled stars 1 to 3, then the outlines 1 to 3.
    // A star that is hidden by its own state or a parent's would read as false.
    static std::vector<bool> Shown(const ScoreStars& stars) {
        std::vector<bool> shown;
        for (const auto& star : {stars.filledStar1, stars.filledStar2, stars.filledStar3, stars.outlineStar1,
                                 stars.outlineStar2, stars.outlineStar3}) {
            shown.push_back(star->IsActive());
        }
        return shown;
    }
};

TEST_F(ScoreViewsTest, TheCardShowsGradeStarsAndCountingPoints) {
    const struct {
        Grade grade;
        const char* text;
        std::vector<bool> stars;  ///< filled 1 to 3, outlines 1 to 3
    } cases[] = {{Grade::PERFECT_LANDING, "Perfect landing", {1, 1, 1, 0, 0, 0}},
                 {Grade::GOOD_LANDING, "Good landing", {1, 1, 0, 0, 0, 1}},
                 {Grade::SAFE_LANDING, "Safe landing", {1, 0, 0, 0, 1, 1}},
                 {Grade::HARD_LANDING, "Hard landing", {0, 0, 0, 0, 0, 0}},
                 {Grade::BAILOUT, "Abandoned", {0, 0, 0, 0, 0, 0}}};
    // A hard landing and a bailout show neither filled stars nor outlines, while in the landings
    // with stars each place has exactly one of the two.
    for (const auto& [grade, text, stars] : cases) {
        // The score is static and shared by the cards, so it is replaced before each card is
        // activated.
        ScoreInfo::score() = std::make_shared<Score>(Score{.Grading = grade, .NumericalScore = 1'083'029});
        SceneObject& card = Page("Card");
        ScoreInfo& info = BuildScoreCard(card);
        card.SetActive(true);
        EXPECT_EQ(info.infoText->text, text);
        EXPECT_EQ(Shown(info), stars) << text;
        EXPECT_EQ(info.filledStar1->LocalScale(), float3(0)) << "the stars grow in";
        RunSeconds(0.5);
        // After half the counting time 63/64 of the points are shown, here 1,066,107.
        EXPECT_EQ(info.scoreText->text, Format("{0:#,##0}", ScoreInfo::CountedPoints(1'083'029, 0.5f, 1)));
        RunSeconds(0.6);
        EXPECT_EQ(info.scoreText->text, "1,083,029");
        // By 1.1 s the stars have reached full size. This holds in each row, even where these two
        // stars are hidden, so growing doesn't depend on a star being shown.
        EXPECT_EQ(info.filledStar3->LocalScale(), float3(1));
        EXPECT_EQ(info.outlineStar3->LocalScale(), float3(1));
        // Takes the canvas with it, so the next row starts without the old card.
        card.Parent()->Destroy();
    }
}

TEST_F(ScoreViewsTest, TheSheetShowsEveryValueWithItsUnitAndColour) {
    auto score = std::make_shared<Score>();
    score->MaingearTouchdownDetails = {.VerticalSpeed = 2,
                                       .Airspeed = 200,
                                       .Groundspeed = 180,
                                       .DistanceToTouchdownZone = -1234.5f,
                                       .DistanceToCenterline = -30};
    score->NosegearTouchdownDetails = {.Airsped = 150};
    // The left gear load of 230,000 is in the red band and costs the landing its stars; lowering
    // it further down brings them back.
    score->MaximumGearLoad = {.MainLeft = 230'000, .MainRight = 12'345.678f, .Nose = 40'000};
    // A turn of 10 is too small to be judged, so both HAC rows must read n/a without a unit.
    score->Data.hacTurnAngle = 10;
    score->ComputeScore();
    ScoreSheet::score() = score;

    SceneObject& page = Page("Debriefing");
    ScoreSheet& sheet = BuildScoreSheet(page);
    page.SetActive(true);
    EXPECT_EQ(sheet.title->text, "Debriefing");
    EXPECT_TRUE(sheet.title->Object().IsActive());
    EXPECT_EQ(sheet.Message->text, score->Message());
    EXPECT_EQ(sheet.Score->text, Format("Score: {0:#,##0}", score->NumericalScore));

    // The numbers are shown without their sign, and the unit carries the direction: -1234.5
    // becomes "1,234.50" and "ft short". White marks the rows whose colour is not checked.
    const struct {
        CanvasText* value;
        CanvasText* unit;
        const char* text;
        const char* unitText;
        Color color;
    } rows[] = {
        {sheet.MainGearVerticalSpeedValue.Get(), sheet.MainGearVerticalSpeedUnit.Get(), "2.00", "ft/s",
         Score::greenColor},
        {sheet.MainGearTouchdownzoneValue.Get(), sheet.MainGearTouchdownzoneUnit.Get(), "1,234.50", "ft short",
         Score::yellowColor},
        {sheet.MainGearCenterlineValue.Get(), sheet.MainGearCenterlineUnit.Get(), "30.00", "ft left",
         Score::yellowColor},
        {sheet.LoadMainLeftValue.Get(), sheet.LoadMainLeftUnit.Get(), "230,000.00", "lbf", Score::redColor},
        {sheet.LoadMainRightValue.Get(), sheet.LoadMainRightUnit.Get(), "12,345.68", "lbf", Score::greenColor},
        {sheet.HacGroundtrackValue.Get(), sheet.HacGroundtrackUnit.Get(), "n/a", "", kWhite},
        {sheet.HacGlideslopeValue.Get(), sheet.HacGlideslopeUnit.Get(), "n/a", "", kWhite},
    };
    for (const auto& [value, unit, text, unitText, color] : rows) {
        EXPECT_EQ(value->text, text);
        EXPECT_EQ(unit->text, unitText) << text;
        if (color != kWhite) {
            EXPECT_EQ(value->color, color) << text;
            EXPECT_EQ(unit->color, color) << text;
        }
    }
    // No glideslope error was recorded, and that counts as full precision.
    EXPECT_EQ(sheet.ApproachGlideslopeValue->text, "100.00");
    EXPECT_EQ(Shown(sheet), (std::vector<bool>{0, 0, 0, 0, 0, 0})) << EnumName(score->Grading);

    // Over a full approach the turn counts, and a long, right touchdown says so.
    score->Data.hacTurnAngle = 180;
    score->MaingearTouchdownDetails.DistanceToTouchdownZone = 50;
    score->MaingearTouchdownDetails.DistanceToCenterline = 3;
    score->MaximumGearLoad.MainLeft = 0;
    score->ComputeScore();
    // Refreshes the open page directly from the given score, without another activation.
    // ComputeScore must run first, since the sheet shows its results.
    sheet.DisplayScore(*score);
    EXPECT_EQ(sheet.HacGroundtrackValue->text, "100.00");
    EXPECT_EQ(sheet.HacGroundtrackUnit->text, "%");
    EXPECT_EQ(sheet.MainGearTouchdownzoneUnit->text, "ft long");
    EXPECT_EQ(sheet.MainGearCenterlineUnit->text, "ft right");
    EXPECT_EQ(Shown(sheet), (std::vector<bool>{1, 1, 1, 0, 0, 0})) << EnumName(score->Grading);

    // The flag is read when the page is activated, so the page has to be closed and opened again
    // for the title to go.
    sheet.showTitle = false;
    page.SetActive(false);
    page.SetActive(true);
    EXPECT_FALSE(sheet.title->Object().IsActive());
}

TEST_F(ScoreViewsTest, EveryGradeAndFailureHasItsTexts) {
    // Casting the index requires the enum values to run from 0 without gaps. A text starting with
    // "!" stands for a missing translation. The short text's key is built from the grade, so a new
    // grade needs an entry of its own.
    for (int i = 0; i < kEnumCount<Grade>; ++i) {
        const Grade grade = static_cast<Grade>(i);
        EXPECT_FALSE(Score{.Grading = grade}.Message().starts_with("!")) << EnumName(grade);
        EXPECT_FALSE(Translation::Get(Format("GRADE_{0}_SHORT", grade)).starts_with("!")) << EnumName(grade);
    }
    // Starts at 1 because the loop above already asks for messages with Failure at its default.
    for (int i = 1; i < kEnumCount<Score::FailureType>; ++i) {
        const Score score{.Failure = static_cast<Score::FailureType>(i)};
        EXPECT_FALSE(score.Message().starts_with("!")) << EnumName(score.Failure);
    }
    // Catches a failed lookup even where the returned text was not inspected.
    EXPECT_EQ(Translation::MissingCount(), 0);
}

}  // namespace
}  // namespace qlor
