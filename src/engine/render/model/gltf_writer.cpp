/*
 * Builds a binary glTF file in memory from a model. Structure goes into a JSON tree and raw
 * vertex, index and PNG bytes into one buffer. Bytes become a view of the buffer, the view gets an
 * accessor or image entry, and the index of each new entry is handed up to whatever refers to it.
 * Both stores only grow, so a writer serves a single model. Packing comes last, because the JSON
 * has to state the final size of the buffer.
 */
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/error.h"
#include "engine/render/model/gltf_axes.h"
#include "engine/render/model/model.h"

namespace qlor {
namespace {

using Json = nlohmann::json;

// These are OpenGL's enum values, which glTF uses as its own codes.
constexpr int kFloatComponent = 5126;
constexpr int kUnsignedIntComponent = 5125;
constexpr int kLinesMode = 1;
constexpr int kTrianglesMode = 4;
constexpr int kClampToEdge = 33071;

// Reads the components as consecutive floats from `x` on, so it suits only vector types of plain
// floats without gaps.
template <class Vector>
Json ToJson(const Vector& vector) {
    return std::vector<float>(&vector.x, &vector.x + Vector::length());
}

// The view points into `elements`, so it must be used before that vector changes or goes away.
template <class Element>
std::string_view BytesOf(const std::vector<Element>& elements) {
    return {reinterpret_cast<const char*>(elements.data()), elements.size() * sizeof(Element)};
}

// The temporary vector lives to the end of the full expression, so the string has copied its four
// bytes by then.
std::string Word(size_t value) { return std::string(BytesOf(std::vector{uint32_t(value)})); }

// Rounds the length up to a multiple of four: 5 bytes become 8, while 8 stay 8.
void PadToWords(std::string& bytes, char filler) { bytes.resize((bytes.size() + 3) / 4 * 4, filler); }

/// The vertices of `data` that `indices` use, in the order of first use; `indices` are renumbered to match. A glTF
/// primitive has vertices of its own.
std::vector<uint32_t> Renumber(std::vector<uint32_t>& indices, const MeshData& data) {
    std::vector<uint32_t> used;
    // Here -1 marks a vertex that has not been met yet. Indices 7, 3, 7 become 0, 1, 0, and `used`
    // becomes 7, 3.
    std::vector<int> numbers(data.positions.size(), -1);
    for (uint32_t& index : indices) {
        if (numbers[index] < 0) {
            numbers[index] = int(used.size());
            used.push_back(index);
        }
        index = uint32_t(numbers[index]);
    }
    return used;
}

class Writer {
public:
    std::string Write(const Model& model) {
        mFile["asset"]["version"] = "2.0";
        // Entries are added in the order of the model's lists, so material 2 of the model is
        // material 2 of the file. The indices that sub-meshes and nodes hold can therefore be
        // written unchanged.
        for (const ModelMaterial& material : model.materials) Add("materials", MaterialJson(material));
        for (const ModelMesh& mesh : model.meshes) Add("meshes", MeshJson(mesh));
        Json roots = Json::array();
        for (const ModelNode& node : model.nodes) {
            const int index = Add("nodes", NodeJson(node));
            // The parent's entry must exist already to take the child, so node 3 may name only
            // nodes 0 to 2. A node that names itself is refused too. The `children` list appears
            // with its first child, so a leaf has none.
            if (node.parent >= index) throw ArgumentError("Node {0} comes before its parent", node.name);
            (node.parent < 0 ? roots : mFile["nodes"][node.parent]["children"]).push_back(index);
        }
        mFile["scene"] = Add("scenes", {{"nodes", roots}});
        return Pack();
    }

private:
    // The first entry creates the list, so a kind that the model lacks leaves no empty list
    // behind, which glTF would not accept. The result is the position by which other entries refer
    // to this one.
    int Add(const char* list, Json entry) {
        mFile[list].push_back(std::move(entry));
        return int(mFile[list].size()) - 1;
    }

    // The view records the length without padding, while the buffer grows by whole words. After 6
    // bytes at offset 0 the next view starts at 8, so the floats and 32-bit indices in it are
    // aligned as glTF requires.
    int AddView(std::string_view bytes) {
        const int view =
            Add("bufferViews", {{"buffer", 0}, {"byteOffset", mBuffer.size()}, {"byteLength", bytes.size()}});
        mBuffer += bytes;
        PadToWords(mBuffer, 0);
        return view;
    }

