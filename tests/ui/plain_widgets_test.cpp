/*
 * Checks the plain button, its toggle group and two hover effects on a 400 x 100 canvas. Buttons
 * take their colours from the settings component above them at the moment they are added, so the
 * order in which a test adds settings, buttons and group matters. Pointer actions are sent
 * straight to the triggers, and frames are then run to let fades and growth proceed.
 */
#include "ui/plain/plain_widgets.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_rect.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"
#include "ui/widgets/vd_ui_style.h"

namespace qlor {
namespace {

// Holds a configuration whose three normal colours differ, so that a comparison can tell which
// colour block a button took. The configuration reaches the panel when a test adds the settings
// component.
class PlainWidgetsTest : public EngineTest {
protected:
    PlainWidgetsTest() {
        config->Button.normalColor = {0.2f, 0.2f, 0.2f, 1};
        config->ToggleButtonSelected.normalColor = {1, 0.7f, 0.2f, 1};
        config->ToggleButtonUnselected.normalColor = {0.4f, 0.4f, 0.4f, 1};
        // Without a fade the toggle colours change at once. The ordinary button keeps its fade
        // duration, which is why its test runs half a second before it compares colours.
        config->ToggleButtonSelected.fadeDuration = config->ToggleButtonUnselected.fadeDuration = 0;
        panel.Add<CanvasRect>(CanvasRectSettings::Fixed({400, 100}));
        panel.Add<Canvas>();
    }

    QLorButton& AddButton(SceneObject& parent) {
        SceneObject& object = parent.AddChild("Button");
        object.Add<CanvasRect>(CanvasRectSettings::Fixed({100, 40}));
        object.Add<CanvasImage>();
        return object.Add<QLorButton>();
    }

