#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "displays/glyph/glyph_geometry.h"

/// The glyph renderer of the cockpit pages: an ordered list of 2D draw commands (lines, rectangles, glyphs, strings,
/// stretched images and nine-patches under a transform stack, a clip rectangle and a flat or graded colour) and its
/// execution into triangle lists. Page units are y up; glyph rectangles and texture coordinates are in the atlas's
/// 0..1 space with v up, so glyph cells count from the atlas's bottom.
namespace qlor::glyph {

enum class HorizontalAlignment : int32_t { LEFT = 0, CENTER = 1, RIGHT = 2 };

/// A glyph rectangle in atlas space: x, y of its lower left corner, width, height.
using GlyphRect = float4;

/// From a 16-bit character to a glyph index, one map per char page.
using CharMap = std::unordered_map<char16_t, int32_t>;

struct Command {
    enum class Type : int32_t {
        SET_CLIP = 0,
        CLEAR_CLIP = 1,
        SET_MATRIX = 2,
        PUSH_MATRIX = 3,
        POP_MATRIX = 4,
        CLEAR_MATRIX_STACK = 5,
        SET_LINE_WIDTH = 6,
        SET_CHAR_SCALE = 7,
        SET_COLOR = 8,
        SET_GRADIENT = 9,
        SET_CHAR_PAGE = 10,
        DRAW_CHAR = 11,
        DRAW_STRING = 12,
        DRAW_LINE = 13,
        FILL_RECT = 14,
        DRAW_IMAGE = 15,
        DRAW_ROUNDRECT = 16,
        FILL_ROUNDRECT = 17,
    };

    Type type = Type::SET_CLIP;
    int32_t character = 0;  ///< a 16-bit character, or the page of SET_CHAR_PAGE
    /// DRAW_STRING's text: a run of the queue's characters (see `CommandQueue::TextOf`); a negative start is no text.
    int32_t textStart = -1;
    int32_t textLength = 0;
    float2x3 affineTransform{0, 0, 0, 0, 0, 0};
    float2 vector0{0};  ///< clip minimum, gradient start, line start, rectangle corner
    float2 vector1{0};  ///< clip maximum, gradient end, line end, rectangle size
    Color color0{0, 0, 0, 0};
    Color color1{0, 0, 0, 0};
    float value = 0;  ///< line width, char scale, glyph or string scale, border width
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::LEFT;
};

/// One page's commands and drawing state, and the triangles they make. Commands are added on one thread; `Execute`
/// may then run on another, and the lists are read after it has returned: nothing here locks. Every list keeps its
/// memory over `Clear`, so a page that draws about the same each frame stops allocating after its first frames.
///
/// Output vertices are never shared: `triangles` counts 0, 1, 2, ... and each triangle has three vertices of its own.
class CommandQueue {
public:
    /// The atlas's glyph rectangles and char pages, never changed afterwards. The last page must map '0' to a patch
    /// whose centre texel is solid and whose middle row is a line's cross-section.
    CommandQueue(std::vector<GlyphRect> glyphBounds, std::vector<CharMap> charMapPages);

    void AddCommand(const Command& cmd) { mQueue.push_back(cmd); }
    /// Keeps `text` as 16-bit characters (UTF-8 decoded) and makes it `cmd`'s text.
    void AddText(Command& cmd, std::string_view text);
    std::u16string_view TextOf(const Command& cmd) const;

    /// Forgets the commands and the output, and returns the drawing state to its defaults: white, no clip, no
    /// gradient, the identity, line width 1/128, char scale 1, page 0.
    void Clear();
    /// Runs the commands in order. The first failure ends the run and propagates; the output of the commands before it
    /// stays, and the lists stay consistent.
    void Execute();

    const std::vector<Command>& Commands() const { return mQueue; }
    std::span<const GlyphRect> GlyphBounds() const { return mGlyphBounds; }
    std::span<const CharMap> CharMapPages() const { return mCharMapPages; }

    std::vector<float3> vertices;
    std::vector<float2> uv;
    std::vector<float4> colors;
    std::vector<uint32_t> triangles;

private:
    void _executeCommand(const Command& cmd);
    GlyphRect GetCharBounds(char16_t c) const;
    void DrawChar(char16_t c, const float2x3& affineTransform, float scale);
    void DrawString(const Command& cmd);
    void DrawLine(const Command& cmd);
    void DrawRect(const Command& cmd, GlyphRect image, bool stretched);
    void DrawNinePatch(const Command& cmd, bool fill);
    void DrawQuad(const quad& q);
    void DrawTriangle(const triangle& t);
    Color GradientColor(float2 p) const;
    float ScaleOf(const Command& cmd) const { return cmd.value == 0 ? mGlyphScale : cmd.value; }
    GlyphRect LinePatch() const;

