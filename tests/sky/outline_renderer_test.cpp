/*
 * Checks the edge meshes that outlines are drawn from, first as data and then as pixels. An edge
 * mesh keeps the source's triangles as its first submesh and adds a second one of lines, whose
 * vertices carry the normals of the two faces that meet there. The mesh tests count those edges by
 * kind, feed in edges with too many faces, and check that renderers with the same source share one
 * result. The picture test then looks for dark pixels where edges of a box should or should not
 * show.
 */
#include "sky/passes/outline_renderer.h"

#include <cstdlib>
#include <map>

#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/resources/shapes.h"
#include "support/picture_test.h"

namespace qlor {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

/// A box whose faces share their corners: 8 vertices.
MeshData MakeWeldedBox() {
    const MeshData box = MakeBox(float3(2));
    MeshData welded;
    std::map<std::tuple<long, long, long>, uint32_t> corners;
    for (const uint32_t index : box.indices) {
        const float3 p = glm::round(box.positions[index]);  // The corners are at whole metres, give or take rounding.
        // The next free index is stored only for a new corner; a repeated one returns the index it
        // got before. The 36 indices thus fall on 8 vertices, each with the UV it was first seen
        // with. Whole numbers as keys let corners meet that differ by rounding.
        const auto [found, added] = corners.try_emplace({std::lround(p.x), std::lround(p.y), std::lround(p.z)},
                                                        uint32_t(welded.positions.size()));
        if (added) {
            welded.positions.push_back(p);
            welded.uvs.push_back(box.uvs[index]);
        }
        welded.indices.push_back(found->second);
    }
    return welded;
}

struct EdgeCounts {
    int borders = 0;  ///< Edges with one face.
    int flat = 0;     ///< Edges between two faces in one plane.
    int creases = 0;
};

EdgeCounts CountEdges(const MeshData& edges, size_t sourceVertices) {
    EdgeCounts counts;
    // Edge vertices follow the source's, two to a line, with the first face's normal as their
    // normal and the second's as their tangent. One end of each line is enough to read; a zero
    // tangent means there is no second face.
    for (size_t v = sourceVertices; v < edges.positions.size(); v += 2) {
        const float3 a = edges.normals[v], b = float3(edges.tangents[v]);
        if (b == float3(0)) {
            ++counts.borders;
        } else if (dot(a, b) > 0.9999f) {
            ++counts.flat;
        } else {
            ++counts.creases;
        }
    }
    return counts;
}

using EdgeMeshTest = EngineTest;

TEST_F(EdgeMeshTest, GivesEachEdgeALineWithTheNormalsOfItsFaces) {
    // A box's 12 triangles have 36 sides. Welded, these pair into 18 edges: 12 creases and 6 face
    // diagonals. With corners per face, each of the 6 faces has 4 borders and 1 diagonal to
    // itself, which makes 30.
    const struct {
        const char* name;
        MeshData source;
        int edges;
        EdgeCounts counts;
    } cases[] = {
        {"triangle",
         {.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, .uvs = {{0, 0}, {0, 1}, {1, 0}}, .indices = {0, 1, 2}},
         3,
         {.borders = 3}},
        {"welded box", MakeWeldedBox(), 18, {.flat = 6, .creases = 12}},
        {"box with corners per face", MakeBox(float3(2)), 30, {.borders = 24, .flat = 6}},
    };
    for (const auto& [name, sourceData, edgeCount, counts] : cases) {
        SCOPED_TRACE(name);
        Mesh source(sourceData);
        const size_t v = sourceData.positions.size();
        const auto edgeMesh = OutlineRenderer::BuildEdgeMesh(source);
        const MeshData& edges = edgeMesh->Data();

        EXPECT_EQ(source.Data().normals.size(), v);  // Recalculated in place.
        ASSERT_EQ(edges.positions.size(), v + 2 * edgeCount);
        EXPECT_EQ(edges.uvs.size(), edges.positions.size());
        ASSERT_EQ(edges.SubMeshCount(), 2);
        EXPECT_EQ(edges.SubMeshAt(0).indexCount, std::ssize(sourceData.indices));
        EXPECT_EQ(edges.SubMeshAt(1).topology, Topology::Lines);
        EXPECT_EQ(edges.SubMeshAt(1).indexCount, 2 * edgeCount);
        const auto lines = std::span(edges.indices).subspan(edges.SubMeshAt(1).firstIndex);
        // Lines share no vertices, even where they meet at a corner, since each end carries the
        // normals of its own edge.
        for (int i = 0; i < 2 * edgeCount; ++i) ASSERT_EQ(lines[i], v + i);
        for (size_t i = 0; i < v; ++i) ASSERT_EQ(edges.tangents[i], float4(0));

        const EdgeCounts found = CountEdges(edges, v);
        EXPECT_EQ(found.borders, counts.borders);
        EXPECT_EQ(found.flat, counts.flat);
        EXPECT_EQ(found.creases, counts.creases);
    }
    // The total is the source's vertices plus two per edge: 3 + 6, 8 + 36 and 24 + 60.
    EXPECT_THAT(log.Lines(LogLevel::INFO), IsSupersetOf({"9 9", "44 44", "84 84"}));
}

TEST_F(EdgeMeshTest, AnEdgeMetOnceTooOftenIsNonManifoldAndKeepsOrTakesTheLatestSecondFace) {
    // Faces round the edge from vertex 0 to 1: up (+z or -z by winding) and at right angles in y.
    const std::vector<float3> positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}};
    // In the first case both triangles run from 0 to 1, so neither counts as the other side and
    // the second normal stays zero. In the other, (1, 0, 3) and (1, 0, 4) both run back from 1 to
    // 0, with normals (0, 0, 1) and (0, 1, 0); the later one replaces the earlier.
    const struct {
        const char* name;
        std::vector<uint32_t> indices;
        int edges;
        float3 second;  ///< Of the edge from 0 to 1.
    } cases[] = {
        {"met twice one way", {0, 1, 2, 0, 1, 3}, 5, float3(0)},
        {"a third face", {0, 1, 2, 1, 0, 3, 1, 0, 4}, 7, float3(0, 1, 0)},
    };
    for (const auto& [name, indices, edgeCount, second] : cases) {
        SCOPED_TRACE(name);
        Mesh source(MeshData{.positions = positions, .uvs = std::vector<float2>(5), .indices = indices});
        const auto edgeMesh = OutlineRenderer::BuildEdgeMesh(source);
        const MeshData& edges = edgeMesh->Data();
        EXPECT_EQ(edges.positions.size(), 5 + 2 * edgeCount);
        // Vertex 5 is the first after the five source vertices and belongs to the edge from 0 to
        // 1, the first one met.
        EXPECT_EQ(edges.normals[5], glm::normalize(cross(positions[1], positions[2])));
        EXPECT_TRUE(Near(float3(edges.tangents[5]), second, 1e-6));
        EXPECT_THAT(log.Lines(LogLevel::ERROR), ElementsAre("Non manifold"));
        // Keeps this case's message out of the next one's check.
        log.Clear();
    }
}

