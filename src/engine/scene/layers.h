#pragma once

#include <cstdint>

namespace qlor {

/// The group, 0 to 31, by which cameras and ray casts choose objects. The game names the others.
enum class Layer : int { DEFAULT };

/// A set of layers, one bit each.
using LayerMask = std::uint32_t;

inline constexpr LayerMask kAllLayers = ~LayerMask{0};

constexpr LayerMask MaskOf(auto... layers) { return (0u | ... | (LayerMask{1} << static_cast<int>(layers))); }
constexpr bool HasLayer(LayerMask mask, Layer layer) { return (mask & MaskOf(layer)) != 0; }

}  // namespace qlor
