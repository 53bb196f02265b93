#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/resources/texture.h"

namespace qlor {

/// A surface as its artist described it. Whoever puts the model into the scene chooses the shader for it.
struct ModelMaterial {
    std::string name = {};
    Color baseColor = kWhite;  ///< Linear light.
    float3 emission{0};
    float metallic = 0;
    float roughness = 1;
    bool transparent = false;
    bool doubleSided = false;
    std::shared_ptr<Texture> baseColorTexture = {};
    std::shared_ptr<Texture> emissionTexture = {};
};

struct ModelMesh {
    std::shared_ptr<Mesh> mesh = {};
    std::vector<int> materials = {};  ///< For each sub-mesh, an index into `Model::materials`.
};

struct ModelNode {
    std::string name = {};
    int parent = -1;  ///< An earlier node, or -1 for none.
    float3 position{0};
    quaternion rotation = kNoRotation;
    float3 scale{1};
    int mesh = -1;  ///< An index into `Model::meshes`, or -1 for none.
};

/// The content of a glTF file in the scene's own conventions: left-handed, clockwise faces, v = 0 at the bottom. A
/// model that faces +z with +y up in the file does so here too. Skins, animations, cameras and lights are not read.
struct Model {
    std::string name = {};
    std::vector<ModelNode> nodes = {};
    std::vector<ModelMesh> meshes = {};
    std::vector<ModelMaterial> materials = {};
};

/// Reads a .gltf or .glb file. One that is missing or damaged throws a FileError that names it.
Model LoadModel(const Path& path);

/// Writes a .glb file with its textures inside. Tangents and extras are not kept.
void SaveModel(const Model& model, const Path& path);

}  // namespace qlor
