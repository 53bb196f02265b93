#include "drive/topics.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/pointer/pointer_input.h"
#include "engine/canvas/pointer/pointer_trigger.h"
#include "engine/headset/simulated_headset.h"
#include "engine/scene/scene.h"
#include "ui/surface/clickable_widgets.h"
#include "ui/surface/ui_cylinder_raycaster.h"
#include "ui/widgets/vd_button.h"

namespace qlor::drive {
namespace {

Json Labels() {
    Json labels = Json::array();
    for (const ClickableWidget& clickable : ClickableWidgets()) labels.push_back(clickable.button->Name());
    return labels;
}

/// Lays the controller's ray from the hand to where the point shows on the surface's collider, as a player aims.
void AimAt(const ClickableWidget& target) {
    const SceneObject& trackingSpace = Scene::Get().FindAll<PointerInput>()[0]->Object();
    const float3 hand = Headset::Get().ActiveController().pose.position;
    SimulatedHeadset::Get().Point({hand, normalize(trackingSpace.PointToLocal(target.ScenePoint()) - hand)});
}

/// One frame to aim, so that the button hears the pointer enter, then the trigger down and up.
void Click(Player& player, Arguments& arguments) {
    const std::string label = arguments.Rest();
    const std::vector<ClickableWidget> clickables = ClickableWidgets();
    const auto target =
        std::ranges::find_if(clickables, [&](const ClickableWidget& c) { return c.button->Name() == label; });
    if (target == clickables.end())
        throw ArgumentError("No widget that can be clicked reads \"{0}\"; there are {1}", label, Labels().dump());
    AimAt(*target);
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
            const float3 middle(AreaOf(item.graphic->Object()).Center(), 0);
            AimAt({.button = nullptr, .surface = surface, .point = float2(TransformPoint(item.toCanvas, middle))});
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
