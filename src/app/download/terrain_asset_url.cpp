/*
 * Returns the address that the build defines as QLOR_TERRAIN_ASSET_URL.
 */
#include "app/download/terrain_data_download.h"

namespace qlor {

std::string_view TerrainAssetUrl() { return QLOR_TERRAIN_ASSET_URL; }

}  // namespace qlor
