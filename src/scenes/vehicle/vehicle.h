#pragma once

#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "flight/airframe.h"
#include "flight/orbiter_behaviour.h"

namespace qlor {

class Astronomy;
class Material;
class Collider;
class HudBehaviour;
class OrbiterModel;
class RigidBody;
class SceneObject;
class UniversalWheelLandingGear;

/// The scene objects of the orbiter that the flight reaches by name. Meshes and effects are added to them later.
struct Vehicle {
    Handle<SceneObject>
        root;  ///< rigid body, planet-fixed node, gear and flight model; body axes, at the centre of mass
    Handle<RigidBody> body;
    Handle<OrbiterModel> model;
    Handle<UniversalWheelLandingGear> gear;
    Handle<HudBehaviour> hud;

    /// The visible surfaces. The "left" elevon is on the starboard wing, where right roll raises it.
    Handle<SceneObject> LeftElevon, RightElevon, LeftRudder, RightRudder;
    Handle<SceneObject> BodyFlap;  ///< hinged at its front edge; nothing drives it yet
    Handle<SceneObject> RadarAltitudeReference;
    Handle<SceneObject> StructureColliders;  ///< its children's colliders are the hull; a touch on them is a crash
    Handle<SceneObject> LeftWingtip, RightWingtip;
    Handle<SceneObject> Stick, BrakeLever;
    Handle<SceneObject> vrCameraRoot;
    Handle<SceneObject> PilotPOVTransform;
    Handle<SceneObject> externalHudGroup;  ///< holds the two external HUDs, so that one view can hide both
    Handle<SceneObject> externalHuds[2];
    /// The materials of the orbiter's skin (none without its model): lit shaders, for the light group that lights it.
    std::vector<std::shared_ptr<Material>> surfaces;
};

/// Builds the orbiter from its airframe data under `parent` (null: the top of the scene). The scene needs the
/// floating-origin frame and the settings first. `astronomy` is the sky whose clock the flight keeps, if any.
Vehicle BuildVehicle(const Airframe& airframe, SceneObject* parent = nullptr, Handle<Astronomy> astronomy = {});

/// The orbiter component's parts on a vehicle built by BuildVehicle; the menus' parts are the caller's.
OrbiterBehaviour::Setup OrbiterPartsOf(const Vehicle& vehicle);

}  // namespace qlor