    // `count` is in elements, not bytes. No stride or offset is given, which means tightly packed
    // values from the start of the view.
    template <class Element>
    static Json AccessorJson(int view, const std::vector<Element>& elements, const std::string& type, int component) {
        return {{"bufferView", view}, {"componentType", component}, {"count", elements.size()}, {"type", type}};
    }

    // Writes the chosen vertices of one channel, in the order of `vertices`, and names the
    // accessor in `attributes`. A channel that is not empty needs a value for each of those
    // vertices.
    template <class Vector>
    void AddAttribute(Json& attributes, const char* name, const std::vector<Vector>& channel,
                      std::span<const uint32_t> vertices) {
        if (channel.empty()) return;
        std::vector<Vector> values;
        // Starting from the opposite infinities lets the first value set both bounds.
        Vector low(INFINITY), high(-INFINITY);
        for (uint32_t vertex : vertices) {
            Vector& value = values.emplace_back(channel[vertex]);
            // Two and three components are converted to glTF's axes; four-component colours have
            // no axes. The bounds are taken after this, since they must describe the values in the
            // file.
            if constexpr (Vector::length() < 4) value = gltf::Convert(value);
            low = min(low, value);
            high = max(high, value);
        }
        Json accessor =
            AccessorJson(AddView(BytesOf(values)), values, Format("VEC{0}", Vector::length()), kFloatComponent);
        accessor["min"] = ToJson(low);
        accessor["max"] = ToJson(high);
        attributes[name] = Add("accessors", accessor);
    }

    Json PrimitiveJson(const MeshData& data, const SubMesh& part, int material) {
        const auto first = data.indices.begin() + part.firstIndex;
        // A copy, because renumbering and the triangle conversion both rewrite the indices, and
        // the mesh must stay as it is.
        std::vector<uint32_t> indices(first, first + part.indexCount);
        // This has to come before the indices are stored, as it changes them to count within
        // `vertices`.
        const std::vector<uint32_t> vertices = Renumber(indices, data);
        const bool lines = part.topology == Topology::Lines;
        // Lines have no front face, so their indices keep their order.
        if (!lines) gltf::ConvertTriangles(indices);

        Json primitive = {{"mode", lines ? kLinesMode : kTrianglesMode}, {"material", material}};
        primitive["indices"] =
            Add("accessors", AccessorJson(AddView(BytesOf(indices)), indices, "SCALAR", kUnsignedIntComponent));
        AddAttribute(primitive["attributes"], "POSITION", data.positions, vertices);
        AddAttribute(primitive["attributes"], "NORMAL", data.normals, vertices);
        AddAttribute(primitive["attributes"], "TEXCOORD_0", data.uvs, vertices);
        AddAttribute(primitive["attributes"], "COLOR_0", data.colors, vertices);
        // Offsets go through the same `vertices` as the base channels, so entry n of a target
        // belongs to vertex n. A shape without offsets still adds an empty object, which keeps the
        // targets in step with the names that `MeshJson` lists.
        for (const BlendShape& shape : data.blendShapes) {
            Json target = Json::object();
            AddAttribute(target, "POSITION", shape.positionOffsets, vertices);
            AddAttribute(target, "NORMAL", shape.normalOffsets, vertices);
            primitive["targets"].push_back(target);
        }
        return primitive;
    }

    Json MeshJson(const ModelMesh& source) {
        const MeshData& data = source.mesh->Data();
        std::string fault = data.FindFault();
        // The count must match because the loop below reads `source.materials` by the number of
        // the sub-mesh. If the mesh has another fault as well, this message replaces it.
        if (std::ssize(source.materials) != data.SubMeshCount()) fault = "it needs one material for each sub-mesh";
        if (!fault.empty()) throw ArgumentError("Can't save mesh '{0}': {1}", source.mesh->name, fault);

        Json mesh = {{"name", source.mesh->name}, {"primitives", Json::array()}};
        for (int index = 0; index < data.SubMeshCount(); ++index) {
            const SubMesh part = data.SubMeshAt(index);
            // An empty sub-mesh gives no primitive. The others keep their own materials, since the
            // material is looked up by sub-mesh and not by primitive.
            if (part.indexCount > 0) mesh["primitives"].push_back(PrimitiveJson(data, part, source.materials[index]));
        }
        // glTF has no field for the names of morph targets; `targetNames` in the extras is the
        // common convention for them.
        for (const BlendShape& shape : data.blendShapes) mesh["extras"]["targetNames"].push_back(shape.name);
        return mesh;
    }

