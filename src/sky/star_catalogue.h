#pragma once

#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace qlor {

/// One star of the sky: where it stands and how it shines.
struct StarLight {
    /// Unit vector in the celestial equatorial frame of J2000: y toward the north celestial pole, and for right
    /// ascension α and declination δ, x = −cos δ cos α and z = −cos δ sin α.
    float3 direction{0, 1, 0};
    /// Linear light, each channel a whole multiple of 1/255: a hue from blue-white to orange by the star's colour
    /// index, scaled so that its largest channel is the star's brightness.
    float3 color{1};
};

/// The stars of a catalogue in CSV: a header, then right ascension and declination in degrees, visual magnitude and
/// B−V colour index, brightest first. The brightness falls with the rank, from 1 for the 31 brightest to 16/255 for
/// the 3000th, so that a faint star still shows as a point. Throws a FileError that names `name` and the line for a
/// row that cannot be read.
std::vector<StarLight> ParseStarCatalogue(std::string_view csv, std::string_view name);

/// The brightness (largest channel, 0 to 1) of the star of rank `row`, 0 the brightest.
float StarBrightness(int row);
/// The colour of a star of colour index `bv` and brightness `brightness`, rounded to whole 255ths.
float3 StarColor(float bv, float brightness);

}  // namespace qlor
