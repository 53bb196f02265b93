// The downloaded terrain archive, a zip file (or entries to pack into one, see WriteArchive) that is unpacked into the
// data folder in place of the previous copy. A bad archive is a FileError that names it and leaves the previous copy as
// it was; a good one replaces it with its entries, and nothing lands outside the folder. The download is gone either
// way.

#include "app/download/terrain_data_download.h"
#include "engine/core/asset_bundle.h"
#include "engine/core/error.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qlor;
    namespace fs = std::filesystem;
    const fuzz::Scratch& scratch = fuzz::FreshScratch();
    const Path zip = scratch / "terrain/terrain-assets.zip", unpacked = scratch / "terrain/curved";
    const Path previous = unpacked / "previous.txt";
    SaveFile(previous, "the copy before");
    if (!fuzz::WriteArchive(fuzz::Text(data, size), zip)) return 0;
    try {
        InstallTerrainArchive(zip, unpacked);
    } catch (const FileError& error) {
        fuzz::ExpectNamed(error, zip.string());
        if (fs::exists(zip)) fuzz::Fail("a bad download is left behind");
        if (ReadFile(previous) != "the copy before") fuzz::Fail("a bad archive has changed the previous copy");
        return 0;
    }
    if (fs::exists(zip)) fuzz::Fail("the download is left behind");
    // Every entry is there, and nothing is outside the folder.
    fuzz::WriteArchive(fuzz::Text(data, size), zip);
    const AssetBundlePtr archive = AssetBundle::LoadFromFile(zip);
    for (const std::string& name : archive->GetAllAssetNames()) {
        if (!fs::is_regular_file(unpacked / name)) fuzz::Fail(Format("the entry {0} is not unpacked", name));
    }
    for (const auto& entry : fs::recursive_directory_iterator(scratch.Get())) {
        const Path inside = entry.path().lexically_relative(unpacked);
        if (entry.path() != zip && entry.path() != unpacked.parent_path() &&
            (inside.empty() || *inside.begin() == "..")) {
            fuzz::Fail(Format("{0} is outside the unpacked folder", entry.path().string()));
        }
    }
    return 0;
}
