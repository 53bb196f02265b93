#include "devtools/animation_tests.h"
#include "devtools/camera_switcher.h"
#include "devtools/diagnostics.h"
#include "devtools/scenes/developer_scenes.h"
#include "devtools/scenes/scene_parts.h"
#include "devtools/vehicle_drivers.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/image.h"
#include "engine/render/resources/shapes.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "flight/gear/universal_wheel.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "sky/airfield/airfield_scenery.h"
#include "terrain/qlor_terrain.h"

namespace qlor {
namespace {

using devtools::AddLabel;
using devtools::AddShape;

/// The rover's own layer, which its wheels' rays do not see; the ground is on the default layer.
constexpr Layer kRoverLayer{1};

constexpr float kRoverMass = 1200;                      // kg
constexpr float3 kRoverBody{1.8f, 0.5f, 3.6f};          // m
constexpr float3 kRoverStart{0, 0.75f, 0};              // m, the body's centre
constexpr float kWheelBelowBody = 0.25f;                // m, from the body's centre to the mounts
constexpr float kWheelTrack = 1.9f, kWheelBase = 2.6f;  // m

/// A quarter of the rover's weight compresses each spring by about 0.14 m of its 0.2 m.
constexpr WheelSettings kRoverWheel{.mass = 20, .radius = 0.35f, .suspensionTravel = 0.2f, .maxLoadKg = 500};

/// Steps the rover's wheels before each step of the world, as the landing gear steps the orbiter's.
class WheelSteps : public Component {
public:
    explicit WheelSteps(std::vector<Handle<UniversalWheel>> wheels) : mWheels(std::move(wheels)) {}

private:
    void OnFixedStep() override {
        for (const Handle<UniversalWheel>& wheel : mWheels) wheel->Simulate(Time::FixedStep());
    }

    std::vector<Handle<UniversalWheel>> mWheels;
};

/// A floor of 100 m square in grey squares of 2 m, with a collider under it.
void AddGround() {
    constexpr float kSize = 100;
    constexpr int kSquares = 50, kTexels = 8;
    Image image(kSquares * kTexels, kSquares * kTexels);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const bool light = (x / kTexels + y / kTexels) % 2 == 0;
            image.At(x, y) = light ? Color32{150, 156, 150} : Color32{105, 112, 108};
        }
    }
    SceneObject& ground = SceneObject::Create("Ground", {.position = {0, -0.1f, 0}});
    ground.Add<BoxCollider>(float3(kSize, 0.2f, kSize));
    auto material = devtools::MakeShapeMaterial(kWhite);
    material->SetTexture(
        kMainTexture,
        std::make_shared<Texture>(image, TextureOptions{.mipmaps = true, .sampling = {TextureFilter::Trilinear}}));
    ground.Add<MeshRenderer>({.mesh = std::make_shared<Mesh>(MakeBox({kSize, 0.2f, kSize})), .materials = {material}});
}

/// The body in two sub-meshes, paint and glass, with a blend shape that raises the roof.
MeshData MakeRoverBody() {
    MeshData body = MakeBox(kRoverBody);
    const MeshData cabin = MakeBox({1.4f, 0.45f, 1.6f});
    const auto first = std::uint32_t(body.positions.size());
    for (std::size_t i = 0; i < cabin.positions.size(); ++i) {
        body.positions.push_back(cabin.positions[i] + float3(0, 0.47f, -0.3f));
        body.normals.push_back(cabin.normals[i]);
        body.uvs.push_back(cabin.uvs[i]);
    }
    std::vector<std::uint32_t> cabinIndices = cabin.indices;
    for (std::uint32_t& index : cabinIndices) index += first;
    const std::vector<std::uint32_t> paint = std::move(body.indices);
    body.indices.clear();
    body.AddSubMesh(paint);
    body.AddSubMesh(cabinIndices);
    BlendShape roof{.name = "Raised roof", .positionOffsets = std::vector<float3>(body.positions.size(), float3(0))};
    for (std::size_t i = first; i < body.positions.size(); ++i) {
        if (body.positions[i].y > 0.5f) roof.positionOffsets[i] = {0, 0.3f, 0};
    }
    body.blendShapes.push_back(std::move(roof));
    return body;
}

