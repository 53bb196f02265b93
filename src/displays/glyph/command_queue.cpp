/*
 * Turns recorded 2D draw commands into triangle lists. GlyphDrawing's operations only append
 * commands to a CommandQueue; Execute later replays them in order, each one either changing the
 * drawing state or emitting geometry under it. Glyphs, lines and rectangles all become quads that
 * go through DrawQuad, which clips them, and DrawTriangle, which colours the vertices and appends
 * to the output. Execute neither resets the state nor empties the output, so Clear has to come
 * between two pages.
 */
#include "displays/glyph/command_queue.h"

#include <cmath>

#include "engine/core/error.h"

namespace qlor::glyph {
namespace {

// Half a line's width, since DrawLine moves both edges out by it: a default line is 1/64 wide.
constexpr float kDefaultLineWidth = 1.0f / 128;

float2 CentreOf(const GlyphRect& r) { return {r.x + r.z * 0.5f, r.y + r.w * 0.5f}; }

/// Appends the 16-bit units of UTF-8 `text`; a malformed byte stands for itself.
void AppendUtf16(std::u16string& out, std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // ASCII and a stray continuation byte (0x80 to 0xbf) both give 0 and pass through as
        // single units.
        const int extra = byte >= 0xf0 ? 3 : byte >= 0xe0 ? 2 : byte >= 0xc0 ? 1 : 0;
        // A sequence cut off by the end of the text is not decoded: its lead byte goes out alone,
        // and the reads below stay in range.
        if (extra == 0 || i + size_t(extra) >= text.size()) {
            out.push_back(char16_t(byte));
            ++i;
            continue;
        }
        // The mask drops the lead byte's length bits: 0xc2 0xb0 gives 0x02, then 0x02 << 6 | 0x30
        // = 0xb0, the degree sign.
        char32_t code = byte & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + size_t(k)]) & 0x3f);
        i += size_t(extra) + 1;
        // Needs a surrogate pair: U+1F600 leaves 0xf600, which gives 0xd83d and 0xde00. DrawString
        // then looks up each half as a character of its own.
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(char16_t(0xd800 + (code >> 10)));
            out.push_back(char16_t(0xdc00 + (code & 0x3ff)));
        } else {
            out.push_back(char16_t(code));
        }
    }
}

}  // namespace

// LinePatch runs here, so an atlas without a patch for fills and lines fails at construction and
// not in the middle of a page.
CommandQueue::CommandQueue(std::vector<GlyphRect> glyphBounds, std::vector<CharMap> charMapPages)
    : mGlyphBounds(std::move(glyphBounds)), mCharMapPages(std::move(charMapPages)) {
    // Reads the member, because the parameter has been moved from by now.
    for (const CharMap& page : mCharMapPages) {
        auto& ascii = mAsciiPages.emplace_back();
        ascii.fill(-1);
        for (const auto& [c, index] : page)
            if (c < ascii.size()) ascii[c] = index;
    }
    mFillUv = CentreOf(LinePatch());
    Clear();
}

// Records a start and a length, not a view, because mText may reallocate as later strings are
// appended. An empty `text` still gets a start of 0 or more, which tells it from no text.
void CommandQueue::AddText(Command& cmd, std::string_view text) {
    cmd.textStart = static_cast<int32_t>(mText.size());
    AppendUtf16(mText, text);
    cmd.textLength = static_cast<int32_t>(mText.size()) - cmd.textStart;
}

// The view points into mText, so a later AddText or Clear can invalidate it. The command must have
// got its text from this queue.
std::u16string_view CommandQueue::TextOf(const Command& cmd) const {
    if (cmd.textStart < 0) return {};
    return std::u16string_view(mText).substr(size_t(cmd.textStart), size_t(cmd.textLength));
}

