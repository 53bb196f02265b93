#pragma once

#include <array>
#include <optional>

#include "engine/core/event.h"
#include "foundation/shader_uniforms.h"
#include "foundation/singleton.h"
#include "sky/lights/vd_light_group.h"

namespace qlor {

class Texture;
class VDShadowCamera;

/// Late in each frame, aims the shadow cameras whose lights shine and hands those lights to the materials of their
/// groups: spots in the first slots, directional lights in the last. `sky/lit.glsl` is the shaders' side of this.
class VDLightsourceManager : public Component {
public:
    static constexpr int kMaxLights = 4;
    static constexpr int kMaxSpots = 4;

    /// Filled by ShaderUniforms::Resolve.
    struct Uniforms {
        UniformId VDLightPosition;
        UniformId VDLightDirection;
        UniformId VDLightColor;
        UniformId VDLightFalloff;
        UniformId VDShadowMatrix;
        std::array<UniformId, kMaxLights> shadowMaps{"_VDShadowMap0", "_VDShadowMap1", "_VDShadowMap2",
                                                     "_VDShadowMap3"};
    };

    struct Counters {
        int lights = 0;  ///< The spots included.
        int spots = 0;

        bool operator==(const Counters&) const = default;
    };

    /// A group that has had a camera. It stays when its last one leaves.
    struct GroupState {
        std::shared_ptr<VDLightGroup> group;
        std::vector<Handle<VDShadowCamera>> cameras = {};
        std::optional<Counters> counters = {};  ///< What its keywords were last set for.
        bool isPrecompiled = false;
    };

    static constexpr SingletonAttribute kSingleton{};
    static Handle<VDLightsourceManager> INSTANCE() { return Singleton<VDLightsourceManager>::INSTANCE(); }

    /// Raised after each frame's pass, when the cameras' matrices are fresh.
    Event<> LightsourceUpdate;

    /// A group that is full leaves the camera out, with a warning. Throws InvalidOperationError if it is already in.
    void AddShadowCamera(VDShadowCamera& shadowCam);
    void RemoveShadowCamera(const VDShadowCamera& shadowCam);

    /// The groups with their cameras and counters, for inspection.
    const std::vector<GroupState>& GetEditorInfo() const { return mLightGroups; }

private:
    void OnLateUpdate() override;

    GroupState& StateOf(const std::shared_ptr<VDLightGroup>& group);
    int CollectLights(const GroupState& state);
    Counters FillSlots(int numLights);
    void Upload(const VDLightGroup& group, int numLights) const;
    static void SelectShaderVariant(Counters counters, GroupState& state);
    static void Precompile(GroupState& state);

    std::vector<GroupState> mLightGroups;
    // One group after another uses these. Slots beyond a group's count keep old values, which no shader reads.
    std::array<VDShadowCamera*, kMaxLights> mRenderLights{};
    std::array<float4, kMaxLights> mLightPositions{};
    std::array<float4, kMaxLights> mLightDirections{};
    std::array<float4, kMaxLights> mLightColors{};
    std::array<float4, kMaxSpots> mLightFalloff{};
    std::array<float4x4, kMaxLights> mShadowMatrix{};
    std::array<std::shared_ptr<Texture>, kMaxLights> mShadowMap;
};

}  // namespace qlor
