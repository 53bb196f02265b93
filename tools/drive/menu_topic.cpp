#include "drive/topics.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/pointer/canvas_raycaster.h"
#include "engine/canvas/pointer/pointer_input.h"
#include "engine/headset/simulated_headset.h"
#include "engine/physics/colliders.h"
#include "engine/scene/scene.h"
#include "ui/surface/ui_cylinder_raycaster.h"
#include "ui/widgets/vd_button.h"

namespace qlor::drive {
namespace {

/// A button that the pointer can click now, and where its middle lies on its canvas.
struct Clickable {
    vdButton* button;
    UiCyliderRaycaster* surface;
    float2 point;  ///< In the canvas's frame.
};

/// The nearest pointer trigger on or above `object`, which is the one that a press on it reaches.
const PointerTrigger* TriggerOf(const SceneObject* object) {
    for (; object; object = object->Parent()) {
        if (const PointerTrigger* trigger = object->Find<PointerTrigger>(); trigger && trigger->IsRunning()) {
            return trigger;
        }
    }
    return nullptr;
}

/// The buttons, on every curved surface that takes the pointer, whose middle is on the canvas, not covered by another
/// target, and which are not disabled: what a player sees and can click.
std::vector<Clickable> ClickableButtons() {
    std::vector<Clickable> found;
    const PointerInput* input =
        Scene::Get().FindAll<PointerInput>().empty() ? nullptr : Scene::Get().FindAll<PointerInput>()[0];
    if (!input || !input->IsRunning()) return found;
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

Json Labels() {
    Json labels = Json::array();
    for (const Clickable& clickable : ClickableButtons()) labels.push_back(clickable.button->Name());
    return labels;
}

/// Lays the controller's ray from the hand to where the point shows on the surface's collider, as a player aims.
void AimAt(const UiCyliderRaycaster& surface, float2 point) {
    const Cylinder& cylinder = *surface.cylinder;
    const Rect area = AreaOf(surface.Object());
    float yaw = 0;
    const float3 onCollider = cylinder.ColliderDimensions().PositionForUv((point - area.min) / area.Size(), yaw);
    const float3 scenePoint = cylinder.meshCollider->Object().PointToScene(onCollider);
    const SceneObject& trackingSpace = Scene::Get().FindAll<PointerInput>()[0]->Object();
    const float3 hand = Headset::Get().ActiveController().pose.position;
    SimulatedHeadset::Get().Point({hand, normalize(trackingSpace.PointToLocal(scenePoint) - hand)});
}

/// One frame to aim, so that the button hears the pointer enter, then the trigger down and up.
void Click(Player& player, Arguments& arguments) {
    const std::string label = arguments.Rest();
    const std::vector<Clickable> clickables = ClickableButtons();
    const auto target = std::ranges::find_if(clickables, [&](const Clickable& c) { return c.button->Name() == label; });
    if (target == clickables.end())
        throw ArgumentError("No widget that can be clicked reads \"{0}\"; there are {1}", label, Labels().dump());
    AimAt(*target->surface, target->point);
    player.RunFrame();
    SimulatedHeadset::Get().Press(Button::Trigger);
    player.RunFrame();
    player.RunFrame();
}

/// Aims, without pulling the trigger, at the middle of the shown graphic whose object has that name and hears the
/// pointer: a badge, say, whose name then shows.
void Point(Player& player, Arguments& arguments) {
    const std::string name = arguments.Rest();
    for (UiCyliderRaycaster* surface : Scene::Get().FindAll<UiCyliderRaycaster>()) {
        const Canvas* canvas = surface->Object().Find<Canvas>();
        if (!surface->IsRunning() || !canvas || !surface->cylinder) continue;
        for (const Canvas::Item& item : canvas->Items()) {
            if (!item.graphic || !item.graphic->IsRunning() || item.graphic->Object().name != name) continue;
            if (!item.graphic->Object().Find<PointerTrigger>()) continue;
            AimAt(*surface, float2(TransformPoint(item.toCanvas, float3(AreaOf(item.graphic->Object()).Center(), 0))));
            player.RunFrame();
            return;
        }
    }
    throw ArgumentError("Nothing shown that takes the pointer is named \"{0}\"", name);
}

}  // namespace

void AddMenuTopic(Player& player) {
    player.AddCommand("click", [&](Arguments& arguments) { Click(player, arguments); });
    player.AddCommand("point", [&](Arguments& arguments) { Point(player, arguments); });
    player.AddField("labels", Labels);
}

}  // namespace qlor::drive
