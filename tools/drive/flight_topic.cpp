/*
 * Registers the report fields that tell a script about the flight: the vehicle's motion, its place
 * on the runway, the HUD, the radio callouts, the score and the cost of the physics passes. Each
 * field is a function that looks up the current state when it is read and gives null where there
 * is none. The exception is the pass statistics, which listeners on the physics gather as the
 * flight runs, in one StepWatch that they share with the fields reporting it.
 */
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "allocations/allocations.h"
#include "app/application_main.h"
#include "audio/new_audio.h"
#include "displays/hud/hud_behaviour.h"
#include "drive/topics.h"
#include "engine/physics/rigid_body.h"
#include "flight/constants.h"
#include "flight/control/barrel_roll_state_machine.h"
#include "flight/gear/universal_wheel.h"
#include "flight/gear/universal_wheel_landing_gear.h"
#include "flight/guidance/navigation.h"
#include "flight/orbiter_behaviour.h"
#include "flight/orbiter_model.h"
#include "flight/score/score.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "foundation/geodesy/fixed_reference_frame.h"

namespace qlor::drive {
namespace {

using Clock = std::chrono::steady_clock;

// Looked up again on each call, so no field holds on to an orbiter between reads. Null while there
// is no game or the game has no orbiter.
OrbiterBehaviour* Orbiter() {
    const Handle<ApplicationMain> main = TheGame();
    return main && main->orbiter ? main->orbiter.Get() : nullptr;
}

/// The score, once it has been computed.
const Score* Scored() {
    // The score object alone is not enough, as OfFlight takes its presence to mean just that there
    // is a flight; debriefOnPause tells that the result is in.
    const OrbiterBehaviour* orbiter = Orbiter();
    return orbiter && orbiter->debriefOnPause() && orbiter->score ? orbiter->score.get() : nullptr;
}

/// What each physics pass of a flight costs, and a hash of the vehicle's state after each. Nothing here allocates
/// while a flight runs: the durations go into room reserved at the start.
struct StepWatch {
    // Room for 1,048,576 durations, 4 MiB of floats. Once it is full, later durations are dropped,
    // while the allocations and the hash go on.
    static constexpr std::size_t kReserved = 1 << 20;
    static constexpr std::size_t kWindow = 1000;

    std::vector<float> micros;
    // A ring of the latest passes: pass number 1000, counted from 0, overwrites slot 0.
    std::array<std::uint32_t, kWindow> allocations{};
    std::size_t steps = 0;
    // Restart sets the same start value. The two must agree, or a flight after a restart would
    // hash differently from the same flight run first.
    std::uint64_t hash = 14695981039346656037ull;
    Clock::time_point begin;
    std::uint64_t allocationsBefore = 0;
    // The simulated time when the last pass finished, by which Started notices a new flight.
    float lastTime = 0;

    StepWatch() { micros.reserve(kReserved); }

    // clear() keeps the reserved room, so the next flight does not allocate either. The ring needs
    // no clearing, because Allocations reads no slot beyond those filled since steps was set to 0.
    void Restart() {
        micros.clear();
        steps = 0;
        hash = 14695981039346656037ull;
    }

    void Started() {
        // Simulated time runs backwards only when a flight begins anew: after a pass that ended at
        // 300 s, one that starts at 0 s clears the figures.
        if (QLorTime::SimulatedTime() < lastTime) Restart();
        allocationsBefore = AllocationCount();
        // Read last here and first in Finished, so that the watch's own work stays out of the
        // measured time.
        begin = Clock::now();
    }

    void Finished() {
        const float elapsed = std::chrono::duration<float, std::micro>(Clock::now() - begin).count();
        // Taken before anything else is done with the results, so the difference covers the pass
        // and not the bookkeeping below.
        const auto allocated = static_cast<std::uint32_t>(AllocationCount() - allocationsBefore);
        lastTime = QLorTime::SimulatedTime();
        if (micros.size() < kReserved) micros.push_back(elapsed);
        allocations[steps++ % kWindow] = allocated;
        // The hash is mixed after the clock was read, so it adds nothing to the duration. Without
        // an orbiter it stays as it was.
        if (const OrbiterBehaviour* orbiter = Orbiter()) Mix(orbiter->Model());
    }

