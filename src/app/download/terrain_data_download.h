#pragma once

#include <string>

#include "engine/canvas/canvas_image.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/core/files.h"
#include "engine/net/web_request.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"

namespace qlor {

/// The start-up screen that brings the terrain archive on the device up to date, then loads "MainScene". It reads
/// like a console: every status line is appended to `tmpText`, and `image` fills with the transfer's progress. A
/// failure stays on the screen for 5 s, and the game starts anyway.
///
/// On the device the archive lives in "terrain" under the data folder: "timestamp.txt" holds the server's
/// "Last-Modified" text of the unpacked copy, compared as text (a missing or unreadable file is no stamp);
/// "terrain-assets.zip" is the download while it is saved; "curved" is the unpacked archive. The copy is current only
/// when both stamps are equal and not empty and "curved" is there. A new archive is unpacked beside "curved" and takes
/// its place only when whole, then the stamp is written, so a failed or interrupted one leaves the old copy and is
/// tried again at the next start.
/// The terrain archive's address, as the build states it ("terrain-assets2-android.zip" on the object-storage server);
/// empty when the build leaves the download out, and then the game starts without this screen.
std::string_view TerrainAssetUrl();

/// Unpacks the archive `zip` beside the folder `unpacked` and puts it in that folder's place only once every entry is
/// out whole, so a bad archive leaves the previous copy as it was. The zip and any half-made folder are gone either
/// way. A bad archive throws a FileError that names it, and the entry if one is to blame.
void InstallTerrainArchive(const Path& zip, const Path& unpacked);

class TerrainDataDownload final : public Component {
public:
    static constexpr const char* kMainScene = "MainScene";

    /// Whether the device's archive is current, or a newer one has been downloaded and unpacked; false after a
    /// network, HTTP or file error, which it has appended to the screen. An archive entry whose name would reach
    /// outside the unpack folder is a file error, and nothing of that archive is kept.
    Task<bool> check();

    std::string assetUrl{TerrainAssetUrl()};
    Handle<CanvasText> tmpText;
    /// Its `fillAmount` is the progress bar.
    Handle<CanvasImage> image;
    /// The head request, then the download; none before the first.
    WebRequestPtr mCurrentRequest;
    /// Where "terrain" is made; the engine's data folder unless set.
    Path dataFolder;

private:
    void OnStart() override;
    void OnUpdate() override;

    Task<> RunScreen();
    void Append(std::string_view text);
    /// Appends the error line and gives false.
    bool Failed(std::string_view error);
    Path Folder() const;

    Task<> mScreen;
};

}  // namespace qlor
