#pragma once

#include "engine/canvas/pointer/pointer_input.h"
#include "ui/surface/cylinder.h"

namespace qlor {

struct UiCyliderRaycasterParts {
    /// Shows the canvas on this raycaster's object, and is hit through its collider.
    Handle<Cylinder> cylinder;
    /// The visible mark; its parent shares the surface's frame.
    Handle<SceneObject> pointer;
};

/// Finds what the controller's ray points at on the menu canvas, which is seen on a curved surface. The ray is cast
/// against the surface's collider, which is larger than the drawn surface; the hit's texture coordinate becomes a
/// place on the flat canvas, where the canvas's graphics are tested. A hit in the collider's margin, off the canvas,
/// still counts as the surface itself, so the menus keep the pointer.
///
/// The mark is first parked on the ray, then pulled onto the surface by the edge weight: fully on the canvas, and
/// less and less toward the collider's outer edge.
class UiCyliderRaycaster final : public Raycaster, public UiCyliderRaycasterParts {
public:
    using Setup = UiCyliderRaycasterParts;

    explicit UiCyliderRaycaster(Setup setup) : UiCyliderRaycasterParts(std::move(setup)) {}

    void Raycast(PointerEvent& eventData, std::vector<PointerHit>& resultAppendList) override;

    /// Where a texture coordinate of the collider lies on the drawn surface: 0 to 1 across it, beyond in the margin.
    static float2 SurfaceShare(float2 textureCoord, float2 colliderUvScale);
    /// 1 on the drawn surface, falling to 0 where the overshoots add up to the whole margin.
    static float EdgeWeight(float2 share, float2 colliderUvScale);

private:
    void ParkPointer(const Ray& ray, float renderScale);
    void PullPointer(float2 share, float weight);
};

/// Draws the controller's laser from the hand to what it points at, or ten metres along the ray. The laser is an
/// object whose mesh runs one unit along its +z: it is placed at the start, turned to the end and stretched to it.
class MyCursor final : public PointerCursor {
public:
    explicit MyCursor(Handle<SceneObject> laserLine) : laserLine(std::move(laserLine)) {}

    void SetCursorRay(const Ray& ray) override;
    /// `normal` is not used.
    void SetCursorStartDest(const float3& start, const float3& dest, const float3& normal) override;

    const Handle<SceneObject> laserLine;
};

}  // namespace qlor
