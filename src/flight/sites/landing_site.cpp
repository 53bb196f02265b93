/*
 * Mirrors the flight settings into one airfield of the scene and turns clicks on its marker into a
 * change of those settings. While enabled, three listeners on the shared DataBinding bring in the
 * selected site, this site's runway and the marker switch as ints. Pointer events recolour the
 * marker, and a click writes the site setting instead of switching scenery directly. OnCreate has
 * to succeed first, because it resolves the index and builds the listeners that OnEnable registers
 * and OnDisable removes.
 */
#include "flight/sites/landing_site.h"

#include "app/settings/data_binding.h"
#include "app/settings/qlor_settings.h"
#include "engine/core/error.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/shading/material.h"
#include "engine/time/time_zone.h"
#include "sky/airfield/runway.h"
#include "ui/pointing/test_raycaster.h"
#include "ui/widgets/vd_date_picker.h"

namespace qlor {
namespace {

using Site = QlorSettings::NewFlight::LandingSite;

constexpr const char* kSitePath = "newFlight.landingSite";
constexpr const char* kMarkersPath = "displayState.locationMarkers";

DataBinding& Binding() { return *DataBinding::INSTANCE(); }

}  // namespace

LandingSite::LandingSite(Setup setup)
    : site(std::move(setup.site)),
      locationMarker(std::move(setup.locationMarker)),
      glideslope(std::move(setup.glideslope)),
      runways(std::move(setup.runways)),
      timezoneName(std::move(setup.timezoneName)),
      terrainCollider(std::move(setup.terrainCollider)) {}

MeshRenderer& LandingSite::GlideslopeMesh() const { return glideslope->Get<MeshRenderer>(); }

void LandingSite::OnCreate() {
    const std::optional<Site> found = ParseEnum<Site>(Object().name);
    if (!found) throw InvalidOperationError("Landingsite {0} not found in enum", Object().name);
    mLandingSiteIndex = static_cast<int>(*found);
    // Kept as members so that OnDisable can hand back the same listeners that OnEnable registered.
    mSiteListener = Listener<int>(this, &LandingSite::SetActiveLandingSite);
    mRunwayListener = Listener<int>(this, &LandingSite::SetActiveRunway);
    mMarkerListener = Listener<int>(this, &LandingSite::ShowLocationMarker);
}

// For an object named KSC this is newFlight.runwayKSC, so each site follows a runway setting of
// its own.
std::string LandingSite::RunwayPath() const { return "newFlight.runway" + Object().name; }

void LandingSite::OnEnable() {
    Binding().AddPropertyChangeListener<int>(kSitePath, mSiteListener);
    Binding().AddPropertyChangeListener<int>(RunwayPath(), mRunwayListener);
    Binding().AddPropertyChangeListener<int>(kMarkersPath, mMarkerListener);
    if (!locationMarker) return;
    if (auto* target = locationMarker->Find<TestRaycaster>()) {
        target->onPointerEnter.Add(Listener<>(this, &LandingSite::OnLocationMarkerEnter));
        target->onPointerExit.Add(Listener<>(this, &LandingSite::OnLocationMarkerExit));
        target->onPointerClick.Add(Listener<>(this, &LandingSite::OnLocationMarkerClick));
    }
}

/// Every listener of the marker goes, whoever added it. A site whose creation failed added nothing.
void LandingSite::OnDisable() {
    if (mLandingSiteIndex < 0) return;
    // Binding() dereferences the instance unchecked. Here it is tested first, so the removal is
    // skipped once the binding is gone.
    if (const auto binding = DataBinding::INSTANCE()) {
        binding->RemovePropertyChangeListener<int>(kSitePath, mSiteListener);
        binding->RemovePropertyChangeListener<int>(RunwayPath(), mRunwayListener);
        binding->RemovePropertyChangeListener<int>(kMarkersPath, mMarkerListener);
    }
    if (!locationMarker) return;
    if (auto* target = locationMarker->Find<TestRaycaster>()) {
        target->onPointerEnter.Clear();
        target->onPointerExit.Clear();
        target->onPointerClick.Clear();
    }
}

void LandingSite::SetActiveLandingSite(int value) {
    const bool selected = value == mLandingSiteIndex;
    if (site) site->SetActive(selected);
    SetMarkerColor(selected ? kSelectedColor : kIdleColor);
    // A deselected site must stop here, or it could overwrite the time zone that the selected one
    // has set.
    if (!selected) return;
    LogInfo("TIME: {0} {1}", Object().name, timezoneName);
    vdDatePicker::timeZone() = TimeZone(timezoneName);
}

/// A value outside the list leaves every runway inactive.
void LandingSite::SetActiveRunway(int value) {
    mActiveRunwayIndex = value;
    // With two runways, a value of 1 deactivates the first runway's object and activates the
    // second's.
    for (int i = 0; i < static_cast<int>(runways.size()); ++i) runways[i]->Object().SetActive(i == value);
}

void LandingSite::ShowLocationMarker(int value) {
    if (locationMarker) locationMarker->SetActive(value == static_cast<int>(QlorSettings::BooleanOffOn::ON));
}

void LandingSite::OnLocationMarkerEnter() {
    // The selected site's scenery is active, so its marker keeps kSelectedColor while the pointer
    // passes over it.
    if (site && !site->IsActive()) SetMarkerColor(kHoverColor);
}

void LandingSite::OnLocationMarkerExit() {
    if (site && !site->IsActive()) SetMarkerColor(kIdleColor);
}

/// The index goes in as the property's own value: a typed conversion refuses enumerations.
void LandingSite::OnLocationMarkerClick() {
    Binding().PropertyAtPath(kSitePath).SetPropertyValue(ToValue(mLandingSiteIndex));
}

void LandingSite::SetMarkerColor(const Color& color) {
    // Stored before the marker is looked for, so MarkerColor() answers even when there is no
    // marker or renderer.
    mMarkerColor = color;
    if (!locationMarker) return;
    if (auto* renderer = locationMarker->Find<MeshRenderer>()) renderer->properties.SetColor(kMainColor, color);
}

}  // namespace qlor