Handle<UniversalWheel> AddWheel(SceneObject& rover, RigidBody& body, const char* name, float x, float z) {
    SceneObject& mount = rover.AddChild(name, {.position = {x, -kWheelBelowBody, z}});
    SceneObject& suspension = mount.AddChild("Suspension");
    SceneObject& wheel = suspension.AddChild("Wheel");
    MeshData tyre = devtools::MakeSphere(8, 16);
    AddShape(wheel.AddChild("Tyre", {.scale = {0.3f, 0.7f, 0.7f}}), std::move(tyre), {0.08f, 0.08f, 0.09f});
    return mount.Add<UniversalWheel>(
        {.settings = kRoverWheel, .rigidBody = body, .suspension = suspension, .visualWheel = wheel});
}

/// The keyboard's rover, and the chase camera behind it.
SceneObject& AddRover() {
    SceneObject& rover = SceneObject::Create("Rover", {.position = kRoverStart, .layer = kRoverLayer});
    RigidBody& body = rover.Add<RigidBody>({.mass = kRoverMass});
    rover.Add<BoxCollider>(kRoverBody);
    SceneObject& shell = rover.AddChild("Body");
    shell.Add<MeshRenderer>({.mesh = std::make_shared<Mesh>(MakeRoverBody()),
                             .materials = {devtools::MakeShapeMaterial({0.75f, 0.22f, 0.08f}),
                                           devtools::MakeShapeMaterial({0.1f, 0.16f, 0.25f})}});
    shell.Add<AnalyzeMesh>();
    const float x = kWheelTrack / 2, z = kWheelBase / 2;
    ForcesController::Setup wheels{.frontLeftWheel = AddWheel(rover, body, "Front left", -x, z),
                                   .frontRightWheel = AddWheel(rover, body, "Front right", x, z),
                                   .rearLeftWheel = AddWheel(rover, body, "Rear left", -x, -z),
                                   .rearRightWheel = AddWheel(rover, body, "Rear right", x, -z)};
    rover.Add<WheelSteps>(
        std::vector{wheels.frontLeftWheel, wheels.frontRightWheel, wheels.rearLeftWheel, wheels.rearRightWheel});
    rover.Add<ForcesController>(wheels);
    AddLabel(&rover, "ForcesController", {0, 1.6f, 0}, 0.3f);
    return rover;
}

/// The cube moves along x at the height of the stage, the sphere round a square above it.
void AddTweenStage() {
    SceneObject& stage = SceneObject::Create("Tween stage", {.position = {-4.5f, 0.5f, 3}});
    SceneObject& cube = AddShape(stage.AddChild("Cube", {.position = {-1, 0, 0}}), MakeBox(float3(0.8f)), kWhite);
    SceneObject& sphere =
        AddShape(stage.AddChild("Sphere", {.position = {-1, 2, 0}}), devtools::MakeSphere(), {0.2f, 0.45f, 0.9f});
    stage.Add<SimpleAnimationTest>({.cube = cube.Get<MeshRenderer>(), .sphere = sphere});
    AddLabel(&stage, "SimpleAnimationTest", {0, 5.2f, 0});
}

void AddStressCube() {
    SceneObject& cube = SceneObject::Create("Stress cube", {.position = {4, 0.4f, 2}});
    AddShape(cube, MakeBox(float3(0.7f)), {0.95f, 0.65f, 0.1f});
    cube.Add<AnimationStressTest>();
    AddLabel(&cube, "AnimationStressTest", {0, 0.8f, 0}, 0.25f);
}

void AddDiagnostics() {
    SceneObject& diagnostics = SceneObject::Create("Diagnostics");
    diagnostics.Add<GravityTest>();
    diagnostics.Add<OverlayTest>();
    diagnostics.Add<DumpBehaviours>();
}

