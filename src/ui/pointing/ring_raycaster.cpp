/*
 * Draws a ring and lets the pointer hover over it, press it and drag around it. Each update first
 * moves the ring and fades its line, then derives the band's limits, which the ray casts compare
 * with the ray's height. A cast handles dragging, hover, the start of a press and its end in that
 * order, sharing the hover and press flags with the base class. Until the first update both limits
 * are 0, so nothing is in the band.
 */
#include "ui/pointing/ring_raycaster.h"

#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "sky/astronomy.h"

namespace qlor {
namespace {

constexpr uint32_t kSegments = 128;
/// Nearer the axis than this sine of the elevation, a small movement of the ray would be a large turn.
constexpr float kDragLimit = 0.7f;
constexpr float kIdleVisibility = 0.6f;
constexpr float kHoverVisibility = 0.7f;
constexpr float kPressedVisibility = 1;
constexpr float kVisibilityPerSecond = 4;

const UniformId kWidth = "_Width";
const UniformId kOffsetRadius = "_OffsetRadius";

/// Two circles, which the shader moves to the edges of the line.
std::shared_ptr<Mesh> MakeRingMesh() {
    auto ring = std::make_shared<Mesh>();
    MeshData& mesh = ring->Edit();
    // The last pair repeats the first position with a share of 1, so the texture coordinate does
    // not run backwards across the seam.
    for (uint32_t i = 0; i <= kSegments; ++i) {
        const float share = float(i) / kSegments;
        const float x = std::cos(2 * kPi * share), z = std::sin(2 * kPi * share);
        mesh.positions.insert(mesh.positions.end(), {{x, 1, z}, {x, 0, z}});
        mesh.uvs.insert(mesh.uvs.end(), {{share, 1}, {share, -1}});
    }
    // Each step joins two neighbouring pairs with two triangles; the first uses vertices 0 to 3,
    // the last ends at 257.
    for (uint32_t c = 3; c < 2 * kSegments + 3; c += 2) {
        mesh.indices.insert(mesh.indices.end(), {c - 3, c - 2, c - 1, c, c - 1, c - 2});
    }
    return ring;
}

}  // namespace

void RingRaycaster::OnCreate() {
    MeshRenderer* renderer = Object().Find<MeshRenderer>();
    if (!renderer) return;
    renderer->mesh = MakeRingMesh();
    // The ring writes its own width and radii, so it takes a copy rather than changing a material
    // others may share.
    if (!renderer->materials.empty()) mMaterial = renderer->materials.front() = renderer->materials.front()->Copy();
}

void RingRaycaster::OnUpdate() {
    // Must come before the limits, because it may change `offsetDegrees`.
    if (mMaterial) UpdateMaterial();
    mMin = std::sin((offsetDegrees - colliderRadiusDegrees) * kDegToRad);
    mMax = std::sin((offsetDegrees + colliderRadiusDegrees) * kDegToRad);
}

void RingRaycaster::OnDisable() {
    // The base class ends the press first, so listeners to the release can still read the last
    // drag values.
    PointerTarget::OnDisable();
    dragAzimuth = dragDelta = kNone;
}

void RingRaycaster::UpdateMaterial() {
    const float step = kVisibilityPerSecond * Time::RealDelta();
    // Only growth under the pointer and fading without it are gradual. Releasing while hovering
    // drops from 1 to 0.7 at once, and the initial 0 jumps to at least 0.6.
    mVisibility = mHover ? std::min(mVisibility + step, mClick ? kPressedVisibility : kHoverVisibility)
                         : std::max(mVisibility - step, kIdleVisibility);
    mMaterial->SetFloat(kWidth, mVisibility);

    offsetDegrees = std::asin(Astronomy::tilt()) * kRadToDeg;
    const float low = (offsetDegrees - meshRadiusDegrees) * kDegToRad;
    const float high = (offsetDegrees + meshRadiusDegrees) * kDegToRad;
    mMaterial->SetVector(kOffsetRadius, float4(std::sin(low), std::sin(high), std::cos(low), std::cos(high)));
}

void RingRaycaster::Raycast(PointerEvent& eventData, std::vector<PointerHit>&) {
    if (!eventData.ray) return;
    const float3 direction = Object().DirectionToLocal(eventData.ray->direction);
    const float azimuth = std::atan2(direction.z, -direction.x) * kRadToDeg;

    // Tested before a press can begin, so dragging starts with the cast after it. Beyond about 44
    // degrees of elevation the last drag values stay.
    if (mClick && std::abs(direction.y) < kDragLimit) {
        onPointerDragged();
        dragAzimuth = azimuth;
        // Wrapping keeps a drag across the half turn short: from 170 to -170 is 20 degrees, not
        // -340.
        dragDelta = Wrap180(azimuth - clickAzimuth);
    }
    const bool inBand = direction.y >= mMin && direction.y < mMax;
    // A press keeps the hover even when the ray leaves the band.
    SetHover(inBand || mClick);
    if (inBand && BeginPress(eventData)) {
        clickAzimuth = azimuth;
        dragDelta = 0;
    }
    if (EndPress(eventData)) dragAzimuth = dragDelta = kNone;
}

}  // namespace qlor
