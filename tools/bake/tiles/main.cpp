// Bakes the planet's tile textures into "terrain*.obb" bundles: colour and elevation for all six cube faces at level
// 0, and down to a fine level around each airfield. Coarse colour comes from the globe picture, heights from the 5'
// relief grid; finer detail comes from hand-placed land classes and noise, and the ground is levelled round each
// runway. The same inputs give the same bytes.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "bake/common/recipe.h"
#include "bake/tiles/relief_grid.h"
#include "engine/core/error.h"
#include "engine/render/image.h"
#include "foundation/geodesy/geoid.h"
#include "foundation/numeric/simplex_noise.h"
#include "terrain/tile_addressing.h"
#include "terrain/tile_baking.h"
#include "terrain/tile_surface.h"
#include "terrain/tile_texture_database.h"

namespace {

using namespace qlor;
using namespace qlor::terrain;
using qlor::bake::ReliefGrid;
using Json = nlohmann::json;

const std::filesystem::path kGlobeFile = "/usr/share/marble/data/maps/earth/bluemarble/bluemarble.jpg";
const std::filesystem::path kReliefFile = "/usr/share/ferret-vis/data/etopo5.cdf";
constexpr const char* kImageryFile = "earth_day_8192.jpg";
constexpr double kFeetToMetres = 0.3048;
constexpr double kDegreesToRadians = 3.14159265358979323846 / 180;
constexpr double kMetresPerDegree = 111320;
/// Where the site's tiles stop; QLOR_TILES_LEVEL may lower it for a quick bake.
constexpr int kFinestLevel = 11;
/// From this level on, a site gets 5 x 5 tiles instead of 3 x 3, so that the approaches are covered.
constexpr int kWideLevel = 9;

// Levelling round a runway (metres): level within the box, within kNearDeviation of it out to kNearRange, and back to
// the relief by kBlendRange.
constexpr double kLevelMargin = 1000;
constexpr double kLevelApproach = 5000;
constexpr double kNearRange = 13000;
constexpr double kNearDeviation = 25;
constexpr double kBlendRange = 20000;

Color ToColor(const Json& rgb) { return ToLinear({rgb[0], rgb[1], rgb[2], 255}); }

/// How far a land class's edge strays from its capsule, as a fraction of the capsule's radius (at most a sixth):
/// two octaves of noise, some kilometres across.
double EdgeWobble(double latitude, double longitude) {
    const auto at = [&](double degrees) {
        return SimplexNoise::sdnoise2d(float(latitude / degrees), float(longitude / degrees));
    };
    return (0.7 * at(0.04) + 0.3 * at(0.011)) / 6;
}

struct Runway {
    double latitude, longitude, elevation, heading, halfLength, halfWidth;
};

struct LandClass {
    Color color;
    bool water = false;
    bool flat = false;
    double soft = 0.1;  ///< The outer fraction of a capsule's radius over which the class fades out.
};

struct Capsule {
    const LandClass* landClass;
    double2 from, to;  // (latitude, longitude)
    double radius;     // metres
};

/// Everything a texel needs; read once, then shared by all workers.
struct World {
    Image globe;
    ReliefGrid relief;
    std::map<std::string, LandClass> classes;
    std::vector<Capsule> capsules;
    std::vector<std::vector<double2>> coasts;
    std::vector<Runway> runways;
    Geoid geoid = Geoid::WGS84;

    /// Local metres east and north of (latitude, longitude) from `origin`.
    static double2 Local(const double2& origin, double latitude, double longitude) {
        return {(longitude - origin.y) * kMetresPerDegree * std::cos(origin.x * kDegreesToRadians),
                (latitude - origin.x) * kMetresPerDegree};
    }

    Color GlobeColor(double latitude, double longitude) const {
        const double x = (longitude + 180) / 360 * globe.width - 0.5;
        const double y = (latitude + 90) / 180 * globe.height - 0.5;  // Row 0 is the south.
        const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        const double fx = x - x0, fy = y - y0;
        const auto at = [&](int px, int py) {
            px = ((px % globe.width) + globe.width) % globe.width;
            return ToLinear(globe.At(px, std::clamp(py, 0, globe.height - 1)));
        };
        const Color bottom = at(x0, y0) * float(1 - fx) + at(x0 + 1, y0) * float(fx);
        const Color top = at(x0, y0 + 1) * float(1 - fx) + at(x0 + 1, y0 + 1) * float(fx);
        return bottom * float(1 - fy) + top * float(fy);
    }

