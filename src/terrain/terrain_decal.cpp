/*
 * Publishes the terrain's decals as global shader values. Creation fits the box's depth and builds
 * the matrix ids, enabling sets the textures and raises the counters, and each late update writes
 * the matrix into the slot of the decal's type. These values are shared by type, so with two
 * decals of one type the last write wins. The stencil component separately switches the scenery's
 * comparison.
 */
#include "terrain/terrain_decal.h"

#include "engine/core/format.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace qlor {
namespace {

// Indexed by the enum's value, so the order must match TerrainDecalType; the words also become
// part of the uniform names.
constexpr const char* kTypeNames[TerrainDecal::kTypeCount] = {"RunwayMarkings", "XenonCrisscross"};
const UniformId kSceneryStencilComp = "_SceneryStencilComp";

const char* NameOf(TerrainDecal::TerrainDecalType type) { return kTypeNames[static_cast<int>(type)]; }

}  // namespace

void TerrainDecal::OnCreate() {
    ScaleDecal();
    for (int type = 0; type < kTypeCount; ++type)
        sDecalMatrixUniforms[type] = UniformId(Format("_WorldTo{0}DecalMatrix", kTypeNames[type]));
}

void TerrainDecal::ScaleDecal() {
    SceneObject& object = Object();
    float3 position = object.LocalPosition(), scale = object.LocalScale();
    // The default ends, -4000 and 4000, give a centre of 0 and a depth of 8000.
    position.z = (mSetup.farEnd + mSetup.nearEnd) / 2;
    scale.z = mSetup.farEnd - mSetup.nearEnd;
    object.SetLocalPosition(position);
    object.SetLocalScale(scale);
}

void TerrainDecal::OnEnable() {
    PropertyBlock& globals = Renderer::Get().globals;
    const char* name = NameOf(mSetup.decalType);
    ++sEnabled[static_cast<int>(mSetup.decalType)];
    globals.SetTexture(Format("_{0}DecalTexture", name), mSetup.decalTexture);
    // The counter rises only for crisscross decals, and OnDisable mirrors that, so the keyword
    // stays on until the last one goes.
    if (mSetup.decalType == TerrainDecalType::XenonCrisscross && ++sCrisscrossActive >= 1)
        Renderer::Get().globalKeywords.Enable(kCrisscrossKeyword);
    if (mSetup.tileTexture) globals.SetTexture(Format("_{0}DecalTileTexture", name), mSetup.tileTexture);
}

void TerrainDecal::OnDisable() {
    --sEnabled[static_cast<int>(mSetup.decalType)];
    if (mSetup.decalType != TerrainDecalType::XenonCrisscross) return;
    if (--sCrisscrossActive == 0) Renderer::Get().globalKeywords.Disable(kCrisscrossKeyword);
}

void TerrainDecal::OnLateUpdate() {
    Renderer::Get().globals.SetMatrix(sDecalMatrixUniforms[static_cast<int>(mSetup.decalType)],
                                      Object().SceneToLocal());
}

void PlanetCameraStencilUtil::OnEnable() { Renderer::Get().globals.SetInt(kSceneryStencilComp, kNotEqual); }

void PlanetCameraStencilUtil::OnDisable() { Renderer::Get().globals.SetInt(kSceneryStencilComp, kAlways); }

}  // namespace qlor
