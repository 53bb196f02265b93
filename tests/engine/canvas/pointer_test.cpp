/*
 * Aims rays from the origin at a canvas of named pointer targets and checks what is hit and which
 * events follow. The first two tests question the raycaster directly; the other two set the
 * simulated headset, run one frame and compare what the triggers wrote to a shared log. Handlers
 * only append to that log, so a test clears it before each step. The rows of an event table depend
 * on the ones before, as hovering, pressing and stick state carry over between frames.
 */
#include "engine/canvas/canvas_image.h"
#include "engine/canvas/pointer/canvas_raycaster.h"
#include "engine/canvas/pointer/pointer_input.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/headset/simulated_headset.h"
#include "engine/render/components/compositor_layer.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

/// A canvas 200 by 100 centimetres, two metres ahead: a panel with buttons A (left) and B (right), a label over A
/// that lets the pointer through, and a window that shows only the left half of button C.
class PointerTest : public EngineTest {
protected:
    PointerTest() {
        canvas.Add<CanvasRect>(CanvasRectSettings::Fixed({200, 100}));
        canvas.Add<Canvas>();
        raycaster = &canvas.Add<CanvasRaycaster>();
        // The margin of 5 leaves a rim of the canvas without any target: the panel ends at 95 and
        // the canvas at 100.
        SceneObject& panel = Add(canvas, "Panel", CanvasRectSettings::Filling(5));
        Add(panel, "A", CanvasRectSettings::Fixed({40, 40}, {0.5f, 0.5f}, {-50, 0}));
        Add(panel, "B", CanvasRectSettings::Fixed({40, 40}, {0.5f, 0.5f}, {50, 0}));
        // Added after the panel, so it lies over A, but it gets no PointerTrigger and must not
        // keep the ray from A.
        SceneObject& label = canvas.AddChild("Label");
        label.Add<CanvasRect>(CanvasRectSettings::Fixed({60, 20}, {0.5f, 0.5f}, {-50, 0}));
        label.Add<CanvasText>({.text = "A", .font = Font::Find("B612-Regular")});
        SceneObject& window = canvas.AddChild("Window");
        window.Add<CanvasRect>(CanvasRectSettings::Fixed({20, 20}, {0.5f, 0.5f}, {0, 35}));
        window.Add<CanvasMask>();
        Add(window, "C", CanvasRectSettings::Fixed({20, 20}, {0, 0.5f}));
        SceneObject::Create("Tracking space").Add<PointerInput>();
        // The raycaster tests run no other frame, so the canvas has to be ready after this one.
        RunFrames(1);
    }

    SceneObject& Add(SceneObject& parent, std::string name, const CanvasRectSettings& rect) {
        SceneObject& object = parent.AddChild(name);
        object.Add<CanvasRect>(rect);
        object.Add<CanvasImage>();
        auto& trigger = object.Add<PointerTrigger>();
        for (PointerAction action :
             {PointerAction::Enter, PointerAction::Exit, PointerAction::Down, PointerAction::Drag, PointerAction::Up,
              PointerAction::Click, PointerAction::Select, PointerAction::Deselect, PointerAction::Move}) {
            // Name and action are captured by value because the handler outlives this call. Each
            // event becomes an entry such as "A:Enter"; a move also gets its direction as a
            // number, as in the thumbstick test's expected strings.
            trigger.On(action).Add([this, name, action](const PointerEvent& event) {
                events.push_back(name + ":" + std::string(EnumName(action)));
                if (action == PointerAction::Move) events.back() += Format(" {0}", int(event.moveDirection));
            });
        }
        return object;
    }

    /// The ray from the origin to this point of the canvas, in canvas units from its centre.
    static Ray Toward(float2 point) { return {float3(0), normalize(float3(point * 0.01f, 2))}; }

