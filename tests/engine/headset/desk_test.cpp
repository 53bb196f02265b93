/*
 * Checks how mouse, keyboard and gamepad drive the simulated headset of a desktop window. The
 * DeskControls tests feed input by hand; the window tests open a real window on a virtual screen
 * and send it input from outside, which may arrive some frames later. They therefore run frames
 * through Soon until a condition holds, and compare positions in window pixels, which Project
 * computes from points of tracking space. The last fixture runs a whole engine, so input has to
 * travel from the window through the pointer to a button on a canvas.
 */
#include "engine/canvas/canvas_image.h"
#include "engine/canvas/pointer/canvas_raycaster.h"
#include "engine/canvas/pointer/pointer_input.h"
#include "engine/engine.h"
#include "engine/headset/desk/desk_headset.h"
#include "engine/headset/pilot_reading.h"
#include "support/expect.h"
#include "support/log_capture.h"
#include "support/virtual_gamepad.h"
#include "support/virtual_screen.h"

namespace qlor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr float kFrame = 1.0f / 60;

/// Where a point of tracking space is drawn, in pixels from the bottom left corner.
float2 Project(const Eye& eye, const float3& point) {
    // Dividing by the depth gives tangents, the unit of fieldOfView. With -1 to 1 across 1280
    // pixels, a tangent of 0.5 lands at 1.5 / 2 * 1280 = 960. The point must lie in front of the
    // eye, since its depth is the divisor.
    const float3 seen = eye.pose.Inverse() * point;
    const auto [left, right, down, up] = eye.fieldOfView;
    return (float2(seen) / seen.z - float2(left, down)) / float2(right - left, up - down) * float2(eye.size);
}

TEST(DeskControls, TheRayMeetsWhatIsUnderTheCursorAtAnyDistance) {
    for (const int2 size : {int2(1280, 720), int2(500, 900)}) {
        DeskControls controls;
        DeskInput input;
        input.mouse.Set(MouseButton::Right, true);
        input.mouse.motion = {200, -100};
        input.mouse.position = {31.5f, 600.5f};
        controls.Update(input, size, kFrame);
        // 200 pixels to the right turn the view by 30 degrees and 100 down by 15, or 0.15 degrees
        // per pixel: y is -sin 15 and x is cos 15 * sin 30.
        EXPECT_TRUE(Near(controls.View().pose.rotation * kForward, {0.483f, -0.2588f, 0.8365f}));
        // Points at different distances share a pixel only if the ray's line runs through the eye;
        // a ray from a hand beside it would drift off with distance.
        for (const float distance : {0.3f, 4.5f, 1000.0f}) {
            const float3 point = controls.VirtualController().pointer.At(distance);
            EXPECT_TRUE(Near(Project(controls.View(), point), input.mouse.position, 0.01)) << distance;
        }
    }
}

TEST(DeskControls, ArrowsEaseTheStickOverAndItCentresItself) {
    DeskControls controls;
    DeskInput input;
    PilotReading pilot;
    // Reads the pilot after each update and returns the last command: down is positive in its
    // first part, right in its second.
    const auto run = [&](int frames) {
        float2 command{0};
        while (frames-- > 0) {
            controls.Update(input, {1280, 720}, kFrame);
            command = pilot.Read(controls.VirtualController());
        }
        return command;
    };
    input.keys.Set(Key::Down, true);
    input.keys.Set(Key::Left, true);
    EXPECT_TRUE(Near(run(7), {0.16f, -0.16f})) << "a tap is a small correction";
    // Steering holds the trigger, so the ray is turned straight down meanwhile, away from what a
    // click could hit.
    EXPECT_LT(controls.VirtualController().pointer.direction.y, -0.99f) << "flying must not click";
    EXPECT_TRUE(Near(run(60), {1, -1}));

    input.keys = {};
    EXPECT_TRUE(Near(run(6), {0.5f, -0.5f}));
    run(8);
    EXPECT_FALSE(controls.VirtualController().IsHeld(Button::Trigger));
    EXPECT_TRUE(Near(controls.VirtualController().pointer.direction, kForward));

    input.pad.leftStick = {0.1f, -0.1f};
    run(2);
    EXPECT_FALSE(controls.VirtualController().IsHeld(Button::Trigger)) << "a drifting pad must not take the stick";
}

