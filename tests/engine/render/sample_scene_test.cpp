#include "engine/sample_scene.h"

#include <cstdlib>

#include "engine/headset/headset.h"
#include "engine/scene/scene_object.h"
#include "support/picture_test.h"

namespace qlor {
namespace {

/// One of everything that the renderer draws. Set QLOR_PICTURES to a folder to keep the pictures and look at them.
class SampleSceneTest : public PictureTest {
protected:
    /// The middle of the pixels that hiding `part` changes, in each eye's picture, in its pixels from the bottom left.
    std::vector<float2> LocateInEyes(SceneObject& part, int eyes) {
        const Image with = Shoot();
        part.SetActive(false);
        const Image without = Shoot();
        part.SetActive(true);
        const int width = with.width / eyes;
        std::vector<float3> sums(size_t(eyes), float3(0));
        for (int y = 0; y < with.height; ++y) {
            for (int x = 0; x < with.width; ++x) {
                if (with.At(x, y) != without.At(x, y)) sums[size_t(x / width)] += float3(x % width, y, 1);
            }
        }
        std::vector<float2> middles;
        for (const float3& sum : sums) middles.push_back(float2(sum) / sum.z);
        return middles;
    }

    /// The same, in fractions of the one picture.
    float2 Locate(SceneObject& part) {
        const Image picture = Shoot();
        return LocateInEyes(part, 1)[0] / float2(picture.width, picture.height);
    }

    /// How much further right the left eye sees a point `depth` metres ahead than the right eye does, in pixels.
    static float DisparityAt(float depth) {
        const Eye& eye = Headset::Get().Eyes()[0];
        return 0.064f / depth * float(eye.size.x) / (eye.fieldOfView.right - eye.fieldOfView.left);
    }
};

TEST_F(SampleSceneTest, ShowsEachPartInItsPlace) {
    const char* folder = std::getenv("QLOR_PICTURES");
    for (bool stereo : {false, true}) {
        UseDisplay({.size = folder ? int2(1280, 720) : int2(320, 180), .stereo = stereo});
        const SampleScene parts = BuildSampleScene(data.Get());
        RunSeconds(2);
        if (folder) SavePng(Shoot(), Path(folder) / (stereo ? "sample_stereo.png" : "sample_mono.png"));
        if (stereo) {
            parts.smoke.SetActive(false);  // It moves from one picture to the next.
            // Nearer things lie further apart in the two pictures, and none is turned the wrong way.
            const std::vector<float2> model = LocateInEyes(parts.model, 2);
            const std::vector<float2> title = LocateInEyes(parts.signCanvas.Child("Title"), 2);
            // The model reaches from 2.7 m to 1.5 m away, the sign is 4 m away all along.
            EXPECT_GT(model[0].x - model[1].x, DisparityAt(2.7f));
            EXPECT_LT(model[0].x - model[1].x, DisparityAt(1.5f));
            EXPECT_NEAR(title[0].x - title[1].x, DisparityAt(4), DisparityAt(4) * 0.2f);
            EXPECT_NEAR(model[0].y, model[1].y, 1);
            EXPECT_LT(title[0].x, 0.5f * float(Headset::Get().Eyes()[0].size.x)) << "the title is on the left";
            const std::vector<float2> near = LocateInEyes(parts.nearLabel, 2);
            EXPECT_GT(near[0].x - near[1].x, DisparityAt(0.6f));
            continue;
        }
        EXPECT_GT(Locate(parts.smoke).x, 0.6f);
        EXPECT_LT(Locate(parts.model).x, 0.4f);
        EXPECT_LT(Locate(parts.floor).y, 0.4f);
        EXPECT_GT(Locate(parts.sign).y, 0.6f);
        EXPECT_TRUE(Looks(Shoot().At(0, 0), ToSrgb(kBlack), 40));

        parts.smoke.SetActive(false);
        // The sign's texts lie where its layout puts them, the right way round, and the masked one within its window.
        const float2 title = Locate(parts.signCanvas.Child("Title")),
                     paragraph = Locate(parts.signCanvas.Child("Paragraph"));
        const float2 masked = Locate(parts.signCanvas.Child("Masked")),
                     accents = Locate(parts.signCanvas.Child("Accents"));
        EXPECT_LT(title.x, 0.5f);
        EXPECT_GT(paragraph.x, 0.5f);
        EXPECT_GT(title.y, accents.y);
        EXPECT_GT(accents.y, masked.y);
        EXPECT_LT(masked.x, title.x) << "only the start of the masked line shows";
    }
}

}  // namespace
}  // namespace qlor
