// A terrain tile bundle (or entries to pack into one, see WriteArchive), a zip archive of tile pictures that the bake
// writes and the game reads from its folder. The tile database reads the folder as the terrain starts it, within a few
// frames however damaged the bundle, and then every tile is looked up and loaded; then every asset is read once more
// straight from the bundle. A bundle or asset that can't be read is a FileError that names the bundle, and a tile whose
// picture is damaged counts as absent.

#include "engine/core/asset_bundle.h"
#include "engine/core/error.h"
#include "engine/engine.h"
#include "fuzz_support.h"
#include "terrain/tile_texture_database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qlor;
    using namespace qlor::terrain;
    const fuzz::Scratch& scratch = fuzz::FreshScratch();
    const Path file = scratch / "terrain_EAFB.obb";
    if (!fuzz::WriteArchive(fuzz::Text(data, size), file)) return 0;
    Engine engine({.dataFolder = scratch.Get()});
    const auto database = TileTextureDatabase::Create("terrain/curved", scratch.Get());
    for (int frame = 0; frame < 3 && !database->AssetBundlesLoaded(); ++frame) engine.RunFrame();
    if (!database->AssetBundlesLoaded()) fuzz::Fail("the tile database has not read its one bundle in 3 frames");

    AssetBundlePtr bundle;
    try {
        bundle = AssetBundle::LoadFromFile(file);
    } catch (const FileError& error) {
        fuzz::ExpectNamed(error, file.string());
        return 0;
    }
    for (const std::string& name : bundle->GetAllAssetNames()) {
        Tile tile, found;
        TileTextureType type{};
        bool bestMatch = false;
        if (!TileTextureDatabase::decodeTextureFilename(name, tile, type)) continue;
        database->GetTextureForTile(type, tile, found, bestMatch, true);
    }
    for (const std::string& name : bundle->GetAllAssetNames()) {
        try {
            bundle->LoadAsset(name);
        } catch (const FileError& error) {
            fuzz::ExpectNamed(error, file.string());
        }
    }
    return 0;
}
