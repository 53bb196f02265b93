/*
 * Shows who the player is and how they have done: avatar, name, a summary card and single
 * statistics lines. The avatar and name components listen to stored settings while enabled and
 * redraw when those change. The card instead waits for the platform service, takes the user and
 * picture from it directly, and then fades in frame by frame. A statistics line reads its settings
 * once each time it is enabled and formats the number by its display type.
 */
#include "platform/screens/player_entries.h"

#include <algorithm>
#include <filesystem>

#include "app/settings/data_binding.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/core/error.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/time/time.h"
#include "flight/score/score.h"
#include "foundation/task_utils.h"
#include "foundation/text/translation.h"

namespace qlor {
namespace {

using Plug = PlatformServicePlug;

constexpr const char* kAvatarPath = "achievementStorage.avatarImage";
constexpr const char* kUserNamePath = "achievementStorage.userName";
constexpr std::string_view kMissingPlaceholder = "###";

std::string ReplaceAll(std::string text, std::string_view what, const std::string& with) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // can't loop. The searched text must not be empty, as that would match at each position
    // without end.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

}  // namespace

// The avatar ---------------------------------------------------------------------------------------------------------

void AvatarImageRenderer::OnEnable() {
    DataBinding::INSTANCE()->AddPropertyChangeListener<std::string>(kAvatarPath, {this, &AvatarImageRenderer::Refresh});
}

void AvatarImageRenderer::OnDisable() {
    if (const Handle<DataBinding> binding = DataBinding::INSTANCE()) {
        binding->RemovePropertyChangeListener<std::string>(kAvatarPath, {this, &AvatarImageRenderer::Refresh});
    }
}

void AvatarImageRenderer::Refresh(const std::string& path) {
    if (!mImage) mImage = Object().Get<CanvasImage>();
    // The default picture stands unless a file is decoded successfully, so an empty path, a
    // missing file and a failed read all end with it.
    std::shared_ptr<Texture> shown = Default;
    std::error_code error;
    // The overload with an error code reports a path that can't be examined as false instead of
    // throwing.
    if (!path.empty() && std::filesystem::is_regular_file(path, error)) {
        try {
            mLoaded = std::make_shared<Texture>(DecodeImage(ReadFile(path), path));
            // Reached after decoding has succeeded; if a FileError is thrown first, both shown and
            // mLoaded keep what they had.
            shown = mLoaded;
        } catch (const FileError& failure) {
            LogWarning("[PLATFORM] The avatar {0} can't be shown: {1}", path, failure);
        }
    }
    mImage->sprite = shown ? std::optional(Sprite::Of(shown)) : std::nullopt;
}

void AvatarNameRenderer::OnEnable() {
    DataBinding::INSTANCE()->AddPropertyChangeListener<std::string>(kUserNamePath,
                                                                    {this, &AvatarNameRenderer::Refresh});
}

void AvatarNameRenderer::OnDisable() {
    if (const Handle<DataBinding> binding = DataBinding::INSTANCE()) {
        binding->RemovePropertyChangeListener<std::string>(kUserNamePath, {this, &AvatarNameRenderer::Refresh});
    }
}

/// Before the platform has named the player, or when it can't, the name stays the player choice's own word: an empty
/// one would leave that choice blank wherever it is shown.
void AvatarNameRenderer::Refresh(const std::string& name) {
    if (!mText) mText = Object().Get<CanvasText>();
    // Replaces the translated word itself, so other places that ask for this player choice get the
    // name too.
    if (!name.empty()) Translation::Set(QlorSettings::Player::USER, name);
    mText->text = Translation::Get(QlorSettings::Player::USER);
}

// The card -----------------------------------------------------------------------------------------------------------

void AvatarSummaryRenderer::Redraw() { StartRoutine(Fill()); }

Task<> AvatarSummaryRenderer::Fill() {
    co_await Plug::WaitForInitialization();
    // A copy of the pointer, so the user stays alive while the card holds it.
    const Plug::UserPtr user = Plug::LoggedInUser();
    const std::string id = user ? user->PlatformID : std::string();
    // When the label already has this name, picture and user are left alone as well. With nobody
    // logged in and an empty label, mUser therefore stays unset and OnUpdate does no fading.
    if (mSetup.AvatarNameRef && mSetup.AvatarNameRef->text == id) co_return;
    mUser = user;
    if (mSetup.AvatarNameRef) mSetup.AvatarNameRef->text = id;
    if (mSetup.AvatarImageRef) {
        const std::shared_ptr<Texture>& texture = Plug::LoggedInUserTexture();
        mSetup.AvatarImageRef->sprite = texture ? std::optional(Sprite::Of(texture)) : std::nullopt;
    }
}

void AvatarSummaryRenderer::OnUpdate() {
    if (!mUser) return;
    // Covers a share of the remaining distance equal to the frame time: at 0.5, a frame of 0.02 s
    // gives 0.51. The cap of 1 keeps a frame longer than a second from overshooting full opacity.
    mColor.a += (1 - mColor.a) * std::min(1.0f, Time::Delta());
    if (mSetup.AvatarImageRef) mSetup.AvatarImageRef->color = mColor;
    if (mSetup.AvatarNameRef) mSetup.AvatarNameRef->color = mColor;
}

void AvatarSummaryRenderer::Open() {
    // Does nothing until achievements are there and a target page is set.
    if (!Plug::Achievements() || !mSetup.Target) return;
    if (vdUiNavigationController* navigation = Object().FindUpward<vdUiNavigationController>()) {
        navigation->PushViewController(mSetup.Target);
    }
}

// A statistics line --------------------------------------------------------------------------------------------------

std::string StatsEntry::FormatTime(int seconds) {
    // Seconds are dropped once there is a whole hour: 3725 gives "1h 02m", while 125 gives "2m
    // 05s".
    const int h = seconds / 3600, m = seconds % 3600 / 60, s = seconds % 3600 % 60;
    return h != 0 ? Format("{0:#,##0}h {1:00}m", h, m) : Format("{0:0}m {1:00}s", m, s);
}

std::string StatsEntry::LabelKey(const std::string& path) {
    const DataBinding::PropertyReference reference = DataBinding::INSTANCE()->PropertyAtPath(path);
    const AbstractSettingsModel& model = *reference.obj;
    // The key is built from the names of the settings class and property, so renaming either one
    // also needs a new translation key.
    return ToUpper(TypeName(typeid(model))) + "_" + ToUpper(reference.Property().name);
}

void StatsEntry::OnEnable() {
    DataBinding& binding = *DataBinding::INSTANCE();
    // No listener is registered, so a later change of the value shows the next time the line is
    // enabled.
    const int number = ValueAs<int>(binding.PropertyAtPath(mSetup.dataBinding).PropertyValue());
    std::optional<int> missing;
    if (!mSetup.counterBinding.empty()) {
        const int counted = ValueAs<int>(binding.PropertyAtPath(mSetup.counterBinding).PropertyValue());
        if (counted < QlorSettings::kAveragingIntegrationWindow) {
            // Holds how many more samples the average needs; a count equal to the window leaves it
            // empty, and the number is shown.
            missing = QlorSettings::kAveragingIntegrationWindow - counted;
        }
    }
    if (mSetup.label) mSetup.label->text = Translation::Get(LabelKey(mSetup.dataBinding)) + ":";
    if (!mSetup.value) return;
    // A missing count alters the INTEGER display alone; times and grades are shown regardless of
    // it.
    switch (mSetup.displayType) {
        case DisplayType::INTEGER:
            mSetup.value->text =
                missing ? ReplaceAll(Translation::Get("TEXT_NO_AVERAGE"), kMissingPlaceholder, std::to_string(*missing))
                        : Format("{0:#,##0}", number);
            break;
        case DisplayType::TIME: mSetup.value->text = FormatTime(number); break;
        case DisplayType::GRADING:
            // The number is taken as a Grade, and its upper-case name becomes the middle of the
            // translation key.
            mSetup.value->text =
                Translation::Get(Format("GRADE_{0}_SHORT", ToUpper(EnumName(static_cast<Score::Grade>(number)))));
            break;
    }
}

}  // namespace qlor
