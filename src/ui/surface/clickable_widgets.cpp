#include "ui/surface/clickable_widgets.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/pointer/canvas_raycaster.h"
#include "engine/canvas/pointer/pointer_input.h"
#include "engine/physics/colliders.h"
#include "engine/scene/scene.h"
#include "ui/surface/ui_cylinder_raycaster.h"
#include "ui/widgets/vd_button.h"

namespace qlor {
namespace {

/// The nearest pointer trigger on or above `object`, which is the one that a press on it reaches.
const PointerTrigger* TriggerOf(const SceneObject* object) {
    for (; object; object = object->Parent()) {
        if (const PointerTrigger* trigger = object->Find<PointerTrigger>(); trigger && trigger->IsRunning()) {
            return trigger;
        }
    }
    return nullptr;
}

}  // namespace

float2 ClickableWidget::Share() const {
    const Rect area = AreaOf(surface->Object());
    return (point - area.min) / area.Size();
}

float3 ClickableWidget::ScenePoint() const {
    const Cylinder& cylinder = *surface->cylinder;
    float yaw = 0;
    return cylinder.meshCollider->Object().PointToScene(cylinder.ColliderDimensions().PositionForUv(Share(), yaw));
}

float3 ClickableWidget::DrawnPoint() const {
    const Cylinder& cylinder = *surface->cylinder;
    float yaw = 0;
    return cylinder.Object().PointToScene(cylinder.RenderDimensions().PositionForUv(Share(), yaw));
}

std::vector<ClickableWidget> ClickableWidgets() {
    std::vector<ClickableWidget> found;
    const std::vector<PointerInput*> inputs = Scene::Get().FindAll<PointerInput>();
    if (inputs.empty() || !inputs[0]->IsRunning()) return found;
    for (UiCyliderRaycaster* surface : Scene::Get().FindAll<UiCyliderRaycaster>()) {
        const Canvas* canvas = surface->Object().Find<Canvas>();
        if (!surface->IsRunning() || !canvas || !surface->cylinder || !surface->cylinder->meshCollider->IsRunning()) {
            continue;
        }
        const Rect area = AreaOf(surface->Object());
        for (const Canvas::Item& item : canvas->Items()) {
            auto* button = item.graphic ? item.graphic->Object().Find<vdButton>() : nullptr;
            if (!button || !button->IsRunning() || button->isDisabled() || !item.graphic->IsRunning()) continue;
            const float2 middle(TransformPoint(item.toCanvas, float3(AreaOf(button->Object()).Center(), 0)));
            if (!area.Contains(middle) || !item.clip.Contains(middle)) continue;
            std::vector<PointerHit> hits;
            AppendGraphicsAt(*canvas, middle, {}, hits);
            if (hits.empty() || TriggerOf(hits.front().object.Get()) != TriggerOf(&button->Object())) continue;
            found.push_back({button, surface, middle});
        }
    }
    return found;
}

}  // namespace qlor
