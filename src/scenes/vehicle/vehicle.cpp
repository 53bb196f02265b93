#include "scenes/vehicle/vehicle.h"

#include "displays/hud/hud_behaviour.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/model/model.h"
#include "engine/render/model/model_instance.h"
#include "engine/scene/scene_object.h"
#include "flight/effects/rotate_plane_ik_behaviour.h"
#include "flight/gear/chute_behaviour.h"
#include "flight/gear/gear_control.h"
#include "flight/gear/universal_wheel.h"
#include "flight/gear/universal_wheel_landing_gear.h"
#include "flight/orbiter_model.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "foundation/layers.h"
#include "scenes/vehicle/vehicle_effects.h"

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

/// The orbiter as it was baked, or nothing when it has not been: the vehicle then flies unseen from outside.
std::optional<Model> LoadOrbiterModel() {
    const Path path = BakedPath("orbiter/orbiter.glb");
    if (!std::filesystem::exists(path)) {
        LogWarning("The orbiter's model {0} is missing; bake it to see the orbiter from outside", path.string());
        return std::nullopt;
    }
    return LoadModel(path);
}

/// Where a model node stands in body axes, or `fallback` without the model or the node.
float3 NodePosition(const std::optional<Model>& model, std::string_view name, float3 fallback) {
    if (!model) return fallback;
    const auto node = std::ranges::find(model->nodes, name, &ModelNode::name);
    return node == model->nodes.end() ? fallback : node->position;
}

/// Where `object` stands in body axes while the vehicle is being built, when nothing in it has turned yet.
float3 BodyPosition(const SceneObject& object, const SceneObject& root) {
    float3 position(0);
    for (const SceneObject* at = &object; at && at != &root; at = at->Parent()) position += at->LocalPosition();
    return position;
}

/// The baked model's meshes, each hung on the vehicle object that it is named after, so that it moves with it.
class Dresser {
public:
    Dresser(const Model& model, SceneObject& root) : mModel(model), mRoot(root) {
        for (const ModelMaterial& surface : model.materials)
            mMaterials.push_back(MakeModelMaterial(surface, "flight/orbiter"));
    }

    const std::vector<std::shared_ptr<Material>>& Materials() const { return mMaterials; }

    /// Adds the node's mesh below `target`, where the model put it in body axes; `target` turns it about its pivot.
    void Dress(SceneObject& target, std::string_view name) const {
        const ModelNode* node = Node(name);
        if (!node) return;
        SceneObject& part =
            target.AddChild(std::string(name) + " model", {.position = node->position - BodyPosition(target, mRoot)});
        MeshRenderer& renderer = part.Add<MeshRenderer>({.mesh = mModel.meshes.at(size_t(node->mesh)).mesh});
        renderer.materials = MaterialsOf(*node);
    }

    /// Adds the node's mesh below `target` as it stands in the model, in `target`'s own axes and stretched by `scale`.
    void DressLocal(SceneObject& target, std::string_view name, float3 scale) const {
        const ModelNode* node = Node(name);
        if (!node) return;
        SceneObject& part = target.AddChild(std::string(name) + " model", {.scale = scale});
        part.Add<MeshRenderer>({.mesh = mModel.meshes.at(size_t(node->mesh)).mesh}).materials = MaterialsOf(*node);
    }

    /// Gives `renderer` the node's mesh in place of its own, shapes and all.
    void Replace(MeshRenderer& renderer, std::string_view name) const {
        const ModelNode* node = Node(name);
        if (!node) return;
        renderer.mesh = mModel.meshes.at(size_t(node->mesh)).mesh;
        renderer.materials = MaterialsOf(*node);
    }

private:
    const ModelNode* Node(std::string_view name) const {
        const auto node = std::ranges::find(mModel.nodes, name, &ModelNode::name);
        if (node != mModel.nodes.end() && node->mesh >= 0) return &*node;
        LogWarning("The orbiter's model has no part {0}", name);
        return nullptr;
    }
    std::vector<std::shared_ptr<Material>> MaterialsOf(const ModelNode& node) const {
        std::vector<std::shared_ptr<Material>> materials;
        for (int material : mModel.meshes.at(size_t(node.mesh)).materials)
            materials.push_back(mMaterials.at(size_t(material)));
        return materials;
    }

    const Model& mModel;
    SceneObject& mRoot;
    std::vector<std::shared_ptr<Material>> mMaterials;
};

/// A wheel's collider at its mount on the hull; the wheel that is seen hangs from its leg's strut at the axle, so
/// that it folds away with it.
Handle<UniversalWheel> AddWheel(SceneObject& root, SceneObject& strut, RigidBody& body, std::string name,
                                const Airframe::Leg& leg) {
    SceneObject& mount = root.AddChild(std::move(name), {.position = leg.mount});
    SceneObject& axle = strut.AddChild("Axle", {.position = leg.mount - leg.pivot});
    SceneObject& suspension = axle.AddChild("Suspension");
    SceneObject& wheel = suspension.AddChild("Wheel");
    return mount.Add<UniversalWheel>(UniversalWheel::Setup{.settings = leg.wheel,
                                                           .collisionMask = MaskOf(Layer::DEFAULT),
                                                           .rigidBody = body,
                                                           .suspension = suspension,
                                                           .visualWheel = wheel});
}

