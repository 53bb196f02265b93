#include "drive/topics.h"
#include "engine/headset/simulated_headset.h"

namespace qlor::drive {
namespace {

float2 TwoNumbers(Arguments& arguments, std::string_view first, std::string_view second) {
    const float x = arguments.Number(first);
    return {x, arguments.Number(second)};
}

/// Runs the frame in which the button comes up too, so that the next press is a new one.
void Press(Player& player, Arguments& arguments) {
    static const std::map<std::string, Button> kButtons{
        {"One", Button::One}, {"Two", Button::Two}, {"Trigger", Button::Trigger}, {"Fire1", Button::Fire1}};
    const std::string name = arguments.Word("The button");
    if (!kButtons.contains(name)) throw ArgumentError("There is no button {0}", name);
    SimulatedHeadset::Get().Press(kButtons.at(name));
    player.RunFrame();
    player.RunFrame();
}

void Grab(Arguments& arguments) {
    const float2 turn = TwoNumbers(arguments, "The pitch", "The roll");
    SimulatedHeadset::Get().Grab(turn.x, turn.y);
}

void Look(Arguments& arguments) {
    const float2 turn = TwoNumbers(arguments, "The yaw", "The pitch");
    SimulatedHeadset::Get().Look(turn.x, turn.y);
}

void Thumb(Arguments& arguments) {
    const float2 position = TwoNumbers(arguments, "X", "Y");
    if (std::abs(position.x) > 1 || std::abs(position.y) > 1) throw ArgumentError("A thumbstick goes from -1 to 1");
    SimulatedHeadset::Get().SetThumbstick(position);
}

void SetMounted(Player& player, bool isMounted) {
    SimulatedHeadset::Get().SetMounted(isMounted);
    player.RunFrame();
}

}  // namespace

void AddHeadsetTopic(Player& player) {
    player.AddCommand("grab", Grab);
    player.AddCommand("release", [](Arguments&) { SimulatedHeadset::Get().Release(); });
    player.AddCommand("look", Look);
    player.AddCommand("thumb", Thumb);
    player.AddCommand("press", [&](Arguments& arguments) { Press(player, arguments); });
    player.AddCommand("unmount", [&](Arguments&) { SetMounted(player, false); });
    player.AddCommand("mount", [&](Arguments&) { SetMounted(player, true); });
}

}  // namespace qlor::drive
