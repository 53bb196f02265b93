/*
 * Runs the OpenXR headset against a test runtime, a shared library that the OpenXR loader finds
 * through a manifest named in the environment. A test sets fields of that runtime, such as poses,
 * inputs, extensions or the session state to head for, runs frames, and then reads what the
 * headset submitted and what it reports to the game. The runtime's state is one object that
 * outlives a test, so it is reset before each test and between rounds that open a new headset.
 * After each test its list of faults must be empty and its counts of live objects zero, which also
 * checks call order and cleanup.
 */
#include "engine/headset/openxr/openxr_headset.h"

#include <dlfcn.h>
#include <epoxy/gl.h>

#include "engine/core/files.h"
#include "engine/engine.h"
#include "engine/headset/open_headset.h"
#include "engine/headset/openxr/xr_runtime.h"
#include "engine/headset/openxr/xr_swapchain.h"
#include "engine/headset/tracked_pose.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/compositor_layer.h"
#include "engine/render/image.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/scene_object.h"
#include "fixtures/openxr/test_runtime.h"
#include "support/expect.h"
#include "support/log_capture.h"
#include "support/virtual_screen.h"

namespace qlor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Bytes = std::array<std::uint8_t, 4>;

// Compares the four channels by their common distance, which leaves room for rounding by a step or
// two.
MATCHER_P4(Shows, red, green, blue, alpha, "") {
    return glm::distance(float4(arg[0], arg[1], arg[2], arg[3]), float4(red, green, blue, alpha)) <= 2;
}

// /proc/self/exe points at the running program, so the files are found from whatever folder the
// tests are started in.
Path BesideTheTests(const Path& name) { return std::filesystem::canonical("/proc/self/exe").parent_path() / name; }

/// The library stays loaded, so the loader, which opens and closes it, finds it as the test has set it up.
TestRuntime& FreshRuntime() {
    void* library = dlopen(BesideTheTests("libqlor-test-runtime.so").c_str(), RTLD_NOW);
    if (!library) throw Error(dlerror());
    // Assigning {} puts every field back to its default and yields the same object, so the
    // reference sees what the runtime changes later.
    return *reinterpret_cast<TestRuntime* (*)()>(dlsym(library, "QlorTestRuntime"))() = {};
}

/// Right-handed, so a positive angle turns to the left.
XrQuaternionf TurnedLeft(float degrees) {
    // A quaternion holds half the angle: 90 degrees gives y = w = sin 45 = 0.7071.
    return {0, std::sin(degrees * kDegToRad / 2), 0, std::cos(degrees * kDegToRad / 2)};
}

float3 Position(const XrPosef& pose) { return {pose.position.x, pose.position.y, pose.position.z}; }

/// One column, white at the bottom and black at the top.
GLuint MakeTexture() {
    const Bytes texels[] = {{255, 255, 255, 255}, {0, 0, 0, 255}};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, 1, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    return texture;
}

// Members are built in the order of their declaration: the runtime is reset and the variables are
// set before a test opens a headset, which depends on both. The screen is optional, and the tests
// that need one create it themselves.
class OpenXr : public testing::Test {
protected:
    void TearDown() override {
        // The headset goes first, since its end releases swapchains and the instance and may
        // itself add faults.
        headset.reset();
        EXPECT_THAT(runtime.faults, IsEmpty());
        EXPECT_EQ(runtime.liveSwapchains, 0);
        EXPECT_EQ(runtime.liveInstances, 0);
    }

    void Open() {
        headset = OpenXrHeadset();
        // Subscribed once the headset exists, so events raised while it opens aren't recorded. The
        // frame afterwards lets the first poses and inputs arrive.
        headset->mounted.Add([this] { events.emplace_back("mounted"); });
        headset->unmounted.Add([this] { events.emplace_back("unmounted"); });
        Frame();
    }

