/*
 * Checks how views share one HUD, how the HUD's glass and jitter behave, and how its mesh is
 * redrawn. Views that are enabled while the HUD works add to a common count, which keeps the HUD
 * active until the last of them is disabled. The instrument failure is read when a view is enabled
 * or reinitialised, so the tests change the setting first and then call one of these. The redraw
 * tests use a HUD that is active from the start and compare its mesh between frames.
 */
#include "displays/hud/hud_overlay.h"

#include <gtest/gtest.h>

#include "displays/hud/hud_behaviour.h"
#include "engine/render/components/compositor_layer.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/shading/material.h"
#include "engine/scene/scene_object.h"
#include "support/settings_test.h"

namespace qlor {
namespace {

using Failure = QlorSettings::InstrumentFailure;
using Comfort = QlorSettings::ComfortRating;

/// A HUD, hidden as the scene starts, and views that show it.
class HudOverlayTest : public SettingsTest {
protected:
    HudOverlayTest() {
        hud = SceneObject::Create("HUD").Add<HudBehaviour>();
        // The HUD starts inactive, so a later HudShown() that is true can only come from a view
        // having switched it on.
        hud->Object().SetActive(false);
        lens = SceneObject::Create("Lens", {.active = false});
    }

    /// A disabled view: it is enabled by the test.
    HUDOverlay& View(bool external) {
        SceneObject& object = SceneObject::Create(external ? "External" : "Internal");
        // The layer is added before the overlay, which sets the layer's type and switches it on
        // and off.
        object.Add<CompositorLayer>();
        HUDOverlay& overlay =
            object.Add<HUDOverlay>(HUDOverlay::Setup{.hud = hud, .externalLens = lens, .isExternal = external});
        // Left disabled, so that a test decides in which order the views are enabled and what the
        // failure setting is at that moment.
        overlay.SetEnabled(false);
        return overlay;
    }
    static bool LayerOn(const HUDOverlay& overlay) { return overlay.Object().Get<CompositorLayer>().IsEnabled(); }
    bool HudShown() const { return hud->Object().IsActive(); }

