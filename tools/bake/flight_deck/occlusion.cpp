/*
 * Estimates how open each point of a mesh is by casting a fixed fan of rays from it and counting
 * those that meet no triangle. The triangles are first sorted into a uniform grid, so a ray tests
 * just the lists of the cells it walks through. The same fan is turned to each point's normal, and
 * the points are handled in parallel batches that share the grid read-only.
 */
#include "bake/flight_deck/occlusion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bake/common/recipe.h"

namespace qlor::bake {
namespace {

constexpr int kRays = 48;
constexpr float kCell = 0.08f;  ///< metres, of the grid that the rays walk

/// The triangles that touch each cell of a grid over their bounds.
class TriangleGrid {
public:
    TriangleGrid(std::span<const float3> positions, std::span<const uint32_t> triangles)
        : mPositions(positions), mTriangles(triangles) {
        mLow = float3(1e9f), mHigh = float3(-1e9f);
        for (const uint32_t v : triangles) {
            mLow = glm::min(mLow, positions[v]);
            mHigh = glm::max(mHigh, positions[v]);
        }
        // One cell of padding on both sides keeps surface points off the grid's border: bounds
        // from 0 to 1 m start at -0.08 and take ceil(1.16 / 0.08) = 15 cells.
        mLow -= kCell;
        mSize = glm::max(glm::ivec3(glm::ceil((mHigh + kCell - mLow) / kCell)), glm::ivec3(1));
        mCells.resize(size_t(mSize.x) * size_t(mSize.y) * size_t(mSize.z));
        // A triangle is known by the offset of its first index, and is listed in each cell its
        // bounding box overlaps, even where the triangle itself misses the cell.
        for (uint32_t t = 0; t + 2 < uint32_t(triangles.size()); t += 3) {
            const float3 a = Corner(t, 0), b = Corner(t, 1), c = Corner(t, 2);
            const glm::ivec3 from = CellOf(glm::min(a, glm::min(b, c))), to = CellOf(glm::max(a, glm::max(b, c)));
            for (int x = from.x; x <= to.x; ++x)
                for (int y = from.y; y <= to.y; ++y)
                    for (int z = from.z; z <= to.z; ++z) mCells[Index({x, y, z})].push_back(t);
        }
    }

    /// Whether a triangle lies along the ray within `reach`.
    bool Hits(float3 origin, float3 direction, float reach) const {
        // Walk the cells that the ray crosses, in order.
        glm::ivec3 cell = CellOf(origin);
        const glm::ivec3 step(direction.x > 0 ? 1 : -1, direction.y > 0 ? 1 : -1, direction.z > 0 ? 1 : -1);
        float3 next, delta;
        for (int k = 0; k < 3; ++k) {
            const float boundary = mLow[k] + kCell * float(cell[k] + (step[k] > 0 ? 1 : 0));
            const float d = std::abs(direction[k]) < 1e-8f ? 1e-8f : direction[k];
            // Distance along the ray to the next cell face on this axis; `delta` is the spacing
            // between later faces, 0.16 for a component of 0.5.
            next[k] = (boundary - origin[k]) / d;
            delta[k] = kCell / std::abs(d);
        }
        float travelled = 0;
        while (travelled < reach) {
            if (glm::any(glm::lessThan(cell, glm::ivec3(0))) || glm::any(glm::greaterThanEqual(cell, mSize)))
                return false;
            // The hit may lie beyond this cell, which does no harm: the answer is whether anything
            // blocks, not what blocks first.
            for (const uint32_t t : mCells[Index(cell)])
                if (HitsTriangle(t, origin, direction, reach)) return true;
            // Step over the nearest face; `travelled` then holds where the ray enters the new
            // cell.
            const int k = next.x < next.y ? (next.x < next.z ? 0 : 2) : (next.y < next.z ? 1 : 2);
            travelled = next[k];
            next[k] += delta[k];
            cell[k] += step[k];
        }
        return false;
    }

private:
    float3 Corner(uint32_t t, int k) const { return mPositions[mTriangles[t + uint32_t(k)]]; }
    glm::ivec3 CellOf(float3 p) const {
        return glm::clamp(glm::ivec3(glm::floor((p - mLow) / kCell)), glm::ivec3(0), mSize - 1);
    }
    size_t Index(glm::ivec3 c) const {
        // x varies fastest. Widening before multiplying keeps large grids from overflowing int.
        return (size_t(c.z) * size_t(mSize.y) + size_t(c.y)) * size_t(mSize.x) + size_t(c.x);
    }