/// The overview first, which the mouse turns; the chase camera rides on the rover; the top camera looks straight down.
void AddCameras(SceneObject& rover) {
    const Color sky{0.32f, 0.45f, 0.62f};
    SceneObject& overview =
        SceneObject::Create("Overview camera", {.position = {0, 5, -12}, .rotation = FromEuler(16, 0, 0)});
    overview.Add<Camera>({.clearColor = sky});
    AddLabel(&overview, "C: next camera   X: recentre   R: reload   mouse: look", {0, -0.5f, 1}, 0.025f);
    AddLabel(&overview, "Arrows: drive and steer   U, J, H, K: push   O: stop", {0, -0.53f, 1}, 0.025f);
    SceneObject& chase =
        rover.AddChild("Chase camera", {.position = {0, 2.2f, -7}, .rotation = FromEuler(12, 0, 0), .active = false});
    chase.Add<Camera>({.clearColor = sky});
    SceneObject& top =
        SceneObject::Create("Top camera", {.position = {0, 22, 1}, .rotation = FromEuler(90, 0, 0), .active = false});
    top.Add<Camera>({.clearColor = sky});
    SceneObject::Create("Camera switcher")
        .Add<Utils::CameraSwitcher>({.cameras = {overview, chase, top}, .PovCameraTransform = overview});
}

/// Where on the flat world's plane the rover starts (planet-fixed metres): a little off its middle, so that the tiles
/// round it are not all cut by the plane's axes.
constexpr double3 kFlatWorldOrigin{1800, 0, -2600};
/// The flat world's air is clear to the 100 km that its tiles reach.
constexpr float kFlatWorldFarPlane = 1.2e5f;

/// The cameras of the flat world: from behind the rover, from 300 m up ahead of it, and riding on it.
void AddFlatWorldCameras(SceneObject& rover) {
    const Color sky{0.42f, 0.58f, 0.8f};
    const Camera::Setup far{.clearColor = sky, .nearPlane = 0.3f, .farPlane = kFlatWorldFarPlane};
    SceneObject& overview =
        SceneObject::Create("Overview camera", {.position = {0, 4, -14}, .rotation = FromEuler(8, 0, 0)});
    overview.Add<Camera>(far);
    AddLabel(&overview, "C: next camera   X: recentre   mouse: look   arrows: drive and steer", {0, -0.5f, 1}, 0.025f);
    SceneObject& high = SceneObject::Create(
        "High camera", {.position = {0, 300, -900}, .rotation = FromEuler(20, 0, 0), .active = false});
    high.Add<Camera>(far);
    SceneObject& chase =
        rover.AddChild("Chase camera", {.position = {0, 2.2f, -7}, .rotation = FromEuler(12, 0, 0), .active = false});
    chase.Add<Camera>(far);
    SceneObject::Create("Camera switcher")
        .Add<Utils::CameraSwitcher>({.cameras = {overview, high, chase}, .PovCameraTransform = overview});
}

}  // namespace

void BuildFlatWorldScene() {
    SceneObject& world = SceneObject::Create("World");
    world.Add<FixedReferenceFrame>(GeoidAsset{}, true).SetFixedOrigin(kFlatWorldOrigin);
    // A mid-morning sun, from ahead and to the right.
    SceneObject& sun = SceneObject::Create("Sun", {.rotation = LookRotation(glm::normalize(float3(-0.5f, -0.6f, -1)))});
    SceneObject& ground = SceneObject::Create("Terrain collider");
    ground.Add<FixedPositionNode>();
    world.Add<QLorTerrain>(&sun, ground.Add<MeshCollider>()).SetEnabled(true);
    // The cape's runway markings and buildings, along the rover's way.
    BuildAirfieldScenery(SceneObject::Create("Airfield", {.position = {0, 0, 60}}), "KSC", 0);
    SceneObject& rover = AddRover();
    AddFlatWorldCameras(rover);
}

void BuildBehavioursScene() {
    AddGround();
    SceneObject& rover = AddRover();
    AddTweenStage();
    AddStressCube();
    AddDiagnostics();
    AddCameras(rover);
}

}  // namespace qlor
