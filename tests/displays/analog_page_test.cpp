/*
 * Sets display values on an instrument page and checks what it queues: fills, labels and ticks of
 * its moving tapes, found by position and text. Show replaces the values and tessellates at once,
 * after which the helpers search the command queue, so most tests here need no frames. The last
 * test puts an animated page into the scene and reads the rotations it gives its instruments.
 */
#include "displays/analog_page.h"

#include <gtest/gtest.h>

#include "displays/page_test_support.h"
#include "engine/render/shading/material.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

constexpr Color kPrimary{1, 0.7f, 0.2f, 1}, kBackground{0.01f, 0.01f, 0.01f, 1};

class AnalogPageTest : public EngineTest {
protected:
    void Show(const PrimaryFlightDisplay& values) {
        // The whole record is replaced, so a field that a test does not name returns to its
        // default rather than keeping the previous case's value.
        page.Current = values;
        page.TessellateNow();
    }
    /// The texts queued inside the tape whose frame's lower left corner is (x, y) and whose width is w.
    std::vector<QueuedText> TapeTexts(float x, float y, float w) const {
        std::vector<QueuedText> inside;
        for (const QueuedText& text : QueuedTexts(page))
            if (text.page == 1 && text.at.x >= x && text.at.x <= x + w && text.at.y > y) inside.push_back(text);
        return inside;
    }
    /// The filled rectangles as (y, height) of the tape at x.
    std::vector<float2> Fills(float x) const {
        std::vector<float2> fills;
        // x is compared exactly, so a caller has to pass the very float that the page queues.
        for (const glyph::Command& cmd : page.Queue().Commands())
            if (cmd.type == glyph::Command::Type::FILL_RECT && cmd.vector0.x == x)
                fills.push_back({cmd.vector0.y, cmd.vector1.y});
        return fills;
    }

    AnalogPage page{{.glyphs = std::make_shared<const glyph::GlyphsDefinition>(glyph::CockpitGlyphs(nullptr)),
                     .PrimaryColor = kPrimary,
                     .BackgroundColor = kBackground,
                     .Animate = false},
                    {}};
};

TEST_F(AnalogPageTest, FillsTheValuesBelowZeroAndDrawsTheScaleThereInTheBackgroundColour) {
    const float x = -0.96f, y = -0.7f, w = 0.15f, h = 1.6f, index = y + h / 2;
    const struct {
        float alpha;
        bool filled;
    } cases[] = {{0, true}, {-50, true}, {50, false}};
    for (const auto& c : cases) {
        Show({.Alpha = c.alpha});
        const std::vector<float2> fills = Fills(x);
        ASSERT_EQ(fills.size(), c.filled ? 1u : 0u) << c.alpha;
        if (c.filled) {
            // The fill runs from the tape's foot to the zero mark. At 0 that is half the tape,
            // 0.8; at -50 it is 0.8 + 2 = 2.8, taller than the tape; at 50 it would be -1.2, so
            // none is queued.
            EXPECT_NEAR(fills[0].y, h / 2 - c.alpha / 5 * 0.2f, 1e-5f);
        }
        // Five units of Alpha take 0.2 of the page. With the index at 0.1, zero lies at 0.1 for 0,
        // at 2.1 for -50 and at -1.9 for 50.
        const float zero = index - c.alpha / 5 * 0.2f;
        for (const QueuedText& text : TapeTexts(x, y, w)) {
            const bool above = text.at.y > zero;
            EXPECT_EQ(text.color, above ? kPrimary : kBackground) << c.alpha << " " << text.text << " " << text.at.y;
        }
    }
}

TEST_F(AnalogPageTest, LabelsRowsFromTheRoundedValue) {
    Show({.Mach = 0.9f});  // 4.5 rounds to 4
    const float machLabel = -0.9f + 0.02f + 0.9f - 0.5f * 0.2f;
    EXPECT_EQ(TextAt(page, {-0.59f + 0.125f, machLabel}), "0.8");
    Show({.Altitude = 12400});  // the FT tape: 5,000 ft each 0.4
    // 12,400 / 5,000 is 2.48, which rounds to row 2, the 10k label. It sits 0.48 of a row below
    // the index, and its neighbours lie one whole row away.
    const float x = 0.88f, row0 = -0.9f + 0.02f + 0.9f - 0.48f * 0.4f;
    EXPECT_EQ(TextAt(page, {x, row0}), "10k");
    EXPECT_EQ(TextAt(page, {x, row0 + 0.4f}), "15k");
    EXPECT_EQ(TextAt(page, {x, row0 - 0.4f}), "5k");
}

TEST_F(AnalogPageTest, AValuesTickLiesOnTheIndexLine) {
    const struct {
        PrimaryFlightDisplay values;
        float tickX, index;
    } cases[] = {
        {{.Altitude = 10000}, 0.88f, 0},
        {{.AltASL = 25000}, 0.64f, 0},
        {{.Velocity = 285}, -0.32f + 0.26f - 0.02f, 0},
        {{.Alpha = 7}, -0.96f + 0.15f - 0.02f, 0.1f},  // between labels: a subdivision's tick
    };
    for (const auto& c : cases) {
        Show(c.values);
        // Many ticks share a column, so one match at the index height is enough.
        bool onIndex = false;
        for (const QueuedText& text : QueuedTexts(page))
            onIndex |=
                text.text == "-" && std::abs(text.at.x - c.tickX) < 1e-5f && std::abs(text.at.y - c.index) < 1e-5f;
        EXPECT_TRUE(onIndex) << c.tickX;
    }
}

TEST_F(AnalogPageTest, TurnsItsIndicatorsAndCarriesTheNeedle) {
    SceneObject& ball = SceneObject::Create("Ball");
    SceneObject& disk = SceneObject::Create("Disk");
    SceneObject& needle = SceneObject::Create("Needle");
    auto atlas = std::make_shared<const glyph::GlyphsDefinition>(glyph::CockpitGlyphs(MakeUnlitMaterial(kWhite)));
    AnalogPage& analog = SceneObject::Create("Page").Add<AnalogPage>(
        AnalogPage::Setup{.glyphs = atlas, .Animate = true},
        AnalogPage::Instruments{.AttitudeIndicator = {ball}, .FDpriTickerDisk = {disk}, .FDpriTickerNeedle = {needle}});
    RunSeconds(3);
    // A heading of zero would leave the disk unturned, and the checks below would prove little.
    ASSERT_NE(analog.Current.Heading, 0);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(ball.LocalRotation(), AnalogPage::AttitudeRotation(analog.Current))), 1, 1e-5f);
    // The disk turns about its face by the heading, then leans with the panel.
    const float3 face = disk.LocalRotation() * float3(0, 0, -1);
    // Turning about the face's own axis does not move that axis, so its slope shows the lean
    // alone, whatever the heading.
    EXPECT_NEAR(glm::degrees(std::asin(face.y)), -14.765f, 1e-3f);
    EXPECT_EQ(needle.LocalRotation(), kNoRotation);
}

}  // namespace
}  // namespace qlor
