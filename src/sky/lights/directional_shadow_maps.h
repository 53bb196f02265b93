#pragma once

#include <memory>
#include <string>

#include "engine/render/components/directional_light.h"
#include "engine/render/resources/texture.h"
#include "engine/render/shading/shader_names.h"
#include "engine/scene/scene_object.h"

namespace qlor {

class Camera;
class Shader;

struct VendralDirectionalLightSettings {
    const Shader* castShadowMapShader = nullptr;  ///< By default "Unlit/RenderShadowMapShader".
    int shadowmapResolution = 0;                  ///< Texels along each side; must be set.
    /// Whose rotation the camera takes before each render. Unset, the camera keeps its own.
    Handle<SceneObject> track = {};
};

/// Makes the orthographic `Camera` on its object the sun's shadow camera. Before each of the camera's renders it
/// publishes to every shader the map as `_Shadowmap`, the scene-to-map matrix as `_WorldToShadowMatrix` (depth 0 at
/// the near plane, 1 at the far) and, as `_WorldLightDir`, the unit direction toward the light with w = 0. A
/// material's own values of these names win over the published ones.
class VendralDirectionalLight : public Component, public VendralDirectionalLightSettings {
public:
    using Setup = VendralDirectionalLightSettings;

    explicit VendralDirectionalLight(Setup setup = {}) : VendralDirectionalLightSettings(std::move(setup)) {}

    /// Made at creation and kept for the component's life. Its outermost texels are never drawn: beyond them all is
    /// lit.
    const std::shared_ptr<RenderTexture>& Shadowmap() const { return mShadowmap; }
    /// The last published matrix.
    float4x4 worldToShadowMatrix{0};

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPreRender();

    Handle<Camera> mCamera;
    std::shared_ptr<RenderTexture> mShadowmap;
};

struct RenderCustomShadowmapSettings {
    const Shader* ReplacementShader = nullptr;  ///< Draws every object seen. By default "Unlit/RenderShadowMapShader".
    int ShadowmapResolution = 4096;
    std::string ShadowmapName = "qlor_TerrainShadowmap";
    std::string WorldToShadowMatrixName = "qlor_WorldToTerrainShadow";
};

/// Makes the `Camera` on its object, placed and aimed by the scene, the terrain's shadow camera. While enabled it
/// owns a map, published under `ShadowmapName`, and before each render publishes under `WorldToShadowMatrixName` a
/// scene-to-map matrix whose depth runs the other way: 1 at the near plane and 0 at the far. The map itself is stored
/// 0 near and 1 far, as every depth map is, so a shader compares one minus that depth with it. The map is neither
/// cleared beforehand nor inset.
class RenderCustomShadowmap : public Component, public RenderCustomShadowmapSettings {
public:
    using Setup = RenderCustomShadowmapSettings;

    explicit RenderCustomShadowmap(Setup setup = {}) : RenderCustomShadowmapSettings(std::move(setup)) {}

    /// Exists while the component is enabled; each enabling makes and publishes a new one.
    const std::shared_ptr<RenderTexture>& Shadowmap() const { return mShadowmap; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPreRender();

    Handle<Camera> mCamera;
    std::shared_ptr<RenderTexture> mShadowmap;
    UniformId mWorldToShadowMatrixUniform;
};

/// Publishes the map that the `DirectionalLight` on its object draws, under `globalTextureName`, each time it is
/// drawn, and has it sampled without filtering.
class GetShadowmapFromLight : public Component {
public:
    std::string globalTextureName = "qlor_DirectionalShadowmap";

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnShadowMap(const std::shared_ptr<RenderTexture>& map);

    Handle<DirectionalLight> mLight;
};

}  // namespace qlor
