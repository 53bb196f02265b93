#pragma once

#include <vector>

namespace qlor {

/// One light point a row: a position (or, for a star, a direction) and a colour, in 32-bit floats.
using LightPointTable = std::vector<std::vector<float>>;

/// The light points of an airfield and of the sky, as constant tables. Each is built on its first use and never
/// changes after.
///
/// The airfield's tables are in metres, y up, x across and z along the runway, with landings toward +z; their
/// horizontal places are whole or fractional feet turned into metres. Colours are linear, 0 to 1.
class PointCloudSources {
public:
    PointCloudSources() = delete;

    static constexpr float papiG = 38.0f / 255;  ///< The green of the ball lights' red.
    static constexpr float papiB = 19.0f / 255;  ///< Its blue.
    static constexpr double m2ft = 3.28084;      ///< Feet in a metre.

    /// 4 rows of x, y, z, the sine of the unit's beam angle, r, g, b: four white units 40 ft apart along x, their
    /// beams at 23°, 21°, 19° and 17° from -x to +x.
    static const LightPointTable& PAPI();
    /// 27 rows of x, y, z, r, g, b, a: 24 red ball lights in six groups of four, 5300 ft before the origin, and
    /// three white bar lights 500 ft further out and 13 ft higher. The runway's centre is their origin.
    static const LightPointTable& BallBarLights();
    /// 804 rows of x, y, z, r, g, b, with y = 0: the centreline, edge, end, side-bar and approach lights of a runway
    /// of 15,000 ft whose centre lies at z = 762 m (2500 ft), the approach lights beyond its -z end. Each light has
    /// its own intensity k from 179 to 255, drawn from a fixed seed; white lights are k/255, red-orange (k, ⌊k/2⌋,
    /// ⌊k/4⌋)/255 and green (⌊k/8⌋, ⌊k/2⌋, ⌊k/4⌋)/255.
    static const LightPointTable& RunwayLights();
    /// 3000 rows of x, y, z, r, g, b: the unit direction toward each star of the sky's catalogue
    /// (`sky/star_catalogue.h`), brightest first, and its colour. Throws FileError when the catalogue cannot be read.
    static const LightPointTable& StarLights();

    /// Where the runway lights' runway has its centre, along z.
    static constexpr float kRunwayCentre = 762;
};

}  // namespace qlor
