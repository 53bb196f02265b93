/*
 * Turns box, sphere, point and triangle data into Bullet shapes for the base class. MakeShape
 * multiplies the object's scale into the dimensions, so a change of scale calls for a new shape.
 * SetMesh checks the indices before it stores them, which lets MakeShape and TextureCoordAt look
 * up vertices without checks of their own.
 */
#include "engine/physics/colliders.h"

#include <algorithm>

#include "engine/physics/bullet.h"

namespace qlor {
namespace {

/// Metres by which a hull is rounded, and so enlarged.
constexpr double kHullMargin = 0.005;

// A base rather than a member, and listed first, so that the triangles are built before the Bullet
// shape that points to them and destroyed after it.
struct Triangles {
    std::unique_ptr<btTriangleMesh> triangles;
};

/// Bullet's mesh shape does not own its triangles.
struct OwningMeshShape : Triangles, btBvhTriangleMeshShape {
    explicit OwningMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : Triangles{std::move(mesh)}, btBvhTriangleMeshShape(triangles.get(), false) {}
};

}  // namespace

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const float3& scale) {
    // Bullet takes half extents: a size of 2 at scale 3 gives 3.
    return std::make_unique<btBoxShape>(ToBullet(mSize * scale / 2.0f));
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const float3& scale) {
    // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 2, 3) gives
    // 1.5.
    return std::make_unique<btSphereShape>(mRadius * std::max({scale.x, scale.y, scale.z}));
}

std::unique_ptr<btCollisionShape> HullCollider::MakeShape(const float3& scale) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Set before the points go in, because addPoint refreshes the cached bounds with the margin
    // included.
    hull->setMargin(kHullMargin);
    for (const float3& point : mPoints) hull->addPoint(ToBullet(point * scale));
    return hull;
}

void MeshCollider::SetMesh(std::span<const float3> vertices, std::span<const std::uint32_t> indices,
                           std::span<const float2> textureCoords) {
    // With texture coordinates a vertex needs both a position and a coordinate: 4 vertices with 3
    // coordinates allow indices 0 to 2. The check comes before the first assignment, so a throw
    // leaves the old mesh in place.
    const std::size_t count = textureCoords.empty() ? vertices.size() : std::min(vertices.size(), textureCoords.size());
    for (const std::uint32_t index : indices) {
        if (index >= count) throw ArgumentError("The collider of {0} has no vertex {1}", Name(), index);
    }
    mVertices.assign(vertices.begin(), vertices.end());
    mIndices.assign(indices.begin(), indices.end());
    mTextureCoords.assign(textureCoords.begin(), textureCoords.end());
    Rebuild();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const float3& scale) {
    // Without one whole triangle there is no shape, so users of mShape must expect null.
    if (mIndices.size() < 3) return nullptr;
    const auto corner = [&](std::size_t i) { return ToBullet(mVertices[mIndices[i]] * scale); };
    auto triangles = std::make_unique<btTriangleMesh>();
    // Indices left over at the end are dropped: 7 of them make two triangles.
    for (std::size_t i = 0; i + 2 < mIndices.size(); i += 3)
        triangles->addTriangle(corner(i), corner(i + 1), corner(i + 2));
    return std::make_unique<OwningMeshShape>(std::move(triangles));
}

// Weights each corner's coordinate by the area of the triangle between the point and the other two
// corners. At corner 0 the other two weights are zero, which leaves that corner's own coordinate.
// The point must be in the unscaled units of mVertices. Triangle 2 uses indices 6 to 8, the order
// in which MakeShape adds them.
float2 MeshCollider::TextureCoordAt(int triangle, const float3& localPoint) const {
    if (mTextureCoords.empty()) return float2(0);
    const auto corners = std::span(mIndices).subspan(3 * triangle, 3);
    float2 sum(0);
    float totalArea = 0;
    for (int i = 0; i < 3; ++i) {
        const float3 next = mVertices[corners[(i + 1) % 3]] - localPoint;
        const float3 last = mVertices[corners[(i + 2) % 3]] - localPoint;
        // This is twice the area, but the factor cancels in the final division.
        const float oppositeArea = glm::length(glm::cross(next, last));
        sum += oppositeArea * mTextureCoords[corners[i]];
        totalArea += oppositeArea;
    }
    return sum / totalArea;
}

}  // namespace qlor
