#pragma once

#include <memory>

#include "engine/headset/headset.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/shading/material.h"
#include "engine/scene/component.h"

namespace qlor {

struct CompositorLayerSettings {
    /// An overlay covers everything and is not darkened by the fade. An underlay is drawn at the end of its camera's
    /// scene, and only where a material with the stencil state `kRevealUnderlays` was drawn.
    LayerType type = LayerType::Overlay;
    LayerShape shape = LayerShape::Flat;
    /// With premultiplied alpha, which is what `BlendMode::Alpha` leaves in a transparent target. Without a texture
    /// nothing is shown.
    std::shared_ptr<Texture> texture = {};
    float opacity = 1;  ///< `Headset::layerOpacity` comes on top of it.
    int order = 0;      ///< Higher orders lie over lower ones.
    /// A flat layer is then infinitely far along its object's +z, and as large to the eye as it would be at one metre.
    bool atInfinity = false;
    /// Draws the layer when it is drawn as a mesh, in place of the plain layer shader: a shader that includes
    /// "engine/layer.glsl" and gives a fragment stage of its own. The layer sets its texture, tint and stencil.
    std::shared_ptr<Material> material = {};
};

/// Shows a texture over or under the scene, through the headset's compositor if that can, and else as a mesh. It is
/// placed as seen by the last of the eyes' cameras that sees its object's layer, and not shown if there is none.
///
/// The object's scale gives its size in metres. A flat layer is x by y, centred on the object and read along +z. A
/// cylinder is an arc of length x, height y and radius z about the object's y axis, centred on +z.
class CompositorLayer : public Component, public CompositorLayerSettings {
public:
    using Setup = CompositorLayerSettings;

    explicit CompositorLayer(Setup setup = {}) : CompositorLayerSettings(std::move(setup)) {}

protected:
    void ListMembers(MemberSearch& members) override { members.Field("opacity", opacity); }

private:
    friend class Compositor;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Draws into the view being drawn.
    void DrawAsMesh(float globalOpacity);
    /// `head` is the camera's object, which stands at `trackedHead` in tracking space.
    HeadsetLayer Describe(const SceneObject& head, const Pose& trackedHead) const;
    const Mesh& MeshOfSize(float3 size);

    uint64_t mId = 0;
    std::shared_ptr<Material> mMaterial;
    Mesh mMesh;
    LayerShape mMeshShape = LayerShape::Flat;
    float3 mMeshSize{0};
};

}  // namespace qlor
