#include "app/overlays/css_info_controller_anim.h"

#include "engine/render/shading/material.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

/// Degrees between two turns.
float Degrees(const quaternion& a, const quaternion& b) {
    return 2 * std::acos(std::min(std::abs(glm::dot(a, b)), 1.0f)) * kRadToDeg;
}

class ControllerAnimationTest : public EngineTest {
protected:
    ControllerAnimationTest() {
        SceneObject& stage = SceneObject::Create("Stage", {.active = false});
        root = stage.AddChild("Controller");
        trigger = root->AddChild("Trigger");
        button->SetColor(kMainColor, Color{0.3f, 0.3f, 0.3f, 1});
        animation = stage.Add<CssInfoControllerAnim>({button, root, trigger});
    }

    float Pull() const { return Degrees(trigger->LocalRotation(), kNoRotation); }
    float Glow() const { return button->GetColor(kMainColor).r; }

    const quaternion top = FromEuler(45, 180, 0), side = FromEuler(22.5f, 67.5f, 0);
    std::shared_ptr<Material> button = MakeMaterial("ui/controller");
    Handle<SceneObject> root, trigger;
    Handle<CssInfoControllerAnim> animation;
};

/// A pass: the turn from the top to the side eases out over 5 s; the trigger goes in at 2 s, out at 2.5 s and in
/// again at 3 s, in 0.5 s each, lighting as it goes in; then the next pass starts from the top.
TEST_F(ControllerAnimationTest, TurnsTheControllerWhilePullingTheTriggerTwice) {
    animation->Object().SetActive(true);
    EXPECT_LT(Degrees(root->LocalRotation(), top), 0.01f) << "the pass starts at once from the top";
    EXPECT_EQ(Glow(), 0) << "with the trigger dark";
    const float turn = Degrees(top, side);

    const struct {
        double at;
        float pull, glow;
    } moments[] = {{1.9, 0, 0}, {2.25, 5, 0.5f}, {2.5, 10, 1}, {2.75, 5, 0.5f},
                   {3.0, 0, 0}, {3.25, 5, 0.5f}, {3.6, 10, 1}, {4.9, 10, 1}};
    double now = 0;
    for (const auto& [at, pull, glow] : moments) {
        RunSeconds(at - now);
        now = at;
        // A frame either way moves a half-pulled trigger by under a degree.
        EXPECT_NEAR(Pull(), pull, 1) << "at " << at << " s";
        EXPECT_NEAR(Glow(), glow, 0.1f) << "at " << at << " s";
        if (at == 2.5) {
            // Eased out, the turn has gone 7/8 of its way after half its time.
            EXPECT_NEAR(Degrees(root->LocalRotation(), top), 0.875f * turn, 1);
            EXPECT_NEAR(Degrees(root->LocalRotation(), side), 0.125f * turn, 1);
        }
    }
    EXPECT_LT(Degrees(root->LocalRotation(), side), 0.2f) << "nearly at the side";
    EXPECT_EQ(animation->passes(), 1);

    RunSeconds(0.15);
    EXPECT_EQ(animation->passes(), 2) << "the next pass follows the turn's end";
    EXPECT_LT(Degrees(root->LocalRotation(), top), 0.1f * turn);
    EXPECT_EQ(Pull(), 0);
    EXPECT_EQ(Glow(), 0);
    for (const SimpleAnimation::Ptr& tween : animation->animations) {
        EXPECT_NE(tween->state, SimpleAnimation::State::FINISHED) << "refilled with the new pass's tweens";
    }
}

/// Hidden during its turn, the card stops every tween where it is and starts no further pass; shown again, one new
/// flow starts from the top.
TEST_F(ControllerAnimationTest, HidingCancelsThePassAndShowingStartsOneAfresh) {
    animation->Object().SetActive(true);
    RunSeconds(2.2);
    const auto first = animation->animations;
    animation->Object().SetActive(false);
    for (const SimpleAnimation::Ptr& tween : first) EXPECT_EQ(tween->state, SimpleAnimation::State::CANCELED);
    const quaternion stopped = root->LocalRotation();
    const float pull = Pull(), glow = Glow();
    EXPECT_GT(pull, 0.5f);
    RunSeconds(6);
    EXPECT_EQ(root->LocalRotation(), stopped) << "nothing moves while it is hidden";
    EXPECT_EQ(Pull(), pull);
    EXPECT_EQ(Glow(), glow);
    EXPECT_EQ(animation->passes(), 1);

    animation->Object().SetActive(true);
    EXPECT_EQ(animation->passes(), 2);
    EXPECT_LT(Degrees(root->LocalRotation(), top), 0.01f);
    RunSeconds(5.1);
    EXPECT_EQ(animation->passes(), 3) << "one flow, one pass each 5 s";
    RunSeconds(5);
    EXPECT_EQ(animation->passes(), 4);
}

}  // namespace
}  // namespace qlor
