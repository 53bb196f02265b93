/*
 * Checks how canvas rectangles are laid out and how canvas images, masks, groups and text are
 * drawn. The layout tests build a small tree, lay it out and compare rectangles, with no camera.
 * The drawing tests add children to a shared root canvas, render once into a 100 by 100 target and
 * look at single pixels. Canvas coordinates start at the centre and pixels at the bottom left, so
 * canvas point (0, 0) is pixel (50, 50) and a place is found by adding 50 to each coordinate.
 */
#include "engine/canvas/canvas_image.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/render/components/camera.h"
#include "support/picture_test.h"

namespace qlor {
namespace {

constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1};

using CanvasRectTest = EngineTest;

TEST_F(CanvasRectTest, LaysAChildOutInItsParent) {
    const Rect parentArea{{-100, -50}, {100, 50}};  // 200 by 100 about its origin
    // Fixed uses its second argument both as the anchor in the parent and as the child's own
    // pivot. In the second case the anchor is the top left corner (-100, 50); moved by (5, -5) it
    // gives the origin (-95, 45), and the child reaches 20 right and 10 down from there. In the
    // last case the anchors span the parent's left half, and the offset of -20 lowers the top edge
    // from 50 to 30.
    const struct {
        CanvasRectSettings child;
        Rect inParent;
        // Where the pivot lands in the parent, which becomes the child's local position.
        float2 origin;
    } cases[] = {
        {CanvasRectSettings::Fixed({20, 10}), {{-10, -5}, {10, 5}}, {0, 0}},
        {CanvasRectSettings::Fixed({20, 10}, {0, 1}, {5, -5}), {{-95, 35}, {-75, 45}}, {-95, 45}},
        {CanvasRectSettings::Fixed({20, 10}, {1, 0}), {{80, -50}, {100, -40}}, {100, -50}},
        {CanvasRectSettings::Filling(10), {{-90, -40}, {90, 40}}, {0, 0}},
        {{.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .offsetMin = {0, 0}, .offsetMax = {0, -20}, .pivot = {0, 0}},
         {{-100, -50}, {0, 30}},
         {-100, -50}},
    };
    for (const auto& [settings, inParent, origin] : cases) {
        // A position other than zero shows whether layout moves the topmost object, whose place is
        // the scene's to decide.
        SceneObject& parent = SceneObject::Create("Parent", {.position = {7, 8, 9}});
        parent.Add<CanvasRect>(CanvasRectSettings::Fixed(parentArea.Size()));
        SceneObject& child = parent.AddChild("Child");
        const CanvasRect& rect = child.Add<CanvasRect>(settings);
        LayOut(parent);
        EXPECT_EQ(rect.AreaInParent(), inParent) << inParent.min.x << " " << inParent.min.y;
        EXPECT_EQ(float2(child.LocalPosition()), origin);
        // Area is measured from the child's own pivot. For the second case that is (0, -10) to
        // (20, 0).
        EXPECT_EQ(rect.Area(), inParent.Moved(-origin));
        EXPECT_EQ(parent.Position(), float3(7, 8, 9)) << "the top stays where it is";
    }
}

TEST_F(CanvasRectTest, StretchesWithItsParentAndKeepsItsPivotWhenResized) {
    SceneObject& parent = SceneObject::Create("Parent");
    CanvasRect& outer = parent.Add<CanvasRect>(CanvasRectSettings::Fixed({200, 100}));
    SceneObject& child = parent.AddChild("Child");
    child.Add<CanvasRect>(CanvasRectSettings::Filling(10));
    CanvasRect& grandchild = child.AddChild("Grandchild").Add<CanvasRect>(CanvasRectSettings::Fixed({10, 10}, {1, 1}));
    // The size changes before the layout, so the figures below follow from 300 by 200: a margin of
    // 10 leaves the child 140 and 90 to each side, and the grandchild sits in its top right
    // corner.
    outer.SetSize({300, 200});
    LayOut(parent);
    EXPECT_EQ(AreaOf(child), (Rect{{-140, -90}, {140, 90}}));
    EXPECT_EQ(grandchild.AreaInParent(), (Rect{{130, 80}, {140, 90}}));
    EXPECT_EQ(float2(grandchild.Object().Position()), float2(140, 90));
    // Read back without another LayOut. The pivot is the top right corner, so that stays at (140,
    // 90) while the left edge moves to 140 - 30 = 110 and the bottom to 90 - 20 = 70.
    grandchild.SetSize({30, 20});
    EXPECT_EQ(grandchild.AreaInParent(), (Rect{{110, 70}, {140, 90}}));
}

/// A 100 by 100 canvas, filmed from the front by a camera that gives each canvas unit one pixel.
class CanvasTest : public PictureTest {
protected:
    CanvasTest() {
        // The orthographic size is half the height of the view: 50 up and 50 down make 100 units
        // over 100 pixels.
        SceneObject::Create("Camera").Add<Camera>(
            {.clearColor = kBlack, .target = target, .orthographic = true, .orthographicSize = 50});
        root.Add<Canvas>();
        root.Add<CanvasRect>(CanvasRectSettings::Fixed({100, 100}));
    }

