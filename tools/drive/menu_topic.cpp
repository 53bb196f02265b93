#include <optional>

#include "app/settings/qlor_settings.h"
#include "drive/topics.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/pointer/pointer_input.h"
#include "engine/canvas/pointer/pointer_trigger.h"
#include "engine/headset/simulated_headset.h"
#include "engine/scene/scene.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "ui/bound/vd_bound_displays.h"
#include "ui/pointing/ring_raycaster.h"
#include "ui/surface/clickable_widgets.h"
#include "ui/surface/ui_cylinder_raycaster.h"
#include "ui/widgets/vd_button.h"

namespace qlor::drive {
namespace {

/// The report fields that `point` can aim along.
constexpr std::string_view kPointFields[] = {"sunRing", "pointer"};

Json Labels() {
    Json labels = Json::array();
    for (const ClickableWidget& clickable : ClickableWidgets()) labels.push_back(clickable.widget->name);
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

/// Lays the controller's ray from the hand to where the widget shows on the surface's collider, as a player aims.
void AimAt(const ClickableWidget& target) { AimAtScenePoint(target.ScenePoint()); }

ClickableWidget Find(const std::string& label, bool orDisabled = false) {
    const std::vector<ClickableWidget> clickables = ClickableWidgets(orDisabled);
    const auto target =
        std::ranges::find_if(clickables, [&](const ClickableWidget& c) { return c.widget->name == label; });
    if (target == clickables.end())
        throw ArgumentError("No widget that can be clicked reads \"{0}\"; there are {1}", label, Labels().dump());
    return *target;
}

/// The shown graphic whose object has that name and hears the pointer, though it is no button: a badge, say, whose
/// name shows while it is pointed at.
std::optional<ClickableWidget> Shown(const std::string& name) {
    for (UiCyliderRaycaster* surface : Scene::Get().FindAll<UiCyliderRaycaster>()) {
        const Canvas* canvas = surface->Object().Find<Canvas>();
        if (!surface->IsRunning() || !canvas || !surface->cylinder) continue;
        for (const Canvas::Item& item : canvas->Items()) {
            if (!item.graphic || !item.graphic->IsRunning() || item.graphic->Object().name != name) continue;
            if (!item.graphic->Object().Find<PointerTrigger>()) continue;
            const float3 middle(AreaOf(item.graphic->Object()).Center(), 0);
            return ClickableWidget{.widget = &item.graphic->Object(),
                                   .surface = surface,
                                   .point = float2(TransformPoint(item.toCanvas, middle))};
        }
    }
    return std::nullopt;
}

/// A button that does not take the click, as one that has only just appeared may not, is an error: a script must not
/// go on as if it had been clicked.
void Click(Player& player, Arguments& arguments) {
    const std::string label = arguments.Rest();
    if (!ClickOn(player, Find(label))) throw Error("\"{0}\" did not take the click", label);
}

/// Directions in tracking space as [yaw right, pitch up], degrees from straight ahead.
float3 DirectionOf(float2 degrees) {
    const float2 a = glm::radians(degrees);
    return {std::sin(a.x) * std::cos(a.y), std::sin(a.y), std::cos(a.x) * std::cos(a.y)};
}

float2 DegreesOf(const float3& direction) {
    return glm::degrees(float2(std::atan2(direction.x, direction.z), std::asin(Clamp(direction.y, -1, 1))));
}

const SceneObject& TrackingSpace() { return Scene::Get().FindAll<PointerInput>().at(0)->Object(); }

void PointAlong(float2 degrees) {
    SimulatedHeadset::Get().Point({Headset::Get().ActiveController().pose.position, DirectionOf(degrees)});
}

/// Where the pointer's ray goes now, as [yaw, pitch].
float2 PointedDegrees() { return DegreesOf(Headset::Get().ActiveController().pointer.direction); }

/// The middle of the sun's ring where it comes nearest to the head's forward direction, or null while it is hidden.
Json SunRing() {
    const std::vector<RingRaycaster*> rings = Scene::Get().FindAll<RingRaycaster>();
    if (rings.empty() || !rings[0]->IsRunning()) return nullptr;
    const RingRaycaster& ring = *rings[0];
    const float3 axis = normalize(ring.Object().DirectionToScene({0, 1, 0}));
    const float3 forward = TrackingSpace().DirectionToScene(Headset::Get().Head().rotation * float3(0, 0, 1));
    const float3 across = forward - axis * dot(forward, axis);
    if (length(across) < 1e-4f) return nullptr;
    const float elevation = glm::radians(ring.offsetDegrees);
    const float3 onBand = axis * std::sin(elevation) + normalize(across) * std::cos(elevation);
    const float2 degrees = DegreesOf(TrackingSpace().DirectionToLocal(onBand));
    return Json::array({degrees.x, degrees.y});
}

/// For each ToggleBehaviour, by its setting's path: whether what it switches on is on now. Several on one setting
/// report whether all are.
Json Switched() {
    Json switched = Json::object();
    for (const ToggleBehaviour* toggle : Scene::Get().FindAll<ToggleBehaviour>(Hidden::INCLUDE)) {
        bool on = true;
        for (const ToggleTarget& target : toggle->setup.targetsToTurnOn) {
            if (const auto* object = std::get_if<Handle<SceneObject>>(&target)) {
                on = on && *object && (*object)->IsActive();
            } else {
                const Handle<Component>& component = std::get<Handle<Component>>(target);
                on = on && component && component->IsEnabled();
            }
        }
        Json& entry = switched[toggle->setup.modelBinding];
        entry = (entry.is_null() || entry.get<bool>()) && on;
    }
    return switched;
}

/// `point YAW PITCH`, `point FIELD` for a field that reports [yaw, pitch], or `point NAME` for the middle of a widget
/// or of a shown graphic that hears the pointer. It
/// runs the frame that shows it, so that what lies there hears the pointer enter.
void Point(Player& player, Arguments& arguments) {
    const std::string first = arguments.Word("The direction");
    const std::string rest = arguments.Rest();
    const auto yaw = ParseNumber<float>(first), pitch = ParseNumber<float>(rest);
    if (yaw && pitch) {
        PointAlong({*yaw, *pitch});
    } else if (rest.empty() && std::ranges::find(kPointFields, first) != std::end(kPointFields)) {
        const Json where = player.Field(first)();
        if (!where.is_array()) throw Error("{0} is {1}: there is nothing to point at", first, where.dump());
        PointAlong({where[0].get<float>(), where[1].get<float>()});
    } else {
        const std::string label = rest.empty() ? first : first + " " + rest;
        const std::optional<ClickableWidget> shown = Shown(label);
        AimAt(shown ? *shown : Find(label, true));
    }
    player.RunFrame();
}

/// Holds the trigger and sweeps the ray by these degrees, evenly over the time, then lets go in a frame of its own.
/// With "hold" after the time the trigger stays held, for a shot in the middle of a drag, and the next drag goes on.
void Drag(Player& player, Arguments& arguments) {
    const float2 by{arguments.Number("The turn right"), arguments.Number("The turn up")};
    const float seconds = arguments.Number("The time");
    const std::string then = arguments.Rest();
    if (!then.empty() && then != "hold")
        throw ArgumentError("A drag ends, or goes on with \"hold\", not \"{0}\"", then);
    const float2 from = PointedDegrees();
    if (!Headset::Get().ActiveController().IsHeld(Button::Trigger)) {
        SimulatedHeadset::Get().Hold(Button::Trigger, true);
        player.RunFrame();
    }
    const int frames = std::max(1, int(std::lround(seconds * player.options.rate)));
    for (int frame = 1; frame <= frames; ++frame) {
        PointAlong(from + by * (float(frame) / float(frames)));
        player.RunFrame();
    }
    if (then == "hold") return;
    SimulatedHeadset::Get().Hold(Button::Trigger, false);
    player.RunFrame();
    player.RunFrame();
}

}  // namespace

bool ClickOn(Player& player, const ClickableWidget& target) {
    Handle<vdButton> button = target.widget->Find<vdButton>();
    bool clicked = false;
    const Listener<> heard([&clicked] { clicked = true; });
    if (button) button->OnClick.Add(heard);
    AimAt(target);
    player.RunFrame();
    SimulatedHeadset::Get().Press(Button::Trigger);
    player.RunFrame();
    player.RunFrame();
    if (!button) return true;  // gone with its page, which may be what the click did
    button->OnClick.Remove(heard);
    return clicked;
}

void AddMenuTopic(Player& player) {
    player.AddCommand("click", [&](Arguments& arguments) { Click(player, arguments); });
    player.AddCommand("point", [&](Arguments& arguments) { Point(player, arguments); });
    player.AddCommand("drag", [&](Arguments& arguments) { Drag(player, arguments); });
    player.AddCommand("aim", [&](Arguments& arguments) { Aim(player, arguments); });
    player.AddField("labels", Labels);
    player.AddField("pointer", [] {
        const float2 degrees = PointedDegrees();
        return Json::array({degrees.x, degrees.y});
    });
    player.AddField("sunRing", SunRing);
    player.AddField("flightTicks", [] { return Json(QlorSettings::Root().newFlight.dateTime.Get()); });
    player.AddField("switched", Switched);
}

}  // namespace qlor::drive
