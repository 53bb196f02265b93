/*
 * Feeds the materials of each light group with the lights that currently shine on them. Shadow
 * cameras are registered per group; OnLateUpdate then collects a group's active ones, packs their
 * lights into numbered slots, uploads the slots and switches the shader keyword to match the
 * counts. The slot arrays are shared by all groups and refilled for each, so a group's upload has
 * to come before the next group is collected.
 */
#include "sky/lights/vd_lightsource_manager.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "sky/lights/vd_shadow_camera.h"

namespace qlor {
namespace {

using Counters = VDLightsourceManager::Counters;

const VDLightsourceManager::Uniforms mUniforms = ShaderUniforms::Resolve<VDLightsourceManager::Uniforms>();

struct Variant {
    Counters counters;
    Keyword keyword;
};

const std::vector<Variant> kVariants = [] {
    std::vector<Variant> variants;
    // One keyword for each possible pair: two lights, for example, give entries with 0, 1 and 2
    // spots.
    for (int lights = 0; lights <= VDLightsourceManager::kMaxLights; ++lights) {
        for (int spots = 0; spots <= lights; ++spots) {
            variants.push_back({{lights, spots}, Format("NUM_LIGHTS_{0}_NUM_SPOTS_{1}", lights, spots)});
        }
    }
    return variants;
}();

void SetVariant(Material& material, Counters counters) {
    // Visits the whole list so that the previous keyword goes off as the new one comes on.
    for (const Variant& variant : kVariants) material.keywords.Set(variant.keyword, variant.counters == counters);
}

}  // namespace

void VDLightsourceManager::AddShadowCamera(VDShadowCamera& shadowCam) {
    for (const auto& group : shadowCam.lightGroups) {
        GroupState& state = StateOf(group);
        if (std::ranges::count(state.cameras, &shadowCam, &Handle<VDShadowCamera>::Get) > 0) {
            throw InvalidOperationError("VDShadowCam {0} in group {1} already exists", shadowCam.Name(), group->name);
        }
        // The limit is on registered cameras, active or not. CollectLights counts on it when it
        // fills mRenderLights without a check of its own. A full group is skipped with a warning,
        // and the camera's other groups are still served.
        if (std::ssize(state.cameras) >= kMaxLights) {
            LogWarning("Max lightsource count reached for lightgroup {0}", group->name);
            continue;
        }
        state.cameras.emplace_back(&shadowCam);
        // A further camera can bring new combinations of lights. Removal needs no such reset,
        // because what remains is a subset of those already compiled.
        state.isPrecompiled = false;
    }
}

void VDLightsourceManager::RemoveShadowCamera(const VDShadowCamera& shadowCam) {
    for (GroupState& state : mLightGroups) {
        // A group left without cameras keeps its entry, so the next OnLateUpdate still switches
        // its materials to the variant without lights.
        std::erase_if(state.cameras, [&](const auto& camera) { return camera.Get() == &shadowCam; });
    }
}

VDLightsourceManager::GroupState& VDLightsourceManager::StateOf(const std::shared_ptr<VDLightGroup>& group) {
    // Groups are told apart by pointer, so two with the same name stay separate.
    const auto found = std::ranges::find(mLightGroups, group, &GroupState::group);
    return found != mLightGroups.end() ? *found : mLightGroups.emplace_back(group);
}

void VDLightsourceManager::OnLateUpdate() {
    const bool isDrawing = Renderer::Get().IsDrawing();
    for (GroupState& state : mLightGroups) {
        const Counters counters = FillSlots(CollectLights(state));
        if (isDrawing && counters.lights > 0) Upload(*state.group, counters.lights);
        SelectShaderVariant(counters, state);
        if (Renderer::Get().Precompiles() && !state.isPrecompiled) Precompile(state);
    }
    LightsourceUpdate();
}

int VDLightsourceManager::CollectLights(const GroupState& state) {
    int numLights = 0;
    for (const Handle<VDShadowCamera>& camera : state.cameras) {
        // The status has to be refreshed before isShadowCamActive is asked.
        camera->UpdateShadowCameraStatus();
        if (camera->isShadowCamActive()) mRenderLights[numLights++] = camera.Get();
    }
    return numLights;
}

Counters VDLightsourceManager::FillSlots(int numLights) {
    int nextSpot = 0;
    int nextDirectional = numLights - 1;
    for (VDShadowCamera* camera : std::span(mRenderLights).first(numLights)) {
        const VDLightsource& light = *camera->lightsource;
        // Spots fill the slots from the front and directionals from the back, so the spot count
        // alone tells which slots are which. Cameras in the order directional, spot, directional
        // get slots 2, 0 and 1, and the result is {3, 1}.
        const int slot = light.IsSpot() ? nextSpot++ : nextDirectional--;
        mLightPositions[slot] = {light.Object().Position(), 0};
        mLightDirections[slot] = {light.Object().Forward(), 0};
        mLightColors[slot] = light.color.Rgba();
        if (light.IsSpot()) mLightFalloff[slot] = {light.cone().cosMinAngle, light.cone().cosMaxAngle, 0, 0};

        // Must come before the matrix is copied, so that the slot gets this frame's pose.
        camera->UpdateTransforms();
        mShadowMap[slot] = camera->shadowMap;
        mShadowMatrix[slot] = camera->shadowMatrix;
    }
    return {numLights, nextSpot};
}

void VDLightsourceManager::Upload(const VDLightGroup& group, int numLights) const {
    for (const std::shared_ptr<Material>& material : group.materials) {
        material->SetVectors(mUniforms.VDLightPosition, mLightPositions);
        material->SetVectors(mUniforms.VDLightDirection, mLightDirections);
        material->SetVectors(mUniforms.VDLightColor, mLightColors);
        material->SetVectors(mUniforms.VDLightFalloff, mLightFalloff);
        material->SetMatrices(mUniforms.VDShadowMatrix, mShadowMatrix);
        // Textures are bound only for filled slots, as later entries may still hold another
        // group's maps.
        for (int slot = 0; slot < numLights; ++slot) material->SetTexture(mUniforms.shadowMaps[slot], mShadowMap[slot]);
    }
}

void VDLightsourceManager::SelectShaderVariant(Counters counters, GroupState& state) {
    // Each switch touches every variant keyword on every material, so it is done only when the
    // counts differ from the last ones.
    if (state.counters == counters) return;
    state.counters = counters;
    for (const std::shared_ptr<Material>& material : state.group->materials) SetVariant(*material, counters);
}

/// A floodlight's cone catches the vehicle in the flare, which is no time to compile a shader.
void VDLightsourceManager::Precompile(GroupState& state) {
    state.isPrecompiled = true;
    const auto isDirectional = [](const auto& camera) { return camera->lightsource && !camera->lightsource->IsSpot(); };
    const int maxDirectionals = int(std::ranges::count_if(state.cameras, isDirectional));
    // A camera without a light source is counted as a spot here. The two maxima add up to the
    // registered cameras, so each pair below has its keyword.
    const int maxSpots = int(state.cameras.size()) - maxDirectionals;
    for (const std::shared_ptr<Material>& material : state.group->materials) {
        // Keywords are changed on a copy, which leaves the variant that the real material is drawn
        // with alone.
        Material variant = *material;
        for (int spots = 0; spots <= maxSpots; ++spots) {
            // One directional and two spots give six pairs of lights and spots: {0, 0}, {1, 0},
            // {1, 1}, {2, 1}, {2, 2} and {3, 2}.
            for (int lights = spots; lights <= spots + maxDirectionals; ++lights) {
                SetVariant(variant, {lights, spots});
                Renderer::Get().Precompile(variant);
            }
        }
    }
}

}  // namespace qlor
