#pragma once

namespace qlor {

/// The approach's altitude against the range to go, both in feet. From far to near it is a 15° descent, a transition,
/// the 20° outer glideslope, a circular pull-up, and an exponential that settles onto the 1.5° inner glideslope. The
/// pieces join with equal altitude and slope.
class Glideslope {
public:
    /// Range is measured to the aim point, this far before the runway's centre.
    static constexpr float kAimPointFt = 6500;

    static constexpr float alpha = 0.2617994f;  ///< the three descent angles, radians
    static constexpr float beta = 0.34906584f;
    static constexpr float gamma = 0.02617994f;
    static constexpr float tanAlpha = 0.2679492f;
    static constexpr float tanBeta = 0.36397022f;
    static constexpr float tanGamma = 0.026185922f;
    static constexpr float runwayThreshold = 1000;  ///< the range at the threshold
    static constexpr float xO = 8500;               ///< where the outer glideslope would meet the ground
    static constexpr float xT = 44217.207f;         ///< the near end of the transition
    static constexpr float yT = 13000;
    static constexpr float xA = 80000;  ///< its far end
    static constexpr float yA = 24305.92f;
    static constexpr float r = 27000;  ///< the pull-up's radius, start and centre
    static constexpr float xPreflare = 13445.459f;
    static constexpr float yPreflare = 1800;
    static constexpr float xC = 4210.916f;
    static constexpr float yC = 27171.701f;
    static constexpr float s = 2.0979598f;  ///< the exponential's scale, base and start
    static constexpr float a = 1.0005928f;
    static constexpr float xHit = 6839.9233f;
    static constexpr float yHit = 300;

    static float ComputeAltitude(float x);
    /// Feet of altitude per foot of range. Also sets `speed` for that range.
    float ComputeSlope(float x);

    /// The flight-path angle of the pull-up and flare at altitude `y`: radians, negative when descending. Above the
    /// start of the pull-up it follows the same circle, so that the cue comes into view from below.
    static float FlareAngle(float y);

    static float Acq(float x);
    static float Transition(float x);
    static float Ogs(float x);
    static float Pullup(float x);
    static float Exponential(float x);
    static float Igs(float x);
    static float DPullup(float x);
    static float DExp(float x);
    /// The range at which the exponential has altitude `y`.
    static float ExpX(float y);

    /// From one angle toward another the short way round, in radians.
    static float InterpolateAngle(float from, float to, float t);

    float speed = 0;  ///< the target KEAS at the range last given to `ComputeSlope`
};

}  // namespace qlor
