/*
 * Checks the date picker from its calendar arithmetic up to its binding with the settings model.
 * Button presses go straight to the picker's handlers, and the steps they cause come on a fixed
 * tick that is separate from the frames, so timings are compared with a tolerance of one tick and
 * one frame. The model holds UTC ticks, while the texts show local time. A change to the model
 * needs a few frames to reach the picker, which is why the tests run frames after they write to
 * it.
 */
#include "engine/canvas/canvas_image.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/time/clock.h"
#include "support/settings_test.h"
#include "ui/pages/page_kit.h"

namespace qlor {
namespace {

using Picker = vdDatePickerSettings;

DateTime At(int year, int month, int day, int hour = 0, int minute = 0) {
    return DateTime(year, month, day, hour, minute);
}

/// The page kit's picker on a styled canvas, bound to the next flight's date and time.
class DatePickerTest : public SettingsTest {
protected:
    DatePickerTest() {
        // `canvas` is created by its member initialiser, after the base class and before this
        // body, so it can be filled here.
        canvas.Add<CanvasRect>(CanvasRectSettings::Fixed({1024, 600}));
        canvas.Add<Canvas>();
        canvas.Add<vdUiStyle>();
    }

    vdDatePicker& MakePicker(DateTime value) {
        // The model is set before the picker is built, so the first frame already binds to the
        // wanted value.
        Settings().newFlight.dateTime = value.Ticks();
        vdDatePicker& made = PageKit::DatePicker(canvas, "newFlight.dateTime", CanvasRectSettings::Fixed({890, 200}));
        RunFrames(1);
        return made;
    }

    std::string Shown() const {
        // A text that does not exist shows as "-", so a missing field fails the comparison instead
        // of being dereferenced.
        const auto text = [](const Handle<CanvasText>& t) { return t ? t->text : std::string("-"); };
        return Format("{0} {1} {2} {3}:{4}:{5} {6} {7}", text(picker->monthText), text(picker->dayText),
                      text(picker->yearText), text(picker->hourText), text(picker->minuteText),
                      text(picker->secondText), text(picker->amPmText), text(picker->timeZoneText));
    }

    // Takes a pointer to member so that tables can name a button before any picker exists.
    // `picker` must be set by the time this is called.
    SceneObject& Button(Handle<SceneObject> Picker::*field) const { return *(picker->*field); }

    /// Presses the button and holds it for `seconds`; returns when, after the press, each step came. The value is set
    /// again as the model echoes it, which is no step.
    std::vector<double> Hold(Handle<SceneObject> Picker::*field, double seconds) {
        std::vector<double> steps;
        const double down = Time::Now();
        std::int64_t last = picker->ticks();
        picker->onValueChanged.Add({&canvas, [&] {
                                        // `last` is replaced at every notification, and only a
                                        // differing value counts, so the echo of the same ticks is
                                        // passed over.
                                        if (std::exchange(last, picker->ticks()) != last) {
                                            steps.push_back(Time::Now() - down);
                                        }
                                    }});
        picker->OnButtonEnter(Button(field));
        picker->OnButtonDown(Button(field));
        RunSeconds(seconds);
        picker->OnButtonUp(Button(field));
        // The handler refers to the local `steps` and `last`, so it must be gone before this
        // function returns.
        picker->onValueChanged.Clear();
        return steps;
    }

