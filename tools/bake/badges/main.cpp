// Paints the fifteen achievement badges, each unlocked and locked, as PNGs named after the achievements' api names
// ("ACHIEVEMENT_PILOT.png", "ACHIEVEMENT_PILOT_LOCKED.png"). Every badge is drawn from signed distances on a square of
// -1..1, y up, so that its edges stay smooth at any size. A locked badge is the same medal in dull grey with a padlock;
// a secret one shows only its outline and a question mark.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bake/common/recipe.h"
#include "engine/render/image.h"

namespace {

using qlor::float2;
using qlor::float3;
using qlor::Image;

constexpr int kSize = 256;
constexpr float kPi = 3.14159265f;
constexpr float kPixel = 2.0f / kSize;

/// A distance field: negative inside.
using Shape = std::function<float(float2)>;
/// A colour at a point, to paint a shape with.
using Paint = std::function<float3(float2)>;

// Shapes ---------------------------------------------------------------------------------------------------------

Shape Circle(float2 c, float r) {
    return [=](float2 p) { return length(p - c) - r; };
}

Shape Ring(float2 c, float r, float halfWidth) {
    return [=](float2 p) { return std::abs(length(p - c) - r) - halfWidth; };
}

Shape Box(float2 c, float2 half, float round = 0) {
    return [=](float2 p) {
        const float2 q = abs(p - c) - half + float2(round);
        return length(max(q, float2(0))) + std::min(std::max(q.x, q.y), 0.0f) - round;
    };
}

Shape Segment(float2 a, float2 b, float halfWidth) {
    return [=](float2 p) {
        const float2 ab = b - a;
        const float t = std::clamp(dot(p - a, ab) / dot(ab, ab), 0.0f, 1.0f);
        return length(p - (a + t * ab)) - halfWidth;
    };
}

/// Any simple polygon, corners in order.
Shape Polygon(std::vector<float2> v) {
    return [v = std::move(v)](float2 p) {
        float d = dot(p - v[0], p - v[0]);
        float s = 1;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const float2 e = v[j] - v[i], w = p - v[i];
            const float2 b = w - e * std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f);
            d = std::min(d, dot(b, b));
            const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

/// `points` points between radii `outer` and `inner`, the first straight up when `turn` is 0 (radians).
std::vector<float2> StarPoints(float2 c, int points, float outer, float inner, float turn = 0) {
    std::vector<float2> corners;
    for (int i = 0; i < 2 * points; ++i) {
        const float angle = turn + kPi / 2 + float(i) * kPi / float(points);
        const float r = i % 2 ? inner : outer;
        corners.push_back(c + r * float2(std::cos(angle), std::sin(angle)));
    }
    return corners;
}

Shape Star(float2 c, int points, float outer, float inner, float turn = 0) {
    return Polygon(StarPoints(c, points, outer, inner, turn));
}

Shape RegularPolygon(float2 c, int sides, float r, float turn = 0) {
    std::vector<float2> corners;
    for (int i = 0; i < sides; ++i) {
        const float angle = turn + kPi / 2 + float(i) * 2 * kPi / float(sides);
        corners.push_back(c + r * float2(std::cos(angle), std::sin(angle)));
    }
    return Polygon(std::move(corners));
}

Shape Union(const Shape& a, const Shape& b) {
    return [=](float2 p) { return std::min(a(p), b(p)); };
}
Shape Cut(const Shape& a, const Shape& b) {
    return [=](float2 p) { return std::max(a(p), -b(p)); };
}
Shape Within(const Shape& a, const Shape& b) {
    return [=](float2 p) { return std::max(a(p), b(p)); };
}
Shape Grown(const Shape& a, float by) {
    return [=](float2 p) { return a(p) - by; };
}
/// `a` turned by `angle` radians about `c`.
Shape Turned(const Shape& a, float2 c, float angle) {
    const float cs = std::cos(angle), sn = std::sin(angle);
    return [=](float2 p) {
        const float2 q = p - c;
        return a(c + float2(cs * q.x + sn * q.y, -sn * q.x + cs * q.y));
    };
}
/// `a` stretched by `scale` about `c`; the distance is only roughly right, which is enough for thin rims.
Shape Stretched(const Shape& a, float2 c, float2 scale) {
    return [=](float2 p) { return a(c + (p - c) / scale) * std::min(scale.x, scale.y); };
}
/// Above the line through `a` and `b`, walking from a to b with the inside on the left.
Shape LeftOf(float2 a, float2 b) {
    return [=](float2 p) {
        const float2 d = normalize(b - a);
        return -(d.x * (p.y - a.y) - d.y * (p.x - a.x));
    };
}

// Paints ---------------------------------------------------------------------------------------------------------

float3 Rgb(int r, int g, int b) { return float3(float(r), float(g), float(b)) / 255.0f; }

const float3 kGold = Rgb(244, 194, 66), kGoldDeep = Rgb(150, 102, 24);
const float3 kSilver = Rgb(214, 222, 234), kSilverDeep = Rgb(110, 122, 142);
const float3 kBronze = Rgb(212, 132, 76), kBronzeDeep = Rgb(118, 64, 30);
const float3 kNavy = Rgb(22, 36, 72), kBlue = Rgb(42, 104, 196), kSky = Rgb(120, 182, 240);
const float3 kWhite = Rgb(246, 248, 252), kRed = Rgb(200, 40, 44), kCrimson = Rgb(120, 14, 26);
const float3 kTeal = Rgb(18, 128, 130), kPurple = Rgb(104, 54, 168), kOrange = Rgb(250, 140, 30);
const float3 kGreen = Rgb(40, 140, 76), kBlack = Rgb(18, 18, 24), kYellow = Rgb(255, 214, 40);

Paint Flat(float3 colour) {
    return [=](float2) { return colour; };
}

/// Polished metal or enamel, lit from the upper left.
Paint Lit(float3 colour, float strength = 0.35f) {
    return [=](float2 p) {
        const float light = std::clamp(0.5f + 0.45f * (-0.55f * p.x + 0.83f * p.y), 0.0f, 1.0f);
        return min(colour * (1 - strength + 2 * strength * light), float3(1));
    };
}

struct Picture {
    Image image{kSize, kSize, {0, 0, 0, 0}};
    std::vector<float3> colour = std::vector<float3>(kSize * kSize);
    std::vector<float> alpha = std::vector<float>(kSize * kSize);

    void Fill(const Shape& shape, const Paint& paint, float opacity = 1) {
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const float2 p((float(x) + 0.5f) * kPixel - 1, (float(y) + 0.5f) * kPixel - 1);
                const float cover = std::clamp(0.5f - shape(p) / kPixel, 0.0f, 1.0f) * opacity;
                if (cover <= 0) continue;
                const std::size_t i = std::size_t(y) * kSize + std::size_t(x);
                colour[i] = colour[i] + (paint(p) - colour[i]) * cover;
                alpha[i] = alpha[i] + (1 - alpha[i]) * cover;
            }
        }
    }
    void Fill(const Shape& shape, float3 colour, float opacity = 1) { Fill(shape, Flat(colour), opacity); }

