#include <cstdlib>
#include <optional>

#include "engine/render/components/camera.h"
#include "engine/scene/scene_object.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "scenes/titles/titles.h"
#include "support/picture_test.h"
#include "support/terrain_parts.h"
#include "terrain/qlor_terrain.h"

namespace qlor {
namespace {

/// The planet seen from 1,500 km over the equator, looking north at the horizon, under an overhead sun, with the
/// menus' starfield around the viewer. Set QLOR_PICTURES to a folder to keep the picture.
class TerrainPictureTest : public PictureTest {
protected:
    TerrainPictureTest() : PictureTest({.size = {96, 96}}) {
        FixedReferenceFrame& frame = SceneObject::Create("World").Add<FixedReferenceFrame>();
        frame.SetFixedOrigin(frame.geoid.GeodeticToEcef(0, 0, kHeight));
        SceneObject::Create("Camera", {.rotation = FromEuler(kPitchDown, 0, 0)}).Add<Camera>({.farPlane = 1e8f});
    }

    /// The mean brightness (0 to 255) of the rows from `from` to `to`, fractions of the height from the bottom.
    static float MeanOfRows(const Image& picture, float from, float to) {
        float sum = 0;
        int count = 0;
        for (int y = int(from * float(picture.height)); y < int(to * float(picture.height)); ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const Color32 pixel = picture.At(x, y);
                sum += (float(pixel.r) + float(pixel.g) + float(pixel.b)) / 3;
                ++count;
            }
        }
        return sum / float(count);
    }

    static constexpr double kHeight = 1.5e6;
    static constexpr float kPitchDown = 36;  ///< Degrees: the horizon lies across the middle of the view.
};

TEST_F(TerrainPictureTest, TheGlobeFillsTheViewBelowTheHorizonInFrontOfTheStarfield) {
    BuildStarfield();
    QLorTerrain& terrain = SceneObject::Create("Terrain").Add<QLorTerrain>(OverheadSun(), TerrainCollider());
    terrain.SetEnabled(true);
    RunSeconds(0.5f);  // The first steps list the tiles; the frames after draw them.
    const Image picture = Shoot();
    if (const char* folder = std::getenv("QLOR_PICTURES")) SavePng(picture, Path(folder) / "terrain_from_orbit.png");

    // From 1,500 km the horizon lies 36 degrees down: below it the lit ground, above it the starfield.
    const float ground = MeanOfRows(picture, 0.0f, 0.15f), sky = MeanOfRows(picture, 0.85f, 1.0f);
    EXPECT_GT(ground, 80) << "sky " << sky;
    EXPECT_LT(sky, 50) << "ground " << ground;

    terrain.drawTiles = false;
    RunSeconds(0.5f);
    EXPECT_LT(MeanOfRows(Shoot(), 0.0f, 0.15f), 50) << "without tiles the view down is as dark as the sky";
}

// The compute path draws the vertices its kernel placed when the tiles were listed; the curved path places the same
// grid points in its vertex stage every frame. With the same code on both sides the pictures agree.
TEST_F(TerrainPictureTest, TheComputePathDrawsWhatTheCurvedPathDraws) {
    QLorTerrain& terrain = SceneObject::Create("Terrain").Add<QLorTerrain>(OverheadSun(), TerrainCollider());
    terrain.SetEnabled(true);
    std::optional<Image> pictures[2];
    for (bool compute : {true, false}) {
        terrain.useComputeShaders = compute;
        RunSeconds(0.5f);
        pictures[compute] = Shoot();
    }
    const Image& procedural = *pictures[1];
    const Image& curved = *pictures[0];
    EXPECT_GT(MeanOfRows(procedural, 0.0f, 0.15f), 80);
    float difference = 0;
    for (int y = 0; y < curved.height; ++y) {
        for (int x = 0; x < curved.width; ++x) {
            const Color32 a = curved.At(x, y), b = procedural.At(x, y);
            difference += float(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b)) / 3;
        }
    }
    EXPECT_LT(difference / float(curved.width * curved.height), 2);
}

}  // namespace
}  // namespace qlor