// The clip bounds, gradient points and mColor1 keep their old values; with both flags off, they
// are not read until SET_CLIP or SET_GRADIENT writes them again.
void CommandQueue::Clear() {
    mQueue.clear();
    mText.clear();
    vertices.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    mTriangleIndex = 0;
    mMatrixStack.clear();
    // This bottom entry gives SET_MATRIX something to replace before any push.
    mMatrixStack.push_back(float2x3::Identity);
    mCurrentTransform = float2x3::Identity;
    mClip = false;
    mGradient = false;
    mColor0 = kWhite;
    mLineWidth = kDefaultLineWidth;
    mGlyphScale = 1;
    mPage = 0;
}

void CommandQueue::Execute() {
    for (const Command& cmd : mQueue) _executeCommand(cmd);
}

// Looks in the last page whatever page is current, so fills and lines do not depend on
// SET_CHAR_PAGE. `at` also throws on a negative index, which converts to a huge size_t.
GlyphRect CommandQueue::LinePatch() const {
    if (mCharMapPages.empty()) throw OutOfRangeError("The glyph atlas has no char page");
    const CharMap& last = mCharMapPages.back();
    const auto found = last.find(u'0');
    if (found == last.end()) throw ArgumentError("The glyph atlas's last page has no '0' to fill and draw lines with");
    return mGlyphBounds.at(size_t(found->second));
}

void CommandQueue::_executeCommand(const Command& cmd) {
    using enum Command::Type;
    switch (cmd.type) {
        case SET_CLIP:
            // Maxima are negated so that each side is a lower bound: an xMax of 0.5 is stored as
            // -0.5, and x = 0.6 is out because -0.6 < -0.5. DrawQuad indexes this array by
            // ClippingBoundary value, so the order matters.
            mClippingBounds = {cmd.vector0.x, -cmd.vector1.x, cmd.vector0.y, -cmd.vector1.y};
            // Ties the window to the transform in force now; later matrix commands move the
            // drawing but not the window.
            mClipTransform = mCurrentTransform;
            mInvClipTransform = mClipTransform.inverse();
            mClip = true;
            return;
        case CLEAR_CLIP: mClip = false; return;
        case SET_MATRIX:
            mCurrentTransform = cmd.affineTransform;
            // Replaces the top entry, so the depth is unchanged and a later POP_MATRIX returns to
            // the entry below.
            mMatrixStack.pop_back();
            mMatrixStack.push_back(mCurrentTransform);
            return;
        case PUSH_MATRIX:
            // The stack holds finished products, not single factors, so a pop only has to read the
            // entry below.
            mCurrentTransform = mCurrentTransform * cmd.affineTransform;
            mMatrixStack.push_back(mCurrentTransform);
            return;
        case POP_MATRIX:
            mMatrixStack.pop_back();
            // The bottom entry may not be popped: each POP_MATRIX needs its own PUSH_MATRIX since
            // the stack was last reset.
            if (mMatrixStack.empty()) throw InvalidOperationError("Stack empty.");
            mCurrentTransform = mMatrixStack.back();
            return;
        case CLEAR_MATRIX_STACK:
            // mCurrentTransform is left alone, so a PUSH_MATRIX that follows still multiplies the
            // old transform, while its POP_MATRIX lands on the identity.
            mMatrixStack.clear();
            mMatrixStack.push_back(float2x3::Identity);
            return;
        case SET_LINE_WIDTH: mLineWidth = cmd.value; return;
        case SET_CHAR_SCALE: mGlyphScale = cmd.value; return;
        case SET_COLOR:
            mColor0 = cmd.color0;
            mGradient = false;
            return;
        case SET_GRADIENT:
            mColor0 = cmd.color0;
            mColor1 = cmd.color1;
            // Kept in output coordinates, because GradientColor is given transformed positions.
            // The direction is a difference of points and must not pick up the translation.
            mGradientStart = mCurrentTransform * cmd.vector0;
            mGradientDirection = float2x3::RotateScale(mCurrentTransform, cmd.vector1 - cmd.vector0);
            mGradient = true;
            return;
        case SET_CHAR_PAGE: mPage = cmd.character; return;
        case DRAW_CHAR: DrawChar(char16_t(cmd.character), cmd.affineTransform, ScaleOf(cmd)); return;
        case DRAW_STRING: DrawString(cmd); return;
        case DRAW_LINE: DrawLine(cmd); return;
        // The zero-sized image gives all four corners the same texture coordinate, the patch's
        // centre.
        case FILL_RECT: DrawRect(cmd, {mFillUv, 0, 0}, false); return;
        case DRAW_IMAGE: DrawRect(cmd, GetCharBounds(char16_t(cmd.character)), true); return;
        case DRAW_ROUNDRECT: DrawNinePatch(cmd, false); return;
        case FILL_ROUNDRECT: DrawNinePatch(cmd, true); return;
    }
    // Reached only by a type value outside the enum, since each case returns.
    throw InvalidOperationError("");
}

