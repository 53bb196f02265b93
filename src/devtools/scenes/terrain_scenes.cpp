#include "devtools/editor_terrain.h"
#include "devtools/origin_tests.h"
#include "devtools/scenes/developer_scenes.h"
#include "devtools/scenes/scene_parts.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/resources/shapes.h"
#include "engine/scene/scene.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "sky/astronomy.h"
#include "terrain/qlor_terrain.h"

namespace qlor {
namespace {

using devtools::AddLabel;

/// Far enough for the planet's far side.
constexpr float kPlanetFarPlane = 1e8f;

/// The place that the terrain scenes show: the Florida coast by the landing site, from 1,500 m.
constexpr GeodeticPosition kCoast{.latitude = 28.615, .longitude = -80.695, .altitude = 1500};

/// The floating origin and the terrain with its ground, on one object as the preview wants them, lit by `sun` (none:
/// from overhead).
SceneObject& AddPlanet(Handle<SceneObject> sun = {}) {
    SceneObject& world = SceneObject::Create("World");
    world.Add<FixedReferenceFrame>();
    if (!sun) sun = &SceneObject::Create("Sun", {.rotation = LookRotation(float3(0, -1, 0), float3(0, 0, 1))});
    SceneObject& ground = SceneObject::Create("Terrain collider");
    ground.Add<FixedPositionNode>();
    QLorTerrain& terrain = world.Add<QLorTerrain>(sun, ground.Add<MeshCollider>());
    terrain.useComputeShaders = true;  // as the game draws it
    terrain.SetEnabled(true);
    return world;
}

Astronomy& AddSky() {
    SceneObject& sky = SceneObject::Create("Sky");
    SceneObject& moonPivot = sky.AddChild("Moon pivot");
    return sky.Add<Astronomy>({sky.AddChild("Sun"), sky.AddChild("Sun ring"), moonPivot, moonPivot.AddChild("Moon")});
}

Camera& AddPlanetCamera(const float3& position, float pitch) {
    return SceneObject::Create("Camera", {.position = position, .rotation = FromEuler(pitch, 0, 0)})
        .Add<Camera>({.nearPlane = 0.5f, .farPlane = kPlanetFarPlane});
}

/// Swatches that show, each frame, the lighting that the preview publishes: the sunlight on the site's buildings and
/// the ambient light from the viewpoint's right, left, up and forward. Black is a colour that was never published.
class LightSwatches : public Component {
public:
    static constexpr int kCount = 5;

    explicit LightSwatches(std::array<std::shared_ptr<Material>, kCount> materials)
        : mMaterials(std::move(materials)) {}

private:
    void OnLateUpdate() override {
        const PropertyBlock& globals = Renderer::Get().globals;
        mMaterials[0]->SetColor(kMainColor, Shown(globals.GetVector("_BuildingSunColor"), 1));
        for (int i = 1; i < kCount; ++i) {
            const float4 ambient = globals.GetVector("_DirectionalAmbientColors", i - 1);
            mMaterials[i]->SetColor(kMainColor, Shown(ambient, kAmbientExposure));
        }
    }

    /// The sky's light is a small part of the sun's: its swatches are brightened, to be seen.
    static constexpr float kAmbientExposure = 1.5f;

    static Color Shown(const float4& light, float exposure) {
        const float3 shown = glm::min(float3(light) * exposure, float3(1));
        return {shown.x, shown.y, shown.z, 1};
    }

    std::array<std::shared_ptr<Material>, kCount> mMaterials;
};

void AddSwatches(SceneObject& camera) {
    static constexpr const char* kNames[LightSwatches::kCount] = {"sun", "right", "left", "up", "forward"};
    SceneObject& row = camera.AddChild("Light swatches", {.position = {0, -0.55f, 2}});
    std::array<std::shared_ptr<Material>, LightSwatches::kCount> materials;
    for (int i = 0; i < LightSwatches::kCount; ++i) {
        materials[i] = MakeUnlitMaterial(kBlack);
        const float x = (float(i) - 2) * 0.3f;
        row.AddChild(kNames[i], {.position = {x, 0, 0}})
            .Add<MeshRenderer>({.mesh = std::make_shared<Mesh>(MakeQuad(float2(0.22f))), .materials = {materials[i]}});
        AddLabel(&row, kNames[i], {x, -0.16f, 0}, 0.05f);
    }
    row.Add<LightSwatches>(materials);
    AddLabel(&row, "Lighting that the preview publishes (black: none)", {0, 0.17f, 0}, 0.05f);
}

}  // namespace

void BuildOrbitScene() {
    // The body steps the world itself.
    PhysicsWorld::Get().autoStep = false;
    AddPlanet();
    SceneObject& body = SceneObject::Create("Orbiting body");
    body.Add<RigidBody>({.mass = 1000, .useGravity = false});
    body.Add<FixedPositionNode>();
    body.Add<PhysicsTest>();
    devtools::AddShape(body.AddChild("Hull", {.scale = {3, 1, 8}}), MakeBox(), {0.85f, 0.85f, 0.8f});
    devtools::AddShape(body.AddChild("Fin", {.position = {0, 1.2f, -3}, .scale = {0.3f, 1.6f, 1.6f}}), MakeBox(),
                       {0.75f, 0.2f, 0.1f});
    Camera& camera = AddPlanetCamera({0, 12, -30}, 22);
    AddLabel(&camera.Object(), "PhysicsTest: 7,000 km from the centre, a quarter radian a second", {0, 0.62f, 2},
             0.07f);
}

void BuildTerrainPreviewScene() {
    Astronomy& sky = AddSky();
    SceneObject& world = AddPlanet(sky.Object().Child("Sun"));
    // Early afternoon on the coast; the viewpoint stands 6 km south of the place and 500 m above it.
    world.Add<EditorTerrain>({.position = kCoast, .positionOffset = {0, 500, -6000}, .astronomy = sky, .hour = 17});
    Camera& camera = AddPlanetCamera({0, 0, 0}, 12);
    AddSwatches(camera.Object());
}

void BuildTerrainOriginScene() {
    SceneObject& world = AddPlanet();
    world.Add<TerrainTest2>(kCoast);
    AddPlanetCamera({0, 0, 0}, 20);
}

}  // namespace qlor
