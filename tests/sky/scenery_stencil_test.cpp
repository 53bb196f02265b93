#include "sky/scenery_stencil.h"

#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/resources/shapes.h"
#include "support/picture_test.h"
#include "terrain/terrain_decal.h"

namespace qlor {
namespace {

/// A small blue square of what covers the scenery, drawn first, and behind it in drawing order but nearer to the eye
/// a red square of scenery three times as wide: only the stencil can keep the red from the middle.
class SceneryStencilTest : public PictureTest {
protected:
    SceneryStencilTest() {
        const auto cover =
            MakeUnlitMaterial({0, 0, 1}, {}, RenderState{.queue = kOpaqueQueue - 1, .stencil = kCoversScenery});
        SceneObject::Create("Deck", {.position = {0, 0, 5}})
            .Add<MeshRenderer>({std::make_shared<Mesh>(MakeQuad({1, 1})), {cover}});
        const auto scenery = MakeUnlitMaterial({1, 0, 0});
        scenery->state.stencil = SceneryStencil();
        SceneObject::Create("Scenery", {.position = {0, 0, 3}})
            .Add<MeshRenderer>({std::make_shared<Mesh>(MakeQuad({3, 3})), {scenery}});
        SceneObject::Create("Eye").Add<Camera>({.target = picture, .orthographic = true, .orthographicSize = 2});
    }

    Image Take() {
        Shoot();
        return Renderer::Get().ReadPixels(*picture);
    }

    std::shared_ptr<RenderTexture> picture =
        std::make_shared<RenderTexture>(RenderTextureOptions{32, 32, TextureFormat::Rgba8, true});
};

TEST_F(SceneryStencilTest, TheSceneryIsLeftOutWhereItIsCoveredOnlyWhileThePlanetCameraAsks) {
    PlanetCameraStencilUtil& util = SceneObject::Create("Planet camera").Add<PlanetCameraStencilUtil>();
    Image image = Take();
    EXPECT_TRUE(Looks(image.At(16, 16), {0, 0, 255})) << "covered";
    EXPECT_TRUE(Looks(image.At(16, 6), {255, 0, 0})) << "beside the cover";

    util.SetEnabled(false);
    image = Take();
    EXPECT_TRUE(Looks(image.At(16, 16), {255, 0, 0}));
    EXPECT_TRUE(Looks(image.At(16, 6), {255, 0, 0}));
}

}  // namespace
}  // namespace qlor
