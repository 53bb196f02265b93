#pragma once

#include "engine/math/math.h"

namespace qlor {

class AudioSourcesBehaviour;
class OrbiterModel;
struct Score;

/// A second set of call-out rules and engine-sound formulas, written against the declared source bank instead of the
/// live audio manager. Nothing in the running game builds one: the call-outs a player hears are NewAudio's. Its update
/// is meant to run once a frame.
class AudioController {
public:
    static constexpr float FT2M = 0.3048f;

    /// Without a bank it does nothing. The score, when given, supplies the main gear's touchdown sink rate.
    explicit AudioController(OrbiterModel& orbiter, AudioSourcesBehaviour* audio = nullptr,
                             const Score* score = nullptr);

    /// One frame of the rules, ending with the engine sounds' volumes. Absent landing data counts as no crash.
    void Update();
    /// The engine sounds at this equivalent airspeed, knots.
    void UpdateVolumes(float airspeed);

    AudioSourcesBehaviour* mAudio;
    OrbiterModel* mOrbiter;
    bool mOffHac = false;
    bool mOffRunwayTouchdown = false;
    bool mControlLost = false;
    float3 mGearContact{0};  ///< smoothed contact of the main wheels, the nose wheel and the main wheels, 0..1

private:
    const Score* mScore;

    /// The turn, its milestones and the field; false to skip the field's lines.
    bool TurnLines(float H);
    void AltitudeLines(float H);
    void GroundLines();
};

}  // namespace qlor
