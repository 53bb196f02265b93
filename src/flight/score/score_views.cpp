/*
 * Fills two result views from a score: a short card whose points count up, and a detailed
 * debriefing sheet. Each view has its own published score and reads it when it is enabled; the
 * card also reads it on every update to animate the points. Both use the same star display, and
 * absent texts or stars are skipped. A score meant for the sheet has to be published before the
 * sheet is enabled, or passed to DisplayScore directly.
 */
#include "flight/score/score_views.h"

#include <cmath>

#include "engine/canvas/text/canvas_text.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "flight/qlor_time.h"
#include "foundation/text/translation.h"
#include "foundation/tween/simple_animation.h"

namespace qlor {
namespace {

using Grade = Score::Grade;

constexpr std::string_view kPoints = "{0:#,##0}";
constexpr std::string_view kValue = "{0:#,##0.00}";

/// 1 for a safe landing to 3 for a perfect one, else 0.
int FilledStars(Grade grade) {
    // Has to agree with Score::starCount, which the sheet uses. The default also covers NONE, the
    // card's grade when there is no score.
    switch (grade) {
        case Grade::SAFE_LANDING: return 1;
        case Grade::GOOD_LANDING: return 2;
        case Grade::PERFECT_LANDING: return 3;
        default: return 0;
    }
}

// Does nothing for a null text, which lets callers pass the result of Get() unchecked.
void SetText(CanvasText* text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

void ScoreStars::Show(int filled) const {
    const Handle<SceneObject> filledStars[] = {filledStar1, filledStar2, filledStar3};
    const Handle<SceneObject> outlines[] = {outlineStar1, outlineStar2, outlineStar3};
    for (int k = 0; k < 3; ++k) {
        if (SceneObject* star = filledStars[k].Get()) star->SetActive(k < filled);
        // The test for filled > 0 hides the outlines as well when no star was earned; with 2
        // filled, only the third outline shows.
        if (SceneObject* star = outlines[k].Get()) star->SetActive(filled > 0 && k >= filled);
    }
}

// The filled star and the outline of one place share their timing, as Show displays at most one of
// them. Place 1 waits 0.2 s and is grown at 0.4 s, place 2 runs from 0.3 to 0.6 s, place 3 from
// 0.4 to 0.8 s.
void ScoreStars::PopIn() const {
    const struct {
        Handle<SceneObject> star;
        int place;
        Curve curve;
    } stars[] = {{filledStar1, 1, CURVE_EASE_OUT_OVERSHOOT}, {filledStar2, 2, CURVE_EASE_OUT_OVERSHOOT},
                 {filledStar3, 3, CURVE_EASE_OUT_OVERSHOOT}, {outlineStar1, 1, CURVE_EASE_OUT},
                 {outlineStar2, 2, CURVE_EASE_OUT},          {outlineStar3, 3, CURVE_EASE_OUT}};
    for (const auto& [star, place, curve] : stars) {
        if (!star) continue;
        const float seconds = 0.1f + 0.1f * static_cast<float>(place);  // both the wait and the growth
        // Shrunk before the wait starts; otherwise the star would stand at its previous size until
        // its turn.
        star->SetLocalScale(float3(0));
        SimpleAnimation::NewAnimation(*star, "localScale", float3(1), seconds, curve, TIMING_REALTIME)
            ->Start({}, seconds);
    }
}

// Sets just the grade and the points, which is all the card reads; the other values keep their
// defaults.
std::shared_ptr<Score> ScoreInfo::PreviewScore() {
    auto preview = std::make_shared<Score>();
    preview->Grading = Grade::PERFECT_LANDING;
    preview->NumericalScore = 1'050'200;
    return preview;
}

std::int64_t ScoreInfo::CountedPoints(std::int32_t points, float seconds, float countTime) {
    // The share still missing falls with the sixth power: halfway through it is 0.5^6, about 1.6
    // percent, so 1,050,200 points already show as 1,033,791. The clamp holds the full total once
    // the time is up. countTime is a divisor and has to be above 0.
    const float left = std::pow(1 - Clamp01(seconds / countTime), 6.0f);
    return std::llround((1 - left) * static_cast<double>(points));
}

void ScoreInfo::OnEnable() {
    LogInfo("On Enable");
    // Restarts the count each time the card is enabled.
    mScoreTime = QLorTime::RealTime();
    const std::shared_ptr<Score>& shown = score();
    const Grade grade = shown ? shown->Grading : Grade::NONE;
    SetText(infoText.Get(), Translation::Get(Format("GRADE_{0}_SHORT", grade)));
    const int filled = FilledStars(grade);
    Show(filled);
    LogInfo("Score card shows {0} stars", filled);
    PopIn();
}

void ScoreInfo::OnUpdate() {
    // The score is fetched anew on each update, so a replaced one changes the points at once,
    // while the grade text and stars wait for the next enable.
    if (!scoreText || !score()) return;
    const std::int64_t points =
        CountedPoints(score()->NumericalScore, QLorTime::RealTime() - mScoreTime, scoreCountTime);
    scoreText->text = Format(kPoints, points);
}

void ScoreSheet::OnEnable() {
    if (title) {
        title->text = Translation::Get("TEXT_DEBRIEFING_TITLE");
        title->Object().SetActive(showTitle);
    }
    // Without a published score the texts keep what they held.
    if (score()) DisplayScore(*score());
}

// The values come from the argument, but the stars come from the published score. An empty unit
// leaves the unit's text as it is and only recolours it.
void ScoreSheet::DisplayScore(const qlor::Score& shown) {
    SetText(Message.Get(), shown.Message());
    SetText(Score.Get(), "Score: " + Format(kPoints, shown.NumericalScore));

    const std::string value(kValue);
    const auto& main = shown.MaingearTouchdownDetails;
    const auto& nose = shown.NosegearTouchdownDetails;
    const auto& loads = shown.MaximumGearLoad;
    setValue(MainGearVerticalSpeedValue.Get(), main.VerticalSpeed, main.VerticalSpeedColor,
             MainGearVerticalSpeedUnit.Get(), {}, value);
    setValue(MainGearAirspeedValue.Get(), main.Airspeed, main.AirspeedColor, MainGearAirspeedUnit.Get(), {}, value);
    setValue(MainGearGroundspeedValue.Get(), main.Groundspeed, main.GroundspeedColor, MainGearGroundspeedUnit.Get(), {},
             value);
    // The sign moves into the unit: -250 reads "250.00" and "ft short". Exactly 0 reads "ft long".
    setValue(MainGearTouchdownzoneValue.Get(), std::abs(main.DistanceToTouchdownZone),
             main.DistanceToTouchdownZoneColor, MainGearTouchdownzoneUnit.Get(),
             main.DistanceToTouchdownZone < 0 ? "ft short" : "ft long", value);
    setValue(MainGearCenterlineValue.Get(), std::abs(main.DistanceToCenterline), main.DistanceToCenterlineColor,
             MainGearCenterlineUnit.Get(), main.DistanceToCenterline < 0 ? "ft left" : "ft right", value);
    setValue(NoseGearSlapdownPitchRateValue.Get(), nose.SlapdownPitchRate, nose.SlapdownPitchRateColor,
             NoseGearSlapdownPitchRateUnit.Get(), {}, value);
    setValue(NoseGearAirspeedValue.Get(), nose.Airsped, nose.AirspedColor, NoseGearAirspeedUnit.Get(), {}, value);
    setValue(NoseGearCenterlineValue.Get(), nose.MaximumDistanceToCenterline, nose.MaximumDistanceToCenterlineColor,
             NoseGearCenterlineUnit.Get(), {}, value);
    setValue(LoadMainLeftValue.Get(), loads.MainLeft, loads.MainLeftColor, LoadMainLeftUnit.Get(), {}, value);
    setValue(LoadMainRightValue.Get(), loads.MainRight, loads.MainRightColor, LoadMainRightUnit.Get(), {}, value);
    setValue(LoadNoseValue.Get(), loads.Nose, loads.NoseColor, LoadNoseUnit.Get(), {}, value);

    const auto& approach = shown.Approach;
    if (approach.fullApproach) {
        // The percent sign is written each time because the other branch blanks it, and one sheet
        // can show several scores in turn.
        setValue(HacGroundtrackValue.Get(), approach.HacGroundtrack, HacGroundtrackUnit.Get(), "%", value);
        setValue(HacGlideslopeValue.Get(), approach.HacGlideslope, HacGlideslopeUnit.Get(), "%", value);
    } else {
        setValue(HacGroundtrackValue.Get(), "n/a", HacGroundtrackUnit.Get(), "");
        setValue(HacGlideslopeValue.Get(), "n/a", HacGlideslopeUnit.Get(), "");
    }
    setValue(ApproachGroundtrackValue.Get(), approach.FinalGroundtrack, nullptr, {}, value);
    setValue(ApproachGlideslopeValue.Get(), approach.FinalGlideslope, nullptr, {}, value);
    setValue(PreflareGlideslopeValue.Get(), approach.Preflare, nullptr, {}, value);

    // The first outline stands for the whole set: without it, no star on the sheet is touched.
    if (outlineStar1) {
        // The stars are those of the published score, which is the one shown but for a preview.
        const int filled = score() ? score()->starCount() : 0;
        LogInfo("Debriefing shows {0} stars", filled);
        Show(filled);
    }
}

void ScoreSheet::setValue(CanvasText* value, float number, Color color, CanvasText* unitText,
                          std::optional<std::string> unit, const std::string& format) {
    // Goes through the overload without a colour, then tints both texts, even when the unit's
    // wording was left alone.
    setValue(value, number, unitText, std::move(unit), format);
    if (value) value->color = color;
    if (unitText) unitText->color = color;
}

void ScoreSheet::setValue(CanvasText* value, float number, CanvasText* unitText, std::optional<std::string> unit,
                          const std::string& format) {
    SetText(value, Format(format, number));
    // No unit keeps the present text, whereas an empty string would clear it.
    if (unit) SetText(unitText, *std::move(unit));
}

void ScoreSheet::setValue(CanvasText* value, const std::string& text, CanvasText* unitText, const std::string& unit) {
    SetText(value, text);
    SetText(unitText, unit);
}

}  // namespace qlor
