#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qlor {

using Path = std::filesystem::path;

/// A file of the project's `assets` folder.
Path AssetPath(const Path& relative);
/// A file made by `tools/bake`.
Path BakedPath(const Path& relative);
/// Where a player's settings and records are kept: "qlor" under $XDG_DATA_HOME.
Path UserDataFolder();

/// All bytes of a regular file. Throws a FileError that names it.
std::string ReadFile(const Path& path);

/// Replaces the file by write, flush and rename, making its folder if need be: whatever happens, it holds either all of
/// the old bytes or all of the new. Throws a FileError that names it.
void SaveFile(const Path& path, std::string_view bytes);
/// Removes the drafts of the path that saves in programs which have since ended, as a killed one leaves them.
void RemoveAbandonedDrafts(const Path& path);

/// A new empty folder, removed with its contents by the destructor.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const Path& Get() const { return mPath; }
    Path operator/(const Path& relative) const { return mPath / relative; }

private:
    Path mPath;
};

}  // namespace qlor