    Image Finish() const {
        Image out(kSize, kSize);
        const auto byte = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        for (std::size_t i = 0; i < colour.size(); ++i) {
            out.pixels[i] = {byte(colour[i].x), byte(colour[i].y), byte(colour[i].z), byte(alpha[i])};
        }
        return out;
    }
};

/// A shape with a rim of `deep` round a lit face of `face`.
void Medal(Picture& picture, const Shape& shape, float3 deep, float3 face, float rim = 0.07f) {
    picture.Fill(shape, Lit(deep, 0.25f));
    picture.Fill(Grown(shape, -rim), Lit(face));
}

// Emblems ----------------------------------------------------------------------------------------------------------

/// The orbiter from above, nose up, `size` across, at `c`, turned by `angle`.
Shape Orbiter(float2 c, float size, float angle = 0) {
    std::vector<float2> outline{{0, 0.5f},        {0.07f, 0.36f}, {0.1f, 0.05f},   {0.42f, -0.32f},  {0.44f, -0.44f},
                                {0.13f, -0.42f},  {0.1f, -0.52f}, {-0.1f, -0.52f}, {-0.13f, -0.42f}, {-0.44f, -0.44f},
                                {-0.42f, -0.32f}, {-0.1f, 0.05f}, {-0.07f, 0.36f}};
    for (float2& point : outline) point = c + point * size;
    return Turned(Polygon(std::move(outline)), c, angle);
}

