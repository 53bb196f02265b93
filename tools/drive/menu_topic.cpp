#include "drive/topics.h"
#include "engine/canvas/pointer/pointer_input.h"
#include "engine/headset/simulated_headset.h"
#include "engine/scene/scene.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "ui/surface/clickable_widgets.h"
#include "ui/widgets/vd_button.h"

namespace qlor::drive {
namespace {

Json Labels() {
    Json labels = Json::array();
    for (const ClickableWidget& clickable : ClickableWidgets()) labels.push_back(clickable.button->Name());
    return labels;
}

/// Lays the controller's ray from the hand toward a point of the scene, as a player aims.
void AimAtScenePoint(const float3& scenePoint) {
    const SceneObject& trackingSpace = Scene::Get().FindAll<PointerInput>()[0]->Object();
    const float3 hand = Headset::Get().ActiveController().pose.position;
    SimulatedHeadset::Get().Point({hand, normalize(trackingSpace.PointToLocal(scenePoint) - hand)});
}

/// Aims at a place on the planet, given in degrees and metres above the ellipsoid, and runs the frame that shows it,
/// so that what lies there hears the pointer enter. A press then clicks it.
void Aim(Player& player, Arguments& arguments) {
    const double latitude = arguments.Number("The latitude");
    const double longitude = arguments.Number("The longitude");
    const double altitude = arguments.AtEnd() ? 0.0 : arguments.Number("The altitude");
    if (std::abs(latitude) > 90 || std::abs(longitude) > 180)
        throw ArgumentError("There is no place {0} {1}", latitude, longitude);
    if (Scene::Get().FindAll<PointerInput>().empty())
        throw InvalidOperationError("Nothing in the scene takes the pointer");
    const FixedReferenceFrame& frame = *FixedReferenceFrame::INSTANCE();
    AimAtScenePoint(frame.ToScene(frame.geoid.GeodeticToEcef(longitude, latitude, altitude)));
    player.RunFrame();
}

/// One frame to aim, so that the button hears the pointer enter, then the trigger down and up.
void Click(Player& player, Arguments& arguments) {
    const std::string label = arguments.Rest();
    const std::vector<ClickableWidget> clickables = ClickableWidgets();
    const auto target =
        std::ranges::find_if(clickables, [&](const ClickableWidget& c) { return c.button->Name() == label; });
    if (target == clickables.end())
        throw ArgumentError("No widget that can be clicked reads \"{0}\"; there are {1}", label, Labels().dump());
    AimAtScenePoint(target->ScenePoint());
    player.RunFrame();
    SimulatedHeadset::Get().Press(Button::Trigger);
    player.RunFrame();
    player.RunFrame();
}

}  // namespace

void AddMenuTopic(Player& player) {
    player.AddCommand("click", [&](Arguments& arguments) { Click(player, arguments); });
    player.AddCommand("aim", [&](Arguments& arguments) { Aim(player, arguments); });
    player.AddField("labels", Labels);
}

}  // namespace qlor::drive
