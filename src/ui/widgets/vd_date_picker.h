#pragma once

#include <map>
#include <optional>

#include "app/settings/data_binding.h"
#include "engine/core/per_engine.h"
#include "engine/time/time_zone.h"
#include "ui/widgets/vd_ui_element.h"

namespace qlor {

class CanvasText;

/// What a picker is made of. Any text or button may be absent.
struct vdDatePickerSettings {
    /// The dotted path of a 64-bit tick count; empty for none.
    std::string modelBinding = {};

    Handle<CanvasText> monthText = {}, dayText = {}, yearText = {}, hourText = {}, minuteText = {}, secondText = {},
                       amPmText = {}, timeZoneText = {};

    /// Each carries a CanvasImage, whose colour shows its state, and a PointerTrigger.
    Handle<SceneObject> yearUpButton = {}, yearDownButton = {}, yearUp10Button = {}, yearDown10Button = {},
                        yearUp100Button = {}, yearDown100Button = {};
    Handle<SceneObject> monthUpButton = {}, monthDownButton = {}, monthUp10Button = {}, monthDown10Button = {};
    Handle<SceneObject> dayUpButton = {}, dayDownButton = {}, dayUp10Button = {}, dayDown10Button = {};
    Handle<SceneObject> hourUpButton = {}, hourDownButton = {}, hourUp12Button = {}, hourDown12Button = {};
    Handle<SceneObject> minuteUpButton = {}, minuteDownButton = {}, minuteUp10Button = {}, minuteDown10Button = {};
    Handle<SceneObject> secondUpButton = {}, secondDownButton = {}, secondUp10Button = {}, secondDown10Button = {};

    Color normalColor = kWhite, hoverColor = kWhite, pressedColor = kWhite, disabledColor = kWhite;

    /// Seconds from the first step of a held button to its second. Each later wait is half the one before, down to a
    /// floor: `minInterval` for most buttons, longer for those whose steps would otherwise blur.
    float initialInterval = 1.0f;
    float minInterval = 1.0f / 30;
};

/// Sets the date and time of an instant held as UTC ticks, bound to a settings path. It shows the instant in the
/// zone that all pickers share, as "Jun 9 2000 8:00 pm PDT", and changes it with 26 step buttons, from a hundred years
/// to a second. A held button repeats, faster and faster. Steps act on UTC and stay within 1900-01-01 .. 2200-01-01;
/// a button whose step would leave that range is greyed out, except the seconds buttons, whose steps are only dropped.
///
/// Texts and buttons follow the value on a clock of 0.05 s ticks, on real time; a held button steps at most once a
/// tick. A click let go before the tick after it still steps once.
class vdDatePicker final : public vdUiElement, public vdDatePickerSettings {
public:
    using Setup = vdDatePickerSettings;
    using ButtonField = Handle<SceneObject> vdDatePickerSettings::*;

    static constexpr double kTickSeconds = 0.05;
    static constexpr int kMaxTicksPerFrame = 10;
    static const DateTime minDateTime;
    static const DateTime maxDateTime;

    explicit vdDatePicker(Setup setup = {}) : vdDatePickerSettings(std::move(setup)) {}

    /// The zone in which every picker shows its value. The selected landing site sets it.
    static TimeZone& timeZone() { return PerEngine<Statics>().timeZone; }

    /// Setting the value raises `onValueChanged`, changed or not, and checks no limit.
    std::int64_t ticks() const { return mDateTime.Ticks(); }
    void SetTicks(std::int64_t ticks);
    /// The model's listener: the value within the limits.
    void SetValue(std::int64_t ticks);
    void UpdateModel();

    void Initialize() override;
    /// Before initialisation it only stores the path; afterwards it unbinds, and binds to `path` if enabled.
    void SetModelBinding(const std::string& path);

    /// Shows the value in the display zone.
    void UpdateText();
    /// Greys out each button whose step from the value would leave the limits.
    void UpdateButtons();
    /// The held button's step, unless it would leave the limits.
    void TriggerAction();

    void enableButton(const Handle<SceneObject>& button, bool enabled);
    bool isButtonEnabled(const SceneObject& button) const;
    /// Records the button as enabled, colours it, and makes it hear the pointer.
    void ConfigureButton(SceneObject& button);

    /// The field that holds `button`, or null.
    ButtonField FieldOf(const SceneObject* button) const;
    /// The step of the button in `field`, from `from`; none if it would leave the limits.
    static std::optional<DateTime> Step(ButtonField field, DateTime from);

    /// Raised on every set of the value.
    Event<> onValueChanged;

    void OnButtonEnter(SceneObject& button);
    void OnButtonExit(SceneObject& button);
    void OnButtonDown(SceneObject& button);
    void OnButtonUp(SceneObject& button);

private:
    struct Statics {
        TimeZone timeZone;
    };

    void OnEnable() override { Bind(); }
    void OnDisable() override { Unbind(); }
    void OnStart() override;
    void OnUpdate() override;

    void Bind();
    void Unbind();
    void Tick();
    void SetColor(SceneObject& button, const Color& color);

    DataBinding::PropertyReference mModelProperty;
    DateTime mDateTime;
    Handle<SceneObject> mHoverButton, mPressedButton;
    /// Whether the held button has stepped yet.
    bool mPressedHasStepped = false;
    double mTriggerTime = 0;
    double mTriggerInterval = 1;
    double mTime = 0;
    std::optional<DateTime> mDisplayedDateTime;
    std::optional<TimeZone> mDisplayedTimeZone;
    std::map<const SceneObject*, bool> mEnabledButtons;
};

}  // namespace qlor
