/*
 * Turns a ray's hit on a curved collider into a place on a flat canvas, and draws the mark and the
 * laser that show it. A cast parks the mark along the ray, then converts the hit's texture
 * coordinate to a share of the canvas, which gives the event position, the mark's pull and the
 * point where graphics are tested. The laser is separate: it is placed from a start and an end
 * that its callers supply.
 */
#include "ui/surface/ui_cylinder_raycaster.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/pointer/canvas_raycaster.h"
#include "engine/physics/colliders.h"
#include "engine/scene/scene_object.h"

namespace qlor {
namespace {

constexpr float kMaxDistance = 100;  ///< metres
/// Below this render scale the surface is the cockpit's small one, within reach.
constexpr float kNearScale = 0.1f;
constexpr float kFarPark = 100, kNearPark = 5;
constexpr float kFarParkedScale = 0.75f, kNearParkedScale = 0.05f;
/// The mark's size on the surface, per unit of render scale, and its growth there.
constexpr float kMarkScale = 0.1f, kMarkGrowth = 1.25f;
/// A little in front of the surface, so that the mark is not hidden in it.
constexpr float kMarkLift = 0.995f;
/// Keeps the weight near 1 over most of the margin.
constexpr float kEdgeSharpness = 0.0125f;
constexpr float kLaserLength = 10;

}  // namespace

float2 UiCyliderRaycaster::SurfaceShare(float2 textureCoord, float2 colliderUvScale) {
    // Undoes the widening of the collider's mesh. At a `uvScale` of 1.5, coordinates 0, 0.5 and 1
    // become -0.25, 0.5 and 1.25.
    return textureCoord * colliderUvScale - (colliderUvScale - 1.0f) / 2.0f;
}

/// An axis with no margin has no overshoot either, and adds nothing.
float UiCyliderRaycaster::EdgeWeight(float2 share, float2 colliderUvScale) {
    // The margin is the width on one side: 0.25 at a `uvScale` of 1.5. A share of 1.125 is then
    // halfway out and takes 0.5 off the weight; the overshoots of both axes add up in a corner.
    const float2 margin = (colliderUvScale - 1.0f) / 2.0f;
    float weight = 1;
    for (int axis = 0; axis < 2; ++axis) {
        const float f = share[axis];
        const float overshoot = f < 0 ? -f : f > 1 ? f - 1 : 0;
        if (overshoot > 0) weight -= margin[axis] > 0 ? overshoot / margin[axis] : 1;
    }
    // The clamp keeps the base of the power from going negative. Half the weight still gives about
    // 0.99, so the mark lets go only close to the outer edge.
    return std::pow(std::max(0.0f, weight), kEdgeSharpness);
}

void UiCyliderRaycaster::ParkPointer(const Ray& ray, float renderScale) {
    const bool far = renderScale > kNearScale;
    // Position and rotation are set in the scene's frame here, while the pull works in the
    // parent's.
    pointer->SetPosition(ray.origin + ray.direction * (far ? kFarPark : kNearPark));
    pointer->SetRotation(LookRotation(ray.direction));
    pointer->SetLocalScale(float3(far ? kFarParkedScale : kNearParkedScale));
}

void UiCyliderRaycaster::PullPointer(float2 share, float weight) {
    const Cylinder::CylinderDimensions& render = cylinder->RenderDimensions();
    float yaw = 0;
    const float3 onSurface = render.PositionForUv(share, yaw) * kMarkLift;
    pointer->SetActive(true);
    pointer->SetLocalPosition(glm::mix(pointer->LocalPosition(), onSurface, weight));
    // A linear blend of two rotations is shorter than unit length, so it is normalized before use.
    pointer->SetLocalRotation(glm::normalize(glm::lerp(pointer->LocalRotation(), AngleAxis(yaw, kUp), weight)));
    // The growth multiplies the parked share too. It does not build up over frames, because
    // parking resets the scale before each pull.
    pointer->SetLocalScale(glm::mix(pointer->LocalScale(), float3(kMarkScale * render.scale), weight) * kMarkGrowth);
}

void UiCyliderRaycaster::Raycast(PointerEvent& eventData, std::vector<PointerHit>& resultAppendList) {
    if (!eventData.ray || !cylinder) return;
    const Ray& ray = *eventData.ray;
    const float renderScale = cylinder->RenderDimensions().scale;
    // Done before the hit test, so a ray that misses leaves the mark on the ray instead of at its
    // last place on the surface.
    if (pointer) ParkPointer(ray, renderScale);
    const std::optional<RayHit> hit = cylinder->meshCollider->Raycast(ray, kMaxDistance);
    if (!hit) return;

    const float2 uvScale = cylinder->ColliderDimensions().uvScale;
    const float2 share = SurfaceShare(hit->textureCoord, uvScale);
    const float weight = EdgeWeight(share, uvScale);
    const Rect area = AreaOf(Object());
    // Measured from the canvas's lower corner, which is why `area.min` is added again for the
    // graphics test.
    eventData.position = share * area.Size();
    if (pointer) PullPointer(share, weight);

    const PointerHit surface{
        .object = &hit->collider->Object(), .module = this, .worldPosition = hit->point, .worldNormal = hit->normal};
    const size_t before = resultAppendList.size();
    if (const Canvas* canvas = Object().Find<Canvas>()) {
        PointerHit graphic = surface;
        graphic.isGraphic = true;
        AppendGraphicsAt(*canvas, area.min + eventData.position, graphic, resultAppendList);
    }
    // The surface stands in only when no graphic was added. Comparing with the earlier size leaves
    // hits that were already in the list out of the decision.
    if (resultAppendList.size() == before) {
        resultAppendList.push_back(surface);
        resultAppendList.back().index = int(before);
    }
}

void MyCursor::SetCursorRay(const Ray& ray) {
    SetCursorStartDest(ray.origin, ray.origin + ray.direction * kLaserLength, {});
}

void MyCursor::SetCursorStartDest(const float3& start, const float3& dest, const float3& /*normal*/) {
    if (!laserLine) return;
    const float3 along = dest - start;
    const float length = glm::length(along);
    // A zero length has no direction and would divide by zero, so the laser keeps its last pose.
    if (length <= 0) return;
    laserLine->SetPosition(start);
    laserLine->SetRotation(LookRotation(along / length));
    laserLine->SetLocalScale({1, 1, length});
}

}  // namespace qlor
