#pragma once

#include <memory>

#include "displays/hud/hud_config_builder.h"
#include "displays/hud/hud_symbology.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "foundation/reinitializable.h"

namespace qlor {

class Camera;
class Mesh;
class MeshRenderer;
class OrbiterModel;
class SceneObject;

/// The orbiter's head-up display. The flight model rebuilds its record once per physics step; a replay writes recorded
/// ones into it. Late in every frame it draws whatever record it holds into one mesh on its own object, in HUD units
/// (see `HudTriangleBuilder`), which its renderer's material shows. With an `overlayCamera` it draws, and that camera
/// renders, on odd frames only: the pages have the even ones. A pass that would need more than 256 triangles is
/// dropped and the mesh keeps the previous picture.
class HudBehaviour final : public Component, public IReinitializable {
    HudConfigBuilder mBuilder;  // first, so that `mHudConfig` can refer into it

public:
    using HudConfig = qlor::HudConfig;

    /// Rebuilds `mHudConfig` from the orbiter. Only inside its physics step, never in a replay.
    void MakeHudConfig();
    /// Forgets the flight: cage, gear legend, the moment the pilot took over. The declutter choice stays.
    void Reinitialize() override;

    /// What the pilot can see, for the radio call-outs; set by every `MakeHudConfig`.
    static HudCues& Cues();
    /// Whether the HUD may drop the runway outline below 9,500 ft; set before every flight.
    static bool& AutoDeclutterRunway();

    /// The frame cycle: draws and uploads, or skips the frame for the pages.
    void Redraw();
    /// The symbols drawn by the last pass that finished.
    const std::shared_ptr<Mesh>& HudMesh() const { return mesh; }

    OrbiterModel* OrbiterImpl = nullptr;  ///< set by the flight model as it is created; it outlives the HUD's use
    HudConfig& mHudConfig = mBuilder.mHudConfig;
    /// 0 the full HUD, 1 without the runway outline, 2 also digits in place of the tapes.
    int& DeclutterLevel = mBuilder.DeclutterLevel;
    /// Chooses `DeclutterLevel` by altitude at every step; kept over restarts, like the level.
    bool& AutoDeclutter = mBuilder.AutoDeclutter;
    /// Renders the mesh into the HUD's picture; its field of view is set here.
    Handle<Camera> overlayCamera;
    /// The pilot's eye, from which the HUD is seen; the HUD's layer hangs from it.
    Handle<SceneObject> PilotPOVTransform;

    static constexpr float kOverlayFieldOfView = 20;  ///< degrees

private:
    void OnCreate() override;
    void OnLateUpdate() override { Redraw(); }
    void Upload();

    HudSymbology mSymbology;
    std::shared_ptr<Mesh> mesh;
};

}  // namespace qlor
