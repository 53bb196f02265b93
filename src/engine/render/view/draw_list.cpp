/*
 * Collects the draws that a view can see and puts them in order. `Begin` sets the view and frustum
 * that `Add` tests against; `Sort` then moves only the small keys, through which the index
 * operator finds the items.
 */
#include "engine/render/view/draw_list.h"

#include <algorithm>
#include <tuple>

#include "engine/render/resources/mesh.h"
#include "engine/render/shading/material.h"

namespace qlor {

void DrawList::Begin(const View& view) {
    mView = view;
    mFrustum = Frustum(view.projection.ReversedDepthMatrix() * WorldToCameraMatrix(view.pose));
    mItems.clear();
    mKeys.clear();
    mOffered = 0;
}

void DrawList::Add(const DrawItem& item) { Add(item, item.mesh->bounds.Transformed(item.matrix)); }

void DrawList::Add(const DrawItem& item, const Bounds& sceneBounds) {
    ++mOffered;
    mLastOfferedLayer = item.layer;
    const int queue = item.material->state.queue;
    const bool opaque = queue <= kLastOpaqueQueue;
    // A box with a NaN in it fails the frustum's test, and so never reaches the sort.
    if ((mView.opaqueOnly && !opaque) || !mFrustum.MayContain(sceneBounds)) return;

    const float3 offset = sceneBounds.center - mView.pose.position;
    const float distanceSquared = dot(offset, offset);
    // Negating the distance turns the order round: at distances 3 and 5, opaque keys 9 and 25 put
    // the nearer first, transparent keys -25 and -9 the farther.
    mKeys.push_back({queue, item.order, opaque ? distanceSquared : -distanceSquared, uint32_t(mItems.size())});
    mItems.push_back(item);
}

void DrawList::Sort() {
    std::ranges::sort(mKeys, [](const SortKey& a, const SortKey& b) {
        // The item index settles ties, as this sort is not stable by itself.
        return std::tie(a.queue, a.order, a.depth, a.item) < std::tie(b.queue, b.order, b.depth, b.item);
    });
}

}  // namespace qlor
