/*
 * Loads a glTF file, text or binary, into a `Model` in the scene's conventions. `LoadModel` reads
 * the bytes, `Parse` turns them into tinygltf's structures, and `Reader` walks those: materials
 * with their textures, then meshes, then the nodes of one scene. Materials and meshes keep the
 * file's order, so the file's indices hold in the result too. Numbers pass through `ReadAccessor`,
 * which widens them to `double4` whatever their stored type. Faults are thrown where they are
 * found, without the path, which `LoadModel` adds.
 */
#include <cstring>
#include <map>
#include <numeric>

#include <tiny_gltf.h>

#include "engine/core/error.h"
#include "engine/render/model/gltf_axes.h"
#include "engine/render/model/model.h"

namespace qlor {
namespace {

/// Refuses a damaged count before it can ask for gigabytes.
constexpr size_t kMostElements = 1 << 26;
// Given to each texture's `Sampling`.
constexpr int kAnisotropy = 8;

template <class Element>
const Element& At(const std::vector<Element>& elements, int index, std::string_view kind) {
    // The size is taken as signed, so that -1, which tinygltf uses for a reference that is not
    // there, is refused instead of turning into a huge index.
    if (index < 0 || index >= std::ssize(elements)) throw Error("there is no {0} {1}", kind, index);
    return elements[index];
}

template <class Number>
double ReadNumber(const unsigned char* bytes, bool normalized) {
    Number number;
    // The bytes may lie at an odd address, where reading through a cast pointer would be
    // undefined, so they are copied.
    std::memcpy(&number, bytes, sizeof number);
    if (!normalized || std::is_floating_point_v<Number>) return number;
    // Signed types reach one step further below zero than above it: the byte -128 gives -128 / 127
    // = -1.008, which is held at -1. An unsigned 255 gives 1.
    return std::max(double(number) / double(std::numeric_limits<Number>::max()), -1.0);
}

// A double holds each of these types exactly, even the largest 32-bit index, so one return type
// serves indices and attributes alike.
double ReadComponent(const unsigned char* bytes, int type, bool normalized) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_BYTE: return ReadNumber<int8_t>(bytes, normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return ReadNumber<uint8_t>(bytes, normalized);
        case TINYGLTF_COMPONENT_TYPE_SHORT: return ReadNumber<int16_t>(bytes, normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return ReadNumber<uint16_t>(bytes, normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return ReadNumber<uint32_t>(bytes, normalized);
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return ReadNumber<float>(bytes, normalized);
        default: throw Error("component type {0} is unknown", type);
    }
}

/// `numbers` as a vector, or `fallback` if the file gave none.
template <class Vector>
Vector VectorOr(const std::vector<double>& numbers, Vector fallback) {
    // A list of the wrong length counts as not given, too.
    if (std::ssize(numbers) != Vector::length()) return fallback;
    for (int index = 0; index < Vector::length(); ++index) fallback[index] = float(numbers[index]);
    return fallback;
}

void ReadTransform(const tinygltf::Node& source, ModelNode& node) {
    // glTF stores a rotation as x, y, z, w, while the quaternion's constructor takes w first.
    const float4 turn = VectorOr(source.rotation, float4(0, 0, 0, 1));
    node.rotation = quaternion(turn.w, turn.x, turn.y, turn.z);
    node.position = VectorOr(source.translation, float3(0));
    node.scale = VectorOr(source.scale, float3(1));
    // A matrix takes the place of the three separate parts. It is stored column by column: the
    // axes start at 0, 4 and 8, and the position at 12.
    if (const std::vector<double>& m = source.matrix; m.size() == 16) {
        const float3x3 axes(m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]);
        node.position = float3(m[12], m[13], m[14]);
        // A negative determinant means that the matrix mirrors, which no rotation can express, so
        // the sign goes to the x scale. The axes (-1, 0, 0), (0, 1, 0), (0, 0, 1) have determinant
        // -1 and give the scale (-1, 1, 1).
        node.scale = {std::copysign(length(axes[0]), determinant(axes)), length(axes[1]), length(axes[2])};
        // Built from z and y alone, so a mirrored x axis does not disturb the rotation.
        node.rotation = LookRotation(axes[2], axes[1]);
    }
    // The scale needs no conversion: flipping x on both sides of a scale along the axes leaves it
    // as it was.
    node.position = gltf::Convert(node.position);
    node.rotation = gltf::Convert(node.rotation);
}

/// Gives a channel the values of one more primitive, and `filler` for the vertices that have none.
template <class Vector>
void Extend(std::vector<Vector>& channel, const std::vector<Vector>& more, size_t first, size_t count, Vector filler) {
    if (!more.empty() && more.size() != count) throw Error("the attributes of a primitive differ in length");
    // A channel that no primitive has given so far stays empty, which `ReadMesh` relies on to tell
    // whether there are normals.
    if (channel.empty() && more.empty()) return;
    // Fills in for earlier primitives. If 4 vertices came without the channel and 3 come with it,
    // this makes 4 fillers and the insertion brings it to 7; a further primitive of 2 without it
    // gets its fillers from the last line, which makes 9.
    channel.resize(first, filler);
    channel.insert(channel.end(), more.begin(), more.end());
    channel.resize(first + count, filler);
}

/// The parser follows no index and checks no range, so every look-up here does.
class Reader {
public:
    explicit Reader(const tinygltf::Model& file) : mFile(file) {}