GlyphRect CommandQueue::GetCharBounds(char16_t c) const {
    // SET_CHAR_PAGE stores its page unchecked, so a bad one shows up here, at the first glyph
    // looked up.
    if (mPage < 0 || size_t(mPage) >= mCharMapPages.size())
        throw OutOfRangeError("Char page {0} is not in the glyph atlas", mPage);
    int32_t index = c < 128 ? mAsciiPages[size_t(mPage)][c] : -1;
    // Covers characters from 128 up as well as unmapped ones below; the map settles both.
    if (index < 0) {
        const CharMap& page = mCharMapPages[size_t(mPage)];
        const auto found = page.find(c);
        if (found == page.end())
            throw ArgumentError("The character {0} is not in char page {1}", static_cast<int>(c), mPage);
        index = found->second;
    }
    if (index < 0 || size_t(index) >= mGlyphBounds.size())
        throw OutOfRangeError("Glyph {0} is not in the glyph atlas", index);
    return mGlyphBounds[size_t(index)];
}

void CommandQueue::DrawChar(char16_t c, const float2x3& affineTransform, float scale) {
    // The glyph's own matrix acts first, then the current transform.
    DrawQuad((mCurrentTransform * affineTransform) * quad(GetCharBounds(c), scale));
}

void CommandQueue::DrawString(const Command& cmd) {
    if (cmd.textStart < 0) throw NullReferenceError("DRAW_STRING has no text");
    const std::u16string_view text = TextOf(cmd);
    const float s = ScaleOf(cmd);
    float sum = 0;
    // Alignment needs the full width first. A character missing from the page therefore fails
    // before any glyph of the string is drawn.
    for (const char16_t c : text) sum += GetCharBounds(c).z;

    const float2x3& m = cmd.affineTransform;
    const float2 row0{m.m00, m.m01}, row1{m.m10, m.m11};
    float2 pen{m.m20, m.m21};
    // The string is 2 * s * sum wide. Three glyphs of width 0.025 at scale 1 span 0.15, so CENTER
    // starts at -0.075 and puts the glyph centres at -0.05, 0 and 0.05.
    if (cmd.horizontalAlignment == HorizontalAlignment::CENTER) pen -= row0 * (s * sum);
    if (cmd.horizontalAlignment == HorizontalAlignment::RIGHT) pen -= row0 * (2 * s * sum);
    for (const char16_t c : text) {
        const float w = GetCharBounds(c).z;
        // `pen` is at the glyph's left edge. Half the drawn width, s * w, leads to the centre that
        // DrawChar wants, and the same again to the next glyph's left edge.
        pen += row0 * (s * w);
        DrawChar(c, {row0, row1, pen}, s);
        pen += row0 * (s * w);
    }
}

void CommandQueue::DrawLine(const Command& cmd) {
    const float w = cmd.value > 0 ? cmd.value : mLineWidth;
    const float2 along = cmd.vector1 - cmd.vector0;
    const float length = glm::length(along);
    if (!(length > 0)) return;  // no direction to be wide in
    // Perpendicular to the line and w long: from (0, 0) to (3, 4) with w = 0.5 it is (-0.4, 0.3).
    // It is taken before the transform, so a scaling matrix scales the width too.
    const float2 n = w * float2(-along.y, along.x) / length;
    const GlyphRect g = LinePatch();
    const float v = g.y + g.w * 0.5f;
    // The texture runs across the line, not along it: each long edge has a single u, and v stays
    // on the patch's middle row.
    const float2 left{g.x, v}, right{g.x + g.z, v};
    const float2x3& m = mCurrentTransform;
    DrawQuad({vertex(m * (cmd.vector0 + n), left), vertex(m * (cmd.vector1 + n), left),
              vertex(m * (cmd.vector1 - n), right), vertex(m * (cmd.vector0 - n), right)});
}

