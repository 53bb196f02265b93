/*
 * Checks the conventions of images, textures, meshes, materials, shaders and projections, and that
 * bad input is reported by name. Images hold their bottom row first, so PNG rows are turned over
 * on the way in and out. The damaged files are made by editing well-formed encoded bytes in a
 * temporary folder.
 */
#include "engine/core/error.h"
#include "engine/render/resources/shapes.h"
#include "engine/render/resources/texture.h"
#include "engine/render/shading/material.h"
#include "engine/render/view/projection.h"
#include "support/expect.h"
#include "support/log_capture.h"

namespace qlor {
namespace {

using testing::HasSubstr;

TEST(Image, ReadsAFileTopRowLast) {
    // One pixel wide: red above blue.
    const std::string_view png(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x02\x08\x02"
        "\x00\x00\x00\x16\xe3\x21\x70\x00\x00\x00\x0d\x49\x44\x41\x54\x78\xda\x63\xf8\xcf\x00\x02\xff\x01\x08\x00"
        "\x01\xff\x06\xce\xa9\x25\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        70);
    const Image image = DecodeImage(png, "column");
    EXPECT_EQ(image.pixels, (std::vector<Color32>{{0, 0, 255}, {255, 0, 0}}));
    EXPECT_EQ(DecodeImage(EncodePng(image), "again").pixels, image.pixels);
}

TEST(Image, KeepsItsRowsAndColoursThroughAJpeg) {
    Image image(16, 16, {0, 0, 255});
    for (int y = 8; y < 16; ++y)
        for (int x = 0; x < 16; ++x) image.At(x, y) = {255, 0, 0};
    const Image again = DecodeImage(EncodeJpeg(image, 90), "halves");
    ASSERT_EQ(again.width, 16);
    ASSERT_EQ(again.height, 16);
    // Rows 0 to 7 are blue and 8 to 15 red. Rows 2 and 13 lie well away from the border, where the
    // lossy encoding mixes the colours, and the loose bounds allow for the rest.
    const Color32 bottom = again.At(8, 2), top = again.At(8, 13);
    EXPECT_GT(bottom.b, 200);
    EXPECT_LT(bottom.r, 60);
    EXPECT_GT(top.r, 200);
    EXPECT_LT(top.b, 60);
    EXPECT_THROW(EncodeJpeg(image, 0), ArgumentError);
    EXPECT_THROW(EncodeJpeg(Image(), 90), ArgumentError);
}

TEST(Image, NamesAFileThatIsMissingOrDamaged) {
    const TemporaryFolder folder;
    const std::string png = EncodePng(Image(8, 8)), jpeg = EncodeJpeg(Image(8, 8), 90);
    SaveFile(folder / "cut.png", png.substr(0, png.size() / 2));
    SaveFile(folder / "text.png", "not a picture");
    SaveFile(folder / "cut.jpg", jpeg.substr(0, jpeg.size() / 2));
    // The two bytes are the end-of-image marker, so this file finishes as a whole one does
    // although its second half is missing.
    SaveFile(folder / "ended.jpg", jpeg.substr(0, jpeg.size() / 2) + "\xff\xd9");
    // A Huffman table whose 16 counts claim more symbols than a table holds.
    std::string overfull = jpeg;
    // After the two marker bytes come two of length and one for the table's class and number, so
    // the counts start at offset 5. Sixteen counts of 255 claim 4080 symbols, and a table has room
    // for 256.
    const std::size_t table = overfull.find("\xff\xc4");
    ASSERT_NE(table, std::string::npos);
    overfull.replace(table + 5, 16, 16, '\xff');
    SaveFile(folder / "overfull.jpg", overfull);
    // A data chunk that claims 2 GiB, which the decoder would reserve before it found the data missing.
    std::string claiming = png;
    claiming.replace(claiming.find("IDAT") - 4, 4, "\x7f\xff\xff\xff");
    SaveFile(folder / "claiming.png", claiming);
    for (const char* name :
         {"absent.png", "cut.png", "text.png", "cut.jpg", "ended.jpg", "overfull.jpg", "claiming.png"}) {
        EXPECT_THAT(MessageOf<FileError>([&] { LoadTexture(folder / name); }), HasSubstr(name));
    }
}

TEST(Texture, LoadsLateAndOnlyOnceEvenIfThatFails) {
    LogCapture log;
    int loads = 0;
    const Texture good(2, 2, [&] { return ++loads, Image(2, 2, {1, 2, 3}); }, {.mipmaps = true});
    // The loader's 2 by 2 image contradicts the declared 4 by 4, so this load fails. The name can
    // still be set afterwards, as nothing is loaded before the first use.
    Texture wrongSize(4, 4, [&] { return ++loads, Image(2, 2); }, {});
    wrongSize.name = "tile";
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(good.MipCount(), 2);

    // The second round reads again, outside both widths, and must not call either loader: one call
    // per texture makes 2. The failed one reads as transparent black and logs a single error.
    for (int x : {0, 9}) {
        EXPECT_EQ(good.PixelAt(x, 0), (Color32{1, 2, 3}));
        EXPECT_EQ(wrongSize.PixelAt(x, 3), (Color32{0, 0, 0, 0}));
    }
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(log.Errors("tile"), 1);
}

TEST(Shapes, WindTheirFacesTowardTheirNormals) {
    for (const MeshData& shape : {MakeQuad(), MakeBox({1, 2, 3}), MakeCylinderSection(9, 7.5f, 5, 32)}) {
        MeshData recalculated = shape;
        recalculated.RecalculateNormals();
        for (size_t i = 0; i < shape.normals.size(); ++i) {
            ASSERT_TRUE(Near(recalculated.normals[i], shape.normals[i], 0.02)) << i;
        }
    }
}

TEST(PropertyBlock, KeepsItsOtherValuesWhenAnArrayGrows) {
    PropertyBlock block;
    block.SetVectors("_Points", std::vector{float4(1)});
    block.SetFloat("_Gain", 7);
    // _Gain was set after the array, which now has to grow without disturbing it. Index 2 is past
    // the new end and reads as zero.
    block.SetVectors("_Points", std::vector{float4(2), float4(3)});
    EXPECT_EQ(block.GetFloat("_Gain"), 7);
    EXPECT_EQ(block.GetVector("_Points", 1), float4(3));
    EXPECT_EQ(block.GetVector("_Points", 2), float4(0));
}

TEST(Material, OffersItsUniformsByNameAndCopiesIndependently) {
    const auto material = MakeUnlitMaterial(kWhite);
    const auto copy = material->Copy();
    copy->keywords.Enable("USE_SHADOW");
    const Member color = copy->FindMember("_Color");
    color.set(kBlack);

    EXPECT_EQ(ValueAs<Color>(color.get(Color())), kBlack);
    EXPECT_THROW(color.set(3), ArgumentError);
    EXPECT_EQ(material->GetColor(kMainColor), kWhite);
    EXPECT_FALSE(material->keywords.Has("USE_SHADOW"));
}

TEST(Shader, NamesAMissingFileOrInclude) {
    const TemporaryFolder folder;
    SaveFile(folder / "outer.glsl", "\n#include \"absent.glsl\"\n");
    EXPECT_THAT(MessageOf<FileError>([] { Shader::Find("no/such"); }), HasSubstr("no/such.glsl"));
    EXPECT_THAT(MessageOf<FileError>([&] { Shader::FromFile(folder / "outer.glsl"); }),
                testing::ContainsRegex("outer.glsl:2.*absent.glsl"));
}

TEST(Projection, TakesTheCornersOfWhatItSeesToThoseOfClipSpace) {
    const Pose camera{{5, 6, 7}, FromEuler(20, 70, 10)};
    for (bool orthographic : {false, true}) {
        const Projection lens{orthographic, -1, 3, -2, 0.5f, 2, 10};
        const auto toClip = [&](float x, float y, float distance) {
            // For a perspective lens the bounds are slopes, that is extents at distance 1, so they
            // grow with distance: the right edge 3 lies at x = 30 when 10 away. An orthographic
            // lens keeps it at 3.
            const float3 local(float2(x, y) * (orthographic ? 1 : distance), distance);
            const float4 clip = lens.Matrix() * WorldToCameraMatrix(camera) * float4(camera * local, 1);
            return float3(clip) / clip.w;
        };
        EXPECT_TRUE(Near(toClip(-1, -2, 2), {-1, -1, -1}));
        EXPECT_TRUE(Near(toClip(3, 0.5f, 10), {1, 1, 1}));
    }
}

}  // namespace
}  // namespace qlor
