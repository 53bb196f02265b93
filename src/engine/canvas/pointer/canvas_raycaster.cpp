/*
 * Takes a ray from the scene to a point on the canvas and lists the graphics there. `Cast` brings
 * the ray into the surface's unscaled frame, meets a plane or a cylinder, and turns the hit into a
 * share of the surface and then into canvas units. `Raycast` passes that point on to
 * `AppendGraphicsAt`, which tests it against the items of the canvas's last refresh, so the result
 * is as old as that refresh.
 */
#include "engine/canvas/pointer/canvas_raycaster.h"

#include "engine/canvas/canvas.h"
#include "engine/render/components/compositor_layer.h"

namespace qlor {
namespace {

struct SurfaceHit {
    float2 share;   ///< Of the surface's width and height, from its bottom left corner.
    float3 point;   ///< In the surface object's unscaled frame.
    float3 normal;  ///< Likewise, facing the ray.
};

/// The plane z = 0, `size` large about the origin.
std::optional<SurfaceHit> MeetFlat(const Ray& ray, float2 size) {
    // A ray almost parallel to the plane would put the hit at a huge or infinite distance.
    if (std::abs(ray.direction.z) < 1e-6f) return {};
    const float distance = -ray.origin.z / ray.direction.z;
    if (distance < 0) return {};
    const float3 point = ray.At(distance);
    return SurfaceHit{float2(point) / size + 0.5f, point, {0, 0, ray.direction.z > 0 ? -1 : 1}};
}

/// An arc of `size.x` and height `size.y` of a cylinder of radius `size.z` about y, centred on +z, seen from inside.
std::optional<SurfaceHit> MeetCylinder(const Ray& ray, float3 size) {
    const float2 origin(ray.origin.x, ray.origin.z), direction(ray.direction.x, ray.direction.z);
    // The quadratic for the distance in the x-z plane, with `b` as half the usual linear term,
    // hence no factors of 4 and 2. `a` is close to zero for a ray along the axis, which never
    // meets the wall.
    const float a = dot(direction, direction), b = dot(origin, direction), c = dot(origin, origin) - size.z * size.z;
    const float discriminant = b * b - a * c;
    if (a < 1e-12f || discriminant < 0) return {};
    const float distance = (-b + std::sqrt(discriminant)) / a;  // The far side, which faces the axis.
    if (distance < 0) return {};
    const float3 point = ray.At(distance);
    const float angle = std::atan2(point.x, point.z);
    // Arc length over width gives the share: an angle of 0.5 at radius 2 is an arc of 1, which on
    // a width of 4 lies at 0.75.
    return SurfaceHit{
        {angle * size.z / size.x + 0.5f, point.y / size.y + 0.5f}, point, -float3(point.x, 0, point.z) / size.z};
}

}  // namespace

void AppendGraphicsAt(const Canvas& canvas, float2 point, const PointerHit& hit, std::vector<PointerHit>& results) {
    const auto& items = canvas.Items();
    // Items are in drawing order, so walking backward finds the topmost graphic first.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        CanvasGraphic* graphic = item->graphic.Get();
        // The list may have outlived the graphic, hence the null check. The clip is in canvas
        // units and is tested with `point` itself, before the point is taken into the graphic's
        // own frame.
        if (!graphic || !graphic->IsRunning() || !graphic->IsRaycastTarget() || !item->clip.Contains(point)) continue;
        const float2 local = TransformPoint(inverse(item->toCanvas), float3(point, 0));
        if (!AreaOf(graphic->Object()).Contains(local)) continue;
        PointerHit& added = results.emplace_back(hit);
        added.object = &graphic->Object();
        added.index = int(results.size()) - 1;
    }
}

std::optional<float2> CanvasRaycaster::Cast(const Ray& sceneRay, float3& scenePoint, float3& sceneNormal) const {
    const bool onLayer = surface.Get() != nullptr;
    const SceneObject& object = onLayer ? surface->Object() : Object();
    // In the object's unscaled frame, where the layer's size is its scale.
    const Pose pose = object.ScenePose();
    // The pose has no scale, so distances along the ray keep their scene length and `pose` alone
    // takes the hit back.
    const Ray local{pose.Inverse() * sceneRay.origin, conjugate(pose.rotation) * sceneRay.direction};
    const float3 scale{length(object.LocalToScene()[0]), length(object.LocalToScene()[1]),
                       length(object.LocalToScene()[2])};
    const Rect area = AreaOf(Object());
    std::optional<SurfaceHit> hit;
    if (!onLayer) {
        hit = MeetFlat(local, area.Size() * float2(scale));
        // `MeetFlat` takes the surface as centred on the origin, but the pivot may put the canvas
        // elsewhere, so the share is worked out again. For an area from 0 to 200 at a scale of
        // 0.01, a hit at 0.5 is unit 50 and share 0.25.
        if (hit) hit->share = (float2(hit->point) / float2(scale) - area.min) / area.Size();
    } else {
        hit = surface->shape == LayerShape::Cylinder ? MeetCylinder(local, scale) : MeetFlat(local, float2(scale));
    }
    if (!hit || hit->share.x < 0 || hit->share.x > 1 || hit->share.y < 0 || hit->share.y > 1) return {};
    scenePoint = pose * hit->point;
    sceneNormal = pose.rotation * hit->normal;
    return area.At(hit->share);
}

void CanvasRaycaster::Raycast(PointerEvent& eventData, std::vector<PointerHit>& resultAppendList) {
    const Canvas* canvas = Object().Find<Canvas>();
    if (!eventData.ray || !canvas) return;
    float3 scenePoint, sceneNormal;
    const std::optional<float2> point = Cast(*eventData.ray, scenePoint, sceneNormal);
    if (!point) return;
    // Measured from the bottom left corner of the canvas, unlike `point`, which is relative to its
    // origin. A miss leaves the event's earlier position in place.
    eventData.position = *point - AreaOf(Object()).min;
    AppendGraphicsAt(*canvas, *point,
                     {.module = this, .isGraphic = true, .worldPosition = scenePoint, .worldNormal = sceneNormal},
                     resultAppendList);
}

}  // namespace qlor
