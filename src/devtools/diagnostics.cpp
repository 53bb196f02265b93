#include "devtools/diagnostics.h"

#include <bit>

#include <cxxabi.h>

#include "engine/core/log.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "foundation/reinitializable.h"

namespace qlor {
namespace {

/// The class with its namespaces, as the compiler spells it.
std::string FullClassName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : type.name();
}

}  // namespace

// GravityTest
// ------------------------------------------------------------------------------------------------------------

void GravityTest::OnStart() {
    const double distance = glm::length(pos);  // taken in single precision, as the point is given
    gRef = 1 / (distance * distance);
    LogInfo("gRef = {0}", gRef);
    StartRoutine(Sample());
}

Task<> GravityTest::Sample() {
    for (;;) {
        do {
            TakeSample();
        } while (mCount % kBatch != 0);
        LogInfo("n = {0}    \t  gRef/|g|  = {1}", mCount, gRef / glm::length(MeanPull()));
        co_await NextFrame();
    }
}

/// A point uniform in the unit ball, by rejection from the cube around it, scaled to the ellipsoid.
void GravityTest::TakeSample() {
    float3 r;
    do {
        r = float3{Draw(), Draw(), Draw()} * 2.0f - 1.0f;  // braced, so that u, v and w are drawn in order
    } while (glm::dot(r, r) > 1);
    const double3 d(pos - r * dim);
    const double length = glm::length(d);
    mSum += d / (length * length * length);
    ++mCount;
}

float GravityTest::Draw() {
    constexpr std::uint32_t kOne = 0x3f80'0000;  // the bits of 1.0f: the mantissa then gives [1, 2)
    const float number = std::bit_cast<float>(kOne | (mState >> 9)) - 1;
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    return number;
}

// AnalyzeMesh, DumpBehaviours
// ------------------------------------------------------------------------------------------------------------

void AnalyzeMesh::OnStart() {
    const MeshData& mesh = Object().Get<MeshRenderer>().mesh->Data();
    LogInfo("{0} {1} submeshes", Name(), mesh.SubMeshCount());
    LogInfo("{0} {1} blendshapes", Name(), std::ssize(mesh.blendShapes));
}

void DumpBehaviours::OnStart() {
    for (SceneObject* root : Scene::Get().TopLevelObjects()) {
        if (!root->IsActive()) continue;
        for (Component* component : root->FindAllInTree<Component>(Hidden::SKIP)) {
            if (!component->IsRunning()) continue;
            const bool resets = dynamic_cast<IReinitializable*>(component) != nullptr;
            LogInfo("{0} - {1} - {2}", component->Name(), FullClassName(typeid(*component)),
                    resets ? "implements IReinitializable" : "no Reinitialize()");
        }
    }
}

}  // namespace qlor
