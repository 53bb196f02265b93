/*
 * Takes a site from a page button or a planet marker through the same SelectSite, which stores the
 * index for the next flight and then pushes the next page. Marker listeners exist only between
 * OnEnable and OnDisable, and mMarkers holds what is needed to take them off again.
 */
#include "app/pages/site_selection.h"

#include "app/application_main.h"
#include "app/settings/data_binding.h"
#include "engine/core/log.h"
#include "flight/sites/landing_site.h"
#include "ui/pointing/test_raycaster.h"

namespace qlor {

void SiteSelection::SelectSite(int site) {
    LogInfo("Select site {0}", site);
    DataBinding::INSTANCE()->PropertyAtPath("newFlight.landingSite").SetPropertyValue(ToValue(site));
    Object().Get<vdUiViewController>().PushViewController(nextViewController);
}

void SiteSelection::OnEnable() {
    const Handle<ApplicationMain> main = ApplicationMain::INSTANCE();
    if (!main || !main->landingSitesRoot) return;
    // Hidden sites are searched too, so a marker that is not showing yet still gets its listener.
    for (LandingSite* site : main->landingSitesRoot->FindAllInTree<LandingSite>(Hidden::INCLUDE)) {
        TestRaycaster* target = site->locationMarker ? site->locationMarker->Find<TestRaycaster>() : nullptr;
        if (!target) continue;
        const int index = site->LandingSiteIndex();
        const Marker& marker =
            mMarkers.emplace_back(site, target, Listener<>(this, [this, index] { SelectSite(index); }));
        target->onPointerClick.Add(marker.click);
    }
}

void SiteSelection::OnDisable() {
    // The list is emptied as it is read, so the next OnEnable starts without old entries. A target
    // may have gone meanwhile, hence the test.
    for (const Marker& marker : std::exchange(mMarkers, {})) {
        if (marker.target) marker.target->onPointerClick.Remove(marker.click);
    }
}

void SiteSelection::PointAtSite(int site, bool pointedAt) {
    for (const Marker& marker : mMarkers) {
        if (!marker.site || marker.site->LandingSiteIndex() != site) continue;
        if (pointedAt) {
            marker.site->OnLocationMarkerEnter();
        } else {
            marker.site->OnLocationMarkerExit();
        }
    }
}

}  // namespace qlor
