/*
 * Starts tweens on objects, a material and a component's own field, then leaves them to run by
 * themselves. Two of the motions are endless coroutines that await one tween before creating the
 * next. A separate component destroys its object while a tween may still be moving it.
 */
#include "devtools/animation_tests.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "foundation/tween/simple_animation.h"

namespace qlor {
namespace {

constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};

/// One leg of a loop: where the object goes, in how many seconds, along which curve.
struct Leg {
    float3 target;
    float seconds;
    Curve curve;
};

constexpr Leg kCubeLoop[] = {
    {{1, 0, 0}, 1, CURVE_EASE_IN_OUT_CUBIC},
    {{-1, 0, 0}, 1, CURVE_EASE_IN_OUT_CUBIC},
};

// A round takes 3 × 0.75 + 0.5 = 2.75 s, and the last leg returns to the corner from which the
// first sets out.
constexpr Leg kSphereLoop[] = {
    {{-1, 4, 0}, 0.75f, CURVE_EASE_IN},
    {{1, 4, 0}, 0.75f, CURVE_LINEAR},
    {{1, 2, 0}, 0.75f, CURVE_EASE_OUT},
    {{-1, 2, 0}, 0.5f, CURVE_EASE_OUT_OVERSHOOT},
};

/// Runs through the legs again and again. Reaching a destroyed object throws, which ends the loop.
Task<> Loop(Handle<SceneObject> object, std::span<const Leg> legs) {
    for (;;) {
        for (const Leg& leg : legs) {
            co_await SimpleAnimation::NewAnimation(*object, "localPosition", leg.target, leg.seconds, leg.curve)
                ->StartTask();
        }
    }
}

}  // namespace

// AnimationStressTest
// ------------------------------------------------------------------------------------------------------------

void AnimationStressTest::OnStart() {
    SimpleAnimation::NewAnimation(Object(), "localPosition", float3(10), kDuration)->Start({}, kDelay);
}

void AnimationStressTest::OnUpdate() {
    // The clock is the scene's, so an object added 4 s into the scene would last only about 1 s.
    if (Time::SinceSceneLoad() > kLifetime) Object().Destroy();
}

// SimpleAnimationTest
// ------------------------------------------------------------------------------------------------------------

void SimpleAnimationTest::OnStart() {
    Material& material = *cube->materials.at(0);
    material.SetColor(kMainColor, kGreen);
    SimpleAnimation::NewAnimation(material, kMainColor.Name(), kRed, kColorSeconds)->Start([](SimpleAnimation&) {
        LogInfo("color animation finished");
    });
    // The tween finds the field by name, so this string must match the one in ListMembers.
    SimpleAnimation::NewAnimation(*this, "testValue", Random::Shared().Value(), kColorSeconds)->Start();
    StartRoutine(MoveCube());
    StartRoutine(MoveSphere());
}

// The coroutine keeps only a span of the legs, which stays valid across its waits because the
// tables have static storage.
Task<> SimpleAnimationTest::MoveCube() { return Loop(&cube->Object(), kCubeLoop); }
Task<> SimpleAnimationTest::MoveSphere() { return Loop(sphere, kSphereLoop); }

}  // namespace qlor