    // Hashes the bytes as they lie in memory, so T must have no padding, and two values match only
    // bit for bit: 0.0 and -0.0 differ. The product wraps at 64 bits, which is well defined for
    // unsigned numbers.
    template <class T>
    void MixBytes(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof(T); ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    }

    // The hash runs on from pass to pass, so a difference in one pass carries into the later
    // values. The order of these four is part of the result: hashes compare only between runs that
    // mix alike.
    void Mix(const OrbiterModel& model) {
        MixBytes(model.Node().FixedPosition());
        MixBytes(model.Node().FixedRotation());
        MixBytes(model.Rigidbody().Velocity());
        MixBytes(model.Rigidbody().AngularVelocity());
    }

    // Works on a copy, since nth_element reorders what it is given; the copy is made when the
    // field is read, not during a pass. With an even count it takes the upper of the two middle
    // values: 10, 20, 30 and 40 give 30.
    Json MedianMicros() const {
        if (micros.empty()) return nullptr;
        std::vector<float> sorted = micros;
        std::ranges::nth_element(sorted, sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2));
        return sorted[sorted.size() / 2];
    }

    // The sum over the last 1000 passes, or over all of them while there are fewer: after 300
    // steps it adds slots 0 to 299. Null before the first pass, so that 0 means that passes ran
    // and none allocated.
    Json Allocations() const {
        if (steps == 0) return nullptr;
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i < std::min(steps, kWindow); ++i) sum += allocations[i];
        return sum;
    }
};

/// The orbiter's HUD, not the onboarding's demonstration one.
const HudBehaviour* FlightHud() {
    // Hidden objects are searched too, so a HUD that is switched off can still be found.
    for (const HudBehaviour* hud : Scene::Get().FindAll<HudBehaviour>(Hidden::INCLUDE))
        if (hud->OrbiterImpl) return hud;
    return nullptr;
}

// The member pointer picks which of the config's two-number fields to report, as [x, y].
Json Hud(float2 HudConfig::*member) {
    const HudBehaviour* hud = FlightHud();
    if (!hud) return nullptr;
    const float2 value = hud->mHudConfig.*member;
    return Json::array({value.x, value.y});
}

/// The gear's legend while the HUD shows it, steadily or flashing; null otherwise.
Json HudGearStatus() {
    const HudBehaviour* hud = FlightHud();
    if (!hud || hud->mHudConfig.showGearStatus == ElementVisibility::off) return nullptr;
    return hud->mHudConfig.gearStatus;
}

/// A field of the running flight, null before the first.
template <class Read>
std::function<Json()> OfFlight(const Read& read) {
    // Captures a copy of the reader, because the returned function is called long after the
    // caller's lambda is gone.
    return [read] {
        const OrbiterBehaviour* orbiter = Orbiter();
        if (!orbiter || !orbiter->score) return Json(nullptr);
        return Json(read(*orbiter));
    };
}

// Like OfFlight, but null until the flight has been scored, so a script can't mistake an
// unfinished score for a result.
template <class Read>
std::function<Json()> OfScore(Read read) {
    return [read] {
        const Score* score = Scored();
        return score ? Json(read(*score)) : Json(nullptr);
    };
}

/// The vehicle's place in the runway's axes, in feet: [right of the centreline, along the landing direction from the
/// runway's centre]. The runway is 300 ft wide and 15,000 ft long, so its ends are at ±7500.
Json RunwayFt(const OrbiterBehaviour& orbiter) {
    if (!orbiter.RunwayCenterAndOrientation) return nullptr;
    // The runway's local axes are x to the right and z along the landing direction, in metres: a
    // vehicle 1000 m short of the centre has z = -1000, about -3281 ft.
    const float3 p = orbiter.RunwayCenterAndOrientation->PointToLocal(orbiter.Object().Position());
    return Json::array({p.x * Constants::MetersToFeet, p.z * Constants::MetersToFeet});
}

