#include <cstdlib>
#include <optional>

#include "engine/core/asset_bundle.h"
#include "engine/render/components/camera.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "scenes/titles/titles.h"
#include "support/picture_test.h"
#include "support/terrain_parts.h"
#include "terrain/qlor_terrain.h"

namespace qlor {
namespace {

/// The mean brightness (0 to 255) of the rows from `from` to `to`, fractions of the height from the bottom.
float MeanOfRows(const Image& picture, float from, float to) {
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

/// The planet seen from 1,500 km over the equator, looking north at the horizon, under an overhead sun, with the
/// menus' starfield around the viewer. Set QLOR_PICTURES to a folder to keep the picture.
class TerrainPictureTest : public PictureTest {
protected:
    TerrainPictureTest() : PictureTest({.size = {96, 96}}) {
        FixedReferenceFrame& frame = SceneObject::Create("World").Add<FixedReferenceFrame>();
        frame.SetFixedOrigin(frame.geoid.GeodeticToEcef(0, 0, kHeight));
        SceneObject::Create("Camera", {.rotation = FromEuler(kPitchDown, 0, 0)}).Add<Camera>({.farPlane = 1e8f});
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

/// The flat world seen from 40 m over its plane, looking south a little down toward the horizon, under a sun low behind
/// the viewer's right, over one level-10 colour tile of fields in two greens: 256 texels that span 39 km.
class FlatWorldPictureTest : public PictureTest {
protected:
    FlatWorldPictureTest() : PictureTest({.size = {96, 96}}) {
        Image fields(256, 256);
        for (int y = 0; y < fields.height; ++y) {
            for (int x = 0; x < fields.width; ++x) {
                const bool dark = ((x / 2) * 7 + (y / 2) * 13) % 5 < 2;
                fields.At(x, y) = dark ? Color32{52, 78, 38, 255} : Color32{128, 140, 82, 255};
            }
        }
        AssetBundle::Save(bundles / "terrain_flat.obb", {{"mercator/10/512/512/color.png", EncodePng(fields)}});
        SceneObject::Create("World").Add<FixedReferenceFrame>(GeoidAsset{}, true).SetFixedOrigin({19000, 40, -2000});
        SceneObject::Create("Camera", {.rotation = FromEuler(12, 180, 0)})
            .Add<Camera>({.clearColor = {0.45f, 0.6f, 0.8f}, .nearPlane = 1, .farPlane = 2e5f});
    }

    TemporaryFolder bundles;
};

TEST_F(FlatWorldPictureTest, ShowsItsFieldsHazedTowardTheHorizonUnderTheClearColour) {
    Handle<SceneObject> sun =
        &SceneObject::Create("Sun", {.rotation = LookRotation(glm::normalize(float3(-0.5f, -0.45f, -0.75f)))});
    QLorTerrain& terrain = SceneObject::Create("Terrain").Add<QLorTerrain>(sun, TerrainCollider(), bundles.Get());
    terrain.SetEnabled(true);
    RunSeconds(0.5f);
    const Image picture = Shoot();
    if (const char* folder = std::getenv("QLOR_PICTURES")) SavePng(picture, Path(folder) / "flat_world.png");

    // Below the horizon, 12 degrees up the picture from its middle, the fields; above it, no sky but the clear colour.
    const Color32 sky = picture.At(48, 90);
    EXPECT_TRUE(Looks(sky, {178, 203, 231}, 3)) << Format("{0} {1} {2}", sky.r, sky.g, sky.b);
    float darkest = 255, brightest = 0;
    for (int y = 2; y < 30; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Color32 pixel = picture.At(x, y);
            EXPECT_GT(pixel.g, pixel.b) << "green fields, at " << x << ", " << y;
            darkest = std::min(darkest, float(pixel.g));
            brightest = std::max(brightest, float(pixel.g));
        }
    }
    EXPECT_GT(brightest - darkest, 20) << "the fields show apart near the eye";
    EXPECT_GT(MeanOfRows(picture, 0.5f, 0.6f), MeanOfRows(picture, 0.0f, 0.1f)) << "the far ground is hazed";
}

}  // namespace
}  // namespace qlor
