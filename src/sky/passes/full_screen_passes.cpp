/*
 * Applies full-screen materials in two ways: as an entry in a camera's effect list for as long as
 * the pass is enabled, or as a single blit into a texture at start.
 */
#include "sky/passes/full_screen_passes.h"

#include <algorithm>

#include "engine/render/components/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace qlor {

void CameraPass::OnCreate() { mCamera = &Object().Get<Camera>(); }

void CameraPass::OnEnable() {
    if (!material) throw NullReferenceError("The camera pass on {0} has no material", Object().name);
    // Kept apart from `material`, which may be reassigned while the pass is enabled; OnDisable
    // must take out the one added here.
    mAdded = material;
    mCamera->effects.push_back(mAdded);
}

void CameraPass::OnDisable() {
    if (!mCamera || !mAdded) return;
    auto& effects = mCamera->effects;
    if (const auto found = std::ranges::find(effects, mAdded); found != effects.end()) effects.erase(found);
    mAdded = nullptr;
}

void RenderToRenderTexture::OnStart() {
    if (!renderTexture || !material) {
        throw NullReferenceError("{0} on {1} has no {2}", "RenderToRenderTexture", Object().name,
                                 renderTexture ? "material" : "renderTexture");
    }
    Renderer::Get().Blit(nullptr, *renderTexture, *material);
}

}  // namespace qlor