/// The selected runway's landing direction (its +z) in scene axes, as [degrees from the scene's z toward its x, degrees
/// of climb]. The floating origin follows the vehicle, so during a flight these are its true heading and 0, give or
/// take the convergence of the meridians between the vehicle and the runway (a tenth of a degree on final).
Json RunwaySceneAxis(const OrbiterBehaviour& orbiter) {
    if (!orbiter.RunwayCenterAndOrientation) return nullptr;
    // With x before z, atan2 measures from z toward x: a forward of (0, 0, 1) gives 0 and (1, 0,
    // 0) gives 90. The clamp keeps a component that rounding pushed just past 1 from turning asin
    // into NaN.
    const float3 forward = orbiter.RunwayCenterAndOrientation->Forward();
    const auto round = [](float degrees) { return std::round(degrees * 100) / 100 + 0.0f; };  // never -0
    return Json::array({round(std::atan2(forward.x, forward.z) * kRadToDeg),
                        round(std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * kRadToDeg)});
}

// Longitude comes in x and latitude in y, the reverse of the usual spoken order; the two fields
// below pick accordingly.
double3 Geodetic(const OrbiterBehaviour& orbiter) {
    return FixedReferenceFrame::INSTANCE()->geoid.EcefToGeodetic(orbiter.Model().Node().FixedPosition());
}

}  // namespace

