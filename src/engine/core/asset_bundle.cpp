/*
 * Reads and writes zip archives through libzip and turns its failures into FileErrors. Both
 * loaders open an archive and hand it to the constructor, which lists the entries once; later
 * lookups by name use that list, and LoadAsset unpacks an entry under the archive's mutex. Save
 * needs no bundle and builds a new archive from names and bytes. AssetBundleLoad wraps the file
 * loader and keeps a failure as text instead of throwing.
 */
#include "engine/core/asset_bundle.h"

#include <mutex>

#include <zip.h>

#include "engine/core/error.h"

namespace qlor {
namespace {

// Owns a libzip error for as long as its message is needed. The message's memory belongs to the
// error, so Text returns a copy, and copying the struct would free that memory twice.
struct ErrorText {
    explicit ErrorText(int code) { zip_error_init_with_code(&error, code); }
    explicit ErrorText(const zip_error_t* from) {
        zip_error_init(&error);
        zip_error_set(&error, zip_error_code_zip(from), zip_error_code_system(from));
    }
    ~ErrorText() { zip_error_fini(&error); }
    ErrorText(const ErrorText&) = delete;
    ErrorText& operator=(const ErrorText&) = delete;

    std::string Text() { return zip_error_strerror(&error); }

    zip_error_t error;
};

}  // namespace

/// libzip reads an archive from one thread at a time.
struct AssetBundle::Archive {
    // This body runs before the members are destroyed, so `bytes` is still there while libzip lets
    // go of the archive.
    ~Archive() {
        if (zip) zip_discard(zip);
    }

    std::string bytes;  ///< For an archive in memory, which libzip reads in place.
    zip_t* zip = nullptr;
    std::mutex mutex;
};

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const Path& path) {
    auto archive = std::make_unique<Archive>();
    int code = ZIP_ER_OK;
    archive->zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive->zip) throw FileError("Can't open the asset bundle {0}: {1}", path.string(), ErrorText(code).Text());
    return std::shared_ptr<AssetBundle>(new AssetBundle(std::move(archive), path.string()));
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, std::string name) {
    auto archive = std::make_unique<Archive>();
    // The bytes must reach their final place before the source is made, because the source keeps a
    // pointer to them. The Archive is on the heap and does not move when its owner does.
    archive->bytes = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, &error);
    if (source) archive->zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    // An opened archive takes the source over. If opening fails, the source is still ours to free.
    if (source && !archive->zip) zip_source_free(source);
    const std::string reason = ErrorText(&error).Text();
    zip_error_fini(&error);
    if (!archive->zip) throw FileError("Can't open the asset bundle {0}: {1}", name, reason);
    return std::shared_ptr<AssetBundle>(new AssetBundle(std::move(archive), std::move(name)));
}

namespace {

/// 2000-01-01: any fixed time will do, well inside what an archive can hold in every time zone.
constexpr time_t kEntryTime = 946684800;

}  // namespace

void AssetBundle::Save(const Path& path, const std::vector<Asset>& assets) {
    int code = ZIP_ER_OK;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) throw FileError("Can't write the asset bundle {0}: {1}", path.string(), ErrorText(code).Text());
    for (const auto& [name, bytes] : assets) {
        // The source refers to the asset's bytes without copying them. They are read in zip_close,
        // so `assets` must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        // A name that occurs twice fails here, since overwriting is not asked for.
        const zip_int64_t index = source ? zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        // Every entry carries the same time, so that the same assets make the same bytes.
        if (index >= 0 && zip_file_set_mtime(zip, zip_uint64_t(index), kEntryTime, 0) == 0) continue;
        if (index >= 0) source = nullptr;  // the archive owns it now
        // Copied first, because the message belongs to the archive that zip_discard frees.
        const std::string reason = zip_strerror(zip);
        if (source) zip_source_free(source);
        zip_discard(zip);
        throw FileError("Can't add {0} to the asset bundle {1}: {2}", name, path.string(), reason);
    }
    // A failed zip_close leaves the archive open, so it still has to be discarded.
    if (zip_close(zip) != 0) {
        const std::string reason = zip_strerror(zip);
        zip_discard(zip);
        throw FileError("Can't write the asset bundle {0}: {1}", path.string(), reason);
    }
}