    bool HitsTriangle(uint32_t t, float3 origin, float3 direction, float reach) const {
        const float3 a = Corner(t, 0), e1 = Corner(t, 1) - a, e2 = Corner(t, 2) - a;
        const float3 p = glm::cross(direction, e2);
        const float det = glm::dot(e1, p);
        // Near zero, the ray runs parallel to the triangle or the triangle has no area. Either
        // sign passes, so both faces block.
        if (std::abs(det) < 1e-12f) return false;
        const float3 s = origin - a;
        const float u = glm::dot(s, p) / det;
        if (u < 0 || u > 1) return false;
        const float3 q = glm::cross(s, e1);
        const float v = glm::dot(direction, q) / det;
        if (v < 0 || u + v > 1) return false;
        const float distance = glm::dot(e2, q) / det;
        return distance > 0 && distance < reach;
    }

    std::span<const float3> mPositions;
    std::span<const uint32_t> mTriangles;
    float3 mLow, mHigh;
    glm::ivec3 mSize;
    std::vector<std::vector<uint32_t>> mCells;
};

/// Directions over the hemisphere round +z, spread evenly and as many toward each part as diffuse light weighs it.
std::vector<float3> CosineRays() {
    std::vector<float3> rays;
    constexpr float kGolden = 2.39996323f;
    for (int i = 0; i < kRays; ++i) {
        // Equal areas of the disc get equal shares of rays, and lifting them to the sphere gives
        // the cosine weighting: rays 0 to 23 lie within 45° of +z.
        const float r = std::sqrt((float(i) + 0.5f) / kRays), a = kGolden * float(i);
        rays.push_back({r * std::cos(a), r * std::sin(a), std::sqrt(std::max(0.0f, 1 - r * r))});
    }
    return rays;
}

}  // namespace

std::vector<float> AmbientOcclusion(std::span<const float3> positions, std::span<const float3> normals,
                                    std::span<const uint32_t> triangles, float reach) {
    const TriangleGrid grid(positions, triangles);
    const std::vector<float3> rays = CosineRays();
    std::vector<float> open(positions.size(), 1.0f);
    constexpr int kBatch = 512;
    const int batches = int((positions.size() + kBatch - 1) / kBatch);
    // Each batch writes its own range of `open`, so no lock is needed.
    ForEachInParallel("shade", batches, [&](int batch) {
        const size_t end = std::min(positions.size(), size_t(batch + 1) * kBatch);
        for (size_t i = size_t(batch) * kBatch; i < end; ++i) {
            const float3 n = normals[i];
            // Without a usable normal there is no hemisphere to sample, and the point keeps 1.
            if (glm::dot(n, n) < 0.5f) continue;
            // The helper axis is switched when n is near x, where the cross product would vanish.
            const float3 side = glm::normalize(glm::cross(n, std::abs(n.x) < 0.9f ? float3(1, 0, 0) : float3(0, 1, 0)));
            const float3 other = glm::cross(n, side);
            // Lifted 2 mm so that the surface the point lies on does not block its own rays.
            const float3 origin = positions[i] + 0.002f * n;
            int seen = 0;
            for (const float3& r : rays) seen += grid.Hits(origin, r.x * side + r.y * other + r.z * n, reach) ? 0 : 1;
            open[i] = float(seen) / kRays;
        }
    });
    return open;
}

}  // namespace qlor::bake
