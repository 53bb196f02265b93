/*
 * Gives a multi-function page a set of flight values, has it tessellate at once, and reads back
 * the texts and glyphs it queued by their place. Most checks use the fixture's page, which needs
 * neither a scene object nor a camera, since the queue alone is examined. The last test builds a
 * second page inside a scene instead, because refreshing and rendering depend on running frames.
 */
#include "displays/multi_function_page.h"

#include <gtest/gtest.h>

#include "displays/page_test_support.h"
#include "engine/render/components/camera.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/resources/texture.h"
#include "engine/render/shading/material.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

std::shared_ptr<const glyph::GlyphsDefinition> Atlas() {
    // The glyphs need no material here, as the fixture's page is tessellated but not rendered.
    return std::make_shared<const glyph::GlyphsDefinition>(glyph::CockpitGlyphs(nullptr));
}

/// One frame of the page for `values`, queued and tessellated.
class MultiFunctionPageTest : public EngineTest {
protected:
    void Show(const PrimaryFlightDisplay& values) {
        // Replaces the whole set of values: fields that a test doesn't name fall back to their
        // defaults and keep nothing from the previous call.
        page.Current = values;
        page.TessellateNow();
    }
    std::string At(float x, float y) const { return TextAt(page, {x, y}); }
    /// Where the page put its first glyph `c` on page 0.
    float2 Symbol(char c) const {
        for (const QueuedText& text : QueuedTexts(page))
            if (text.text == std::string(1, c) && text.page == 0) return text.at;
        // NaN fails any EXPECT_NEAR, so a missing glyph can't pass for one at some real place.
        return float2(NAN);
    }

    MultiFunctionPage page{{.glyphs = Atlas(), .Animate = false}, {}};
};

TEST_F(MultiFunctionPageTest, WritesItsReadoutsAndBoxes) {
    // Rounding differs between readouts, so each needs its own case: a vertical speed of -204.5
    // goes away from zero to -205, while an airspeed of 124.5 goes to the even 124. Angles wrap
    // before they are rounded: -10 becomes 350, yet 359.6 reads 360 and not 000.
    const struct {
        PrimaryFlightDisplay values;
        float x, y;
        std::string shown;
    } cases[] = {
        {{.Roll = -10}, 0.32f, 0.8f, "R 350"},
        {{.Pitch = 5.4f}, 0.32f, 0.74f, "P 005"},
        {{.Heading = 359.6f}, 0.32f, 0.68f, "Y 360"},
        {{.Altitude = 9999}, 0.61f, 0.25f, "9999"},
        {{.Altitude = 10000}, 0.61f, 0.25f, "10k"},
        {{.AltitudeDot = 1600}, 0.81f, 0.25f, "2"},
        {{.AltitudeDot = -204.5f}, 0.81f, 0.25f, "-205"},
        {{.Velocity = 299.64f}, -0.83f, 0.25f, "299.6"},
        {{.Velocity = 612}, -0.83f, 0.25f, "612"},  // above 500 the centre is whole knots
        {{.Alpha = 3.85f}, -0.63f, 0.25f, "3.8"},   // tenths, halves to even
        {{.KEAS = 13319}, -0.925f + 0.19f - 0.016f, -0.32f + 0.1125f, "13319"},
        {{.KEAS = 124.5f}, -0.925f + 0.19f - 0.016f, -0.32f + 0.1125f, "124"},
        {{.Beta = -0.05f}, -0.725f + 0.19f - 0.016f, -0.32f + 0.1125f, "-0.1"},
        {{.Acceleration = 1.04f}, -0.65f + 0.19f - 0.016f, -0.6f + 0.1125f, "1.0g"},
    };
    for (const auto& c : cases) {
        Show(c.values);
        EXPECT_EQ(At(c.x, c.y), c.shown) << c.shown;
    }
    // The last case set nothing but Acceleration, so this text doesn't come from a value given by
    // the test.
    EXPECT_EQ(At(0.45f + 0.19f - 0.016f, -0.6f + 0.0375f), "124.3");
}

