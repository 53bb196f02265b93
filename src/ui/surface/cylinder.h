#pragma once

#include "engine/scene/component.h"

namespace qlor {

class CompositorLayer;
class MeshCollider;
struct MeshData;

/// The curved surface that shows the menus: a section of a cylinder about its object's y axis, centred on +z. It is
/// drawn by a compositor layer or by the MeshRenderer on its object, and pointed at through a larger collider.
class Cylinder final : public Component {
public:
    static constexpr int SEGMENTS = 64;

    struct CylinderDimensions {
        float radius = 9;
        float height = 4;
        float width = 9;  ///< Along the arc.
        float scale = 1;  ///< Of all three.
        /// How far the mesh reaches beyond that, around and up.
        float2 uvScale{1};

        /// The point for a place on the canvas (0 to 1 each way), and the surface's yaw there in degrees.
        float3 PositionForUv(float2 uv, float& rotationY) const;
        float3 ToScaleVector() const { return float3(width, height, radius) * scale; }

        bool operator==(const CylinderDimensions&) const = default;
    };

    struct Setup {
        Handle<CompositorLayer> overlay;
        /// On a sibling object, which is placed by itself but turns with the surface.
        Handle<MeshCollider> meshCollider;
    };

    explicit Cylinder(Setup setup) : overlay(std::move(setup.overlay)), meshCollider(std::move(setup.meshCollider)) {}

    const CylinderDimensions& RenderDimensions() const { return mRenderDimensions; }
    void SetRenderDimensions(const CylinderDimensions& dimensions);
    const CylinderDimensions& ColliderDimensions() const { return mColliderDimension; }
    void SetColliderDimensions(const CylinderDimensions& dimensions);
    void SetRenderAsOverlay(bool asOverlay);
    void Reinitialize();

    static MeshData makeMesh(const CylinderDimensions& dimensions);

    const Handle<CompositorLayer> overlay;
    const Handle<MeshCollider> meshCollider;

private:
    void OnCreate() override;
    void OnLateUpdate() override;

    CylinderDimensions mColliderDimension;
    CylinderDimensions mRenderDimensions;
};

}  // namespace qlor