    /// Draws half-bright red for the left eye and green for the right, if the headset wants pictures.
    bool Frame(std::span<const HeadsetLayer> layers = {}) {
        headset->Poll(0.01f);
        const std::span<const EyeTarget> targets = headset->BeginDrawing();
        if (targets.empty()) return false;
        for (const int eye : {0, 1}) {
            glBindFramebuffer(GL_FRAMEBUFFER, targets[eye].framebuffer);
            glClearColor(eye == 0 ? 0.5f : 0, eye == 1 ? 0.5f : 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        headset->EndDrawing(layers);
        return true;
    }

    void ExpectBothEyesShown() {
        ASSERT_TRUE(Frame());
        ASSERT_EQ(runtime.layers.size(), 1);
        // The clear colour is linear and the picture is sRGB: 0.5 becomes 0.735 on the curve,
        // which is 188 of 255.
        EXPECT_THAT(runtime.layers[0].corners, ElementsAre(Shows(188, 0, 0, 255), Shows(0, 188, 0, 255)));
    }

    LogCapture log;
    TestRuntime& runtime = FreshRuntime();
    ScopedVariable manifest{"XR_RUNTIME_JSON", BesideTheTests("test-runtime.json")};
    ScopedVariable noScreen{"SDL_VIDEODRIVER", "offscreen"};
    std::optional<VirtualScreen> screen;
    std::unique_ptr<Headset> headset;
    std::vector<std::string> events;
};

TEST_F(OpenXr, GoesThroughTheLifeOfASession) {
    Open();
    EXPECT_EQ(runtime.graphicsBinding, XR_TYPE_GRAPHICS_BINDING_EGL_MNDX);
    EXPECT_TRUE(headset->IsPresent() && headset->HasInputFocus());
    ExpectBothEyesShown();
    headset->Poll(0.01f);
    headset->BeginDrawing();  // A frame that is never finished must be ended all the same.
    EXPECT_THAT(events, IsEmpty());

    // A visible session without input focus still draws, but the trigger held here must not reach
    // the game.
    runtime.inputs["/user/hand/right/input/trigger/value"].x = 1;
    runtime.goal = XR_SESSION_STATE_VISIBLE;
    EXPECT_TRUE(Frame());
    EXPECT_TRUE(headset->HasFocus() && !headset->HasInputFocus());
    EXPECT_FALSE(headset->ActiveController().IsHeld(Button::Trigger));

    // Both states hide the game without ending it, so frames draw nothing and no wish to quit is
    // reported.
    for (const XrSessionState unseen : {XR_SESSION_STATE_SYNCHRONIZED, XR_SESSION_STATE_IDLE}) {
        runtime.goal = unseen;
        EXPECT_FALSE(Frame());
        EXPECT_EQ(runtime.state, unseen);
        EXPECT_FALSE(headset->HasFocus() || headset->WantsToQuit());
    }

    runtime.goal = XR_SESSION_STATE_FOCUSED;
    Frame();
    ExpectBothEyesShown();
    // Two hidden states in a row count as one absence, so unmounted is raised once.
    EXPECT_THAT(events, ElementsAre("unmounted", "mounted"));

    runtime.goal = XR_SESSION_STATE_EXITING;
    EXPECT_FALSE(Frame());
    EXPECT_TRUE(headset->WantsToQuit());
    EXPECT_EQ(log.Warnings(), 0);
}

TEST_F(OpenXr, EndsItsSessionWhenTheGameQuits) {
    Open();
    headset->Poll(0.01f);
    // Destroying the headset has to take the running session to its end; TearDown then checks that
    // the runtime noted no fault on the way.
    headset.reset();
    EXPECT_EQ(runtime.state, XR_SESSION_STATE_EXITING);
}

TEST_F(OpenXr, AsksToQuitWhenTheSessionIsLost) {
    // The first three strike between frames, the last between BeginDrawing and EndDrawing, when a
    // picture has already been begun.
    const std::function<void()> losses[] = {
        [&] { runtime.goal = XR_SESSION_STATE_LOSS_PENDING; },
        [&] { runtime.isSessionLost = true; },
        [&] { runtime.isInstanceLossPending = true; },
        [&] {
            headset->Poll(0.01f);
            ASSERT_FALSE(headset->BeginDrawing().empty());
            runtime.isSessionLost = true;
            headset->EndDrawing({});
        },
    };
    for (const auto& lose : losses) {
        Open();
        lose();
        // Both frames run unless the first one wrongly draws. The warning must still come once,
        // not once per frame.
        EXPECT_FALSE(Frame() || Frame());
        EXPECT_TRUE(headset->WantsToQuit());
        headset.reset();
        EXPECT_EQ(log.Warnings("session is lost"), 1);
        EXPECT_THAT(runtime.faults, IsEmpty());
        log.Clear();
        // Reset after the headset is gone, so that its shutdown still meets the lost session.
        runtime = {};
    }
}

TEST_F(OpenXr, TracksTheHeadInTheScenesAxesAndRecentres) {
    runtime.head = {TurnedLeft(90), {1, 2, -3}};
    runtime.hands["/user/hand/right"] = {TurnedLeft(90), {0.5f, 1.7f, -3.2f}};
    Open();
    // OpenXR looks along -z and the scene along +z, so z changes its sign; the turn to the left
    // still has to be one in the scene.
    EXPECT_TRUE(Near(headset->Head().position, {1, 2, 3}));
    EXPECT_TRUE(Near(headset->Head().rotation * kForward, -kRight));
    const Eye& left = headset->Eyes()[0];
    // The left eye sits 0.03 m to the head's left, which after the quarter turn lies toward
    // smaller z in the scene: 3 - 0.03 = 2.97.
    EXPECT_TRUE(Near(left.pose.position, {1, 2, 2.97f}));
    EXPECT_EQ(left.size, int2(TestRuntime::kEyeWidth, TestRuntime::kEyeHeight));
    const auto [l, r, d, u] = left.fieldOfView;
    // fieldOfView holds tangents where OpenXR gives angles in radians: tan 0.8 = 1.0296 on the
    // left.
    EXPECT_TRUE(Near(float4(l, r, d, u), {-1.0296f, 0.8423f, -0.5463f, 0.6841f}, 1e-3));

    headset->Recenter();
    Frame();
    EXPECT_TRUE(Near(headset->Eyes()[1].pose.position, {0.03f, 0, 0}));
    // The hand is 0.5 ahead of the head, 0.2 to its right and 0.3 below: as the head faced -x, the
    // x difference of 0.5 - 1 = -0.5 becomes forward.
    EXPECT_TRUE(Near(headset->ActiveController().pointer.origin, {0.2f, -0.3f, 0.5f}));
    EXPECT_TRUE(Near(headset->ActiveController().pointer.direction, kForward));
    // Recentring changes what the game sees, while the eye's pose goes back to the runtime in the
    // runtime's own space.
    EXPECT_TRUE(Near(Position(runtime.layers[0].pose), {1, 2, -2.97f}));

    runtime.hands.clear();
    runtime.head.position.y += 0.1f;
    Frame();
    EXPECT_TRUE(Near(headset->Head().position, {0, 0.1f, 0}));
    EXPECT_TRUE(Near(headset->ActiveController().pose.position, {0.2f, -0.3f, 0.5f})) << "kept while out of sight";
    headset->positionTracking = false;
    Frame();
    EXPECT_TRUE(Near(headset->Head().position, float3(0)));
}

TEST_F(OpenXr, GivesUpItsRecentringWhenTheRuntimeRecentresItsLocalSpace) {
    runtime.head = {TurnedLeft(90), {1, 2, -3}};
    Open();
    headset->Recenter();
    Frame();
    // A change of the stage space leaves the game's recentring alone; a change of the local space
    // cancels it, and the head shows its raw place again, with the sign of z turned: {1, 2, 3}.
    const struct {
        XrReferenceSpaceType space;
        float3 head;
    } changes[] = {{XR_REFERENCE_SPACE_TYPE_STAGE, float3(0)}, {XR_REFERENCE_SPACE_TYPE_LOCAL, {1, 2, 3}}};
    for (const auto& [space, head] : changes) {
        runtime.spaceChanges = {space};
        Frame();
        EXPECT_TRUE(runtime.spaceChanges.empty());
        EXPECT_TRUE(Near(headset->Head().position, head)) << space;
    }
}

TEST_F(OpenXr, DrawsNoFrameWhileTheEyesAreLost) {
    Open();
    runtime.tracksViews = false;
    const int ended = runtime.endedFrames;
    EXPECT_FALSE(Frame() || Frame());
    EXPECT_TRUE(runtime.layers.empty());
    runtime.tracksViews = true;
    ExpectBothEyesShown();
    EXPECT_EQ(runtime.endedFrames, ended + 3) << "the frames that were not drawn were ended all the same";
}

TEST_F(OpenXr, SubmitsLayersAroundTheEyes) {
    runtime.head = {TurnedLeft(90), {1, 0, 0}};
    Open();
    headset->Recenter();
    headset->layerOpacity = 0.5f;
    const GLuint texture = MakeTexture();
    std::vector<HeadsetLayer> layers{
        {.id = 1,
         .shape = LayerShape::Cylinder,
         .size = {3, 2},
         .radius = 4,
         .texture = texture,
         .textureSize = {1, 2}},
        {.id = 2,
         .type = LayerType::Underlay,
         .pose = {{0, 0, 5}},
         .size = {2, 1},
         .texture = texture,
         .textureSize = {1, 2},
         .tint = {1, 0, 0, 0.4f}},
    };
    Frame(layers);
    ASSERT_EQ(runtime.layers.size(), 3);
    const auto &quad = runtime.layers[0], &eyes = runtime.layers[1], &cylinder = runtime.layers[2];
    EXPECT_EQ(quad.type, XR_TYPE_COMPOSITION_LAYER_QUAD);
    // The quad is 5 m ahead of a head at x = 1 that faces -x: 1 - 5 = -4.
    EXPECT_TRUE(Near(Position(quad.pose), {-4, 0, 0}));
    EXPECT_THAT(quad.shape, ElementsAre(2, 1, 0));
    // Tint alpha 0.4 times layerOpacity 0.5 is 0.2, or 51 of 255. The colour is multiplied by it
    // before the sRGB curve, which turns 0.2 into 124.
    EXPECT_THAT(quad.corners, ElementsAre(Shows(124, 0, 0, 51)));
    // With an underlay the eyes' picture has to blend, or it would cover what lies beneath; once
    // the underlay is gone, the flag is dropped again below.
    EXPECT_EQ(eyes.flags, XR_COMPOSITION_LAYER_BLEND_TEXTURE_SOURCE_ALPHA_BIT);
    EXPECT_EQ(cylinder.type, XR_TYPE_COMPOSITION_LAYER_CYLINDER_KHR);
    // The radius, then the angle as width over radius, 3 / 4 = 0.75, then width over height, 3 / 2
    // = 1.5.
    EXPECT_THAT(cylinder.shape, ElementsAre(4, 0.75f, 1.5f));
    // For a quarter turn about y this is sin 45 * cos 45 = 0.5, whichever of the two opposite
    // quaternions is used.
    EXPECT_NEAR(cylinder.pose.orientation.y * cylinder.pose.orientation.w, 0.5f, 1e-4f);
    EXPECT_THAT(cylinder.corners[0], Shows(188, 188, 188, 128));

    layers.pop_back();
    layers[0].textureSize = {4, 4};
    Frame(layers);
    EXPECT_EQ(runtime.layers.size(), 2);
    EXPECT_EQ(runtime.layers[0].flags, 0);
    EXPECT_EQ(runtime.liveSwapchains, 3);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

TEST_F(OpenXr, ShowsTheEnginesPicturesUntilTheRuntimeEndsTheGame) {
    screen.emplace();
    // Without sRGB pictures the game writes the curve itself, and the runtime gets the same bytes.
    for (const bool offersSrgb : {true, false}) {
        runtime = {.head = {TurnedLeft(30), {0, 0.2f, 0}}, .offersSrgb = offersSrgb, .framesUntilEnd = 3};
        const TemporaryFolder data;
        Engine engine({.dataFolder = data.Get(), .headset = OpenHeadset()});
        // The seat stands far off and turned, yet the runtime must get the menu 1 m ahead, at z =
        // -1: the layer's pose is taken relative to the space the head moves in, not to the world.
        SceneObject& seat = SceneObject::Create("Seat", {.position = {100, 0, 0}, .rotation = FromEuler(0, 90, 0)});
        SceneObject& head = seat.AddChild("Head");
        head.Add<TrackedPose>(TrackedPose::Source::Head);
        head.Add<Camera>({.clearColor = ToLinear(Color32{200, 120, 8})});
        seat.AddChild("Menu", {.position = {0, 0, 1}})
            .Add<CompositorLayer>(
                {.shape = LayerShape::Cylinder, .texture = std::make_shared<Texture>(Image(2, 2, {0, 90, 0}))});

        while (runtime.drawnFrames < 3 && !engine.IsQuitRequested()) engine.RunFrame();
        EXPECT_THAT(runtime.swapchainFormats, ElementsAre(offersSrgb ? GL_SRGB8_ALPHA8 : GL_RGBA8));
        ASSERT_EQ(runtime.layers.size(), 2);
        EXPECT_THAT(runtime.layers[0].corners, ElementsAre(Shows(200, 120, 8, 255), Shows(200, 120, 8, 255)));
        EXPECT_THAT(runtime.layers[1].corners, ElementsAre(Shows(0, 90, 0, 255)));
        EXPECT_TRUE(Near(Position(runtime.layers[1].pose), {0, 0, -1}));
        // The frames allowed by framesUntilEnd are used up, so this one meets the runtime's end.
        engine.RunFrame();
        EXPECT_TRUE(engine.IsQuitRequested());
        EXPECT_EQ(log.Errors() + log.Warnings(), 0);
    }
}

TEST_F(OpenXr, ReadsTheHandThatPulledItsTrigger) {
    runtime.hands = {{"/user/hand/left", {TurnedLeft(0), {-1, 0, 0}}},
                     {"/user/hand/right", {TurnedLeft(0), {1, 0, 0}}}};
    runtime.inputs["/user/hand/left/input/thumbstick"] = {0.25f, -1};
    Open();
    const Controller& controller = headset->ActiveController();
    const auto pull = [&](float left, float right) {
        runtime.inputs["/user/hand/left/input/trigger/value"].x = left;
        runtime.inputs["/user/hand/right/input/trigger/value"].x = right;
        Frame();
    };
    // 0.45 isn't enough to press the trigger but enough to keep it pressed after 0.9, so small
    // movements around one value don't make it flicker.
    pull(0, 0.45f);
    EXPECT_FALSE(controller.IsHeld(Button::Trigger));
    pull(0, 0.9f);
    EXPECT_TRUE(controller.WentDown(Button::Trigger));
    // The hand that pulled first stays the active one: the other trigger counts as
    // SecondaryTrigger and doesn't take over, even once the right one is let go, until it is
    // pulled afresh.
    pull(1, 0.45f);
    EXPECT_TRUE(controller.IsHeld(Button::Trigger) && controller.WentDown(Button::SecondaryTrigger));
    pull(1, 0);
    EXPECT_TRUE(controller.WentUp(Button::Trigger));
    EXPECT_EQ(controller.pose.position.x, 1);

    pull(0, 0);
    pull(1, 0);
    EXPECT_TRUE(controller.WentDown(Button::Trigger));
    EXPECT_EQ(controller.pose.position.x, -1);
    EXPECT_EQ(controller.thumbstick, float2(0.25f, -1));
}

TEST_F(OpenXr, LetsEveryControllerSelectAndGoBack) {
    constexpr std::array kButtons{Button::Trigger, Button::One, Button::Two, Button::Thumbstick};
    // Inputs under "/user/hand/": those that work kButtons, then the thumbstick or touchpad. Empty: it has none.
    const struct {
        std::string profile;
        std::array<std::string, kButtons.size()> buttons;
        std::string stick;
        ControllerType type;
    } controllers[] = {
        {"khr/simple_controller",
         {"right/input/select/click", "", "right/input/menu/click", ""},
         "",
         ControllerType::Hand},
        {"valve/index_controller",
         {"right/input/trigger/value", "right/input/a/click", "left/input/b/click", "right/input/thumbstick/click"},
         "right/input/thumbstick",
         ControllerType::Hand},
        {"oculus/touch_controller",
         {"right/input/trigger/value", "left/input/x/click", "right/input/b/click", "right/input/thumbstick/click"},
         "right/input/thumbstick",
         ControllerType::Hand},
        {"microsoft/motion_controller",
         {"right/input/trigger/value", "right/input/trackpad/click", "right/input/menu/click",
          "right/input/thumbstick/click"},
         "right/input/thumbstick",
         ControllerType::Hand},
        {"hp/mixed_reality_controller",
         {"right/input/trigger/value", "right/input/a/click", "left/input/y/click", "right/input/thumbstick/click"},
         "right/input/thumbstick",
         ControllerType::Hand},
        {"htc/vive_cosmos_controller",
         {"right/input/trigger/value", "left/input/x/click", "right/input/b/click", "right/input/thumbstick/click"},
         "right/input/thumbstick",
         ControllerType::Hand},
        {"htc/vive_controller",
         {"right/input/trigger/value", "right/input/trackpad/click", "left/input/menu/click", ""},
         "right/input/trackpad",
         ControllerType::Remote},
        {"oculus/go_controller",
         {"right/input/trigger/click", "right/input/trackpad/click", "right/input/back/click", ""},
         "right/input/trackpad",
         ControllerType::Remote},
        {"huawei/controller",
         {"right/input/trigger/value", "right/input/trackpad/click", "right/input/back/click", ""},
         "right/input/trackpad",
         ControllerType::Remote},
        {"google/daydream_controller",
         {"right/input/select/click", "right/input/trackpad/click", "", ""},
         "right/input/trackpad",
         ControllerType::Remote},
    };
    // These are suggested only if their extensions are on offer, which the end of the test checks
    // with the standard set.
    const std::set<std::string> extensionProfiles{"/interaction_profiles/hp/mixed_reality_controller",
                                                  "/interaction_profiles/htc/vive_cosmos_controller",
                                                  "/interaction_profiles/huawei/controller"};
    const std::set<std::string> standard = runtime.extensions;
    runtime.extensions.insert({"XR_EXT_hp_mixed_reality_controller", "XR_HTC_vive_cosmos_controller_interaction",
                               "XR_HUAWEI_controller_interaction"});
    const std::set<std::string> extensions = runtime.extensions;

    std::set<std::string> profiles;
    for (const auto& controller : controllers) profiles.insert("/interaction_profiles/" + controller.profile);
    for (const auto& [profile, buttons, stick, type] : controllers) {
        runtime = {.extensions = extensions, .controllerProfile = "/interaction_profiles/" + profile};
        Open();
        // The suggestions cover every controller whichever is connected, because the runtime picks
        // the profile that fits.
        EXPECT_EQ(runtime.suggestedProfiles, profiles);
        const Controller& controller = headset->ActiveController();
        EXPECT_EQ(controller.type, type) << profile;
        for (std::size_t pressed = 0; pressed < kButtons.size(); ++pressed) {
            if (buttons[pressed].empty()) continue;
            // Replaces the whole map, which also releases the input of the previous round. A 1 in
            // x is a full press.
            runtime.inputs = {{"/user/hand/" + buttons[pressed], {1, 0}}};
            Frame();
            for (std::size_t button = 0; button < kButtons.size(); ++button) {
                EXPECT_EQ(controller.IsHeld(kButtons[button]), button == pressed) << profile << " " << buttons[pressed];
            }
        }
        // An empty stick makes a path that names no input, so the expected value is then zero.
        runtime.inputs = {{"/user/hand/" + stick, {0.5f, -0.25f}}};
        Frame();
        const float2 expected = stick.empty() ? float2(0) : float2(0.5f, -0.25f);
        EXPECT_EQ(type == ControllerType::Remote ? controller.touchpad : controller.thumbstick, expected) << profile;
        headset.reset();
    }

    runtime = {.extensions = standard};
    Open();
    std::erase_if(profiles, [&](const std::string& profile) { return extensionProfiles.contains(profile); });
    EXPECT_EQ(runtime.suggestedProfiles, profiles) << "without their extensions";
}

TEST_F(OpenXr, SetsRefreshRateAndFoveation) {
    Open();
    EXPECT_THAT(headset->RefreshRates(), ElementsAre(72, 90, 120));
    // 61 isn't on offer; the 72 that follows must still take effect.
    headset->SetRefreshRate(61);
    headset->SetRefreshRate(72);
    headset->SetFoveationLevel(4);
    Frame();
    EXPECT_EQ(headset->RefreshRate(), 72);
    // The extension's levels end at high, so 4 is brought down to it.
    EXPECT_EQ(runtime.foveationLevel, XR_FOVEATION_LEVEL_HIGH_FB);
}

TEST_F(OpenXr, DoesWithoutEveryOptionalExtensionThroughXlib) {
    // Without the EGL extension the headset falls back to Xlib, which needs the X display that the
    // screen provides.
    runtime.extensions = {"XR_KHR_opengl_enable"};
    screen.emplace();
    headset = OpenXrHeadset();
    EXPECT_EQ(runtime.graphicsBinding, XR_TYPE_GRAPHICS_BINDING_OPENGL_XLIB_KHR);
    EXPECT_THAT(headset->RefreshRates(), ElementsAre(90));
    EXPECT_TRUE(headset->Composites(LayerShape::Flat) && !headset->Composites(LayerShape::Cylinder));
    // No extension backs these two calls, so they must pass without a warning or a fault.
    headset->SetRefreshRate(90);
    headset->SetFoveationLevel(4);
    ExpectBothEyesShown();
    EXPECT_EQ(log.Warnings(), 0);
}

TEST_F(OpenXr, GivesWayToTheDeskAndSaysWhy) {
    screen.emplace();
    const auto expectDesk = [&](std::string_view why) {
        EXPECT_FALSE(OpenHeadset()->IsPresent());
        EXPECT_THAT(log.Lines(LogLevel::INFO), ElementsAre(HasSubstr(std::string(why))));
        log.Clear();
    };
    {
        const ScopedVariable none("XR_RUNTIME_JSON", BesideTheTests("missing.json"));
        expectDesk("Finding an OpenXR runtime failed");
    }
    runtime.hasHeadset = false;
    expectDesk("Finding a headset failed");
    // hasHeadset is still false, yet the message speaks of graphics: the extensions are checked
    // before a headset is looked for.
    runtime.extensions = {};
    expectDesk("neither through EGL nor through Xlib");
}

TEST_F(OpenXr, TheTestRuntimeFailsCallsThatAreOutOfOrder) {
    {
        const xr::Runtime connection;
        const XrSession session = connection.Session();
        const XrSessionBeginInfo beginSession{XR_TYPE_SESSION_BEGIN_INFO};
        const XrFrameBeginInfo beginFrame{XR_TYPE_FRAME_BEGIN_INFO};
        const XrFrameEndInfo endFrame{XR_TYPE_FRAME_END_INFO};
        EXPECT_EQ(xrBeginFrame(session, &beginFrame), XR_ERROR_SESSION_NOT_RUNNING);
        EXPECT_EQ(xrBeginSession(session, &beginSession), XR_ERROR_SESSION_NOT_READY);
        runtime.state = XR_SESSION_STATE_READY;
        EXPECT_EQ(xrBeginSession(session, &beginSession), XR_SUCCESS);
        // The session runs now, but xrWaitFrame hasn't been called, so no frame may begin, and
        // none has begun that could end.
        EXPECT_EQ(xrBeginFrame(session, &beginFrame), XR_ERROR_CALL_ORDER_INVALID);
        EXPECT_EQ(xrEndFrame(session, &endFrame), XR_ERROR_CALL_ORDER_INVALID);
        EXPECT_EQ(xrEndSession(session), XR_ERROR_SESSION_NOT_STOPPING);
        xr::Swapchain swapchain(connection, {4, 4});
        EXPECT_THAT(MessageOf<Error>([&] { swapchain.Release(); }), HasSubstr("XR_ERROR_CALL_ORDER_INVALID"));
    }
    // One fault for each of the six refused calls. Taking them out leaves the list empty for
    // TearDown.
    EXPECT_EQ(std::exchange(runtime.faults, {}).size(), 6);
}

}  // namespace
}  // namespace qlor