/// A leg's folding brace: one arm hinged on the hull, one on the strut, their knee kept closed as the strut swings.
struct Brace {
    float3 onHull;    ///< metres from the leg's pivot
    float onStrut;    ///< metres down the strut
    float armLength;  ///< metres, both arms
};
constexpr Brace kMainBrace{{0, 0.1f, -1.4f}, 1.2f, 1.4f};
constexpr Brace kNoseBrace{{0, 0.1f, -1.0f}, 0.8f, 1.0f};

/// Each arm hangs from a hinge on a mount of its own, which the linkage never moves.
void AddBrace(SceneObject& strut, const Brace& brace) {
    SceneObject& legRoot = *strut.Parent();
    const auto arm = [&](SceneObject& parent, const char* name, float3 at) -> RotatePlaneIKBehaviour::HingeMount {
        SceneObject& hinge = parent.AddChild(std::string(name) + "Mount", {.position = at}).AddChild(name);
        return {hinge, hinge.AddChild(std::string(name) + "Tip", {.position = {0, -brace.armLength, 0}})};
    };
    const auto upper = arm(legRoot, "UpperBrace", brace.onHull);
    const auto lower = arm(strut, "LowerBrace", {0, -brace.onStrut, 0});
    // Bent at the knee from the start, so that the linkage begins from the way it folds.
    upper.Pivot->SetLocalEulerAngles({-60, 0, 0});
    lower.Pivot->SetLocalEulerAngles({-160, 0, 0});
    legRoot.Add<RotatePlaneIKBehaviour>(upper, lower, RotatePlaneIKBehaviour::Axis::X);
}

