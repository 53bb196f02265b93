#pragma once

#include "engine/canvas/pointer/raycaster.h"

namespace qlor {

class Canvas;
class CompositorLayer;

/// Appends a copy of `hit` for each graphic of `canvas` at `point` (in the canvas's frame) that is a raycast target
/// and that its masks let through, the topmost first, each with its object and its place in the list.
void AppendGraphicsAt(const Canvas& canvas, float2 point, const PointerHit& hit, std::vector<PointerHit>& results);

struct CanvasRaycasterSettings {
    /// The layer that shows the canvas's picture, if it is seen through one: the ray is then taken to the layer's
    /// flat or curved surface, and the place it meets there to the same share of the canvas's CanvasRect.
    Handle<CompositorLayer> surface = {};
};

/// Finds the graphics of the Canvas on its object that lie under the pointer: those that are raycast targets, whose
/// rectangle holds the point and whose masks let it through, the topmost first. The ray meets the canvas's plane
/// from either side, or the surface of its layer from the inside.
class CanvasRaycaster final : public Raycaster, public CanvasRaycasterSettings {
public:
    using Setup = CanvasRaycasterSettings;

    explicit CanvasRaycaster(Setup setup = {}) : CanvasRaycasterSettings(std::move(setup)) {}

    void Raycast(PointerEvent& eventData, std::vector<PointerHit>& resultAppendList) override;

    /// Where a ray in the scene meets the canvas, in canvas units, or nothing. `scenePoint` and `sceneNormal`, which
    /// faces the ray, are set on a hit.
    std::optional<float2> Cast(const Ray& ray, float3& scenePoint, float3& sceneNormal) const;
};

}  // namespace qlor
