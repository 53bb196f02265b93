#include "engine/sample_scene.h"

#include <cstdlib>

#include "engine/scene/scene_object.h"
#include "support/picture_test.h"

namespace qlor {
namespace {

/// The engine's sample scene. Set QLOR_PICTURES to a folder to keep the pictures and look at them.
class SampleSceneTest : public PictureTest {
protected:
    /// The middle of the pixels that hiding `part` changes, in fractions of the picture.
    float2 Locate(SceneObject& part) {
        const Image with = Shoot();
        part.SetActive(false);
        const Image without = Shoot();
        float3 sum(0);
        for (int y = 0; y < with.height; ++y) {
            for (int x = 0; x < with.width; ++x) {
                if (with.At(x, y) != without.At(x, y)) sum += float3(x, y, 1);
            }
        }
        return float2(sum) / sum.z / float2(with.width, with.height);
    }
};

TEST_F(SampleSceneTest, ShowsEachPartInItsPlace) {
    const char* folder = std::getenv("QLOR_PICTURES");
    for (bool stereo : {false, true}) {
        UseDisplay({.size = folder ? int2(1280, 720) : int2(320, 180), .stereo = stereo});
        const SampleScene parts = BuildSampleScene(data.Get());
        RunSeconds(2);
        if (folder) SavePng(Shoot(), Path(folder) / (stereo ? "sample_stereo.png" : "sample_mono.png"));
        if (stereo) continue;

        EXPECT_GT(Locate(parts.smoke).x, 0.6f);
        EXPECT_LT(Locate(parts.model).x, 0.4f);
        EXPECT_LT(Locate(parts.floor).y, 0.4f);
        EXPECT_GT(Locate(parts.sign).y, 0.6f);
        EXPECT_TRUE(Looks(Shoot().At(0, 0), ToSrgb(kBlack), 40));
    }
}

}  // namespace
}  // namespace qlor
