#include "terrain/qlor_terrain.h"

#include "foundation/geodesy/fixed_reference_frame.h"
#include "terrain/tile_addressing.h"

namespace qlor {

QLorTerrain::Tile QLorTerrain::GetTileAt(const double3& fixedPosition, int level) {
    const Handle<FixedReferenceFrame> frame = FixedReferenceFrame::INSTANCE();
    return terrain::GetTileAt(frame->geoid, frame->flat, fixedPosition, level);
}

}  // namespace qlor
