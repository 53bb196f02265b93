/*
 * Links the orbiter to the HUD's picture in two independent steps. MakeHudConfig gathers the
 * flight readings and lets mBuilder turn them into mHudConfig; Redraw later draws whatever that
 * record holds into mSymbology and Upload copies the triangles to the mesh made in OnCreate. The
 * cues and the runway declutter flag sit outside the component, in state reached through static
 * accessors.
 */
#include "displays/hud/hud_behaviour.h"

#include "app/settings/qlor_settings.h"
#include "engine/core/error.h"
#include "engine/core/per_engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "flight/gear/universal_wheel_landing_gear.h"
#include "flight/guidance/navigation.h"
#include "flight/orbiter_model.h"

namespace qlor {
namespace {

struct SharedHudState {
    HudCues cues;
    bool autoDeclutterRunway = true;
};

bool InstrumentsFailed() {
    return QlorSettings::Root().newFlight.approach.failures.instrumentFailure.Get() !=
           QlorSettings::InstrumentFailure::OFF;
}

}  // namespace

HudCues& HudBehaviour::Cues() { return PerEngine<SharedHudState>().cues; }

bool& HudBehaviour::AutoDeclutterRunway() { return PerEngine<SharedHudState>().autoDeclutterRunway; }

void HudBehaviour::Reinitialize() {
    HudConfigBuilder fresh;
    fresh.DeclutterLevel = mBuilder.DeclutterLevel;
    fresh.AutoDeclutter = mBuilder.AutoDeclutter;
    // Assigning into mBuilder instead of replacing it keeps the references mHudConfig,
    // DeclutterLevel and AutoDeclutter bound to the same object.
    mBuilder = fresh;
}

void HudBehaviour::MakeHudConfig() {
    const OrbiterModel& orbiter = *OrbiterImpl;
    const Navigation& navigation = orbiter.CurrentNavigation();
    const ILandingGear& gear = orbiter.LandingGear();
    const SceneObject& vehicle = orbiter.Object();
    const Actuator& speedbrake = orbiter.actuators.speedBrake;

    // Must precede Build, which reads the flag when it picks the declutter level.
    mBuilder.AutoDeclutterRunway = AutoDeclutterRunway();
    // The velocity is turned into the vehicle's own axes. navToEye applies right to left:
    // navigation to world coordinates first, then into the frame of the pilot's eye.
    mBuilder.Build({.navigation = navigation,
                    .bodyVelocity = vehicle.DirectionToLocal(orbiter.Rigidbody().Velocity()),
                    .normalAcceleration = orbiter.Accelerometer().y,
                    .navToEye = orbiter.PilotEye().SceneToLocal() * navigation.mNavToWorld,
                    .speedbrakeCommand = speedbrake.RelativeCommand(),
                    .speedbrakeActual = speedbrake.RelativeValue(),
                    .fullAutoland = orbiter.inputChannels.AutoPilot.FullAutoland,
                    .guidanceFailed = InstrumentsFailed(),
                    .gearDeployed = gear.GearDeployed(),
                    .gearDownAndLocked = gear.GearDownAndLocked(),
                    .WOW = gear.WOW(),
                    .WONG = gear.WONG()},
                   orbiter.StepLength(), Cues());
}

void HudBehaviour::OnCreate() {
    mesh = std::make_shared<Mesh>();
    MeshData& data = mesh->Edit();
    data.positions.reserve(HudTriangleBuilder::kMaxVertices);
    data.uvs.reserve(HudTriangleBuilder::kMaxVertices);
    data.indices.reserve(HudTriangleBuilder::kMaxVertices);
    MeshRenderer* renderer = Object().Find<MeshRenderer>();
    (renderer ? *renderer : Object().Add<MeshRenderer>()).mesh = mesh;
}

void HudBehaviour::Redraw() {
    if (Camera* camera = overlayCamera.Get()) {
        // Frame 7 is drawn and frame 8 skipped. Without an overlay camera this block is passed
        // over and every frame is drawn.
        const bool ours = Time::Frame() % 2 != 0;
        camera->SetEnabled(ours);
        if (!ours) return;
        camera->fieldOfView = kOverlayFieldOfView;
    }
    // Also discards what an aborted pass left behind: such a pass returns before Upload, so its
    // partial triangles do not reach the mesh.
    mSymbology.Clear();
    try {
        mSymbology.DrawHud(mHudConfig);
    } catch (const OutOfRangeError&) {
        return;  // too much to draw: the previous picture stays
    }
    Upload();
}

void HudBehaviour::Upload() {
    MeshData& data = mesh->Edit();
    const int count = mSymbology.VertexCount();
    data.positions.assign(mSymbology._vertexPos.begin(), mSymbology._vertexPos.end());
    data.uvs.assign(mSymbology._vertexUv.begin(), mSymbology._vertexUv.end());
    // The indices decide what is drawn. The vertex arrays are copied whole, but only as many
    // indices as there are vertices in this picture.
    data.indices.assign(mSymbology._triangleIndices.begin(), mSymbology._triangleIndices.begin() + count);
}

}  // namespace qlor