    // Materials come first because `DefaultMaterial` puts its own behind them, and meshes must not
    // find the list half filled. The result is moved out, so this can be called only once per
    // reader.
    Model Read() {
        for (const tinygltf::Material& material : mFile.materials) mModel.materials.push_back(ReadMaterial(material));
        for (const tinygltf::Mesh& mesh : mFile.meshes) mModel.meshes.push_back(ReadMesh(mesh));
        // A file that names no default scene has -1 here and gets its first scene; a file without
        // scenes is refused.
        ReadNodes(At(mFile.scenes, std::max(mFile.defaultScene, 0), "scene"));
        return std::move(mModel);
    }

private:
    using Attributes = std::map<std::string, int>;

    // The span points into `mFile` and owns nothing.
    std::span<const unsigned char> ViewBytes(int index) const {
        const tinygltf::BufferView& view = At(mFile.bufferViews, index, "buffer view");
        const std::span bytes(At(mFile.buffers, view.buffer, "buffer").data);
        // Compares with what is left after the offset, because offset plus length could wrap
        // round. In a buffer of 100 bytes, offset 40 leaves 60, so a length of 70 is refused.
        if (view.byteOffset > bytes.size() || view.byteLength > bytes.size() - view.byteOffset) {
            throw Error("buffer view {0} is outside its buffer", index);
        }
        return bytes.subspan(view.byteOffset, view.byteLength);
    }

    /// The elements that `layout` describes, leaving its sparse part aside. Components that they lack are 1.
    std::vector<double4> ReadDense(const tinygltf::Accessor& layout) const {
        const int width = tinygltf::GetNumComponentsInType(layout.type);
        const int componentSize = tinygltf::GetComponentSizeInBytes(layout.componentType);
        // tinygltf gives -1 for types it does not know. The upper limit of 4 is what a `double4`
        // can hold, which keeps the larger matrices out.
        if (width < 1 || width > 4 || componentSize < 1 || layout.count > kMostElements) throw Error("bad accessor");
        // An accessor without a buffer view is all zeros, usually as the base of a sparse one.
        // Leaving at a count of 0 also keeps `count - 1` below from wrapping.
        if (layout.bufferView < 0 || layout.count == 0) return {layout.count, double4(0)};

        const std::span bytes = ViewBytes(layout.bufferView);
        const size_t size = size_t(width) * size_t(componentSize);
        // A stride of 0 means that the elements are tightly packed. `ViewBytes` has already
        // checked the index used here.
        const size_t stride = std::max(mFile.bufferViews[layout.bufferView].byteStride, size);
        // The last element needs only its own size, not a whole stride: 3 elements of 12 bytes at
        // stride 32 take 2 * 32 + 12 = 76 bytes, not 96.
        if (layout.byteOffset > bytes.size() || (layout.count - 1) * stride + size > bytes.size() - layout.byteOffset) {
            throw Error("an accessor is outside buffer view {0}", layout.bufferView);
        }
        // The 1 matters for colours given without alpha, which thereby come out opaque.
        std::vector<double4> elements(layout.count, double4(1));
        for (size_t index = 0; index < layout.count; ++index) {
            for (int component = 0; component < width; ++component) {
                const size_t offset = layout.byteOffset + index * stride + size_t(component * componentSize);
                elements[index][component] = ReadComponent(&bytes[offset], layout.componentType, layout.normalized);
            }
        }
        return elements;
    }