TEST_F(MultiFunctionPageTest, MovesTheSpeedScaleByHalfALabelAtHalfASteps) {
    // The centre row is at 0.27, only 0.02 above the speed readout at 0.25 in the same column;
    // TextAt tells them apart because it accepts less than 0.0001. Rows are 0.2 apart and 50 knots
    // from one to the next.
    const float centre = -0.15f + 0.02f + 0.4f, x = -0.83f;
    Show({.Velocity = 0});
    EXPECT_EQ(At(x, centre), "0");
    // An empty string means that the row was queued without a label; a row not queued at all would
    // give "(none)".
    EXPECT_EQ(At(x, centre - 0.2f), "");  // no negative speeds
    EXPECT_EQ(At(x, centre + 0.2f), "50");
    Show({.Velocity = 125});  // 2.5 rounds to 2: the 100 row half a step down, and the rows step on from it
    EXPECT_EQ(At(x, centre - 0.1f), "100");
    EXPECT_EQ(At(x, centre + 0.1f), "150");
    EXPECT_EQ(At(x, centre - 0.3f), "50");
}

TEST_F(MultiFunctionPageTest, PlacesTheFlightDirectorSymbols) {
    Show({.Alpha = 10, .Beta = 0, .glideslopeError = 1, .bankError = 1});
    EXPECT_NEAR(Symbol('}').x, 0, 1e-6f);
    EXPECT_NEAR(Symbol('}').y, 0.4542f, 1e-4f);
    // The next bank check puts -0.2 at -0.1, half its value. At that rate 1 would land at 0.5, so
    // 0.3 is where the mark stops.
    EXPECT_NEAR(Symbol('.').x, 0.3f, 1e-6f);  // the bank mark at its limit
    Show({.bankError = -0.2f});
    EXPECT_NEAR(Symbol('.').x, -0.1f, 1e-6f);
    // The glideslope mark is found as the last text queued, so anything the page draws after it
    // would break these checks.
    const auto marks = QueuedTexts(page);
    EXPECT_NEAR(marks.back().at.y, 0.35f, 1e-6f);  // the glideslope mark, level
    Show({.glideslopeError = 1});
    EXPECT_NEAR(QueuedTexts(page).back().at.y, 0.05f, 1e-6f);  // high: the mark moves down
}

TEST_F(MultiFunctionPageTest, EveryCharacterOfAnyFrameIsInItsPage) {
    // What is drawn isn't compared; a run passes if tessellating its random values throws nothing.
    for (int i = 0; i < 50; ++i) EXPECT_NO_THROW(Show(PrimaryFlightDisplay::GenerateRandom())) << i;
    EXPECT_NO_THROW(Show({.Velocity = 1e6f, .Altitude = -1e6f, .KEAS = -1, .AltitudeDot = 1e5f}));
}

TEST_F(MultiFunctionPageTest, RendersAndRefreshesItsValuesOnEvenFramesOnly) {
    SceneObject& object = SceneObject::Create("Page");
    Camera& camera = object.Add<Camera>(
        {.cullingMask = 0, .target = std::make_shared<RenderTexture>(RenderTextureOptions{.width = 8, .height = 8})});
    auto atlas = std::make_shared<glyph::GlyphsDefinition>(glyph::CockpitGlyphs(MakeUnlitMaterial(kWhite)));
    const auto white = MakeUnlitMaterial(kWhite);
    const auto mesh = std::make_shared<Mesh>();
    // Hides the fixture's page of the same name. It has no orbiter to read and leaves Animate at
    // its default, yet its values are expected to change.
    MultiFunctionPage& page =
        object.Add<MultiFunctionPage>(MultiFunctionPage::Setup{.glyphs = atlas},
                                      MultiFunctionPage::Meshes{mesh, mesh, mesh, mesh, white, white, white, white});
    ASSERT_TRUE(page.InstrumentBackground());
    EXPECT_GT(page.InstrumentBackground()->Data().indices.size(), 0u);
    RunFrames(3);
    // Four frames in a row hold two even and two odd ones, whichever comes first.
    for (int i = 0; i < 4; ++i) {
        const PrimaryFlightDisplay before = page.Current;
        RunFrames(1);
        const bool even = Time::Frame() % 2 == 0;
        EXPECT_EQ(camera.IsEnabled(), even) << Time::Frame();
        EXPECT_EQ(page.Current != before, even) << Time::Frame();
    }
}

}  // namespace
}  // namespace qlor
