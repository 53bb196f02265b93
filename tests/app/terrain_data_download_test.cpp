/*
 * Runs the terrain download screen frame by frame against a small local web server and checks the
 * text it shows, the files it leaves and how long it takes to reach the main scene. The screen
 * asks for the archive's "Last-Modified" text with a HEAD request, compares it with the stored
 * stamp, and downloads and unpacks only when needed. After a success the game starts at once;
 * after a failure it starts about five seconds later with the old copy and stamp in place. A test
 * sets the fixture's answer fields first and then calls Screen(), because the server reads them
 * when a request arrives.
 */
#include "app/download/terrain_data_download.h"

#include <atomic>
#include <filesystem>
#include <thread>

#include <zip.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_rect.h"
#include "engine/core/asset_bundle.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"
#include "support/environment.h"
#include "support/web_server.h"

namespace qlor {
namespace {

/// The screen against a server on the loopback address that offers one archive, with the "Last-Modified" text that
/// the test sets (none when empty), or fails with `status`.
class TerrainDataDownloadTest : public EngineTest {
protected:
    // The scene has to be registered before the screen finishes, or there would be nothing to
    // load. The archive is kept as bytes that the server hands out, so a test can replace or
    // damage it.
    TerrainDataDownloadTest() {
        Scene::Get().Register("MainScene", [] { SceneObject::Create("Main"); });
        AssetBundle::Save(source / "archive.zip", {{"cube/0/0/0/0/color.png", "texels"}, {"notes.txt", "hello"}});
        archive = ReadFile(source / "archive.zip");
    }

    TerrainDataDownload& Screen() {
        SceneObject& panel = SceneObject::Create("Panel");
        panel.Add<CanvasRect>(CanvasRectSettings::Fixed({1000, 560}));
        panel.Add<Canvas>();
        SceneObject& text = panel.AddChild("Text");
        text.Add<CanvasRect>(CanvasRectSettings::Filling());
        SceneObject& bar = panel.AddChild("Bar");
        bar.Add<CanvasRect>(CanvasRectSettings::Filling());
        // Text, bar and address are set by hand before a frame runs, so the component has them
        // when it begins its work.
        auto& screen = panel.Add<TerrainDataDownload>();
        screen.tmpText = text.Add<CanvasText>();
        screen.image = bar.Add<CanvasImage>();
        if (withAddress) screen.assetUrl = server.Url("/terrain-assets2-android.zip");
        return screen;
    }

    /// Seconds until the main scene has been loaded, or -1 after a minute.
    double SecondsToMainScene() {
        const double start = Time::Now();
        for (int frame = 0; frame < 72 * 60; ++frame) {
            if (Scene::Get().Name() == "MainScene") return Time::Now() - start;
            // A real pause between frames: without it the loop could use up its 72 * 60 = 4320
            // frames before the server has had time to answer.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            RunFrames(1);
        }
        return -1;
    }

    /// What was shown after the version and the notice.
    std::string Shown(const TerrainDataDownload& screen) const {
        const std::string& text = screen.tmpText->text;
        return text.substr(text.find("Checking"));
    }

    Path Folder() const { return data.Get() / "terrain"; }

