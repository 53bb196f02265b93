/*
 * Checks a texture cache that keeps one entry per path, a byte count held against a budget, and a
 * list of purgeable entries from the most to the least recently used. ReadByName replaces the
 * reader and makes textures of known size from the path's prefix, so the byte counts can be exact.
 * Entries load at once, on LoadNow, or through a queue that moves on when the test calls Step.
 */
#include "terrain/managed_texture.h"

#include "support/engine_test.h"

namespace qlor::rendering {
namespace {

constexpr std::int64_t kMiB = 1 << 20;

/// Textures named by what they are: "mib/..." 512² RGBA without mipmaps (1 MiB), "byte/..." one R8 texel, "depth/..."
/// a format the cache can't count, "bad/..." damaged, anything else missing.
ManagedTexture::TexturePtr ReadByName(const AssetBundlePtr&, const std::string& path) {
    // The pixel data stays empty, since the cache counts bytes from format, size and mip levels,
    // and no test here looks at pixels.
    const auto make = [](int size, TextureFormat format) {
        return std::make_shared<Texture>(size, size, std::vector<uint8_t>(), TextureOptions{.format = format});
    };
    if (path.starts_with("mib/")) return make(512, TextureFormat::Rgba8);
    if (path.starts_with("byte/")) return make(1, TextureFormat::R8);
    if (path.starts_with("depth/")) return make(4, TextureFormat::Depth16);
    if (path.starts_with("bad/")) throw FileError("{0} is damaged", path);
    return nullptr;
}

struct ManagedTextureTest : EngineTest {
    ManagedTextureTest() { ManagedTexture::SetReader(&ReadByName); }

