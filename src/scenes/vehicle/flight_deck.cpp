#include "scenes/vehicle/flight_deck.h"

#include <array>
#include <filesystem>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/model/model.h"
#include "engine/render/model/model_instance.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "scenes/layers.h"
#include "scenes/vehicle/vehicle.h"
#include "sky/astronomy.h"

namespace qlor {
namespace {

/// As many as the deck's shader takes: the model has one for each window pane.
constexpr size_t kMaxPanes = 12;

const UniformId kDeckToSun = "_DeckToSun";
const UniformId kDeckWindows = "_DeckWindows";

/// Keeps the deck's material told where the sun stands in the deck's axes, so that it shines in through the windows.
/// Without a sky in the scene there is no sun.
class FlightDeckLight final : public Component {
public:
    explicit FlightDeckLight(std::shared_ptr<Material> material) : mMaterial(std::move(material)) {}

private:
    void OnStart() override {
        const std::vector<Astronomy*> skies = Scene::Get().FindAll<Astronomy>(Hidden::INCLUDE);
        if (!skies.empty()) mSun = skies.front()->Object().FindChild("Sun");
    }
    void OnLateUpdate() override {
        // The sun's object looks along its light.
        const float3 toSun = mSun ? Object().DirectionToLocal(-mSun->Forward()) : float3(0);
        mMaterial->SetVector(kDeckToSun, float4(toSun, mSun ? 1.0f : 0.0f));
    }

    std::shared_ptr<Material> mMaterial;
    Handle<SceneObject> mSun;
};

std::optional<Model> LoadDeckModel() {
    const Path path = BakedPath("flight_deck/flight_deck.glb");
    if (!std::filesystem::exists(path)) {
        LogWarning("The flight deck's model {0} is missing; bake it to see the cockpit round the displays",
                   path.string());
        return std::nullopt;
    }
    return LoadModel(path);
}

const ModelNode* FindNode(const Model& model, std::string_view name) {
    const auto node = std::ranges::find(model.nodes, name, &ModelNode::name);
    if (node != model.nodes.end()) return &*node;
    LogWarning("The flight deck's model has no part {0}", name);
    return nullptr;
}

std::optional<FlightDeck::Mount> MountOf(const Model& model, std::string_view name) {
    const ModelNode* node = FindNode(model, name);
    if (!node) return std::nullopt;
    return FlightDeck::Mount{node->position, node->rotation};
}

/// Each pane as the deck's shader takes it, five planes in the deck's axes as (normal, offset): first the glass's,
/// whose normal is a unit and whose offset is that of the pane's centre, then one through each edge whose normal
/// points into the pane and is a unit, so that `dot(normal, p) + offset` is how far inside that edge p lies. They are
/// the same for every pixel, so they are worked out here once and not by the shader for each.
void AddPanePlanes(const std::array<float3, 4>& corners, std::vector<float4>& planes) {
    const auto& [a, b, c, d] = corners;
    const float3 across = cross(c - a, d - b);
    if (dot(across, across) < 1e-8f) {
        // A degenerate pane lets no light through: no ray meets a glass without a normal.
        planes.resize(planes.size() + 5, float4(0));
        return;
    }
    const float3 n = normalize(across);
    planes.push_back(float4(n, dot(n, 0.25f * (a + b + c + d))));
    const float winding = glm::sign(dot(cross(b - a, c - b), n));
    for (int i = 0; i < 4; ++i) {
        const float3 inward = winding * normalize(cross(n, corners[size_t(i + 1) % 4] - corners[size_t(i)]));
        planes.push_back(float4(inward, -dot(inward, corners[size_t(i)])));
    }
}

/// The panes, from the model's quads of the windows, as planes for the deck's shader.
std::vector<float4> WindowPlanes(const Model& model) {
    std::vector<float4> planes;
    const ModelNode* node = FindNode(model, "Windows");
    const std::vector<float3> none;
    const std::vector<float3>& positions =
        node && node->mesh >= 0 ? model.meshes.at(size_t(node->mesh)).mesh->Data().positions : none;
    for (size_t pane = 0; pane < kMaxPanes; ++pane) {
        std::array<float3, 4> corners{};
        // Unused panes stay degenerate.
        if (4 * pane + 3 < positions.size()) {
            for (size_t i = 0; i < 4; ++i) corners[i] = positions[4 * pane + i] + node->position;
        }
        AddPanePlanes(corners, planes);
    }
    return planes;
}

std::shared_ptr<Material> MakeDeckMaterial(const Model& model) {
    auto material = MakeMaterial("flight/deck", {.cull = CullMode::None});
    material->name = "Flight deck";
    const ModelMaterial& surface = model.materials.at(0);
    material->SetTexture(kMainTexture, surface.baseColorTexture);
    material->SetColor(kMainColor, surface.baseColor);
    material->SetVectors(kDeckWindows, WindowPlanes(model));
    material->SetVector(kDeckToSun, float4(0));
    return material;
}

/// The node's mesh on a new child of `parent`, placed as the node stands in body axes from `parentInBody`.
Handle<SceneObject> Dress(SceneObject& parent, const Model& model, std::string_view name, float3 parentInBody,
                          const std::shared_ptr<Material>& material) {
    const ModelNode* node = FindNode(model, name);
    if (!node || node->mesh < 0) return {};
    SceneObject& part = parent.AddChild(std::string(name) + " model",
                                        {.position = node->position - parentInBody, .layer = Layers::kFlightDeck});
    part.Add<MeshRenderer>({.mesh = model.meshes.at(size_t(node->mesh)).mesh, .materials = {material}});
    return part;
}

}  // namespace

FlightDeck BuildFlightDeck(const Vehicle& vehicle) {
    FlightDeck deck;
    const std::optional<Model> model = LoadDeckModel();
    if (!model) return deck;
    const auto material = MakeDeckMaterial(*model);
    SceneObject& root = *vehicle.root;
    // The pivots follow the model, so that the stick and the lever turn where they are drawn.
    for (const auto& [object, name] :
         {std::pair{vehicle.Stick, "Stick"}, std::pair{vehicle.BrakeLever, "SpeedBrakeLever"}}) {
        if (const ModelNode* node = FindNode(*model, name)) object->SetLocalPosition(node->position);
    }
    const Handle<SceneObject> fixed = Dress(root, *model, "Deck", float3(0), material);
    if (fixed) fixed->Add<FlightDeckLight>(material);
    deck.parts = {fixed, Dress(*vehicle.Stick, *model, "Stick", vehicle.Stick->LocalPosition(), material),
                  Dress(*vehicle.BrakeLever, *model, "SpeedBrakeLever", vehicle.BrakeLever->LocalPosition(), material)};
    std::erase_if(deck.parts, [](const Handle<SceneObject>& part) { return !part; });
    deck.multiFunctionScreen = MountOf(*model, "MultiFunctionScreen");
    deck.analogScreen = MountOf(*model, "AnalogScreen");
    deck.attitudeBall = MountOf(*model, "AttitudeBall");
    deck.headingTicker = MountOf(*model, "HeadingTicker");
    return deck;
}

}  // namespace qlor
