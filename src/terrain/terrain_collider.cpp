/*
 * Computes the small collision mesh under the eye, either curved along the ellipsoid and raised by
 * an elevation texture, or level on the flat world. The constructor fixes the grid coordinates and
 * triangles once; Update and UpdateLevel then rewrite only the control points and vertex
 * positions. Update places nine control points in double precision, and displaceVertex blends them
 * for each grid point, corrects the curvature and adds the height from SampleElevation.
 * UpdateLevel lays the vertices straight onto the plane.
 */
#include "terrain/terrain_collider.h"

#include "engine/core/error.h"
#include "engine/render/resources/texture.h"
#include "foundation/numeric/texture_utils.h"
#include "terrain/tile_addressing.h"
#include "terrain/tile_render_data.h"

namespace qlor::terrain {
namespace {

float DecodedTexel(const Texture& texture, int x, int y) {
    const Color32 texel = texture.PixelAt(x, y);
    return RgbaToElevation(texel.r, texel.g, texel.b, texel.a);
}

/// Bilinear between the four nearest decoded texels, as the sampler would filter the channels.
float Bilinear(const Texture& texture, const float2& uv) {
    // Texel centres lie at half-integers, so the shift makes a whole position mean exactly one
    // texel.
    const float2 position = uv * float2(texture.Width(), texture.Height()) - 0.5f;
    // Floor, not the cast's truncation, keeps the fraction within 0 to 1 below zero: uv 0 gives
    // position -0.5, corner -1 and t 0.5. The texel indices can therefore lie just outside the
    // texture.
    const float2 corner = glm::floor(position);
    const float2 t = position - corner;
    const int x = static_cast<int>(corner.x), y = static_cast<int>(corner.y);
    const float low = Lerp(DecodedTexel(texture, x, y), DecodedTexel(texture, x + 1, y), t.x);
    const float high = Lerp(DecodedTexel(texture, x, y + 1), DecodedTexel(texture, x + 1, y + 1), t.x);
    return Lerp(low, high, t.y);
}

}  // namespace

// Projects the normal onto the side's plane by dividing by the component along the side's axis,
// which must not be zero; the length of `n` cancels out. The swapped signs make up for a negative
// divisor: (1, 0.5, 0) on side 0 and (-1, 0.5, 0) on side 1 both give v = 0.5.
float2 FaceCoordinatesOfNormal(int side, const float3& n) {
    switch (side) {
        case 0: return float2(n.z, n.y) / n.x;
        case 1: return float2(n.z, -n.y) / n.x;
        case 2: return float2(-n.x, -n.z) / n.y;
        case 3: return float2(n.x, -n.z) / n.y;
        case 4: return float2(-n.x, n.y) / n.z;
        default: return float2(-n.x, -n.y) / n.z;
    }
}

CollisionMesh::CollisionMesh() {
    // Columns and rows 1 to 5 span the tile from 0 to 1 in quarters; 0 and 6 are the ring outside
    // it, at -0.25 and 1.25.
    for (int row = 0; row < kGridSide; ++row) {
        for (int column = 0; column < kGridSide; ++column)
            mColliderUv[row * kGridSide + column] = float2(float(column - 1), float(row - 1)) * 0.25f;
    }
    // A fan round the centre of each block of 2 x 2 cells, from the middle of its bottom side through its bottom-left,
    // left, top-left, top, top-right, right and bottom-right points.
    int next = 0;
    for (int blockRow = 0; blockRow < kGridSide - 1; blockRow += 2) {
        for (int blockColumn = 0; blockColumn < kGridSide - 1; blockColumn += 2) {
            // `b` is the block's top-left vertex and `m` its centre, one row of 7 and one column
            // further. The offsets hold only for a grid side of 7. For the first block the centre
            // is 8 and the ring runs 15, 14, 7, 0, 1, 2, 9, 16, with 15 repeated to close the fan.
            const std::uint32_t b = std::uint32_t(blockRow * kGridSide + blockColumn), m = b + 8;
            const std::uint32_t ring[] = {b + 15, b + 14, b + 7, b, b + 1, b + 2, b + 9, b + 16, b + 15};
            for (int i = 0; i < 8; ++i) {
                mIndices[next++] = m;
                mIndices[next++] = ring[i];
                mIndices[next++] = ring[i + 1];
            }
        }
    }
}

void CollisionMesh::Update(const double3& dims, const Tile& tile, const double3& origin, const Texture* elevation,
                           const Tile& elevationTile) {
    // Rows count downward while the face coordinate grows upward, hence n - row. At level 2,
    // column 1 and row 1 give left -0.5, right 0, top 0.5 and bottom 0.
    const double n = std::ldexp(1.0, tile.level);
    const double left = 2 * tile.column / n - 1, right = 2 * (tile.column + 1) / n - 1;
    const double top = 2 * (n - tile.row) / n - 1, bottom = 2 * (n - tile.row - 1) / n - 1;
    const double3 c0 = cubeCoordinates(tile.side, {left, top}), c1 = cubeCoordinates(tile.side, {right, top});
    const double3 c2 = cubeCoordinates(tile.side, {right, bottom}), c3 = cubeCoordinates(tile.side, {left, bottom});
    // Corners clockwise from the top left, then the middles of the top, right, bottom and left
    // edges, then the centre; the blending weights rely on this order. The sums need no halving,
    // because normalising drops their length.
    const std::array<double3, kTilePoints> points = {
        c0, c1, c2, c3, c0 + c1, c1 + c2, c2 + c3, c0 + c3, c0 + c1 + c2 + c3};
    for (int i = 0; i < kTilePoints; ++i) {
        const double3 unit = glm::normalize(points[i] * dims);
        // The origin is subtracted in double precision before narrowing. Several million metres
        // from the planet's centre a float only resolves about half a metre, which would make the
        // ground jagged.
        mControl.positions[i] = float3(unit * dims - origin);
        mControl.directions[i] = float3(unit);
    }
    // Set before the loop below, since displaceVertex reads both the semi-axes and the control
    // points.
    mDims = float3(dims);

    const float4 offsetScale = elevation ? CurvedTextureOffsetScale(elevationTile) : float4(0, 0, 1, 1);
    for (int k = 0; k < colliderVertexCount; ++k)
        mColliderVertices[k] = displaceVertex(tile.side, elevation, offsetScale, mColliderUv[k]);
}

void CollisionMesh::UpdateLevel(double mercatorSize, const Tile& tile, const double3& origin, double height) {
    // Checked before any member is written, so a rejected tile leaves the previous mesh intact.
    if (tile.side != kMercatorSide) throw ArgumentError("{0} does not lie on the flat world's plane", tile.ToString());
    const TileBounds bounds = FaceBounds(tile);
    const double2 topLeft = double2(bounds.left, bounds.top) * mercatorSize;
    const double2 extent = double2(bounds.right - bounds.left, bounds.bottom - bounds.top) * mercatorSize;
    const auto at = [&](const float2& grid) {
        const double2 p = topLeft + extent * double2(grid);
        return float3(double3(p.x, height, p.y) - origin);
    };
    // The same order of points as in Update, as grid coordinates.
    static constexpr float2 kControlGrid[kTilePoints] = {{0, 0},    {1, 0},    {1, 1},    {0, 1},      {0.5f, 0},
                                                         {1, 0.5f}, {0.5f, 1}, {0, 0.5f}, {0.5f, 0.5f}};
    for (int i = 0; i < kTilePoints; ++i) {
        mControl.positions[i] = at(kControlGrid[i]);
        mControl.directions[i] = float3(0, 1, 0);
    }
    // The plane has no semi-axes. Its vertices come straight from the grid and not through
    // displaceVertex, which divides by them.
    mDims = float3(0);
    for (int k = 0; k < colliderVertexCount; ++k) mColliderVertices[k] = at(mColliderUv[k]);
}

float3 CollisionMesh::displaceVertex(int cubeface, const Texture* elevation, const float4& elevationOffsetScale,
                                     const float2& grid) const {
    const auto weights = ControlWeights(grid);
    float3 position{0}, direction{0};
    for (int point = 0; point < kTilePoints; ++point) {
        position += mControl.positions[point] * weights[point];
        direction += mControl.directions[point] * weights[point];
    }
    // Blending unit directions gives a vector that falls short where the blended surface sags
    // below the ellipsoid. The shortfall, scaled by the semi-axes, lifts the point back: 0.000001
    // on an axis of 6,000,000 m is 6 m. The lower bound of 0 means that the correction never
    // pushes a point down.
    const float bulge = std::max(0.0f, kBulgeLimit - glm::length(direction));
    const float3 unit = glm::normalize(direction);
    // The ellipsoid's normal at unit * dims is along unit / dims. It differs from the direction
    // from the centre wherever the axes differ, and both the texture lookup and the raising use
    // it.
    const float3 normal = glm::normalize(unit / mDims);
    float metres = 0;
    if (elevation) {
        const float2 face = FaceCoordinatesOfNormal(cubeface, normal);
        metres = SampleElevation(*elevation, ElevationTextureCoordinate(face, elevationOffsetScale));
    }
    return position + unit * mDims * bulge + normal * metres;
}

float CollisionMesh::SampleElevation(const Texture& elevation, const float2& uv) {
    // The B-spline as four bilinear samples, placed and weighted as the shaders' bicubic filter places them.
    const float2 size(elevation.Width(), elevation.Height());
    // Each bilinear sample covers 2 x 2 texels, so four of them cover the 4 x 4 that a cubic
    // filter needs. A B-spline smooths and does not pass through the texels: even at a texel's
    // centre the neighbours count, by 1/6, 2/3 and 1/6 along each axis.
    const float2 texel = uv * size - 0.5f;
    const float2 fraction = texel - glm::floor(texel);  // also beyond the texture's edges, where the ring reaches
    const float4 alongX = TextureUtils::hg(fraction.x);
    const float4 alongY = TextureUtils::hg(fraction.y);
    // Elements 0 and 1 are the distances in texels to the upper and the lower sample, and element
    // 2 is the weight of the upper one, which is why it serves as the Lerp factor below.
    const float2 high = uv + float2(alongX[0], alongY[0]) / size;
    const float2 low = uv - float2(alongX[1], alongY[1]) / size;
    const float left = Lerp(Bilinear(elevation, low), Bilinear(elevation, {low.x, high.y}), alongY[2]);
    const float right = Lerp(Bilinear(elevation, {high.x, low.y}), Bilinear(elevation, high), alongY[2]);
    return Lerp(left, right, alongX[2]);
}

}  // namespace qlor::terrain
