#include "scenes/titles/titles.h"

#include "app/title_sequence.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_rect.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/render/components/compositor_layer.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/image.h"
#include "engine/render/resources/shapes.h"
#include "engine/render/resources/texture.h"
#include "engine/sound/sound_source.h"
#include "foundation/layers.h"
#include "foundation/text/translation.h"
#include "sky/star_field.h"

namespace qlor {
namespace {

/// Seconds on the title clock: a card every six seconds, in time with the music's chords; the last ends the titles.
const std::vector<float> kTiming{1.5f, 7.5f, 13.5f, 19.5f, 25.5f};
constexpr int kCards = 4;
/// Canvas units to metres, and where the cards stand in front of the viewer.
constexpr float kCardScale = 0.0025f;
constexpr float kCardDistance = 4;
constexpr float2 kCardSize{1600, 480};

void AddLine(SceneObject& card, const char* name, const CanvasRectSettings& rect, std::string text, float size,
             const char* font) {
    SceneObject& line = card.AddChild(name);
    line.Add<CanvasRect>(rect);
    line.Add<CanvasText>({.text = std::move(text),
                          .font = Font::Find(font),
                          .style = {.size = size,
                                    .align = TextAlign::Center,
                                    .verticalAlign = TextVerticalAlign::Middle,
                                    .wrap = false,
                                    .minSize = size / 2}});
}

void AddCard(SceneObject& titles, int index) {
    const std::string key = Format("TITLES_CARD_{0}", index);
    SceneObject& card = titles.AddChild(Format("Card {0}", index), {.scale = float3(kCardScale)});
    card.Add<CanvasRect>(CanvasRectSettings::Fixed(kCardSize));
    card.Add<Canvas>();
    AddLine(card, "Headline", {{0, 0.45f}, {1, 1}, {0, 0}, {0, 0}}, Translation::Get(key), index == 0 ? 220 : 130,
            "B612-Bold");
    AddLine(card, "Line", {{0, 0}, {1, 0.45f}, {0, 0}, {0, 0}}, Translation::Get(key + "_LINE"), 56, "B612-Regular");
}

std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::lround(Clamp01(value) * 255)); }

}  // namespace

TitleSequence& BuildTitles(SceneObject& presenter, SoundSource& music) {
    SceneObject& root = presenter.AddChild("Titles", {.layer = Layers::kTitles});
    SceneObject& titles = root.AddChild("Cards", {.position = {0, 0, kCardDistance}});
    for (int i = 0; i < kCards; ++i) AddCard(titles, i);
    return titles.Add<TitleSequence>({.audioSource = music, .timing = kTiming, .rootObject = root});
}

void BuildStarfield() { BuildStarField(SceneObject::Create("Starfield", {.layer = Layers::kScenery})); }

namespace {

/// The orbiter from above, nose up, in a frame where it spans (-1, -1) to (1, 1): the fuselage with its rounded nose,
/// and the double delta of the wing, its steep strake, its swept leading edge and its straight trailing edge.
bool InOrbiter(float2 q) {
    const float x = std::abs(q.x), y = q.y;
    constexpr float kBody = 0.15f;
    if (y >= 1 || y < -0.98f) return false;
    if (y > 0.5f) return x < kBody * std::sqrt((1 - y) / 0.5f);
    if (x < kBody) return true;
    const float leadingEdge = y > -0.2f ? kBody + (0.42f - y) * 0.18f / 0.62f : 0.33f + (-0.2f - y) * 0.57f / 0.5f;
    const float trailingEdge = -0.8f - (x - kBody) * 0.04f / 0.75f;
    return x < std::min(leadingEdge, 0.9f) && y > trailingEdge;
}

/// Distance from `p` to the segment from `a` to `b`.
float SegmentDistance(float2 p, float2 a, float2 b) {
    const float2 ab = b - a;
    return glm::length(p - a - ab * Clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab)));
}

/// The logo's look at a point from (-1, -1) to (1, 1): 0 clear, 1 white, 2 accent.
int LogoInk(float2 p) {
    const float radius = glm::length(p);
    if (std::abs(radius - 0.86f) < 0.045f) return 2;
    if (radius > 0.8f) return 0;
    // The orbiter glides in toward the runway's threshold, and a clear margin keeps it off the runway's lines.
    const float2 centre(0, 0.3f);
    constexpr float kSize = 0.38f;
    const float2 q = (p - centre) / kSize;
    if (InOrbiter(q)) return 1;
    if (InOrbiter(q * 0.86f)) return 0;
    // The runway in perspective, from its near end at the ring's foot to its far end under the orbiter.
    constexpr float kNear = -0.74f, kFar = -0.02f, kNearHalf = 0.36f, kFarHalf = 0.05f;
    const float edge = std::min(SegmentDistance(p, {-kNearHalf, kNear}, {-kFarHalf, kFar}),
                                SegmentDistance(p, {kNearHalf, kNear}, {kFarHalf, kFar}));
    const float share = (p.y - kNear) / (kFar - kNear);
    if (edge < 0.026f - 0.014f * Clamp01(share)) return 1;
    // The centre line's dashes shorten with distance.
    const bool onRunway = share > 0.04f && share < 0.96f;
    const float dash = std::fmod(std::sqrt(Clamp01(share)) * 5.0f, 1.0f);
    if (onRunway && std::abs(p.x) < 0.018f - 0.01f * share && dash < 0.5f) return 2;
    return 0;
}

}  // namespace

void PaintLogo(CompositorLayer& logo) {
    constexpr int kSize = 384, kSamples = 4;
    constexpr Color32 kAccent{255, 178, 64};
    Image image(kSize, kSize, {0, 0, 0, 0});
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float white = 0, accent = 0;
            for (int s = 0; s < kSamples * kSamples; ++s) {
                const float2 sample(float(x) + (float(s % kSamples) + 0.5f) / kSamples,
                                    float(y) + (float(s / kSamples) + 0.5f) / kSamples);
                const int ink = LogoInk(sample / float(kSize) * 2.0f - 1.0f);
                white += ink == 1 ? 1.0f : 0.0f;
                accent += ink == 2 ? 1.0f : 0.0f;
            }
            white /= kSamples * kSamples;
            accent /= kSamples * kSamples;
            // Premultiplied: each ink adds its colour by its share of the texel.
            const auto channel = [&](std::uint8_t a) { return Byte(white + accent * float(a) / 255); };
            image.At(x, y) = {channel(kAccent.r), channel(kAccent.g), channel(kAccent.b), Byte(white + accent)};
        }
    }
    logo.texture =
        std::make_shared<Texture>(image, TextureOptions{.mipmaps = true, .sampling = {TextureFilter::Trilinear}});
}

}  // namespace qlor
