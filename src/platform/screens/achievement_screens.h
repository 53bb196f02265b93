#pragma once

#include <memory>
#include <vector>

#include "engine/canvas/canvas_image.h"
#include "platform/platform_service_plug.h"
#include "ui/blueprint.h"
#include "ui/lists/grid_view.h"
#include "ui/navigation/vd_ui_navigation_controller.h"

namespace qlor {

class CanvasText;

/// The badges in the order they are shown: each achievement's picture unlocked and locked, and whether its name is
/// kept secret until it is earned.
struct AchievementsSet {
    struct AchievementImage {
        Sprite image;  ///< Its proportions size the badge, locked or not.
        Sprite lockedImage;
        PlatformServicePlug::Achievement achievementId = PlatformServicePlug::Achievement::Undefined;
        bool secret = false;
    };

    std::vector<AchievementImage> achievements;

    /// The entry's name as shown: its translated name, or the secret text while it is locked.
    static std::string ShownName(const AchievementImage& entry);
    /// Not LOCKED: an unlock that the service has not confirmed yet shows as earned already.
    static bool IsUnlocked(const AchievementImage& entry);
};

struct AchievementsBarSettings {
    std::shared_ptr<const AchievementsSet> achievementsSet = {};
    float separator = 10;  ///< between badges
    float maxHeight = 50;  ///< of a badge
    /// Builds one badge: a CanvasImage with a PointerTrigger on its object, and a CanvasText for its label.
    Blueprint achievementPrototype = {};
    ViewTemplate achievementDetailView = {};
    Color lockedColor = kWhite.WithAlpha(0.25f);  ///< of a locked badge's label
};

/// A centred row of one badge an achievement, in its earned or locked picture, as the local records have it when the
/// bar is shown. A click on a badge opens the detail carousel on it. Each showing builds the row afresh.
class AchievementsBar final : public Component, public AchievementsBarSettings {
public:
    using Setup = AchievementsBarSettings;

    explicit AchievementsBar(Setup setup = {}) : AchievementsBarSettings(std::move(setup)) {}

    void ViewAchievement(int index);
    const std::vector<Handle<SceneObject>>& Badges() const { return mBadges; }

private:
    void OnEnable() override;

    std::vector<Handle<SceneObject>> mBadges;
};

/// Beside the detail page's carousel: gives it one page an achievement and opens it on the one chosen last. Add it
/// before the carousel, whose dots follow the pages it has at its creation.
class AchievementsCarousel final : public Component {
public:
    explicit AchievementsCarousel(std::shared_ptr<const AchievementsSet> set = {}) : achievementsSet(std::move(set)) {}

    std::shared_ptr<const AchievementsSet> achievementsSet;
    /// The achievement to open, shared by every detail carousel for the whole run; moving a carousel leaves it.
    static int& currentIndex();

private:
    void OnCreate() override;
};

struct AchievementDetailParts {
    Handle<CanvasImage> image;
    Handle<CanvasText> title, description;
};

/// A detail page: the badge, its name with whether it is earned, and what earns it or what it was earned for.
class AchievementDetail final : public Component {
public:
    using Setup = AchievementDetailParts;

    explicit AchievementDetail(Setup setup = {}) : mSetup(std::move(setup)) {}

private:
    void OnEnable() override;

    Setup mSetup;
};

/// An older grid of the service's achievement definitions. Nothing places it.
class AchievementView final : public Component {
public:
    using Data = PlatformServicePlug::AchievementData;

    /// Shows `title` in `Title`, when there is one.
    void Focus(const std::string& title);

    UiTemplate Asset;  ///< A tile, which carries an AchievementRenderer.
    Handle<CanvasText> Title;
    /// The picture of an api name, as a resource store would give it.
    std::function<std::optional<Sprite>(std::string_view apiName)> Sprites;

private:
    void OnStart() override;

    Handle<GridView> mGv;
};

/// An achievement's marker on a scene object; it does nothing.
class Achievement final : public Component {};

/// A tile of the older grid: its picture, bright when the service says it is unlocked, brighter under the pointer.
class AchievementRenderer final : public Component {
public:
    static constexpr float ALPHA_UNLOCKED = 0.75f, ALPHA_LOCKED = 0.05f, ALPHA_FOCUS = 1.0f, ALPHA_LOCKED_FOCUS = 0.25f;

    void Redraw();
    void Focus();
    void Unfocus();

    std::string Title;
    bool Unlocked = false;
    std::optional<Sprite> Image;
    Handle<SceneObject> ImageAsset;

private:
    void OnStart() override { Redraw(); }
    void OnUpdate() override;
    AchievementView* View();

    Handle<AchievementView> mView;
    Handle<CanvasImage> mImage;
    Color mColor = kWhite;
    float mAlpha = 1;
};

}  // namespace qlor
