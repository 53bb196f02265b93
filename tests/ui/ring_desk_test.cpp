/*
 * Drags the sun's ring with a real mouse pointer on a virtual screen and checks the date and time
 * this writes to the settings. The test computes the window pixel of a point on the ring from the
 * eye's pose and field of view, sends it through xdotool and runs frames so that the engine picks
 * the events up. The window must have keyboard focus before the drag begins.
 */
#include <SDL.h>

#include "app/pages/time_of_day_ring.h"
#include "app/settings/settings_manager.h"
#include "engine/canvas/pointer/pointer_input.h"
#include "engine/engine.h"
#include "engine/headset/desk/desk_headset.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "support/expect.h"
#include "support/log_capture.h"
#include "support/virtual_screen.h"
#include "ui/pointing/ring_raycaster.h"

namespace qlor {
namespace {

/// The sun's ring in the desk window, about the vertical, its band 20° up.
class DeskRing : public testing::Test {
protected:
    DeskRing() {
        screen.Do("search --sync --name Q-Lor windowfocus --sync");
        SceneObject::Create("World").Add<FixedReferenceFrame>();
        SceneObject::Create("Settings").Add<SettingsManager>();
        SceneObject& ring = SceneObject::Create("Sun ring");
        ring.Add<RingRaycaster>().offsetDegrees = 20;
        ring.Add<TimeOfDayRing>();
        SceneObject::Create("Tracking space").Add<PointerInput>();
    }

    /// Runs frames until `condition` holds, for five seconds at most.
    bool Soon(const std::function<bool()>& condition) {
        for (int frame = 0; frame < 300; ++frame) {
            engine.RunFrame();
            if (condition()) return true;
        }
        return false;
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame();
    }

    /// The xdotool position, from the window's top left corner, of the ring at this azimuth and elevation.
    std::string Pixel(float azimuth, float elevation) const {
        const float a = glm::radians(azimuth), e = glm::radians(elevation);
        // Azimuth 0 points along -x and 90 along +z; elevation lifts the direction toward +y.
        const float3 direction{-std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a)};
        const Eye& eye = Headset::Get().Eyes()[0];
        // Adding and then removing the eye's position leaves just its rotation, so the ring is
        // aimed at by direction, wherever the eye stands.
        const float3 seen = eye.pose.Inverse() * (eye.pose.position + direction);
        const auto [left, right, down, up] = eye.fieldOfView;
        // Field-of-view bounds are slopes, like x / z. With bounds -1 and 1, a slope of 0 gives (0
        // + 1) / 2 = 0.5, the middle of the window.
        const float2 pixel =
            (float2(seen) / seen.z - float2(left, down)) / float2(right - left, up - down) * float2(eye.size);
        // Slopes grow upward while window rows count downward, hence the flipped y.
        return Format("{0} {1}", int(std::lround(pixel.x)), eye.size.y - int(std::lround(pixel.y)));
    }

    LogCapture log;
    TemporaryFolder data;
    // Declared before the engine, so the screen exists when the engine starts and outlives it at
    // teardown.
    VirtualScreen screen;
    Engine engine{{.dataFolder = data.Get(), .headset = std::make_shared<DeskHeadset>()}};
};

TEST_F(DeskRing, TheMouseDragsTheTimeRound) {
    ASSERT_TRUE(Soon([] { return SDL_GetKeyboardFocus() != nullptr; }));
    QlorSettings& settings = QlorSettings::Root();
    const std::int64_t start = DateTime(2021, 3, 20, 12).Ticks();
    settings.newFlight.dateTime = start;
    screen.Do("mousemove " + Pixel(90, 20) + " mousedown 1");
    RunFrames(10);
    // The drag ends 30 degrees short of the press at 90. The last position is sent twice because
    // the time follows a drag one sample late.
    for (float azimuth : {85.0f, 75.0f, 65.0f, 60.0f, 60.0f}) {
        screen.Do("mousemove " + Pixel(azimuth, 24));
        RunFrames(5);
    }
    screen.Do("mouseup 1");
    RunFrames(5);
    // Thirty degrees back, to within a few pixels.
    EXPECT_NEAR(double(settings.newFlight.dateTime - start) / kTicksPerSecond, -86164.0905 * 30 / 360, 30);
}

}  // namespace
}  // namespace qlor