void CommandQueue::DrawRect(const Command& cmd, GlyphRect image, bool stretched) {
    const float x = cmd.vector0.x, y = cmd.vector0.y, w = cmd.vector1.x, h = cmd.vector1.y;
    // Unstretched, `u1` equals `u0` and the whole rectangle samples one point.
    const float2 u0{image.x, image.y}, u1 = stretched ? u0 + float2(image.z, image.w) : u0;
    const float2x3& m = mCurrentTransform;
    DrawQuad({vertex(m * float2(x, y + h), {u0.x, u1.y}), vertex(m * float2(x + w, y + h), u1),
              vertex(m * float2(x + w, y), {u1.x, u0.y}), vertex(m * float2(x, y), u0)});
}

void CommandQueue::DrawNinePatch(const Command& cmd, bool fill) {
    const GlyphRect r = GetCharBounds(char16_t(cmd.character));
    const float x = cmd.vector0.x, y = cmd.vector0.y, w = cmd.vector1.x, h = cmd.vector1.y;
    const float b = cmd.value;
    const float2 centre = CentreOf(r);
    // The centre coordinate appears twice, so corners keep their image and the strips between them
    // stretch its middle. With x = 0, w = 10 and b = 2 the columns break at 0, 2, 8 and 10; the
    // breaks stay in order only while w and h are at least 2 * b.
    const float xs[4] = {x, x + b, x + w - b, x + w}, us[4] = {r.x, centre.x, centre.x, r.x + r.z};
    // v falls as y rises, the reverse of DrawRect, which is what mirrors the image.
    const float ys[4] = {y, y + b, y + h - b, y + h}, vs[4] = {r.y + r.w, centre.y, centre.y, r.y};
    const float2x3& m = mCurrentTransform;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fill) continue;
            DrawQuad({vertex(m * float2(xs[i], ys[j + 1]), {us[i], vs[j + 1]}),
                      vertex(m * float2(xs[i + 1], ys[j + 1]), {us[i + 1], vs[j + 1]}),
                      vertex(m * float2(xs[i + 1], ys[j]), {us[i + 1], vs[j]}),
                      vertex(m * float2(xs[i], ys[j]), {us[i], vs[j]})});
        }
    }
}

void CommandQueue::DrawQuad(const quad& q) {
    if (!mClip) {
        DrawTriangle(q.triangle0());
        DrawTriangle(q.triangle1());
        return;
    }
    // Tests run in the coordinates SET_CLIP was given in, where the window's sides follow the axes
    // even if the page is rotated. `append` takes the pieces back to output coordinates.
    const quad clipped = mInvClipTransform * q;
    const auto append = [this](const triangle& t) { DrawTriangle(mClipTransform * t); };
    // Most clipped quads of a page lie wholly in or wholly out of the window, and then need no cutting: the result is
    // the same as the clipper's.
    bool inside = true;
    for (int stage = 0; stage < 4; ++stage) {
        const float bound = mClippingBounds[size_t(stage)];
        // A NaN bound fails any comparison, so its side is skipped and stays open.
        if (!(bound > MIN_CLIP)) continue;
        int in = 0;
        for (const vertex* v : {&clipped.a, &clipped.b, &clipped.c, &clipped.d})
            in += v->ClipMap(ClippingBoundary(stage)).pos.x >= bound ? 1 : 0;
        // All corners beyond one side leave nothing to draw. Corners out over different sides
        // prove nothing, as the quad may still cross the window.
        if (in == 0) return;
        inside = inside && in == 4;
    }
    if (inside) {
        append(clipped.triangle0());
        append(clipped.triangle1());
        return;
    }
    ClipTriangle(clipped.triangle0(), ClippingBoundary::X_MIN, mClippingBounds, append);
    ClipTriangle(clipped.triangle1(), ClippingBoundary::X_MIN, mClippingBounds, append);
}

