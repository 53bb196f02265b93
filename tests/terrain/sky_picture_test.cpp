#include <cstdlib>

#include "engine/render/components/camera.h"
#include "engine/scene/scene_object.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "support/picture_test.h"
#include "support/terrain_parts.h"
#include "terrain/qlor_terrain.h"

namespace qlor {
namespace {

/// The sky alone, without tiles, seen from an eye at `height` metres over the equator looking `pitch` degrees down
/// toward the north, under a sun that stands `sunElevation` degrees over the eastern horizon. Set QLOR_PICTURES to
/// a folder to keep the pictures.
class SkyPictureTest : public PictureTest {
protected:
    SkyPictureTest() : PictureTest({.size = {64, 64}}) {}

    Image Look(double height, float pitch, float sunElevation, bool compute, const char* name) {
        FixedReferenceFrame& frame = *FixedReferenceFrame::INSTANCE();
        frame.SetFixedOrigin(frame.geoid.GeodeticToEcef(0, 0, height));
        camera.SetLocalRotation(FromEuler(pitch, 0, 0));
        sun.SetLocalRotation(
            LookRotation(-float3(std::cos(sunElevation * kDegToRad), std::sin(sunElevation * kDegToRad), 0)));
        terrain.useComputeShaders = compute;
        RunSeconds(0.25f);
        const Image picture = Shoot();
        if (const char* folder = std::getenv("QLOR_PICTURES")) SavePng(picture, Path(folder) / Format("{0}.png", name));
        return picture;
    }

    /// The mean colour (0 to 255 a channel) of the rows from `from` to `to`, fractions of the height from the bottom.
    static float3 MeanOfRows(const Image& picture, float from, float to) {
        float3 sum(0);
        int count = 0;
        for (int y = int(from * float(picture.height)); y < int(to * float(picture.height)); ++y) {
            for (int x = 0; x < picture.width; ++x, ++count) {
                const Color32 p = picture.At(x, y);
                sum += float3(p.r, p.g, p.b);
            }
        }
        return sum / float(count);
    }

    FixedReferenceFrame& frame = SceneObject::Create("World").Add<FixedReferenceFrame>();
    SceneObject& camera = Add(SceneObject::Create("Camera"));
    SceneObject& sun = SceneObject::Create("Sun");
    QLorTerrain& terrain = SceneObject::Create("Terrain").Add<QLorTerrain>(&sun, TerrainCollider());

private:
    static SceneObject& Add(SceneObject& object) {
        object.Add<Camera>({.farPlane = 1e8f});
        return object;
    }
};

TEST_F(SkyPictureTest, TheDaySkyIsBlueAboveAPaleHorizon) {
    terrain.drawTiles = false;
    terrain.SetEnabled(true);
    const Image day = Look(100, -30, 50, false, "sky_day");
    const float3 high = MeanOfRows(day, 0.8f, 1.0f), low = MeanOfRows(day, 0.2f, 0.3f);
    EXPECT_GT(high.z, high.x + 30) << "blue overhead";
    EXPECT_GT(high.z, 100);
    EXPECT_GT(low.x + low.y + low.z, high.x + high.y + high.z) << "paler toward the horizon";

    const Image night = Look(100, -30, -30, false, "sky_night");
    // By night only the air's faint glow is left, enough to show the horizon.
    const float3 dark = MeanOfRows(night, 0.2f, 1.0f);
    EXPECT_LT(dark.x + dark.y + dark.z, 0.25f * (high.x + high.y + high.z));
    EXPECT_GT(dark.z, dark.x);
}

TEST_F(SkyPictureTest, FromOrbitOnlyTheLimbGlows) {
    terrain.drawTiles = false;
    terrain.SetEnabled(true);
    // From 1,500 km the planet's horizon lies 36 degrees down, across the middle of the view.
    const Image orbit = Look(1.5e6, 36, 40, false, "sky_limb");
    const float3 space = MeanOfRows(orbit, 0.8f, 1.0f), limb = MeanOfRows(orbit, 0.45f, 0.6f);
    EXPECT_LT(space.x + space.y + space.z, 3);
    EXPECT_GT(limb.z, 20);
    EXPECT_GT(limb.z, limb.x);
}

// The compute path fills the dome's light over several steps into a texture; the direct material gathers the same
// light in its vertex stage. They share the shader code, so the pictures agree.
TEST_F(SkyPictureTest, TheComputePathDrawsWhatTheDirectPathDraws) {
    terrain.drawTiles = false;
    terrain.SetEnabled(true);
    const Image direct = Look(3000, -20, 10, false, "sky_direct");
    const Image procedural = Look(3000, -20, 10, true, "sky_procedural");
    EXPECT_TRUE(terrain.Sky().HasCompletePass());
    float difference = 0;
    for (int y = 0; y < direct.height; ++y) {
        for (int x = 0; x < direct.width; ++x) {
            const Color32 a = direct.At(x, y), b = procedural.At(x, y);
            difference += float(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b)) / 3;
        }
    }
    EXPECT_GT(MeanOfRows(direct, 0.5f, 1.0f).z, 80);
    EXPECT_LT(difference / float(direct.width * direct.height), 2);
}

}  // namespace
}  // namespace qlor
