// Draws the manual's two approach diagrams from the guidance itself, so that they show the paths the game flies: the
// plan view of an overhead approach around the cone, and the altitude profile against the range to go.

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/error.h"
#include "engine/core/files.h"
#include "engine/engine.h"
#include "flight/guidance/glideslope.h"
#include "flight/guidance/hac.h"
#include "flight/guidance/navigation.h"
#include "manual/manual_tools.h"

namespace qlor {
namespace {

using Constants::MetersToFeet;

constexpr float kFeetPerNauticalMile = 6076.12f;
constexpr float kRunwayLengthFt = 15000;
constexpr float kRunwayWidthFt = 300;
/// The example of the plan view: an overhead approach around the left cone, as the menus offer by default.
constexpr float kExampleTurnDeg = 250;
// The same cone goes into the flight plan and gives the drawn centre, spiral and ranges, so the
// two diagrams agree.
const HAC& kExampleHac = HAC::NominalLeft;

// The shapes' `cls` arguments name these classes. `.path` and `.thin` need `fill: none`, since SVG
// otherwise fills the area a polyline spans. The text goes into the document as a format argument,
// not as the format string, so its braces stay single.
const char* const kStyle = R"(<style>
  text { font-family: "DejaVu Sans", "Helvetica", sans-serif; font-size: 13px; fill: #1d2633; }
  .small { font-size: 11px; fill: #4a5566; }
  .title { font-size: 15px; font-weight: bold; }
  .grid { stroke: #d5dbe3; stroke-width: 1; }
  .axis { stroke: #5b6678; stroke-width: 1.2; }
  .path { fill: none; stroke: #d9822b; stroke-width: 3; stroke-linejoin: round; }
  .thin { fill: none; stroke: #2f6db5; stroke-width: 1.5; stroke-dasharray: 6 4; }
  .runway { fill: #3a3f47; }
  .mark { fill: #2f6db5; }
  .end { fill: #d9822b; }
</style>
)";

/// An SVG of `width` by `height` pixels, written piece by piece.
class Svg {
public:
    // Leaves the svg element open for the pieces that follow; Save adds the closing tag to what it
    // writes.
    Svg(int width, int height, std::string_view title) : mWidth(width) {
        mText = fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {0} {1}" width="{0}" height="{1}" )"
                            R"(role="img" aria-label="{2}">)"
                            "\n{3}<rect width=\"{0}\" height=\"{1}\" fill=\"#fbfcfd\"/>\n",
                            width, height, title, kStyle);
    }

    void Line(float2 a, float2 b, std::string_view cls) {
        mText += fmt::format("<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" class=\"{}\"/>\n", a.x, a.y,
                             b.x, b.y, cls);
    }
    // Takes pixels, not feet, and leaves the line open: a closed curve must repeat its first
    // point. The blank after the last point is valid in SVG.
    void Polyline(const std::vector<float2>& points, std::string_view cls) {
        mText += "<polyline class=\"" + std::string(cls) + "\" points=\"";
        for (const float2& p : points) mText += fmt::format("{:.1f},{:.1f} ", p.x, p.y);
        mText += "\"/>\n";
    }
    void Dot(float2 at, std::string_view cls, float radius = 5) {
        mText += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"{}\" class=\"{}\"/>\n", at.x, at.y, radius, cls);
    }
    // Unlike a polyline, it joins the last point to the first by itself.
    void Polygon(const std::vector<float2>& points, std::string_view cls) {
        mText += "<polygon class=\"" + std::string(cls) + "\" points=\"";
        for (const float2& p : points) mText += fmt::format("{:.1f},{:.1f} ", p.x, p.y);
        mText += "\"/>\n";
    }
    /// `anchor` is "start", "middle" or "end".
    void Text(float2 at, std::string_view text, std::string_view anchor = "start", std::string_view cls = "") {
        // The text goes in as it stands, so `&` and `<` would have to come escaped. `at.y` is the
        // baseline, which is why callers add about 4 pixels to centre a label on a point.
        mText += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"{}\"{}>{}</text>\n", at.x, at.y, anchor,
                             cls.empty() ? "" : fmt::format(" class=\"{}\"", cls), text);
    }
    int Width() const { return mWidth; }

    void Save(const Path& path) { SaveFile(path, mText + "</svg>\n"); }

private:
    std::string mText;
    int mWidth;
};

/// A linear map from a rectangle of feet onto a rectangle of pixels, y turned so that up is up.
struct Frame {
    // The values at the left and bottom edges, then at the right and top ones. `minFt.x` may be
    // the larger, which mirrors the x axis, but the two must differ on each axis, as their
    // difference is a divisor.
    float2 minFt, maxFt;
    float2 topLeft, size;  ///< pixels

    float2 operator()(float2 ft) const {
        const float2 t = (ft - minFt) / (maxFt - minFt);
        // SVG's y grows downward: with a top of 44 and a height of 250, the highest altitude lands
        // at 44 and the ground at 294. Points outside the rectangle are not clipped.
        return {topLeft.x + t.x * size.x, topLeft.y + (1 - t.y) * size.y};
    }
};

// Rounds to a whole number and groups its digits by three: 15000 gives "15,000".
std::string Thousands(float value) {
    const int whole = int(std::lround(value));
    // The sign is put back at the end; left among the digits, -250 would become "-,250".
    std::string digits = std::to_string(std::abs(whole));
    // Works from the right, so that an inserted comma does not shift the places still to come.
    // 1234567 gets its commas at 4 and then at 1.
    for (int i = int(digits.size()) - 3; i > 0; i -= 3) digits.insert(size_t(i), ",");
    return (whole < 0 ? "-" : "") + digits;
}

// Plan view
// ------------------------------------------------------------------------------------------------------------

struct PlannedPath {
    float2 start, entry;
    std::vector<float2> spiral;  ///< from the entry to the exit
};

PlannedPath PlanExample() {
    const FlightPlan plan{.hac = kExampleHac,
                          .interceptAngle = kExampleTurnDeg,
                          .startDateTime = DateTime(2024, 6, 10, 17),
                          .latitude = 28.6149f,
                          .longitude = -80.6944f};
    Navigation navigation(plan, Pose{});
    // Only x and z make the ground plan; y is the height and is dropped.
    const float3 startFt = navigation.InitializeVehicle().pose.position * MetersToFeet;
    PlannedPath path{.start = {startFt.x, startFt.z}};
    // Counts the angle still to turn down to 0, the exit: 250 in steps of 2 gives 126 points. An
    // odd angle would stop at 1, short of the exit, and a negative one would leave no point for
    // `front()` below.
    for (int psi = int(kExampleTurnDeg); psi >= 0; psi -= 2)
        path.spiral.push_back(kExampleHac.Center() + float2(kExampleHac.ComputeSpiral(float(psi))));
    path.entry = path.spiral.front();
    return path;
}

/// A label at a cone's turn angle, beside the spiral on its outside.
void TurnMark(Svg& svg, const Frame& frame, float psi, std::string_view text) {
    const float2 at = kExampleHac.Center() + float2(kExampleHac.ComputeSpiral(psi));
    const float2 outward = normalize(at - kExampleHac.Center());
    svg.Dot(frame(at), "mark", 4);
    // The 3500 is in feet and added before the mapping, so the gap to the spiral scales with the
    // drawing; the 4 is in pixels.
    const float2 label = frame(at + outward * 3500.0f);
    // On the left side the text ends at its point, so that it runs away from the spiral.
    svg.Text(label + float2(0, 4), text, outward.x < 0 ? "end" : "start", "small");
}

void DrawPlan(const Path& target) {
    const PlannedPath path = PlanExample();
    const float2 centre = kExampleHac.Center();
    // The ground's origin is the runway's centre and y runs along the runway in the landing
    // direction, so the aim point, short of the centre, has a negative y.
    const float aimY = -Glideslope::kAimPointFt;
    const float halfLength = kRunwayLengthFt / 2, halfWidth = kRunwayWidthFt / 2;

    float2 minFt{-halfWidth, -halfLength}, maxFt{halfWidth, halfLength};
    // The comma joins two assignments, so every point widens both corners.
    for (const float2& p : path.spiral) minFt = min(minFt, p), maxFt = max(maxFt, p);
    // Room for the labels, most of them on the right.
    minFt = min(minFt, path.start) - float2(9000, 4000);
    maxFt = max(maxFt, path.start) + float2(22000, 3000);
    // One scale serves both axes, or the circles would turn into ellipses. The width is fixed at
    // 640 pixels and the height follows: 80,000 ft across would give 0.008 pixels per foot.
    const float scale = 640 / (maxFt.x - minFt.x);
    const float2 pixels = (maxFt - minFt) * scale;
    // Leaves 20 pixels at either side, 40 above for the title and 30 below for the note on the
    // grid.
    Svg svg(int(pixels.x) + 40, int(pixels.y) + 70, "Plan view of an overhead approach");
    const Frame frame{minFt, maxFt, {20, 40}, pixels};

    svg.Text({20, 24},
             fmt::format("An overhead approach, {0:.0f}° around the left cone, seen from above", kExampleTurnDeg),
             "start", "title");
    // A grid of 2 nautical miles, from the runway's centre.
    const float grid = 2 * kFeetPerNauticalMile;
    // Starts six steps, or 12 nautical miles, left of the runway's centre and skips the lines
    // outside the picture. A picture reaching further left would need a lower start.
    for (int i = -6; i * grid <= maxFt.x; ++i)
        if (i * grid >= minFt.x) svg.Line(frame({i * grid, minFt.y}), frame({i * grid, maxFt.y}), "grid");
    for (int i = -6; i * grid <= maxFt.y; ++i)
        if (i * grid >= minFt.y) svg.Line(frame({minFt.x, i * grid}), frame({maxFt.x, i * grid}), "grid");

    // The cone's base circle, and the minimum entry point's circle closer in.
    std::vector<float2> base, minimum;
    // Includes 360 as well as 0, since a polyline closes only if its first point comes again.
    for (int degrees = 0; degrees <= 360; degrees += 4) {
        const float a = float(degrees) * kDegToRad;
        const float2 around{std::cos(a), std::sin(a)};
        base.push_back(frame(centre + around * HAC::rf));
        // Both circles have the radius `HAC::rf`; only their centres differ.
        minimum.push_back(frame(HAC::MinimumLeft.Center() + around * HAC::rf));
    }
    // SVG paints in document order: the grid and the circles come first, then the path, and the
    // runway and the marks on top.
    svg.Polyline(base, "thin");
    svg.Polyline(minimum, "thin");
    svg.Dot(frame(centre), "mark", 3);
    svg.Text(frame(centre) + float2(8, 4), "cone's centre", "start", "small");
    svg.Text(frame(HAC::MinimumLeft.Center() + float2(-4000, 8000)), "the minimum entry point's cone", "middle",
             "small");

    // The flown path: the straight line to the entry, the spiral, the final.
    std::vector<float2> flown{frame(path.start)};
    for (const float2& p : path.spiral) flown.push_back(frame(p));
    // The last leg runs straight from the end of the spiral to the aim point.
    flown.push_back(frame({0, aimY}));
    svg.Polyline(flown, "path");

    // The width is six times the true one, 1,800 ft instead of 300, since at 0.008 pixels per foot
    // the true one would be about 2 pixels. The length is to scale.
    svg.Polygon({frame({-halfWidth * 6, -halfLength}), frame({halfWidth * 6, -halfLength}),
                 frame({halfWidth * 6, halfLength}), frame({-halfWidth * 6, halfLength})},
                "runway");
    svg.Text(frame({halfWidth * 6, 0}) + float2(8, -4), "runway, 15,000 ft,", "start", "small");
    svg.Text(frame({halfWidth * 6, 0}) + float2(8, 10), "landing upward", "start", "small");
    svg.Dot(frame({0, aimY}), "end", 4);
    svg.Text(frame({0, aimY}) + float2(-10, 4), "aim point", "end", "small");

    svg.Dot(frame(path.start), "end", 6);
    svg.Text(frame(path.start) + float2(10, -8), "start: 35 s before the cone");
    svg.Dot(frame(path.entry), "mark", 5);
    svg.Text(frame(path.entry) + float2(10, 14), fmt::format("entry, {0:.0f}° to turn", kExampleTurnDeg));
    for (const float psi : {180.0f, 90.0f}) TurnMark(svg, frame, psi, fmt::format("{0:.0f}° to go", psi));
    // The exit is marked on the runway's line level with the cone's centre, not at the spiral's
    // last point.
    svg.Dot(frame({0, centre.y}), "mark", 5);
    svg.Text(frame({0, centre.y}) + float2(10, -4), "exit, on the centreline");
    svg.Text(frame({0, centre.y}) + float2(10, 12), "7 nmi from the runway's centre", "start", "small");
    // The final's length is the centre's distance from the runway's centre less the aim point's:
    // 42,000 ft and 6,000 ft would give 36,000 ft. The label sits halfway along.
    svg.Text(frame({0, (centre.y + aimY) / 2}) + float2(10, 4),
             fmt::format("final, {0} ft", Thousands(std::abs(centre.y) - Glideslope::kAimPointFt)));

    svg.Text({20, pixels.y + 62}, "Grid: 2 nautical miles. The runway is drawn six times its width.", "start", "small");
    svg.Save(target);
}

// Profile
// --------------------------------------------------------------------------------------------------------------

struct ProfilePanel {
    float rangeFt, altitudeFt;  ///< the panel's extent
    float rangeStepFt, altitudeStepFt;
    float top;  ///< pixels
};

// Draws the grid with its labels, the glideslope and the runway, and returns the mapping, with
// which the caller places notes on the same panel.
Frame DrawAxes(Svg& svg, const ProfilePanel& panel, float height) {
    // Range grows to the left, as the orbiter flies from left to right toward the runway.
    const Frame frame{
        {panel.rangeFt, 0}, {-3000, panel.altitudeFt}, {70, panel.top}, {float(svg.Width()) - 100, height}};
    for (int i = 0; i * panel.rangeStepFt <= panel.rangeFt; ++i) {
        const float r = i * panel.rangeStepFt;
        svg.Line(frame({r, 0}), frame({r, panel.altitudeFt}), "grid");
        // A panel of more than 30,000 ft is labelled in whole nautical miles, so its range step
        // should be a whole number of them; a shorter one is labelled in feet.
        const std::string label =
            panel.rangeFt > 30000 ? fmt::format("{0:.0f}", r / kFeetPerNauticalMile) : Thousands(r);
        svg.Text(frame({r, 0}) + float2(0, 16), label, "middle", "small");
    }
    for (int i = 0; i * panel.altitudeStepFt <= panel.altitudeFt; ++i) {
        const float a = i * panel.altitudeStepFt;
        svg.Line(frame({panel.rangeFt, a}), frame({-3000, a}), "grid");
        svg.Text(frame({panel.rangeFt, a}) + float2(-6, 4), Thousands(a), "end", "small");
    }
    svg.Line(frame({panel.rangeFt, 0}), frame({-3000, 0}), "axis");
    std::vector<float2> slope;
    constexpr int kSamples = 600;
    // Samples from the far end to the aim point, 601 points in all: about 183 ft apart over
    // 110,000 ft and 33 ft over 20,000 ft.
    for (int i = kSamples; i >= 0; --i) {
        const float r = panel.rangeFt * float(i) / kSamples;
        const float altitude = Glideslope::ComputeAltitude(r);
        // Leaves out points above the panel, so in the close-up the path comes in near the top
        // edge rather than running over the title.
        if (altitude <= panel.altitudeFt) slope.push_back(frame({r, altitude}));
    }
    svg.Polyline(slope, "path");
    // A strip 1.2% of the panel's height, or 3 pixels of 250, from the threshold to the right
    // edge. Negative ranges lie past the aim point.
    svg.Polygon({frame({Glideslope::runwayThreshold, 0}), frame({-3000, 0}), frame({-3000, panel.altitudeFt * 0.012f}),
                 frame({Glideslope::runwayThreshold, panel.altitudeFt * 0.012f})},
                "runway");
    return frame;
}

// Takes the altitude from the same function as the curve, so the dot sits on it. The range must
// lie within the panel. The offset is in pixels, positive y downward, and a negative x makes the
// text end at its point.
void Note(Svg& svg, const Frame& frame, float rangeFt, std::string_view text, float2 offset) {
    const float2 at = frame({rangeFt, Glideslope::ComputeAltitude(rangeFt)});
    svg.Dot(at, "mark", 4);
    svg.Text(at + offset, text, offset.x < 0 ? "end" : "start");
}

void DrawProfile(const Path& target) {
    const float height = 250;
    Svg svg(900, 712, "Altitude profile of the approach");
    // The range is measured along the path: the final from the cone's exit to the aim point plus
    // the way round the cone for the turn. The exit's note below uses the final alone.
    const float entryRange =
        std::abs(kExampleHac.centerY) - Glideslope::kAimPointFt + HAC::ComputeHacTurnRange(kExampleTurnDeg);

    svg.Text({20, 24}, "The whole approach: altitude in feet against the distance to the aim point in nautical miles",
             "start", "title");
    // 110,000 ft is 18.1 nautical miles, so the labels run from 0 to 18 in steps of 2.
    const Frame whole = DrawAxes(svg, {110000, 35000, 2 * kFeetPerNauticalMile, 5000, 44}, height);
    Note(svg, whole, 100000, "15° glide toward the cone, 270 KEAS", {8, -12});
    Note(svg, whole, Glideslope::xA, "transition begins", {10, 22});
    Note(svg, whole, entryRange, fmt::format("cone entry of a {0:.0f}° turn", kExampleTurnDeg), {10, 26});
    Note(svg, whole, Glideslope::xT,
         fmt::format("20° outer glideslope from {0} ft, 300 KEAS", Thousands(Glideslope::yT)), {8, -8});
    Note(svg, whole, std::abs(kExampleHac.centerY) - Glideslope::kAimPointFt, "cone exit (nominal)", {10, 4});

    svg.Text({20, 370}, "The last 3 nautical miles: altitude and distance to the aim point in feet", "start", "title");
    // Begins at 390, below the first panel, which ends at 294 with its labels at 310. This one
    // ends at 640, which leaves room in the 712 pixels for the captions under its axis.
    const Frame last = DrawAxes(svg, {20000, 4500, 2000, 500, 390}, height);
    Note(svg, last, 17000, "outer glideslope, 20°", {12, 6});
    Note(svg, last, Glideslope::xPreflare,
         fmt::format("pull-up from {0} ft: a circle of {1} ft radius", Thousands(Glideslope::yPreflare),
                     Thousands(Glideslope::r)),
         {10, -6});
    Note(svg, last, Glideslope::xHit,
         fmt::format("{0} ft: onto the 1.5° inner glideslope", Thousands(Glideslope::yHit)), {10, -10});
    // The two captions sit at different depths below the range labels, because 1,000 ft is only
    // about 35 pixels here and side by side they would overlap.
    svg.Text(last({Glideslope::runwayThreshold, 0}) + float2(0, 32), "threshold", "middle", "small");
    svg.Text(last({0, 0}) + float2(0, 48), "aim point, 1,000 ft past the threshold", "middle", "small");
    svg.Save(target);
}

}  // namespace

// Expects the folder alone, without the program's or the command's name, and throws before an
// engine is started if the count is wrong.
void MakeDiagrams(std::span<char*> arguments) {
    if (arguments.size() != 1) throw ArgumentError("Give the folder for the diagrams");
    const Path folder = arguments[0];
    // Navigation reads the simulated clock, which an engine keeps.
    const TemporaryFolder data;
    // Declared after its data folder and so destroyed before it, and it has to live until both
    // diagrams are drawn.
    const Engine engine({.dataFolder = data.Get()});
    DrawPlan(folder / "approach-plan.svg");
    DrawProfile(folder / "approach-profile.svg");
}

}  // namespace qlor