// Each offered rate is the screen's divided by a whole number, so a picture stays for equally many
// refreshes. Slow ones are left out: 240 gives 240, 120, 80 and 60 but not 48.
TEST(Desk, OffersTheRatesThatTheScreenShowsEvenly) {
    EXPECT_THAT(EvenRefreshRates(50), ElementsAre(50));
    EXPECT_THAT(EvenRefreshRates(60), ElementsAre(60));
    EXPECT_THAT(EvenRefreshRates(119), ElementsAre(59.5f, 119));
    EXPECT_THAT(EvenRefreshRates(240), ElementsAre(60, 80, 120, 240));
}

TEST(Desk, SaysWhatItNeedsWhenThereIsNoScreen) {
    for (const char* driver : {"offscreen", "dummy", "x11"}) {
        const ScopedVariable noDisplay("DISPLAY", std::nullopt);
        const ScopedVariable chosen("SDL_VIDEODRIVER", driver);
        EXPECT_THAT(MessageOf<Error>([] { DeskHeadset(); }), HasSubstr("OpenGL ES 3.2")) << driver;
    }
}

// The order of members matters: the screen must exist before the headset opens its window on it
// and must outlive it, and controller refers into desk.
class DeskWindow : public testing::Test {
protected:
    DeskWindow() {
        screen.Do("search --sync --name Q-Lor windowfocus --sync");
        EXPECT_TRUE(Soon([] { return SDL_GetKeyboardFocus() != nullptr; }));
    }

    /// Runs frames until `condition` holds, for five seconds at most.
    bool Soon(const std::function<bool()>& condition) {
        for (int frame = 0; frame < 300; ++frame) {
            desk.Poll(kFrame);
            // Read after each Poll and before the condition, so that a press that lasts one frame
            // is not missed.
            command = pilot.Read(controller);
            if (!desk.BeginDrawing().empty()) desk.EndDrawing({});
            if (condition()) return true;
        }
        return false;
    }

    bool SoonDown(Button button) {
        return Soon([&] { return controller.WentDown(button); });
    }

    float2 PointedPixel() const { return Project(desk.Eyes()[0], controller.pointer.At(4)); }

    LogCapture log;
    VirtualScreen screen;
    DeskHeadset desk;
    const Controller& controller = desk.ActiveController();
    PilotReading pilot;
    float2 command{0};
};

TEST_F(DeskWindow, FollowsTheMouse) {
    // The mouse has moved on by the time frames run, yet the ray must be where the click was.
    // Screen rows count from the top: row 200 of 720 is 720 - 200 - 0.5 = 519.5 from the bottom.
    screen.Do("mousemove 300 200 click 1 mousemove 900 500");
    ASSERT_TRUE(SoonDown(Button::Trigger));
    EXPECT_TRUE(Near(PointedPixel(), {300.5f, 519.5f}, 0.01)) << "a click lands where it was made, however short";

    screen.Do("mousedown 3");
    // Movement turns the view once the mouse is captured, so the test waits for that before it
    // moves.
    ASSERT_TRUE(Soon([] { return SDL_GetRelativeMouseMode(); }));
    screen.Do("mousemove_relative 100 0");
    EXPECT_TRUE(Soon([&] { return (desk.Head().rotation * kForward).x > 0.2f; }));
    screen.Do("mouseup 3");
    ASSERT_TRUE(Soon([] { return !SDL_GetRelativeMouseMode(); }));
    EXPECT_TRUE(Near(PointedPixel(), {900.5f, 219.5f}, 0.01));

    screen.Do("search --name Q-Lor windowsize --sync 600 700 mousemove 50 100 click 1");
    ASSERT_TRUE(SoonDown(Button::Trigger));
    EXPECT_EQ(desk.Eyes()[0].size, int2(600, 700));
    EXPECT_TRUE(Near(PointedPixel(), {50.5f, 599.5f}, 0.01));
}

