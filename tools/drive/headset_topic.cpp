#include "drive/topics.h"
#include "engine/headset/simulated_headset.h"

namespace qlor::drive {
namespace {

const std::map<std::string, Button> kButtons{
    {"One", Button::One}, {"Two", Button::Two}, {"Trigger", Button::Trigger}, {"Fire1", Button::Fire1}};

/// Degrees from -180 to 180, to a tenth, so that a script can compare them with what it asked for.
Json Degrees(float first, float second) {
    const auto round = [](float degrees) {
        return std::round(std::remainder(degrees, 360.0f) * 10) / 10 + 0.0f;  // never -0
    };
    return Json::array({round(first), round(second)});
}

/// The controller's buttons that went down, in order, as the game reads them.
class PressWatch {
public:
    void AfterFrame() {
        const Controller& controller = Headset::Get().ActiveController();
        for (const auto& [name, button] : kButtons) {
            if (controller.WentDown(button)) mPresses.push_back(name);
        }
    }

    Json Presses() const { return mPresses; }

private:
    std::vector<std::string> mPresses;
};

float2 TwoNumbers(Arguments& arguments, std::string_view first, std::string_view second) {
    const float x = arguments.Number(first);
    return {x, arguments.Number(second)};
}

/// Runs the frame in which the button comes up too, so that the next press is a new one.
void Press(Player& player, Arguments& arguments) {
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

    // For checking the commands above: what the game reads from the headset, and whether it was told to pause.
    const auto presses = std::make_shared<PressWatch>();
    player.AddFrameWatcher([presses] { presses->AfterFrame(); });
    player.AddField("head", [] {
        const float3 turn = ToEuler(Headset::Get().Head().rotation);
        return Degrees(turn.y, -turn.x);
    });
    player.AddField("controller", [] {
        const float3 turn = ToEuler(Headset::Get().ActiveController().pose.rotation);
        return Degrees(-turn.x, -turn.z);
    });
    player.AddField("thumbstick", [] {
        const float2 position = Headset::Get().ActiveController().thumbstick;
        return Json::array({position.x, position.y});
    });
    player.AddField("buttons", [] {
        Json held = Json::array();
        for (const auto& [name, button] : kButtons) {
            if (Headset::Get().ActiveController().IsHeld(button)) held.push_back(name);
        }
        return held;
    });
    player.AddField("presses", [presses] { return presses->Presses(); });
    player.AddField("paused", [] { return Engine::Get().IsPaused(); });
}

}  // namespace qlor::drive
