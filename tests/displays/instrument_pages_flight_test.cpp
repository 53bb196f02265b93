/*
 * Brings an orbiter model down below 5000 ft and checks that two instrument pages hold the values
 * the model hands out, first in flight and then in replay. Both pages read the fixture's one
 * model, so a single collected copy can be compared with both. The comparisons come straight after
 * an even frame, because the multi-function page takes its values on those; a further frame
 * between collecting and comparing could let the copy fall behind the pages.
 */
#include <gtest/gtest.h>

#include "displays/analog_page.h"
#include "displays/multi_function_page.h"
#include "displays/page_test_support.h"
#include "engine/core/format.h"
#include "engine/render/components/camera.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/resources/texture.h"
#include "engine/render/shading/material.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "flight/orbiter_model.h"
#include "support/flight_fixture.h"

namespace qlor {
namespace {

using enum QlorSettings::SimState;

/// A FINAL autoland with both pages reading the orbiter, each rendered by a camera of its own.
class InstrumentPagesFlightTest : public FlightFixture {
protected:
    InstrumentPagesFlightTest() {
        auto atlas = std::make_shared<glyph::GlyphsDefinition>(glyph::CockpitGlyphs(MakeUnlitMaterial(kWhite)));
        const auto material = MakeUnlitMaterial(kWhite);
        const auto mesh = std::make_shared<Mesh>();
        mfd = &AddPageObject("MFD").Add<MultiFunctionPage>(
            MultiFunctionPage::Setup{.glyphs = atlas, .Orbiter = vehicle.model, .Animate = false},
            MultiFunctionPage::Meshes{mesh, mesh, mesh, mesh, material, material, material, material});
        analog = &AddPageObject("Analog").Add<AnalogPage>(
            AnalogPage::Setup{.glyphs = atlas, .Orbiter = vehicle.model, .Animate = false}, AnalogPage::Instruments{});
    }

    static SceneObject& AddPageObject(const char* name) {
        SceneObject& object = SceneObject::Create(name);
        // Each page object gets a camera and a small target of its own, so neither page depends on
        // the other being drawn.
        object.Add<Camera>({.cullingMask = 0,
                            .target = std::make_shared<RenderTexture>(RenderTextureOptions{.width = 8, .height = 8})});
        return object;
    }

    /// What the page shows in the centre of its altitude tape, queued after the frame that took the values.
    std::string AltitudeShown() { return TextAt(*mfd, {0.61f, 0.25f}); }
    /// Runs until an even frame, on which the multi-function page takes the values and queues them.
    void RunToEvenFrame() {
        // At least one frame runs, so a call made on an even frame still gets new values: from
        // frame 10 it goes to 11 and on to 12, from 11 it stops at 12.
        RunFrames(1);
        if (Time::Frame() % 2 != 0) RunFrames(1);
    }
    static std::string AltitudeText(float feet) {
        // Above 9999 ft the text is in whole thousands: 9999 gives "9999", 12400 gives "12k".
        return feet > 9999 ? Format("{0:0}k", feet * 0.001f) : Format("{0:0}", feet);
    }

    // Set in the constructor; both pages belong to their scene objects, not to the fixture.
    MultiFunctionPage* mfd = nullptr;
    AnalogPage* analog = nullptr;
};

TEST_F(InstrumentPagesFlightTest, ShowTheFlightAndItsReplay) {
    StartFlight();
    RunFrames(1);
    ASSERT_TRUE(FlyUntil([&] { return Model().outputChannels.AltitudeFt < 5000; }, 200));
    RunToEvenFrame();
    const PrimaryFlightDisplay flown = Model().CollectPrimaryFlightDisplay();
    EXPECT_EQ(mfd->Current, flown);
    EXPECT_EQ(analog->Current, flown);
    EXPECT_LT(flown.Altitude, 5000);
    EXPECT_EQ(AltitudeShown(), AltitudeText(flown.Altitude));
    // nearbyint takes halves to the even number in the default rounding mode, so 124.5 reads 124.
    EXPECT_EQ(TextAt(*mfd, {-0.925f + 0.19f - 0.016f, -0.32f + 0.1125f}),
              Format("{0}", static_cast<int>(std::nearbyint(flown.KEAS))));
    EXPECT_NEAR(flown.KEAS, Model().outputChannels.EquivalentAirspeedKts, 1e-3f);

    ASSERT_TRUE(Model().HasReplay());
    Settings().gameState = REPLAY_RUNNING;  // from the start, far above
    RunSeconds(2);
    RunToEvenFrame();
    const PrimaryFlightDisplay replayed = Model().CollectPrimaryFlightDisplay();
    // The margin of 1000 ft rules out pages that still show the last values flown.
    EXPECT_GT(replayed.Altitude, flown.Altitude + 1000);
    EXPECT_EQ(mfd->Current, replayed);
    EXPECT_EQ(analog->Current, replayed);
    EXPECT_EQ(AltitudeShown(), AltitudeText(replayed.Altitude));
}

}  // namespace
}  // namespace qlor
