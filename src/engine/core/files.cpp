/*
 * Locates the program's folders and reads, replaces and cleans up files on a POSIX system with
 * /proc. SaveFile writes a draft beside the target through WriteThrough, renames it over the
 * target and then syncs the folder; RemoveAbandonedDrafts takes such draft names apart again to
 * find the process that made each. Failed reads and saves become a FileError with the system's
 * reason, while cleanup passes over files it can't remove.
 */
#include "engine/core/files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <signal.h>
#include <unistd.h>

#include "engine/core/error.h"

namespace qlor {
namespace {

namespace fs = std::filesystem;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File Open(const Path& path, const char* mode) { return {std::fopen(path.c_str(), mode), &std::fclose}; }

std::string LastError() { return std::generic_category().message(errno); }

/// The folder that holds the running program's "bin".
const Path& InstallFolder() {
    // A program at "/opt/x/bin/run" gives "/opt/x". The link is read on the first call only.
    static const Path folder = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    return folder;
}

/// Where SaveFile writes before the rename: beside the file, named after the program that saves.
Path DraftPath(const Path& path, pid_t saver) { return Format("{0}.{1}.new", path, saver); }

bool WriteThrough(const Path& path, std::string_view bytes) {
    const File file = Open(path, "wbe");
    // fwrite returns 0 for an item of no bytes, so empty content has to count as written. fflush
    // must come before fsync, which sees only what has left the stdio buffer.
    return file && (bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file.get()) == 1) &&
           std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0;
}

}  // namespace

Path AssetPath(const Path& relative) { return InstallFolder() / "assets" / relative; }

Path BakedPath(const Path& relative) { return InstallFolder() / "baked" / relative; }

Path UserDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is treated as if it were not set.
    if (dataHome && Path(dataHome).is_absolute()) return Path(dataHome) / "qlor";
    const char* home = std::getenv("HOME");
    return Path(home ? home : ".") / ".local/share/qlor";
}

std::string ReadFile(const Path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) throw FileError("Can't read {0}: {1}", path, error.message());
    std::string bytes(size, '\0');
    const File file = Open(path, "rbe");
    if (!file || std::fread(bytes.data(), 1, size, file.get()) != size) {
        throw FileError("Can't read {0}: {1}", path, LastError());
    }
    return bytes;
}

void SaveFile(const Path& path, std::string_view bytes) {
    const Path folder = fs::absolute(path).parent_path();
    const Path draft = DraftPath(path, getpid());
    std::error_code ignored;
    // A failure here needs no report of its own, because opening the draft then fails too.
    fs::create_directories(folder, ignored);
    if (!WriteThrough(draft, bytes) || std::rename(draft.c_str(), path.c_str()) != 0) {
        // Taken before the draft is removed, since that call can change errno.
        const std::string reason = LastError();
        fs::remove(draft, ignored);
        throw FileError("Can't save {0}: {1}", path, reason);
    }
    // The rename is on the disk only once the folder is.
    if (const File listing = Open(folder, "re")) fsync(fileno(listing.get()));
}

// Signal 0 delivers nothing and only asks whether the process exists. ESRCH alone proves that it
// is gone; EPERM, for one, means it runs as another user. Numbers below 1 are skipped because kill
// would take them for process groups.
void RemoveAbandonedDrafts(const Path& path) {
    constexpr std::string_view kEnd = ".new";
    const std::string start = path.filename().string() + '.';
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::absolute(path).parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= start.size() + kEnd.size() || !name.starts_with(start) || !name.ends_with(kEnd)) continue;
        // For "a.cfg" the name "a.cfg.123.new" has 13 characters; without the 6 of "a.cfg." and
        // the 4 of ".new", "123" is left.
        const auto saver =
            ParseNumber<pid_t>(std::string_view(name).substr(start.size(), name.size() - start.size() - kEnd.size()));
        // A program that still runs, or one whose number another has taken, may be saving now.
        if (!saver || *saver <= 0 || kill(*saver, 0) == 0 || errno != ESRCH) continue;
        fs::remove(entry.path(), error);
    }
}

TemporaryFolder::TemporaryFolder() {
    // mkdtemp replaces the X's in this string, which then holds the real path.
    std::string name = fs::temp_directory_path() / "qlor-XXXXXX";
    if (!mkdtemp(name.data())) throw FileError("Can't create {0}: {1}", name, LastError());
    mPath = name;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(mPath, ignored);
}

}  // namespace qlor