    /// The names of what the ray from the origin toward `point` hits, the first first.
    std::vector<std::string> HitsToward(float2 point) {
        // Asks the raycaster alone, so no event is sent, and keeps the order in which it reports
        // the hits.
        PointerEvent event{.ray = Toward(point)};
        std::vector<PointerHit> hits;
        raycaster->Raycast(event, hits);
        std::vector<std::string> names;
        for (const PointerHit& hit : hits) names.push_back(hit.object->name);
        return names;
    }

    // The scale turns 200 by 100 units into 2 by 1 metres, and the distance of 2 matches the one
    // that Toward aims at.
    SceneObject& canvas = SceneObject::Create("Canvas", {.position = {0, 0, 2}, .scale = float3(0.01f)});
    CanvasRaycaster* raycaster = nullptr;
    std::vector<std::string> events;
};

TEST_F(PointerTest, HitsTheTopmostTargetsThroughMasks) {
    using testing::ElementsAre;
    using testing::IsEmpty;
    // A child comes before the parent it covers. An empty list can mean two things: (99, 0) is on
    // the canvas but past the panel's edge at 95, and (0, 60) is past the canvas's own edge at 50.
    const struct {
        float2 point;
        std::vector<std::string> hits;
    } cases[] = {
        {{-50, 0}, {"A", "Panel"}},  // through the label, which is no target
        {{50, 0}, {"B", "Panel"}},
        {{0, 0}, {"Panel"}},
        {{5, 35}, {"C", "Panel"}},
        {{15, 35}, {"Panel"}},  // C goes on beyond its window
        {{99, 0}, {}},          // beside the panel
        {{0, 60}, {}},          // off the canvas
    };
    for (const auto& [point, hits] : cases) EXPECT_EQ(HitsToward(point), hits) << point.x << ", " << point.y;

    float3 scenePoint, normal;
    // Cast gives the point in canvas units and fills in the same point in the scene: 50 and 25
    // units at 0.01 are 0.5 and 0.25 metres. The normal points back at the origin, where the ray
    // starts.
    const std::optional<float2> point = raycaster->Cast(Toward({50, 25}), scenePoint, normal);
    ASSERT_TRUE(point.has_value());
    EXPECT_TRUE(Near(*point, float2(50, 25), 1e-3f));
    EXPECT_TRUE(Near(scenePoint, float3(0.5f, 0.25f, 2), 1e-5f));
    EXPECT_EQ(normal, float3(0, 0, -1));
    EXPECT_FALSE(raycaster->Cast({float3(0), -kForward}, scenePoint, normal)) << "behind the pointer";
}

TEST_F(PointerTest, FindsTheCanvasOnTheLayerThatShowsIt) {
    // An arc of 2 m on a cylinder of radius 2 m, 1 m high, about the origin.
    SceneObject& layer = SceneObject::Create("Layer", {.scale = {2, 1, 2}});
    raycaster->surface = &layer.Add<CompositorLayer>({.shape = LayerShape::Cylinder});
    // An arc of 2 m at radius 2 m is one radian, half of it to each side, and carries the canvas's
    // 200 units. So a yaw of 0.25 is 50 units and -0.5 is the left edge, which still counts as a
    // hit, while 0.6 is past the end. Height runs at 100 units a metre, so 0.25 is 25 and 0.6 is
    // over the top edge at 0.5.
    const struct {
        float yawRadians, height;
        std::optional<float2> point;
    } cases[] = {{0, 0, float2(0, 0)},
                 {0.25f, 0, float2(50, 0)},
                 {-0.5f, 0.25f, float2(-100, 25)},
                 {0.6f, 0, std::nullopt},
                 {0, 0.6f, std::nullopt}};
    for (const auto& [yaw, height, expected] : cases) {
        // Before it is normalized the direction ends on the cylinder itself, at radius 2 and the
        // wanted height.
        const Ray ray{float3(0), normalize(float3(std::sin(yaw) * 2, height, std::cos(yaw) * 2))};
        float3 scenePoint, normal;
        const std::optional<float2> point = raycaster->Cast(ray, scenePoint, normal);
        ASSERT_EQ(point.has_value(), expected.has_value()) << yaw;
        if (!point) continue;
        EXPECT_TRUE(Near(*point, *expected, 1e-3f)) << yaw;
        EXPECT_NEAR(length(float2(scenePoint.x, scenePoint.z)), 2, 1e-5f);
        EXPECT_LT(dot(normal, ray.direction), 0) << "the normal faces the pointer";
    }
}