    std::shared_ptr<qlorUiConfiguration> config = std::make_shared<qlorUiConfiguration>();
    SceneObject& panel = SceneObject::Create("Panel");
};

TEST_F(PlainWidgetsTest, AButtonTakesTheNearestColoursAndFadesBetweenItsStates) {
    // Added before the settings, so it finds none. The second button is added after them and takes
    // the configured block.
    const QLorButton& plain = AddButton(panel);
    EXPECT_EQ(plain.colors, ColorBlock{}) << "no settings above it: the toolkit's colours";

    panel.Add<qlorUiSettings>(config);
    QLorButton& button = AddButton(panel);
    EXPECT_EQ(button.colors, config->Button);
    int clicks = 0;
    button.onClick.Add(Listener<>([&] { ++clicks; }));
    PointerTrigger& trigger = button.Object().Get<PointerTrigger>();
    RunFrames(1);
    EXPECT_EQ(button.targetGraphic->color, config->Button.normalColor);
    trigger.Send(PointerAction::Enter);
    EXPECT_EQ(button.CurrentState(), CanvasButton::State::Highlighted);
    RunSeconds(0.5);
    EXPECT_EQ(button.targetGraphic->color, config->Button.highlightedColor);
    trigger.Send(PointerAction::Click);
    button.interactable = false;
    trigger.Send(PointerAction::Click);
    // The click sent while the button was interactable counts. The one after `interactable` was
    // cleared does not.
    EXPECT_EQ(clicks, 1) << "a disabled button hears no click";
    EXPECT_EQ(button.CurrentState(), CanvasButton::State::Disabled);
}

TEST_F(PlainWidgetsTest, AToggleGroupSelectsByClickAndColoursItsButtons) {
    panel.Add<qlorUiSettings>(config);
    SceneObject& row = panel.AddChild("Row");
    std::vector<QLorButton*> buttons{&AddButton(row), &AddButton(row), &AddButton(row)};
    std::vector<int> changes;
    auto& group = row.Add<qlorToggleGroup>();
    // The listener is in place before the first frame, so it also hears the initial selection of
    // index 0.
    group.OnSelectionChanged.Add(Listener<int>([&](int index) {
        changes.push_back(index);
        if (index == 2) {
            // Inside the event the clicked button still has its old colours. A listener must not
            // expect the new ones until the event has returned.
            EXPECT_EQ(buttons[2]->colors, config->ToggleButtonUnselected) << "the event comes first";
        }
    }));
    RunFrames(1);
    EXPECT_EQ(group.SelectedIndex(), 0);
    buttons[2]->Object().Get<PointerTrigger>().Send(PointerAction::Click);
    // Index 2 is already selected by the click, so this call adds no entry and `changes` stays {0,
    // 2}.
    group.SetSelectedIndex(2);
    EXPECT_EQ(changes, (std::vector{0, 2}));
    EXPECT_EQ(buttons[2]->colors, config->ToggleButtonSelected);
    EXPECT_EQ(buttons[0]->colors, config->ToggleButtonUnselected);

    SceneObject& lost = SceneObject::Create("Elsewhere");
    AddButton(lost);
    EXPECT_TRUE(lost.Add<qlorToggleGroup>().mButtons.empty());
    EXPECT_EQ(log.Errors("The toggle group Elsewhere has no colours above it"), 1);
    log.Clear();
}

TEST(UiConfiguration, TheStandardOneSelectsInTheAccent) {
    const qlorUiConfiguration& standard = qlorUiConfiguration::Standard();
    EXPECT_EQ(standard.ToggleButtonSelected.normalColor, Look::kAccent);
    EXPECT_NE(standard.ToggleButtonUnselected.normalColor, standard.ToggleButtonSelected.normalColor);
    EXPECT_LT(standard.Button.disabledColor.a, 1);
}

TEST_F(PlainWidgetsTest, TheHoverEffectsGrowAndSettle) {
    SceneObject& picture = panel.AddChild("Picture");
    picture.Add<CanvasRect>(CanvasRectSettings::Fixed({200, 100}));
    CanvasImage& image = picture.Add<CanvasImage>();
    ImageZoom& zoom = picture.Add<ImageZoom>();
    // Each side divided by the longer one: 200 / 200 = 1 and 100 / 200 = 0.5.
    EXPECT_EQ(zoom.mAspect, float2(1, 0.5f));
    zoom.Zoom(true);
    RunSeconds(1);
    // After a second the scale is near 1 + 0.25 x 0.785 = 1.196. The image shows that by narrowing
    // its texture window to 1 / 1.196 = 0.836 about the centre.
    EXPECT_NEAR(zoom.mScale, 1 + 0.25f * std::atan(1.0f), 0.01f);
    EXPECT_NEAR(image.uvRect.Size().x, 1 / zoom.mScale, 1e-6f);
    EXPECT_NEAR(image.uvRect.Center().x, 0.5f, 1e-6f);
    const float zoomed = zoom.mScale;
    zoom.Zoom(false);
    RunFrames(1);
    // One frame covers half the way back to 1, so 1.196 becomes about 1.098.
    EXPECT_NEAR(zoom.mScale, 0.5f + 0.5f * zoomed, 1e-6f);

    SceneObject& badge = SceneObject::Create("Badge");
    InteractiveScale& scale = badge.Add<InteractiveScale>();
    scale.increase = true;
    // Growth is 2 a second at 72 frames a second. Seventeen frames add 0.472 and stay short of the
    // limit; the eighteenth brings the full 0.5.
    RunFrames(17);
    EXPECT_LT(badge.LocalScale().x, 1.5f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(badge.LocalScale().x, 1.5f) << "from 1 to 1.5 in a quarter second";
    scale.increase = false;
    RunFrames(9);
    // Shrinking runs at the same rate: nine frames take off 0.25 and leave 1.25.
    EXPECT_FLOAT_EQ(badge.LocalScale().x, 1.5f - 9 * 2.0f / 72);
}

}  // namespace
}  // namespace qlor
