#include "scenes/vehicle/flight_deck.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "engine/core/error.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/image.h"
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
constexpr size_t kPlanesPerPane = 5;

const UniformId kDeckToSun = "_DeckToSun";
const UniformId kDeckPanes = "_DeckPanes";
const UniformId kHeightTexture = "_HeightTex";

/// Keeps the deck's material told where the sun stands in the deck's axes, so that it shines in through the windows,
/// and which panes it can shine through: those whose glass faces it from the cabin's side, first in the list, as many
/// as the direction's w says, each as five affine functions of the deck's point (`_DeckPanes` in the shader). Without a
/// sky in the scene there is no sun.
class FlightDeckLight final : public Component {
public:
    /// `panes` as `WindowPlanes` gives them; `cabin` a point inside the cabin, in the same axes.
    FlightDeckLight(std::shared_ptr<Material> material, std::vector<float4> panes, float3 cabin)
        : mMaterial(std::move(material)), mPanes(std::move(panes)), mLit(mPanes.size()), mCabin(cabin) {}

private:
    void OnStart() override {
        const std::vector<Astronomy*> skies = Scene::Get().FindAll<Astronomy>(Hidden::INCLUDE);
        if (!skies.empty()) mSun = skies.front()->Object().FindChild("Sun");
    }
    void OnLateUpdate() override {
        // The sun's object looks along its light.
        const float3 toSun = mSun ? Object().DirectionToLocal(-mSun->Forward()) : float3(0);
        size_t lit = 0;
        for (size_t pane = 0; mSun && pane < mPanes.size() / kPlanesPerPane; ++pane) {
            const float4* planes = &mPanes[kPlanesPerPane * pane];
            const float3 n(planes[0]);
            const float facing = dot(toSun, n);
            if (std::abs(facing) < 1e-4f || facing * (planes[0].w - dot(mCabin, n)) <= 0) continue;
            // The ray from p toward the sun meets the glass at t = (w - n·p) / facing, where each edge's plane
            // e·x + e.w = 0 measures e·p + e.w + t e·toSun: both are affine in p.
            float4* out = &mLit[kPlanesPerPane * lit++];
            out[0] = float4(-n / facing, planes[0].w / facing);
            for (size_t edge = 1; edge < kPlanesPerPane; ++edge) {
                const float along = dot(float3(planes[edge]), toSun);
                out[edge] = planes[edge] + along * out[0];
            }
        }
        mMaterial->SetVectors(kDeckPanes, mLit);
        mMaterial->SetVector(kDeckToSun, float4(toSun, float(lit)));
    }