/// A leg's root at its pivot, its strut under it, and its doors on the hull, hinged where the model has them.
GearControl& AddGearControl(SceneObject& root, const Airframe& airframe, const std::optional<Model>& model) {
    SceneObject& gear = root.AddChild("Gear");
    const auto leg = [&](const char* name, const Airframe::Leg& data) -> SceneObject& {
        return gear.AddChild(name, {.position = data.pivot}).AddChild(std::string(name) + "Strut");
    };
    SceneObject& nose = leg("NoseGear", airframe.nose);
    SceneObject& left = leg("LeftMainGear", airframe.leftMain);
    SceneObject& right = leg("RightMainGear", airframe.rightMain);
    AddBrace(nose, kNoseBrace);
    AddBrace(left, kMainBrace);
    AddBrace(right, kMainBrace);
    const auto door = [&](const char* name, float3 at) -> SceneObject& {
        return root.AddChild(name, {.position = NodePosition(model, name, at)});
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

/// Hangs every part of the model on its object.
/// Returns the model's materials, which the vehicle's light group lights.
std::vector<std::shared_ptr<Material>> DressVehicle(const Model& model, const Vehicle& vehicle, const GearControl& gear,
                                                    MeshRenderer& chute) {
    SceneObject& root = *vehicle.root;
    const Dresser dresser(model, root);
    dresser.Dress(root, "Hull");
    const std::pair<Handle<SceneObject>, const char*> parts[] = {{vehicle.LeftElevon, "LeftElevon"},
                                                                 {vehicle.RightElevon, "RightElevon"},
                                                                 {vehicle.LeftRudder, "LeftRudder"},
                                                                 {vehicle.RightRudder, "RightRudder"},
                                                                 {vehicle.BodyFlap, "BodyFlap"},
                                                                 {gear.noseGearStrut, "NoseGearStrut"},
                                                                 {gear.leftMainGearStrut, "LeftMainGearStrut"},
                                                                 {gear.rightMainGearStrut, "RightMainGearStrut"},
                                                                 {gear.noseGearLeftDoor, "NoseGearLeftDoor"},
                                                                 {gear.noseGearRightDoor, "NoseGearRightDoor"},
                                                                 {gear.leftMainGearDoor, "LeftMainGearDoor"},
                                                                 {gear.rightMainGearDoor, "RightMainGearDoor"}};
    for (const auto& [object, name] : parts) dresser.Dress(*object, name);
    const std::pair<Handle<SceneObject>, const char*> wheels[] = {{gear.noseGearStrut, "NoseGearWheel"},
                                                                  {gear.leftMainGearStrut, "LeftMainGearWheel"},
                                                                  {gear.rightMainGearStrut, "RightMainGearWheel"}};
    for (const auto& [strut, name] : wheels)
        dresser.Dress(strut->Child("Axle").Child("Suspension").Child("Wheel"), name);
    for (const Handle<SceneObject>& strut : {gear.noseGearStrut, gear.leftMainGearStrut, gear.rightMainGearStrut}) {
        const float length = strut == gear.noseGearStrut ? kNoseBrace.armLength : kMainBrace.armLength;
        for (RotatePlaneIKBehaviour* brace : strut->Parent()->FindAll<RotatePlaneIKBehaviour>()) {
            for (const auto& arm : {brace->HingeA, brace->HingeB})
                dresser.DressLocal(*arm.Pivot, "BraceArm", {1, length, 1});
        }
    }
    dresser.Replace(chute, "Chute");
    return dresser.Materials();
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
    const std::optional<Model> model = LoadOrbiterModel();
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
    vehicle.BodyFlap = child("BodyFlap", NodePosition(model, "BodyFlap", float3(0, -2.3f, -14.4f)));
    vehicle.LeftWingtip = child("LeftWingtip", WingtipOf(aero, -1));
    vehicle.RightWingtip = child("RightWingtip", WingtipOf(aero, 1));
    vehicle.RadarAltitudeReference = child("RadarAltitudeReference", airframe.radarAltitudeReference);
    vehicle.vrCameraRoot = child("vrCameraRoot", airframe.pilotEye);
    // The HUD hangs here, fixed to the airframe as its glass is: the head-motion cue leans the camera's root, and a
    // HUD that leaned with it would lay its flight-path symbol and horizon off by the lean.
    vehicle.PilotPOVTransform =
        root.AddChild("PilotPOVTransform", {.position = airframe.pilotEye, .layer = Layers::kFlightDeck});
    vehicle.Stick = child("Stick", airframe.pilotEye + float3(0, -0.7f, 0.5f));
    vehicle.BrakeLever = child("BrakeLever", airframe.pilotEye + float3(-0.35f, -0.5f, 0.4f));
    vehicle.externalHudGroup = child("ExternalHuds", float3(0));
    vehicle.externalHuds[0] =
        vehicle.externalHudGroup->AddChild("ExternalHud0", {.position = airframe.pilotEye + float3(0, 0, 0.8f)});
    vehicle.externalHuds[1] =
        vehicle.externalHudGroup->AddChild("ExternalHud1", {.position = airframe.pilotEye + float3(1.1f, 0, 0.8f)});

    SceneObject& chuteMount = root.AddChild("ChuteMount", {.position = airframe.chuteMount});
    SceneObject& chute = chuteMount.AddChild("Chute");
    MeshRenderer& canopy = chute.Add<MeshRenderer>(MeshRenderer::Setup{.mesh = CanopyStandIn()});
    ChuteBehaviour& chuteBehaviour = chute.Add<ChuteBehaviour>();

    GearControl& gearControl = AddGearControl(root, airframe, model);
    const LandingGearParts parts{
        .gearControl = gearControl,
        .NoseWheelCollider = AddWheel(root, *gearControl.noseGearStrut, body, "NoseWheelCollider", airframe.nose),
        .LeftMainGearWheelCollider =
            AddWheel(root, *gearControl.leftMainGearStrut, body, "LeftMainGearWheelCollider", airframe.leftMain),
        .RightMainGearWheelCollider =
            AddWheel(root, *gearControl.rightMainGearStrut, body, "RightMainGearWheelCollider", airframe.rightMain),
        .NoseGearPivot = child("NoseGearPivot", airframe.nose.pivot),
        .LeftMainGearPivot = child("LeftMainGearPivot", airframe.leftMain.pivot),
        .RightMainGearPivot = child("RightMainGearPivot", airframe.rightMain.pivot),
        .ChuteMount = chuteMount,
        .ChuteBehaviour = chuteBehaviour};
    vehicle.gear = root.Add<UniversalWheelLandingGear>(parts, airframe.gear);
    root.Add<FixedPositionNode>();
    if (model) vehicle.surfaces = DressVehicle(*model, vehicle, gearControl, canopy);

    vehicle.hud = root.AddChild("HUD").Add<HudBehaviour>();
    vehicle.model = root.Add<OrbiterModel>(OrbiterModel::Setup{.aerodynamicsModel = aero,
                                                               .HUD = vehicle.hud,
                                                               .radarAltitudeReference = vehicle.RadarAltitudeReference,
                                                               .pilotEye = vehicle.PilotPOVTransform,
                                                               .astronomy = std::move(astronomy)});
    // The canopy breathes and flutters on the flight's clock, so that it holds still in a pause and follows a replay.
    chuteBehaviour.orbiterImpl = vehicle.model;
    return vehicle;
}

OrbiterBehaviour::Setup OrbiterPartsOf(const Vehicle& vehicle) {
    return {.dayParticleEffects = MakeDayParticleEffects(),
            .externalHuds = {vehicle.externalHuds[0], vehicle.externalHuds[1]},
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