AssetBundle::AssetBundle(std::unique_ptr<Archive> archive, std::string name)
    : mArchive(std::move(archive)), mName(std::move(name)) {
    const zip_int64_t count = zip_get_num_entries(mArchive->zip, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* entry = zip_get_name(mArchive->zip, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
        if (!entry || std::string_view(entry).ends_with('/')) continue;
        // Of entries with the same name the first counts. The index is the archive's and not the
        // place in mNames: after a folder at 0, the first asset has index 1.
        if (mIndices.emplace(entry, static_cast<std::uint64_t>(index)).second) mNames.emplace_back(entry);
    }
}

AssetBundle::~AssetBundle() = default;

std::vector<std::string> AssetBundle::GetAssetNames(std::string_view folder) const {
    std::vector<std::string> names;
    for (const std::string& name : mNames) {
        // A plain prefix test: "cube/2" also matches "cube/20/a.png", so a folder needs its
        // closing slash. An empty prefix gives all names.
        if (name.starts_with(folder)) names.push_back(name);
    }
    return names;
}

bool AssetBundle::IsLink(std::string_view asset) const {
    const auto found = mIndices.find(std::string(asset));
    if (found == mIndices.end()) return false;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(mArchive->zip, found->second, 0, &system, &attributes) != 0) return false;
    constexpr zip_uint32_t kTypeMask = 0170000, kLink = 0120000;  // the Unix file type, in the upper half
    // Only entries made on Unix keep a file mode in the upper half. 0xA1FF0000 gives 0120777,
    // whose type bits are 0120000, a link.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & kTypeMask) == kLink;
}

std::string AssetBundle::LoadAsset(std::string_view asset) const {
    const auto found = mIndices.find(std::string(asset));
    if (found == mIndices.end()) throw FileError("The asset bundle {0} has no asset {1}", mName, asset);
    const auto fail = [&](const std::string& reason) {
        return FileError("Can't read {0} from the asset bundle {1}: {2}", asset, mName, reason);
    };

    // Held until the function returns or throws, since opening, reading and error messages all use
    // the shared archive. The name lookup above needs no lock, as mIndices does not change after
    // construction.
    const std::scoped_lock lock(mArchive->mutex);
    zip_stat_t stat;
    if (zip_stat_index(mArchive->zip, found->second, 0, &stat) != 0) throw fail(zip_strerror(mArchive->zip));
    zip_file_t* file = zip_fopen_index(mArchive->zip, found->second, 0);
    if (!file) throw fail(zip_strerror(mArchive->zip));

    std::string bytes(stat.size, '\0');
    const zip_int64_t read = zip_fread(file, bytes.data(), bytes.size());
    // One byte more shows whether the data runs past its stated size, and makes libzip check the checksum.
    char beyond = 0;
    const zip_int64_t extra = read == static_cast<zip_int64_t>(bytes.size()) ? zip_fread(file, &beyond, 1) : 0;
    // Must be taken before zip_fclose, which frees the error along with the file.
    const std::string reason = read < 0 || extra < 0 ? ErrorText(zip_file_get_error(file)).Text() : "";
    zip_fclose(file);
    if (!reason.empty()) throw fail(reason);
    // With a stated size of 10, data of 7 bytes gives a short read, and data of 12 gives 10 and
    // then one byte beyond.
    if (read != static_cast<zip_int64_t>(bytes.size()) || extra != 0) throw fail("its size is wrong");
    return bytes;
}

std::shared_ptr<AssetBundleLoad> AssetBundleLoad::FromFile(const Path& path) {
    if (path.empty()) throw ArgumentError("An asset bundle needs a path");
    auto load = std::make_shared<AssetBundleLoad>();
    try {
        load->assetBundle = AssetBundle::LoadFromFile(path);
    } catch (const FileError& error) {
        load->error = error.what();
    }
    return load;
}

}  // namespace qlor