    // Textures are recognised by address, so materials that share one also share its image and its
    // entry in the file.
    int AddTexture(const Texture& texture) {
        if (const auto found = mTextures.find(&texture); found != mTextures.end()) return found->second;

        Image image(texture.Width(), texture.Height());
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) image.At(x, y) = texture.PixelAt(x, y);
        }
        const int view = AddView(EncodePng(image));
        Json entry = {
            {"source", Add("images", {{"name", texture.name}, {"bufferView", view}, {"mimeType", "image/png"}})}};
        // A texture without a sampler repeats in glTF, so only clamping has to be written.
        if (texture.sampling.wrap == TextureWrap::Clamp) {
            entry["sampler"] = Add("samplers", {{"wrapS", kClampToEdge}, {"wrapT", kClampToEdge}});
        }
        return mTextures[&texture] = Add("textures", entry);
    }

    Json MaterialJson(const ModelMaterial& source) {
        Json surface = {{"baseColorFactor", ToJson(source.baseColor.Rgba())},
                        {"metallicFactor", source.metallic},
                        {"roughnessFactor", source.roughness}};
        // The key is made only when there is a texture; otherwise the file would hold a null
        // reference.
        if (source.baseColorTexture) surface["baseColorTexture"]["index"] = AddTexture(*source.baseColorTexture);
        Json material = {{"name", source.name},
                         {"pbrMetallicRoughness", surface},
                         {"emissiveFactor", ToJson(source.emission)},
                         {"alphaMode", source.transparent ? "BLEND" : "OPAQUE"},
                         {"doubleSided", source.doubleSided}};
        if (source.emissionTexture) material["emissiveTexture"]["index"] = AddTexture(*source.emissionTexture);
        return material;
    }

    static Json NodeJson(const ModelNode& source) {
        // Position and rotation change with the axes. Scale is left alone, since mirroring an axis
        // does not alter the amount of stretch along it.
        const quaternion turn = gltf::Convert(source.rotation);
        Json node = {{"name", source.name},
                     {"translation", ToJson(gltf::Convert(source.position))},
                     {"rotation", {turn.x, turn.y, turn.z, turn.w}},
                     {"scale", ToJson(source.scale)}};
        if (source.mesh >= 0) node["mesh"] = source.mesh;
        return node;
    }

    std::string Pack() {
        constexpr size_t kVersion = 2, kHeaderSize = 12;
        // A buffer without a URI stands for the binary chunk of the same file. This entry must be
        // added before the JSON is turned into text.
        if (!mBuffer.empty()) Add("buffers", {{"byteLength", mBuffer.size()}});
        std::string text = mFile.dump();
        // Spaces are harmless after JSON, so they fill up the last word. The binary part was
        // already padded by `AddView`.
        PadToWords(text, ' ');
        std::string chunks = Word(text.size()) + "JSON" + text;
        // A chunk is its length, a four-byte type and its data. The zero that ends this type is
        // added as a character, because a string literal would stop before it.
        if (!mBuffer.empty()) chunks += Word(mBuffer.size()) + "BIN" + '\0' + mBuffer;
        // The total includes the header: 100 bytes of text and no buffer make a chunk of 108 and a
        // file of 120.
        return "glTF" + Word(kVersion) + Word(kHeaderSize + chunks.size()) + chunks;
    }

    Json mFile;
    std::string mBuffer;
    // The keys are plain addresses, so the model must keep its textures alive while it is written.
    std::map<const Texture*, int> mTextures;
};

}  // namespace

// The whole file is composed before `SaveFile` is called, so a model that is refused leaves the
// path untouched.
void SaveModel(const Model& model, const Path& path) { SaveFile(path, Writer().Write(model)); }

}  // namespace qlor
