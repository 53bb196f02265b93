// Bakes the pictures of the airfields' paved surfaces: for each site one picture of its runway, taxiways and apron,
// seen from above, in the frame of its first runway, and one concrete detail that the terrain repeats over them. All
// of it is drawn from the layout in airfields.json and the runway names in sites.json, with noise from fixed seeds:
// the same inputs give the same bytes.
//
// A runway picture covers kWidth x kLength metres round the runway's centre: u across (0 on the left of a pilot
// landing on the first runway), v along (1 at the first runway's threshold end). Its alpha is the paved cover.

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "bake/common/recipe.h"
#include "engine/core/files.h"
#include "engine/render/image.h"

namespace {

using namespace qlor;
using Json = nlohmann::json;

constexpr double kFeet = 0.3048;
constexpr double kWidth = 512, kLength = 5200;  // metres that a runway picture covers
constexpr int kColumns = 1024, kRows = 8192;
constexpr double kHalfWidth = 150 * kFeet, kHalfLength = 7500 * kFeet;
constexpr int kDetailSize = 512;  // texels on the detail picture's side, 4 x 4 slabs
constexpr int kSlabsPerDetail = 4;

// ---- Noise: value noise on a lattice that repeats every `period` cells, so that a repeated picture has no seam.

std::uint32_t Hash(std::int64_t x, std::int64_t y, std::uint32_t seed) {
    std::uint32_t h = std::uint32_t(x) * 0x8da6b343u ^ std::uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

double Unit(std::int64_t x, std::int64_t y, std::uint32_t seed) { return Hash(x, y, seed) / 4294967296.0; }

double Smooth(double t) { return t * t * (3 - 2 * t); }

/// 0..1 at (x, y) in lattice cells; `period` 0 repeats never.
double ValueNoise(double x, double y, std::uint32_t seed, std::int64_t period = 0) {
    const double fx = std::floor(x), fy = std::floor(y);
    const auto wrap = [&](std::int64_t i) { return period > 0 ? ((i % period) + period) % period : i; };
    const std::int64_t x0 = wrap(std::int64_t(fx)), x1 = wrap(std::int64_t(fx) + 1);
    const std::int64_t y0 = wrap(std::int64_t(fy)), y1 = wrap(std::int64_t(fy) + 1);
    const double tx = Smooth(x - fx), ty = Smooth(y - fy);
    const double low = Unit(x0, y0, seed) + (Unit(x1, y0, seed) - Unit(x0, y0, seed)) * tx;
    const double high = Unit(x0, y1, seed) + (Unit(x1, y1, seed) - Unit(x0, y1, seed)) * tx;
    return low + (high - low) * ty;
}

/// Octaves of value noise, 0..1, the first `cells` across; each octave doubles the frequency.
double Fractal(double x, double y, std::uint32_t seed, int octaves, std::int64_t period = 0) {
    double sum = 0, weight = 0, amplitude = 1;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += amplitude * ValueNoise(x, y, seed + octave, period);
        weight += amplitude;
        amplitude *= 0.5;
        x *= 2, y *= 2, period *= 2;
    }
    return sum / weight;
}

// ---- Paint.

struct Rgb {
    double r, g, b;
};
Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Scale(const Rgb& a, double k) { return {a.r * k, a.g * k, a.b * k}; }

/// One sample: sRGB 0..255 and the paved cover 0..1.
struct Sample {
    Rgb color{0, 0, 0};
    double cover = 0;
};

// ---- Letters: strokes 1.5 m wide in a box 6 m wide and 18 m tall, as runway numbers are painted.

constexpr double kGlyphWidth = 6, kGlyphHeight = 18, kStroke = 1.5;

/// Seven segments (a top, b top right, c bottom right, d bottom, e bottom left, f top left, g middle) and a few
/// strokes of their own for 1, L and R.
bool InGlyph(char glyph, double x, double y) {
    if (x < 0 || x > kGlyphWidth || y < 0 || y > kGlyphHeight) return false;
    const double w = kGlyphWidth, h = kGlyphHeight, s = kStroke, m = h / 2;
    const bool top = y > h - s, bottom = y < s, middle = std::abs(y - m) < s / 2;
    const bool left = x<s, right = x> w - s;
    const bool upper = y >= m, lower = y <= m;
    const bool a = top, d = bottom, g = middle;
    const bool b = right && upper, c = right && lower, e = left && lower, f = left && upper;
    switch (glyph) {
        case '0': return a || b || c || d || e || f;
        case '1': return std::abs(x - w / 2) < s / 2 || (bottom && std::abs(x - w / 2) < w / 3);
        case '2': return a || b || g || e || d;
        case '3': return a || b || g || c || d;
        case '4': return (f && y > m) || g || b || c;
        case '5': return a || f || g || c || d;
        case '6': return a || f || g || e || c || d;
        case '7': return a || b || c;
        case '8': return a || b || c || d || e || f || g;
        case '9': return a || b || c || d || f || g;
        case 'L': return left || bottom;
        case 'C': return a || left || d;
        case 'R': {
            // The bowl above, the leg from the middle to the bottom right.
            const double along = (m - y) / m, legX = s / 2 + along * (w - s);
            return left || a || (b && y > m) || g || (y < m && std::abs(x - legX) < s * 0.6);
        }
        default: return false;
    }
}

struct Site {
    std::string name;
    std::array<std::string, 2> runways;
    bool lakebed = false;
    double taxiwayOffset = 0;
    std::vector<double> connectors;
    double apronX = 0, apronAlong = 0, apronWidth = 0, apronLength = 0;
};

/// What is painted at `x` (metres right of the first runway's pilot) and `s` (metres from the centre toward the
/// first runway's threshold).
Sample Paint(const Site& site, double x, double s) {
    const Rgb concrete{152, 150, 144}, asphalt{72, 72, 70}, white{226, 226, 220}, yellow{204, 160, 48};
    const Rgb gypsum{226, 222, 212}, tar{58, 54, 50};
    const Rgb paint = site.lakebed ? tar : white;
    const std::uint32_t seed = std::uint32_t(std::hash<std::string>{}(site.name) & 0xffff);

    Sample out;
    // The broad mottle of the surface: weathering, patches, stains, over a few to a few hundred metres.
    const double mottle = Fractal(x / 37.0, s / 113.0, seed, 5) - 0.5;
    const double patches = Fractal(x / 9.0, s / 14.0, seed + 50, 3) - 0.5;

    const bool onRunway = std::abs(x) <= kHalfWidth && std::abs(s) <= kHalfLength;
    const double d0 = kHalfLength - s, d1 = s + kHalfLength;  // from each threshold, into the runway
    const bool blastPad =
        !site.lakebed && std::abs(x) <= kHalfWidth && std::abs(s) > kHalfLength && std::abs(s) <= kHalfLength + 300;

    if (onRunway) {
        out.cover = 1;
        out.color = Scale(site.lakebed ? gypsum : concrete, 1 + 0.10 * mottle + 0.04 * patches);
        // The keel, where the wheels run, is worn a little darker.
        if (!site.lakebed) out.color = Scale(out.color, 1 - 0.05 * std::exp(-x * x / 200));
        // Rubber from touchdowns, in streaks along the main gear's tracks, heaviest a few hundred metres in.
        for (const double d : {d0, d1}) {
            if (d < 100 || d > 1300) continue;
            const double zone = std::exp(-std::pow((d - 500) / 330, 2));
            const double streaks = Fractal(x / 0.6, d / 40.0, seed + 7, 3);
            double tracks = 0;
            for (const double track : {-5.5, -3.4, 3.4, 5.5})
                tracks += std::exp(-std::pow((std::abs(x) - std::abs(track)) / 1.6, 2));
            const double rubber = std::clamp(zone * std::min(1.0, tracks) * (0.4 + 0.9 * streaks), 0.0, 1.0);
            out.color = Scale(out.color, 1 - (site.lakebed ? 0.18 : 0.62) * rubber);
        }
    } else if (blastPad) {
        out.cover = 1;
        out.color = Scale(asphalt, 1 + 0.12 * mottle);
        const double back = std::abs(s) - kHalfLength;
        const double phase = std::fmod(back - std::abs(x) + 1000, 30);
        if (back > 2 && phase < 1.4) out.color = yellow;
        return out;
    }

    if (!site.lakebed) {
        // The parallel taxiway, its connectors to the runway, and the apron beyond.
        const double tx = site.taxiwayOffset;
        const bool taxiway = std::abs(x - tx) <= 11.5 && std::abs(s) <= kHalfLength + 40;
        bool connector = false;
        double connectorCentre = 1e9;
        for (const double c : site.connectors) {
            const double cs = -c;
            const bool between = (x - tx) * (0 - tx) >= 0 && std::abs(x) <= std::abs(tx);
            if (between && std::abs(s - cs) <= 11.5) connector = true, connectorCentre = cs;
        }
        const bool apron =
            std::abs(x - site.apronX) <= site.apronWidth / 2 && std::abs(s + site.apronAlong) <= site.apronLength / 2;
        if (!onRunway && (taxiway || connector || apron)) {
            out.cover = 1;
            out.color = Scale(apron ? concrete : asphalt, 1 + 0.12 * mottle + 0.05 * patches);
            const bool line = (taxiway && std::abs(x - tx) < 0.25) ||
                              (connector && std::abs(s - connectorCentre) < 0.25 && std::abs(x) > kHalfWidth + 2);
            if (line) out.color = yellow;
            // The holding position: two solid and two dashed lines across the connector before the runway.
            if (connector && std::abs(std::abs(x) - (kHalfWidth + 60)) < 1.5) {
                const double band = std::abs(x) - (kHalfWidth + 58.5);
                const bool solid = band > 1.5, dash = std::fmod(std::abs(s - connectorCentre) + 100, 1.8) < 0.9;
                if (std::fmod(band + 10, 0.75) < 0.3 && (solid || dash)) out.color = yellow;
            }
        }
    }
    if (!onRunway) return out;

    // Markings, for each landing direction in its own pilot's frame: xr to the pilot's right, d from the threshold.
    bool marked = false;
    for (int end = 0; end < 2; ++end) {
        const double d = end == 0 ? d0 : d1, xr = end == 0 ? x : -x;
        const double ax = std::abs(xr);
        // Threshold bars: 12 a side, 1.75 m wide and apart, 45 m long, from 6 m in.
        if (d >= 6 && d <= 51 && ax >= 1.75 && std::fmod(ax - 1.75, 3.5) < 1.75 && ax <= 43.75) marked = true;
        // The designation: the letter nearest the threshold, then the number.
        const std::string& name = site.runways[end];
        std::string digits = name, letter;
        if (!name.empty() && std::isalpha(static_cast<unsigned char>(name.back()))) {
            digits = name.substr(0, name.size() - 1);
            letter = name.substr(name.size() - 1);
        }
        double bottom = 63;
        if (!letter.empty()) {
            if (InGlyph(letter[0], xr + kGlyphWidth / 2, d - bottom)) marked = true;
            bottom += kGlyphHeight + 6;
        }
        const double left = -(digits.size() * kGlyphWidth + (digits.size() - 1) * 3) / 2;
        for (std::size_t i = 0; i < digits.size(); ++i)
            if (InGlyph(digits[i], xr - (left + i * (kGlyphWidth + 3)), d - bottom)) marked = true;
        // Aiming points: two broad bars 1020 ft in.
        if (d >= 310 && d <= 356 && ax >= 11 && ax <= 20) marked = true;
        // Touchdown zone: 3, 2, 2, 1, 1 bars a side at 500 to 3000 ft.
        const struct {
            double at;
            int bars;
        } zones[] = {{152, 3}, {457, 2}, {610, 2}, {762, 1}, {914, 1}};
        for (const auto& zone : zones) {
            if (d < zone.at || d > zone.at + 22.9 || ax < 11) continue;
            const double k = (ax - 11) / 3.3;
            if (k < zone.bars && std::fmod(ax - 11, 3.3) < 1.8) marked = true;
        }
    }
    // Centreline: 120 ft stripes, 80 ft gaps, 0.9 m wide, between the designations.
    const double fromFirst = kHalfLength - s;
    if (std::abs(x) < 0.45 && d0 > 125 && d1 > 125 && std::fmod(fromFirst - 125, 61) < 36.6) marked = true;
    // Edge stripes.
    if (std::abs(x) > kHalfWidth - 0.9) marked = true;

    if (marked) {
        // Paint wears where it is rolled over: thinner in the rubber, a little patchy everywhere.
        const double wear = 0.85 + 0.15 * Fractal(x / 1.3, s / 2.1, seed + 90, 2);
        out.color = Mix(out.color, paint, wear);
    }
    return out;
}

std::uint8_t Byte(double value) { return std::uint8_t(std::clamp(std::lround(value), 0L, 255L)); }

Image BakeRunway(const Site& site) {
    Image image(kColumns, kRows);
    constexpr int kSub = 3;  // samples a side, for clean edges
    qlor::bake::ForEachInParallel(site.name.c_str(), kRows, [&](int row) {
        for (int column = 0; column < kColumns; ++column) {
            Rgb color{0, 0, 0};
            double cover = 0;
            for (int j = 0; j < kSub; ++j) {
                for (int i = 0; i < kSub; ++i) {
                    const double u = (column + (i + 0.5) / kSub) / kColumns, v = (row + (j + 0.5) / kSub) / kRows;
                    const Sample sample = Paint(site, (u - 0.5) * kWidth, (v - 0.5) * kLength);
                    color.r += sample.color.r, color.g += sample.color.g, color.b += sample.color.b;
                    cover += sample.cover;
                }
            }
            constexpr double n = kSub * kSub;
            // Unpaved texels keep the concrete's colour, so that filtering at the edges bleeds no black.
            const Rgb mean = cover > 0 ? Scale(color, 1 / cover) : Rgb{152, 150, 144};
            image.At(column, row) = {Byte(mean.r), Byte(mean.g), Byte(mean.b), Byte(255 * cover / n)};
        }
    });
    return image;
}

/// The concrete detail, linear, 128 the unchanged shade: 4 x 4 slabs of 7.5 m with sealed joints, a shade of their
/// own each, and the speckle of the aggregate. Alpha: a grain that the terrain repeats at several scales over the
/// ground near the runway. It repeats without a seam.
Image BakeDetail() {
    Image image(kDetailSize, kDetailSize);
    constexpr int slab = kDetailSize / kSlabsPerDetail;
    for (int y = 0; y < kDetailSize; ++y) {
        for (int x = 0; x < kDetailSize; ++x) {
            const int sx = x / slab, sy = y / slab;
            const double shade = 1 + 0.07 * (Unit(sx, sy, 11) - 0.5) * 2;
            const double fx = double(x) / kDetailSize, fy = double(y) / kDetailSize;
            const double speckle = Fractal(fx * 128, fy * 128, 21, 2, 128) - 0.5;
            const double blotch = Fractal(fx * 16, fy * 16, 31, 3, 16) - 0.5;
            const int ex = std::min(x % slab, slab - 1 - x % slab), ey = std::min(y % slab, slab - 1 - y % slab);
            const int edge = std::min(ex, ey);
            const double joint = edge == 0 ? 0.62 : edge == 1 ? 0.88 : 1;
            const double value = shade * (1 + 0.22 * speckle + 0.10 * blotch) * joint;
            const double grain = Fractal(fx * 8, fy * 8, 41, 5, 8);
            const std::uint8_t v = Byte(128 * value);
            image.At(x, y) = {v, v, Byte(128 * value * 0.985),
                              Byte(255 * std::clamp((grain - 0.5) * 2.2 + 0.5, 0.0, 1.0))};
        }
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    return qlor::bake::RunRecipe(argc, argv, [](const qlor::bake::Folders& folders) {
        const Json sites = Json::parse(ReadFile(folders.assets / "sites.json"));
        const Json layout = Json::parse(ReadFile(folders.assets / "airfields.json"));
        for (const Json& entry : sites.at("sites")) {
            Site site;
            site.name = entry.at("name");
            site.runways = {entry.at("runways")[0].at("name"), entry.at("runways")[1].at("name")};
            const Json& own = layout.at("sites").at(site.name);
            site.lakebed = own.at("surface") == "LAKEBED";
            site.taxiwayOffset = own.at("taxiwayOffset");
            site.connectors = own.at("connectors").get<std::vector<double>>();
            const Json& apron = own.at("apron");
            site.apronX = apron.at("x"), site.apronAlong = apron.at("along");
            site.apronWidth = apron.at("width"), site.apronLength = apron.at("length");
            SavePng(BakeRunway(site), folders.output / (site.name + "_runway.png"));
        }
        SavePng(BakeDetail(), folders.output / "concrete_detail.png");
    });
}
