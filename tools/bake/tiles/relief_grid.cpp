/*
 * Loads a global height grid from a classic netCDF file and samples it. Loading walks the header
 * front to back with one reader whose position moves on with each read, so the order of the calls
 * is the layout of the file; the values are then read at the offsets the header gave. Sampling
 * needs just the counts, first coordinates, steps and heights that loading stored.
 */
#include "bake/tiles/relief_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>

#include "engine/core/error.h"
#include "engine/core/files.h"

namespace qlor::bake {

namespace {

// Takes the raw unsigned bits: a float is swapped as an integer and bit-cast afterwards, since
// swapped bits are no meaningful float.
template <class T>
T FromBigEndian(T value) {
    if constexpr (std::endian::native == std::endian::big) return value;
    if constexpr (sizeof(T) == 2) return T(__builtin_bswap16(value));
    if constexpr (sizeof(T) == 4) return T(__builtin_bswap32(value));
    if constexpr (sizeof(T) == 8) return T(__builtin_bswap64(value));
}

enum Tag { kDimensions = 10, kVariables = 11, kAttributes = 12 };

// Bytes per value for the format's type codes 1 to 6: byte, char, short, int, float, double. Other
// codes give 0, which SkipAttributes rejects.
int TypeSize(int type) {
    static constexpr int sizes[] = {0, 1, 1, 2, 4, 4, 8};
    return type >= 1 && type <= 6 ? sizes[type] : 0;
}

/// Reads the big-endian header of a classic (version 1 or 2) netCDF file.
class HeaderReader {
public:
    HeaderReader(const std::string& bytes, std::string name) : mBytes(bytes), mName(std::move(name)) {}

    std::uint32_t Int() {
        Need(4);
        std::uint32_t value;
        std::memcpy(&value, mBytes.data() + mAt, 4);
        mAt += 4;
        return FromBigEndian(value);
    }
    std::uint64_t Offset(bool wide) { return wide ? (std::uint64_t(Int()) << 32) | Int() : Int(); }
    std::string Name() {
        const std::uint32_t length = Int();
        Need(length);
        std::string name = mBytes.substr(mAt, length);
        // Names are padded to a multiple of four bytes, so one of 5 characters moves the position
        // by 8.
        mAt += (length + 3) & ~3u;
        return name;
    }
    void SkipAttributes() {
        const std::uint32_t tag = Int(), count = Int();
        // An absent list is written as two zeros, which passes here and skips the loop.
        if (tag != kAttributes && (tag != 0 || count != 0)) Fail("attribute list");
        for (std::uint32_t i = 0; i < count; ++i) {
            Name();
            const int size = TypeSize(int(Int()));
            const std::uint32_t values = Int();
            if (size == 0) Fail("attribute type");
            // Values are padded like names: three shorts fill 6 bytes and take 8.
            mAt += (std::size_t(size) * values + 3) & ~std::size_t(3);
        }
    }
    [[noreturn]] void Fail(const char* what) const { throw FileError("{0} is no relief grid: bad {1}", mName, what); }

private:
    void Need(std::size_t count) const {
        if (mAt + count > mBytes.size()) Fail("header");
    }

