#include "scenes/pages/flight_pages.h"

#include <cstdlib>

#include "app/settings/settings_manager.h"
#include "engine/canvas/canvas_image.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/headset/headset.h"
#include "engine/render/components/camera.h"
#include "flight/replay/playhead_slider.h"
#include "flight/replay/replay_ui.h"
#include "flight/score/score_views.h"
#include "support/picture_test.h"
#include "ui/widgets/vd_ui_style.h"

namespace qlor {
namespace {

/// The three pages on one canvas over a sky, as the menus would show them. Set QLOR_PICTURES to a folder to keep the
/// picture and look at it.
class FlightPagesPicture : public PictureTest {
protected:
    FlightPagesPicture() : PictureTest({.size = std::getenv("QLOR_PICTURES") ? int2(1280, 720) : int2(320, 180)}) {}

    /// A canvas of 1600 × 900 units that just fills the eye's picture, a metre ahead.
    SceneObject& Canvas() {
        SceneObject::Create("Settings").Add<SettingsManager>();
        SceneObject::Create("Camera").Add<Camera>({.clearColor = ToLinear({52, 86, 128})});
        const FieldOfView view = Headset::Get().Eyes()[0].fieldOfView;
        SceneObject& canvas =
            SceneObject::Create("Canvas", {.position = {0, 0, 1}, .scale = float3((view.up - view.down) / 900)});
        canvas.Add<CanvasRect>(CanvasRectSettings::Fixed({1600, 900}));
        canvas.Add<qlor::Canvas>();
        canvas.Add<vdUiStyle>();
        // Something behind the panels, to show that they let it through.
        SceneObject& ground = canvas.AddChild("Ground");
        ground.Add<CanvasRect>(CanvasRectSettings{{0, 0}, {1, 0.45f}, {0, 0}, {0, 0}});
        ground.Add<CanvasImage>({.color = ToLinear({150, 120, 80})});
        return canvas;
    }

    /// A page whose corner or edge at `anchor` lies `position` units from the same point of the canvas.
    static SceneObject& Place(SceneObject& canvas, const char* name, float2 anchor, float2 position) {
        SceneObject& page = canvas.AddChild(name, {.active = false});
        page.Add<CanvasRect>(CanvasRectSettings::Fixed({100, 100}, anchor, position));
        return page;
    }
};

Score ScoredLanding() {
    Score score;
    score.MaingearTouchdownDetails = {.VerticalSpeed = 2.4f,
                                      .Airspeed = 197.3f,
                                      .Groundspeed = 190.1f,
                                      .DistanceToTouchdownZone = -320.5f,
                                      .DistanceToCenterline = -12.25f};
    score.NosegearTouchdownDetails = {.SlapdownPitchRate = 3.1f, .Airsped = 152, .MaximumDistanceToCenterline = 8};
    score.MaximumGearLoad = {.MainLeft = 182'345.5f, .MainRight = 176'010, .Nose = 41'800};
    score.ComputeScore();
    return score;
}

TEST_F(FlightPagesPicture, ShowsTheScoreCardTheSheetAndTheReplayControls) {
    SceneObject& canvas = Canvas();
    auto score = std::make_shared<Score>(ScoredLanding());
    ScoreInfo::score() = ScoreSheet::score() = score;

    QlorSettings::Root().gameState = QlorSettings::SimState::REPLAY_PAUSED;
    SceneObject& sheet = Place(canvas, "Sheet", {0, 1}, {60, -40});
    SceneObject& card = Place(canvas, "Card", {1, 1}, {-60, -40});
    SceneObject& replay = Place(canvas, "Replay", {0.5f, 0}, {0, 40});
    ScoreInfo& info = BuildScoreCard(card);
    ScoreSheet& debriefing = BuildScoreSheet(sheet);
    ReplayUI& controls = BuildReplayPage(replay);
    for (SceneObject* page : {&card, &sheet, &replay}) page->SetActive(true);
    RunSeconds(1.5);

    EXPECT_EQ(info.infoText->text, "Good landing");
    EXPECT_EQ(info.scoreText->text, Format("{0:#,##0}", score->NumericalScore));
    EXPECT_EQ(debriefing.MainGearCenterlineUnit->text, "ft left");
    EXPECT_EQ(debriefing.HacGroundtrackValue->text, "n/a");
    EXPECT_EQ(controls.playhead->MaxValue(), 1000) << "a preview, without a vehicle";
    EXPECT_TRUE(controls.playButton->IsActive());
    EXPECT_FALSE(controls.pauseButton->IsActive());

    const Image picture = Shoot();
    if (const char* folder = std::getenv("QLOR_PICTURES")) SavePng(picture, Path(folder) / "flight_pages.png");
    // The panels darken what lies behind them, but let it through.
    const auto at = [&](float2 share) {
        return picture.At(int(share.x * float(picture.width)), int(share.y * float(picture.height)));
    };
    const Color32 sky = at({0.8f, 0.6f}), sheetOnSky = at({0.58f, 0.7f}), sheetOnGround = at({0.58f, 0.38f});
    EXPECT_LT(sheetOnSky.b, sky.b);
    EXPECT_GT(sheetOnSky.b, 10);
    EXPECT_NE(sheetOnGround, sheetOnSky);
}

}  // namespace
}  // namespace qlor
