#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qlor::bake {

/// A grid of heights over the whole globe, in metres above mean sea level, read from a variable of a classic netCDF
/// file with latitude as its first dimension and longitude as its second, each with a coordinate variable of the
/// same name in degrees.
class ReliefGrid {
public:
    /// Throws a FileError that names the file when it is not such a grid.
    static ReliefGrid Load(const std::filesystem::path& file, const std::string& variable);

    /// Bilinear between the grid's points; longitude wraps, latitude is clamped.
    double HeightAt(double latitude, double longitude) const;

    int columns = 0, rows = 0;
    double firstLongitude = 0, longitudeStep = 1, firstLatitude = 0, latitudeStep = 1;
    std::vector<float> heights;  ///< Row by row, `rows` of `columns`.
};

}  // namespace qlor::bake