    SceneObject& canvas = SceneObject::Create("Canvas");
    vdDatePicker* picker = nullptr;
};

TEST(DatePickerSteps, ActOnTheCalendarAndStayWithinTheLimits) {
    const struct {
        Handle<SceneObject> Picker::*button;
        DateTime from;
        std::optional<DateTime> to;
    } cases[] = {
        {&Picker::monthUpButton, At(2021, 1, 31), At(2021, 2, 28)},
        {&Picker::yearUpButton, At(2020, 2, 29), At(2021, 2, 28)},
        {&Picker::monthDown10Button, At(2021, 3, 31, 6, 30), At(2020, 5, 31, 6, 30)},
        {&Picker::hourUp12Button, At(2021, 3, 13, 20), At(2021, 3, 14, 8)},
        {&Picker::minuteDown10Button, At(2021, 1, 1, 0, 5), At(2020, 12, 31, 23, 55)},
        {&Picker::dayUpButton, At(2199, 12, 31), At(2200, 1, 1)},
        {&Picker::dayUpButton, At(2200, 1, 1), std::nullopt},
        {&Picker::secondUpButton, At(2200, 1, 1), std::nullopt},
        {&Picker::yearDown100Button, At(1999, 6, 15), std::nullopt},
        {&Picker::yearDown10Button, At(1905, 3, 1), std::nullopt},
        {&Picker::yearDownButton, At(1905, 3, 1), At(1904, 3, 1)},
        {&Picker::yearUp100Button, DateTime(DateTime::kMaxTicks), std::nullopt},
    };
    // A day the target month lacks falls back to its last one: 31 January plus a month is 28
    // February. A step that would pass a limit is refused, not cut to the limit: 1905 less 10
    // years gives no value, while 1905 less 1 gives 1904. The last case starts at the largest
    // DateTime, where adding 100 years has to be refused and not overflow.
    for (const auto& [button, from, to] : cases) {
        EXPECT_EQ(vdDatePicker::Step(button, from), to) << from.ToString();
    }
}

TEST_F(DatePickerTest, ShowsTheLocalTimeOfTheSite) {
    const struct {
        const char* zone;
        DateTime utc;
        const char* shown;
    } cases[] = {
        {"America/Los_Angeles", At(2021, 1, 1, 3), "Dec 31 2020 7:00:00 pm PST"},
        {"America/Los_Angeles", At(2021, 7, 4, 19, 5), "Jul 4 2021 12:05:00 pm PDT"},
        {"America/New_York", At(2021, 7, 4, 4, 59), "Jul 4 2021 12:59:00 am EDT"},
        {"Etc/UTC", At(2000, 6, 10, 3), "Jun 10 2000 3:00:00 am UTC"},
    };
    picker = &MakePicker(At(2000, 1, 1));
    for (const auto& [zone, utc, shown] : cases) {
        // The zone belongs to the class and not to one picker. In the first case 3:00 UTC less 8
        // hours is 7 pm of the day before, which changes day, month and year at once. In the
        // third, 4:59 less 4 hours is 0:59, shown as 12:59 am.
        vdDatePicker::timeZone() = TimeZone(zone);
        Settings().newFlight.dateTime = utc.Ticks();
        RunFrames(4);
        EXPECT_EQ(Shown(), shown) << zone;
    }
}

TEST_F(DatePickerTest, ClampsTheModelAndFollowsItsSteps) {
    picker = &MakePicker(At(1850, 1, 1));
    EXPECT_EQ(Settings().newFlight.dateTime, vdDatePicker::minDateTime.Ticks()) << "clamped, and written back";
    EXPECT_FALSE(picker->isButtonEnabled(Button(&Picker::yearDownButton)));

    Settings().newFlight.dateTime = At(2199, 12, 31).Ticks();
    RunFrames(4);
    // A hold of 0.02 s is far shorter than the 1 s before the first repeat, so it makes exactly
    // one step, onto the upper limit.
    Hold(&Picker::dayUpButton, 0.02);
    EXPECT_EQ(Settings().newFlight.dateTime, At(2200, 1, 1).Ticks());
    RunFrames(4);
    for (const auto field : {&Picker::dayUpButton, &Picker::yearUpButton, &Picker::minuteUpButton}) {
        EXPECT_FALSE(picker->isButtonEnabled(Button(field)));
        EXPECT_EQ(Button(field).Get<CanvasImage>().color, picker->disabledColor);
    }
    EXPECT_TRUE(picker->isButtonEnabled(Button(&Picker::secondUpButton))) << "seconds never grey out";
    EXPECT_TRUE(Hold(&Picker::secondUpButton, 0.5).empty()) << "but their steps past the limit are dropped";
    EXPECT_TRUE(picker->isButtonEnabled(Button(&Picker::dayDownButton)));
    EXPECT_EQ(Button(&Picker::dayDownButton).Get<CanvasImage>().color, picker->normalColor);
}

TEST_F(DatePickerTest, AHeldButtonRepeatsFasterDownToItsFloor) {
    const struct {
        Handle<SceneObject> Picker::*button;
        std::vector<double> steps;  ///< the first ones, in seconds after the press
    } cases[] = {
        {&Picker::minuteUpButton, {0, 1.0, 1.5, 1.75, 1.875, 1.9375}},
        {&Picker::hourUpButton, {0, 1.0, 1.5, 1.75, 1.875, 1.975, 2.075}},
        {&Picker::hourUp12Button, {0, 1.0, 1.5, 2.0, 2.5}},
    };
    picker = &MakePicker(At(2000, 6, 10));
    // A step can be late by a whole tick and then by the frame in which it is seen, with a little
    // added for rounding.
    constexpr double kLatest = vdDatePicker::kTickSeconds + 1.0 / 72 + 1e-6;
    for (const auto& [button, expected] : cases) {
        // The extra 0.1 s is more than `kLatest`, so the last expected step still falls within the
        // hold.
        const std::vector<double> steps = Hold(button, expected.back() + 0.1);
        ASSERT_GE(steps.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // Each comes on the first tick after its time, and is seen in the first frame at that tick.
            EXPECT_GT(steps[i], expected[i]) << i;
            EXPECT_LE(steps[i], expected[i] + kLatest) << i;
        }
    }
    const std::vector<double> steps = Hold(&Picker::secondUpButton, 3);
    ASSERT_GT(steps.size(), 20u);
    // By the seventh step the wait has shrunk below a tick, so the ticks alone set the pace.
    for (std::size_t i = 7; i < steps.size(); ++i) {
        EXPECT_NEAR(steps[i] - steps[i - 1], vdDatePicker::kTickSeconds, 1.0 / 72 + 1e-6) << "one step a tick";
    }
}

TEST_F(DatePickerTest, AClickStepsOnceHoweverShort) {
    picker = &MakePicker(At(2000, 6, 10));
    RunFrames(3);  // so that the next tick is a frame or two away
    // No frame runs between press and release, so no tick can see the button down. The step must
    // come all the same, and the 1.5 s that follow would reveal a repeat that was not stopped.
    picker->OnButtonEnter(Button(&Picker::dayUpButton));
    picker->OnButtonDown(Button(&Picker::dayUpButton));
    picker->OnButtonUp(Button(&Picker::dayUpButton));
    RunSeconds(1.5);
    EXPECT_EQ(Settings().newFlight.dateTime, At(2000, 6, 11).Ticks());
    // The pointer has entered and not left, so the button goes back to the hover colour and not to
    // the normal one.
    EXPECT_EQ(Button(&Picker::dayUpButton).Get<CanvasImage>().color, picker->hoverColor);
}

TEST_F(DatePickerTest, AHoldOnAButtonThatGreysOutEndsAtTheRelease) {
    picker = &MakePicker(At(2199, 12, 29));
    SceneObject& dayUp = Button(&Picker::dayUpButton);
    picker->OnButtonEnter(dayUp);
    picker->OnButtonDown(dayUp);
    // The steps at 0, 1.0 and 1.5 s lead from 29 December to 1 January 2200, where the button
    // greys out while still held.
    RunSeconds(2.2);
    EXPECT_EQ(Settings().newFlight.dateTime, At(2200, 1, 1).Ticks());
    EXPECT_FALSE(picker->isButtonEnabled(dayUp));
    // The release has to count on a disabled button too. If it were ignored, the hold would go on
    // as soon as the earlier date below enables the button again.
    picker->OnButtonUp(dayUp);
    Settings().newFlight.dateTime = At(2100, 1, 1).Ticks();
    RunSeconds(1.5);
    EXPECT_EQ(Settings().newFlight.dateTime, At(2100, 1, 1).Ticks()) << "no step after the release";
    EXPECT_TRUE(picker->isButtonEnabled(dayUp));
}

/// Frames of 1/72 s, unless the next is told to last longer.
class StallingClock final : public Clock {
public:
    // The exchange puts `next` back to 1/72 s, so a longer frame happens once and the following
    // ones are normal again.
    double NextFrame() override { return mSeconds += std::exchange(next, 1.0 / 72); }
    DateTime UtcNow() const override { return DateTime(2000, 6, 10).AddSeconds(mSeconds); }
    bool IsVirtual() const override { return true; }

