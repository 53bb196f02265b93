#include "scenes/vehicle/vehicle.h"

#include "displays/hud/hud_behaviour.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "flight/gear/chute_behaviour.h"
#include "flight/gear/gear_control.h"
#include "flight/gear/universal_wheel.h"
#include "flight/gear/universal_wheel_landing_gear.h"
#include "flight/orbiter_model.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "scenes/layers.h"

namespace qlor {
namespace {

/// Where the sections of one control surface hinge, on average.
float3 HingeOf(const AerodynamicsModel& model, std::initializer_list<std::string_view> surfaces) {
    float3 sum(0);
    int count = 0;
    for (const WingSection& section : model.wingSections) {
        if (std::ranges::find(surfaces, section.controlSurface) == surfaces.end()) continue;
        sum += section.mPivot;
        ++count;
    }
    return count == 0 ? sum : sum / static_cast<float>(count);
}

/// The outermost section on the side of `sign`.
float3 WingtipOf(const AerodynamicsModel& model, float sign) {
    float3 tip(0);
    for (const WingSection& section : model.wingSections) {
        if (section.mLocalQuarterChordPoint.x * sign > tip.x * sign) tip = section.mLocalQuarterChordPoint;
    }
    return tip;
}

Handle<UniversalWheel> AddWheel(SceneObject& root, RigidBody& body, std::string name, const Airframe::Leg& leg) {
    SceneObject& mount = root.AddChild(std::move(name), {.position = leg.mount});
    SceneObject& suspension = mount.AddChild("Suspension");
    SceneObject& wheel = suspension.AddChild("Wheel");
    return mount.Add<UniversalWheel>(UniversalWheel::Setup{.settings = leg.wheel,
                                                           .collisionMask = MaskOf(Layer::DEFAULT),
                                                           .rigidBody = body,
                                                           .suspension = suspension,
                                                           .visualWheel = wheel});
}

/// A leg's root at its pivot, its strut under it, and its doors on the hull.
GearControl& AddGearControl(SceneObject& root, const Airframe& airframe) {
    SceneObject& gear = root.AddChild("Gear");
    const auto leg = [&](const char* name, const Airframe::Leg& data) -> SceneObject& {
        return gear.AddChild(name, {.position = data.pivot}).AddChild(std::string(name) + "Strut");
    };
    SceneObject& nose = leg("NoseGear", airframe.nose);
    SceneObject& left = leg("LeftMainGear", airframe.leftMain);
    SceneObject& right = leg("RightMainGear", airframe.rightMain);
    const auto door = [&](const char* name, float3 at) -> SceneObject& {
        return root.AddChild(name, {.position = at});
    };
    return gear.Add<GearControl>(GearControl::Setup{
        .noseGearStrut = nose,
        .noseGearLeftDoor = door("NoseGearLeftDoor", airframe.nose.pivot + float3(-0.5f, -0.4f, 0)),
        .noseGearRightDoor = door("NoseGearRightDoor", airframe.nose.pivot + float3(0.5f, -0.4f, 0)),
        .leftMainGearStrut = left,
        .leftMainGearDoor = door("LeftMainGearDoor", airframe.leftMain.pivot + float3(0, -0.2f, 0)),
        .rightMainGearStrut = right,
        .rightMainGearDoor = door("RightMainGearDoor", airframe.rightMain.pivot + float3(0, -0.2f, 0)),
        .gearRoots = {*nose.Parent(), *left.Parent(), *right.Parent()}});
}

/// The hull as convex pieces, on the vehicle's layer so that wheels and radar never see it.
void AddStructure(SceneObject& structure, const Airframe& airframe) {
    int piece = 0;
    for (const std::vector<float3>& points : airframe.structure) {
        SceneObject& part = structure.AddChild("Structure" + std::to_string(piece++));
        part.Add<HullCollider>(points);
    }
}

/// The canopy's shapes, empty until its model is made; the chute drives their weights all the same.
std::shared_ptr<Mesh> CanopyStandIn() {
    MeshData data;
    for (int shape = 0; shape < ChuteBehaviour::kShapeCount; ++shape)
        data.blendShapes.push_back({"Canopy" + std::to_string(shape)});
    return std::make_shared<Mesh>(std::move(data));
}

}  // namespace

Vehicle BuildVehicle(const Airframe& airframe, SceneObject* parent, Handle<Astronomy> astronomy) {
    const auto make = [&](std::string name, Placement placement) -> SceneObject& {
        return parent ? parent->AddChild(std::move(name), placement) : SceneObject::Create(std::move(name), placement);
    };
    SceneObject& root = make("Orbiter", {.layer = Layers::kVehicle});
    Vehicle vehicle{.root = root};
    const AerodynamicsModel& aero = airframe.aerodynamics;

    RigidBody& body = root.Add<RigidBody>(RigidBody::Setup{.mass = OrbiterModel::Mass, .useGravity = false});
    vehicle.body = body;
    root.Add<MassAndInertiaTensor>();

    const auto child = [&](std::string name, float3 position) {
        return Handle(root.AddChild(std::move(name), {.position = position}));
    };
    vehicle.StructureColliders = child("StructureColliders", float3(0));
    AddStructure(*vehicle.StructureColliders, airframe);

    vehicle.LeftElevon = child("LeftElevon", HingeOf(aero, {"leftInnerElevon", "leftOuterElevon"}));
    vehicle.RightElevon = child("RightElevon", HingeOf(aero, {"rightInnerElevon", "rightOuterElevon"}));
    vehicle.LeftRudder = child("LeftRudder", HingeOf(aero, {"leftRudder"}));
    vehicle.RightRudder = child("RightRudder", HingeOf(aero, {"rightRudder"}));
    vehicle.LeftWingtip = child("LeftWingtip", WingtipOf(aero, -1));
    vehicle.RightWingtip = child("RightWingtip", WingtipOf(aero, 1));
    vehicle.RadarAltitudeReference = child("RadarAltitudeReference", airframe.radarAltitudeReference);
    vehicle.vrCameraRoot = child("vrCameraRoot", airframe.pilotEye);
    vehicle.PilotPOVTransform = vehicle.vrCameraRoot->AddChild("PilotPOVTransform", {.layer = Layers::kFlightDeck});
    vehicle.Stick = child("Stick", airframe.pilotEye + float3(0, -0.7f, 0.5f));
    vehicle.BrakeLever = child("BrakeLever", airframe.pilotEye + float3(-0.35f, -0.5f, 0.4f));
    vehicle.externalHudGroup = child("ExternalHuds", float3(0));
    vehicle.externalHuds[0] =
        vehicle.externalHudGroup->AddChild("ExternalHud0", {.position = airframe.pilotEye + float3(0, 0, 0.8f)});
    vehicle.externalHuds[1] =
        vehicle.externalHudGroup->AddChild("ExternalHud1", {.position = airframe.pilotEye + float3(1.1f, 0, 0.8f)});

    SceneObject& chuteMount = root.AddChild("ChuteMount", {.position = airframe.chuteMount});
    SceneObject& chute = chuteMount.AddChild("Chute");
    chute.Add<MeshRenderer>(MeshRenderer::Setup{.mesh = CanopyStandIn()});
    ChuteBehaviour& chuteBehaviour = chute.Add<ChuteBehaviour>();

    const LandingGearParts parts{
        .gearControl = AddGearControl(root, airframe),
        .NoseWheelCollider = AddWheel(root, body, "NoseWheelCollider", airframe.nose),
        .LeftMainGearWheelCollider = AddWheel(root, body, "LeftMainGearWheelCollider", airframe.leftMain),
        .RightMainGearWheelCollider = AddWheel(root, body, "RightMainGearWheelCollider", airframe.rightMain),
        .NoseGearPivot = child("NoseGearPivot", airframe.nose.pivot),
        .LeftMainGearPivot = child("LeftMainGearPivot", airframe.leftMain.pivot),
        .RightMainGearPivot = child("RightMainGearPivot", airframe.rightMain.pivot),
        .ChuteMount = chuteMount,
        .ChuteBehaviour = chuteBehaviour};
    vehicle.gear = root.Add<UniversalWheelLandingGear>(parts, airframe.gear);
    root.Add<FixedPositionNode>();

    vehicle.hud = root.AddChild("HUD").Add<HudBehaviour>();
    vehicle.model = root.Add<OrbiterModel>(OrbiterModel::Setup{.aerodynamicsModel = aero,
                                                               .HUD = vehicle.hud,
                                                               .radarAltitudeReference = vehicle.RadarAltitudeReference,
                                                               .pilotEye = vehicle.PilotPOVTransform,
                                                               .astronomy = std::move(astronomy)});
    return vehicle;
}

OrbiterBehaviour::Setup OrbiterPartsOf(const Vehicle& vehicle) {
    return {.externalHuds = {vehicle.externalHuds[0], vehicle.externalHuds[1]},
            .LeftElevon = vehicle.LeftElevon,
            .RightElevon = vehicle.RightElevon,
            .LeftRudder = vehicle.LeftRudder,
            .RightRudder = vehicle.RightRudder,
            .RadarAltitudeReference = vehicle.RadarAltitudeReference,
            .StructureColliders = vehicle.StructureColliders,
            .LeftWingtip = vehicle.LeftWingtip,
            .RightWingtip = vehicle.RightWingtip,
            .Stick = vehicle.Stick,
            .BrakeLever = vehicle.BrakeLever,
            .vrCameraRoot = vehicle.vrCameraRoot};
}

}  // namespace qlor
