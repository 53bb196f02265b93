// A model file, glTF as text or binary, as the bake writes the orbiter and the flight deck and the game reads them at
// start. One that can't be read is a FileError that names it; one that is read has every index inside what it indexes.

#include "engine/core/error.h"
#include "engine/core/per_engine.h"
#include "engine/render/model/model.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qlor;
    const Registry registry;
    const fuzz::Scratch& scratch = fuzz::FreshScratch();
    const Path file = scratch / "orbiter.glb";
    SaveFile(file, fuzz::Text(data, size));
    try {
        const Model model = LoadModel(file);
        for (std::size_t i = 0; i < model.nodes.size(); ++i) {
            const ModelNode& node = model.nodes[i];
            const bool meshInside = node.mesh >= -1 && node.mesh < std::ssize(model.meshes);
            if (!meshInside || node.parent < -1 || node.parent >= int(i)) {
                fuzz::Fail(Format("node {0} points outside the model", i));
            }
        }
        for (const ModelMesh& mesh : model.meshes) {
            for (const int material : mesh.materials) {
                if (material < 0 || material >= std::ssize(model.materials)) fuzz::Fail("a sub-mesh has no material");
            }
        }
    } catch (const FileError& error) {
        fuzz::ExpectNamed(error, file.string());
    }
    return 0;
}
