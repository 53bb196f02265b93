/*
 * Queues drawing commands and checks the triangles, texture coordinates and colours that Execute
 * makes of them. The fixture draws through the GlyphDrawing interface into its own queue, and
 * nothing becomes geometry, nor does a bad command fail, until Execute runs. Vertices are read in
 * drawing order, six to an unclipped glyph, line or rectangle, so the index ranges in the tests
 * follow from the order of the calls.
 */
#include "displays/glyph/command_queue.h"

#include <cmath>

#include <gtest/gtest.h>

#include "displays/glyph/glyph_atlas.h"
#include "engine/core/error.h"

namespace qlor::glyph {
namespace {

// Stands for a side left open when passed to SetClip.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// The rectangles are x, y, width and height. A is twice as wide as B, so a string that advances by
// the wrong glyph's width misses its expected place.
constexpr GlyphRect kA{0, 0, 0.1f, 0.2f}, kB{0.1f, 0, 0.05f, 0.2f}, kPatch{0.5f, 0.5f, 0.2f, 0.2f},
    kFrame{0.2f, 0.4f, 0.2f, 0.2f};

/// Two letters on page 0; the frame '2' and the fill-and-line patch '0' on the last page.
class CommandQueueTest : public testing::Test, protected GlyphDrawing {
protected:
    // The maps lead from a character to an index in the list of rectangles: 'A' to kA, '0' to
    // kPatch, '2' to kFrame.
    CommandQueueTest() : queue({kA, kB, kPatch, kFrame}, {{{u'A', 0}, {u'B', 1}}, {{u'0', 2}, {u'2', 3}}}) {
        // The fixture is itself a GlyphDrawing, so tests call DrawString or SetClip directly; this
        // makes those calls land in its own queue.
        SetDrawingQueue(&queue);
    }

