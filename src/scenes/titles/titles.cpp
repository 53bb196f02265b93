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

void PaintLogo(CompositorLayer& logo) {
    constexpr int kSize = 256;
    Image image(kSize, kSize, {0, 0, 0, 0});
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float2 p = (float2(x, y) + 0.5f) / float(kSize) * 2.0f - 1.0f;
            const float ring = Clamp01(1 - std::abs(glm::length(p) - 0.85f) / 0.06f);
            // A delta wing pointing up: its nose at y = 0.6, its trailing edge at y = -0.5.
            const float wing = p.y > -0.5f && p.y < 0.6f && std::abs(p.x) < (0.6f - p.y) * 0.5f ? 1.0f : 0.0f;
            const float alpha = std::max(ring, wing);
            const std::uint8_t a = Byte(alpha);
            image.At(x, y) = {a, a, a, a};  // white, premultiplied
        }
    }
    logo.texture = std::make_shared<Texture>(image);
}

}  // namespace qlor