/// Three rays rising into a star, crossed by an orbit: the astronaut's emblem, `size` 1 being 1.6 high.
Shape AstronautEmblem(float2 c, float size) {
    const float2 top = c + float2(0, 0.36f) * size;
    Shape rays = Polygon({c + float2(-0.26f, -0.78f) * size, top, c + float2(-0.16f, -0.8f) * size});
    rays = Union(rays, Polygon({c + float2(-0.06f, -0.84f) * size, top, c + float2(0.06f, -0.84f) * size}));
    rays = Union(rays, Polygon({c + float2(0.16f, -0.8f) * size, top, c + float2(0.26f, -0.78f) * size}));
    const Shape star = Star(c + float2(0, 0.46f) * size, 5, 0.26f * size, 0.11f * size);
    const Shape orbit = Turned(Stretched(Ring(c, 0.62f * size, 0.03f * size), c, {1, 0.3f}), c, 0.35f);
    return Union(Union(rays, star), orbit);
}

/// A pair of swept wings either side of `c`, each of three feathers.
Shape Wings(float2 c, float span, float height) {
    Shape wings = Circle(c, 0);
    for (int side : {-1, 1}) {
        for (int feather = 0; feather < 3; ++feather) {
            const float drop = float(feather) * height * 0.42f, length = span * (1 - 0.22f * float(feather));
            const float2 root = c + float2(float(side) * span * 0.18f, height * 0.3f - drop);
            const float2 tip = c + float2(float(side) * length, height * 0.75f - drop * 0.6f);
            wings = Union(wings, Segment(root, tip, height * (0.17f - 0.03f * float(feather))));
        }
    }
    return wings;
}

/// `count` small stars in a row above `c`.
Shape StarRow(float2 c, int count, float size) {
    Shape row = Circle(c, 0);
    for (int i = 0; i < count; ++i) {
        row = Union(row, Star(c + float2((float(i) - float(count - 1) / 2) * size * 2.3f, 0), 5, size, size * 0.42f));
    }
    return row;
}

/// A bar of ribbon hanging from the top edge, in two colours.
void Ribbon(Picture& picture, float3 outer, float3 inner) {
    picture.Fill(Polygon({{-0.42f, 1}, {0.42f, 1}, {0.3f, 0.35f}, {-0.3f, 0.35f}}), Lit(outer, 0.2f));
    picture.Fill(Polygon({{-0.14f, 1}, {0.14f, 1}, {0.1f, 0.35f}, {-0.1f, 0.35f}}), Lit(inner, 0.2f));
}

/// A shield: a flat top, straight sides and a point at the bottom.
Shape Shield(float2 c, float size) {
    std::vector<float2> outline{{-0.8f, 0.85f}, {0.8f, 0.85f},    {0.8f, 0.1f}, {0.55f, -0.45f},
                                {0, -0.92f},    {-0.55f, -0.45f}, {-0.8f, 0.1f}};
    for (float2& point : outline) point = c + point * size;
    return Polygon(std::move(outline));
}

// The badges -------------------------------------------------------------------------------------------------------