TEST_F(DeskWindow, FollowsTheKeyboardUntilItLosesTheFocus) {
    screen.Do("key Escape Escape c g");
    // Every SoonDown starts with a new frame, so the two quick Escapes must arrive as two presses.
    EXPECT_TRUE(SoonDown(Button::Two) && SoonDown(Button::Two) && SoonDown(Button::One));
    EXPECT_TRUE(Soon([&] { return desk.Keys().WentDown(Key::G); }));

    screen.Do("keydown Up keydown Right keydown w");
    EXPECT_TRUE(Soon([&] { return Near(command, {-1, 1}) && controller.thumbstick == float2(0, 1); }));

    bool wasTakenOff = false;
    desk.unmounted.Add([&] { wasTakenOff = true; });
    // Gives the focus to the root window. The keys held above are not released first, so the
    // headset has to let go of them itself.
    screen.Do("windowfocus $(xdotool search --maxdepth 0 --name '')");
    EXPECT_TRUE(Soon([&] { return wasTakenOff && !controller.IsHeld(Button::Trigger); }));

    EXPECT_FALSE(desk.WantsToQuit());
    SDL_Event close{.type = SDL_QUIT};
    SDL_PushEvent(&close);
    EXPECT_TRUE(Soon([&] { return desk.WantsToQuit(); }));
}

