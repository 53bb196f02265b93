/*
 * Edits one UTC instant with a table of step buttons and shows it in the zone shared by all
 * pickers. The pointer handlers record which button is hovered or held; Tick, run from OnUpdate on
 * a fixed clock, repeats the held step and refreshes texts and buttons when the value or zone
 * differs from what was last shown. After initialisation every change passes through SetTicks,
 * whose event writes the value to the bound setting, while changes of the setting come back
 * through SetValue.
 */
#include "ui/widgets/vd_date_picker.h"

#include "engine/canvas/canvas_image.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"

namespace qlor {
namespace {

using Settings = vdDatePickerSettings;

enum class Unit { Year, Month, Day, Hour, Minute, Second };

/// A step button: what it adds, and the least wait between its repeats (0 takes `minInterval`).
struct StepButton {
    // A pointer to member, so one constant table serves every picker; each resolves it to its own
    // button with this->*field.
    vdDatePicker::ButtonField field;
    Unit unit;
    int amount;
    float floorSeconds = 0;
};

/// In the order in which their availability is updated: every step down, large to small, then every step up; the
/// seconds, which are never greyed out, come last.
constexpr StepButton kStepButtons[] = {
    {&Settings::yearDown100Button, Unit::Year, -100},    {&Settings::yearDown10Button, Unit::Year, -10},
    {&Settings::yearDownButton, Unit::Year, -1},         {&Settings::monthDown10Button, Unit::Month, -10},
    {&Settings::monthDownButton, Unit::Month, -1, 0.1f}, {&Settings::dayDown10Button, Unit::Day, -10, 0.1f},
    {&Settings::dayDownButton, Unit::Day, -1},           {&Settings::hourDown12Button, Unit::Hour, -12, 0.5f},
    {&Settings::hourDownButton, Unit::Hour, -1, 0.1f},   {&Settings::minuteDown10Button, Unit::Minute, -10},
    {&Settings::minuteDownButton, Unit::Minute, -1},     {&Settings::yearUp100Button, Unit::Year, 100},
    {&Settings::yearUp10Button, Unit::Year, 10},         {&Settings::yearUpButton, Unit::Year, 1},
    {&Settings::monthUp10Button, Unit::Month, 10},       {&Settings::monthUpButton, Unit::Month, 1, 0.1f},
    {&Settings::dayUp10Button, Unit::Day, 10, 0.1f},     {&Settings::dayUpButton, Unit::Day, 1},
    {&Settings::hourUp12Button, Unit::Hour, 12, 0.5f},   {&Settings::hourUpButton, Unit::Hour, 1, 0.1f},
    {&Settings::minuteUp10Button, Unit::Minute, 10},     {&Settings::minuteUpButton, Unit::Minute, 1},
    {&Settings::secondDown10Button, Unit::Second, -10},  {&Settings::secondDownButton, Unit::Second, -1},
    {&Settings::secondUp10Button, Unit::Second, 10},     {&Settings::secondUpButton, Unit::Second, 1},
};
// Covers the rows before the four for seconds. A row added to or taken from that leading part must
// change this count.
constexpr std::size_t kGreyedButtons = 22;

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The result of the search is used unchecked, so `field` must be in the table. FieldOf returns
// such a field or null, and null must be filtered out first.
const StepButton& StepOf(vdDatePicker::ButtonField field) {
    return *std::ranges::find(kStepButtons, field, &StepButton::field);
}

// Years and months vary in length and need calendar arithmetic. The other units are fixed spans of
// UTC, so a day is always 24 hours: stepping over the spring clock change turns 8:00 pm into 9:00
// pm local time.
DateTime Apply(Unit unit, int amount, DateTime from) {
    switch (unit) {
        case Unit::Year: return from.AddYears(amount);
        case Unit::Month: return from.AddMonths(amount);
        case Unit::Day: return from.AddTicks(amount * kTicksPerDay);
        case Unit::Hour: return from.AddTicks(amount * kTicksPerHour);
        case Unit::Minute: return from.AddTicks(amount * kTicksPerMinute);
        case Unit::Second: return from.AddTicks(amount * kTicksPerSecond);
    }
    return from;
}

/// "Pacific Daylight Time" and "PDT" alike keep only their capitals.
std::string Capitals(const std::string& name) {
    std::string capitals;
    std::ranges::copy_if(name, std::back_inserter(capitals), [](char c) { return c >= 'A' && c <= 'Z'; });
    return capitals;
}

void Show(const Handle<CanvasText>& text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

const DateTime vdDatePicker::minDateTime(1900, 1, 1);
const DateTime vdDatePicker::maxDateTime(2200, 1, 1);

void vdDatePicker::SetTicks(std::int64_t ticks) {
    mDateTime = DateTime(ticks);
    onValueChanged();
}

void vdDatePicker::SetValue(std::int64_t ticks) {
    // A setting from 1850 becomes 1900-01-01. SetTicks also raises onValueChanged, so once
    // UpdateModel is listening the clamped value is written back.
    SetTicks(std::clamp(ticks, minDateTime.Ticks(), maxDateTime.Ticks()));
}

void vdDatePicker::UpdateModel() {
    if (mModelProperty.property) mModelProperty.SetTypedValue(ticks());
}

void vdDatePicker::Initialize() {
    if (isInitialized) return;
    // The current time is only a starting value. It is set before binding, so that it cannot
    // overwrite a value received from the model.
    mDateTime = Time::UtcNow();
    vdUiElement::Initialize();
    SetModelBinding(modelBinding);
}

void vdDatePicker::SetModelBinding(const std::string& path) {
    if (!isInitialized) {
        modelBinding = path;
        return;
    }
    // Must come before the new path is stored, since the listener is removed by its old path. It
    // also keeps the listeners from being added twice if OnEnable has already bound them.
    Unbind();
    modelBinding = path;
    // A disabled picker only keeps the path; OnEnable binds it later.
    if (IsEnabled()) Bind();
}

void vdDatePicker::Bind() {
    if (modelBinding.empty()) return;
    mModelProperty =
        DataBinding::INSTANCE()->AddPropertyChangeListener<std::int64_t>(modelBinding, {this, &vdDatePicker::SetValue});
    // Added after the property reference is held, since UpdateModel writes through that reference.
    onValueChanged.Add({this, &vdDatePicker::UpdateModel});
}

void vdDatePicker::Unbind() {
    if (modelBinding.empty()) return;
    onValueChanged.Remove({this, &vdDatePicker::UpdateModel});
    // The data binding can be absent here; the picker's own listener has been removed by then in
    // either case.
    if (const Handle<DataBinding> binding = DataBinding::INSTANCE()) {
        binding->RemovePropertyChangeListener<std::int64_t>(modelBinding, {this, &vdDatePicker::SetValue});
    }
}

std::optional<DateTime> vdDatePicker::Step(ButtonField field, DateTime from) {
    const StepButton& step = StepOf(field);
    try {
        const DateTime to = Apply(step.unit, step.amount, from);
        // A step past a limit is refused, not shortened: from 2150, a hundred years up gives no
        // result rather than 2200.
        if (to >= minDateTime && to <= maxDateTime) return to;
        return std::nullopt;
    } catch (const OutOfRangeError&) {
        return std::nullopt;  // beyond the calendar, and so beyond the limits too
    }
}

void vdDatePicker::TriggerAction() {
    const ButtonField field = FieldOf(mPressedButton.Get());
    if (!field) return;
    // Set even when the step turns out to be refused, so that the release does not try it again.
    mPressedHasStepped = true;
    if (const std::optional<DateTime> to = Step(field, mDateTime)) SetTicks(to->Ticks());
}

void vdDatePicker::UpdateButtons() {
    // Availability is found by trying each step: at the start of 2195 ten years up is greyed out,
    // while one year up stays enabled.
    for (std::size_t i = 0; i < kGreyedButtons; ++i) {
        const ButtonField field = kStepButtons[i].field;
        enableButton(this->*field, Step(field, mDateTime).has_value());
    }
}

void vdDatePicker::UpdateText() {
    const TimeZone& zone = timeZone();
    // The rule is taken at the shown instant, not at the present, so the abbreviation matches the
    // date on display.
    const TimeZone::Rule rule = zone.RuleAt(mDateTime);
    const CivilTime local = zone.ToLocal(mDateTime).Civil();
    Show(monthText, kMonths[local.month - 1]);
    Show(dayText, Format("{0}", local.day));
    Show(yearText, Format("{0}", local.year));
    // Hours 0 and 12 both show as 12, and 15 shows as 3.
    Show(hourText, Format("{0}", local.hour % 12 == 0 ? 12 : local.hour % 12));
    Show(minuteText, Format("{0:00}", local.minute));
    Show(secondText, Format("{0:00}", local.second));
    Show(amPmText, local.hour < 12 ? "am" : "pm");
    Show(timeZoneText, Capitals(rule.abbreviation));
    // Tick compares against these copies; without them it would refresh on every tick.
    mDisplayedDateTime = mDateTime;
    mDisplayedTimeZone = zone;
}

void vdDatePicker::enableButton(const Handle<SceneObject>& button, bool enabled) {
    if (!button) return;
    // Recorded even for a button without an image, because the pointer handlers consult this map.
    mEnabledButtons[button.Get()] = enabled;
    CanvasImage* image = button->Find<CanvasImage>();
    if (!image) return;
    if (!enabled) {
        image->color = disabledColor;
    } else if (image->color == disabledColor) {
        // Only the disabled colour is replaced, so a refresh does not wipe the hover or pressed
        // colour of a button in use.
        image->color = normalColor;
    }
}

// A button that was never recorded counts as disabled.
bool vdDatePicker::isButtonEnabled(const SceneObject& button) const {
    const auto found = mEnabledButtons.find(&button);
    return found != mEnabledButtons.end() && found->second;
}

void vdDatePicker::ConfigureButton(SceneObject& button) {
    mEnabledButtons[&button] = true;
    SetColor(button, normalColor);
    PointerTrigger& trigger = button.Get<PointerTrigger>();
    // The callbacks hold a handle and test it, so an event for a button that is gone does nothing.
    const Handle<SceneObject> target(&button);
    const auto entry = [&](PointerAction action, void (vdDatePicker::*handler)(SceneObject&)) {
        AddEventTriggerCallback(trigger, action, {this, [this, target, handler](const PointerEvent&) {
                                                      if (target) (this->*handler)(*target);
                                                  }});
    };
    entry(PointerAction::Enter, &vdDatePicker::OnButtonEnter);
    entry(PointerAction::Exit, &vdDatePicker::OnButtonExit);
    entry(PointerAction::Down, &vdDatePicker::OnButtonDown);
    entry(PointerAction::Up, &vdDatePicker::OnButtonUp);
}

void vdDatePicker::OnStart() {
    for (const StepButton& step : kStepButtons) {
        if (const Handle<SceneObject>& button = this->*step.field) ConfigureButton(*button);
    }
    // Must follow the loop, which marks every button as enabled.
    UpdateButtons();
}

void vdDatePicker::OnButtonEnter(SceneObject& button) {
    if (!isButtonEnabled(button)) return SetColor(button, disabledColor);
    if (mHoverButton == &button) return;
    // A held button keeps its pressed colour when the pointer returns to it.
    if (mPressedButton != &button) SetColor(button, hoverColor);
    mHoverButton = &button;
}

void vdDatePicker::OnButtonExit(SceneObject& button) {
    if (!isButtonEnabled(button)) return SetColor(button, disabledColor);
    // While a button is held, leaving changes no colour and does not stop the repeats; OnButtonUp
    // later picks the colour from mHoverButton.
    if (!mPressedButton) SetColor(button, normalColor);
    if (mHoverButton == &button) mHoverButton = nullptr;
}

void vdDatePicker::OnButtonDown(SceneObject& button) {
    if (!isButtonEnabled(button)) return SetColor(button, disabledColor);
    SetColor(button, pressedColor);
    mPressedButton = mHoverButton = &button;
    mPressedHasStepped = false;
    // The first step is due at once and is taken by the first tick later than this moment. The
    // initial interval only delays the second.
    mTriggerTime = Time::Now();
    mTriggerInterval = initialInterval;
}

/// A click that ends before the next tick has not stepped yet, and steps now.
void vdDatePicker::OnButtonUp(SceneObject& button) {
    // The step comes before mPressedButton is cleared, because TriggerAction reads it. The button
    // may have been greyed out while held, hence the checks before and after.
    if (mPressedButton == &button && !mPressedHasStepped && isButtonEnabled(button)) TriggerAction();
    mPressedButton = nullptr;
    if (!isButtonEnabled(button)) return SetColor(button, disabledColor);
    SetColor(button, mHoverButton == &button ? hoverColor : normalColor);
}

void vdDatePicker::OnUpdate() {
    const double now = Time::Now();
    // Runs one tick for each 0.05 s that has passed. After a stall of 2 s it runs ten ticks, worth
    // 0.5 s, and skips the rest.
    for (int tick = 1; mTime <= now; ++tick) {
        Tick();
        mTime += kTickSeconds;
        if (tick == kMaxTicksPerFrame) {
            mTime = now;  // A stall's backlog is dropped.
            break;
        }
    }
}

void vdDatePicker::Tick() {
    if (const ButtonField field = FieldOf(mPressedButton.Get()); field && mTriggerTime < mTime) {
        TriggerAction();
        // The wait is added before it is halved, so the first one is used in full. With the
        // default intervals, steps fall due 0, 1, 1.5, 1.75 and 1.875 s after the press; a 0.5 s
        // floor gives 0, 1, 1.5, 2.
        mTriggerTime += mTriggerInterval;
        const float floor = StepOf(field).floorSeconds;
        mTriggerInterval = std::max<double>(floor > 0 ? floor : minInterval, mTriggerInterval / 2);
    }
    // Checked after the step, so its result shows in the same tick. Both copies start empty, which
    // makes the first tick fill in the texts.
    if (mDisplayedDateTime != mDateTime || mDisplayedTimeZone != timeZone()) {
        UpdateText();
        UpdateButtons();
    }
}

void vdDatePicker::SetColor(SceneObject& button, const Color& color) {
    if (CanvasImage* image = button.Find<CanvasImage>()) image->color = color;
}

vdDatePicker::ButtonField vdDatePicker::FieldOf(const SceneObject* button) const {
    // Without this test a null button would match the first field whose button is absent.
    if (!button) return nullptr;
    for (const StepButton& step : kStepButtons) {
        if ((this->*step.field).Get() == button) return step.field;
    }
    return nullptr;
}

}  // namespace qlor
