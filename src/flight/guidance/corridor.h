#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "flight/guidance/hac.h"

namespace qlor {

/// The approach drawn as a tunnel of frames, with both touchdown zones. Metres, in the runway's frame.
struct CorridorGeometry {
    std::vector<float3> positions;
    std::vector<float2> uvs;          ///< on a frame, u runs from -1 to 1 along each edge and v tells odd from even
    std::vector<uint32_t> lines;      ///< the frames' outlines
    std::vector<uint32_t> triangles;  ///< the touchdown zones
};

/// The corridor's stations from far to near: four corners each with `rectangles`, else their centres.
std::vector<float3> GetGlideslopeVertices(const HAC& hac, float interceptAngle, bool rectangles, bool shortApproach);

CorridorGeometry BuildCorridor(const HAC& hac, float interceptAngle, bool shortApproach);

}  // namespace qlor