TEST_F(DeskWindow, FollowsAGamepadUntilItIsUnplugged) {
    std::optional<VirtualGamepad> pad(std::in_place);
    pad->Tilt(SDL_CONTROLLER_AXIS_RIGHTY, -1);
    EXPECT_TRUE(Soon([&] { return PointedPixel().y > 500; }));
    pad->Hold(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_TRUE(SoonDown(Button::Two));

    pad->Tilt(SDL_CONTROLLER_AXIS_LEFTX, -1);
    pad->Tilt(SDL_CONTROLLER_AXIS_LEFTY, 0.56f);
    pad->Hold(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    // The pilot's command reshapes the stick, from 0.56 to 0.256, while the axes below keep 0.56,
    // with up as positive.
    EXPECT_TRUE(Soon([&] { return Near(command, {0.256f, -1}, 0.01) && controller.thumbstick == float2(-1, 0); }));
    EXPECT_TRUE(Near(float2(desk.Keys().Axis("Horizontal"), desk.Keys().Axis("Vertical")), {-1, -0.56f}, 0.01))
        << "the left stick is part of the axes";

    // B and the left stick are still held at this point, and no release is sent.
    pad.reset();
    EXPECT_TRUE(Soon([&] { return !controller.IsHeld(Button::Trigger) && !controller.IsHeld(Button::Two); }));
    EXPECT_EQ(log.Infos("unplugged"), 1);
    EXPECT_FALSE(desk.WantsToQuit());
}

/// A game in the desk window, with a canvas 2 m ahead that holds two buttons, each 20 cm square.
class DeskCanvas : public testing::Test {
protected:
    // Members are ready before this body runs, so the engine exists when the scene is built. The
    // scale of 0.01 makes the canvas 2 m by 1 m.
    DeskCanvas() {
        screen.Do("search --sync --name Q-Lor windowfocus --sync");
        SceneObject& canvas = SceneObject::Create("Canvas", {.position = {0, 0, 2}, .scale = float3(0.01f)});
        canvas.Add<CanvasRect>(CanvasRectSettings::Fixed({200, 100}));
        canvas.Add<Canvas>();
        canvas.Add<CanvasRaycaster>();
        AddButton(canvas, "Left", {-60, -20});
        AddButton(canvas, "Right", kRightButton);
        SceneObject::Create("Tracking space").Add<PointerInput>();
    }

    void AddButton(SceneObject& canvas, const std::string& name, float2 position) {
        SceneObject& button = canvas.AddChild(name);
        button.Add<CanvasRect>(CanvasRectSettings::Fixed({20, 20}, float2(0.5f), position));
        button.Add<CanvasImage>();
        button.Add<PointerTrigger>().On(PointerAction::Click).Add([this, name](const PointerEvent&) {
            clicks.push_back(name);
        });
    }

    /// Runs frames until `condition` holds, for five seconds at most.
    bool Soon(const std::function<bool()>& condition) {
        for (int frame = 0; frame < 300; ++frame) {
            engine.RunFrame();
            if (condition()) return true;
        }
        return false;
    }

    const Eye& View() const { return Headset::Get().Eyes()[0]; }
    /// Where the right button's middle is drawn, in pixels from the window's bottom left corner.
    float2 RightButtonPixel() const { return Project(View(), float3(kRightButton * 0.01f, 2)); }
    float2 PointedPixel() const { return Project(View(), Headset::Get().ActiveController().pointer.At(2)); }

    static constexpr float2 kRightButton{50, 25};

    LogCapture log;
    TemporaryFolder data;
    VirtualScreen screen;
    Engine engine{{.dataFolder = data.Get(), .headset = std::make_shared<DeskHeadset>()}};
    std::vector<std::string> clicks;
};

TEST_F(DeskCanvas, TheMouseClicksAButton) {
    ASSERT_TRUE(Soon([] { return SDL_GetKeyboardFocus() != nullptr; }));
    const float2 pixel = RightButtonPixel();
    const int height = View().size.y;
    screen.Do(Format("mousemove {0} {1} click 1", int(pixel.x), height - int(pixel.y)));
    EXPECT_TRUE(Soon([&] { return !clicks.empty(); }));
    EXPECT_EQ(clicks, std::vector<std::string>{"Right"});

    // Off the buttons, a click is no click of theirs.
    screen.Do(Format("mousemove {0} {1} click 1", int(pixel.x), height - int(pixel.y) + 100));
    // Runs the full five seconds, since a click that doesn't come can't be waited for.
    EXPECT_FALSE(Soon([&] { return clicks.size() > 1; }));
}

TEST_F(DeskCanvas, AGamepadPointsAtAButtonAndPressesIt) {
    ASSERT_TRUE(Soon([] { return SDL_GetKeyboardFocus() != nullptr; }));
    VirtualGamepad pad;
    const float2 target = RightButtonPixel();
    // The right stick drives the cursor, faster the further it is pushed.
    const bool arrived = Soon([&] {
        const float2 error = target - PointedPixel();
        const bool there = length(error) < 5;
        // Full tilt from 100 pixels away, less when nearer, but at least 0.4 so that the cursor
        // keeps moving; within 5 pixels it stops, which also avoids normalizing a zero vector.
        const float2 tilt = there ? float2(0) : normalize(error) * std::clamp(length(error) / 100, 0.4f, 1.0f);
        pad.Tilt(SDL_CONTROLLER_AXIS_RIGHTX, tilt.x);
        pad.Tilt(SDL_CONTROLLER_AXIS_RIGHTY, -tilt.y);
        return there;
    });
    ASSERT_TRUE(arrived) << PointedPixel().x << ", " << PointedPixel().y;
    ASSERT_TRUE(clicks.empty());
    pad.Hold(SDL_CONTROLLER_BUTTON_A, true);
    // The press has to be seen before it is let go, or both could fall between two frames.
    ASSERT_TRUE(Soon([] { return Headset::Get().ActiveController().IsHeld(Button::Trigger); }));
    pad.Hold(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_TRUE(Soon([&] { return !clicks.empty(); }));
    EXPECT_EQ(clicks, std::vector<std::string>{"Right"});
}

}  // namespace
}  // namespace qlor