    /// The strongest land class at a point, with its weight 0 to 1 (soft over the last tenth of a radius).
    std::pair<const LandClass*, double> ClassAt(double latitude, double longitude) const {
        const LandClass* found = nullptr;
        double weight = 0;
        for (const Capsule& capsule : capsules) {
            const double2 p = Local(capsule.from, latitude, longitude);
            const double2 q = Local(capsule.from, capsule.to.x, capsule.to.y);
            const double t = std::clamp(glm::dot(p, q) / std::max(1.0, glm::dot(q, q)), 0.0, 1.0);
            // The edge wanders, so that a lake or a flat is no drawn capsule.
            const double distance = glm::length(p - q * t) + capsule.radius * EdgeWobble(latitude, longitude);
            const double w =
                std::clamp((capsule.radius - distance) / (capsule.landClass->soft * capsule.radius), 0.0, 1.0);
            if (w > 0) found = capsule.landClass, weight = w;  // Later capsules lie on top.
        }
        for (const auto& coast : coasts) {
            for (std::size_t i = 0; i + 1 < coast.size(); ++i) {
                if (latitude < coast[i].x || latitude > coast[i + 1].x) continue;
                const double f = (latitude - coast[i].x) / (coast[i + 1].x - coast[i].x);
                const double coastLongitude = coast[i].y + (coast[i + 1].y - coast[i].y) * f;
                const double east =
                    (longitude - coastLongitude) * kMetresPerDegree * std::cos(latitude * kDegreesToRadians);
                const double w = std::clamp(east / 150 + 0.5, 0.0, 1.0);
                if (w > 0) found = &classes.at("sea"), weight = w;
            }
        }
        return {found, weight};
    }

