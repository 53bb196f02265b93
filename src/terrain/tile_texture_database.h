#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/files.h"
#include "engine/task/task.h"
#include "terrain/managed_texture.h"
#include "terrain/tile.h"
#include "terrain/tile_render_data.h"

namespace qlor::terrain {

/// `TileTextureType` (tile_render_data.h) indexes the database's tables and `TileTextureDatabase::mTextureNames`.
inline constexpr int kTileTextureTypes = 2;

/// What an asset name is to the tile grammar.
enum class TileTextureName {
    TILE,        ///< cube/<side>/<level>/<row>/<column>/<type>.* or mercator/<level>/<row>/<column>/<type>.*
    NOT_A_TILE,  ///< No "cube" or "mercator" part, or the wrong number of parts after it: not ours, ignored.
    DAMAGED,     ///< The tile's form with a type other than "color" or "elevation", or a part that is no tile number.
};

/// Reads an asset name: the parts between "/" and "\" are scanned for the first that is "cube" or "mercator", and what
/// precedes it is a free prefix. Row comes before column. A Mercator name is on side 6. Only a TILE fills `tile` (flags
/// 0) and `type`; otherwise `tile` is the null tile.
TileTextureName ClassifyTextureFilename(std::string_view path, Tile& tile, TileTextureType& type);

/// Every terrain tile texture of the installed bundles, and the best one loaded for a tile.
///
/// Made once by the terrain component. It reads the "terrain*.obb" archives of its folder one per frame, on the main
/// thread, registering each tile texture with the managed texture cache: level 0 loaded at once and kept, the others
/// lazily. Until every file has been read `AssetBundlesLoaded` is false and lookups find nothing; after that it stays
/// true. A damaged asset name or an unreadable bundle is logged and skipped, so that the terrain always starts.
class TileTextureDatabase : public std::enable_shared_from_this<TileTextureDatabase> {
public:
    using ManagedTexture = rendering::ManagedTexture;

    static constexpr std::array<const char*, kTileTextureTypes> mTextureNames = {"color", "elevation"};
    /// Elevation is not kept finer than this.
    static constexpr int kMaxElevationLevel = 12;
    /// The bake's list of the bundles it wrote, one name a line; a listed bundle that is absent is reported.
    static constexpr const char* kBundleListFile = "bundles.txt";

    /// Starts reading the bundles of `bundleFolder` (by default the "tiles" folder of the game's baked data, where the
    /// bake writes them) and returns at once.
    /// `terrainRoot` is "terrain/curved" or "terrain/flat" and is only logged.
    static std::shared_ptr<TileTextureDatabase> Create(std::string terrainRoot, Path bundleFolder = BakedPath("tiles"));

    /// True when `path` is a TILE name (see ClassifyTextureFilename).
    static bool decodeTextureFilename(std::string_view path, Tile& tile, TileTextureType& type);

    /// The texture of `tile`, or of its nearest ancestor that is loaded; null when there is none, or before the
    /// bundles are read. `textureTile` receives the tile whose texture it is (the null tile with none, `tile` itself
    /// for a negative level). `bestMatch` is false when a nearer registered texture is still loading, which this
    /// queues; `forceTextureLoad` loads the nearest registered one at once instead. A texture is covered exactly by its
    /// tile.
    ManagedTexture::TexturePtr GetTextureForTile(TileTextureType type, const Tile& tile, Tile& textureTile,
                                                 bool& bestMatch, bool forceTextureLoad);

    bool AssetBundlesLoaded() const { return mAssetBundlesLoaded; }
    /// The number of textures registered of `type`.
    int Count(TileTextureType type) const { return static_cast<int>(mTextures[int(type)].size()); }
    const std::string& TerrainRoot() const { return mTerrainRoot; }

    /// Registers the tile textures of `bundle`, as reading a bundle file does.
    void RegisterBundle(const AssetBundlePtr& bundle);

    TileTextureDatabase(std::string terrainRoot, Path bundleFolder);

private:
    static Task<> loadAssetBundles(std::shared_ptr<TileTextureDatabase> database);
    void Register(const std::string& name, const AssetBundlePtr& bundle);

    std::array<std::unordered_map<Tile, ManagedTexture::Ptr>, kTileTextureTypes> mTextures;
    bool mAssetBundlesLoaded = false;
    std::string mTerrainRoot;
    Path mBundleFolder;
};

}  // namespace qlor::terrain