    std::shared_ptr<Material> mMaterial;
    std::vector<float4> mPanes;
    std::vector<float4> mLit;
    float3 mCabin;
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

/// The relief of the panels' faces over the deck's texture, in its red channel. Without it the faces stay flat: the
/// texel that lies flush with them fills the whole.
std::shared_ptr<Texture> LoadPanelHeights(int width, int height) {
    constexpr uint8_t kFlush = 20;  // the level of a face, as the bake writes it for the release parallax
    const Path path = BakedPath("flight_deck/panel_heights.png");
    // Read once a pixel, and seen from the seat at about a texel a pixel: it needs no mip levels.
    const TextureOptions options{.format = TextureFormat::R8,
                                 .sampling = {.filter = TextureFilter::Bilinear, .wrap = TextureWrap::Clamp},
                                 .readable = false};
    if (!std::filesystem::exists(path)) {
        LogWarning("The flight deck's panel heights {0} are missing; bake them to see the panels' relief",
                   path.string());
        return std::make_shared<Texture>(1, 1, std::vector<uint8_t>{kFlush}, options);
    }
    const Image image = LoadImage(path);
    if (image.width != width || image.height != height) {
        throw FileError("The flight deck's panel heights {0} are {1} x {2} texels, its texture {3} x {4}",
                        path.string(), image.width, image.height, width, height);
    }
    std::vector<uint8_t> texels(image.pixels.size());
    std::ranges::transform(image.pixels, texels.begin(), &Color32::r);
    auto texture = std::make_shared<Texture>(image.width, image.height, std::move(texels), options);
    texture->name = "FlightDeckPanelHeights";
    return texture;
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

/// The corners of the model's quads of the windows, four a pane.
std::vector<float3> WindowCorners(const Model& model) {
    const ModelNode* node = FindNode(model, "Windows");
    if (!node || node->mesh < 0) return {};
    std::vector<float3> corners = model.meshes.at(size_t(node->mesh)).mesh->Data().positions;
    for (float3& corner : corners) corner += node->position;
    corners.resize(std::min(corners.size() / 4, kMaxPanes) * 4);
    return corners;
}

/// The panes as planes for the deck's shader, as many as it takes.
std::vector<float4> WindowPlanes(const std::vector<float3>& corners) {
    std::vector<float4> planes;
    for (size_t pane = 0; pane < kMaxPanes; ++pane) {
        std::array<float3, 4> quad{};  // Unused panes stay degenerate.
        if (4 * pane < corners.size()) std::copy_n(&corners[4 * pane], 4, quad.begin());
        AddPanePlanes(quad, planes);
    }
    return planes;
}

std::shared_ptr<Material> MakeDeckMaterial(const Model& model) {
    // Drawn before the far scenery, it keeps the scenery from being drawn behind it.
    auto material = MakeMaterial("flight/deck", {.cull = CullMode::None, .stencil = kCoversScenery});
    material->name = "Flight deck";
    const ModelMaterial& surface = model.materials.at(0);
    material->SetTexture(kMainTexture, surface.baseColorTexture);
    material->SetTexture(kHeightTexture,
                         LoadPanelHeights(surface.baseColorTexture->Width(), surface.baseColorTexture->Height()));
    material->SetColor(kMainColor, surface.baseColor);
    material->SetVectors(kDeckPanes, std::vector<float4>(kPlanesPerPane * kMaxPanes));
    material->SetVector(kDeckToSun, float4(0));
    return material;
}

/// The light on the deck, with the windows' panes, round the mean of whose corners the cabin lies.
void AddDeckLight(SceneObject& deck, const std::shared_ptr<Material>& material, const Model& model) {
    const std::vector<float3> corners = WindowCorners(model);
    float3 cabin(0);
    for (const float3& corner : corners) cabin += corner / float(corners.size());
    deck.Add<FlightDeckLight>(material, WindowPlanes(corners), cabin);
}

/// Orders the triangles of each part of the mesh from the nearest to `eye` to the farthest, so that hidden surfaces
/// fail the depth test before they are shaded: seen from the seat the cabin's walls, the panels and the seats lie one
/// behind another, and the deck's shader is costly.
void SortTrianglesFrom(MeshData& mesh, float3 eye) {
    const std::vector<SubMesh> parts =
        mesh.subMeshes.empty() ? std::vector<SubMesh>{{0, int(mesh.indices.size())}} : mesh.subMeshes;
    std::vector<std::pair<float, std::array<uint32_t, 3>>> triangles;
    for (const SubMesh& part : parts) {
        if (part.topology != Topology::Triangles) continue;
        triangles.clear();
        for (int index = part.firstIndex; index + 2 < part.firstIndex + part.indexCount; index += 3) {
            const std::array<uint32_t, 3> corners{mesh.indices[size_t(index)], mesh.indices[size_t(index) + 1],
                                                  mesh.indices[size_t(index) + 2]};
            float3 centre(0);
            for (uint32_t corner : corners) centre += mesh.positions[corner] / 3.0f;
            triangles.emplace_back(distance(centre, eye), corners);
        }
        std::ranges::stable_sort(triangles, {}, &decltype(triangles)::value_type::first);
        for (size_t triangle = 0; triangle < triangles.size(); ++triangle) {
            std::ranges::copy(triangles[triangle].second, mesh.indices.begin() + part.firstIndex + 3 * long(triangle));
        }
    }
}

/// The node's mesh on a new child of `parent`, placed as the node stands in body axes from `parentInBody`, its
/// triangles ordered from the eye (body axes) outward.
Handle<SceneObject> Dress(SceneObject& parent, const Model& model, std::string_view name, float3 parentInBody,
                          const std::shared_ptr<Material>& material, float3 eye) {
    const ModelNode* node = FindNode(model, name);
    if (!node || node->mesh < 0) return {};
    const std::shared_ptr<Mesh>& mesh = model.meshes.at(size_t(node->mesh)).mesh;
    SortTrianglesFrom(mesh->Edit(), eye - node->position);
    SceneObject& part = parent.AddChild(std::string(name) + " model",
                                        {.position = node->position - parentInBody, .layer = Layers::kFlightDeck});
    part.Add<MeshRenderer>({.mesh = mesh, .materials = {material}});
    return part;
}

}  // namespace

FlightDeck BuildFlightDeck(const Vehicle& vehicle) {
    FlightDeck deck;
    const std::optional<Model> model = LoadDeckModel();
    if (!model) return deck;
    const auto material = MakeDeckMaterial(*model);
    deck.material = material;
    SceneObject& root = *vehicle.root;
    // The pivots follow the model, so that the stick and the lever turn where they are drawn.
    for (const auto& [object, name] :
         {std::pair{vehicle.Stick, "Stick"}, std::pair{vehicle.BrakeLever, "SpeedBrakeLever"}}) {
        if (const ModelNode* node = FindNode(*model, name)) object->SetLocalPosition(node->position);
    }
    // The desk's view and the headset's both look from about the commander's eye.
    const float3 eye = vehicle.vrCameraRoot->LocalPosition();
    const Handle<SceneObject> fixed = Dress(root, *model, "Deck", float3(0), material, eye);
    if (fixed) AddDeckLight(*fixed, material, *model);
    deck.parts = {
        fixed, Dress(*vehicle.Stick, *model, "Stick", vehicle.Stick->LocalPosition(), material, eye),
        Dress(*vehicle.BrakeLever, *model, "SpeedBrakeLever", vehicle.BrakeLever->LocalPosition(), material, eye)};
    std::erase_if(deck.parts, [](const Handle<SceneObject>& part) { return !part; });
    deck.multiFunctionScreen = MountOf(*model, "MultiFunctionScreen");
    deck.analogScreen = MountOf(*model, "AnalogScreen");
    deck.attitudeBall = MountOf(*model, "AttitudeBall");
    deck.headingTicker = MountOf(*model, "HeadingTicker");
    return deck;
}

}  // namespace qlor