    /// How far outside the levelled box of the nearest runway, and that runway; null when none is near.
    std::pair<const Runway*, double> NearestRunway(double latitude, double longitude) const {
        const Runway* nearest = nullptr;
        double best = kBlendRange;
        for (const Runway& runway : runways) {
            const double2 p = Local({runway.latitude, runway.longitude}, latitude, longitude);
            const double heading = runway.heading * kDegreesToRadians;
            const double along = std::abs(p.x * std::sin(heading) + p.y * std::cos(heading));
            const double across = std::abs(p.x * std::cos(heading) - p.y * std::sin(heading));
            const double dx = std::max(0.0, along - (runway.halfLength + kLevelApproach));
            const double dy = std::max(0.0, across - (runway.halfWidth + kLevelMargin));
            const double outside = std::hypot(dx, dy);
            if (outside < best) best = outside, nearest = &runway;
        }
        return {nearest, best};
    }
};

double Noise(const double3& unit, double wavelengthMetres, int octaves) {
    double sum = 0, amplitude = 1, total = 0;
    double scale = 6371000 / wavelengthMetres;
    for (int octave = 0; octave < octaves; ++octave) {
        const double3 p = unit * scale;
        // Offsetting by whole cells keeps float precision near the coordinates' origin.
        const double3 cell = glm::floor(p / 256.0) * 256.0;
        const double3 local = p - cell;
        sum += amplitude * SimplexNoise::sdnoise3d(float(local.x + octave * 17.3), float(local.y), float(local.z));
        total += amplitude;
        amplitude *= 0.5;
        scale *= 2;
    }
    return sum / total;
}

struct Sample {
    double3 unit;  // On the sphere the ellipsoid is scaled from.
    double latitude, longitude;
};

Sample SampleAt(const World& world, int side, const double2& uv) {
    const double3 unit = UnitVectorOf(cubeCoordinates(side, uv), world.geoid.dimensions);
    const double3 geodetic = world.geoid.EcefToGeodetic(unit * world.geoid.dimensions);
    return {unit, geodetic.y, geodetic.x};
}

/// Metres above the ellipsoid. Finer levels add relief noise, but not on water, dry lakes or gypsum, and not on the
/// levelled ground.
double Elevation(const World& world, const Sample& s, int level) {
    double height = world.relief.HeightAt(s.latitude, s.longitude);
    const auto [landClass, weight] = world.ClassAt(s.latitude, s.longitude);
    if (level >= 5) {
        const double roughness = 1 - (landClass && (landClass->water || landClass->flat) ? weight : 0);
        height += roughness * (12 * Noise(s.unit, 1500, 4) + 4 * Noise(s.unit, 200, 3));
    }
    if (landClass && landClass->water) height = height * (1 - weight) + std::min(height, -2.0) * weight;
    const auto [runway, outside] = world.NearestRunway(s.latitude, s.longitude);
    if (!runway) return height;
    const double delta = height - runway->elevation;
    const double near = std::clamp(delta * outside / kNearRange, -kNearDeviation, kNearDeviation);
    if (outside <= kNearRange) return runway->elevation + near;
    const double f = (outside - kNearRange) / (kBlendRange - kNearRange);
    return runway->elevation + near + (delta - near) * f;
}

Color SurfaceColor(const World& world, const Sample& s, int level) {
    Color color = world.GlobeColor(s.latitude, s.longitude);
    if (level < 4) return color;
    const auto [landClass, weight] = world.ClassAt(s.latitude, s.longitude);
    // Detail fades in with the level, so that a tile and its parent agree from afar.
    const float detail = float(std::clamp((level - 4) / 4.0, 0.0, 1.0));
    if (landClass) color = color * float(1 - weight * detail) + landClass->color * float(weight * detail);
    const bool smooth = landClass && (landClass->water || landClass->flat);
    const double variation =
        (smooth ? 0.04 : 0.18) * Noise(s.unit, 900, 5) + (smooth ? 0.02 : 0.08) * Noise(s.unit, 60, 3);
    color = color * float(1 + variation * detail);
    for (const Runway& runway : world.runways) {
        const double2 p = World::Local({runway.latitude, runway.longitude}, s.latitude, s.longitude);
        const double heading = runway.heading * kDegreesToRadians;
        const double along = std::abs(p.x * std::sin(heading) + p.y * std::cos(heading));
        const double across = std::abs(p.x * std::cos(heading) - p.y * std::sin(heading));
        if (along < runway.halfLength && across < runway.halfWidth) color = ToLinear({190, 188, 180, 255});
    }
    color.a = 1;
    return color;
}

// Reading the inputs.

World ReadWorld(const std::filesystem::path& assets) {
    World world;
    const char* imagery = std::getenv("QLOR_IMAGERY");
    const std::filesystem::path better = imagery ? std::filesystem::path(imagery) / kImageryFile : "";
    const std::filesystem::path globe = imagery && exists(better) ? better : kGlobeFile;
    if (!exists(globe)) throw FileError("{0} is missing: install the package marble-qt-data", globe.string());
    if (!exists(kReliefFile))
        throw FileError("{0} is missing: install the package ferret-datasets", kReliefFile.string());
    fmt::print(stderr, "  globe {}\n", globe.string());
    world.globe = LoadImage(globe);
    world.relief = ReliefGrid::Load(kReliefFile, "ROSE");

    const Json land = Json::parse(ReadFile(assets / "source/tiles/land_classes.json"));
    for (const auto& [name, value] : land["classes"].items()) {
        world.classes[name] = {ToColor(value["color"]), value.value("water", false), value.value("flat", false),
                               value.value("soft", 0.1)};
    }
    for (const Json& c : land["capsules"]) {
        world.capsules.push_back({&world.classes.at(c["class"]),
                                  {c["lat0"], c["lon0"]},
                                  {c["lat1"], c["lon1"]},
                                  double(c["radiusKm"]) * 1000});
    }
    for (const Json& coast : land["coasts"]) {
        auto& points = world.coasts.emplace_back();
        for (const Json& point : coast) points.push_back({point[0], point[1]});
    }

    const Json sites = Json::parse(ReadFile(assets / "sites.json"));
    const double halfLength = double(sites["runwayLengthFt"]) * kFeetToMetres / 2;
    const double halfWidth = double(sites["runwayWidthFt"]) * kFeetToMetres / 2;
    for (const Json& site : sites["sites"]) {
        // The two directions of a site share one strip.
        world.runways.push_back({site["latitude"], site["longitude"], double(site["elevationFt"]) * kFeetToMetres,
                                 site["runways"][0]["heading"], halfLength, halfWidth});
    }
    return world;
}

// Which tiles go into which bundle.

struct Bundle {
    std::string name;
    std::vector<Tile> tiles;
    std::vector<Tile> previews;  ///< Written as pictures beside the bundles, to look at.
};

std::vector<Tile> TilesAround(const Tile& centre, int radius) {
    std::set<std::tuple<int, int, int>> seen;
    std::vector<Tile> tiles;
    const int count = 1 << centre.level;
    for (int dr = -radius; dr <= radius; ++dr) {
        for (int dc = -radius; dc <= radius; ++dc) {
            const int column = centre.column + dc, row = centre.row + dr;
            if (column < 0 || row < 0 || column >= count || row >= count) continue;  // Stays on the site's face.
            tiles.push_back({centre.side, centre.level, column, row});
        }
    }
    return tiles;
}

std::vector<Bundle> PlanBundles(const World& world, const Json& sites, int finestLevel) {
    std::vector<Bundle> bundles;
    Bundle& globe = bundles.emplace_back(Bundle{"terrain_globe.obb", {}});
    for (int side = 0; side < kCubeSides; ++side) globe.tiles.push_back({side, 0, 0, 0});
    globe.previews = globe.tiles;
    for (const Json& site : sites["sites"]) {
        Bundle bundle{"terrain_" + std::string(site["name"]) + ".obb", {}};
        const double3 position = world.geoid.GeodeticToEcef(site["longitude"], site["latitude"]);
        for (int level = 1; level <= finestLevel; ++level) {
            const Tile centre = GetTileAt(world.geoid, false, position, level);
            for (const Tile& tile : TilesAround(centre, level >= kWideLevel ? 2 : 1)) bundle.tiles.push_back(tile);
            if (level == 7 || level == finestLevel) bundle.previews.push_back(centre);
        }
        bundles.push_back(std::move(bundle));
    }
    return bundles;
}

// Baking.

std::vector<AssetBundle::Asset> BakeTile(const World& world, const Tile& tile) {
    const Image color = SampleTile(tile, kColorTextureSize, 0, [&](const double2& uv) {
        return ToSrgb(SurfaceColor(world, SampleAt(world, tile.side, uv), tile.level));
    });
    const Image elevation = SampleTile(tile, kElevationTextureSize, int(elevationBorder), [&](const double2& uv) {
        return ElevationToRgba(Elevation(world, SampleAt(world, tile.side, glm::clamp(uv, -1.0, 1.0)), tile.level));
    });
    return {{TileAssetName(tile, false), EncodePng(color)}, {TileAssetName(tile, true), EncodePng(elevation)}};
}

}  // namespace

