/*
 * Turns the JSON text of the model's tables into a `Parameters` object that is loaded on the first
 * `Get` and reused from then on. `Parse` needs no file and checks the length of each coefficient
 * row as it goes. Whatever it throws under `Load` comes out as an error that carries the path.
 */
#include "flight/air/nrlmsise/parameters.h"

#include <nlohmann/json.hpp>

#include "engine/core/error.h"
#include "engine/core/files.h"

namespace qlor::AtmosphereNRLMSISE {
namespace {

constexpr int kThermosphereRow = 150;
constexpr int kLowerRow = 100;

Coefficients ReadRow(const nlohmann::json& json, int length) {
    Coefficients row{.values = json};
    if (std::ssize(row.values) != length) throw Error("A row has {0} values in place of {1}", json.size(), length);
    // The last entry of a lower row marks the version of the equations that it was fitted for.
    if (length == kLowerRow && row.values.back() != 0 && row.values.back() != 2) {
        throw Error("Wrong parameter set for glob7s");
    }
    // Every value gets its phasors, phase or not, so that a phasor has the same index as its
    // value.
    for (const double day : row.values) {
        row.annualPhase.push_back(Phasor(kRadiansPerDay * day));
        row.semiannualPhase.push_back(Phasor(2 * kRadiansPerDay * day));
    }
    return row;
}

template <size_t Count>
std::array<Coefficients, Count> ReadRows(const nlohmann::json& json, int length) {
    std::array<Coefficients, Count> rows;
    // `at` throws when there are too few rows; rows past `Count` are ignored.
    for (size_t i = 0; i < Count; ++i) rows[i] = ReadRow(json.at(i), length);
    return rows;
}

}  // namespace

Parameters Parameters::Parse(std::string_view text) {
    const auto json = nlohmann::json::parse(text);
    return {.pt = ReadRow(json.at("pt"), kThermosphereRow),
            .ps = ReadRow(json.at("ps"), kThermosphereRow),
            .pd = ReadRows<9>(json.at("pd"), kThermosphereRow),
            .ptl = ReadRows<4>(json.at("ptl"), kLowerRow),
            .pma = ReadRows<10>(json.at("pma"), kLowerRow),
            .ptm = json.at("ptm"),
            .pavgm = json.at("pavgm"),
            .pdm = json.at("pdm"),
            .pdl = json.at("pdl")};
}

namespace {

Parameters Load(const Path& path) {
    // Outside the `try`, so a failure to read the file keeps its own error.
    const std::string text = ReadFile(path);
    try {
        return Parameters::Parse(text);
    } catch (const std::exception& error) {
        throw FileError("{0}: {1}", path, error);
    }
}

}  // namespace

const Parameters& Parameters::Get() {
    // Initialized once, even if threads race here. If loading throws, the next call tries again.
    static const Parameters parameters = Load(AssetPath("atmosphere-parameters.json"));
    return parameters;
}

}  // namespace qlor::AtmosphereNRLMSISE
