/*
 * Draws the page from one set of values. `Bake` records the parts that don't change in a mesh,
 * `OnUpdate` takes new values on the frames that are rendered, `PreRender` draws the instrument
 * meshes and then the baked one, and `Render` queues the texts, tapes and symbols. Colour,
 * character page and clip window carry over from one drawing call to the next, so the order of
 * calls matters, and some calls rely on what a helper left set.
 */
#include "displays/multi_function_page.h"

#include <cmath>

#include "engine/core/error.h"
#include "engine/render/components/camera.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/shading/material.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"

namespace qlor {
namespace {

using float2x3 = glyph::float2x3;
using enum glyph::HorizontalAlignment;

float2x3 T(float x, float y) { return float2x3::Translation(x, y); }

constexpr float kPi32 = 3.1415927f;
constexpr float kTapeY = -0.15f, kTapeWidth = 0.18f, kTapeHeight = 0.9f;
// Left edges of the four tapes, used by `Bake` for the white strips and by `DrawTapes` for what
// moves over them, so that the two stay aligned.
constexpr float kTapeX[] = {-0.92f, -0.72f, 0.52f, 0.72f};

float4x4 Placed(float3 position, const quaternion& rotation, float3 scale) {
    return ComposeMatrix(position, rotation, scale);
}

/// The tick's x for a tape's grid side.
float TickX(glyph::HorizontalAlignment grid, float x, float w) {
    switch (grid) {
        case RIGHT: return x + w;
        case CENTER: return x + w / 2;
        case LEFT: return x;
    }
    throw OutOfRangeError("_grid: {0} is no side of a tape", static_cast<int>(grid));
}

}  // namespace

// `PreRender` dereferences these meshes and materials without a check, so all eight pointers must
// be set.
MultiFunctionPage::MultiFunctionPage(Setup setup, Meshes meshes)
    : InstrumentPage(std::move(setup)),
      ADIMesh(std::move(meshes.ADIMesh)),
      ADIMaterial(std::move(meshes.ADIMaterial)),
      ADIDialMesh(std::move(meshes.ADIDialMesh)),
      ADIDialMaterial(std::move(meshes.ADIDialMaterial)),
      ADFMesh(std::move(meshes.ADFMesh)),
      ADFMaterial(std::move(meshes.ADFMaterial)),
      ADFBkgndMesh(std::move(meshes.ADFBkgndMesh)),
      ADFBkgndMaterial(std::move(meshes.ADFBkgndMaterial)) {}

void MultiFunctionPage::OnUpdate() {
    Camera& camera = Object().Get<Camera>();
    if (Time::Frame() % 2 != 0) {
        // Returns before `TakeValues`, so `Current` keeps its values through a frame that isn't
        // rendered.
        camera.SetEnabled(false);
        return;
    }
    camera.SetEnabled(true);
    TakeValues(Time::Delta());
}

void MultiFunctionPage::Bake() {
    SetCharPage(0);
    SetColor(BackgroundColor);
    FillRect(-1, -1, 2, 0.2f);
    const auto n = static_cast<float>(MenuTitles.size());
    for (size_t i = 0; i < MenuTitles.size(); ++i) {
        // Spreads the box centres from -0.8 to 0.8: six titles lie 0.32 apart, which leaves 0.02
        // between boxes 0.3 wide. There must be at least two titles, as n - 1 is the divisor.
        PushMatrix(T((2 * float(i) / (n - 1) - 1) * 0.8f, -0.95f));
        SetColor(PrimaryColor);
        // Only the sides and the top are drawn: the open bottom lies at -0.95 - 0.05 = -1, the
        // edge of the page.
        DrawLine(-0.15f, -0.05f, -0.15f, 0.035f, 0);
        DrawLine(0.15f, -0.05f, 0.15f, 0.035f, 0);
        DrawLine(-0.15f, 0.035f, 0.15f, 0.035f, 0);
        SetColor(PrimaryColor);
        DrawString(MenuTitles[i], float2x3::Identity, CENTER, 0.5f);
        PopMatrix();
    }
    DrawString("FLIGHT INSTRUMENT MENU", T(0, -0.88f), CENTER, 0.5f);
    DrawLine(-1, -0.8f, 1, -0.8f, 0);
    SetColor(kWhite);
    // The height is `kTapeHeight` less the 0.1 that `DrawTape` keeps for the title, so the strip
    // fills the tape's clip window exactly. Change the two together.
    for (const float x : kTapeX) FillRect(x, kTapeY, kTapeWidth, 0.8f);
    mInstrumentBackgroundMesh = GetBakedMesh();
}

// Each `SetPass` picks the material for the `DrawMesh` after it, so the pairs must stay together.
// The baked mesh holds glyph geometry and therefore goes with the glyph material; `Bake` must have
// made it before this runs.
void MultiFunctionPage::PreRender() {
    const PrimaryFlightDisplay& v = Current;
    SetPass(*ADFMaterial);
    DrawMesh(*ADFMesh, Placed({0, -0.667f, 0}, FromEuler(v.Heading + 90, 270, 90), float3(0.065f)));
    SetPass(*ADIDialMaterial);
    DrawMesh(*ADIDialMesh, Placed({0, 0.35f, 0}, FromEuler(90, 180, 0), float3(0.093f)));
    SetPass(*ADIMaterial);
    const quaternion ball = FromEuler(-v.Pitch, 0, 0) * FromEuler(0, 0, v.Roll) * FromEuler(0, v.Heading - 90, 0);
    DrawMesh(*ADIMesh, Placed({0, 0.35f, 0}, ball, float3(0.6f)));
    SetPass(*ADFBkgndMaterial);
    DrawMesh(*ADFBkgndMesh, Placed({0, -0.4f, 0}, FromEuler(90, 270, 90), {0.19f, 0.19f, 0.095f}));
    SetPass(*Glyphs->GlyphMaterial);
    DrawMesh(*mInstrumentBackgroundMesh);
}

// `Text` returns a view of one shared buffer, so each statement here formats at most one text. Two
// in one argument list would both end up viewing the same buffer.
void MultiFunctionPage::Render() {
    const PrimaryFlightDisplay& v = Current;
    SetCharPage(2);
    SetColor(kBlack);
    DrawBox(-0.925f, -0.32f, 0.19f, 0.15f, "KEAS", Text("{0}", static_cast<int64_t>(std::nearbyint(v.KEAS))));
    DrawBox(-0.725f, -0.32f, 0.19f, 0.15f, "Beta", Text("{0:0.0}", v.Beta));
    DrawBox(-0.65f, -0.6f, 0.19f, 0.15f, "Nz", Text("{0:0.0}g", v.Acceleration));
    // The needle turns clockwise by 45 degrees per g from straight down at 0 g: 1 g points to the
    // lower left and 4 g straight up (3π/2 - π = π/2). The clamp stops the needle, while the
    // number above it still shows the full value.
    const float a = Clamp(v.Acceleration, -1, 4) * -0.25f * kPi32 + 4.712389f;
    DrawLine(-0.67f, -0.57f, -0.67f + 0.13f * std::cos(a), -0.57f + 0.13f * std::sin(a), 0);
    // `DrawBox` left white and character page 1 set, and the readouts from here to the tapes draw
    // with them.
    DrawString("DAP: Auto", T(-0.5f, 0.82f), RIGHT, 0.5f);
    DrawString("SB: Auto", T(-0.5f, 0.76f), RIGHT, 0.5f);
    // Negative angles are shown from 0 to 360, so a roll of -10 reads 350.
    DrawString(Text("R {0:000}", v.Roll < 0 ? v.Roll + 360 : v.Roll), T(0.32f, 0.8f), LEFT, 0.5f);
    DrawString(Text("P {0:000}", v.Pitch < 0 ? v.Pitch + 360 : v.Pitch), T(0.32f, 0.74f), LEFT, 0.5f);
    DrawString(Text("Y {0:000}", v.Heading), T(0.32f, 0.68f), LEFT, 0.5f);
    DrawString("ATT: LVLH", T(0.7f, 0.8f), CENTER, 0.5f);
    DrawTapes();
    DrawBoxTop(0.45f, -0.6f, 0.19f, 0.15f, "KSC15", "124.3");
    ClearClip();
    SetColor(PrimaryColor);
    SetCharPage(0);
    const float toRadians = kPi32 / 180;
    DrawChar(u'}', T(0.6f * std::sin(v.Beta * toRadians), 0.35f + 0.6f * std::sin(v.Alpha * toRadians)), 0.5f);
    // The marker moves by half the error and stops at 0.3, so errors beyond 0.6 either way look
    // the same.
    DrawChar(u'.', float2x3::TRS(Clamp(0.5f * v.bankError, -0.3f, 0.3f), 0.825f, -90, 0.4f, 0.4f), 0);
    // The sign is turned, so the marker sinks when the craft is high: an error of 0.4 puts it at
    // 0.35 - 0.2 = 0.15.
    DrawChar(u'.', float2x3::TRS(0.475f, 0.35f + Clamp(-0.5f * v.glideslopeError, -0.3f, 0.3f), 0, 0.4f, 0.4f), 0);
}

void MultiFunctionPage::DrawTapes() {
    const PrimaryFlightDisplay& v = Current;
    // Distance from the nearest label in rows, from -0.5 to 0.5. A speed of 130 with step 50
    // rounds to 150 and gives -0.4, so at a spacing of 0.2 the 150 row sits 0.08 above the centre
    // and the 100 row 0.12 below it.
    const auto offset = [](float value, float step) { return (value - RoundValue(value, step)) / step; };
    const float speed = v.Velocity;
    DrawTape(
        "M/VI", LEFT, offset(speed, 50), 0.2f, 2, kTapeX[0], kTapeY, kTapeWidth, kTapeHeight,
        // Each row steps from the centre row's value: rounding every row by itself would show one value on two rows
        // when the speed lies halfway between labels.
        [&](int j) {
            const float label = RoundValue(speed, 50) - 50 * float(j);
            return label < 0 ? std::string_view() : Text("{0:0}", label);
        },
        [&] { return Text(speed > velocityThreshold ? "{0:0}" : "{0:0.0}", speed); });
    const float alpha = v.Alpha;
    // Five ticks to a row of 5 degrees make one tick a degree.
    DrawTape(
        "a", RIGHT, offset(alpha, 5), 0.2f, 5, kTapeX[1], kTapeY, kTapeWidth, kTapeHeight,
        [&](int j) { return Text("{0:0}", RoundValue(alpha, 5) - 5 * float(j)); },
        [&] { return Text("{0:0.0}", std::nearbyint(alpha * 10) * 0.1f); });
    // The labels round thousands of feet to 5, which is the same spacing as the 5000 ft given to
    // `offset`. At 12,300 ft the 10k row lies 0.46 of a row below the centre, which reads 12k.
    const float altitude = v.Altitude;
    DrawTape(
        "H", CENTER, offset(altitude, 5000), 0.2f, 3, kTapeX[2], kTapeY, kTapeWidth, kTapeHeight,
        [&](int j) { return Text("{0:0}k", RoundValue(altitude * 0.001f, 5) - 5 * float(j)); },
        [&] { return altitude > 9999 ? Text("{0:0}k", altitude * 0.001f) : Text("{0:0}", altitude); });
    const float climb = v.AltitudeDot;
    DrawTape(
        "H", CENTER, offset(climb, 50), 0.4f, 3, kTapeX[3], kTapeY, kTapeWidth, kTapeHeight,
        [&](int j) { return Text("{0:0}", RoundValue(climb, 50) - 50 * float(j)); },
        [&] { return Text("{0:0}", climb > 1500 ? climb * 0.001f : climb); });
}

// Row `j` lies `j` spacings below the centre, so `render` must return smaller values for larger
// `j`. The value's box stays still while `offset` slides the ticks and labels behind it.
template <class RenderLabel, class RenderCentre>
void MultiFunctionPage::DrawTape(std::string_view title, HorizontalAlignment grid, float offset, float spacing,
                                 int subdivisions, float x, float y, float w, float h, RenderLabel render,
                                 RenderCentre renderCenter) {
    const float d = spacing, th = h - 0.1f;
    const int m = subdivisions;
    SetCharPage(1);
    SetColor(kWhite);
    DrawString(title, T(x + w / 2, y + h - 0.05f), CENTER, 0.6f);
    // Copied now, because the `render` calls below reuse the buffer that this view may point into.
    mCentre.assign(renderCenter());
    // Set after the title, which lies above the window and would be cut away.
    SetClip(x, y, x + w, y + th);
    SetColor(kBlack);
    const auto n = static_cast<int>(std::nearbyint(th / d));
    // Covers more rows than fit, so that none is missing at the ends while the tape slides, and
    // the clip cuts the surplus. A height of 0.8 at spacing 0.2 gives n = 4, lo = -3 and hi = 3,
    // hence labels from -4 to 3.
    const int lo = (-n - 2) / 2, hi = (n + 2) / 2;
    for (int i = (lo - 1) * m; i <= (hi + 1) * m - 1; ++i)
        DrawChar(u'-', T(TickX(grid, x, w), y + th / 2 - float(i) * d / float(m) - offset * d), 0.6f);
    for (int j = lo - 1; j <= hi; ++j)
        DrawString(render(j), T(x + w / 2, y + 0.02f + th / 2 - float(j) * d - offset * d), CENTER, 0.6f);
    // Drawn after the rows to cover those behind the value, and before the value so as not to hide
    // it.
    SetColor(BackgroundColor);
    FillRect(x + 0.005f, y + th / 2 - 0.04f, w - 0.01f, 0.08f);
    SetColor(kWhite);
    DrawString(mCentre, T(x + w / 2, y + th / 2), CENTER, 0.6f);
    ClearClip();
}

// The framed value takes the upper half and the title the lower. The frame is what remains of a
// white rectangle after a fill inset by 0.004 on each side, so the white one must come first.
void MultiFunctionPage::DrawBox(float x, float y, float width, float height, std::string_view title,
                                std::string_view value) {
    mCentre.assign(value);
    SetCharPage(1);
    SetColor(kWhite);
    FillRect(x, y + height / 2, width, height / 2);
    SetColor(BackgroundColor);
    FillRect(x + 0.004f, y + height / 2 + 0.004f, width - 0.008f, height / 2 - 0.008f);
    SetColor(kWhite);
    DrawString(title, T(x + width / 2 - 0.016f, y + height / 4), CENTER, 0.5f);
    DrawString(mCentre, T(x + width - 0.016f, y + 3 * height / 4), RIGHT, 0.5f);
}

// `DrawBox` turned over: the framed value is in the lower half and the title above it.
void MultiFunctionPage::DrawBoxTop(float x, float y, float width, float height, std::string_view title,
                                   std::string_view value) {
    mCentre.assign(value);
    SetCharPage(1);
    SetColor(kWhite);
    FillRect(x, y, width, height / 2);
    SetColor(BackgroundColor);
    FillRect(x + 0.004f, y + 0.004f, width - 0.008f, height / 2 - 0.008f);
    SetColor(kWhite);
    DrawString(title, T(x + width / 2 - 0.016f, y + 3 * height / 4), CENTER, 0.5f);
    DrawString(mCentre, T(x + width - 0.016f, y + height / 4), RIGHT, 0.5f);
}

}  // namespace qlor