TEST_F(EdgeMeshTest, RenderersBelowAnOutlineShareOneEdgeMeshAndReplacedOnesStayHidden) {
    const auto mesh = std::make_shared<Mesh>(MakeWeldedBox());
    const auto fill = MakeUnlitMaterial(kWhite), outline = MakeUnlitMaterial(kBlack);
    SceneObject& parent = SceneObject::Create("Parent");
    auto& first = parent.Add<MeshRenderer>({mesh, {}});
    auto& second = parent.AddChild("Child").Add<MeshRenderer>({mesh, {}});
    parent.Add<OutlineRenderer>({fill, outline});
    EXPECT_EQ(first.mesh, second.mesh);
    EXPECT_EQ(first.mesh->Data().SubMeshCount(), 2);
    EXPECT_THAT(second.materials, ElementsAre(fill, outline));

    SceneObject& other = SceneObject::Create("Other");
    auto& third = other.Add<MeshRenderer>({mesh, {}});
    // This renderer already shows an edge mesh, which must be kept and not taken as the source of
    // another.
    auto& fourth = other.AddChild("Child").Add<MeshRenderer>({first.mesh, {}});
    other.Add<ReplaceWithOutline>();
    EXPECT_EQ(third.mesh, first.mesh);
    EXPECT_EQ(fourth.mesh, first.mesh);
    EXPECT_FALSE(third.IsEnabled() || fourth.IsEnabled());
    // A single message for four renderers shows that the mesh was built once.
    EXPECT_THAT(log.Lines(LogLevel::INFO), ElementsAre("44 44"));
}