    std::vector<Command> mQueue;
    std::u16string mText;
    std::vector<GlyphRect> mGlyphBounds;
    std::vector<CharMap> mCharMapPages;
    /// The glyph index of each character below 128 in each page, -1 for none: the maps' answers, without hashing.
    std::vector<std::array<int32_t, 128>> mAsciiPages;
    std::vector<float2x3> mMatrixStack;
    float2x3 mCurrentTransform;
    bool mClip = false;
    ClippingBounds mClippingBounds{};
    float2x3 mClipTransform;
    float2x3 mInvClipTransform;
    Color mColor0 = kWhite;
    Color mColor1 = kWhite;
    float2 mGradientStart{0};
    float2 mGradientDirection{0};
    bool mGradient = false;
    float2 mFillUv{0};
    float mLineWidth = 1.0f / 128;
    uint32_t mTriangleIndex = 0;
    float mGlyphScale = 1;
    int32_t mPage = 0;
};

/// The drawing operations of a page. Each appends one command to the queue and draws nothing yet. A scale of exactly 0
/// stands for the current char scale, a line width of 0 or less for the current line width.
class GlyphDrawing {
public:
    explicit GlyphDrawing(CommandQueue* queue = nullptr) : mDrawingQueue(queue) {}

    void SetClip(float4 rect);  ///< x, y, width, height
    void SetClip(float2 clipMin, float2 clipMax);
    /// A NaN side is open.
    void SetClip(float xMin, float yMin, float xMax, float yMax);
    void ClearClip();
    void SetCharPage(int page);
    void SetMatrix(const float2x3& matrix);
    /// The new transform is the current one times `matrix`: `matrix` acts first.
    void PushMatrix(const float2x3& matrix);
    void PopMatrix();
    /// Empties the stack but keeps drawing in the current transform until the next matrix command.
    void ClearMatrixStack();
    void SetLineWidth(float lineWidth);
    void SetCharScale(float glyphScale);
    void SetColor(const Color& color);
    /// Fixed in output coordinates when it executes; colours beyond the two points are extrapolated.
    void SetGradient(float2 pos0, const Color& color0, float2 pos1, const Color& color1);
    /// A glyph covers 2·width·scale by 2·height·scale of its rectangle, centred on the matrix's origin.
    void DrawChar(char16_t c, float scale);
    void DrawChar(char16_t c, const float2x3& matrix, float scale);
    /// Glyphs edge to edge along the matrix's x axis, starting at, centred on or ending at its origin. No text
    /// (nullopt) fails the execution.
    void DrawString(std::optional<std::string_view> s, HorizontalAlignment align, float scale);
    void DrawString(std::optional<std::string_view> s, const float2x3& matrix, HorizontalAlignment align, float scale);
    /// 2·width wide.
    void DrawLine(float2 start, float2 end, float lineWidth);
    void DrawLine(float startX, float startY, float endX, float endY, float lineWidth);
    void FillRect(float minX, float minY, float width, float height);
    void FillRect(float2 min, float2 size);
    void FillRect(float4 rect);
    /// The glyph's image stretched upright over the rectangle.
    void DrawImage(char16_t c, float minX, float minY, float width, float height);
    void DrawImage(char16_t c, float2 min, float2 size);
    void DrawImage(char16_t c, float4 rect);
    /// A nine-patch of the glyph's image, mirrored vertically, with corners `borderWidth` across; 9 quads.
    void FillRoundRect(char16_t c, float minX, float minY, float width, float height, float borderWidth);
    void FillRoundRect(char16_t c, float2 min, float2 size, float borderWidth);
    void FillRoundRect(char16_t c, float4 rect, float borderWidth);
    /// The same without the centre: 8 quads.
    void DrawRoundRect(char16_t c, float minX, float minY, float width, float height, float borderWidth);
    void DrawRoundRect(char16_t c, float2 min, float2 size, float borderWidth);
    void DrawRoundRect(char16_t c, float4 rect, float borderWidth);

protected:
    void SetDrawingQueue(CommandQueue* queue) { mDrawingQueue = queue; }

private:
    void Add(const Command& cmd) { mDrawingQueue->AddCommand(cmd); }
    void AddRect(Command::Type type, char16_t c, float2 min, float2 size, float value);

    CommandQueue* mDrawingQueue;
};

}  // namespace qlor::glyph