    Handle<HudBehaviour> hud;
    Handle<SceneObject> lens;
};

TEST_F(HudOverlayTest, TheHudStaysWhileAnyViewThatShowedItIsEnabled) {
    HUDOverlay& inside = View(false);
    HUDOverlay& outside = View(true);
    EXPECT_EQ(inside.Object().Get<CompositorLayer>().type, LayerType::Underlay);
    EXPECT_EQ(outside.Object().Get<CompositorLayer>().type, LayerType::Overlay);
    EXPECT_FALSE(HudShown());

    outside.SetEnabled(true);
    EXPECT_TRUE(HudShown());
    EXPECT_TRUE(lens->IsActive());
    // The view enabled last decides about the lens: the internal one turns it off although the
    // external one is still enabled. The layers are independent of this, and both stay on.
    inside.SetEnabled(true);
    EXPECT_FALSE(lens->IsActive());
    EXPECT_EQ(HUDOverlay::mActiveInstanceCount(), 2);
    EXPECT_TRUE(LayerOn(inside) && LayerOn(outside));

    // The count falls from 2 to 1 here, so the HUD stays; only the next disabling, from 1 to 0,
    // hides it.
    outside.SetEnabled(false);
    EXPECT_TRUE(HudShown());
    inside.SetEnabled(false);
    EXPECT_FALSE(HudShown());
    EXPECT_EQ(HUDOverlay::mActiveInstanceCount(), 0);
}

TEST_F(HudOverlayTest, AFailedHudIsNotShownAndItsViewsLeaveTheCountAlone) {
    HUDOverlay& inside = View(false);
    inside.SetEnabled(true);
    // The failure is set after the inside view was enabled, so that view keeps its place in the
    // count and only the outside one is refused.
    Settings().newFlight.approach.failures.instrumentFailure = Failure::HUD;
    HUDOverlay& outside = View(true);
    outside.SetEnabled(true);
    EXPECT_EQ(HUDOverlay::mActiveInstanceCount(), 1);
    EXPECT_FALSE(LayerOn(outside));
    EXPECT_FALSE(lens->IsActive());
    // A view that was refused must not be subtracted when it is disabled. Otherwise the count
    // would fall from 1 to 0 and the HUD would vanish from the inside view.
    outside.SetEnabled(false);
    EXPECT_EQ(HUDOverlay::mActiveInstanceCount(), 1);
    EXPECT_TRUE(HudShown());

    Settings().newFlight.approach.failures.instrumentFailure = Failure::GUIDANCE;  // only the HUD's own failure
    outside.SetEnabled(true);
    EXPECT_TRUE(LayerOn(outside));
}

// A restart in the view that shows the HUD enables nothing: the flight's start reads the failure again.
TEST_F(HudOverlayTest, EachFlightsStartReadsTheFailureAgainInTheViewThatIsShown) {
    HUDOverlay& inside = View(false);
    HUDOverlay& hidden = View(true);
    Settings().newFlight.approach.failures.instrumentFailure = Failure::HUD;
    inside.SetEnabled(true);
    EXPECT_FALSE(HudShown());

    Settings().newFlight.approach.failures.instrumentFailure = Failure::OFF;
    inside.Reinitialize();
    // This view is disabled, so reinitialising it must not count it: the total is 1 and not 2.
    hidden.Reinitialize();
    EXPECT_TRUE(HudShown());
    EXPECT_TRUE(LayerOn(inside));
    EXPECT_EQ(HUDOverlay::mActiveInstanceCount(), 1);

    Settings().newFlight.approach.failures.instrumentFailure = Failure::HUD;
    // With the failure back, the same call takes the view out of the count again, from 1 to 0, and
    // hides the HUD without any disabling.
    inside.Reinitialize();
    EXPECT_FALSE(HudShown());
    EXPECT_FALSE(LayerOn(inside));
    EXPECT_EQ(HUDOverlay::mActiveInstanceCount(), 0);
}

TEST_F(HudOverlayTest, JitterStaysWithinHalfTheAmountAboutTheParentsOrigin) {
    SceneObject& object = SceneObject::Create("Jittered", {.position = {5, 5, 5}});
    HudJitter& jitter = object.Add<HudJitter>();
    // The object was created at {5, 5, 5}; with the default amount it is placed exactly on its
    // parent's origin, so its initial position is not kept as an offset.
    RunFrames(2);
    EXPECT_EQ(object.LocalPosition(), float3(0));
    jitter.amount = 0.01f;
    // The limits start the wrong way round, outside the possible range, so the first frame
    // replaces both.
    float3 low(1), high(-1);
    // Were the offsets spread evenly over ±0.005, a fifth of them would lie beyond 0.003 on a
    // given side, and 200 frames would miss that side with a chance of 0.8^200, which is
    // practically nil.
    for (int frame = 0; frame < 200; ++frame) {
        RunFrames(1);
        low = glm::min(low, object.LocalPosition());
        high = glm::max(high, object.LocalPosition());
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(low[axis], -0.005f) << axis;
        EXPECT_LE(high[axis], 0.005f) << axis;
        EXPECT_LT(low[axis], -0.003f) << axis;  // every axis moves, each on its own
        EXPECT_GT(high[axis], 0.003f) << axis;
    }
}

TEST_F(HudOverlayTest, ComfortSetsTheGlassAlphaAndTheReflectionsOnly) {
    // Two different colours and alphas show that each material keeps its own red, green and blue
    // while both get the same alpha.
    const Color colors[] = {{0.1f, 0.2f, 0.3f, 0.5f}, {0.7f, 0.6f, 0.5f, 0.25f}};
    std::vector<std::shared_ptr<Material>> glass;
    std::vector<Handle<SceneObject>> reflections;
    for (const Color& color : colors) {
        glass.push_back(MakeUnlitMaterial(color));
        reflections.push_back(SceneObject::Create("Reflection"));
    }
    Settings().settings.comfortLevel = Comfort::MODERATE;
    SceneObject::Create("Comfort").Add<HUDComfortControl>(glass, reflections);
    const auto expect = [&](float alpha, bool shown) {
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(glass[size_t(i)]->GetColor(kMainColor).Rgba(), colors[i].WithAlpha(alpha).Rgba()) << i;
            EXPECT_EQ(reflections[size_t(i)]->IsActive(), shown) << i;
        }
    };
    expect(1, true);
    // No frame is run between the change and the check: the new comfort level has to take effect
    // at once.
    Settings().settings.comfortLevel = Comfort::COMFORTABLE;
    expect(0, false);
    Settings().settings.comfortLevel = Comfort::MODERATE;
    expect(1, true);
    // Two glass materials with one reflection are rejected, since the two lists must have the same
    // length.
    EXPECT_THROW(HUDComfortControl(glass, {reflections[0]}), ArgumentError);
}

/// The HUD shown, on a scene without an overlay camera: every frame draws.
class HudRedrawTest : public SettingsTest {
protected:
    HudRedrawTest() { hud = SceneObject::Create("HUD").Add<HudBehaviour>(); }
    int Triangles() const { return static_cast<int>(hud->HudMesh()->Data().indices.size()) / 3; }

    Handle<HudBehaviour> hud;
};

TEST_F(HudRedrawTest, APassThatWouldNeedA257thTriangleKeepsThePreviousPicture) {
    hud->mHudConfig.showTaemPhase = ElementVisibility::on;
    hud->mHudConfig.taemPhase = std::string(100, 'A');  // two triangles a character
    RunFrames(1);
    EXPECT_EQ(Triangles(), 200);
    // A copy and not a reference, because the mesh's data may be rewritten by the frames that
    // follow.
    const std::vector<float3> before = hud->HudMesh()->Data().positions;

    // 129 characters need 258 triangles, more than the 256 that fit. Two frames are run so that a
    // repeated failure is seen to leave the picture alone as well.
    hud->mHudConfig.taemPhase = std::string(129, 'B');
    RunFrames(2);
    EXPECT_EQ(Triangles(), 200);
    EXPECT_EQ(hud->HudMesh()->Data().positions, before);

    // 128 characters make exactly 256 triangles, which still fit, so drawing recovers after the
    // failed passes.
    hud->mHudConfig.taemPhase = std::string(128, 'C');
    RunFrames(1);
    EXPECT_EQ(Triangles(), 256);
    // An empty pass is a valid picture: it replaces the old one with no triangles rather than
    // keeping it.
    hud->mHudConfig.showTaemPhase = ElementVisibility::off;
    RunFrames(1);
    EXPECT_EQ(Triangles(), 0);
}

}  // namespace
}  // namespace qlor
