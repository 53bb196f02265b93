/*
 * Checks that assets survive being saved in a bundle, listed, read and decoded, and that failures
 * name the asset and the bundle concerned. The fixture saves one small bundle before each test;
 * the tests open it from disk or from its bytes, and some damage a copy of those bytes first.
 * libzip also reads the archive directly, apart from AssetBundle, to look at the entry times.
 */
#include "engine/core/asset_bundle.h"

#include <ctime>

#include <zip.h>

#include "engine/core/error.h"
#include "engine/render/image.h"
#include "support/expect.h"

namespace qlor {
namespace {

using testing::AllOf;
using testing::HasSubstr;

constexpr const char* kTile = "cube/2/5/3/1/color.png";

Image Checkers() {
    // The two colours alternate, so pixels that came back with rows or columns flipped would
    // differ.
    Image image(2, 2, {10, 20, 30, 255});
    image.At(1, 0) = image.At(0, 1) = {200, 100, 50, 255};
    return image;
}

// Members are initialised before the constructor's body runs, and folder before file, so the path
// is ready when Save uses it.
struct AssetBundleTest : testing::Test {
    AssetBundleTest() {
        AssetBundle::Save(file, {{kTile, EncodePng(Checkers())},
                                 {"cube/2/5/3/1/height.bin", std::string(5000, 'h')},
                                 {"cube/3/0/0/0/color.png", EncodePng(Image(1, 1))},
                                 {"notes.txt", "not a picture"}});
    }

    TemporaryFolder folder;
    const Path file = folder / "terrain0.obb";
};

TEST_F(AssetBundleTest, ListsReadsAndDecodesItsAssets) {
    for (const auto& bundle :
         {AssetBundle::LoadFromFile(file), AssetBundle::LoadFromMemory(ReadFile(file), "downloaded.obb")}) {
        EXPECT_THAT(bundle->GetAllAssetNames(),
                    testing::ElementsAre(kTile, "cube/2/5/3/1/height.bin", "cube/3/0/0/0/color.png", "notes.txt"));
        EXPECT_THAT(bundle->GetAssetNames("cube/2/"), testing::ElementsAre(kTile, "cube/2/5/3/1/height.bin"));
        EXPECT_TRUE(bundle->Contains(kTile));
        // This is the beginning of two asset names but no asset itself, so Contains has to compare
        // whole names.
        EXPECT_FALSE(bundle->Contains("cube/2/5/3/1"));
        EXPECT_EQ(bundle->LoadAsset("cube/2/5/3/1/height.bin"), std::string(5000, 'h'));
        const Image tile = LoadImage(*bundle, kTile);
        EXPECT_EQ(tile.pixels, Checkers().pixels);
    }
}

TEST_F(AssetBundleTest, TheSameAssetsMakeTheSameBytes) {
    const Path again = folder / "again.obb";
    AssetBundle::Save(again, {{kTile, EncodePng(Checkers())},
                              {"cube/2/5/3/1/height.bin", std::string(5000, 'h')},
                              {"cube/3/0/0/0/color.png", EncodePng(Image(1, 1))},
                              {"notes.txt", "not a picture"}});
    EXPECT_EQ(ReadFile(again), ReadFile(file));

    // Not by chance within one second: no entry carries the time of its writing.
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        ASSERT_EQ(zip_stat_index(archive, zip_uint64_t(i), 0, &stat), 0);
        // The hour's margin catches an entry stamped with the current time even if the test runs
        // slowly or the stored time is coarse.
        EXPECT_LT(stat.mtime, std::time(nullptr) - 3600) << stat.name;
    }
    zip_close(archive);
}

TEST_F(AssetBundleTest, AMissingOrDamagedBundleNamesItsFile) {
    const std::string whole = ReadFile(file);
    SaveFile(folder / "junk.obb", "PK this is no archive");
    // ZIP keeps its directory at the end, so the first half has lost it.
    SaveFile(folder / "cut.obb", whole.substr(0, whole.size() / 2));
    for (const char* name : {"missing.obb", "junk.obb", "cut.obb"}) {
        const Path path = folder / name;
        EXPECT_THAT(MessageOf<FileError>([&] { AssetBundle::LoadFromFile(path); }),
                    AllOf(HasSubstr("Can't open the asset bundle"), HasSubstr(path.string())));
    }
    // Dropping the first bytes shifts the rest away from the offsets stored in the directory.
    // There is no path here, so the message has to use the given name.
    EXPECT_THAT(MessageOf<FileError>([&] { AssetBundle::LoadFromMemory(whole.substr(9), "a download"); }),
                HasSubstr("a download"));
}

TEST_F(AssetBundleTest, AMissingOrDamagedAssetNamesItselfAndItsBundle) {
    // The 5000 repeated bytes compress to a short stream in the middle of the archive; a changed byte spoils it.
    std::string bytes = ReadFile(file);
    // The search stops at the first match, the entry's own header, which comes before its data;
    // the directory at the end repeats the name.
    const std::size_t stream = bytes.find("height.bin") + std::string_view("height.bin").size();
    bytes[stream + 4] = static_cast<char>(bytes[stream + 4] ^ 0x5a);
    // Opening succeeds, because damage inside one entry shows when that entry is read.
    const auto damaged = AssetBundle::LoadFromMemory(bytes, "damaged.obb");
    const auto bundle = AssetBundle::LoadFromFile(file);
    const struct {
        std::function<void()> load;
        std::string asset, bundle;
    } failures[] = {
        {[&] { bundle->LoadAsset("cube/9/0/0/0/color.png"); }, "cube/9/0/0/0/color.png", file.string()},
        {[&] { LoadImage(*bundle, "notes.txt"); }, "notes.txt", file.string()},
        {[&] { damaged->LoadAsset("cube/2/5/3/1/height.bin"); }, "cube/2/5/3/1/height.bin", "damaged.obb"},
    };
    for (const auto& [load, asset, bundleName] : failures) {
        EXPECT_THAT(MessageOf<FileError>(load), AllOf(HasSubstr(asset), HasSubstr(bundleName))) << asset;
    }
    // The damage stays with its entry: another one in the same archive still loads.
    EXPECT_EQ(damaged->LoadAsset(kTile), bundle->LoadAsset(kTile));
}

TEST_F(AssetBundleTest, ALoadOperationHoldsTheBundleOrTheReason) {
    const auto loaded = AssetBundleLoad::FromFile(file);
    EXPECT_TRUE(loaded->IsDone());
    EXPECT_EQ(loaded->assetBundle->Name(), file.string());
    const auto failed = AssetBundleLoad::FromFile(folder / "missing.obb");
    EXPECT_EQ(failed->assetBundle, nullptr);
    EXPECT_THAT(failed->error, HasSubstr("missing.obb"));
    // An empty path throws at once as a wrong argument, while a missing file is reported through
    // the operation's error.
    EXPECT_THROW(AssetBundleLoad::FromFile(""), ArgumentError);
}

}  // namespace
}  // namespace qlor
