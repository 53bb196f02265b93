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
    for (LandingSite* site : main->landingSitesRoot->FindAllInTree<LandingSite>(Hidden::INCLUDE)) {
        TestRaycaster* marker = site->locationMarker ? site->locationMarker->Find<TestRaycaster>() : nullptr;
        if (!marker) continue;
        const int index = site->LandingSiteIndex();
        MarkerClick& click = mMarkerClicks.emplace_back(marker, Listener<>(this, [this, index] { SelectSite(index); }));
        marker->onPointerClick.Add(click.listener);
    }
}

void SiteSelection::OnDisable() {
    for (const MarkerClick& click : std::exchange(mMarkerClicks, {})) {
        if (click.marker) click.marker->onPointerClick.Remove(click.listener);
    }
}

}  // namespace qlor
