/*
 * Checks loading glTF models into the scene and saving them again. A small document held in a
 * string is written to the test's data folder, whole or with one piece damaged, and read back
 * through LoadModel; InstantiateModel then builds the objects whose transforms, meshes and
 * materials are compared. The saving test starts from a mesh built in code instead and goes
 * through a binary file.
 */
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/model/model_instance.h"
#include "engine/render/resources/shapes.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

using ModelTest = EngineTest;

/// The triangle (0, 0, 0), (1, 0, 0), (0, 1, 0), which faces +z, on a node that is turned to face the model's left.
const std::string kTriangle = R"({
  "asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}],
  "nodes": [{"name": "Hinge", "children": [1], "translation": [2, 0, 0], "rotation": [0, 0.70710678, 0, 0.70710678]},
            {"name": "Flap", "mesh": 0, "matrix": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,3,1]}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}],
  "bufferViews": [{"buffer": 0, "byteLength": 36}],
  "buffers": [{"byteLength": 36,
               "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA"}]})";

TEST_F(ModelTest, ComesIntoTheSceneUnmirrored) {
    SaveFile(data / "flap.gltf", kTriangle);
    SceneObject& root = SceneObject::Create("Root");
    InstantiateModel(LoadModel(data / "flap.gltf"), root);

    const SceneObject& flap = root.Child("Flap");
    const MeshData& mesh = flap.Get<MeshRenderer>().mesh->Data();
    // In the file's axes Hinge turns Flap's offset (0, 0, 3) into (3, 0, 0) and adds (2, 0, 0),
    // giving (5, 0, 0). The scene has x negated, hence -5. Likewise the corner (1, 0, 0) turns to
    // (0, 0, -1), which the negation leaves alone.
    EXPECT_TRUE(Near(flap.Position(), {-5, 0, 0}));
    EXPECT_TRUE(Near(flap.PointToScene(mesh.positions[1]), {-5, 0, -1}));
    // The document stores no normals, so this one is worked out from the triangle, and it points
    // the right way only if the corner order suits the negated x.
    EXPECT_TRUE(Near(flap.DirectionToScene(mesh.normals[0]), -kRight));
}

TEST_F(ModelTest, NamesAFileThatIsDamagedOrMissing) {
    // The file is written with `sound` replaced by `damaged`, unless `sound` is empty.
    const struct {
        // In order: four corners need 48 of the 36 bytes; an offset of 8 runs past the buffer's
        // end; accessor 7, material 0 and mesh 1 do not exist; a node is its own child; brackets
        // are left open; the buffer's file is absent, with the old data parked in an unused key
        // "x"; and the model itself is absent.
        std::string file, sound, damaged;
    } damages[] = {
        {"bad.gltf", R"("count": 3)", R"("count": 4)"},
        {"bad.gltf", R"("buffer": 0,)", R"("buffer": 0, "byteOffset": 8,)"},
        {"bad.gltf", R"("POSITION": 0)", R"("POSITION": 7)"},
        {"bad.gltf", R"("POSITION": 0})", R"("POSITION": 0}, "material": 0)"},
        {"bad.gltf", R"("children": [1])", R"("children": [0])"},
        {"bad.gltf", R"("mesh": 0)", R"("mesh": 1)"},
        {"bad.gltf", "}]}]", "}"},
        {"bad.gltf", R"("uri": "data:application/octet-stream;base64,)", R"("uri": "gone.bin", "x": ")"},
        {"missing.gltf", "", ""},
    };
    for (const auto& [file, sound, damaged] : damages) {
        if (!sound.empty()) {
            // Only the first match is replaced. If `sound` no longer occurs in kTriangle, replace
            // throws std::out_of_range, so a stale row fails instead of testing an undamaged file.
            SaveFile(data / file, std::string(kTriangle).replace(kTriangle.find(sound), sound.size(), damaged));
        }
        EXPECT_THAT(MessageOf<FileError>([&] { LoadModel(data / file); }), testing::HasSubstr(file)) << damaged;
    }
}

TEST_F(ModelTest, SurvivesSavingAndLoading) {
    MeshData sock = MakeQuad();
    sock.subMeshes = {{0, 6}};
    sock.AddSubMesh(std::vector<uint32_t>{3, 0}, Topology::Lines);
    sock.blendShapes.push_back({.name = "Wave", .positionOffsets = std::vector(4, float3(1, 2, 3))});
    Image paint(1, 2, {255, 0, 0});
    // The two pixels differ so that a picture turned upside down on the way would be noticed.
    paint.At(0, 1) = {0, 255, 0};
    const quaternion turn = FromEuler(10, 20, 30);
    // Sock has node 0, Pole, as its parent and uses mesh 0. The material list {1, 0} gives Cloth
    // to the quad and Seam to the line, so a loader that ignored the order would show Seam first.
    SaveModel(
        {.nodes = {{.name = "Pole"}, {"Sock", 0, {1, 2, 3}, turn, {4, 5, 6}, 0}},
         .meshes = {{std::make_shared<Mesh>(sock), {1, 0}}},
         .materials = {{.name = "Seam"}, {.name = "Cloth", .baseColorTexture = std::make_shared<Texture>(paint)}}},
        data / "sock.glb");

    SceneObject& root = SceneObject::Create("Root");
    InstantiateModel(LoadModel(data / "sock.glb"), root);
    const SceneObject& object = root.Child("Pole").Child("Sock");
    EXPECT_TRUE(Near(object.PointToScene(float3(1)), float3(1, 2, 3) + turn * float3(4, 5, 6)));

    const auto& renderer = object.Get<MeshRenderer>();
    EXPECT_EQ(renderer.materials[0]->name, "Cloth");
    EXPECT_EQ(renderer.materials[0]->GetTexture(kMainTexture)->PixelAt(0, 1), paint.At(0, 1));
    const MeshData& loaded = renderer.mesh->Data();
    ASSERT_EQ(loaded.indices.size(), sock.indices.size());
    // Corners are compared through the indices because the vertices themselves may be numbered
    // differently after loading.
    for (size_t i = 0; i < sock.indices.size(); ++i) {
        EXPECT_EQ(loaded.positions[loaded.indices[i]], sock.positions[sock.indices[i]]);
        EXPECT_EQ(loaded.uvs[loaded.indices[i]], sock.uvs[sock.indices[i]]);
    }
    EXPECT_EQ(loaded.subMeshes[1].topology, Topology::Lines);
    EXPECT_EQ(loaded.blendShapes.at(0).name, "Wave");
    // The quad's four vertices and the line's two come back as separate sets, so the shape has 4 +
    // 2 = 6 offsets although the line shared its corners with the quad before.
    EXPECT_EQ(loaded.blendShapes.at(0).positionOffsets, std::vector(6, float3(1, 2, 3)));
}

}  // namespace
}  // namespace qlor
