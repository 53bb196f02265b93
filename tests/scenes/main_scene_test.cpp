/*
 * Loads the main scene through the engine and checks what a build without developer switches
 * draws. The fixture registers the scenes, loads one and runs two frames, so the test sees a scene
 * already in motion. The test reaches the deck's material through the Debugging component, checks
 * that the deck model uses it, and then changes the stored switches to show that the material and
 * the global keyword stay as they were.
 */
#include "scenes/main_scene.h"

#include <gtest/gtest.h>

#include "app/debugging.h"
#include "app/settings/qlor_settings.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

/// The game's own scene, as a release build starts it.
class MainSceneTest : public EngineTest {
protected:
    MainSceneTest() {
        RegisterScenes();
        Scene::Get().Load("MainScene");
        RunFrames(2);
    }
};

TEST_F(MainSceneTest, TheFlightDeckIsDrawnWithTheReleaseParallaxAndSoftShadows) {
    ASSERT_FALSE(Debugging::EnabledInBuild()) << "a developer build applies the developers' values instead";
    const std::vector<Debugging*> debugging = Scene::Get().FindAll<Debugging>(Hidden::INCLUDE);
    ASSERT_EQ(debugging.size(), 1u);
    const std::shared_ptr<Material> material = debugging[0]->flightdeckMaterial;
    ASSERT_TRUE(material) << "the scene gives the developers' switches no flight deck";

    const std::vector<MeshRenderer*> renderers = Scene::Get().FindAll<MeshRenderer>(Hidden::INCLUDE);
    const auto deck = std::ranges::find(renderers, "Deck model", [](MeshRenderer* r) { return r->Object().name; });
    ASSERT_NE(deck, renderers.end()) << "the flight deck's model was not placed";
    // Compares shared pointers, so the deck must hold this very material and no other. That ties
    // the values read below to what is drawn.
    EXPECT_EQ((*deck)->materials, std::vector{material});
    EXPECT_FLOAT_EQ(material->GetFloat("_ParallaxStrength"), 2.5f);
    EXPECT_FLOAT_EQ(material->GetFloat("_ParallaxBias"), -0.2f);
    EXPECT_TRUE(Renderer::Get().globalKeywords.Has("VD_SOFT_SHADOWS"));

    // The stored switches keep their values and reach nothing.
    QlorSettings::Root().debugSettings.parallaxStrength = 7;
    QlorSettings::Root().debugSettings.flightdeckSoftShadows = QlorSettings::OFF;
    EXPECT_FLOAT_EQ(material->GetFloat("_ParallaxStrength"), 2.5f);
    EXPECT_TRUE(Renderer::Get().globalKeywords.Has("VD_SOFT_SHADOWS"));
}

}  // namespace
}  // namespace qlor
