#pragma once

#include <memory>
#include <string>

#include "engine/canvas/canvas_image.h"
#include "platform/platform_service_plug.h"
#include "ui/navigation/vd_ui_navigation_controller.h"

namespace qlor {

class CanvasText;

/// Shows the player's avatar from the file that the platform layer downloads, or `Default` while there is none, on
/// the CanvasImage of its object, for as long as it is enabled.
class AvatarImageRenderer final : public Component {
public:
    explicit AvatarImageRenderer(std::shared_ptr<Texture> fallback = {}) : Default(std::move(fallback)) {}

    /// The picture in the regular file at `path`, else `Default`; a file that can't be read or decoded is a warning.
    void Refresh(const std::string& path);

    std::shared_ptr<Texture> Default;

private:
    void OnEnable() override;
    void OnDisable() override;

    Handle<CanvasImage> mImage;
    std::shared_ptr<Texture> mLoaded;
};

/// Shows the player's display name on the CanvasText of its object, and makes it the name of the player choice USER.
/// Without a name it shows that choice's word, and leaves it.
class AvatarNameRenderer final : public Component {
public:
    void Refresh(const std::string& name);

private:
    void OnEnable() override;
    void OnDisable() override;

    Handle<CanvasText> mText;
};

struct AvatarSummaryParts {
    Handle<CanvasImage> AvatarImageRef;
    Handle<CanvasText> AvatarNameRef;
    ViewTemplate Target;
};

/// A player's card: once the platform layer knows the player, or has given up after about 15 s, it shows the user
/// name and avatar and fades them in; opening it shows `Target` once the achievement definitions are known. Nothing
/// places it: the records page shows the stored avatar and name at once instead.
class AvatarSummaryRenderer final : public Component {
public:
    using Setup = AvatarSummaryParts;

    explicit AvatarSummaryRenderer(Setup setup = {}) : mSetup(std::move(setup)) {}

    void Redraw();
    void Open();
    void Focus() {}
    void Unfocus() {}

    const PlatformServicePlug::UserPtr& User() const { return mUser; }
    const Color& Tint() const { return mColor; }

private:
    void OnStart() override { Redraw(); }
    void OnUpdate() override;
    Task<> Fill();

    Setup mSetup;
    PlatformServicePlug::UserPtr mUser;
    Color mColor = kWhite.WithAlpha(0);
};

enum class StatsDisplayType { INTEGER, TIME, GRADING };

struct StatsEntryParts {
    Handle<CanvasText> label, value;
    StatsDisplayType displayType = StatsDisplayType::INTEGER;
    std::string dataBinding, counterBinding;
};

/// One line of the statistics page: a translated label and the whole-number setting at `dataBinding`, as a count, a
/// duration or a landing grade, read when the line is shown. With `counterBinding`, the count of landings averaged,
/// it says how many landings an average still needs while fewer than 25 are.
class StatsEntry final : public Component {
public:
    using DisplayType = StatsDisplayType;
    using Setup = StatsEntryParts;

    explicit StatsEntry(Setup setup = {}) : mSetup(std::move(setup)) {}

    /// "1h 02m" from 3725 s, "2m 05s" from 125 s.
    static std::string FormatTime(int seconds);
    /// The label's key: the model's class and the property's name, upper case: "STATISTICS_NUMBEROFFLIGHTSTOTAL".
    static std::string LabelKey(const std::string& path);

private:
    void OnEnable() override;

    Setup mSetup;
};

}  // namespace qlor
