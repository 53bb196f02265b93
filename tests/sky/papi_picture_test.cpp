#include "engine/render/components/camera.h"
#include "engine/scene/scene_object.h"
#include "sky/airfield/airfield_scenery.h"
#include "support/picture_test.h"

namespace qlor {
namespace {

/// A runway's approach lights seen from a point this many degrees above them and this many metres before them (behind
/// them when negative), over a plain background.
class PapiPictureTest : public PictureTest {
protected:
    PapiPictureTest() : PictureTest({.size = {640, 360}}) {}

    Image PictureFrom(float degrees, float distance, Color background) {
        SceneObject& runway = SceneObject::Create("Runway");
        AddApproachLights(runway);
        const SceneObject& papi = runway.Child("PAPI");
        // The middle of the row, which lies across the approach.
        float3 middle(0);
        for (const auto& unit : papi.Children()) middle += unit->Position() / float(papi.Children().size());
        const float3 eye = middle + float3(0, std::abs(distance) * std::tan(degrees * kDegToRad), -distance);
        SceneObject::Create("Camera", {.position = eye, .rotation = LookRotation(glm::normalize(middle - eye))})
            .Add<Camera>({.clearColor = background, .farPlane = 2 * std::abs(distance)});
        RunFrames(2);
        Image picture = Shoot();
        if (const char* folder = std::getenv("QLOR_PICTURES"))
            SavePng(picture, Path(folder) / Format("papi_{0}_{1}.png", degrees, distance));
        return picture;
    }

    /// The colours of the lights from left to right along the row through them: 'R' red, 'W' white.
    std::string LightsSeenFrom(float degrees, float distance = 400, Color background = kBlack) {
        const Image picture = PictureFrom(degrees, distance, background);
        std::string seen;
        const int row = picture.height / 2;
        char last = ' ';
        for (int x = 0; x < picture.width; ++x) {
            char colour = ' ';
            for (int y = row - 3; y <= row + 3; ++y) {
                const Color32 p = picture.At(x, y);
                if (p.r > 200 && p.g > 200 && p.b > 180)
                    colour = 'W';
                else if (p.r > 200 && p.g < 90 && colour == ' ')
                    colour = 'R';
            }
            if (colour != ' ' && colour != last) seen += colour;
            last = colour;
        }
        return seen;
    }
};

TEST_F(PapiPictureTest, ShowsTwoRedAndTwoWhiteOnTheOuterGlideslope) {
    // From the left: the outermost unit, 17°, to the innermost, 23°.
    EXPECT_EQ(LightsSeenFrom(20), "WWRR");
}

TEST_F(PapiPictureTest, ShowsItsRedAsRedOverDaylitGround) {
    // Light added to the ground's would turn the red lamps pink.
    EXPECT_EQ(LightsSeenFrom(20, 400, Color{0.45f, 0.5f, 0.35f, 1}), "WWRR");
}

TEST_F(PapiPictureTest, LeavesTheGroundAsItIsSeenFromBehind) {
    const Image picture = PictureFrom(20, -400, Color{0.45f, 0.5f, 0.35f, 1});
    const Color32 ground = picture.At(0, 0);
    int marked = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) marked += picture.At(x, y) != ground;
    }
    EXPECT_EQ(marked, 0);
}

TEST_F(PapiPictureTest, KeepsItsFourLampsApartFromFarOut) {
    // 40 ft are two pixels from here, less than a lamp is wide.
    EXPECT_EQ(LightsSeenFrom(20, 2000), "WWRR");
}

/// Each unit turns white once the eye is above its own beam: 17°, 19°, 21° and 23° from the left.
class PapiBeamTest : public PapiPictureTest, public testing::WithParamInterface<std::pair<float, std::string>> {};

TEST_P(PapiBeamTest, TurnsEachUnitWhiteAboveItsOwnBeam) {
    const auto& [degrees, seen] = GetParam();
    EXPECT_EQ(LightsSeenFrom(degrees), seen);
}

INSTANTIATE_TEST_SUITE_P(Elevations, PapiBeamTest,
                         testing::Values(std::pair{15.0f, "RRRR"}, std::pair{18.0f, "WRRR"}, std::pair{20.0f, "WWRR"},
                                         std::pair{22.0f, "WWWR"}, std::pair{25.0f, "WWWW"}));

}  // namespace
}  // namespace qlor