void AddFlightTopic(Player& player) {
    // Shared, because the listeners and the fields outlive this function, and a single one, so
    // that the times, allocations and hash describe the same passes.
    auto watch = std::make_shared<StepWatch>();
    const auto physics = QLorPhysics::INSTANCE();
    // Both listeners leave out the warm-up under the same condition. They must stay alike, or
    // Finished would measure from the start of some earlier pass.
    physics->passStarting.Add(Listener<>([watch] {
        if (!QLorPhysics::INSTANCE()->inWarmup()) watch->Started();
    }));
    physics->passFinished.Add(Listener<>([watch] {
        if (!QLorPhysics::INSTANCE()->inWarmup()) watch->Finished();
    }));

    // Makes a field from a member of the output channels. The inner lambda captures the member
    // pointer by value, as it is called after this one has returned.
    const auto out = [](float OutputChannels::*member) {
        return OfFlight([member](const OrbiterBehaviour& o) { return o.Model().outputChannels.*member; });
    };
    const auto attitude = [](float AttitudeDirection::*member) {
        return OfFlight([member](const OrbiterBehaviour& o) { return o.Model().outputChannels.Attitude.*member; });
    };
    player.AddField("simulatedTime", OfFlight([](const OrbiterBehaviour&) { return QLorTime::SimulatedTime(); }));
    player.AddField("phase", OfFlight([](const OrbiterBehaviour& o) {
                        return std::string(EnumName(o.Model().outputChannels.TaemPhase));
                    }));
    player.AddField("altitudeFt", out(&OutputChannels::AltitudeFt));
    player.AddField("keas", out(&OutputChannels::EquivalentAirspeedKts));
    // The speed through the air, and the one over the ground along the path (climb and descent included), so that the
    // two differ by the wind alone: with a headwind the first is the greater.
    player.AddField("trueAirspeedKts", OfFlight([](const OrbiterBehaviour& o) {
                        return o.Model().TrueAirspeed() * Constants::MetersPerSecondToKtots;
                    }));
    player.AddField("groundSpeedKts", OfFlight([](const OrbiterBehaviour& o) {
                        return length(o.Model().Rigidbody().Velocity()) * Constants::MetersPerSecondToKtots;
                    }));
    player.AddField("pitch", attitude(&AttitudeDirection::pitch));
    player.AddField("roll", attitude(&AttitudeDirection::roll));
    player.AddField("heading", attitude(&AttitudeDirection::heading));
    player.AddField("latitude", OfFlight([](const OrbiterBehaviour& o) { return Geodetic(o).y; }));
    player.AddField("longitude", OfFlight([](const OrbiterBehaviour& o) { return Geodetic(o).x; }));
    player.AddField("runwayFt", OfFlight([](const OrbiterBehaviour& o) { return RunwayFt(o); }));
    player.AddField("runwaySceneAxis", OfFlight([](const OrbiterBehaviour& o) { return RunwaySceneAxis(o); }));
    // The HUD fields ask for an orbiter but, unlike OfFlight, not for a score.
    player.AddField("hudGuidance", [] { return Orbiter() ? Hud(&HudConfig::guidance) : Json(nullptr); });
    player.AddField("hudVelocityVector", [] { return Orbiter() ? Hud(&HudConfig::velocityVector) : Json(nullptr); });
    player.AddField("hudGearStatus", [] { return Orbiter() ? HudGearStatus() : Json(nullptr); });
    player.AddField("barrelRolls",
                    OfFlight([](const OrbiterBehaviour&) { return BarrelRollStateMachine::barrelRolls(); }));
    player.AddField("replayFrame", OfFlight([](const OrbiterBehaviour& o) { return o.Model().ReplayFrameNumber(); }));
    player.AddField("replayLastFrame", OfFlight([](const OrbiterBehaviour& o) { return o.Model().MaxReplayFrame(); }));
    // One main wheel on the ground is enough. A wheel that is missing counts as not touching.
    player.AddField("mainWheelsOnGround", OfFlight([](const OrbiterBehaviour& o) {
                        const UniversalWheelLandingGear& gear = o.Model().Gear();
                        const auto touches = [](const UniversalWheel* wheel) { return wheel && wheel->HasContact(); };
                        return touches(gear.LeftMainGearWheelCollider.Get()) ||
                               touches(gear.RightMainGearWheelCollider.Get());
                    }));
    player.AddField("wheelsStopped", OfFlight([](const OrbiterBehaviour& o) { return o.WheelsStopped(); }));
    player.AddField("stateHash", OfFlight([watch](const OrbiterBehaviour&) {
                        // Sixteen hex digits and the terminating zero. It is reported as text
                        // because a reader that keeps JSON numbers as doubles would lose the bits
                        // beyond 53.
                        char text[17];
                        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(watch->hash));
                        return std::string(text);
                    }));

    player.AddField("callouts", [] {
        const Handle<NewAudio> audio = NewAudio::INSTANCE();
        if (!audio) return Json(nullptr);
        Json lines = Json::array();
        for (const NewAudio::RadioReplayItem& item : audio->RadioReplays())
            lines.push_back(std::string(QLorAudioClips::Name(item.clip)));
        return lines;
    });
    // Goes through the same list in the same order as callouts, so entries with the same index
    // belong together when both are read at the same moment.
    player.AddField("calloutTimes", [] {
        const Handle<NewAudio> audio = NewAudio::INSTANCE();
        if (!audio) return Json(nullptr);
        Json times = Json::array();
        for (const NewAudio::RadioReplayItem& item : audio->RadioReplays()) times.push_back(item.timestamp);
        return times;
    });
    player.AddField("replayCallouts", [] {
        const Handle<NewAudio> audio = NewAudio::INSTANCE();
        if (!audio) return Json(nullptr);
        Json lines = Json::array();
        // Here the time and the name come as one pair, from the list of replayed calls instead of
        // the recorded ones.
        for (const NewAudio::RadioReplayItem& item : audio->ReplayedRadio())
            lines.push_back(Json::array({item.timestamp, std::string(QLorAudioClips::Name(item.clip))}));
        return lines;
    });

    // Null before the first flight, then false until the score is in. A script can wait for true
    // before it reads the fields below, which are null until then.
    player.AddField("scored", OfFlight([](const OrbiterBehaviour&) { return Scored() != nullptr; }));
    player.AddField("grade", OfScore([](const Score& s) { return std::string(EnumName(s.Grading)); }));
    player.AddField("failure", OfScore([](const Score& s) { return std::string(EnumName(s.Failure)); }));
    player.AddField("score", OfScore([](const Score& s) { return s.NumericalScore; }));
    player.AddField("sinkRate", OfScore([](const Score& s) { return s.MaingearTouchdownDetails.VerticalSpeed; }));
    player.AddField("touchdownKeas", OfScore([](const Score& s) { return s.MaingearTouchdownDetails.Airspeed; }));
    player.AddField("touchdownZoneFt",
                    OfScore([](const Score& s) { return s.MaingearTouchdownDetails.DistanceToTouchdownZone; }));
    player.AddField("centerlineFt",
                    OfScore([](const Score& s) { return s.MaingearTouchdownDetails.DistanceToCenterline; }));

    // Not wrapped in OfFlight: the figures depend on the passes counted, not on an orbiter being
    // there.
    player.AddField("stepMicros", [watch] { return watch->MedianMicros(); });
    player.AddField("stepAllocations", [watch] { return watch->Allocations(); });
}

}  // namespace qlor::drive