void CommandQueue::DrawTriangle(const triangle& t) {
    const auto finite = [](const vertex& v) { return std::isfinite(v.pos.x) && std::isfinite(v.pos.y); };
    // Checked for all three corners before anything is appended, so a dropped triangle leaves the
    // lists and the index count in step.
    if (!finite(t.a) || !finite(t.b) || !finite(t.c)) return;
    for (const vertex* v : {&t.a, &t.b, &t.c}) {
        vertices.emplace_back(v->pos, 0);
        uv.push_back(v->uv);
        // Coloured after clipping, so a corner made by a cut gets the gradient's colour at its own
        // position.
        colors.push_back((mGradient ? GradientColor(v->pos) : mColor0).Rgba());
        triangles.push_back(mTriangleIndex++);
    }
}

Color CommandQueue::GradientColor(float2 p) const {
    // Projects `p` on the gradient's axis, 0 at the start and 1 at the end: with start (1, 0),
    // direction (2, 0) and p (2, 5), tau is 2 / 4 = 0.5.
    const float tau =
        glm::dot(mGradientDirection, p - mGradientStart) / glm::dot(mGradientDirection, mGradientDirection);
    if (!std::isfinite(tau)) return mColor0;  // the two points coincide
    return mColor0 + (mColor1 - mColor0) * tau;
}

// The drawing operations.