struct Badge {
    const char* apiName;
    bool secret;
    /// The badge's outline, which its locked picture keeps.
    Shape outline;
    std::function<void(Picture&)> draw;
};

std::vector<Badge> Badges() {
    const float2 o(0, 0);
    std::vector<Badge> badges;

    // A landing after a minimum-energy entry, without a HUD: a bolt on a dark shield.
    const Shape shield = Shield({0, 0.04f}, 1.02f);
    badges.push_back({"ACHIEVEMENT_DAREDEVIL", true, shield, [=](Picture& p) {
                          Medal(p, shield, kBlack, kCrimson);
                          // The bolt's point stops short of the rim, which narrows toward the shield's foot.
                          const Shape bolt = Polygon({{0.18f, 0.78f},
                                                      {-0.34f, 0.02f},
                                                      {-0.02f, 0.02f},
                                                      {-0.12f, -0.6f},
                                                      {0.36f, 0.12f},
                                                      {0.04f, 0.12f},
                                                      {0.26f, 0.78f}});
                          p.Fill(Grown(bolt, 0.05f), kBlack, 0.6f);
                          p.Fill(bolt, Lit(kYellow, 0.2f));
                      }});

    // A barrel roll on the way down: the orbiter in a looping arrow.
    const Shape disc = Circle(o, 0.96f);
    badges.push_back({"ACHIEVEMENT_STUNT_PILOT", true, disc, [=](Picture& p) {
                          Medal(p, disc, kSilverDeep, kPurple);
                          const Shape loop = Cut(Ring(o, 0.6f, 0.075f), Within(LeftOf({0.1f, -1}, {0.1f, 1}),
                                                                               LeftOf({1, -0.05f}, {-1, -0.05f})));
                          const Shape head = Polygon({{0.37f, -0.06f}, {0.83f, -0.06f}, {0.6f, -0.4f}});
                          p.Fill(Union(loop, head), kWhite);
                          p.Fill(Orbiter(o, 0.7f, -0.5f), Lit(kSky, 0.2f));
                      }});

    // A hundred landings: a star in a laurel wreath under a ribbon.
    badges.push_back(
        {"ACHIEVEMENT_DISTINGUISHED_SERVICE_MEDAL", false,
         Union(Circle({0, -0.18f}, 0.8f), Box({0, 0.68f}, {0.42f, 0.32f})), [=](Picture& p) {
             Ribbon(p, kBlue, kWhite);
             const float2 c(0, -0.18f);
             Medal(p, Circle(c, 0.8f), kGoldDeep, kGold);
             p.Fill(Circle(c, 0.5f), Lit(kBlue));
             for (int side : {-1, 1}) {
                 for (int leaf = 0; leaf < 7; ++leaf) {
                     const float a = -kPi / 2 + float(side) * (0.35f + 0.32f * float(leaf));
                     const float2 at = c + 0.64f * float2(std::cos(a), std::sin(a));
                     p.Fill(Turned(Stretched(Circle(at, 0.09f), at, {1, 0.45f}), at, a + kPi / 2), kGoldDeep);
                 }
             }
             p.Fill(Star(c, 5, 0.36f, 0.15f), Lit(kWhite, 0.15f));
         }});

    // A landing with the speed brake stuck open: the split rudder, flared, on an octagon.
    const Shape octagon = RegularPolygon(o, 8, 0.98f, kPi / 8);
    badges.push_back(
        {"ACHIEVEMENT_EXCEPTIONAL_ACHIEVEMENT_MEDAL", false, octagon, [=](Picture& p) {
             Medal(p, octagon, kBronzeDeep, kOrange);
             const Shape fin = Polygon({{-0.2f, -0.55f}, {0.2f, -0.55f}, {0.12f, -0.2f}, {-0.12f, -0.2f}});
             const Shape left = Polygon({{-0.1f, -0.2f}, {-0.02f, -0.2f}, {-0.34f, 0.7f}, {-0.56f, 0.58f}});
             const Shape right = Polygon({{0.02f, -0.2f}, {0.1f, -0.2f}, {0.56f, 0.58f}, {0.34f, 0.7f}});
             p.Fill(Union(fin, Union(left, right)), kWhite);
             p.Fill(Segment({-0.62f, -0.7f}, {0.62f, -0.7f}, 0.04f), kWhite);
         }});

    // A landing in a severe crosswind: gusts across a red shield.
    badges.push_back(
        {"ACHIEVEMENT_EXCEPTIONAL_BRAVERY_MEDAL", false, shield, [=](Picture& p) {
             Medal(p, shield, kSilverDeep, kRed);
             // Each gust keeps within the face, which narrows toward the shield's foot.
             const struct {
                 float y, from, reach;
             } gusts[] = {{0.42f, -0.56f, 0.5f}, {0, -0.56f, 0.38f}, {-0.42f, -0.36f, 0.28f}};
             for (const auto& [y, from, reach] : gusts) {
                 p.Fill(Segment({from, y}, {reach, y}, 0.065f), kWhite);
                 // The gust curls up and back from its end.
                 p.Fill(Within(Ring({reach, y + 0.13f}, 0.13f, 0.06f), LeftOf({reach, 1}, {reach, -1})), kWhite);
             }
         }});

    // The astronaut badges: the emblem between wings, with one, two or three stars above.
    const Shape wingsOutline = Union(Box({0, 0.05f}, {0.96f, 0.56f}, 0.3f), Circle({0, 0.05f}, 0.8f));
    const auto astronautBadge = [=](const char* name, float3 deep, float3 face, int stars) {
        return Badge{name, false, wingsOutline, [=](Picture& p) {
                         Medal(p, wingsOutline, deep, kNavy, 0.05f);
                         p.Fill(Wings({0, -0.08f}, 0.9f, 0.36f), Lit(face));
                         p.Fill(Grown(AstronautEmblem({0, -0.05f}, 0.62f), 0.035f), kNavy);
                         p.Fill(AstronautEmblem({0, -0.05f}, 0.62f), Lit(face));
                         p.Fill(StarRow({0, 0.56f}, stars, 0.09f), Lit(face));
                     }};
    };
    badges.push_back(astronautBadge("ACHIEVEMENT_MASTER_ASTRONAUT_BADGE", kGoldDeep, kGold, 3));
    badges.push_back(astronautBadge("ACHIEVEMENT_SENIOR_ASTRONAUT_BADGE", kSilverDeep, kSilver, 2));
    badges.push_back(astronautBadge("ACHIEVEMENT_ASTRONAUT_BADGE", kBronzeDeep, kBronze, 1));

    // The astronaut pins for overhead approaches: the emblem alone, the gold one on a burst of rays.
    const Shape pin = Circle(o, 0.9f);
    const Shape burst = Star(o, 16, 0.99f, 0.78f);
    badges.push_back({"ACHIEVEMENT_GOLD_GRADE_ASTRONAUT_PIN", false, burst, [=](Picture& p) {
                          p.Fill(burst, Lit(kGold, 0.3f));
                          Medal(p, Circle(o, 0.74f), kGoldDeep, kNavy, 0.05f);
                          p.Fill(AstronautEmblem({0, 0.05f}, 0.82f), Lit(kGold));
                      }});
    badges.push_back({"ACHIEVEMENT_SILVER_GRADE_ASTRONAUT_PIN", false, pin, [=](Picture& p) {
                          Medal(p, pin, kSilver, kBlue, 0.08f);
                          p.Fill(AstronautEmblem({0, 0.05f}, 0.9f), Lit(kSilver));
                      }});

    // A landing from an overhead approach: the turn round the cone onto the runway.
    badges.push_back(
        {"ACHIEVEMENT_SPACE_FLIGHT_MEDAL", false, disc, [=](Picture& p) {
             Medal(p, disc, kSilverDeep, kNavy);
             p.Fill(Star({-0.5f, 0.45f}, 4, 0.07f, 0.02f), kWhite);
             p.Fill(Star({0.55f, 0.5f}, 4, 0.05f, 0.015f), kWhite);
             p.Fill(Star({-0.2f, 0.68f}, 4, 0.05f, 0.015f), kWhite);
             const float2 cone(0.05f, 0.12f);
             p.Fill(Cut(Ring(cone, 0.38f, 0.05f),
                        Within(LeftOf({-1, -0.1f}, {1, -0.1f}), LeftOf({0.05f, 1}, {0.05f, -1}))),
                    kSky);
             p.Fill(Polygon({{0.5f, -0.14f}, {0.36f, 0.08f}, {0.3f, -0.22f}}), kSky);
             p.Fill(Polygon({{-0.1f, -0.3f}, {0.1f, -0.3f}, {0.22f, -0.82f}, {-0.22f, -0.82f}}), Rgb(70, 78, 92));
             for (int dash = 0; dash < 3; ++dash) {
                 const float y = -0.38f - 0.15f * float(dash);
                 p.Fill(Segment({0, y}, {0, y - 0.06f}, 0.012f + 0.004f * float(dash)), kWhite);
             }
             p.Fill(Segment({0.05f, -0.26f}, {-0.33f, 0.12f}, 0.035f), kSky);
         }});

    // A perfect landing: the commander's star on a diamond.
    const Shape diamond = RegularPolygon(o, 4, 0.99f);
    badges.push_back({"ACHIEVEMENT_COMMANDER", false, diamond, [=](Picture& p) {
                          Medal(p, diamond, kGoldDeep, kNavy, 0.08f);
                          p.Fill(Ring(o, 0.5f, 0.02f), kGold);
                          p.Fill(Star(o, 5, 0.44f, 0.18f), Lit(kGold));
                          p.Fill(StarRow({0, -0.66f}, 3, 0.05f), kGold);
                      }});

    // A good landing: a pilot's wings on a teal shield.
    const Shape hexagon = RegularPolygon(o, 6, 0.98f, kPi / 6);
    badges.push_back({"ACHIEVEMENT_PILOT", false, hexagon, [=](Picture& p) {
                          Medal(p, hexagon, kSilverDeep, kTeal);
                          p.Fill(Wings({0, -0.16f}, 0.78f, 0.34f), Lit(kSilver));
                          p.Fill(Circle({0, 0.02f}, 0.2f), Lit(kSilver));
                          p.Fill(Orbiter({0, 0.04f}, 0.34f), kTeal);
                      }});

    // The first safe landing: the orbiter gliding down to a runway, on a bronze roundel.
    badges.push_back({"ACHIEVEMENT_ASTRONAUT_CANDIDATE", false, disc, [=](Picture& p) {
                          Medal(p, disc, kBronzeDeep, kBronze);
                          p.Fill(Circle(o, 0.78f), Lit(kSky, 0.25f));
                          p.Fill(Within(Circle(o, 0.78f), LeftOf({1, -0.3f}, {-1, -0.3f})), Lit(kGreen, 0.2f));
                          p.Fill(Within(Circle(o, 0.78f),
                                        Polygon({{-0.06f, -0.3f}, {0.06f, -0.3f}, {0.36f, -0.9f}, {-0.36f, -0.9f}})),
                                 Rgb(64, 70, 80));
                          p.Fill(Segment({0, -0.42f}, {0, -0.5f}, 0.012f), kWhite);
                          p.Fill(Segment({0, -0.6f}, {0, -0.72f}, 0.018f), kWhite);
                          p.Fill(Orbiter({-0.12f, 0.22f}, 0.62f, 0.35f), kWhite);
                      }});

    // An overhead approach with failed instruments: a cracked attitude ball on a rounded square.
    const Shape square = Box(o, {0.9f, 0.9f}, 0.26f);
    badges.push_back({"ACHIEVEMENT_EXCEPTIONAL_SERVICE_MEDAL", false, square, [=](Picture& p) {
                          Medal(p, square, kSilverDeep, Rgb(46, 52, 64));
                          const Shape ball = Circle(o, 0.6f);
                          p.Fill(Grown(ball, 0.06f), kSilver);
                          p.Fill(ball, Lit(kSky, 0.2f));
                          p.Fill(Within(ball, Turned(LeftOf({1, 0}, {-1, 0}), o, 0.3f)), Lit(Rgb(150, 96, 50), 0.2f));
                          p.Fill(Within(ball, Turned(Box(o, {0.7f, 0.012f}), o, 0.3f)), kWhite);
                          p.Fill(Segment({-0.36f, 0}, {-0.12f, 0}, 0.03f), kYellow);
                          p.Fill(Segment({0.12f, 0}, {0.36f, 0}, 0.03f), kYellow);
                          const std::vector<float2> crack{{0.1f, 0.62f},    {0.02f, 0.3f},   {0.16f, 0.12f},
                                                          {-0.04f, -0.18f}, {0.08f, -0.36f}, {-0.06f, -0.62f}};
                          for (std::size_t i = 1; i < crack.size(); ++i) {
                              p.Fill(Segment(crack[i - 1], crack[i], 0.022f), kBlack);
                          }
                      }});
    return badges;
}

