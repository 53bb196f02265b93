#pragma once

#include "engine/physics/collider.h"

namespace qlor {

class BoxCollider : public Collider {
public:
    explicit BoxCollider(const float3& size = float3(1), const float3& center = float3(0))
        : mSize(size), mCenter(center) {}

private:
    std::unique_ptr<btCollisionShape> MakeShape(const float3& scale) override;
    float3 Center() const override { return mCenter; }

    float3 mSize;
    float3 mCenter;
};

class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, const float3& center = float3(0)) : mRadius(radius), mCenter(center) {}

private:
    std::unique_ptr<btCollisionShape> MakeShape(const float3& scale) override;
    float3 Center() const override { return mCenter; }

    float mRadius;
    float3 mCenter;
};

/// The smallest convex solid around some points.
class HullCollider : public Collider {
public:
    explicit HullCollider(std::vector<float3> points) : mPoints(std::move(points)) {}

private:
    std::unique_ptr<btCollisionShape> MakeShape(const float3& scale) override;

    std::vector<float3> mPoints;
};

/// Triangles, clockwise from the front. For scenery only: it does not collide with another of its kind.
class MeshCollider : public Collider {
public:
    /// Copies the data. Throws ArgumentError for an index without a vertex.
    void SetMesh(std::span<const float3> vertices, std::span<const std::uint32_t> indices,
                 std::span<const float2> textureCoords = {});

private:
    std::unique_ptr<btCollisionShape> MakeShape(const float3& scale) override;
    float2 TextureCoordAt(int triangle, const float3& localPoint) const override;

    std::vector<float3> mVertices;
    std::vector<std::uint32_t> mIndices;
    std::vector<float2> mTextureCoords;
};

}  // namespace qlor
