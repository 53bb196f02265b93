#pragma once

/// Simplex noise in one to four dimensions, roughly -1 to 1, with its analytic derivatives. In three and four
/// dimensions a corner's influence reaches slightly beyond its cells, which leaves seams of about 0.006.
namespace qlor::SimplexNoise {

float sdnoise1(float x);
float sdnoise1(float x, float& dnoise_dx);
float sdnoise2d(float x, float y);
float sdnoise2(float x, float y, float& dnoise_dx, float& dnoise_dy);
float sdnoise3d(float x, float y, float z);
float sdnoise3(float x, float y, float z, float& dnoise_dx, float& dnoise_dy, float& dnoise_dz);
float sdnoise4d(float x, float y, float z, float w);
float sdnoise4(float x, float y, float z, float w, float& dnoise_dx, float& dnoise_dy, float& dnoise_dz,
               float& dnoise_dw);

/// The floor, but one less at 0 and at negative whole numbers.
int FASTFLOOR(float x);

}  // namespace qlor::SimplexNoise
