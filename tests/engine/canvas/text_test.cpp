/*
 * Checks how text becomes placed glyphs: UTF-8 decoding, loading of font files, the atlas of glyph
 * distances, and the layout of lines in a box. The tests on TextTest go through Set, which lays
 * out text with one font in a box whose corner is the origin, so positions compare directly with
 * the box. Y grows upward, so a later line has smaller y values. Several expected line counts rest
 * on the advance of that font's 'o'.
 */
#include "engine/canvas/text/text_layout.h"
#include "engine/core/error.h"
#include "engine/render/resources/texture.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

using testing::HasSubstr;

// In these cases each byte that can't be used costs one U+FFFD, and decoding resumes at the next
// byte: the three bytes of an encoded surrogate give three marks, and the '(' after a lone lead
// byte survives.
TEST(Utf8, DecodesCharactersAndReplacesBrokenSequences) {
    const struct {
        std::string_view text;
        std::u32string characters;
    } cases[] = {
        {"Ab", U"Ab"},
        {"12\xc2\xb0", U"12\u00b0"},              // degree sign
        {"\xc3\xa9t\xc3\xa9", U"\u00e9t\u00e9"},  // accents
        {"\xe2\x82\xac", U"\u20ac"},
        {"\xf0\x9f\x9a\x80", U"\U0001f680"},
        {"a\xff", U"a\ufffd"},                    // no such lead byte
        {"\xc3", U"\ufffd"},                      // cut short
        {"\xc3(", U"\ufffd("},                    // not followed by a continuation
        {"\xc0\xaf", U"\ufffd\ufffd"},            // overlong
        {"\xed\xa0\x80", U"\ufffd\ufffd\ufffd"},  // a surrogate
    };
    for (const auto& [text, characters] : cases) EXPECT_EQ(DecodeUtf8(text), characters) << text;
}

TEST(Font, NamesAFileThatIsMissingOrDamaged) {
    TemporaryFolder folder;
    // The file starts with OTTO, the signature of OpenType fonts with CFF outlines, so a look at
    // the first four bytes can't reject it.
    SaveFile(folder / "damaged.otf", "OTTO this is no font");
    for (const Path& path : {folder / "missing.otf", folder / "damaged.otf"}) {
        try {
            Font::Load(path);
            ADD_FAILURE() << path;
        } catch (const FileError& error) {
            EXPECT_THAT(error.what(), HasSubstr(path.string()));
        }
    }
}

class TextTest : public testing::Test {
protected:
    std::shared_ptr<Font> font = Font::Find("B612-Regular");

    TextLayout Set(std::string_view text, const TextStyle& style, float2 box = {400, 200}) {
        return LayOutText(*font, text, style, {float2(0), box});
    }
};

TEST_F(TextTest, DrawsGlyphsAsDistancesThatRiseInside) {
    const Glyph& glyph = font->GlyphOf(U'I');
    ASSERT_GT(glyph.quad.Size().x, 0);
    const Texture& atlas = *font->Atlas();
    const auto texel = [&](float2 uv) {
        const int2 at(uv * float2(atlas.Width(), atlas.Height()));
        return atlas.Texels()[size_t(at.y) * size_t(atlas.Width()) + size_t(at.x)];
    };
    EXPECT_GT(texel(glyph.uv.Center()), 160);          // on the stem
    EXPECT_LT(texel(glyph.uv.At({0.02f, 0.5f})), 64);  // beside it
    // The outline lies about kDistanceRange inside the quad.
    EXPECT_NEAR(glyph.quad.Size().y, 0.7f + 2 * kDistanceRange, 0.1f);
    // The quad is wider than the letter by the range on both sides, so that margin comes off
    // before the comparison with the advance.
    EXPECT_GT(glyph.advance, glyph.quad.Size().x - 2 * kDistanceRange);
    EXPECT_EQ(font->GlyphOf(U' ').quad.Size().x, 0);
    EXPECT_GT(font->GlyphOf(U' ').advance, 0.1f);
}

TEST_F(TextTest, AlignsLinesInTheirBox) {
    const struct {
        TextAlign align;
        TextVerticalAlign vertical;
        float2 share;  ///< Of the box's free room that lies left of and below the text.
    } cases[] = {
        {TextAlign::Left, TextVerticalAlign::Top, {0, 1}},
        {TextAlign::Center, TextVerticalAlign::Middle, {0.5f, 0.5f}},
        {TextAlign::Right, TextVerticalAlign::Bottom, {1, 0}},
        {TextAlign::Right, TextVerticalAlign::Top, {1, 1}},
    };
    for (const auto& [align, vertical, share] : cases) {
        const TextLayout layout = Set("Flight", {.size = 30, .align = align, .verticalAlign = vertical});
        // With the box's corner at the origin, the share of the free room is the text's lower left
        // corner: right and bottom, {1, 0}, puts it at (room.x, 0).
        const float2 room = float2(400, 200) - layout.extent.Size();
        EXPECT_TRUE(Near(layout.extent.min, room * share, 0.01f)) << int(align) << int(vertical);
        EXPECT_EQ(layout.lineCount, 1);
    }
}

