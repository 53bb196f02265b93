/*
 * Brings the unpacked terrain archive up to date behind a text screen and then loads the main
 * scene, whether or not that worked. OnStart launches RunScreen, which waits for check; check
 * compares the stored stamp with the server's, downloads if needed and hands the zip to
 * InstallTerrainArchive. File errors travel as exceptions up to check, which turns them into a
 * line on the screen and a false result. The coroutines hold a handle to their own component and
 * test it after waiting, before they touch a member again.
 */
#include "app/download/terrain_data_download.h"

#include <filesystem>

#include "app/version.h"
#include "engine/core/asset_bundle.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "foundation/task_utils.h"

namespace qlor {
namespace {

constexpr double kErrorPause = 5;  ///< s the last error stays readable
const char* const kNotice = "Made by the Q-Lor developers from open elevation and coastline data.\n\n";

/// Whether `name` stays inside the folder it is unpacked into: relative, without a parent step.
bool IsSafeEntry(const Path& name) {
    // The root tests are needed beside is_absolute: on Windows "C:x" and "/x" are not absolute,
    // yet joining either to a folder would leave that folder.
    if (name.empty() || name.is_absolute() || name.has_root_name() || name.has_root_directory()) return false;
    for (const Path& part : name) {
        // Whole path parts are compared, so "a..b" passes, while "a/../b" is refused even though
        // it would end up inside.
        if (part == "..") return false;
    }
    return true;
}

/// Unpacks the archive at `zip` into `folder`, which it makes. Throws a FileError that names the archive, and the entry
/// if one is to blame.
void Unpack(const Path& zip, const Path& folder) {
    const AssetBundlePtr archive = AssetBundle::LoadFromFile(zip);
    // All the names are checked before the folder is made, so a refused archive has written
    // nothing.
    for (const std::string& name : archive->GetAllAssetNames()) {
        if (!IsSafeEntry(Path(name))) {
            throw FileError("{0} holds \"{1}\", which would be unpacked outside {2}", zip.string(), name,
                            folder.string());
        }
        // A link could lead the write of a later entry out of the folder, even if its own name is
        // harmless.
        if (archive->IsLink(name)) throw FileError("{0} holds \"{1}\", which is a link", zip.string(), name);
    }
    std::filesystem::create_directories(folder);
    for (const std::string& name : archive->GetAllAssetNames()) {
        const std::string bytes = archive->LoadAsset(name);
        try {
            SaveFile(folder / name, bytes);
        } catch (const FileError& error) {
            throw FileError("Can't unpack \"{0}\" from {1}: {2}", name, zip.string(), error);
        }
    }
}

/// The file's text; empty when it is missing or cannot be read, which both mean "nothing unpacked yet".
std::string ReadTextIfAny(const Path& path) {
    // With an error code, is_regular_file reports trouble as false and doesn't throw.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return {};
    try {
        return ReadFile(path);
    } catch (const FileError& unreadable) {
        LogWarning("[TerrainDataDownload] {0}", unreadable.what());
        return {};
    }
}

}  // namespace

void InstallTerrainArchive(const Path& zip, const Path& unpacked) {
    // The += operator adds no separator: "curved" gives "curved.new" and "curved.old" beside it.
    // With the same parent folder, the swap below can be done by renaming instead of copying.
    const Path fresh = Path(unpacked) += ".new", previous = Path(unpacked) += ".old";
    std::error_code ignored;
    // Leftovers of an interrupted run go first. Old files in the ".new" folder would otherwise mix
    // with the new entries, and a filled ".old" folder would make the rename fail.
    std::filesystem::remove_all(fresh, ignored);
    std::filesystem::remove_all(previous, ignored);
    try {
        Unpack(zip, fresh);
    } catch (...) {
        // The clean-up ignores its own errors, so the caller gets the exception that Unpack threw.
        std::filesystem::remove_all(fresh, ignored);
        std::filesystem::remove(zip, ignored);
        throw;
    }
    std::filesystem::remove(zip, ignored);
    // The current copy has to move away first, because a directory can't be renamed onto one that
    // isn't empty. On a first install there is nothing to move.
    if (std::filesystem::exists(unpacked)) std::filesystem::rename(unpacked, previous);
    std::filesystem::rename(fresh, unpacked);
    std::filesystem::remove_all(previous, ignored);
}

void TerrainDataDownload::OnStart() { mScreen = RunScreen(); }

void TerrainDataDownload::OnUpdate() {
    if (image) image->fillAmount = mCurrentRequest ? mCurrentRequest->Progress() : 0;
}

Task<> TerrainDataDownload::RunScreen() {
    const Handle<TerrainDataDownload> self(this);
    Append(Format("Q-Lor|Skelvar VR version {0}\n", ApplicationVersion()));
    Append(kNotice);
    Append("Checking terrain assets...\n");
    const bool current = co_await check();
    if (!self) co_return;
    // A failed check only delays the start, so that the error line can be read.
    if (!current) co_await Seconds(kErrorPause);
    if (!self) co_return;
    Append("\nStarting game...");
    // The frame is finished first, so that the last line can be drawn before the load begins.
    co_await EndOfFrame();
    if (self) Scene::Get().Load(kMainScene);
}

Task<bool> TerrainDataDownload::check() {
    // If the component goes away during a wait, the result is false with nothing written to the
    // screen.
    const Handle<TerrainDataDownload> self(this);
    const Path folder = Folder();
    try {
        std::filesystem::create_directories(folder);
    } catch (const std::exception& error) {
        co_return Failed(error.what());
    }
    const Path timestampFile = folder / "timestamp.txt";
    const std::string fileLastModified = ReadTextIfAny(timestampFile);
    LogInfo("File last modifed: {0}", fileLastModified);

    Append("Contacting server...");
    if (assetUrl.empty()) co_return Failed("This build names no address for the terrain archive");
    mCurrentRequest = co_await TaskUtils::WrapWebRequest(WebRequest::Head(assetUrl));
    if (!self) co_return false;
    if (!mCurrentRequest->Succeeded()) co_return Failed(mCurrentRequest->ErrorText());
    Append("OK\n");
    // A server that sends no such header gives an empty stamp. That never counts as current, so
    // the archive is downloaded at each start.
    const std::string webLastModified = mCurrentRequest->ResponseHeader("Last-Modified").value_or("");
    LogInfo("Web last modifed: {0}", webLastModified);
    const Path zip = folder / "terrain-assets.zip", unpacked = folder / "curved";
    // An empty stamp on both sides proves nothing, and the stamp alone is not the data.
    if (!webLastModified.empty() && webLastModified == fileLastModified && std::filesystem::is_directory(unpacked)) {
        Append("Assets are up to date.\n");
        co_return true;
    }

    Append("New assets are available.\n");
    Append("Downloading terrain assets...");
    mCurrentRequest = co_await TaskUtils::WrapWebRequest(WebRequest::Get(assetUrl));
    if (!self) co_return false;
    if (!mCurrentRequest->Succeeded()) co_return Failed(mCurrentRequest->ErrorText());
    Append(Format("{0} bytes downloaded.\n", mCurrentRequest->DownloadedBytes()));

    Append("Saving file...");
    co_await EndOfFrame();
    if (!self) co_return false;
    try {
        // Removing a file that isn't there is no error, so the first download passes here too.
        std::filesystem::remove(zip);
        SaveFile(zip, mCurrentRequest->Body());
    } catch (const std::exception& error) {
        std::error_code ignored;
        // A partly saved zip is not left behind.
        std::filesystem::remove(zip, ignored);
        co_return Failed(error.what());
    }
    Append("OK\n");
    Append("Extracting data...");
    co_await EndOfFrame();
    if (!self) co_return false;
    try {
        InstallTerrainArchive(zip, unpacked);
        // Whatever stood in the stamp's place was read as no stamp, and gives way to it.
        if (!std::filesystem::is_regular_file(timestampFile)) std::filesystem::remove_all(timestampFile);
        // The stamp comes last. If saving it fails, the new data is in place but the stamp doesn't
        // match, and the next start downloads it again.
        SaveFile(timestampFile, webLastModified);
    } catch (const std::exception& error) {
        co_return Failed(error.what());
    }
    Append("OK\n");
    co_return true;
}

void TerrainDataDownload::Append(std::string_view text) {
    if (tmpText) tmpText->text += text;
}

// The false result lets check report and leave in one statement.
bool TerrainDataDownload::Failed(std::string_view error) {
    Append(Format("\nERROR:{0}\n", error));
    LogWarning("[TerrainDataDownload] {0}", error);
    return false;
}

Path TerrainDataDownload::Folder() const {
    return (dataFolder.empty() ? Engine::Get().DataFolder() : dataFolder) / "terrain";
}

}  // namespace qlor
