/*
 * Renders a red square through a small orthographic camera and reads pixels back to check
 * full-screen passes, then checks a texture that a component fills without a camera of its own.
 * The fixture builds the scene for each test, and Take draws one picture from whatever state the
 * test has left. The pass test runs the same steps for both kinds of pass on one camera, so a pass
 * left on would leak into the next round.
 */
#include "sky/passes/full_screen_passes.h"

#include <cstdlib>

#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/resources/shapes.h"
#include "support/picture_test.h"

namespace qlor {
namespace {

/// A red square filling the middle of a camera's picture, on black.
class FullScreenPassTest : public PictureTest {
protected:
    FullScreenPassTest() {
        SceneObject::Create("Square", {.position = {0, 0, 5}})
            .Add<MeshRenderer>({std::make_shared<Mesh>(MakeQuad({2, 2})), {MakeUnlitMaterial({1, 0, 0})}});
        eye = &SceneObject::Create("Eye").Add<Camera>({.target = picture, .orthographic = true, .orthographicSize = 2});
        tint->SetColor(kMainColor, kWhite);
        tint->SetFloat("_Amount", 1);
    }

    Image Take(std::string_view name) {
        Shoot();
        Image image = Renderer::Get().ReadPixels(*picture);
        if (const char* folder = std::getenv("QLOR_PICTURES")) SavePng(image, Path(folder) / Format("{0}.png", name));
        return image;
    }

    // Member initialisers run before the constructor's body, which already hands picture to the
    // camera and colours tint.
    std::shared_ptr<RenderTexture> picture =
        std::make_shared<RenderTexture>(RenderTextureOptions{32, 32, TextureFormat::Rgba8, true});
    std::shared_ptr<Material> tint = MakeMaterial("passes/tint");
    Camera* eye = nullptr;
};

TEST_F(FullScreenPassTest, APassTurnsThePictureGreyWhileItIsEnabled) {
    for (const bool overlay : {false, true}) {
        SCOPED_TRACE(overlay ? "overlay" : "post-processing");
        SceneObject& object = eye->Object();
        // The cast gives both arms of the conditional one pointer type.
        Component* pass = overlay ? static_cast<CameraPass*>(&object.Add<OverlayPostprocessingEffect>({tint}))
                                  : &object.Add<PostProcessing>({tint});
        const Image grey = Take("tinted");
        EXPECT_TRUE(Looks(grey.At(16, 16), {54, 54, 54}, 3));  // The brightness of pure red.
        EXPECT_TRUE(Looks(grey.At(1, 1), {0, 0, 0}));

        pass->SetEnabled(false);
        EXPECT_TRUE(eye->effects.empty());
        EXPECT_TRUE(Looks(Take("untinted").At(16, 16), {255, 0, 0}));
        pass->Object().Add<OverlayPostprocessing>();  // Changes nothing.
        EXPECT_TRUE(Looks(Take("untinted").At(16, 16), {255, 0, 0}));
    }
}

TEST_F(FullScreenPassTest, ATextureIsFilledOnceBeforeTheFirstFrame) {
    const auto gradient = MakeMaterial("passes/gradient");
    gradient->SetColor(kMainColor, {0, 1, 0});
    gradient->SetColor("_BottomColor", {0, 0, 1});
    const auto texture = std::make_shared<RenderTexture>(RenderTextureOptions{8, 8, TextureFormat::Rgba8});
    SceneObject::Create("Filler").Add<RenderToRenderTexture>({.renderTexture = texture, .material = gradient});
    RunFrames(1);
    // A second fill would show this white: row 7 would then read about (239, 239, 255).
    gradient->SetColor(kMainColor, {1, 1, 1});
    RunFrames(1);

    const Image filled = Renderer::Get().ReadPixels(*texture);
    // Row centres lie at (y + 0.5) / 8 of the height. Row 0, the bottom, takes 1/16 of the green,
    // 255 / 16 = 16, and 15/16 of the blue, 239; row 7 is the reverse.
    EXPECT_TRUE(Looks(filled.At(3, 0), {0, 16, 239}, 3));
    EXPECT_TRUE(Looks(filled.At(3, 7), {0, 239, 16}, 3));
}

}  // namespace
}  // namespace qlor