TEST_F(TextTest, WrapsAtSpacesAndBreaksLongWords) {
    ASSERT_NEAR(font->GlyphOf(U'o').advance, 0.6f, 0.01f) << "the widths below assume it";
    // At size 20 an 'o' advances about 12, so 120 holds about ten such letters and 60 about five:
    // the fourteen letters of the long word need three lines.
    const struct {
        std::string_view text;
        float width;
        bool wrap;
        int lines;
    } cases[] = {
        {"one two three four five six", 1000, true, 1},
        {"one two three four five six", 120, true, 3},
        {"one two three four five six", 120, false, 1},
        {"one\ntwo", 1000, true, 2},
        {"one\n\ntwo", 1000, false, 3},
        {"Aerodynamically", 60, true, 3},  // no space to break at
    };
    for (const auto& [text, width, wrap, lines] : cases) {
        const TextLayout layout = Set(text, {.size = 20, .wrap = wrap}, {width, 200});
        EXPECT_EQ(layout.lineCount, lines) << text << " in " << width;
        if (wrap) {
            EXPECT_LE(layout.extent.Size().x, width + 0.01f) << text;
        }
        // Every character but the spaces and line feeds is drawn.
        EXPECT_EQ(layout.glyphs.size(), std::ranges::count_if(text, [](char c) { return c != ' ' && c != '\n'; }));
    }
    // Seven characters need about 84 where 60 is available, so the line breaks at the space. The
    // space gets no glyph, which makes index 3 the 't'.
    const TextLayout wrapped = Set("one two", {.size = 20}, {60, 200});
    // Just the offset of 't' within its own cell remains, so the space at the break adds no
    // indent.
    EXPECT_NEAR(wrapped.glyphs[3].quad.min.x, font->GlyphOf(U't').quad.min.x * 20, 0.01f) << "two starts its line";
    EXPECT_LT(wrapped.glyphs[3].quad.max.y, wrapped.glyphs[0].quad.min.y);
}

TEST_F(TextTest, ShrinksToFitButNotBelowItsLeast) {
    const std::string_view text = "Final approach to runway two two";
    // In the order of the cases: 40 fits at once; the size shrinks until the text fits; 30 is the
    // floor even in a box 20 high; a minSize of 0 turns shrinking off.
    const struct {
        float2 box;
        float minSize;
        float expected;  ///< Or 0 for any size below 40 that fits.
    } cases[] = {{{1000, 100}, 10, 40}, {{300, 100}, 10, 0}, {{300, 20}, 30, 30}, {{300, 100}, 0, 40}};
    for (const auto& [box, minSize, expected] : cases) {
        const TextLayout layout = Set(text, {.size = 40, .minSize = minSize}, box);
        if (expected > 0) {
            EXPECT_EQ(layout.size, expected) << box.x << " " << minSize;
        } else {
            EXPECT_LT(layout.size, 40);
            EXPECT_LE(layout.extent.Size().y, box.y * 1.001f);
            // Barely: a little larger would not fit.
            const TextLayout larger = Set(text, {.size = layout.size * 1.05f}, box);
            EXPECT_GT(larger.extent.Size().y, box.y);
        }
    }
}

TEST_F(TextTest, GrowsWithItsSizeAndSpacing) {
    const TextLayout small = Set("A\nB", {.size = 20});
    const TextLayout large = Set("A\nB", {.size = 40});
    const TextLayout loose = Set("A\nB", {.size = 20, .lineSpacing = 2});
    EXPECT_NEAR(large.extent.Size().y, 2 * small.extent.Size().y, 0.01f);
    EXPECT_NEAR(large.glyphs[0].quad.Size().x, 2 * small.glyphs[0].quad.Size().x, 0.01f);
    // Two lines have one step between them, so a spacing of 2 adds one line height, scaled by size
    // 20.
    EXPECT_NEAR(loose.extent.Size().y - small.extent.Size().y, font->LineHeight() * 20, 0.01f);
}

}  // namespace
}  // namespace qlor