    // A reference, so the bytes must outlive the reader.
    const std::string& mBytes;
    std::string mName;
    // Starts behind the four magic bytes, which Load checks itself.
    std::size_t mAt = 4;
};

struct Variable {
    std::vector<std::uint32_t> dimensions;
    int type = 0;
    std::uint64_t begin = 0;
};

// Decodes shorts, floats and doubles; the other types throw, even those whose size TypeSize knows.
double ReadValue(const std::string& bytes, std::uint64_t at, int type) {
    if (type == 5) {
        std::uint32_t raw;
        std::memcpy(&raw, bytes.data() + at, 4);
        return std::bit_cast<float>(FromBigEndian(raw));
    }
    if (type == 6) {
        std::uint64_t raw;
        std::memcpy(&raw, bytes.data() + at, 8);
        return std::bit_cast<double>(FromBigEndian(raw));
    }
    if (type == 3) {
        std::uint16_t raw;
        std::memcpy(&raw, bytes.data() + at, 2);
        return std::bit_cast<std::int16_t>(FromBigEndian(raw));
    }
    throw FileError("a relief grid of type {0} can't be read", type);
}

}  // namespace

ReliefGrid ReliefGrid::Load(const std::filesystem::path& file, const std::string& variable) {
    const std::string bytes = ReadFile(file);
    HeaderReader header(bytes, file.string());
    if (bytes.size() < 4 || bytes.compare(0, 3, "CDF") != 0 || (bytes[3] != 1 && bytes[3] != 2)) header.Fail("magic");
    // Version 2 differs in storing each variable's begin as 64 bits instead of 32.
    const bool wide = bytes[3] == 2;
    header.Int();  // Records.

    std::vector<std::pair<std::string, std::uint32_t>> dimensions;
    if (const std::uint32_t tag = header.Int(), count = header.Int(); tag == kDimensions) {
        for (std::uint32_t i = 0; i < count; ++i) {
            // Read in a statement of its own because the name comes before the length in the file,
            // and the order in which call arguments are evaluated is not fixed.
            std::string name = header.Name();
            dimensions.emplace_back(std::move(name), header.Int());
        }
    }
    header.SkipAttributes();
    std::map<std::string, Variable> variables;
    if (header.Int() != kVariables) header.Fail("variable list");
    for (std::uint32_t i = 0, count = header.Int(); i < count; ++i) {
        const std::string name = header.Name();
        Variable& v = variables[name];
        v.dimensions.resize(header.Int());
        for (auto& dimension : v.dimensions) dimension = header.Int();
        header.SkipAttributes();
        v.type = int(header.Int());
        header.Int();  // Size.
        v.begin = header.Offset(wide);
    }

    const auto found = variables.find(variable);
    if (found == variables.end() || found->second.dimensions.size() != 2) header.Fail("variable");
    const Variable& grid = found->second;
    // A variable refers to its dimensions by their position in the file's list, so that list is
    // kept in file order.
    const auto& [latitudeName, rowCount] = dimensions.at(grid.dimensions[0]);
    const auto& [longitudeName, columnCount] = dimensions.at(grid.dimensions[1]);
    const Variable& latitudes = variables.at(latitudeName);
    const Variable& longitudes = variables.at(longitudeName);
    const int size = TypeSize(grid.type);
    // The product is taken in 64 bits: 43200 rows of 86400 floats are 14,929,920,000 bytes, which
    // would wrap in 32.
    if (grid.begin + std::uint64_t(size) * rowCount * columnCount > bytes.size()) header.Fail("data size");

    ReliefGrid relief;
    relief.rows = int(rowCount);
    relief.columns = int(columnCount);
    const int latitudeSize = TypeSize(latitudes.type), longitudeSize = TypeSize(longitudes.type);
    relief.firstLatitude = ReadValue(bytes, latitudes.begin, latitudes.type);
    // The first two coordinates stand for the spacing of the whole axis. A grid that runs from
    // north to south gets a negative step: 90 and 89.75 give -0.25.
    relief.latitudeStep = ReadValue(bytes, latitudes.begin + latitudeSize, latitudes.type) - relief.firstLatitude;
    relief.firstLongitude = ReadValue(bytes, longitudes.begin, longitudes.type);
    relief.longitudeStep = ReadValue(bytes, longitudes.begin + longitudeSize, longitudes.type) - relief.firstLongitude;
    relief.heights.resize(std::size_t(rowCount) * columnCount);
    for (std::size_t i = 0; i < relief.heights.size(); ++i) {
        relief.heights[i] = float(ReadValue(bytes, grid.begin + i * size, grid.type));
    }
    return relief;
}

double ReliefGrid::HeightAt(double latitude, double longitude) const {
    const double x = std::fmod(longitude - firstLongitude, 360.0) / longitudeStep;
    // Dividing by the signed step makes the row count up from 0 in either direction of the
    // latitudes.
    const double y = std::clamp((latitude - firstLatitude) / latitudeStep, 0.0, double(rows - 1));
    // fmod keeps the sign of its operand: with a first longitude of -180 and a step of 1,
    // longitude -190 gives -10, which becomes column 350.
    const double wrapped = x < 0 ? x + 360.0 / longitudeStep : x;
    // Stopping at the last row but one keeps y0 + 1 inside the grid; on the last row itself fy is
    // then 1, so that row alone counts.
    const int x0 = int(std::floor(wrapped)), y0 = std::min(int(std::floor(y)), rows - 2);
    const double fx = wrapped - x0, fy = y - y0;
    // The modulo joins the last column to the first: in a grid of 360 columns the right neighbour
    // of 359 is 0.
    const auto at = [&](int column, int row) { return double(heights[std::size_t(row) * columns + column % columns]); };
    return (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
           (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
}

}  // namespace qlor::bake
