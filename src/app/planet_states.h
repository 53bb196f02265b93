#pragma once

#include "app/application_main.h"

namespace qlor {

class VrCameraReorientTrigger;

/// The point the menus look at the planet from: a geodetic centre (longitude and latitude in degrees, altitude in
/// metres) and an offset from it in metres along the centre's east, up and north. Setting either moves the floating
/// origin there and the sky's observer to the centre.
///
/// One view serves every state object, so that each starts where the last one left off and a tween of "currentCenter"
/// or "currentOffset" replaces the one before it, whichever state started it.
class PlanetView final : public Reflected {
public:
    explicit PlanetView(ApplicationMain& main) : mMain(&main) {}

    const double3& currentCenter() const { return mCenter; }
    void SetCurrentCenter(const double3& center);
    const float3& currentOffset() const { return mOffset; }
    void SetCurrentOffset(const float3& offset);
    /// The centre without moving anything: a new state object's offset starts at 0.
    void ClearOffset() { mOffset = float3(0); }
    /// The geodetic position of the floating origin as it stands.
    double3 OriginAsGeodetic() const;

    /// Degrees: the yaw that the approach view faces; its menu surface and the reorientation trigger follow it.
    float azimuth() const { return mAzimuth; }
    void SetAzimuth(float degrees);

    void UpdateOrigin();

protected:
    void ListMembers(MemberSearch& members) override;

private:
    Handle<ApplicationMain> mMain;
    double3 mCenter{0};
    float3 mOffset{0};
    float mAzimuth = 0;
};

/// The base of the state objects: its Deactivate cancels the tweens of the state's entry transition.
class PlanetState : public ApplicationMain::IState, public std::enable_shared_from_this<PlanetState> {
public:
    explicit PlanetState(ApplicationMain& main);

    Task<> Deactivate() override;

    /// For Task, so that a state stays whole while its routine waits.
    std::shared_ptr<const void> KeepInMemory() const { return shared_from_this(); }

protected:
    PlanetView& View() const { return mMain->View(); }
    /// Starts a tween of the entry transition.
    void Transition(const SimpleAnimation::Ptr& animation);
    void TweenMenuRotation(const quaternion& rotation, float seconds, Curve curve = CURVE_EASE_OUT);

    Handle<ApplicationMain> mMain;
    std::vector<SimpleAnimation::Ptr> transitionAnims;
};

/// The planet from far away: the end of the intro, and the main menu.
class IntroState final : public PlanetState {
public:
    /// (longitude, latitude, altitude)
    static constexpr double3 kViewPos{-100, 34, 7'000'000};

    using PlanetState::PlanetState;
    Task<> Activate() override;
    Task<> Deactivate() override;
};

/// The three landing sites from orbit.
class SiteSelectionState final : public PlanetState {
public:
    static constexpr double kViewAltitude = 3'000'000;

    using PlanetState::PlanetState;
    Task<> Activate() override;
    Task<> Deactivate() override;
    /// Looks between the middle of the sites and the site of that index.
    void SetLandingSite(int index);

private:
    double3 mCenterViewpoint{0};
    bool mActive = false;
};

/// A settings page over the planet: the whole glideslope corridor is shown while it is open.
class SettingsState : public PlanetState {
public:
    explicit SettingsState(ApplicationMain& main);
    Task<> Activate() override;
    Task<> Deactivate() override;

protected:
    QlorSettings& model;
    QlorSettings::BooleanHideShow mShowGlideslope = QlorSettings::BooleanHideShow::SHOW;
};

/// The approach and weather pages: the view stands 30 km from the site, 20 km up, facing it, and comes round when the
/// player keeps looking elsewhere.
class ApproachSelection final : public SettingsState {
public:
    using SettingsState::SettingsState;
    Task<> Activate() override;
    Task<> Deactivate() override;
    /// `angle` is the head's yaw in degrees.
    void Reorient(VrCameraReorientTrigger& sender, float angle);

private:
    static float3 OffsetFacing(float azimuthDeg);
};

/// The flight: fades out the menus, prepares the flight and, when it is left, resets the scene to the main menu.
class GameState final : public PlanetState {
public:
    using PlanetState::PlanetState;
    Task<> Activate() override;
    Task<> Deactivate() override;
};

}  // namespace qlor