// Locked pictures ----------------------------------------------------------------------------------------------------

/// The unlocked picture in dull grey, with a padlock in its lower right.
Image Locked(const Picture& unlocked) {
    Picture grey = unlocked;
    for (float3& colour : grey.colour) {
        const float luminance = 0.3f * colour.x + 0.59f * colour.y + 0.11f * colour.z;
        colour = float3(0.12f + 0.38f * luminance);
    }
    const float2 lock(0.56f, -0.6f);
    const Shape body = Box(lock, {0.2f, 0.16f}, 0.05f);
    const Shape shackle = Within(Ring(lock + float2(0, 0.12f), 0.12f, 0.04f), LeftOf({-1, 0.12f - 0.6f}, {1, -0.48f}));
    grey.Fill(Grown(Union(body, shackle), 0.05f), Rgb(20, 22, 28));
    grey.Fill(Union(body, shackle), Lit(Rgb(196, 200, 208), 0.2f));
    grey.Fill(Circle(lock + float2(0, 0.01f), 0.04f), Rgb(40, 44, 52));
    return grey.Finish();
}

/// A secret badge's outline in grey with a question mark, which tells nothing of the badge but its shape.
Image Secret(const Shape& outline) {
    Picture picture;
    Medal(picture, outline, Rgb(70, 74, 84), Rgb(44, 48, 58));
    const Shape hook =
        Within(Ring({0, 0.22f}, 0.26f, 0.08f), [](float2 p) { return p.y > 0.22f || p.x > 0 ? -1.0f : 1.0f; });
    const Shape mark = Union(Union(hook, Segment({0.04f, -0.04f}, {0, -0.2f}, 0.08f)), Circle({0, -0.46f}, 0.1f));
    picture.Fill(mark, Lit(Rgb(190, 196, 208), 0.2f));
    return picture.Finish();
}

}  // namespace

int main(int argc, char** argv) {
    return qlor::bake::RunRecipe(argc, argv, [](const qlor::bake::Folders& folders) {
        const std::vector<Badge> badges = Badges();
        qlor::bake::ForEachInParallel("badges", int(badges.size()), [&](int i) {
            const Badge& badge = badges[std::size_t(i)];
            Picture picture;
            badge.draw(picture);
            const std::string name = badge.apiName;
            qlor::SavePng(picture.Finish(), folders.output / (name + ".png"));
            qlor::SavePng(badge.secret ? Secret(badge.outline) : Locked(picture),
                          folders.output / (name + "_LOCKED.png"));
        });
    });
}
