#include <epoxy/gl.h>

#include "engine/render/components/camera.h"
#include "engine/render/components/compositor_layer.h"
#include "engine/render/gl/surfaceless_context.h"
#include "support/picture_test.h"

namespace qlor {
namespace {

/// Has one pixel for each eye: the left in a framebuffer that applies the sRGB curve and the right in one that does
/// not. It composites flat layers only.
class OnePixelHeadset final : public Headset {
public:
    // The members are built before this body runs, so mContext exists by the first GL call. The
    // head is raised by 0.5 and turned 90 degrees about y, so that poses mixing up head and scene
    // space give wrong numbers.
    OnePixelHeadset() {
        mState.head = {{0, 0.5f, 0}, FromEuler(0, 90, 0)};
        for (bool srgb : {true, false}) {
            GLuint colors = 0, framebuffer = 0;
            glGenRenderbuffers(1, &colors);
            glBindRenderbuffer(GL_RENDERBUFFER, colors);
            glRenderbufferStorage(GL_RENDERBUFFER, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, 1, 1);
            glGenFramebuffers(1, &framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colors);
            mTargets.push_back({framebuffer, srgb});
            mState.eyes.push_back({.pose = mState.head, .size = {1, 1}});
        }
    }

    // Leaves the eye's framebuffer bound. The bytes come back as stored, with the sRGB curve
    // already applied if the colours are right.
    Color32 Shown(int eye) const {
        Color32 pixel;
        glBindFramebuffer(GL_FRAMEBUFFER, mTargets[eye].framebuffer);
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
        return pixel;
    }

    bool visible = true;
    std::vector<HeadsetLayer> layers;

private:
    void Sample(float) override {}
    void Recenter() override {}
    float RefreshRate() const override { return 72; }
    bool HasDisplay() const override { return true; }
    bool Composites(LayerShape shape) const override { return shape == LayerShape::Flat; }
    // An empty span tells the engine that there is no eye to draw for.
    std::span<const EyeTarget> BeginDrawing() override { return std::span(mTargets).first(visible ? 2 : 0); }
    // Copies the layers so that they can be examined after the frame, when the span may no longer
    // be valid.
    void EndDrawing(std::span<const HeadsetLayer> shown) override { layers.assign(shown.begin(), shown.end()); }

    SurfacelessContext mContext;
    std::vector<EyeTarget> mTargets;
};

class PresentingTest : public EngineTest {
protected:
    PresentingTest() {
        engine.reset();
        engine.emplace(Engine::Options{.dataFolder = data.Get(), .headset = headset});
    }

    // Initialized before the constructor's body, which passes it to the new engine.
    std::shared_ptr<OnePixelHeadset> headset = std::make_shared<OnePixelHeadset>();
};

TEST_F(PresentingTest, EitherKindOfFramebufferGetsTheSameColours) {
    constexpr Color32 kOchre{200, 120, 8};
    // The clear colour is given in linear light, so the curve must be applied exactly once for
    // each eye: by the framebuffer on the left, by the engine on the right. The blue of 8 lies on
    // the curve's straight part near black, the other channels on its power part.
    SceneObject::Create("Camera").Add<Camera>({.clearColor = ToLinear(kOchre)});
    RunFrames(1);
    for (int eye : {0, 1}) EXPECT_TRUE(Looks(headset->Shown(eye), kOchre, 1)) << eye;
}

TEST_F(PresentingTest, HandsOverTheLayersThatTheHeadsetCanShowAndDrawsTheRest) {
    // The offset of 100 must not show up in the layer's pose, which is relative to the headset's
    // own space.
    SceneObject& head = SceneObject::Create("Camera", {.position = {100, 0, 0}});
    head.Add<Camera>();
    const auto green = std::make_shared<Texture>(Image(1, 1, {0, 255, 0}));
    head.AddChild("Flat", {.position = {0, 0, 2}, .scale = {3, 4, 1}})
        .Add<CompositorLayer>({.texture = green, .opacity = 0.5f});
    head.AddChild("Curved").Add<CompositorLayer>({.shape = LayerShape::Cylinder, .texture = green});
    RunFrames(1);

    ASSERT_EQ(headset->layers.size(), 1u);
    const HeadsetLayer& flat = headset->layers[0];
    // The layer is 2 ahead of a head that looks along +x from (0, 0.5, 0), hence (2, 0.5, 0). Its
    // size comes from the object's scale.
    EXPECT_TRUE(Near(flat.pose.position, {2, 0.5f, 0}));
    EXPECT_TRUE(Near(flat.pose.rotation * kForward, kRight));
    EXPECT_TRUE(Near(flat.size, {3, 4}));
    EXPECT_EQ(flat.tint.a, 0.5f);
    EXPECT_TRUE(glIsTexture(flat.texture));
    // The headset declines cylinders, so the engine draws this one into the eye itself, and its
    // green fills the pixel.
    EXPECT_TRUE(Looks(headset->Shown(0), {0, 255, 0}));

    headset->visible = false;
    RunFrames(1);
    EXPECT_EQ(Renderer::Get().LastFrame().drawCalls, 0);
}

}  // namespace
}  // namespace qlor