int main(int argc, char** argv) {
    return qlor::bake::RunRecipe(argc, argv, [](const qlor::bake::Folders& folders) {
        const auto start = std::chrono::steady_clock::now();
        const char* levelSetting = std::getenv("QLOR_TILES_LEVEL");
        const int finestLevel = levelSetting ? std::clamp(std::atoi(levelSetting), 0, kFinestLevel) : kFinestLevel;
        const World world = ReadWorld(folders.assets);
        const Json sites = Json::parse(ReadFile(folders.assets / "sites.json"));
        const std::vector<Bundle> bundles = PlanBundles(world, sites, finestLevel);

        struct Job {
            int bundle;
            Tile tile;
        };
        std::vector<Job> jobs;
        for (int b = 0; b < std::ssize(bundles); ++b) {
            for (const Tile& tile : bundles[b].tiles) jobs.push_back({b, tile});
        }
        std::vector<std::vector<AssetBundle::Asset>> baked(jobs.size());
        qlor::bake::ForEachInParallel("tiles", int(jobs.size()),
                                      [&](int index) { baked[index] = BakeTile(world, jobs[index].tile); });

        std::uintmax_t bytes = 0;
        const std::filesystem::path previews = folders.output / "preview";
        create_directories(previews);
        for (int b = 0; b < std::ssize(bundles); ++b) {
            std::vector<AssetBundle::Asset> assets;
            for (int j = 0; j < std::ssize(jobs); ++j) {
                if (jobs[j].bundle != b) continue;
                for (auto& asset : baked[j]) assets.push_back(asset);
                const Tile& tile = jobs[j].tile;
                if (std::ranges::find(bundles[b].previews, tile) == bundles[b].previews.end()) continue;
                SaveFile(previews / fmt::format("{}_side{}_level{}.png",
                                                bundles[b].name.substr(8, bundles[b].name.size() - 12), tile.side,
                                                tile.level),
                         baked[j][0].second);
            }
            std::sort(assets.begin(), assets.end());
            const std::filesystem::path file = folders.output / bundles[b].name;
            AssetBundle::Save(file, assets);
            bytes += file_size(file);
        }
        std::string list;
        for (const Bundle& bundle : bundles) list += bundle.name + "\n";
        SaveFile(folders.output / TileTextureDatabase::kBundleListFile, list);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        fmt::print(stderr, "  tiles: {} tiles in {} bundles, {:.1f} MiB, {:.1f} s\n", jobs.size(), bundles.size(),
                   double(bytes) / (1 << 20), seconds);
    });
}