    int Triangles() const { return int(queue.triangles.size() / 3); }
    float2 Position(int vertex) const { return float2(queue.vertices[size_t(vertex)]); }
    /// The centre of the bounding box of the vertices from `first` to `last`.
    float2 CentreOf(int first, int last) const {
        float2 low(1e9f), high(-1e9f);
        for (int i = first; i <= last; ++i) {
            low = glm::min(low, Position(i));
            high = glm::max(high, Position(i));
        }
        return (low + high) / 2.0f;
    }
    float2 Extent(int first, int last) const {
        float2 low(1e9f), high(-1e9f);
        for (int i = first; i <= last; ++i) {
            low = glm::min(low, Position(i));
            high = glm::max(high, Position(i));
        }
        return high - low;
    }
    // Takes each triangle's area without its sign, so winding does not matter, but overlapping
    // triangles are counted twice.
    float Area() const {
        float area = 0;
        for (int t = 0; t < Triangles(); ++t) {
            const float2 a = Position(3 * t), b = Position(3 * t + 1), c = Position(3 * t + 2);
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
        return area;
    }
    // Turns the outcome into text so that a test can compare it in one line, success included.
    std::string FailureOf() {
        try {
            queue.Execute();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "no failure";
    }

    CommandQueue queue;
};

TEST_F(CommandQueueTest, SetsStringsEdgeToEdgeFromCentredOnOrEndingAtTheOrigin) {
    const float s = 2;
    DrawString("AB", HorizontalAlignment::CENTER, s);
    DrawString("AB", float2x3::Translation(1, 0), HorizontalAlignment::RIGHT, s);
    DrawString("AB", float2x3::Translation(-1, 0), HorizontalAlignment::LEFT, s);
    queue.Execute();
    ASSERT_EQ(Triangles(), 12);
    // A glyph is drawn 2 × scale × width wide: 0.4 for A and 0.2 for B. Centred, the string spans
    // -0.3 to 0.3, so A is centred at -0.1, which is -s × wB, and B at 0.2, which is s × wA.
    const float wA = kA.z, wB = kB.z;
    EXPECT_NEAR(CentreOf(0, 5).x, -s * wB, 1e-5f);  // A
    EXPECT_NEAR(CentreOf(6, 11).x, s * wA, 1e-5f);  // B
    EXPECT_NEAR(CentreOf(0, 11).x, 0, 1e-5f);
    EXPECT_NEAR(Extent(0, 11).x, 2 * s * (wA + wB), 1e-5f);
    EXPECT_NEAR(CentreOf(0, 5).y, 0, 1e-6f);                            // centred on the pen line
    EXPECT_NEAR(CentreOf(18, 23).x + Extent(18, 23).x / 2, 1, 1e-5f);   // the last glyph ends at the origin
    EXPECT_NEAR(CentreOf(24, 29).x - Extent(24, 29).x / 2, -1, 1e-5f);  // the first glyph starts at it
}

TEST_F(CommandQueueTest, AZeroScaleOrWidthTakesTheCurrentOneAndANegativeScaleStands) {
    SetCharScale(3);
    DrawChar(u'A', 0);
    DrawChar(u'A', -1);
    DrawLine(0, 0, 1, 0, 0);
    SetLineWidth(0.1f);
    // A negative width also takes the current one, unlike a negative scale. The width counts to
    // each side of the line, so 0.1 gives an extent of 0.2.
    DrawLine(0, 0, 1, 0, -5);
    queue.Execute();
    EXPECT_NEAR(Extent(0, 5).x, 2 * kA.z * 3, 1e-5f);
    EXPECT_NEAR(Extent(6, 11).x, 2 * kA.z, 1e-5f);
    EXPECT_NEAR(Extent(12, 17).y, 1.0f / 64, 1e-6f);  // the default line
    EXPECT_NEAR(Extent(18, 23).y, 0.2f, 1e-6f);
}

TEST_F(CommandQueueTest, LinesAndFillsSampleThePatchOfTheLastPage) {
    DrawLine(0, 0, 0, 1, 0);
    FillRect(0, 0, 1, 1);
    queue.Execute();
    // The line's left side takes the patch's left edge, its right side the right one, on the middle row.
    for (int i = 0; i < 6; ++i) {
        const float2 uv = queue.uv[size_t(i)];
        EXPECT_FLOAT_EQ(uv.y, kPatch.y + kPatch.w / 2);
        EXPECT_FLOAT_EQ(uv.x, Position(i).x < 0 ? kPatch.x : kPatch.x + kPatch.z);
    }
    // A fill uses one point, the middle of the patch at (0.6, 0.6), for all its vertices.
    for (int i = 6; i < 12; ++i) EXPECT_EQ(queue.uv[size_t(i)], float2(kPatch.x + 0.1f, kPatch.y + 0.1f));
}

TEST_F(CommandQueueTest, PopsBackThroughTheStackAndKeepsTheTransformWhenTheStackIsCleared) {
    const float2x3 a = float2x3::Translation(1, 0), b = float2x3::Scale(2);
    PushMatrix(a);
    PushMatrix(b);
    PopMatrix();
    FillRect(0, 0, 1, 1);  // in A
    PopMatrix();
    FillRect(0, 0, 1, 1);  // in the identity
    PushMatrix(a);
    // Had this reset the transform too, the next rectangle would be centred at 0.5 instead of 1.5.
    ClearMatrixStack();
    FillRect(0, 0, 1, 1);  // still in A
    PushMatrix(b);
    FillRect(0, 0, 1, 1);  // A × B
    PopMatrix();
    PopMatrix();  // the stack holds one entry: no new top
    FillRect(5, 5, 1, 1);
    EXPECT_EQ(FailureOf(), "Stack empty.");
    // Four rectangles were drawn; the fifth comes after the failing pop. Under A × B the unit
    // square is doubled first and then moved, so it spans 1 to 3 with its centre at 2.
    ASSERT_EQ(Triangles(), 8);
    EXPECT_NEAR(CentreOf(0, 5).x, 1.5f, 1e-6f);
    EXPECT_NEAR(CentreOf(6, 11).x, 0.5f, 1e-6f);
    EXPECT_NEAR(CentreOf(12, 17).x, 1.5f, 1e-6f);
    EXPECT_NEAR(CentreOf(18, 23).x, 2, 1e-6f);
    EXPECT_NEAR(Extent(18, 23).x, 2, 1e-6f);
}

TEST_F(CommandQueueTest, ClipsAgainstTheSidesThatAreSet) {
    struct Case {
        float xMin, yMin, xMax, yMax;
        // A negative count means that the number of triangles is not checked, just the area.
        int triangles;
        float area;
    };
    // A triangle with one corner inside stays one triangle, while one with two corners inside
    // becomes a four-sided piece and so two triangles. The last case keeps 0.5 × 0.5 = 0.25 of the
    // unit square.
    const Case cases[] = {
        {0.5f, kNaN, kNaN, kNaN, 3, 0.5f},      // one from (a, b, d), two from (c, d, b)
        {-1, -1, 2, 2, 2, 1},                   // wholly inside: as it was
        {2, 2, 3, 3, 0, 0},                     // wholly outside
        {0.25f, kNaN, 0.75f, 0.5f, -1, 0.25f},  // nothing clipped at the bottom
    };
    for (const Case& c : cases) {
        queue.Clear();
        SetClip(c.xMin, c.yMin, c.xMax, c.yMax);
        FillRect(0, 0, 1, 1);
        queue.Execute();
        if (c.triangles >= 0) {
            EXPECT_EQ(Triangles(), c.triangles) << c.xMin;
        }
        EXPECT_NEAR(Area(), c.area, 1e-5f) << c.xMin;
        for (int i = 0; i < int(queue.vertices.size()); ++i) {
            // An open side gets a bound that no vertex here reaches. The other two sides are
            // checked through the area.
            EXPECT_GE(Position(i).x, std::isnan(c.xMin) ? -1e9f : c.xMin - 1e-6f);
            EXPECT_LE(Position(i).y, std::isnan(c.yMax) ? 1e9f : c.yMax + 1e-6f);
        }
    }
}

TEST_F(CommandQueueTest, AClipSetUnderARotationClipsAlongTheTurnedEdgesAndLaterMatricesDoNotMoveIt) {
    PushMatrix(float2x3::Rotation(45));
    SetClip(-0.5f, -0.5f, 0.5f, 0.5f);
    PopMatrix();
    // Moving the matrix after SetClip must leave the clip where it was set.
    PushMatrix(float2x3::Translation(5, 5));
    PopMatrix();
    FillRect(-1, -1, 2, 2);
    queue.Execute();
    EXPECT_NEAR(Area(), 1, 1e-5f);  // the turned unit square
    // A unit square turned by 45° is a diamond with corners √0.5, about 0.707, from the centre, so
    // its points satisfy |x| + |y| ≤ √0.5.
    for (int i = 0; i < int(queue.vertices.size()); ++i)
        EXPECT_LE(std::abs(Position(i).x) + std::abs(Position(i).y), std::sqrt(0.5f) + 1e-5f);
}

TEST_F(CommandQueueTest, GradesColoursInOutputSpaceBeyondItsPointsToo) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    PushMatrix(float2x3::Translation(1, 0));
    SetGradient({-1, 0}, red, {0, 0}, blue);  // from (0, 0) to (1, 0) once transformed
    PopMatrix();
    // The rectangle has no width, so all its vertices lie at x = 2, twice the gradient's length
    // from its start. The colour there is red + 2 × (blue - red), that is (-1, 0, 2, 1) before
    // packing.
    FillRect(2, 0, 0, 1);
    // A plain colour ends the gradient; the next rectangle is white although it lies in the same
    // place.
    SetColor(kWhite);
    FillRect(2, 0, 0, 1);
    SetGradient({1, 1}, red, {1, 1}, blue);  // no direction: the start colour
    FillRect(2, 0, 0, 1);
    queue.Execute();
    EXPECT_EQ(queue.colors[0], (red + (blue - red) * 2).Rgba());
    EXPECT_EQ(queue.colors[6], kWhite.Rgba());
    EXPECT_EQ(queue.colors[12], red.Rgba());
}

TEST_F(CommandQueueTest, NinePatchesFillNineCellsOutlineEightAndMirrorTheImage) {
    SetCharPage(1);
    FillRoundRect(u'2', 0, 0, 1, 1, 0.1f);
    queue.Execute();
    // Nine cells of two triangles each make 18; the outline below leaves out the middle cell and
    // has 16.
    EXPECT_EQ(Triangles(), 18);
    queue.Clear();
    SetCharPage(1);
    DrawRoundRect(u'2', 0, 0, 1, 1, 0.1f);
    queue.Execute();
    ASSERT_EQ(Triangles(), 16);
    // The bottom-left cell shows the image's upper-left quarter upside down.
    const float2 corner = float2(queue.vertices[3 * 0 + 2]);  // d of (a, b, d)
    EXPECT_EQ(corner, float2(0, 0));
    // The cell's lower left corner takes the image's upper left one, (0.2, 0.4 + 0.2).
    EXPECT_EQ(queue.uv[2], float2(kFrame.x, kFrame.y + kFrame.w));
}

TEST_F(CommandQueueTest, AFailureKeepsWhatWasDrawnBeforeIt) {
    // Puts the failing command between two rectangles. Two triangles mean that the first was kept
    // and that neither the failing command nor what follows it drew anything.
    const auto failureAfterOneRect = [this](auto queueFailure) {
        queue.Clear();
        FillRect(0, 0, 1, 1);
        queueFailure();
        FillRect(0, 0, 1, 1);
        const std::string failure = FailureOf();
        EXPECT_EQ(Triangles(), 2) << failure;
        // The vertex and colour lists must stay the same length after a failure too.
        EXPECT_EQ(queue.vertices.size(), queue.colors.size());
        return failure;
    };
    EXPECT_NE(failureAfterOneRect([&] { DrawString("AxB", HorizontalAlignment::LEFT, 1); }).find("not in char page"),
              std::string::npos);  // none of the string's glyphs
    EXPECT_EQ(failureAfterOneRect([&] {
                  // A scale of zero has no inverse, and the clip set under it fails for that
                  // reason.
                  PushMatrix(float2x3::Scale(0));
                  SetClip(0, 0, 1, 1);
              }),
              "Matrix is non invertible");
    EXPECT_NE(failureAfterOneRect([&] { DrawString(std::nullopt, HorizontalAlignment::LEFT, 1); }), "no failure");
    EXPECT_NE(failureAfterOneRect([&] {
                  // The fixture has two pages, so this index names none of them.
                  SetCharPage(7);
                  DrawChar(u'A', 1);
              }),
              "no failure");
    EXPECT_NE(failureAfterOneRect([&] { queue.AddCommand({.type = Command::Type(18)}); }), "no failure");
}

TEST_F(CommandQueueTest, SkipsZeroLengthLinesAndStartsEachFrameFromTheDefaults) {
    SetColor({1, 0, 0, 1});
    SetCharScale(4);
    DrawLine(1, 1, 1, 1, 0);
    queue.Execute();
    EXPECT_EQ(Triangles(), 0);
    queue.Clear();
    // The scale of 4 and the red set before Clear must not reach this glyph: it is white and 2 ×
    // 0.1 × 1 wide.
    DrawChar(u'A', 0);
    queue.Execute();
    EXPECT_EQ(queue.colors[0], kWhite.Rgba());
    EXPECT_NEAR(Extent(0, 5).x, 2 * kA.z, 1e-6f);
}

TEST(CockpitGlyphs, HoldWhatThePagesDrawAndALaterEntryWins) {
    GlyphsDefinition atlas = CockpitGlyphs(nullptr);
    atlas.CharMapPagesData[2].entries = {{u'x', 1}, {u'x', 2}};
    const std::vector<CharMap> pages = atlas.CharMapPages();
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[2].at(u'x'), 2);
    EXPECT_EQ(pages[0].at(u'}'), kFlightPathSymbol);
    EXPECT_EQ(pages[0].at(u'.'), kDirectorMark);
    // The same character means different glyphs on different pages: on page 0 '.' is a mark, here
    // it is the ordinary full stop.
    EXPECT_EQ(pages[1].at(u'.'), u'.' - kFirstPrintable);
    EXPECT_EQ(pages[3].at(u'0'), kLinePatch);
    EXPECT_EQ(pages[3].at(u'2'), kRoundFrame);
    for (int i = 0; i < kGlyphCount; ++i) {
        const GlyphRect r = atlas.GlyphBoundsData[size_t(i)];
        EXPECT_LE(r.x + r.z, 1.0f + 1e-6f);
        EXPECT_LE(r.y + r.w, 1.0f + 1e-6f);
        for (int j = 0; j < i; ++j) {  // no two glyphs share a texel
            const GlyphRect o = atlas.GlyphBoundsData[size_t(j)];
            // Two rectangles are apart if one ends before the other begins on either axis. The
            // tolerance lets neighbours share an edge.
            const bool apart = r.x + r.z <= o.x + 1e-6f || o.x + o.z <= r.x + 1e-6f || r.y + r.w <= o.y + 1e-6f ||
                               o.y + o.w <= r.y + 1e-6f;
            EXPECT_TRUE(apart) << i << " " << j;
        }
    }
    EXPECT_EQ(atlas.GlyphBoundsData[0].z, kCellSize.x);  // a text cell is its advance
}

}  // namespace
}  // namespace qlor::glyph
