#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/per_engine.h"
#include "engine/scene/component.h"
#include "flight/score/score.h"

namespace qlor {

class CanvasText;

/// Three filled stars for the grade and three outlines for the rest. Every one may be absent.
struct ScoreStars {
    Handle<SceneObject> filledStar1, filledStar2, filledStar3;
    Handle<SceneObject> outlineStar1, outlineStar2, outlineStar3;

    /// Shows `filled` filled stars (0 to 3) and outlines in the other places; with none, no star at all.
    void Show(int filled) const;
    /// Grows each star from nothing, one after the other, in real time.
    void PopIn() const;
};

/// The short result card: the grade in a few words, its stars, and the points counting up from 0 in
/// `scoreCountTime` seconds of real time, fast at first.
class ScoreInfo final : public Component, public ScoreStars {
public:
    /// The score that the card shows: a preview of a perfect landing until a flight has been scored.
    static std::shared_ptr<Score>& score() { return PerEngine<Statics>().score; }

    /// The points shown `seconds` after the card came up.
    static std::int64_t CountedPoints(std::int32_t points, float seconds, float countTime);

    float scoreCountTime = 1;  ///< s
    Handle<CanvasText> infoText;
    Handle<CanvasText> scoreText;
    float mScoreTime = 0;  ///< the real time at which the card came up, s

private:
    struct Statics {
        std::shared_ptr<Score> score = PreviewScore();
    };
    static std::shared_ptr<Score> PreviewScore();

    void OnEnable() override;
    void OnUpdate() override;
};

/// The debriefing sheet: every touchdown value with its unit in the colour of its band, the approach precision, the
/// message, the points and the stars. Each text is optional.
class ScoreSheet final : public Component, public ScoreStars {
public:
    /// The score that a sheet shows when it comes up. Empty until the flight has been scored.
    static std::shared_ptr<qlor::Score>& score() { return PerEngine<Statics>().score; }

    void DisplayScore(const qlor::Score& shown);

    /// A number in the picture `format` and `color`, its unit in `color` too; the unit's text is replaced only if
    /// `unit` is given.
    static void setValue(CanvasText* value, float number, Color color, CanvasText* unitText,
                         std::optional<std::string> unit, const std::string& format);
    /// The same in the text's own colour.
    static void setValue(CanvasText* value, float number, CanvasText* unitText, std::optional<std::string> unit,
                         const std::string& format);
    /// A text, and always the unit.
    static void setValue(CanvasText* value, const std::string& text, CanvasText* unitText, const std::string& unit);

    bool showTitle = true;
    /// The page's title, set to the debriefing's and shown only with `showTitle`.
    Handle<CanvasText> title;

    Handle<CanvasText> Message, Score;
    Handle<CanvasText> MainGearVerticalSpeedValue, MainGearAirspeedValue, MainGearGroundspeedValue,
        MainGearTouchdownzoneValue, MainGearCenterlineValue, NoseGearSlapdownPitchRateValue, NoseGearAirspeedValue,
        NoseGearCenterlineValue, LoadMainLeftValue, LoadMainRightValue, LoadNoseValue, HacGroundtrackValue,
        HacGlideslopeValue, ApproachGroundtrackValue, ApproachGlideslopeValue, PreflareGlideslopeValue;
    Handle<CanvasText> MainGearVerticalSpeedUnit, MainGearAirspeedUnit, MainGearGroundspeedUnit,
        MainGearTouchdownzoneUnit, MainGearCenterlineUnit, NoseGearSlapdownPitchRateUnit, NoseGearAirspeedUnit,
        NoseGearCenterlineUnit, LoadMainLeftUnit, LoadMainRightUnit, LoadNoseUnit, HacGroundtrackUnit,
        HacGlideslopeUnit;

private:
    struct Statics {
        std::shared_ptr<qlor::Score> score;
    };

    void OnEnable() override;
};

}  // namespace qlor