    /// A child of `parent` with a CanvasRect and an image.
    SceneObject& AddImage(SceneObject& parent, const CanvasRectSettings& rect, CanvasImage::Setup image = {}) {
        SceneObject& object = parent.AddChild("Image");
        object.Add<CanvasRect>(rect);
        object.Add<CanvasImage>(std::move(image));
        return object;
    }

    /// Pixels from the bottom left corner of the canvas.
    Image Picture() {
        // Renders before reading, so a test must have added its objects by the time it calls this.
        Shoot();
        return Renderer::Get().ReadPixels(*target);
    }

    std::shared_ptr<RenderTexture> target =
        std::make_shared<RenderTexture>(RenderTextureOptions{.width = 100, .height = 100});
    SceneObject& root = SceneObject::Create("Canvas", {.position = {0, 0, 1}});
};

TEST_F(CanvasTest, DrawsLaterSiblingsAndChildrenOver) {
    SceneObject& back = AddImage(root, CanvasRectSettings::Filling(10), {.color = kRed});
    AddImage(back, CanvasRectSettings::Fixed({20, 20}, {0, 0}), {.color = kGreen});
    // The offset of -5 leaves this square on pixels 75 to 95, which puts (75, 75) just inside it
    // and (97, 97) beyond both it and the red image.
    AddImage(root, CanvasRectSettings::Fixed({20, 20}, {1, 1}, {-5, -5}), {.color = kBlue});
    const Image picture = Picture();
    const struct {
        int2 pixel;
        Color32 color;
    } expected[] = {{{5, 5}, {0, 0, 0}},     {{50, 50}, {255, 0, 0}}, {{15, 15}, {0, 255, 0}},
                    {{85, 85}, {0, 0, 255}}, {{97, 97}, {0, 0, 0}},   {{75, 75}, {0, 0, 255}}};
    for (const auto& [pixel, color] : expected) EXPECT_TRUE(Looks(picture.At(pixel.x, pixel.y), color)) << pixel.x;
}

TEST_F(CanvasTest, FillsASimpleImageFromItsLeftEdge) {
    // A bar 80 wide, filled to a quarter in plain red, and a sprite half red, half green, filled to three quarters.
    AddImage(root, CanvasRectSettings::Fixed({80, 20}, {0.5f, 1}, {0, -10}), {.color = kRed, .fillAmount = 0.25f});
    Image halves(2, 1, {255, 0, 0});
    halves.At(1, 0) = {0, 255, 0};
    // Point sampling keeps the two texels from blending where they meet.
    const auto texture = std::make_shared<Texture>(halves, TextureOptions{.sampling = {TextureFilter::Point}});
    // Three quarters of 80 is 60, so this bar ends at pixel 70; 60 is still green and 72 is black.
    AddImage(root, CanvasRectSettings::Fixed({80, 20}, {0.5f, 0}, {0, 10}),
             {.sprite = Sprite::Of(texture), .fillAmount = 0.75f});
    // A fill of zero must draw nothing, which leaves the centre black.
    AddImage(root, CanvasRectSettings::Fixed({80, 20}), {.color = kBlue, .fillAmount = 0});
    const Image picture = Picture();
    const struct {
        int2 pixel;
        Color32 color;
    } expected[] = {{{15, 80}, {255, 0, 0}}, {{28, 80}, {255, 0, 0}}, {{32, 80}, {0, 0, 0}}, {{15, 20}, {255, 0, 0}},
                    {{60, 20}, {0, 255, 0}}, {{72, 20}, {0, 0, 0}},   {{50, 50}, {0, 0, 0}}};
    for (const auto& [pixel, color] : expected) {
        EXPECT_TRUE(Looks(picture.At(pixel.x, pixel.y), color)) << pixel.x << ", " << pixel.y;
    }
}

TEST_F(CanvasTest, MultipliesGroupOpacityDownTheTree) {
    // White covers the canvas at half opacity, giving 0.5 over black. The inner square has 0.5 *
    // 0.5 = 0.25, giving 0.25 + 0.75 * 0.5 = 0.625; with its own opacity alone it would reach
    // 0.75. These are linear values, so they are converted to sRGB before they are compared with
    // pixels.
    SceneObject& outer = AddImage(root, CanvasRectSettings::Filling(), {.color = kWhite});
    outer.Add<CanvasGroup>({.alpha = 0.5f});
    SceneObject& inner = AddImage(outer, CanvasRectSettings::Fixed({40, 40}, {0, 0}), {.color = kWhite});
    inner.Add<CanvasGroup>({.alpha = 0.5f});
    const Image picture = Picture();
    // Half white over black, then a quarter white over that.
    EXPECT_TRUE(Looks(picture.At(80, 80), ToSrgb({0.5f, 0.5f, 0.5f}), 3));
    EXPECT_TRUE(Looks(picture.At(10, 10), ToSrgb({0.625f, 0.625f, 0.625f}), 3));
}

TEST_F(CanvasTest, AMaskCutsItsChildrenButNotItself) {
    // A blue window 40 wide with a red bar across it, and in the bar's right half a mask that holds a green bar
    // standing upright.
    SceneObject& window = AddImage(root, CanvasRectSettings::Fixed({40, 40}), {.color = kBlue});
    window.Add<CanvasMask>();
    SceneObject& bar = AddImage(window, CanvasRectSettings::Fixed({80, 20}), {.color = kRed});
    // This object has no image: its mask cuts by the rectangle alone, pixels 50 to 90 across and
    // 40 to 60 up.
    SceneObject& half = bar.AddChild("Half");
    half.Add<CanvasMask>();
    half.Add<CanvasRect>(CanvasRectSettings::Fixed({40, 20}, {1, 0.5f}));
    // Centred on pixel 70, the green bar runs from 65 to 75 and from 10 to 90 up. Both masks apply
    // together, so what remains is 65 to 70 across, from the window, and 40 to 60 up, from the
    // inner mask.
    AddImage(half, CanvasRectSettings::Fixed({10, 80}, {0.5f, 0.5f}), {.color = kGreen});
    const Image picture = Picture();
    const struct {
        int2 pixel;
        Color32 color;
    } expected[] = {
        {{50, 50}, {255, 0, 0}}, {{35, 50}, {255, 0, 0}}, {{25, 50}, {0, 0, 0}},    // the bar ends at the window
        {{35, 65}, {0, 0, 255}}, {{67, 50}, {0, 255, 0}}, {{62, 50}, {255, 0, 0}},  // the green bar in the red
        {{67, 65}, {0, 0, 255}},                                                    // cut to the inner mask
        {{72, 50}, {0, 0, 0}},                                                      // and to the window
    };
    for (const auto& [pixel, color] : expected) {
        EXPECT_TRUE(Looks(picture.At(pixel.x, pixel.y), color)) << pixel.x << ", " << pixel.y;
    }
}

TEST_F(CanvasTest, SlicesASpriteIntoNineAndKeepsItsCorners) {
    // Four texels: a border of one all round in red, and green within.
    Image texels(4, 4, {255, 0, 0});
    for (int y : {1, 2}) texels.At(1, y) = texels.At(2, y) = {0, 255, 0};
    const auto texture = std::make_shared<Texture>(texels, TextureOptions{.sampling = {TextureFilter::Point}});
    const Sprite sprite = Sprite::Of(texture, float4(1), 0.1f);  // a border of ten units
    // Covers pixels 10 to 90 across and 30 to 70 up. With ten units of border the green starts at
    // 20 across and 40 up, just before the samples at 21 and 41.
    AddImage(root, CanvasRectSettings::Fixed({80, 40}), {.sprite = sprite, .type = ImageType::Sliced});
    // Two borders of ten don't fit into ten units, so they shrink to five each and leave no room
    // for the green middle.
    AddImage(root, CanvasRectSettings::Fixed({10, 10}, {0, 0}), {.sprite = sprite, .type = ImageType::Sliced});
    // Eight units over four texels make two pixels a texel: red from 92, green from 94 and red
    // again from 98.
    AddImage(root, CanvasRectSettings::Fixed({8, 8}, {1, 1}), {.sprite = sprite});
    const Image picture = Picture();
    const struct {
        int2 pixel;
        Color32 color;
    } expected[] = {
        {{12, 50}, {255, 0, 0}}, {{18, 50}, {255, 0, 0}}, {{21, 50}, {0, 255, 0}},  // the left border is ten wide
        {{50, 32}, {255, 0, 0}}, {{50, 41}, {0, 255, 0}}, {{78, 50}, {0, 255, 0}},  // the middle stretches
        {{3, 3}, {255, 0, 0}},   {{6, 6}, {255, 0, 0}},                             // borders shrunk to five
        {{98, 98}, {255, 0, 0}}, {{95, 95}, {0, 255, 0}},  // a simple image shows it all, stretched
    };
    for (const auto& [pixel, color] : expected) {
        EXPECT_TRUE(Looks(picture.At(pixel.x, pixel.y), color)) << pixel.x << ", " << pixel.y;
    }
}

TEST_F(CanvasTest, DrawsTextInItsColourAndBox) {
    SceneObject& label = root.AddChild("Label");
    label.Add<CanvasRect>(CanvasRectSettings::Fixed({100, 50}, {0, 1}));
    label.Add<CanvasText>({.text = "HH", .font = Font::Find("B612-Bold"), .style = {.size = 40}, .color = kGreen});
    const Image picture = Picture();
    int lit = 0, elsewhere = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const Color32 pixel = picture.At(x, y);
            // The label hangs from the top left corner and is 50 high, so it takes the upper half
            // of the picture.
            const bool inBox = y >= 50;
            // The conditional picks one of the two counters, and that one is raised. Pixels at the
            // edge of a stroke that are half lit or less count in neither.
            if (pixel.g > 128) (inBox ? lit : elsewhere) += 1;
            EXPECT_LT(pixel.r + pixel.b, 10) << x << ", " << y;
        }
    }
    // Two capitals of 0.7 em by some 0.6 em, with stems that leave most of it empty.
    EXPECT_GT(lit, 300);
    // At size 40 each letter's box is about 28 by 24, some 1340 pixels for the two, so solid
    // blocks in place of letters would exceed this limit.
    EXPECT_LT(lit, 1200);
    EXPECT_EQ(elsewhere, 0);
}

}  // namespace
}  // namespace qlor
