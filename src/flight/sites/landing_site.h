#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace qlor {

class Collider;
class MeshRenderer;
class Runway;
class TestRaycaster;

/// One airfield of the scene: its scenery, its runways' reference frames, the object that carries its approach
/// corridor, its marker on the planet and its time zone. It sits on an object named after its member of
/// `NewFlight.LandingSite` (EAFB, KSC, WSSH), beside a planet-fixed node at the site.
///
/// While enabled it mirrors the settings: its scenery is active only while it is the selected site, within it only the
/// selected runway's marker, and its marker on the planet shows with `displayState.locationMarkers`. A click on the
/// marker selects it.
class LandingSite final : public Component {
public:
    struct Setup {
        Handle<SceneObject> site;             ///< the scenery
        Handle<SceneObject> locationMarker;   ///< carries a MeshRenderer and a TestRaycaster
        Handle<SceneObject> glideslope;       ///< carries the corridor's MeshRenderer
        std::vector<Handle<Runway>> runways;  ///< in the order of the site's runway enumeration
        std::string timezoneName = "America/Los_Angeles";
        Handle<Collider> terrainCollider;  ///< the ground of the scenery
    };

    static constexpr Color kSelectedColor{0, 0, 1, 1};
    static constexpr Color kIdleColor{0, 0, 0, 0.5f};
    static constexpr Color kHoverColor{1, 1, 1, 0.5f};

    explicit LandingSite(Setup setup);

    int LandingSiteIndex() const { return mLandingSiteIndex; }
    int ActiveRunwayIndex() const { return mActiveRunwayIndex; }
    MeshRenderer& GlideslopeMesh() const;
    Color MarkerColor() const { return mMarkerColor; }

    void SetActiveLandingSite(int value);
    void SetActiveRunway(int value);
    void ShowLocationMarker(int value);
    void OnLocationMarkerEnter();
    void OnLocationMarkerExit();
    void OnLocationMarkerClick();

    Handle<SceneObject> site;
    Handle<SceneObject> locationMarker;
    Handle<SceneObject> glideslope;
    std::vector<Handle<Runway>> runways;
    std::string timezoneName;
    Handle<Collider> terrainCollider;

private:
    /// Throws InvalidOperationError when the object's name is no site.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string RunwayPath() const;
    void SetMarkerColor(const Color& color);

    int mLandingSiteIndex = -1;
    int mActiveRunwayIndex = -1;
    Color mMarkerColor = kIdleColor;
    Listener<int> mSiteListener, mRunwayListener, mMarkerListener;
};

}  // namespace qlor