void GlyphDrawing::SetClip(float4 rect) { SetClip(rect.x, rect.y, rect.x + rect.z, rect.y + rect.w); }
void GlyphDrawing::SetClip(float2 clipMin, float2 clipMax) { SetClip(clipMin.x, clipMin.y, clipMax.x, clipMax.y); }
// Here vector1 is the opposite corner, not a size as in the rectangle commands.
void GlyphDrawing::SetClip(float xMin, float yMin, float xMax, float yMax) {
    Add({.type = Command::Type::SET_CLIP, .vector0 = {xMin, yMin}, .vector1 = {xMax, yMax}});
}
void GlyphDrawing::ClearClip() { Add({.type = Command::Type::CLEAR_CLIP}); }
void GlyphDrawing::SetCharPage(int page) { Add({.type = Command::Type::SET_CHAR_PAGE, .character = page}); }
void GlyphDrawing::SetMatrix(const float2x3& matrix) {
    Add({.type = Command::Type::SET_MATRIX, .affineTransform = matrix});
}
void GlyphDrawing::PushMatrix(const float2x3& matrix) {
    Add({.type = Command::Type::PUSH_MATRIX, .affineTransform = matrix});
}
void GlyphDrawing::PopMatrix() { Add({.type = Command::Type::POP_MATRIX}); }
void GlyphDrawing::ClearMatrixStack() { Add({.type = Command::Type::CLEAR_MATRIX_STACK}); }
void GlyphDrawing::SetLineWidth(float lineWidth) { Add({.type = Command::Type::SET_LINE_WIDTH, .value = lineWidth}); }
void GlyphDrawing::SetCharScale(float glyphScale) { Add({.type = Command::Type::SET_CHAR_SCALE, .value = glyphScale}); }
void GlyphDrawing::SetColor(const Color& color) { Add({.type = Command::Type::SET_COLOR, .color0 = color}); }
// The points are recorded as given and placed by the transform in force at execution, so the
// matrix command has to come first.
void GlyphDrawing::SetGradient(float2 pos0, const Color& color0, float2 pos1, const Color& color1) {
    Add({.type = Command::Type::SET_GRADIENT, .vector0 = pos0, .vector1 = pos1, .color0 = color0, .color1 = color1});
}
// The identity must be passed: Command's default matrix is all zeros and would shrink the glyph to
// a point.
void GlyphDrawing::DrawChar(char16_t c, float scale) { DrawChar(c, float2x3::Identity, scale); }
void GlyphDrawing::DrawChar(char16_t c, const float2x3& matrix, float scale) {
    Add({.type = Command::Type::DRAW_CHAR, .character = c, .affineTransform = matrix, .value = scale});
}
void GlyphDrawing::DrawString(std::optional<std::string_view> s, HorizontalAlignment align, float scale) {
    DrawString(s, float2x3::Identity, align, scale);
}
void GlyphDrawing::DrawString(std::optional<std::string_view> s, const float2x3& matrix, HorizontalAlignment align,
                              float scale) {
    Command cmd{
        .type = Command::Type::DRAW_STRING, .affineTransform = matrix, .value = scale, .horizontalAlignment = align};
    // Must come before Add, which copies the command. Without text textStart stays -1, and the
    // failure comes from Execute, not from this call.
    if (s) mDrawingQueue->AddText(cmd, *s);
    Add(cmd);
}
void GlyphDrawing::DrawLine(float2 start, float2 end, float lineWidth) {
    Add({.type = Command::Type::DRAW_LINE, .vector0 = start, .vector1 = end, .value = lineWidth});
}
void GlyphDrawing::DrawLine(float startX, float startY, float endX, float endY, float lineWidth) {
    DrawLine({startX, startY}, {endX, endY}, lineWidth);
}
void GlyphDrawing::FillRect(float minX, float minY, float width, float height) {
    FillRect({minX, minY}, {width, height});
}
// DrawRect reads neither the character nor the value for a fill, hence the zeros.
void GlyphDrawing::FillRect(float2 min, float2 size) { AddRect(Command::Type::FILL_RECT, 0, min, size, 0); }
void GlyphDrawing::FillRect(float4 rect) { FillRect({rect.x, rect.y}, {rect.z, rect.w}); }
void GlyphDrawing::DrawImage(char16_t c, float minX, float minY, float width, float height) {
    DrawImage(c, {minX, minY}, {width, height});
}
void GlyphDrawing::DrawImage(char16_t c, float2 min, float2 size) {
    AddRect(Command::Type::DRAW_IMAGE, c, min, size, 0);
}
void GlyphDrawing::DrawImage(char16_t c, float4 rect) { DrawImage(c, {rect.x, rect.y}, {rect.z, rect.w}); }
void GlyphDrawing::FillRoundRect(char16_t c, float minX, float minY, float width, float height, float borderWidth) {
    FillRoundRect(c, {minX, minY}, {width, height}, borderWidth);
}
void GlyphDrawing::FillRoundRect(char16_t c, float2 min, float2 size, float borderWidth) {
    AddRect(Command::Type::FILL_ROUNDRECT, c, min, size, borderWidth);
}
void GlyphDrawing::FillRoundRect(char16_t c, float4 rect, float borderWidth) {
    FillRoundRect(c, {rect.x, rect.y}, {rect.z, rect.w}, borderWidth);
}
void GlyphDrawing::DrawRoundRect(char16_t c, float minX, float minY, float width, float height, float borderWidth) {
    DrawRoundRect(c, {minX, minY}, {width, height}, borderWidth);
}
void GlyphDrawing::DrawRoundRect(char16_t c, float2 min, float2 size, float borderWidth) {
    AddRect(Command::Type::DRAW_ROUNDRECT, c, min, size, borderWidth);
}
void GlyphDrawing::DrawRoundRect(char16_t c, float4 rect, float borderWidth) {
    DrawRoundRect(c, {rect.x, rect.y}, {rect.z, rect.w}, borderWidth);
}
// `c` is only recorded; it is looked up at execution, in the page current by then.
void GlyphDrawing::AddRect(Command::Type type, char16_t c, float2 min, float2 size, float value) {
    Add({.type = type, .character = c, .vector0 = min, .vector1 = size, .value = value});
}

}  // namespace qlor::glyph
