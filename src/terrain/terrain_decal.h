#pragma once

#include <array>
#include <memory>

#include "engine/render/shading/shader_names.h"
#include "engine/scene/component.h"

namespace qlor {

class Texture;

/// A box in the scene inside which the terrain's shaders paint a picture over the ground: the runway's markings, or
/// the criss-cross of the xenon floodlights. The decal publishes its picture, an optional tile texture (a detail
/// repeated over it) and its world-to-decal matrix as global shader values named after its type, e.g.
/// "_WorldToRunwayMarkingsDecalMatrix", "_RunwayMarkingsDecalTexture" and "_RunwayMarkingsDecalTileTexture".
///
/// The box: the object's local x and y, scaled as set in the scene, span the footprint (a point is on the decal where
/// both lie within ±0.5, and (x + 0.5, y + 0.5) is its texture coordinate); local z is the vertical, from `nearEnd` to
/// `farEnd` metres, fixed when the decal is created. The globals outlive the decal: a disabled or destroyed one leaves
/// its texture and last matrix until another of its type writes them. Main thread only.
class TerrainDecal : public Component {
public:
    enum class TerrainDecalType { RunwayMarkings = 0, XenonCrisscross = 1 };
    static constexpr int kTypeCount = 2;
    /// After every other per-frame routine.
    static constexpr int ExecutionOrder = 1000;
    static constexpr const char* kCrisscrossKeyword = "ENABLE_XENON_CRISSCROSS";

    struct Setup {
        TerrainDecalType decalType = TerrainDecalType::RunwayMarkings;
        std::shared_ptr<Texture> decalTexture;
        std::shared_ptr<Texture> tileTexture;
        float nearEnd = -4000;
        float farEnd = 4000;
    };
    explicit TerrainDecal(Setup setup) : mSetup(std::move(setup)) {}

    /// The matrix ids of the types, which the terrain's drawing reads to choose its decal variant; ids of no name
    /// until the first decal is created.
    static const std::array<UniformId, kTypeCount>& decalMatrixUniforms() { return sDecalMatrixUniforms; }
    /// Enabled crisscross decals.
    static int crisscrossActive() { return sCrisscrossActive; }
    /// Enabled decals of `type`: while there is one the terrain paints it.
    static int EnabledCount(TerrainDecalType type) { return sEnabled[static_cast<int>(type)]; }

    const Setup& Settings() const { return mSetup; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    void ScaleDecal();

    Setup mSetup;
    static inline std::array<UniformId, kTypeCount> sDecalMatrixUniforms{};
    static inline int sCrisscrossActive = 0;
    static inline std::array<int, kTypeCount> sEnabled{};
};

/// While enabled the scenery's shaders draw only where the planet camera's stencil differs from their reference
/// ("_SceneryStencilComp" 6, not equal); while disabled they always pass (8).
class PlanetCameraStencilUtil : public Component {
public:
    static constexpr int kNotEqual = 6;
    static constexpr int kAlways = 8;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qlor
