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
#include "foundation/layers.h"
#include "scenes/vehicle/vehicle.h"
#include "sky/astronomy.h"
#include "sky/scenery_stencil.h"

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

/// The panes' corners, four a pane, from the model's quads of the windows.
std::vector<float4> WindowCorners(const Model& model) {
    std::vector<float4> corners;
    const ModelNode* node = FindNode(model, "Windows");
    if (!node || node->mesh < 0) return corners;
    for (const float3& p : model.meshes.at(size_t(node->mesh)).mesh->Data().positions)
        corners.push_back(float4(p + node->position, 1));
    corners.resize(std::min(corners.size(), 4 * kMaxPanes));
    // Unused panes stay degenerate, which lets no light through.
    corners.resize(4 * kMaxPanes, float4(0));
    return corners;
}

std::shared_ptr<Material> MakeDeckMaterial(const Model& model) {
    // Drawn before the far scenery, it keeps the scenery from being drawn behind it.
    auto material = MakeMaterial("flight/deck", {.cull = CullMode::None, .stencil = kCoversScenery});
    material->name = "Flight deck";
    const ModelMaterial& surface = model.materials.at(0);
    material->SetTexture(kMainTexture, surface.baseColorTexture);
    material->SetColor(kMainColor, surface.baseColor);
    material->SetVectors(kDeckWindows, WindowCorners(model));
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