    TemporaryFolder source;
    std::string archive;
    std::string lastModified = "Tue, 01 Dec 2026 10:00:00 GMT";
    int status = 200;
    bool withAddress = true;  ///< else the build's address, which is empty in tests
    // Counted in the server's callback while the test runs its frames, hence atomic. HEAD requests
    // and failed answers return before the increment, so this counts only archives sent.
    std::atomic<int> downloads = 0;
    // Keeps requests to the loopback address away from a proxy that the environment may name. It
    // is declared before the server and so holds for the server's whole life.
    const ScopedVariable noProxy{"no_proxy", "127.0.0.1"};
    // Must stay the last member: the callback uses the fields above through `this`, and members
    // are destroyed in reverse order, so the server goes before anything it reads.
    const WebServer server{[this](const std::string& request) {
        const std::string headers = lastModified.empty() ? "" : "Last-Modified: " + lastModified + "\r\n";
        // Tested before the kind of request, so a failing status already meets the HEAD request
        // and no download is tried.
        if (status != 200) return WebServer::Answer{WebServer::Response(status, "Not here")};
        if (request.starts_with("HEAD")) return WebServer::Answer{WebServer::Response(200, "", headers)};
        ++downloads;
        return WebServer::Answer{WebServer::Response(200, archive, headers)};
    }};
};

TEST_F(TerrainDataDownloadTest, DownloadsANewerArchiveUnpacksItAndStarts) {
    TerrainDataDownload& screen = Screen();
    RunFrames(1);
    EXPECT_EQ(screen.image->fillAmount, 0) << "no request yet";
    const double seconds = SecondsToMainScene();
    ASSERT_GE(seconds, 0);
    EXPECT_LT(seconds, 2) << "no pause after success";
    log.Clear();
}

TEST_F(TerrainDataDownloadTest, ShowsEachStageAndKeepsTheServersTimeStamp) {
    TerrainDataDownload* screen = &Screen();
    // The text disappears with its scene when the main scene loads, and the handle then tests as
    // false. That ends the loop, and the assertion after it stops the test before the plain
    // `screen` pointer is used.
    Handle<CanvasText> text = screen->tmpText;
    for (int frame = 0; frame < 10'000 && text && text->text.find("Starting") == std::string::npos; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        RunFrames(1);
    }
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->text.starts_with("Q-Lor|Skelvar VR version 1.0.0\n"));
    EXPECT_EQ(Shown(*screen), Format("Checking terrain assets...\nContacting server...OK\nNew assets are available.\n"
                                     "Downloading terrain assets...{0} bytes downloaded.\nSaving file...OK\n"
                                     "Extracting data...OK\n\nStarting game...",
                                     archive.size()));
    EXPECT_EQ(screen->image->fillAmount, 1) << "the download's progress stays";
    // The server's text is stored unchanged, because the next start compares it as text.
    EXPECT_EQ(ReadFile(Folder() / "timestamp.txt"), lastModified);
    EXPECT_EQ(ReadFile(Folder() / "curved/cube/0/0/0/0/color.png"), "texels");
    EXPECT_EQ(ReadFile(Folder() / "curved/notes.txt"), "hello");
    // The downloaded archive is only a stepping stone and is deleted once it is unpacked.
    EXPECT_FALSE(std::filesystem::exists(Folder() / "terrain-assets.zip"));
    EXPECT_EQ(downloads, 1);
    log.Clear();
}

// The stamps are not read as dates: "01 Dec" and "1 Dec" are the same day but cause a download.
// Equal stamps do not help when the unpacked folder is missing, and an answer without the header
// leads to a download even if the stored stamp is empty too.
TEST_F(TerrainDataDownloadTest, ComparesTheTimeStampsAsText) {
    const struct {
        const char* stored;  ///< null: no file
        const char* server;  ///< empty: no header
        bool unpacked;       ///< whether "curved" is there
        bool downloads;
    } cases[] = {{"Tue, 01 Dec 2026 10:00:00 GMT", "Tue, 01 Dec 2026 10:00:00 GMT", true, false},
                 {"Tue, 01 Dec 2026 10:00:00 GMT", "Tue, 1 Dec 2026 10:00:00 GMT", true, true},
                 {"Tue, 01 Dec 2026 10:00:00 GMT", "Tue, 01 Dec 2026 10:00:00 GMT", false, true},
                 {nullptr, "", true, true},
                 {"", "", true, true},
                 {"old", "", true, true}};
    for (const auto& [stored, server, unpacked, downloadsArchive] : cases) {
        SCOPED_TRACE(Format("{0} / {1} / {2}", stored ? stored : "no file", server, unpacked));
        // Restart() begins with a new engine, so the scene is registered again before the screen
        // asks for it.
        Restart();
        Scene::Get().Register("MainScene", [] { SceneObject::Create("Main"); });
        // Removes what the round before unpacked, so that only the stamp and folder of this case
        // are there.
        std::filesystem::remove_all(Folder());
        if (stored) SaveFile(Folder() / "timestamp.txt", stored);
        if (unpacked) std::filesystem::create_directories(Folder() / "curved");
        lastModified = server;
        downloads = 0;
        Screen();
        const double seconds = SecondsToMainScene();
        EXPECT_GE(seconds, 0);
        EXPECT_LT(seconds, 2);
        EXPECT_EQ(downloads, downloadsArchive ? 1 : 0);
        log.Clear();
    }
}

TEST_F(TerrainDataDownloadTest, AFailureIsShownAndTheGameStartsFiveSecondsLater) {
    status = 404;
    TerrainDataDownload& screen = Screen();
    const Handle<CanvasText> text = screen.tmpText;
    for (int frame = 0; frame < 10'000 && text->text.find("ERROR") == std::string::npos; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        RunFrames(1);
    }
    EXPECT_TRUE(text->text.ends_with("Contacting server...\nERROR:The server answered with HTTP status 404\n"))
        << text->text;
    const double seconds = SecondsToMainScene();
    // Measured from the frame in which the test notices the error, slightly after the pause began,
    // so the lower limit is a little under five seconds.
    EXPECT_GE(seconds, 4.9);
    EXPECT_LT(seconds, 5.5);
    EXPECT_EQ(log.Warnings("[TerrainDataDownload]"), 1);
    log.Clear();
}

TEST_F(TerrainDataDownloadTest, AnUnreadableTimeStampCountsAsNone) {
    std::filesystem::create_directories(Folder() / "timestamp.txt");  // there, but not a file that can be read
    std::filesystem::create_directories(Folder() / "curved");
    lastModified = "";
    Screen();
    const double seconds = SecondsToMainScene();
    EXPECT_GE(seconds, 0);
    EXPECT_LT(seconds, 2) << "not an error";
    EXPECT_EQ(downloads, 1);
    // The name now stands for a readable file in place of the folder, holding the empty stamp of
    // an answer without the header.
    EXPECT_EQ(ReadFile(Folder() / "timestamp.txt"), "");
    log.Clear();
}

TEST_F(TerrainDataDownloadTest, ADamagedArchiveLeavesTheOldCopyAndStampAsTheyWere) {
    const std::string whole = archive;
    std::string damaged = whole;
    // A local ZIP header has 30 fixed bytes followed by the name. The name has 22 characters, so
    // byte 52 is the first one of the data, and a single flipped bit there spoils the entry but
    // leaves the archive's directory intact.
    damaged[30 + std::string_view("cube/0/0/0/0/color.png").size()] ^=
        0x20;  // the first entry's data, after its header
    // Cut in half, the archive lacks the directory at its end and cannot be opened. The other one
    // opens and fails only while the entry is being unpacked, so the two stop at different stages.
    for (const std::string& bad : {whole.substr(0, whole.size() / 2), damaged}) {
        Restart();
        Scene::Get().Register("MainScene", [] { SceneObject::Create("Main"); });
        std::filesystem::remove_all(Folder());
        SaveFile(Folder() / "timestamp.txt", "old");
        SaveFile(Folder() / "curved/kept.txt", "previous");
        archive = bad;
        Screen();
        ASSERT_GE(SecondsToMainScene(), 4.9);
        EXPECT_EQ(ReadFile(Folder() / "curved/kept.txt"), "previous");
        // This entry is intact in the second archive, yet must not show up: the old folder is
        // replaced as a whole or not at all.
        EXPECT_FALSE(std::filesystem::exists(Folder() / "curved/notes.txt"));
        EXPECT_EQ(ReadFile(Folder() / "timestamp.txt"), "old");
        std::vector<Path> left;
        // Lists the folder to catch leftovers under any name, such as the archive or a
        // half-unpacked copy.
        for (const auto& entry : std::filesystem::directory_iterator(Folder())) left.push_back(entry.path().filename());
        EXPECT_EQ(left.size(), 2u) << "only the stamp and the old copy stay";
        log.Clear();
    }
}

TEST_F(TerrainDataDownloadTest, WithoutAnAddressSaysSoAndStarts) {
    withAddress = false;
    TerrainDataDownload& screen = Screen();
    // Precondition: the test makes sense only in a build whose own address is empty.
    ASSERT_EQ(screen.assetUrl, "");
    const Handle<CanvasText> text = screen.tmpText;
    for (int frame = 0; frame < 10'000 && text && text->text.find("ERROR") == std::string::npos; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        RunFrames(1);
    }
    ASSERT_TRUE(text);
    EXPECT_TRUE(
        text->text.ends_with("Contacting server...\nERROR:This build names no address for the terrain archive\n"))
        << text->text;
    EXPECT_GE(SecondsToMainScene(), 4.9);
    // The error appears without an archive being sent, though the text before it already says that
    // the server is being contacted.
    EXPECT_EQ(downloads, 0);
    log.Clear();
}

TEST_F(TerrainDataDownloadTest, KeepsNothingOfAnArchiveThatWouldReachOutsideItsFolder) {
    // From "curved", two levels up is the data folder, which is where the second entry would land.
    // The harmless entry comes first, so the test also shows that nothing unpacked before the
    // refusal is kept.
    AssetBundle::Save(source / "evil.zip", {{"good.txt", "fine"}, {"../../escaped.txt", "bad"}});
    archive = ReadFile(source / "evil.zip");
    SaveFile(Folder() / "timestamp.txt", "old");
    TerrainDataDownload& screen = Screen();
    const Handle<CanvasText> text = screen.tmpText;
    ASSERT_GE(SecondsToMainScene(), 4.9);
    EXPECT_FALSE(std::filesystem::exists(data.Get() / "escaped.txt"));
    EXPECT_FALSE(std::filesystem::exists(Folder() / "curved/good.txt"));
    // The stamp is written only after a successful unpacking. A new stamp here would make the next
    // start take the old copy for current.
    EXPECT_EQ(ReadFile(Folder() / "timestamp.txt"), "old") << "the next start tries again";
    EXPECT_EQ(log.Warnings("would be unpacked outside"), 1);
    log.Clear();
}

/// An archive made on a Unix system can mark an entry as a link; unpacked, it would lead anywhere.
TEST_F(TerrainDataDownloadTest, RefusesAnArchiveThatHoldsALink) {
    const Path zip = source / "linked.zip";
    int code = 0;
    zip_t* writer = zip_open(zip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(writer, nullptr);
    // libzip reads these buffers only in zip_close(), so they must live until then. The lengths 4
    // and 11 leave out the terminating zero, and the last argument 0 tells libzip not to free
    // them.
    static const char kGood[] = "fine", kTarget[] = "/etc/passwd";
    const zip_int64_t good = zip_file_add(writer, "good.txt", zip_source_buffer(writer, kGood, 4, 0), 0);
    const zip_int64_t link = zip_file_add(writer, "link", zip_source_buffer(writer, kTarget, 11, 0), 0);
    ASSERT_GE(good, 0);
    // On Unix systems the upper 16 bits of the attributes hold the file mode. Octal 0120000 marks
    // a symbolic link and 0777 gives its permissions; the entry's content is then the link's
    // target.
    ASSERT_EQ(zip_file_set_external_attributes(writer, static_cast<zip_uint64_t>(link), 0, ZIP_OPSYS_UNIX,
                                               zip_uint32_t{0120777} << 16),
              0);
    // Writes the archive to disk, so it has to come before the file is loaded or read.
    ASSERT_EQ(zip_close(writer), 0);
    EXPECT_TRUE(AssetBundle::LoadFromFile(zip)->IsLink("link"));
    EXPECT_FALSE(AssetBundle::LoadFromFile(zip)->IsLink("good.txt"));

    archive = ReadFile(zip);
    SaveFile(Folder() / "timestamp.txt", "old");
    Screen();
    ASSERT_GE(SecondsToMainScene(), 4.9);
    EXPECT_FALSE(std::filesystem::exists(Folder() / "curved/link"));
    // The ordinary entry is refused along with the link, as the archive is taken whole or not at
    // all.
    EXPECT_FALSE(std::filesystem::exists(Folder() / "curved/good.txt"));
    EXPECT_EQ(log.Warnings("which is a link"), 1);
    log.Clear();
}

TEST(TerrainArchive, NamesTheArchiveAndTheEntryThatCannotBeUnpacked) {
    const TemporaryFolder folder;
    const Path zip = folder / "terrain-assets.zip", unpacked = folder / "curved";
    SaveFile(unpacked / "kept.txt", "before");
    // "tiles" is unpacked as a file, so the next entry cannot have a folder of that name. The
    // archive itself is well formed; the failure comes from the file system.
    AssetBundle::Save(zip, {{"tiles", "a file"}, {"tiles/bundles.txt", "where the file is"}});
    // The message has to name both the archive and the entry, because the exception's text is what
    // the caller has to report.
    const std::string message = MessageOf<FileError>([&] { InstallTerrainArchive(zip, unpacked); });
    EXPECT_THAT(message, testing::HasSubstr(zip.string()));
    EXPECT_THAT(message, testing::HasSubstr("\"tiles/bundles.txt\""));
    EXPECT_EQ(ReadFile(unpacked / "kept.txt"), "before");
    // The archive is deleted after a failure as well, while the folder unpacked earlier stays as
    // it was.
    EXPECT_FALSE(std::filesystem::exists(zip));
}

}  // namespace
}  // namespace qlor
