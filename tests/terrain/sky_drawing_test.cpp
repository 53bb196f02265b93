#include "terrain/sky_drawing.h"

#include <cmath>

#include "support/engine_test.h"

namespace qlor::terrain {
namespace {

TEST(SkyMeshGeometry, HasItsRingsSkirtAndZenith) {
    const struct {
        SkyMeshParameters parameters;
        size_t vertices, indices;
        int padded;
    } domes[] = {{{}, 2049, 12192, 2176}, {{16, 256, 6}, 4097, 23808, 4224}, {{64, 64, 2}, 4097, 24384, 4224}};
    for (const auto& [parameters, vertices, indices, padded] : domes) {
        const SkyMeshGeometry dome(parameters);
        EXPECT_EQ(dome.vertices.size(), vertices) << parameters.rings;
        EXPECT_EQ(dome.indices.size(), indices) << parameters.rings;
        for (uint32_t index : dome.indices) ASSERT_LT(index, vertices);
        EXPECT_EQ(dome.vertices.back(), float3(0, 1, 0));
        EXPECT_EQ(dome.vertices.front(), float3(-1, SkyMeshGeometry::kSkirtHeight, 0));
        // Ring 1 is the horizon; with an exponent the rings crowd toward it.
        const size_t segments = size_t(parameters.segments);
        EXPECT_EQ(dome.vertices[segments].y, 0) << parameters.rings;
        const float second = dome.vertices[2 * segments].y;
        EXPECT_NEAR(second, std::pow(1.0f / float(parameters.rings - 1), parameters.horizonExponent), 1e-7f);
        SkyDrawing drawing(parameters);
        EXPECT_EQ(drawing.ComputeVertexCount(), padded);
    }
}

TEST(SkyEye, PutsThePlanetsHorizonBelowTheEye) {
    const double3 dims(6'378'137.0, 6'356'752.3, 6'378'137.0);
    const float3 sun(0, 1, 0);
    EXPECT_EQ(SkyEye::At({dims.x, 0, 0}, dims, sun).horizonStart, 0) << "on the surface";
    EXPECT_EQ(SkyEye::At({0, dims.y - 100, 0}, dims, sun).horizonStart, 0) << "below it";
    EXPECT_EQ(SkyEye::At(double3(NAN), dims, sun).horizonStart, 0) << "nowhere";
    const SkyEye orbit = SkyEye::At({0, 0, 2 * dims.x}, dims, sun);
    EXPECT_NEAR(orbit.horizonStart, -std::acos(0.5f), 1e-6f);
    EXPECT_NEAR(orbit.eyeRadius, 2 * dims.x, 1);
    // The pole lies on the sphere of the equator's radius.
    EXPECT_NEAR(SkyEye::At({0, dims.y * 2, 0}, dims, sun).eyeRadius, 2 * dims.x, 1);
}

class SkyDrawingTest : public EngineTest {};

TEST_F(SkyDrawingTest, FillsTheBackgroundTextureOverStepsAndThenShowsIt) {
    SkyDrawing sky;  // 17 groups.
    const SkyEye eye{.eyeRadius = 6.4e6f};
    const std::shared_ptr<RenderTexture> first = sky.BackgroundTexture();
    sky.PrerenderSky(eye, 16);
    EXPECT_EQ(sky.SkyIndex(), 16);
    EXPECT_FALSE(sky.HasCompletePass());
    EXPECT_EQ(sky.BackgroundTexture(), first);
    sky.PrerenderSky(eye, 16);
    EXPECT_EQ(sky.SkyIndex(), 0);
    EXPECT_TRUE(sky.HasCompletePass());
    EXPECT_EQ(sky.ActiveTexture(), first);
    EXPECT_EQ(sky.ProceduralMaterial().GetTexture("_Data"), first);
    EXPECT_EQ(sky.Kernel().GetTexture("_Data"), sky.BackgroundTexture());
}

// A dome rebuilt in the middle of a pass starts the pass again on its new textures, and until that pass is done the
// direct material draws it: the procedural one would show a texture that was never filled.
TEST_F(SkyDrawingTest, ARebuiltDomeStartsItsPassAgain) {
    SkyDrawing sky({16, 256, 6});  // 33 groups.
    const SkyEye eye{.eyeRadius = 6.4e6f};
    sky.PrerenderSky(eye, 32);
    sky.PrerenderSky(eye, 32);
    sky.PrerenderSky(eye, 32);
    EXPECT_EQ(sky.SkyIndex(), 32);
    EXPECT_TRUE(sky.HasCompletePass());
    sky.SetMesh({});
    EXPECT_EQ(sky.SkyIndex(), 0);
    EXPECT_FALSE(sky.HasCompletePass());
    sky.PrerenderSky(eye, 16);
    EXPECT_EQ(sky.SkyIndex(), 16) << "the whole of the new pass is still to come";
    sky.PrerenderSky(eye, 16);
    EXPECT_TRUE(sky.HasCompletePass());
}

}  // namespace
}  // namespace qlor::terrain
