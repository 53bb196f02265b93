/*
 * Turns the chute's opening, reefing, jettison and airspeed values into blend shape weights on its
 * mesh. OnUpdate picks the canopy's main shape from those values, and Flutter adds noise to the
 * other eight while the chute is attached. The values and the pose can be saved and restored as
 * one replay record. The noise depends on the clock and the chute's place, not on earlier frames.
 */
#include "flight/gear/chute_behaviour.h"

#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "flight/qlor_time.h"
#include "flight/replay/replay_frame.h"
#include "foundation/numeric/simplex_noise.h"

namespace qlor {
namespace {

/// Each shape follows the product of a noise over the chute's place and one over time.
constexpr struct {
    // Rows fill shapes 1 to 8 in order, so their number must stay one below kShapeCount. The seeds
    // separate the noises over time.
    float seed;
    float rate;
    float perMeter;
    float gain;
} kFlutters[] = {
    {-12.4f, 0.11f, 0.020f, 0.6f}, {-31.3f, 0.08f, 0.021f, 0.6f}, {-23.8f, 0.07f, 0.022f, 0.6f},
    {-43.7f, 0.09f, 0.023f, 0.6f}, {-54.6f, 0.24f, 0.060f, 0.8f}, {-38.3f, 0.26f, 0.061f, 0.8f},
    {-99.2f, 0.12f, 0.062f, 0.8f}, {-47.1f, 0.28f, 0.063f, 0.8f},
};

}  // namespace

ChuteConfiguration ChuteBehaviour::ReplayData() const {
    // SetReplayData unpacks x, y, z and w in this same order.
    return {{open, reef, jett, keas}, Object().LocalPosition(), Object().LocalRotation()};
}

void ChuteBehaviour::SetReplayData(const ChuteConfiguration& data) {
    open = data.data.x;
    reef = data.data.y;
    jett = data.data.z;
    keas = data.data.w;
    Object().SetLocalPose({data.position, data.rotation});
}

void ChuteBehaviour::OnCreate() { mRenderer = Object().Get<MeshRenderer>(); }

void ChuteBehaviour::OnUpdate() {
    const float clock = orbiterImpl ? QLorTime::SimulatedTime() : static_cast<float>(Time::GameTime());
    const float breath = SimplexNoise::sdnoise1(0.3f * clock);
    // Also after the jettison, so that a replay wound there from before the opening shows the canopy.
    mRenderer->SetEnabled(reef > 0);
    if (jett != 0) {
        // Starts from 60, the weight of a full canopy, and reaches 96 when `jett` is 1, after ten
        // seconds. Shapes 1 to 8 keep their last weights from here on.
        SetShape(0, 36 * Clamp01(jett) + 60 - 4 * breath);
    } else if (reef > 0) {
        // Reefed gives 40 and fully open 40 + 20 = 60, before the breathing of half a percent or
        // so.
        SetShape(0, 40 * reef + 20 * open - 0.5f * breath);
        Flutter(clock);
    }
}

void ChuteBehaviour::Flutter(float clock) {
    // The speed factor grows from 0.2 at rest to 1 at 160 knots, and the last factor fades the
    // flutter in between 1 and 3 s on the clock. Fully open at 160 knots the amplitude is 360.
    const float amplitude =
        1.5f * (open + reef + 1) * 80 * std::min(1.0f, 0.005f * keas + 0.2f) * Clamp01(0.5f * (clock - 1));
    int shape = 1;
    for (const auto& [seed, rate, perMeter, gain] : kFlutters) {
        const float3 place = Object().LocalPosition() * (perMeter + float3(0, 0.001f, 0.002f));
        const float noise =
            SimplexNoise::sdnoise3d(place.x, place.y, place.z) * SimplexNoise::sdnoise2d(seed, clock * rate);
        SetShape(shape++, 40 + noise * amplitude * gain);
    }
}

void ChuteBehaviour::SetShape(int shape, float percent) { mRenderer->SetBlendShapeWeight(shape, percent / 100); }

}  // namespace qlor
