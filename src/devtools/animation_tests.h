#pragma once

#include "engine/scene/component.h"

namespace qlor {

class MeshRenderer;

/// One tunable value for trying out overlays; the component itself does nothing.
class OverlayTest : public Component {
public:
    float opacity = 1;  ///< 0..1
};

/// Destroys its own object in the middle of a tween of it: the tween of its local position to (10, 10, 10) begins 2 s
/// after the first frame and would take 5 s, and the object goes once the scene has run for 5 s.
class AnimationStressTest : public Component {
public:
    /// Unused; kept to show that a tween's class may be generic.
    template <class T>
    struct Anim {
        T x;
    };

    static constexpr float kDelay = 2;      // s
    static constexpr float kDuration = 5;   // s
    static constexpr double kLifetime = 5;  // s of scene time

private:
    void OnStart() override;
    void OnUpdate() override;
};

/// Shows the tweens at work: the cube's material turns from green to red over 10 s, `testValue` goes to a random
/// number, and the cube and the sphere move through their loops of tweens for as long as the scene runs.
class SimpleAnimationTest : public Component {
public:
    struct Setup {
        Handle<MeshRenderer> cube;  ///< its object moves, and its first material changes colour
        Handle<SceneObject> sphere;
    };

    explicit SimpleAnimationTest(const Setup& setup) : cube(setup.cube), sphere(setup.sphere) {}

    static constexpr float kColorSeconds = 10;

    Handle<MeshRenderer> cube;
    Handle<SceneObject> sphere;
    float testValue = 0;

private:
    void OnStart() override;
    void ListMembers(MemberSearch& members) override { members.Field("testValue", testValue); }
    Task<> MoveCube();
    Task<> MoveSphere();
};

}  // namespace qlor