    // A sparse accessor is a dense one with some elements replaced. The replacements and their
    // places are read through `ReadDense` as well, by describing each as an accessor of its own.
    std::vector<double4> ReadAccessor(int index) const {
        const tinygltf::Accessor& accessor = At(mFile.accessors, index, "accessor");
        std::vector<double4> elements = ReadDense(accessor);
        if (!accessor.sparse.isSparse) return elements;

        tinygltf::Accessor layout = accessor;
        // A negative count or offset becomes a huge one here, which the checks in `ReadDense`
        // refuse.
        layout.count = size_t(accessor.sparse.count);
        layout.bufferView = accessor.sparse.values.bufferView;
        layout.byteOffset = size_t(accessor.sparse.values.byteOffset);
        const std::vector<double4> values = ReadDense(layout);
        // The same layout now describes the places, so what belonged to the values has to be
        // replaced: places are single whole numbers, and normalizing would squeeze them into 0 to
        // 1.
        layout.bufferView = accessor.sparse.indices.bufferView;
        layout.byteOffset = size_t(accessor.sparse.indices.byteOffset);
        layout.componentType = accessor.sparse.indices.componentType;
        layout.type = TINYGLTF_TYPE_SCALAR;
        layout.normalized = false;
        const std::vector<double4> places = ReadDense(layout);
        // `at` throws for a place past the end. With places 5 and 9, the two values replace
        // elements 5 and 9.
        for (size_t entry = 0; entry < places.size(); ++entry) elements.at(ToInt(places[entry].x)) = values[entry];
        return elements;
    }

    /// Points, directions and texture coordinates come in the scene's conventions.
    template <class Vector>
    std::vector<Vector> ReadAttribute(const Attributes& attributes, const char* name) const {
        std::vector<Vector> values;
        // A missing attribute is no fault: the empty result lets `Extend` choose the filler.
        if (!attributes.contains(name)) return values;
        for (const double4& element : ReadAccessor(attributes.at(name))) {
            values.emplace_back(element);
            // Vectors of three are points or directions and those of two are texture coordinates;
            // vectors of four hold colours, which have no axes to convert.
            if constexpr (Vector::length() < 4) values.back() = gltf::Convert(values.back());
        }
        return values;
    }

    void AppendIndices(const tinygltf::Primitive& primitive, size_t first, size_t count, MeshData& data) const {
        const bool lines = primitive.mode == TINYGLTF_MODE_LINE;
        if (!lines && primitive.mode != TINYGLTF_MODE_TRIANGLES) throw Error("only triangles and lines can be drawn");

        // Without indices the vertices are used in order, so the list is numbered from `first`;
        // otherwise it starts empty and is filled below.
        std::vector<uint32_t> indices(primitive.indices < 0 ? count : 0);
        std::iota(indices.begin(), indices.end(), uint32_t(first));
        if (primitive.indices >= 0) {
            for (const double4& index : ReadAccessor(primitive.indices)) {
                // The file counts from the primitive's own first vertex, so the check comes before
                // `first` is added: with `first` at 4, index 2 becomes 6. The condition is written
                // as a negation so that a NaN from a float accessor fails it too.
                if (!(index.x >= 0 && index.x < double(count))) throw Error("an index is past the last vertex");
                indices.push_back(uint32_t(first) + uint32_t(index.x));
            }
        }
        // Flipping x reverses the winding, and swapping two corners restores the side that faces
        // out. Lines have no winding.
        if (!lines) gltf::ConvertTriangles(indices);
        data.AddSubMesh(indices, lines ? Topology::Lines : Topology::Triangles);
    }

