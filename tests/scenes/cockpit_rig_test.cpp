/*
 * Flies the whole application with a simulated headset and checks what the cockpit rig shows: the
 * HUD in the cockpit and chase views, the flight deck's model, and the movement of the stick and
 * the speed brake lever. A test starts its flight through Fly, because the player, the failures
 * and the speed brake must be set before the flight begins, and only then changes the view or
 * moves the controls. Views are switched through the one CameraSwitcher, followed by frames in
 * which the change takes effect. What the deck hides is worked out from its mesh data, not from
 * rendered pictures.
 */
#include "scenes/vehicle/cockpit_rig.h"

#include <limits>

#include <gtest/gtest.h>

#include "app/debugging.h"
#include "displays/hud/hud_behaviour.h"
#include "displays/hud/hud_overlay.h"
#include "engine/headset/simulated_headset.h"
#include "engine/render/components/compositor_layer.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "foundation/layers.h"
#include "support/application_fixture.h"
#include "ui/camera/camera_switcher.h"

namespace qlor {
namespace {

using Failure = QlorSettings::InstrumentFailure;
using Speedbrake = QlorSettings::Speedbrake;

/// The controller and the vehicle with its views, as the game builds them, in a flight flown by the autopilot.
class CockpitViewsTest : public ApplicationFixture {
protected:
    CockpitViewsTest() : ApplicationFixture(true) {
        // Fills `vehicle` with the parts that the tests reach for, and returns the deck's
        // material, which is kept for the test of the developer's switches.
        deckMaterial = BuildCockpitRig(vehicle, *gameScene);
        RunFrames(1);
    }

    // Leaves the titles, sets up the flight, starts it and checks that the simulation runs. A
    // failed ASSERT_EQ returns from this function only, so the calling test is marked as failed
    // but goes on.
    void Fly(Failure failure, Player player = Player::AUTO, Speedbrake speedbrake = Speedbrake::AUTO) {
        SkipTitles();
        Settings().settings.player = player;
        Settings().newFlight.approach.failures.speedbrake = speedbrake;
        // A pilot's flight would open on its briefing, and a manual speed brake on its explanation.
        Settings().settings.showOnboardingAnimation = QlorSettings::OFF;
        Settings().settings.showManualSpeedbrake = QlorSettings::OFF;
        main->showBriefing = false;
        Settings().newFlight.approach.failures.instrumentFailure = failure;
        Fire(Action::START_FLIGHT);
        Settle();
        ASSERT_EQ(Settings().gameState, SimState::SIMULATION_RUNNING);
    }
    static CameraSwitcher& Views() { return *CameraSwitcher::INSTANCE(); }
    // Looks at the HUD itself, while LayerShown looks at the layers that carry its picture. A
    // failed HUD must switch off both, in either view.
    bool HudShown() const { return vehicle.hud->Object().IsActiveInHierarchy(); }
    /// Whether any HUD layer that the view shows is on.
    bool LayerShown() const {
        for (const CompositorLayer* layer : Scene::Get().FindAll<CompositorLayer>())
            if (layer->Object().IsActiveInHierarchy() && layer->IsEnabled() && layer->Object().Find<HUDOverlay>())
                return true;
        return false;
    }
    void Show(int view) {
        Views().SetActiveCameraIndex(view);
        RunFrames(2);
    }

