#pragma once

#include <memory>
#include <vector>

#include "app/settings/qlor_settings.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "foundation/reinitializable.h"

namespace qlor {

class CompositorLayer;
class HudBehaviour;
class Material;
class SceneObject;

/// Shows the HUD through one view: while it is enabled it keeps the HUD's object active and its own compositor layer
/// (on the same object) on, unless the flight was set up with a failed HUD. An internal one is the combiner seen from
/// the seat, an underlay; an external one is seen from outside, an overlay, with its lens. The HUD's object stays
/// active while any enabled instance switched it on.
///
/// The failure is read when the instance is enabled and again at the start of every flight, so that a restart in the
/// view that shows it, which enables nothing, still follows the new flight's choice.
class HUDOverlay final : public Component, public IReinitializable {
public:
    struct Setup {
        Handle<HudBehaviour> hud;
        Handle<SceneObject> externalLens;  ///< shown with an external HUD, hidden with an internal one
        bool isExternal = false;
    };

    explicit HUDOverlay(Setup setup);

    /// Enabled instances that switched the HUD on.
    static int& mActiveInstanceCount();

    /// Applies the failure chosen for the flight that starts.
    void Reinitialize() override;

    Handle<HudBehaviour> hud;
    Handle<SceneObject> externalLens;
    bool isExternal;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Handle<CompositorLayer> mOverlay;
    bool mEnableHud = false;
};

/// Moves its object to a fresh random offset about its parent's origin every frame, each axis in
/// [-amount/2, amount/2], in the parent's units.
class HudJitter final : public Component {
public:
    explicit HudJitter(float amount = 0) : amount(amount) {}

    float amount;

private:
    void OnUpdate() override;
};

/// Follows the comfort setting: with MODERATE the combiners' glass is opaque as drawn (alpha 1) and the lens
/// reflections show; with COMFORTABLE the glass's alpha is 0 and the reflections are hidden. Only alpha changes.
class HUDComfortControl final : public Component {
public:
    /// Throws ArgumentError with fewer than two of either.
    HUDComfortControl(std::vector<std::shared_ptr<Material>> beamCombinerMaterials,
                      std::vector<Handle<SceneObject>> lensReflections);

    void OnComfortLevel(QlorSettings::ComfortRating level);

    std::vector<std::shared_ptr<Material>> beamCombinerMaterials;
    std::vector<Handle<SceneObject>> lensReflections;

private:
    void OnEnable() override;
    void OnDisable() override;

    Listener<QlorSettings::ComfortRating> mListener;
};

}  // namespace qlor
