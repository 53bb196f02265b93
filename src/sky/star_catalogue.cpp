/*
 * Turns catalogue text into star directions and colours. `ParseStarCatalogue` reads each row
 * through `Number`, takes the star's rank from its position in the list, and passes the rank
 * through `StarBrightness` into `StarColor`. The magnitude column is not read, so reordering the
 * rows changes how bright the stars are.
 */
#include "sky/star_catalogue.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/error.h"
#include "engine/core/format.h"
#include "foundation/text/csv_parser.h"

namespace qlor {
namespace {

constexpr float3 kBlueWhite{0.66f, 0.74f, 1.0f};
constexpr float3 kOrange{1.0f, 0.80f, 0.43f};
/// Where a colour index falls between the two hues.
constexpr float kHueAtZeroIndex = 0.132f;
// The hue reaches pure blue-white at an index of about −0.36 and pure orange at about 2.37;
// `StarColor` clamps beyond these.
constexpr float kHuePerIndex = 0.367f;

/// The brightness at these ranks, in 255ths; between them it falls linearly.
struct Anchor {
    int row;
    float level;
};
// Rows must ascend, because the search in `StarBrightness` stops at the first anchor at or past
// the rank.
constexpr Anchor kBrightness[] = {{30, 255}, {100, 213}, {500, 130}, {1000, 87}, {2000, 44}, {2999, 16}};

float Channel(float value) { return std::round(std::clamp(value, 0.0f, 1.0f) * 255) / 255; }

float Number(const CsvParser::Row& row, size_t column, std::string_view name, int line) {
    // A row that is too short fails like unreadable text, instead of being read past its end.
    const auto value = column < row.size() ? ParseNumber<float>(row[column]) : std::nullopt;
    if (!value || !std::isfinite(*value))
        throw FileError("{0}, line {1}: column {2} is not a number", name, line, column + 1);
    return *value;
}

}  // namespace

float StarBrightness(int row) {
    // This return also ensures that the anchor found below has one before it. Rank 300 lies
    // halfway between 100 and 500: 213 − 41.5 = 171.5, rounded to 172/255.
    if (row <= kBrightness[0].row) return 1;
    const auto after =
        std::find_if(std::begin(kBrightness), std::end(kBrightness), [row](const Anchor& a) { return a.row >= row; });
    if (after == std::end(kBrightness)) return kBrightness[std::size(kBrightness) - 1].level / 255;
    const Anchor& before = *(after - 1);
    const float t = float(row - before.row) / float(after->row - before.row);
    return std::round(before.level + t * (after->level - before.level)) / 255;
}

float3 StarColor(float bv, float brightness) {
    const float3 hue = glm::mix(kBlueWhite, kOrange, std::clamp(kHueAtZeroIndex + kHuePerIndex * bv, 0.0f, 1.0f));
    // Dividing by the largest channel makes `brightness` the new largest. Index 0 at brightness 1
    // gives (194, 206, 255)/255.
    const float3 scaled = hue * (brightness / std::max({hue.x, hue.y, hue.z}));
    return {Channel(scaled.x), Channel(scaled.y), Channel(scaled.z)};
}

std::vector<StarLight> ParseStarCatalogue(std::string_view csv, std::string_view name) {
    const std::vector<CsvParser::Row> rows = CsvParser::Parse(csv);
    std::vector<StarLight> stars;
    stars.reserve(rows.size());
    for (size_t i = 1; i < rows.size(); ++i) {
        const int line = int(i) + 1;
        const float ra = Number(rows[i], 0, name, line) * kDegToRad, dec = Number(rows[i], 1, name, line) * kDegToRad;
        const float bv = Number(rows[i], 3, name, line);
        const float3 direction{-std::cos(dec) * std::cos(ra), std::sin(dec), -std::cos(dec) * std::sin(ra)};
        stars.push_back({direction, StarColor(bv, StarBrightness(int(stars.size())))});
    }
    return stars;
}

}  // namespace qlor
