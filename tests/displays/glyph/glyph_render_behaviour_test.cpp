/*
 * Runs glyph pages under a camera and counts the triangles of their mesh to see when drawings
 * appear, how baking splits them and what survives a failure. Render queues commands that reach
 * the mesh one frame later, so the tests run one more frame than they draw before looking at a
 * change. Bake has already run by the time Add returns, before any frame.
 */
#include "displays/glyph/glyph_render_behaviour.h"

#include <gtest/gtest.h>

#include "engine/core/error.h"
#include "engine/render/components/camera.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/resources/texture.h"
#include "engine/render/shading/material.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

/// A page that counts its frames and draws what the test asks.
class TestPage final : public GlyphRenderBehaviour {
public:
    using GlyphRenderBehaviour::GlyphRenderBehaviour;

    std::function<void(TestPage&)> draw = [](TestPage& page) { page.FillRect(0, 0, 1, 1); };
    int renders = 0;

private:
    void Render() override {
        ++renders;
        draw(*this);
    }
};

/// Bakes twice, and queues more that it never bakes.
struct BakingPage final : GlyphRenderBehaviour {
    using GlyphRenderBehaviour::GlyphRenderBehaviour;
    std::shared_ptr<Mesh> first, second;
    // Opens the bake call to the test, which uses it to ask for a mesh at the wrong time.
    std::shared_ptr<Mesh> Baked() { return GetBakedMesh(); }
    void Render() override {}
    void Bake() override {
        FillRect(0, 0, 1, 1);
        first = GetBakedMesh();
        FillRect(0, 0, 1, 1);
        FillRect(0, 0, 1, 1);
        // Each bake takes what was queued since the one before: one rectangle, 6 indices, for the
        // first mesh, and two, 12 indices, for the second.
        second = GetBakedMesh();
        FillRect(0, 0, 1, 1);
    }
};

class GlyphRenderBehaviourTest : public EngineTest {
protected:
    /// A page on the object of a camera that renders every frame.
    template <class Page = TestPage>
    static Page& AddPage() {
        SceneObject& object = SceneObject::Create("Page");
        // The camera draws none of the scene's layers, into a small texture of its own.
        object.Add<Camera>({.cullingMask = 0,
                            .target = std::make_shared<RenderTexture>(RenderTextureOptions{.width = 8, .height = 8})});
        auto atlas = std::make_shared<glyph::GlyphsDefinition>(glyph::CockpitGlyphs(nullptr));
        atlas->GlyphMaterial = MakeUnlitMaterial(kWhite);
        return object.Add<Page>(std::move(atlas));
    }
    static int Triangles(const TestPage& page) { return int(page.GlyphMesh().Data().indices.size() / 3); }
};

TEST_F(GlyphRenderBehaviourTest, DrawsEachFrameWhatItQueuedTheFrameBefore) {
    TestPage& page = AddPage();
    RunFrames(1);
    EXPECT_EQ(page.renders, 1);
    EXPECT_EQ(Triangles(page), 0);  // the first render draws an empty mesh
    // This drawing is queued in the second frame, whose mesh still comes from the first, and shows
    // in the third.
    page.draw = [](TestPage& p) { p.FillRect(0, 0, 1, 1), p.FillRect(0, 0, 1, 1); };
    RunFrames(1);
    EXPECT_EQ(Triangles(page), 2);  // last frame's one rectangle
    RunFrames(1);
    EXPECT_EQ(Triangles(page), 4);
    EXPECT_EQ(page.renders, 3);
}

TEST_F(GlyphRenderBehaviourTest, BakesIntoMeshesOfTheirOwnAndOnlyWhileBaking) {
    BakingPage& page = AddPage<BakingPage>();
    ASSERT_TRUE(page.first && page.second);
    EXPECT_NE(page.first, page.second);
    EXPECT_EQ(page.first->Data().indices.size(), 6u);
    EXPECT_EQ(page.second->Data().indices.size(), 12u);
    // Drawings show a frame late, so a single frame could miss a leftover of the bake.
    RunFrames(2);
    EXPECT_EQ(page.GlyphMesh().Data().indices.size(), 0u);  // what was queued after the last bake is dropped
    try {
        page.Baked();
        ADD_FAILURE() << "baked outside Bake()";
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Mesh baking is only allowed from within the Bake() callback");
    }
}

TEST_F(GlyphRenderBehaviourTest, AFailedFrameShowsWhatCameBeforeTheFailureAndTheNextIsWhole) {
    TestPage& page = AddPage();
    RunFrames(1);
    page.draw = [](TestPage& p) {
        p.FillRect(0, 0, 1, 1);
        p.DrawString("\xe2\x82\xac", GlyphRenderBehaviour::HorizontalAlignment::LEFT, 1);  // no euro sign in the atlas
        p.FillRect(0, 0, 1, 1);
    };
    // The first of these frames queues the broken drawing, the second shows it: one rectangle, cut
    // off at the string.
    RunFrames(2);
    EXPECT_EQ(Triangles(page), 2);
    page.draw = [](TestPage& p) { p.FillRect(0, 0, 1, 1), p.FillRect(0, 0, 1, 1), p.FillRect(0, 0, 1, 1); };
    RunFrames(2);
    EXPECT_EQ(Triangles(page), 6);
    // The broken drawing was queued in two frames and so failed twice, the second time in the
    // first frame after the change of draw, yet it is reported once.
    EXPECT_EQ(log.Warnings("drawing stopped early"), 1);  // once for each reason
}

}  // namespace
}  // namespace qlor
