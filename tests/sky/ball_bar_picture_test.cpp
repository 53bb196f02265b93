#include "engine/render/components/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "sky/airfield/airfield_lights.h"
#include "support/picture_test.h"

namespace qlor {
namespace {

/// The ball-bar lights from 150 m before the bar, this many metres above the line through the balls and the bar.
class BallBarPictureTest : public PictureTest {
protected:
    BallBarPictureTest() : PictureTest({.size = {640, 360}}) {
        // Clear air: the eye at the planet's surface, the sun overhead.
        Renderer::Get().globals.SetFloat("_EyeRadius", 6378137);
        Renderer::Get().globals.SetVector("_SunDirectionScene", float4(0, 1, 0, 0));
    }

    /// How many pixels the red balls stand above the white bar in the picture.
    float BallAboveBarSeenFrom(float metresAboveTheLine) {
        SceneObject& runway = SceneObject::Create("Runway");
        AddLightPoints(runway, "Ball-bar", MakeLightPointMesh(PointCloudSources::BallBarLights(), 3, float3(0)));
        const float3 ball{-61, 2.6096f, -1615.44f}, bar{-61, 6.572f, -1767.84f};
        const float3 along = glm::normalize(bar - ball);
        const float3 eye = bar + along * 150.0f + float3(0, metresAboveTheLine, 0);
        SceneObject::Create("Camera", {.position = eye, .rotation = LookRotation(glm::normalize(bar - eye))})
            .Add<Camera>({.farPlane = 5000});
        RunFrames(2);
        const Image picture = Shoot();
        if (const char* folder = std::getenv("QLOR_PICTURES"))
            SavePng(picture, Path(folder) / Format("ball_bar_{0}.png", metresAboveTheLine));
        float red = 0, redCount = 0, white = 0, whiteCount = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const Color32 p = picture.At(x, y);
                if (p.r > 200 && p.g > 200 && p.b > 200) {
                    white += float(y);
                    ++whiteCount;
                } else if (p.r > 200 && p.b < 160) {
                    red += float(y);
                    ++redCount;
                }
            }
        }
        EXPECT_GT(redCount, 0);
        EXPECT_GT(whiteCount, 0);
        // Rows count up the picture.
        return red / std::max(redCount, 1.0f) - white / std::max(whiteCount, 1.0f);
    }
};

TEST_F(BallBarPictureTest, TheBallLinesUpWithTheBarOnTheInnerGlideslope) {
    EXPECT_NEAR(BallAboveBarSeenFrom(0), 0, 1.5f);
}

TEST_F(BallBarPictureTest, TheBallStandsAboveTheBarWhenHigh) { EXPECT_GT(BallAboveBarSeenFrom(6), 4); }

TEST_F(BallBarPictureTest, TheBallStandsBelowTheBarWhenLow) { EXPECT_LT(BallAboveBarSeenFrom(-6), -4); }

}  // namespace
}  // namespace qlor
