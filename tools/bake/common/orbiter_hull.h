#pragma once

// The shape of the orbiter's fuselage and where its flight-deck windows are cut, shared by the model of the outside
// and that of the flight deck, so that the windows' frames inside lie where the glass is painted outside. Body axes,
// metres: x right, y up, z forward; the origin is the centre of mass.

#include <span>

#include "engine/math/math.h"

namespace qlor::bake::hull {

inline constexpr float kNoseZ = 22.3f;
inline constexpr float kTailZ = -14.5f;

/// A cross-section of the fuselage: half-width, crown and keel heights.
struct Section {
    float z, halfWidth, top, bottom;

    /// The same section drawn `inset` metres further in, for a wall inside the skin.
    Section Inset(float inset) const { return {z, halfWidth - inset, top - inset, bottom + inset}; }
};

/// The section at `z`, smooth between the stations.
Section SectionAt(float z);
/// Where the round top meets the flat bottom.
float Chine(const Section& s);
/// A point on the skin at angle `theta` round the section: 0 on the crown, π/2 on the right side, π on the keel.
float3 SkinPoint(const Section& s, float theta);

/// A window pane, cut out of the skin between two stations and two angles round the section.
struct WindowPane {
    float aftZ, foreZ;
    float fromTheta, toTheta;

    bool Contains(float z, float theta) const { return z > aftZ && z < foreZ && theta > fromTheta && theta < toTheta; }
};

/// Six ahead, two on each side beside the seats and two overhead.
std::span<const WindowPane> WindowPanes();

}  // namespace qlor::bake::hull