    // LoadNow loads without the queue, and Texture2D counts as a use, which moves the entry to the
    // front of the recency list. Unlike an entry from LoadImmediately, this one can be purged.
    static ManagedTexture::Ptr LoadedLazy(const std::string& path) {
        auto entry = ManagedTexture::LoadLater(path, nullptr);
        entry->LoadNow();
        entry->Texture2D();
        return entry;
    }
    static void Step() { ManagedTexture::AsyncTextureLoader::SharedInstance()->Step(); }
    static ManagedTexture::AsyncTextureLoader& Loader() {
        return *ManagedTexture::AsyncTextureLoader::SharedInstance();
    }
};

TEST_F(ManagedTextureTest, CountsEveryMipLevelByItsFormat) {
    const struct {
        TextureFormat format;
        int width, height, mips;
        std::int64_t bytes;
    } cases[] = {
        {TextureFormat::R8, 512, 512, 10, 349525}, {TextureFormat::R8, 2, 1, 2, 2},
        {TextureFormat::Rgba8, 512, 512, 1, kMiB}, {TextureFormat::Srgba8, 256, 256, 9, 349524},
        {TextureFormat::RgbaHalf, 4, 4, 0, 128},   {TextureFormat::RgbaFloat, 1, 1, 1, 16},
    };
    // Levels are summed: R8 at 512 by 512 with 10 levels gives 262144 + 65536 + ... + 1 = 349525.
    // Two cases pin the edges: 2 by 1 with 2 levels gives 2, so its last level adds nothing, and 0
    // levels still count the base, 4 * 4 * 8 = 128.
    for (const auto& c : cases) {
        EXPECT_EQ(ManagedTexture::ComputeSizeInBytes(c.format, c.width, c.height, c.mips), c.bytes) << c.width;
    }
    EXPECT_EQ(
        MessageOf<InvalidOperationError>([] { ManagedTexture::ComputeSizeInBytes(TextureFormat::Depth16, 4, 4, 1); }),
        "Unknown TextureFormat: Depth16");
}

TEST_F(ManagedTextureTest, TheBudgetIsExactlyFilledThenTheLeastRecentlyUsedGoes) {
    std::vector<ManagedTexture::Ptr> entries;
    // 256 entries of 1 MiB fill the budget to the byte, and using them in order leaves entry 0 the
    // oldest.
    for (int i = 0; i < 256; ++i) entries.push_back(LoadedLazy("mib/" + std::to_string(i)));
    entries[0]->Texture2D();  // Now entry 1 is the least recently used.
    EXPECT_EQ(ManagedTexture::TotalBytes(), 256 * kMiB);
    EXPECT_EQ(ManagedTexture::RecencyList().size(), 256u);

    ManagedTexture::LoadImmediately("byte/kept", nullptr);  // One byte over: creation purges.
    // Letting go of one 1 MiB entry is enough to get under the budget, so purging stops there. The
    // immediate entry counts toward the total but stays off the list, which is why entry 0 is
    // still at the front.
    EXPECT_EQ(ManagedTexture::TotalBytes(), 255 * kMiB + 1);
    EXPECT_FALSE(entries[1]->IsLoaded());
    EXPECT_TRUE(entries[0]->IsLoaded());
    EXPECT_TRUE(entries[2]->IsLoaded());
    EXPECT_EQ(ManagedTexture::RecencyList().back(), entries[2]);
    EXPECT_EQ(ManagedTexture::RecencyList().front(), entries[0]);
}

TEST_F(ManagedTextureTest, ExactlyTheBudgetPurgesNothing) {
    // Makes LoadLater load at once, while its entries stay purgeable, as the loss of entry 0 shows
    // below.
    ManagedTexture::forceLoadImmediately = true;
    std::vector<ManagedTexture::Ptr> entries;
    for (int i = 0; i < 256; ++i) {
        entries.push_back(ManagedTexture::LoadLater("mib/" + std::to_string(i), nullptr));
        entries.back()->Texture2D();
    }
    EXPECT_EQ(ManagedTexture::TotalBytes(), ManagedTexture::mMaxMemoryUsage);
    EXPECT_TRUE(entries[0]->IsLoaded());
    ManagedTexture::LoadLater("byte/one-more", nullptr);
    // The flag is static and acts on the whole cache, so it goes back as soon as the last load is
    // done.
    ManagedTexture::forceLoadImmediately = false;
    EXPECT_FALSE(entries[0]->IsLoaded());
    EXPECT_TRUE(entries[1]->IsLoaded());
    EXPECT_EQ(ManagedTexture::TotalBytes(), ManagedTexture::mMaxMemoryUsage - kMiB + 1);
}

TEST_F(ManagedTextureTest, PurgingTheLastEntryEmptiesTheListAndTheNextIsHeadAndTail) {
    const auto texture = LoadedLazy("mib/a")->Texture2D();
    // The last of these brings the total to 257 MiB. The lazy entry is the only one that may go,
    // which leaves 256 MiB of immediate ones.
    for (int i = 0; i < 256; ++i) ManagedTexture::LoadImmediately("mib/kept" + std::to_string(i), nullptr);
    EXPECT_TRUE(ManagedTexture::RecencyList().empty());
    EXPECT_EQ(ManagedTexture::TotalBytes(), 256 * kMiB) << "immediate entries are never released";
    EXPECT_EQ(texture.use_count(), 1) << "a holder keeps a purged texture alive";

    // This load takes the total one byte over the budget, yet the entry stays: neither LoadNow nor
    // Texture2D purges it. At its creation the budget was exactly full, which is still allowed.
    const auto next = LoadedLazy("byte/b");
    EXPECT_THAT(ManagedTexture::RecencyList(), testing::ElementsAre(next));
}

TEST_F(ManagedTextureTest, TheFirstEntryOfAPathWinsWhateverItsKind) {
    const auto lazy = ManagedTexture::LoadLater("mib/a", nullptr);
    // The path alone decides: the lazy entry comes back as it is, neither loaded nor changed in
    // kind.
    EXPECT_EQ(ManagedTexture::LoadImmediately("mib/a", nullptr), lazy);
    EXPECT_FALSE(lazy->IsLoaded());
    EXPECT_FALSE(lazy->IsImmediate());

    const auto immediate = ManagedTexture::LoadImmediately("mib/b", nullptr);
    EXPECT_EQ(ManagedTexture::LoadLater("mib/b", nullptr), immediate);
    EXPECT_TRUE(immediate->IsLoaded());
    immediate->Texture2D();
    EXPECT_TRUE(ManagedTexture::RecencyList().empty()) << "an immediate entry is never on the list";
}

TEST_F(ManagedTextureTest, TheLoaderTakesOneRequestAtATimeAndIssuesTheNextInTheSameStep) {
    const auto a = ManagedTexture::LoadLater("mib/a", nullptr);
    const auto b = ManagedTexture::LoadLater("mib/b", nullptr);
    const auto c = ManagedTexture::LoadLater("mib/c", nullptr);
    for (const auto& entry : {a, b, c}) entry->Load();
    a->Load();
    EXPECT_EQ(Loader().QueueLength(), 3) << "Load on a queued entry does nothing";
    ManagedTexture::LoadAsync("mib/c", nullptr);
    EXPECT_EQ(Loader().QueueLength(), 4) << "LoadAsync queues again";

    // The first step only issues a. From then on a step finishes the request in flight and issues
    // the next.
    Step();
    EXPECT_EQ(Loader().CurrentTexture(), a.get());
    b->Load();
    // Four requests less the one in flight leave 3; b was queued already and adds none.
    EXPECT_EQ(Loader().QueueLength(), 3);
    Step();
    EXPECT_TRUE(a->IsLoaded());
    EXPECT_FALSE(a->IsEnqueued());
    EXPECT_EQ(Loader().CurrentTexture(), b.get());

    b->Unload();  // In flight: its result is thrown away.
    Step();
    EXPECT_FALSE(b->IsLoaded());
    EXPECT_FALSE(b->IsEnqueued());
    EXPECT_EQ(Loader().CurrentTexture(), c.get());
    Step();
    Step();  // c's second request finds it loaded and counts nothing.
    EXPECT_EQ(ManagedTexture::TotalBytes(), 2 * kMiB);
    // c finished after a and so stands in front. Texture2D was called on neither, so a finished
    // load alone puts an entry on the list.
    EXPECT_THAT(ManagedTexture::RecencyList(), testing::ElementsAre(c, a));
}

TEST_F(ManagedTextureTest, AFailedOrMissingLoadIsLoggedOnceAndTheLoaderGoesOn) {
    const auto bad = ManagedTexture::LoadLater("bad/a", nullptr);
    const auto uncountable = ManagedTexture::LoadLater("depth/b", nullptr);
    const auto missing = ManagedTexture::LoadLater("gone/c", nullptr);
    const auto good = ManagedTexture::LoadLater("mib/d", nullptr);
    for (const auto& entry : {bad, uncountable, missing, good}) entry->Load();
    // The good entry is fourth in line and needs five steps, one to issue the first request and
    // four to finish them all. Asking again after each step shows that failed entries are not
    // tried anew, while the missing one is.
    for (int i = 0; i < 6; ++i) {
        Step();
        for (const auto& entry : {bad, uncountable, missing}) entry->Load();
    }
    EXPECT_TRUE(good->IsLoaded());
    EXPECT_TRUE(bad->HasFailed());
    EXPECT_TRUE(uncountable->HasFailed());
    EXPECT_FALSE(uncountable->IsLoaded());
    EXPECT_FALSE(missing->HasFailed()) << "a missing asset is asked for again";
    EXPECT_TRUE(missing->IsEnqueued());
    EXPECT_EQ(ManagedTexture::TotalBytes(), kMiB);
    EXPECT_EQ(log.Errors("bad/a"), 1);
    EXPECT_EQ(log.Errors("Unknown TextureFormat: Depth16"), 1);

    // LoadImmediately has already failed and logged here, so LoadNow must not log a second time.
    ManagedTexture::LoadImmediately("bad/e", nullptr)->LoadNow();
    EXPECT_EQ(log.Errors("bad/e"), 1);
    log.Clear();
}

}  // namespace
}  // namespace qlor::rendering
