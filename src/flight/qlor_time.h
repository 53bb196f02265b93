#pragma once

namespace qlor {

/// The simulated clock, which drives the flight, its alarms and its replay. It stands still in a pause.
class QLorTime {
public:
    /// The seconds at the start of a flight that are flown in one go, before the player sees it.
    static constexpr float kWarmupTime = 10;

    /// Seconds since the flight started, warm-up included. In a replay, the time of the frame being shown.
    static float SimulatedTime();
    static void SetSimulatedTime(float seconds);

    static bool InReplay();
    static void SetInReplay(bool inReplay);

    /// The engine's own seconds, which never pause.
    static float RealTime();
};

}  // namespace qlor
