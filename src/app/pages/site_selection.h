#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "ui/navigation/vd_ui_navigation_controller.h"

namespace qlor {

class LandingSite;
class TestRaycaster;

/// The site page: a site chosen by its button, or by its marker on the planet while the page is shown, becomes the
/// flight's, and the next page follows.
class SiteSelection final : public Component {
public:
    explicit SiteSelection(ViewTemplate next) : nextViewController(std::move(next)) {}

    /// `site` is a member of `NewFlight.LandingSite`: EAFB 0, KSC 1, WSSH 2.
    void SelectSite(int site);
    /// Lights the site's marker while its button is pointed at, as pointing at the marker itself does.
    void PointAtSite(int site, bool pointedAt);

    ViewTemplate nextViewController;

private:
    /// The markers are the landing sites' under the application controller's root.
    void OnEnable() override;
    void OnDisable() override;

    struct Marker {
        Handle<LandingSite> site;
        Handle<TestRaycaster> target;
        Listener<> click;
    };
    std::vector<Marker> mMarkers;
};

}  // namespace qlor
