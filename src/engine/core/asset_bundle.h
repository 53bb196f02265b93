#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/files.h"

namespace qlor {

/// A read-only archive of named assets, which is a zip file. An asset's name is its path in the archive, compared
/// exactly: "cube/2/5/3/1/color.png". Opening reads only the archive's directory; an asset is read and unpacked when it
/// is asked for. Any thread may read a bundle, and it stays whole while a shared_ptr holds it.
class AssetBundle {
public:
    using Asset = std::pair<std::string, std::string>;  ///< Name and bytes.

    /// Throws a FileError that names the file when it can't be read or is no archive.
    static std::shared_ptr<AssetBundle> LoadFromFile(const Path& path);
    /// The same for an archive in memory, such as a download; `name` stands for it in messages.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes, std::string name);
    /// Writes an archive of `assets`, compressed, replacing the file. Throws a FileError that names it.
    static void Save(const Path& path, const std::vector<Asset>& assets);

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    /// The file or address it came from.
    const std::string& Name() const { return mName; }
    /// In the archive's order. Folders are not assets.
    const std::vector<std::string>& GetAllAssetNames() const { return mNames; }
    /// Those whose name begins with `folder` ("cube/2/"), in the archive's order.
    std::vector<std::string> GetAssetNames(std::string_view folder) const;
    bool Contains(std::string_view asset) const { return mIndices.contains(std::string(asset)); }
    /// Whether the archive marks the asset as a symbolic link (as an archive made on a Unix system may), whose bytes
    /// are the path it points to.
    bool IsLink(std::string_view asset) const;

    /// The bytes of one asset. Throws a FileError that names the bundle and the asset when there is no such asset or
    /// its data is damaged.
    std::string LoadAsset(std::string_view asset) const;

private:
    struct Archive;

    AssetBundle(std::unique_ptr<Archive> archive, std::string name);

    std::unique_ptr<Archive> mArchive;
    std::string mName;
    std::vector<std::string> mNames;
    std::unordered_map<std::string, std::uint64_t> mIndices;
};

using AssetBundlePtr = std::shared_ptr<AssetBundle>;

/// The engine's load of a bundle file, as an operation to poll or to hand to `TaskUtils::WrapYieldInstruction`. It
/// reads the archive's directory as it is made, so that a run repeats frame for frame; it is done at once.
class AssetBundleLoad {
public:
    /// A file that can't be read or is no archive gives no bundle, and `error` says why. Throws ArgumentError for an
    /// empty path.
    static std::shared_ptr<AssetBundleLoad> FromFile(const Path& path);

    bool IsDone() const { return true; }

    /// Null when the load gave none.
    AssetBundlePtr assetBundle;
    /// Empty when there is a bundle; else names the file and the reason.
    std::string error;
};

}  // namespace qlor
