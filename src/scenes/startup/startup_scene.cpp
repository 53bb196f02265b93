/*
 * Sets up a camera and one canvas panel that holds a status text above a progress bar.
 * `TerrainDataDownload` is added to the panel last, because it is handed the text and the bar,
 * which have to exist by then. From there on that component does the work, and this code keeps no
 * state of its own.
 */
#include "scenes/startup/startup_scene.h"

#include "app/download/terrain_data_download.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_rect.h"
#include "engine/render/components/camera.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"

namespace qlor {
namespace {

/// Canvas units to metres: the panel is 2 m wide, two metres away, so that its 28-unit type reads as well in a
/// headset as in a window.
constexpr float kPanelScale = 0.002f;
constexpr float kPanelDistance = 2;
// Canvas units: at `kPanelScale` the panel measures 2 m by 1.12 m.
constexpr float2 kPanelSize{1000, 560};
constexpr float kMargin = 40;
constexpr float kBarHeight = 14;

// The colours are given as sRGB bytes and turned linear; a fourth value is the opacity, so 235
// makes the panel about 92% opaque.
const Color kBackground = ToLinear({6, 9, 16});
const Color kPanel = ToLinear({14, 20, 32, 235});
const Color kInk = ToLinear({196, 214, 232});
const Color kTrack = ToLinear({255, 255, 255, 30});
const Color kAccent = ToLinear({255, 178, 64});

SceneObject& AddPart(SceneObject& parent, const char* name, const CanvasRectSettings& rect) {
    SceneObject& part = parent.AddChild(name);
    part.Add<CanvasRect>(rect);
    return part;
}

}  // namespace

void BuildStartupScene() {
    SceneObject::Create("Camera").Add<Camera>({.clearColor = kBackground, .nearPlane = 0.05f, .farPlane = 10});

    SceneObject& panel =
        SceneObject::Create("Download panel", {.position = {0, 0, kPanelDistance}, .scale = float3(kPanelScale)});
    panel.Add<CanvasRect>(CanvasRectSettings::Fixed(kPanelSize));
    panel.Add<Canvas>();
    panel.Add<CanvasImage>({.color = kPanel, .raycastTarget = false});

    // The text's lower edge, 40 + 2 × 14 = 68 units up, leaves 14 units clear above the bar, whose
    // top is at 54.
    SceneObject& log =
        AddPart(panel, "Status", {{0, 0}, {1, 1}, {kMargin, kMargin + 2 * kBarHeight}, {-kMargin, -kMargin}});
    auto& text = log.Add<CanvasText>({.font = Font::Find("B612Mono-Regular"),
                                      .style = {.size = 28, .verticalAlign = TextVerticalAlign::Top},
                                      .color = kInk});

    SceneObject& track =
        AddPart(panel, "Progress", {{0, 0}, {1, 0}, {kMargin, kMargin}, {-kMargin, kMargin + kBarHeight}});
    track.Add<CanvasImage>({.color = kTrack, .raycastTarget = false});
    SceneObject& fill = AddPart(track, "Fill", CanvasRectSettings::Filling(0));
    // Starts with no fill, so that only the faint track shows at first.
    auto& bar = fill.Add<CanvasImage>({.color = kAccent, .raycastTarget = false, .fillAmount = 0});

    auto& download = panel.Add<TerrainDataDownload>();
    download.tmpText = text;
    download.image = bar;
}

}  // namespace qlor