/// The welded box, seen from above its near top corner, in grey with black lines on blue.
class OutlinePictureTest : public PictureTest {
protected:
    static constexpr int kSize = 96;

    OutlinePictureTest() {
        fill->SetColor(kMainColor, Color{0.6f, 0.6f, 0.6f});
        lines->SetColor(kMainColor, kBlack);
        SceneObject& box = SceneObject::Create("Box");
        box.Add<MeshRenderer>({std::make_shared<Mesh>(MakeWeldedBox())});
        box.Add<OutlineRenderer>({fill, lines});
        eye = &SceneObject::Create("Eye", {.position = {3, 2.5f, -4}, .rotation = LookRotation(-float3(3, 2.5f, -4))})
                   .Add<Camera>({.clearColor = {0, 0, 1}, .target = picture, .fieldOfView = 40});
    }

    Image Take(std::string_view name) {
        Shoot();
        Image image = Renderer::Get().ReadPixels(*picture);
        if (const char* folder = std::getenv("QLOR_PICTURES")) SavePng(image, Path(folder) / Format("{0}.png", name));
        return image;
    }

    /// The pixel at which a scene point appears.
    int2 PixelOf(const float3& point) const {
        // Dividing by w gives -1 to 1 across the picture; halved, shifted by 0.5 and multiplied by
        // 96, the middle becomes pixel 48. The point must lie in front of the camera, where w is
        // positive.
        const float4 clip = eye->ProjectionMatrix() * eye->WorldToCameraMatrix() * float4(point, 1);
        const float2 ndc = float2(clip) / clip.w;
        return int2(glm::floor((ndc * 0.5f + 0.5f) * float(kSize)));
    }

    /// Whether a pixel within one of the point's shows a line.
    bool LineNear(const Image& image, const float3& point) const {
        const int2 centre = PixelOf(point);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const Color32 seen = image.At(centre.x + dx, centre.y + dy);
                // The grey fill fails on red and the blue background on blue, so the black lines
                // are what passes.
                if (seen.r < 40 && seen.b < 40) return true;
            }
        }
        return false;
    }

    std::shared_ptr<Material> fill = std::make_shared<Material>(Shader::Find("passes/fill"));
    std::shared_ptr<Material> lines = std::make_shared<Material>(Shader::Find("passes/outline"));
    std::shared_ptr<RenderTexture> picture =
        std::make_shared<RenderTexture>(RenderTextureOptions{kSize, kSize, TextureFormat::Rgba8, true});
    Camera* eye = nullptr;
};

TEST_F(OutlinePictureTest, LinesShowAtTheSilhouetteAndCreasesButNotAcrossAFace) {
    const Image image = Take("outline");
    // The eye stands toward +x, +y and -z, so the east, top and front faces are seen. A silhouette
    // edge joins one of these to a face turned away. The middle of a face lies on the diagonal
    // between its two triangles, so a line would show there if flat edges were drawn.
    const struct {
        const char* where;
        float3 point;
        bool line;
    } cases[] = {
        {"crease between top and front", {0, 1, -1}, true},
        {"crease between top and east", {1, 1, 0}, true},
        {"crease between front and east", {1, 0, -1}, true},
        {"silhouette at the west", {-1, 0, -1}, true},
        {"silhouette at the north", {0, 1, 1}, true},
        {"silhouette below", {1, -1, 0}, true},
        {"across the top", {0, 1, 0}, false},
        {"across the front", {0, 0, -1}, false},
        {"across the east", {1, 0, 0}, false},
    };
    for (const auto& [where, point, line] : cases) EXPECT_EQ(LineNear(image, point), line) << where;
    EXPECT_TRUE(Looks(image.At(2, 2), {0, 0, 255}));
}

}  // namespace
}  // namespace qlor
