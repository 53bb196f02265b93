#pragma once

namespace qlor {

/// Smooth gradient noise from 0 to 1, with features about one unit wide. It is 0.5 wherever both arguments are whole.
float PerlinNoise(float x, float y);

}  // namespace qlor
