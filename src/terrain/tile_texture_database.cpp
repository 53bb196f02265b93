/*
 * Finds the colour or elevation texture for a tile, falling back to the nearest ancestor that has
 * one loaded. Asset names in the bundles are decoded into tile keys, and each accepted name
 * becomes an entry in the map of its texture type, mostly without loading the texture yet. Lookups
 * climb from the wanted tile towards the root, request what is not loaded and answer with the
 * first texture that is. They return nothing until `loadAssetBundles` has gone through the whole
 * bundle folder and set `mAssetBundlesLoaded`.
 */
#include "terrain/tile_texture_database.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <vector>

#include "engine/core/log.h"
#include "foundation/task_utils.h"

namespace qlor::terrain {

namespace {

// The parts are views into `path`, so its characters must outlive them. Empty parts are kept:
// "a//b" gives "a", "" and "b". The loop runs one step past the end to store the last part.
std::vector<std::string_view> SplitParts(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/' || path[i] == '\\') {
            parts.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// The whole text must be the number: "12a", an empty text and a value too large for an int all
// fail. "-1" parses, and is left for `IsOnTheTree` to turn down.
bool ParseNumber(std::string_view text, int& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Compares the file name up to its first dot, case included. The index found is cast to the type,
// so `mTextureNames` must keep the order of the enum; without a match `type` stays as it was.
bool ParseType(std::string_view file, TileTextureType& type) {
    const std::string_view name = file.substr(0, file.find('.'));
    for (int index = 0; index < kTileTextureTypes; ++index) {
        if (name == TileTextureDatabase::mTextureNames[index]) {
            type = TileTextureType(index);
            return true;
        }
    }
    return false;
}

/// A tile that the quadtree holds: a known side, a level the tree has, a column and row on it.
bool IsOnTheTree(const Tile& tile) {
    if (tile.side < 0 || tile.side >= kSides || tile.level < 0 || tile.level >= kLevels) return false;
    // The level is checked first, which keeps the shift in range; level 3 has columns and rows 0
    // to 7.
    const int count = 1 << tile.level;
    return tile.column >= 0 && tile.column < count && tile.row >= 0 && tile.row < count;
}

}  // namespace

// Reads the folders after the first part named "cube" or "mercator": side, level, row, column and
// file for a cube, the same without the side for mercator. So "cube/2/5/10/17/" plus a file name
// is side 2, level 5, row 10, column 17. A wrong number of parts means the path is no tile at all,
// a bad value in the right layout means it is damaged; in both cases `tile` stays the null tile.
TileTextureName ClassifyTextureFilename(std::string_view path, Tile& tile, TileTextureType& type) {
    tile = Tile::nullTile;
    const std::vector<std::string_view> parts = SplitParts(path);
    const auto key =
        std::find_if(parts.begin(), parts.end(), [](auto part) { return part == "cube" || part == "mercator"; });
    if (key == parts.end()) return TileTextureName::NOT_A_TILE;
    const bool cube = *key == "cube";
    const std::vector<std::string_view> fields(key + 1, parts.end());
    if (fields.size() != (cube ? 5u : 4u)) return TileTextureName::NOT_A_TILE;

    int numbers[4] = {kMercatorSide, 0, 0, 0};  // side, level, row, column
    for (std::size_t i = 0; i + 1 < fields.size(); ++i) {
        // Mercator fields are stored one place further on, which leaves the preset side in
        // `numbers[0]`.
        if (!ParseNumber(fields[i], numbers[i + (cube ? 0 : 1)])) return TileTextureName::DAMAGED;
    }
    const Tile decoded(numbers[0], numbers[1], numbers[3], numbers[2], Tile::kLeaf);
    // `IsOnTheTree` takes any side below `kSides`, so a cube path needs the tighter limit of its
    // own.
    if ((cube && decoded.side >= kCubeSides) || !IsOnTheTree(decoded)) return TileTextureName::DAMAGED;
    if (!ParseType(fields.back(), type)) return TileTextureName::DAMAGED;
    tile = decoded;
    return TileTextureName::TILE;
}

bool TileTextureDatabase::decodeTextureFilename(std::string_view path, Tile& tile, TileTextureType& type) {
    return ClassifyTextureFilename(path, tile, type) == TileTextureName::TILE;
}

// Loading.

TileTextureDatabase::TileTextureDatabase(std::string terrainRoot, Path bundleFolder)
    : mTerrainRoot(std::move(terrainRoot)), mBundleFolder(std::move(bundleFolder)) {
    LogInfo("TileTextureDatabase: {0}", mTerrainRoot);
}

// The loading task is not awaited, so callers can hold the database before its bundles are
// registered; lookups answer null until then.
std::shared_ptr<TileTextureDatabase> TileTextureDatabase::Create(std::string terrainRoot, Path bundleFolder) {
    auto database = std::make_shared<TileTextureDatabase>(std::move(terrainRoot), std::move(bundleFolder));
    loadAssetBundles(database);
    return database;
}

namespace {

/// The bundle files of `folder`, by name, so that every run registers them in the same order.
std::vector<Path> BundleFiles(const Path& folder) {
    std::vector<Path> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop and the warning
    // below instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        LogInfo("OBB Load: file = {0}", name);
        if (name.starts_with("terrain") && name.ends_with(".obb")) files.push_back(entry.path());
    }
    if (error) LogWarning("OBB Load: can't list {0}: {1}", folder.string(), error.message());
    // The order matters when two bundles hold the same tile and type: the one registered later
    // replaces the entry.
    std::sort(files.begin(), files.end());
    return files;
}

/// Names each bundle that the bake listed but that is not there, so that a coarse ground has a reason in the log.
void ReportMissingBundles(const Path& folder, const std::vector<Path>& files) {
    const Path list = folder / TileTextureDatabase::kBundleListFile;
    if (!std::filesystem::exists(list)) return;
    std::istringstream names(ReadFile(list));
    for (std::string name; std::getline(names, name);) {
        if (name.empty() || std::ranges::find(files, folder / name) != files.end()) continue;
        LogWarning("[TileTextureDatabase] {0} is missing: the ground there is drawn from coarser tiles",
                   (folder / name).string());
    }
}

}  // namespace

// Taking the shared pointer by value keeps the database alive while the coroutine is suspended. A
// bundle that throws is logged and leaves `bundle` null, and the loop goes on with the next file.
Task<> TileTextureDatabase::loadAssetBundles(std::shared_ptr<TileTextureDatabase> database) {
    LogInfo("OBB Load: Application.dataPath = {0}", BakedPath("").parent_path().string());
    LogInfo("OBB Load: streamingAssets = {0}", database->mBundleFolder.string());
    const std::vector<Path> files = BundleFiles(database->mBundleFolder);
    ReportMissingBundles(database->mBundleFolder, files);
    for (const Path& file : files) {
        LogInfo("Loading assetbundle from {0}", file.string());
        AssetBundlePtr bundle;
        try {
            bundle = co_await TaskUtils::LoadAssetBundleFromFileAsync(file);
        } catch (const std::exception& error) {
            LogWarning("[TileTextureDatabase] {0} is skipped: {1}", file.string(), error);
        }
        if (bundle) database->RegisterBundle(bundle);
    }
    // Set only after the last bundle, so that no lookup settles for a coarse ancestor while finer
    // tiles are still unregistered. It is set even when no bundle could be loaded.
    database->mAssetBundlesLoaded = true;
    for (int type = 0; type < kTileTextureTypes; ++type) {
        LogInfo("TileTextureDatabase: {0} {1} textures", database->mTextures[type].size(), mTextureNames[type]);
    }
}

void TileTextureDatabase::RegisterBundle(const AssetBundlePtr& bundle) {
    for (const std::string& name : bundle->GetAllAssetNames()) Register(name, bundle);
}

void TileTextureDatabase::Register(const std::string& name, const AssetBundlePtr& bundle) {
    Tile tile;
    TileTextureType type{};
    switch (ClassifyTextureFilename(name, tile, type)) {
        case TileTextureName::NOT_A_TILE: return;
        case TileTextureName::DAMAGED:
            LogWarning("[TileTextureDatabase] {0} in {1} is no tile texture and is skipped", name, bundle->Name());
            return;
        case TileTextureName::TILE: break;
    }
    // Deeper elevation tiles get no entry, so a lookup below this level climbs to an ancestor's
    // elevation.
    if (type == TileTextureType::ELEVATION && tile.level > kMaxElevationLevel) return;
    // Root tiles are loaded at once, which gives the climb in `GetTextureForTile` something to end
    // on while finer textures load; the others wait until a lookup asks for them.
    mTextures[int(type)][tile] =
        tile.level == 0 ? ManagedTexture::LoadImmediately(name, bundle) : ManagedTexture::LoadLater(name, bundle);
}

// Lookup.

rendering::ManagedTexture::TexturePtr TileTextureDatabase::GetTextureForTile(TileTextureType type, const Tile& tile,
                                                                             Tile& textureTile, bool& bestMatch,
                                                                             bool forceTextureLoad) {
    textureTile = Tile::nullTile;
    bestMatch = false;
    if (!mAssetBundlesLoaded) return nullptr;
    const auto& textures = mTextures[int(type)];
    // From here on `bestMatch` means that no closer usable entry is still waiting to load, not
    // that the texture belongs to `tile` itself.
    bestMatch = true;
    if (tile.level < 0) {
        textureTile = tile;
        return nullptr;
    }
    // Say the tile is on level 9, with an entry on level 7 not yet loaded and one on level 5
    // loaded: level 7 is requested, level 5 is returned, and `bestMatch` is false. Once level 7
    // has loaded it is returned with `bestMatch` true.
    for (textureTile = tile; textureTile.level >= 0; textureTile = textureTile.parent()) {
        const auto found = textures.find(textureTile);
        // An entry whose asset could not be read counts as none, so that it holds up nothing.
        if (found == textures.end() || found->second->HasFailed()) continue;
        ManagedTexture& entry = *found->second;
        if (ManagedTexture::TexturePtr texture = entry.Texture2D()) {
            texture->sampling.anisotropy = 4;
            texture->sampling.filter = TextureFilter::Trilinear;
            return texture;
        }
        // A forced lookup stops at the first usable entry and loads it on the spot, so it neither
        // climbs further nor clears `bestMatch`.
        if (forceTextureLoad) {
            entry.LoadNow();
            return entry.Texture2D();
        }
        entry.Load();
        bestMatch = false;
    }
    // No ancestor had a texture ready; `bestMatch` is false here if at least one was requested on
    // the way, and true if there was none to wait for.
    textureTile = Tile::nullTile;
    return nullptr;
}

}  // namespace qlor::terrain