    // Joins a primitive to the vertices gathered so far and makes it a submesh of its own. The
    // channels that are in use stay as long as the positions.
    void AppendPrimitive(const tinygltf::Primitive& primitive, MeshData& data) const {
        const auto positions = ReadAttribute<float3>(primitive.attributes, "POSITION");
        // Taken before the positions grow, as everything below places its values by the old
        // length. Without POSITION the count is 0, and any other attribute with values is then
        // refused.
        const size_t first = data.positions.size(), count = positions.size();
        const auto extend = [&]<class Vector>(std::vector<Vector>& channel, const Attributes& attributes,
                                              const char* name, float filler = 0) {
            Extend(channel, ReadAttribute<Vector>(attributes, name), first, count, Vector(filler));
        };
        Extend(data.positions, positions, first, count, float3(0));
        extend(data.normals, primitive.attributes, "NORMAL");
        extend(data.uvs, primitive.attributes, "TEXCOORD_0");
        // Vertices without a colour get ones, which leave a colour unchanged when multiplied;
        // zeros would turn them black.
        extend(data.colors, primitive.attributes, "COLOR_0", 1);

        // The primitives that come before any vertex set the number of blend shapes, and later
        // ones must match it, since shape n of the mesh is made of target n of each primitive.
        if (first == 0) data.blendShapes.resize(primitive.targets.size());
        if (data.blendShapes.size() != primitive.targets.size()) throw Error("primitives differ in their targets");
        for (size_t shape = 0; shape < primitive.targets.size(); ++shape) {
            extend(data.blendShapes[shape].positionOffsets, primitive.targets[shape], "POSITION");
            extend(data.blendShapes[shape].normalOffsets, primitive.targets[shape], "NORMAL");
        }
        AppendIndices(primitive, first, count, data);
    }

    ModelMesh ReadMesh(const tinygltf::Mesh& source) {
        MeshData data;
        // One entry per primitive, in the order in which `AppendPrimitive` adds the submeshes.
        std::vector<int> materials;
        for (const tinygltf::Primitive& primitive : source.primitives) {
            AppendPrimitive(primitive, data);
            // Called only for its check; the model keeps the index.
            if (primitive.material >= 0) At(mFile.materials, primitive.material, "material");
            materials.push_back(primitive.material >= 0 ? primitive.material : DefaultMaterial());
        }
        if (data.normals.empty()) data.RecalculateNormals();
        if (source.extras.Has("targetNames")) {
            const tinygltf::Value& names = source.extras.Get("targetNames");
            // The names are optional extra data, so the list may be shorter or longer than the
            // shapes; those left over keep the name they had.
            for (size_t shape = 0; shape < std::min(names.ArrayLen(), data.blendShapes.size()); ++shape) {
                data.blendShapes[shape].name = names.Get(int(shape)).Get<std::string>();
            }
        }
        auto mesh = std::make_shared<Mesh>(std::move(data));
        mesh->name = source.name;
        return {mesh, materials};
    }

    // Gives the index just past the file's own materials: with 3 of them, the list grows to 4 and
    // the answer is 3. Later calls resize to the same length and so share that one material.
    int DefaultMaterial() {
        mModel.materials.resize(mFile.materials.size() + 1);
        return int(mFile.materials.size());
    }

