#include "ui/surface/clickable_widgets.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/pointer/canvas_raycaster.h"
#include "engine/canvas/pointer/pointer_input.h"
#include "engine/physics/colliders.h"
#include "engine/scene/scene.h"
#include "ui/surface/ui_cylinder_raycaster.h"
#include "ui/widgets/vd_button.h"
#include "ui/widgets/vd_date_picker.h"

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

/// The widget that a press on this graphic's object clicks, if it can be clicked now: a styled button that is not
/// disabled, an available arrow of a date picker, or another graphic that hears the click itself, as the replay's
/// controls and a carousel's dots do. With `orDisabled` it may be disabled too.
SceneObject* ClickableWidgetOf(SceneObject& object, bool orDisabled) {
    if (const vdButton* button = object.Find<vdButton>()) {
        return button->IsRunning() && (orDisabled || !button->isDisabled()) ? &object : nullptr;
    }
    if (const vdDatePicker* picker = object.FindUpward<vdDatePicker>(); picker && picker->FieldOf(&object)) {
        return picker->IsRunning() && (orDisabled || picker->isButtonEnabled(object)) ? &object : nullptr;
    }
    PointerTrigger* trigger = object.Find<PointerTrigger>();
    return trigger && trigger->IsRunning() && trigger->On(PointerAction::Click).HasListeners() ? &object : nullptr;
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

std::vector<ClickableWidget> ClickableWidgets(bool orDisabled) {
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
            SceneObject* widget = item.graphic ? ClickableWidgetOf(item.graphic->Object(), orDisabled) : nullptr;
            if (!widget || !item.graphic->IsRunning()) continue;
            const float2 middle(TransformPoint(item.toCanvas, float3(AreaOf(*widget).Center(), 0)));
            if (!area.Contains(middle) || !item.clip.Contains(middle)) continue;
            std::vector<PointerHit> hits;
            AppendGraphicsAt(*canvas, middle, {}, hits);
            if (hits.empty() || TriggerOf(hits.front().object.Get()) != TriggerOf(widget)) continue;
            found.push_back({widget, surface, middle});
        }
    }
    return found;
}

}  // namespace qlor