TEST_F(PointerTest, TurnsTheRayAndTriggerIntoEvents) {
    using Step = std::pair<std::optional<float2>, bool>;  // where the pointer goes, and whether the trigger is held
    // A press belongs to the topmost target under it, and that target gets Drag and Up even when
    // the pointer has moved off. Click needs the release to be on the target pressed: from (-45,
    // 5) to (-40, 0) is still on A, so A is clicked despite the drag. Going from A to B doesn't
    // exit Panel, which is hit all along.
    const struct {
        Step step;
        std::vector<std::string> events;
    } frames[] = {
        {{float2(-50, 0), false}, {"A:Enter", "Panel:Enter"}},
        {{float2(-45, 5), false}, {}},
        {{float2(-45, 5), true}, {"A:Down"}},
        {{float2(-40, 0), true}, {"A:Drag"}},
        {{float2(-40, 0), false}, {"A:Up", "A:Click"}},
        {{float2(50, 0), false}, {"A:Exit", "B:Enter"}},
        {{float2(50, 0), true}, {"B:Down"}},
        {{std::nullopt, true}, {"B:Exit", "Panel:Exit", "B:Drag"}},
        {{std::nullopt, false}, {"B:Up"}},  // let go elsewhere: no click
        {{float2(0, 0), true}, {"Panel:Enter", "Panel:Down"}},
        {{float2(50, 0), true}, {"B:Enter", "Panel:Drag"}},
        {{float2(50, 0), false}, {"Panel:Up"}},  // pressed on the panel, let go on B
    };
    SimulatedHeadset& headset = SimulatedHeadset::Get();
    for (const auto& [step, expected] : frames) {
        const auto& [point, held] = step;
        if (point) headset.Point(Toward(*point));
        // With no point to aim at, the ray goes backwards, away from the canvas.
        if (!point) headset.Point({float3(0), -kForward});
        headset.Hold(Button::Trigger, held);
        events.clear();
        RunFrames(1);
        EXPECT_EQ(events, expected) << (point ? Format("{0}, {1}", point->x, point->y) : "nowhere") << " " << held;
    }
}

TEST_F(PointerTest, SendsTheThumbsticksMovesToTheSelection) {
    // Select arrives during the call, without a frame. A is a child of Panel, so FindChild has to
    // look deeper than the canvas's direct children.
    Selection::Get().Set(canvas.FindChild("A"));
    EXPECT_EQ(events, std::vector<std::string>{"A:Select"});
    SimulatedHeadset& headset = SimulatedHeadset::Get();
    // A push of 0.3 is too small to count, and the stronger axis decides the direction: (0.9, 0.2)
    // is Right. The stick must return to the centre before the next push sends a move.
    const struct {
        float2 stick;
        std::vector<std::string> events;
    } frames[] = {
        {{0.3f, 0}, {}}, {{0.9f, 0.2f}, {Format("A:Move {0}", int(MoveDirection::Right))}},
        {{1, 0}, {}},  // held out: one move only
        {{0, 0}, {}},    {{0, -0.8f}, {Format("A:Move {0}", int(MoveDirection::Down))}},
    };
    for (const auto& [stick, expected] : frames) {
        headset.SetThumbstick(stick);
        events.clear();
        RunFrames(1);
        EXPECT_EQ(events, expected) << stick.x << ", " << stick.y;
    }
    events.clear();
    // The old selection hears of the change before the new one.
    Selection::Get().Set(canvas.FindChild("B"));
    EXPECT_EQ(events, (std::vector<std::string>{"A:Deselect", "B:Select"}));
}

}  // namespace
}  // namespace qlor