    std::shared_ptr<Texture> ReadTexture(int index) {
        if (index < 0) return nullptr;
        // A reference to the slot in the map, so that the assignment below also fills the cache.
        // Materials that name the same texture then share one object and the picture is decoded
        // once.
        std::shared_ptr<Texture>& texture = mTextures[index];
        if (texture) return texture;

        const tinygltf::Texture& source = At(mFile.textures, index, "texture");
        const tinygltf::Image& image = At(mFile.images, source.source, "image");
        // An embedded picture is read from its buffer view, with the range checked here; for
        // others `KeepImageBytes` has stored the encoded bytes.
        const std::span<const unsigned char> bytes = image.bufferView >= 0 ? ViewBytes(image.bufferView) : image.image;
        // `wrapS` decides for both directions. Without a sampler, or with another wrap mode, the
        // texture repeats.
        const bool clamped = source.sampler >= 0 &&
                             At(mFile.samplers, source.sampler, "sampler").wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
        const Sampling sampling{TextureFilter::Trilinear, clamped ? TextureWrap::Clamp : TextureWrap::Repeat,
                                kAnisotropy};
        const std::string name = image.uri.empty() ? image.name : image.uri;
        texture =
            std::make_shared<Texture>(DecodeImage({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, name),
                                      TextureOptions{.mipmaps = true, .sampling = sampling, .readable = false});
        texture->name = name;
        return texture;
    }

    // A missing colour factor becomes white and a missing emission black. `transparent` holds for
    // each alpha mode but OPAQUE, so for masked materials as well as blended ones.
    ModelMaterial ReadMaterial(const tinygltf::Material& source) {
        const tinygltf::PbrMetallicRoughness& surface = source.pbrMetallicRoughness;
        return {.name = source.name,
                .baseColor = Color::From(VectorOr(surface.baseColorFactor, float4(1))),
                .emission = VectorOr(source.emissiveFactor, float3(0)),
                .metallic = float(surface.metallicFactor),
                .roughness = float(surface.roughnessFactor),
                .transparent = source.alphaMode != "OPAQUE",
                .doubleSided = source.doubleSided,
                .baseColorTexture = ReadTexture(surface.baseColorTexture.index),
                .emissionTexture = ReadTexture(source.emissiveTexture.index)};
    }

    /// Level by level, which puts every parent before its children.
    void ReadNodes(const tinygltf::Scene& scene) {
        struct Visit {
            int node, parent;
        };
        // Serves as the queue and as the numbering: entry n becomes node n of the model, so a
        // child can store its parent's position in this list as the parent index.
        std::vector<Visit> visits;
        visits.reserve(scene.nodes.size());
        for (int root : scene.nodes) visits.push_back({root, -1});
        for (size_t index = 0; index < visits.size(); ++index) {
            // Nodes in a tree are visited at most once, so a longer list means a loop or a shared
            // child. Two nodes that are each other's children queue 0, 1, 0, and the third entry
            // exceeds the 2 nodes; without this the walk would never end.
            if (visits.size() > mFile.nodes.size()) throw Error("its nodes do not form a tree");
            const tinygltf::Node& source = At(mFile.nodes, visits[index].node, "node");
            // Checked here because the node stores the index as it is.
            if (source.mesh >= 0) At(mFile.meshes, source.mesh, "mesh");
            ReadTransform(source, mModel.nodes.emplace_back(ModelNode{
                                      .name = source.name, .parent = visits[index].parent, .mesh = source.mesh}));
            for (int child : source.children) visits.push_back({child, int(index)});
        }
    }

    // Only a reference: the parsed file must outlive the reader. In `LoadModel` both are
    // temporaries of one expression, which last until `Read` has returned.
    const tinygltf::Model& mFile;
    Model mModel;
    std::map<int, std::shared_ptr<Texture>> mTextures;
};

/// Leaves decoding to `DecodeImage`. The parser has not checked the bytes of a buffer view, so those are not touched.
bool KeepImageBytes(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes,
                    int size, void*) {
    if (image->bufferView < 0) image->image.assign(bytes, bytes + size);
    return true;
}

// Binary files begin with the letters "glTF"; anything else is taken for JSON text. `folder` is
// where the parser looks for buffers and pictures kept in files of their own.
tinygltf::Model Parse(const std::string& bytes, const Path& folder) {
    tinygltf::TinyGLTF parser;
    parser.SetImageLoader(KeepImageBytes, nullptr);
    tinygltf::Model file;
    std::string error, warning;
    const auto size = unsigned(bytes.size());
    const bool parsed =
        bytes.starts_with("glTF")
            ? parser.LoadBinaryFromMemory(&file, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()),
                                          size, folder)
            : parser.LoadASCIIFromString(&file, &error, &warning, bytes.data(), size, folder);
    // Keeps the first line of the parser's report, or the whole of it if there is no line break.
    if (!parsed) throw Error(error.substr(0, error.find('\n')));
    return file;
}

}  // namespace

// The file is read outside the `try`, so an error from `ReadFile` passes through as it is.
// Standard exceptions from parsing or reading, such as a bad index or a damaged picture, come out
// as a FileError with the model's path in front. "props/chair.glb" gives a model named "chair".
Model LoadModel(const Path& path) {
    const std::string bytes = ReadFile(path);
    try {
        Model model = Reader(Parse(bytes, path.parent_path())).Read();
        model.name = path.stem().string();
        return model;
    } catch (const std::exception& error) {
        throw FileError("Can't read model {0}: {1}", path.string(), error.what());
    }
}

}  // namespace qlor