    std::shared_ptr<Material> deckMaterial;
};

TEST_F(CockpitViewsTest, AFailedHudShowsInNeitherViewAndIsBackAfterAQuickRestart) {
    Fly(Failure::HUD);
    // Makes sure that the failure outlasted the start of the flight, as the checks below are about
    // a failed HUD.
    ASSERT_EQ(Settings().newFlight.approach.failures.instrumentFailure.Get(), Failure::HUD);
    EXPECT_EQ(Views().ActiveCameraIndex(), CameraSwitcher::kCockpit);
    EXPECT_FALSE(HudShown());
    EXPECT_FALSE(LayerShown());
    Show(CameraSwitcher::kChase);
    EXPECT_FALSE(HudShown());
    EXPECT_FALSE(LayerShown());
    Show(CameraSwitcher::kCockpit);

    Fire(Action::RESTART_QUICK_FLIGHT);  // from the cockpit view, which the restart keeps
    Settle();
    // The quick restart keeps the view but drops the failure, and that is what must bring the HUD
    // back. The chase view is checked again too, since its layers were off in the failed flight.
    ASSERT_EQ(Settings().newFlight.approach.failures.instrumentFailure.Get(), Failure::OFF);
    EXPECT_EQ(Views().ActiveCameraIndex(), CameraSwitcher::kCockpit);
    EXPECT_TRUE(HudShown());
    EXPECT_TRUE(LayerShown());
    Show(CameraSwitcher::kChase);
    EXPECT_TRUE(HudShown());
    EXPECT_TRUE(LayerShown());
}

TEST_F(CockpitViewsTest, ButtonOneSwapsTheViewsAndEachShowsItsOwnHud) {
    Fly(Failure::OFF);
    // The cockpit's layer hangs on the pilot's point of view, while the chase view has its own
    // layers in a separate group, so switching views has to swap one set for the other.
    const SceneObject& internal = *vehicle.PilotPOVTransform->FindChild("HUD layer");
    EXPECT_TRUE(internal.IsActiveInHierarchy());
    EXPECT_FALSE(vehicle.externalHudGroup->IsActiveInHierarchy());
    EXPECT_EQ(HUDOverlay::mActiveInstanceCount(), 1);

    SimulatedHeadset::Get().Press(Button::One);
    RunFrames(2);
    EXPECT_EQ(Views().ActiveCameraIndex(), CameraSwitcher::kChase);
    EXPECT_FALSE(internal.IsActiveInHierarchy());
    EXPECT_TRUE(vehicle.externalHuds[0]->IsActiveInHierarchy());
    // The count goes 1, 2, 1 over the two presses. An overlay that stayed signed on while hidden
    // would show here as a third.
    EXPECT_EQ(HUDOverlay::mActiveInstanceCount(), 2);
    EXPECT_TRUE(HudShown());

    SimulatedHeadset::Get().Press(Button::One);
    RunFrames(2);
    EXPECT_EQ(Views().ActiveCameraIndex(), CameraSwitcher::kCockpit);
    EXPECT_EQ(HUDOverlay::mActiveInstanceCount(), 1);
    EXPECT_TRUE(HudShown());
}

/// What the flight-deck layer draws while it is in view: a draw for each run of each shown mesh.
struct DeckDraws {
    size_t draws = 0, triangles = 0;
};
DeckDraws CountFlightDeck() {
    DeckDraws count;
    for (const MeshRenderer* renderer : Scene::Get().FindAll<MeshRenderer>()) {
        if (renderer->Object().layer != Layers::kFlightDeck || !renderer->mesh) continue;
        // Each submesh is drawn separately, and three indices make one triangle.
        count.draws += size_t(renderer->mesh->Data().SubMeshCount());
        count.triangles += renderer->mesh->Data().indices.size() / 3;
    }
    return count;
}

TEST_F(CockpitViewsTest, TheFlightDeckIsSeenOnlyFromInsideWithinItsBudget) {
    Fly(Failure::OFF);
    // FindChild gives an empty handle when there is no such child, so the handles are asserted
    // before they are used.
    const Handle<SceneObject> deck = vehicle.root->FindChild("Deck model");
    ASSERT_TRUE(deck) << "the flight deck's model was not placed";
    const Handle<SceneObject> stick = vehicle.Stick->FindChild("Stick model");
    const Handle<SceneObject> lever = vehicle.BrakeLever->FindChild("SpeedBrakeLever model");
    ASSERT_TRUE(stick && lever);
    EXPECT_TRUE(deck->IsActiveInHierarchy() && stick->IsActiveInHierarchy() && lever->IsActiveInHierarchy());
    const DeckDraws inside = CountFlightDeck();
    // The lower bound catches a model that is nearly empty, and the two upper bounds hold the cost
    // of drawing the deck.
    EXPECT_GT(inside.triangles, 5000u);
    EXPECT_LT(inside.triangles, 50000u);
    EXPECT_LE(inside.draws, 30u);

    Show(CameraSwitcher::kChase);
    // The three models hang on different parents, so hiding one doesn't hide the others. The
    // condition is false only if none of them is active.
    EXPECT_FALSE(deck->IsActiveInHierarchy() || stick->IsActiveInHierarchy() || lever->IsActiveInHierarchy());
    Show(CameraSwitcher::kCockpit);
    EXPECT_TRUE(deck->IsActiveInHierarchy());
}

TEST_F(CockpitViewsTest, TheDevelopersSwitchesReachTheFlightDeck) {
    ASSERT_TRUE(deckMaterial);
    // The renderer must hold the very object that the rig returned. The switches change that
    // object, so a copy on the deck would never see them.
    EXPECT_EQ(vehicle.root->FindChild("Deck model")->Find<MeshRenderer>()->materials, std::vector{deckMaterial});
    QlorSettings::DebugSettings& debug = Settings().debugSettings;
    // These values are set before Debugging exists and must be applied when it is added. Those
    // further down are set while it runs and must come through as changes, with no frame in
    // between.
    debug.parallaxStrength = 1.5f;
    debug.flightdeckSoftShadows = QlorSettings::OFF;
    SceneObject::Create("Developer").Add<Debugging>({.enableDebugging = true, .flightdeckMaterial = deckMaterial});
    EXPECT_FLOAT_EQ(deckMaterial->GetFloat("_ParallaxStrength"), 1.5f);
    EXPECT_FALSE(Renderer::Get().globalKeywords.Has("VD_SOFT_SHADOWS"));

    debug.parallaxOffset = -0.05f;
    debug.flightdeckSoftShadows = QlorSettings::ON;
    EXPECT_FLOAT_EQ(deckMaterial->GetFloat("_ParallaxBias"), -0.05f);
    EXPECT_TRUE(Renderer::Get().globalKeywords.Has("VD_SOFT_SHADOWS"));
}

/// How far along the ray, in the mesh's axes, its nearest triangle lies; infinity if none.
float NearestHit(const MeshData& mesh, float3 origin, float3 direction) {
    float nearest = std::numeric_limits<float>::infinity();
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const float3 a = mesh.positions[mesh.indices[t]];
        const float3 e1 = mesh.positions[mesh.indices[t + 1]] - a, e2 = mesh.positions[mesh.indices[t + 2]] - a;
        // Möller-Trumbore test: solves origin + along * direction = a + u * e1 + v * e2. With a =
        // (0, 0, 2), e1 = (1, 0, 0), e2 = (0, 1, 0) and a ray from (0.25, 0.25, 0) along +z, det
        // is -1, u and v are 0.25 and `along` is 2.
        const float3 p = glm::cross(direction, e2);
        const float det = glm::dot(e1, p);
        // Near zero, the ray runs parallel to the triangle or the triangle has no area, and the
        // divisions below would be meaningless. Either sign is accepted otherwise, so a triangle
        // seen from behind hides things too.
        if (std::abs(det) < 1e-12f) continue;
        const float3 s = origin - a, q = glm::cross(s, e1);
        const float u = glm::dot(s, p) / det, v = glm::dot(direction, q) / det, along = glm::dot(e2, q) / det;
        // The first three conditions keep the point inside the triangle, and the last drops
        // triangles behind the origin. `along` is a length only if `direction` has length 1, which
        // is why callers normalise it.
        if (u >= 0 && v >= 0 && u + v <= 1 && along > 0) nearest = std::min(nearest, along);
    }
    return nearest;
}

TEST_F(CockpitViewsTest, TheDeckHidesNeitherTheHudNorTheDisplaysFromTheEyeOrTheDesk) {
    // The eye at rest, where the motion cue would not tilt it.
    Settings().settings.comfortLevel = QlorSettings::ComfortRating::COMFORTABLE;
    Fly(Failure::OFF);
    const SceneObject& deck = *vehicle.root->FindChild("Deck model");
    const MeshData& mesh = deck.Get<MeshRenderer>().mesh->Data();
    const SceneObject& hud = *vehicle.PilotPOVTransform->FindChild("HUD layer");
    const SceneObject& panel = *vehicle.root->FindChild("Instrument panel");
    // At depth 1 the edge of the HUD's picture lies this far from its centre, so the factor 0.95
    // below aims just inside the edge.
    const float halfField = std::tan(glm::radians(HudBehaviour::kOverlayFieldOfView / 2));
    // The pilot's own eye and the camera of the desk view, which look at the same deck from their
    // own places.
    const SceneObject* views[] = {vehicle.vrCameraRoot.Get(),
                                  &vehicle.vrCameraRoot->Child("Desk view").Child("Cockpit camera")};
    for (const SceneObject* view : views) {
        // The mesh's positions are in the deck's axes, so the eye and each direction are brought
        // into them before the search.
        const float3 from = deck.PointToLocal(view->Position());
        // The HUD's picture lies at infinity, so what hides it hides it from the whole view.
        for (const float u : {-0.95f, 0.0f, 0.95f}) {
            for (const float v : {-0.95f, -0.5f, 0.0f, 0.95f}) {
                const float3 toward = hud.DirectionToScene(glm::normalize(float3(u * halfField, v * halfField, 1)));
                // The deck may not be met within the first 3 units of the ray. A ray that meets
                // nothing gives infinity and passes.
                EXPECT_GT(NearestHit(mesh, from, glm::normalize(deck.DirectionToLocal(toward))), 3)
                    << view->name << u << v;
            }
        }
        for (const char* name : {"Multi-function display", "Analog display"}) {
            const SceneObject& face = panel.Child(name).Child("Face");
            for (const float2 corner :
                 {float2(-0.45f, -0.45f), float2(0.45f, -0.45f), float2(-0.45f, 0.45f), float2(0.45f, 0.45f)}) {
                const float3 offset = deck.PointToLocal(face.PointToScene(float3(corner, 0))) - from;
                // The offset's length is the distance from the eye to this point of the display. A
                // hit in the last 0.01 still passes, so deck surface that lies right at the
                // display isn't taken for something in front of it.
                EXPECT_GT(NearestHit(mesh, from, glm::normalize(offset)), glm::length(offset) - 0.01f)
                    << view->name << ": " << name << corner.x << corner.y;
            }
        }
    }
}

TEST_F(CockpitViewsTest, TheStickLeansWithTheGripAndStandsUpWhenLetGo) {
    // A guest flies instead of the autopilot, so that the grip moves the stick.
    Fly(Failure::OFF, Player::GUEST);
    // The stick's own up axis, a vector of length 1: y is 1 when it stands upright, and x and z
    // tell which way it leans.
    const auto lean = [&] { return vehicle.Stick->LocalRotation() * kUp; };
    EXPECT_NEAR(lean().y, 1, 1e-5f);
    // A grip turned 15° gives half a command each way; the stick leans a quarter radian for it.
    const struct {
        float pitch, roll;
        float3 toward;
    } grips[] = {{15, 0, {0, 0, -1}}, {-15, 0, {0, 0, 1}}, {0, 15, {1, 0, 0}}, {0, -15, {-1, 0, 0}}};
    for (const auto& [pitch, roll, toward] : grips) {
        SimulatedHeadset::Get().Grab(pitch, roll);
        RunFrames(3);
        // The part of the up axis that points along `toward` is the sine of the lean, sin(0.25) =
        // 0.247, so values from about 0.227 to 0.267 pass. A lean to the wrong side would be
        // negative.
        EXPECT_NEAR(glm::dot(lean(), toward), std::sin(0.25f), 0.02f) << pitch << " " << roll;
        SimulatedHeadset::Get().Release();
        RunFrames(2);
        // Letting go must bring the stick upright again within two frames, which also gives the
        // next grip the same start.
        EXPECT_NEAR(lean().y, 1, 1e-5f) << pitch << " " << roll;
    }
}

TEST_F(CockpitViewsTest, TheLeverSwingsBackAsTheManualSpeedBrakeOpens) {
    // Both choices matter: a guest holds the controls, and only a manual speed brake is left to
    // the thumbstick.
    Fly(Failure::OFF, Player::GUEST, Speedbrake::MANUAL);
    const auto lean = [&] { return vehicle.BrakeLever->LocalRotation() * kUp; };
    // The grip is taken without a tilt and the lever read afterwards, so what follows is due to
    // the thumbstick alone.
    SimulatedHeadset::Get().Grab(0, 0);
    RunFrames(2);
    const float before = lean().z;
    // Pulling the thumbstick back opens the speed brake, which swings the lever toward the pilot.
    SimulatedHeadset::Get().SetThumbstick({0, -1});
    RunSeconds(0.5f);
    SimulatedHeadset::Get().SetThumbstick({0, 0});
    SimulatedHeadset::Get().Release();
    // Swinging toward the pilot lowers z. No frame runs between letting go and this reading, so it
    // shows the lever as the half second of pulling left it.
    EXPECT_LT(lean().z, before - 0.1f);
}

}  // namespace
}  // namespace qlor
