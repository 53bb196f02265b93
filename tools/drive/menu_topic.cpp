#include "drive/topics.h"
#include "engine/canvas/pointer/pointer_input.h"
#include "engine/headset/simulated_headset.h"
#include "engine/scene/scene.h"
#include "ui/surface/clickable_widgets.h"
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

}  // namespace

void AddMenuTopic(Player& player) {
    player.AddCommand("click", [&](Arguments& arguments) { Click(player, arguments); });
    player.AddField("labels", Labels);
}

}  // namespace qlor::drive