    double next = 1.0 / 72;

private:
    double mSeconds = 0;
};

TEST(DatePickerClock, CatchesUpAfterAStallByTenTicksAtMost) {
    const TemporaryFolder data;
    auto owned = std::make_unique<StallingClock>();
    // The engine takes ownership of the clock, and this reference stays usable for as long as the
    // engine lives.
    StallingClock& clock = *owned;
    Engine engine({.dataFolder = data.Get(), .clock = std::move(owned)});
    SceneObject& object = SceneObject::Create("Picker");
    SceneObject& secondUp = object.AddChild("Second up");
    secondUp.Add<CanvasImage>();
    secondUp.Add<PointerTrigger>();
    // Only one button is wired up, and nothing is bound to the model, so no echo comes back and
    // each notification counts as a step.
    vdDatePicker& picker = object.Add<vdDatePicker>({.secondUpButton = secondUp});
    int steps = 0;
    picker.onValueChanged.Add({&object, [&] { ++steps; }});
    engine.RunFrame();
    picker.OnButtonDown(secondUp);
    for (int i = 0; i < 3 * 72; ++i) engine.RunFrame();  // past the floor, so that every tick steps

    steps = 0;
    // Two seconds hold 40 ticks of 0.05 s, far more than one frame may make up.
    clock.next = 2;
    engine.RunFrame();
    EXPECT_EQ(steps, vdDatePicker::kMaxTicksPerFrame);
    steps = 0;
    engine.RunFrame();
    EXPECT_EQ(steps, 1) << "the backlog is dropped, and the tick that is due comes";
    for (int i = 0; i < 72; ++i) engine.RunFrame();
    // 72 frames last one second, which is 20 ticks, on top of the one step already counted.
    EXPECT_NEAR(steps, 21, 1) << "and then a tick every 0.05 s";
}

}  // namespace
}  // namespace qlor
