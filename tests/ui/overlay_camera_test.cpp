/*
 * Runs an overlay camera for a few frames at a time and checks where its render texture ends up:
 * as the camera's target, on the compositor layer and in the material. The tests set width and
 * height, run frames so that the overlay acts on them, then compare the three places. Weak
 * pointers show when a texture is released, since a shared pointer held by the test would keep it
 * alive.
 */
#include "ui/surface/overlay_camera.h"

#include "engine/render/components/camera.h"
#include "engine/render/components/compositor_layer.h"
#include "engine/render/resources/texture.h"
#include "engine/render/shading/material.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

/// A camera that draws into a texture for a layer and a material, as the menus' canvas camera does.
class OverlayCameraTest : public EngineTest {
protected:
    OverlayCameraTest() {
        SceneObject& object = SceneObject::Create("Canvas camera");
        camera = object.Add<Camera>({.orthographic = true});
        layer = SceneObject::Create("Layer").Add<CompositorLayer>();
        // The material's initialiser has run before this body, so it can be passed here. The layer
        // handle is empty until the line above fills it.
        overlay = object.Add<OverlayCamera>({.overlays = {layer}, .materials = {material}});
    }

    std::shared_ptr<Texture> Shown() const { return material->GetTexture(kMainTexture); }

    std::shared_ptr<Material> material = MakeUnlitMaterial(kWhite);
    Handle<Camera> camera;
    Handle<CompositorLayer> layer;
    Handle<OverlayCamera> overlay;
};

TEST_F(OverlayCameraTest, DrawsNothingUntilBothSidesAreSet) {
    // One side at zero is enough to stop drawing: 800 x 0 and 0 x 600 must behave like 0 x 0.
    for (const int2 size : {int2(0, 0), int2(800, 0), int2(0, 600)}) {
        overlay->width = size.x;
        overlay->height = size.y;
        RunFrames(2);
        EXPECT_FALSE(camera->IsEnabled()) << size.x << " x " << size.y;
        EXPECT_FALSE(camera->target);
        EXPECT_FALSE(layer->texture);
    }
}

TEST_F(OverlayCameraTest, MakesATextureOfTheSizeAndRenewsItOnlyWhenTheSizeChanges) {
    overlay->width = 1024;
    overlay->height = 540;
    RunFrames(1);
    ASSERT_TRUE(camera->target);
    std::shared_ptr<RenderTexture> first = camera->target;
    EXPECT_EQ(int2(first->Width(), first->Height()), int2(1024, 540));
    EXPECT_TRUE(camera->IsEnabled());
    // Half the height, 540 / 2 = 270, because an orthographic size measures from the centre to the
    // top edge.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 270) << "one canvas unit to a texel";
    EXPECT_EQ(layer->texture, first);
    EXPECT_EQ(Shown(), first);

    overlay->width = 1024;  // the same size again
    RunFrames(3);
    EXPECT_EQ(camera->target, first);

    // Taking the pointer out of `first` drops the test's own reference at the end of this
    // statement. Otherwise `old` could not expire below.
    const std::weak_ptr<RenderTexture> old = std::exchange(first, nullptr);
    overlay->height = 400;
    RunFrames(1);
    const std::shared_ptr<RenderTexture> second = camera->target;
    ASSERT_TRUE(second);
    EXPECT_EQ(int2(second->Width(), second->Height()), int2(1024, 400));
    EXPECT_EQ(layer->texture, second);
    EXPECT_EQ(Shown(), second);
    EXPECT_TRUE(old.expired()) << "the old texture is let go";
}

TEST_F(OverlayCameraTest, LetsGoOfItsTextureWhenDestroyed) {
    overlay->width = 256;
    overlay->height = 128;
    RunFrames(1);
    const std::weak_ptr<RenderTexture> texture = camera->target;
    ASSERT_FALSE(texture.expired());
    overlay->Destroy();
    RunFrames(1);
    EXPECT_FALSE(camera->target);
    EXPECT_FALSE(camera->IsEnabled());
    EXPECT_FALSE(layer->texture);
    EXPECT_TRUE(camera) << "the camera stays on its object";
}

TEST_F(OverlayCameraTest, LeavesALayerThatShowsAnotherPictureAlone) {
    overlay->width = 256;
    overlay->height = 128;
    RunFrames(1);
    const auto other = std::make_shared<RenderTexture>(RenderTextureOptions{.width = 8, .height = 8});
    // Both places now hold a foreign texture, so destroying the overlay must neither clear them
    // nor switch the camera off.
    layer->texture = other;
    camera->target = other;
    overlay->Destroy();
    RunFrames(1);
    EXPECT_EQ(layer->texture, other);
    EXPECT_EQ(camera->target, other);
    EXPECT_TRUE(camera->IsEnabled());
}

}  // namespace
}  // namespace qlor
