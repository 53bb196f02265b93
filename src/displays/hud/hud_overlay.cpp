/*
 * Switches the HUD on and off for the views that show it, jitters an object, and matches the
 * combiner glass to the comfort setting. Overlays share the HUD through a per-engine count:
 * OnEnable raises it, OnDisable lowers it, and reaching zero deactivates the HUD's object.
 * `mEnableHud` records whether this instance counted itself. OnCreate must run first, as it finds
 * the layer that OnEnable switches.
 */
#include "displays/hud/hud_overlay.h"

#include "app/settings/data_binding.h"
#include "displays/hud/hud_behaviour.h"
#include "engine/core/error.h"
#include "engine/core/per_engine.h"
#include "engine/core/random.h"
#include "engine/render/components/compositor_layer.h"
#include "engine/render/shading/material.h"
#include "engine/scene/scene_object.h"

namespace qlor {
namespace {

struct OverlayCount {
    int active = 0;
};

bool HudFailed() {
    return QlorSettings::Root().newFlight.approach.failures.instrumentFailure.Get() ==
           QlorSettings::InstrumentFailure::HUD;
}

// The constructor accepts longer lists, but entries past the second are left untouched.
constexpr int kUsedEntries = 2;

}  // namespace

// HUDOverlay ---------------------------------------------------------------------------------------------------------

HUDOverlay::HUDOverlay(Setup setup)
    : hud(std::move(setup.hud)), externalLens(std::move(setup.externalLens)), isExternal(setup.isExternal) {}

int& HUDOverlay::mActiveInstanceCount() { return PerEngine<OverlayCount>().active; }

void HUDOverlay::OnCreate() {
    CompositorLayer* layer = Object().Find<CompositorLayer>();
    if (!layer) throw NullReferenceError("{0} has no compositor layer", Name());
    if (!hud) throw NullReferenceError("{0} has no HUD", Name());
    mOverlay = *layer;
    mOverlay->type = isExternal ? LayerType::Overlay : LayerType::Underlay;
}

void HUDOverlay::OnEnable() {
    // The answer is kept in a member so that OnDisable undoes what this call did, even if the
    // setting has changed in between.
    mEnableHud = !HudFailed();
    if (mEnableHud) {
        ++mActiveInstanceCount();
        hud->Object().SetActive(true);
        if (externalLens) externalLens->SetActive(isExternal);
    }
    // Runs for a failed HUD too, which turns the layer off.
    mOverlay->SetEnabled(mEnableHud);
}

void HUDOverlay::OnDisable() {
    // An instance that found the HUD failed did not count itself; lowering the count for it could
    // hide a HUD that another view still uses.
    if (!mEnableHud) return;
    if (--mActiveInstanceCount() == 0 && hud) hud->Object().SetActive(false);
}

void HUDOverlay::Reinitialize() {
    if (!IsRunning()) return;
    // Goes first, while `mEnableHud` still holds the previous answer; OnEnable alone would count a
    // working HUD twice. With a single view the count goes 1, 0, 1, or stops at 0 if the HUD has
    // now failed.
    OnDisable();
    OnEnable();
}

// HudJitter ----------------------------------------------------------------------------------------------------------

void HudJitter::OnUpdate() {
    Random& random = Random::Shared();
    // Separate draws fix which value goes to which axis, since C++ leaves the evaluation order of
    // constructor arguments open.
    const float r1 = random.Value();
    const float r2 = random.Value();
    const float r3 = random.Value();
    Object().SetLocalPosition(float3(r1 - 0.5f, r2 - 0.5f, r3 - 0.5f) * amount);
}

// HUDComfortControl --------------------------------------------------------------------------------------------------

HUDComfortControl::HUDComfortControl(std::vector<std::shared_ptr<Material>> beamCombinerMaterials,
                                     std::vector<Handle<SceneObject>> lensReflections)
    : beamCombinerMaterials(std::move(beamCombinerMaterials)), lensReflections(std::move(lensReflections)) {
    // `this->` is needed: the parameters of the same names have already been moved from.
    if (this->beamCombinerMaterials.size() < kUsedEntries || this->lensReflections.size() < kUsedEntries)
        throw ArgumentError("The HUD's comfort control needs two combiner materials and two lens reflections");
}

void HUDComfortControl::OnEnable() {
    mListener = Listener<QlorSettings::ComfortRating>(this, &HUDComfortControl::OnComfortLevel);
    DataBinding::INSTANCE()->AddPropertyChangeListener<QlorSettings::ComfortRating>("settings.comfortLevel", mListener);
}

void HUDComfortControl::OnDisable() {
    if (const auto binding = DataBinding::INSTANCE())
        binding->RemovePropertyChangeListener<QlorSettings::ComfortRating>("settings.comfortLevel", mListener);
}

void HUDComfortControl::OnComfortLevel(QlorSettings::ComfortRating level) {
    const Color colors[kUsedEntries] = {beamCombinerMaterials[0]->GetColor(kMainColor),
                                        beamCombinerMaterials[1]->GetColor(kMainColor)};
    bool shown;
    switch (level) {
        case QlorSettings::ComfortRating::MODERATE: shown = true; break;
        case QlorSettings::ComfortRating::COMFORTABLE: shown = false; break;
        default: return;
    }
    for (int i = 0; i < kUsedEntries; ++i) {
        beamCombinerMaterials[i]->SetColor(kMainColor, colors[i].WithAlpha(shown ? 1.0f : 0.0f));
        lensReflections[i]->SetActive(shown);
    }
}

}  // namespace qlor
