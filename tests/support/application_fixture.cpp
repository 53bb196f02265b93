/*
 * Builds the scene around the application's controller by hand, in order of need: the sky first,
 * then the terrain lit by its sun, the menus, the titles and last the controller that is given
 * them all. With a vehicle, the flight's parts are added afterwards and handed to the controller
 * through its fields. The game starts paused either way.
 */
#include "support/application_fixture.h"

#include "app/overlays/info_overlay.h"
#include "app/title_sequence.h"
#include "audio/new_audio.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/pointer/pointer_input.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/headset/simulated_headset.h"
#include "engine/physics/collider.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/compositor_layer.h"
#include "flight/airframe.h"
#include "flight/orbiter_behaviour.h"
#include "flight/physics/qlor_world.h"
#include "scenes/menus/menus.h"
#include "scenes/sites/landing_sites.h"
#include "sky/astronomy.h"
#include "support/terrain_parts.h"
#include "terrain/qlor_terrain.h"

namespace qlor {
namespace {

// The caller passes the same material that the controller gets as `glideslopeMaterial`, so both
// work on one object and not on two copies.
SceneObject& Sites(std::shared_ptr<Material> corridor) {
    SceneObject& root = SceneObject::Create("Sites");
    BuildLandingSites(root, std::move(corridor));
    return root;
}

TitleSequence& TwoCards() {
    SceneObject& root = SceneObject::Create("Titles");
    SceneObject& cards = root.AddChild("Cards");
    for (const char* text : {"FIRST", "SECOND"}) {
        SceneObject& card = cards.AddChild(text);
        card.Add<Canvas>();
        card.Add<CanvasText>({.text = text});
    }
    // The sequence sits on the parent of the cards and is added once both exist. FIRST is due at 1
    // s, SECOND at 4 s, and the end is at 6 s.
    return cards.Add<TitleSequence>({.timing = {1, 4, 6}, .rootObject = root});
}

}  // namespace

ApplicationFixture::ApplicationFixture(bool withVehicle) {
    Frame().Object().Add<QLorWorld>();
    SceneObject& sunRing = SceneObject::Create("Sun ring mount").AddChild("Sun ring", {.active = false});
    SceneObject& sky = SceneObject::Create("Sky");
    Astronomy& astronomy =
        sky.Add<Astronomy>({sky.AddChild("Sun"), sunRing, sky.AddChild("Pivot"), sky.AddChild("Moon")});
    // Finds the sun by the name it was given as a child of the sky, so the astronomy setup above
    // has to come first.
    QLorTerrain& terrain = SceneObject::Create("Terrain").Add<QLorTerrain>(&sky.Child("Sun"), TerrainCollider());
    const Menus menus = BuildMenus(sunRing);
    titles = &TwoCards();
    // Active only while the vehicle is built under it. Without a vehicle it starts hidden, and
    // with one it is hidden at the end of the block below.
    gameScene = SceneObject::Create("Game", {.active = withVehicle});
    main = &SceneObject::Create("Application")
                .Add<ApplicationMain>({.titleSequence = *titles,
                                       .ui = menus.ui,
                                       .uiCylinder = menus.uiCylinder,
                                       .cylinderCollider = menus.cylinderCollider,
                                       .controller = menus.controller,
                                       .laserTarget = menus.laserTarget,
                                       .terrain = terrain,
                                       .astronomy = astronomy,
                                       .planetCamera = menus.planetCamera,
                                       .vrCamera = menus.planetCamera.Object(),
                                       .reference = SceneObject::Create("Reference"),
                                       .logo = menus.logo,
                                       .sunRing = sunRing,
                                       .gameScene = gameScene,
                                       .glideslopeMaterial = menus.surfaceMaterial,
                                       .landingSitesRoot = Sites(menus.surfaceMaterial),
                                       .infoOverlay = menus.infoOverlay,
                                       .pointerInput = menus.pointerInput});
    ui = &menus.ui;
    if (withVehicle) {
        gameScene->AddChild("Audio").Add<NewAudio>();
        vehicle = BuildVehicle(Airframe::Load(), gameScene.Get(), astronomy);
        main->orbiterImpl = vehicle.model;
        // The menus' switcher and overlay must be filled in before the parts are moved into the
        // component; `parts` is not to be used after that.
        OrbiterBehaviour::Setup parts = OrbiterPartsOf(vehicle);
        parts.ui = menus.ui;
        parts.infoOverlay = menus.infoOverlay;
        main->orbiter = vehicle.root->Add<OrbiterBehaviour>(std::move(parts));
        gameScene->SetActive(false);
    }
    // The vehicle leaves the game paused when it is made.
    Settings().gameState = SimState::SIMULATION_PAUSED;
}

void ApplicationFixture::SkipTitles() {
    // At 72 Hz, 70 frames last 0.97 s, so the trigger is pressed just before the first card is due
    // at 1 s.
    RunFrames(70);
    SimulatedHeadset::Get().Press(Button::Trigger);
    RunFrames(2);
}

// Asks the log and not the settings, so a state that was entered and left again still counts. It
// depends on the wording of the switch message.
int ApplicationFixture::SwitchesInto(State state) const { return log.Infos(Format("to {0}", state)); }

}  // namespace qlor
