/*
 * Builds the menu widgets on a styled canvas and checks how they look, sound and exchange values
 * with the settings. A widget is bound to a setting by its path: an input on the widget writes the
 * setting, and a write to the setting updates the widget at once, without a frame in between.
 * Pointer and focus handlers are called directly, which makes the order of enter, down, up and
 * exit part of each test. Frames are run where something is delayed, such as tooltips, layout and
 * the removal of old buttons.
 */
#include "engine/canvas/canvas_image.h"
#include "engine/canvas/pointer/pointer_input.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/core/files.h"
#include "engine/headset/simulated_headset.h"
#include "engine/sound/sound_source.h"
#include "support/settings_test.h"
#include "ui/bound/slider.h"
#include "ui/bound/vd_bound_displays.h"
#include "ui/bound/vd_ui_slider.h"
#include "ui/pages/page_kit.h"

namespace qlor {
namespace {

using GlobalActions = QlorSettings::GlobalActions;
using Type = vdButtonStyle::Type;

/// A styled canvas with the settings, on which each test builds its widgets.
class WidgetTest : public SettingsTest {
protected:
    WidgetTest() {
        canvas.Add<CanvasRect>(CanvasRectSettings::Fixed({1024, 600}));
        canvas.Add<Canvas>();
        // Buttons take their sprites from a style found above them. A button built outside this
        // canvas logs an error and gets no sprite.
        canvas.Add<vdUiStyle>();
    }

    vdButton& MakeButton(const std::string& key, vdButtonAction action = {}, vdButton::Setup setup = {}) {
        return PageKit::ActionButton(canvas, key, CanvasRectSettings::Fixed({200, 64}), std::move(action),
                                     std::move(setup));
    }

    /// Which of the style's sprites the button shows, by the name of its state.
    static std::string StateOf(const vdButton& button) {
        const vdButtonStyle::ButtonSprites& set = vdButtonStyle::Default()->buttonStatesForType(button.buttonType);
        const std::pair<const char*, const std::optional<Sprite>*> states[] = {{"normal", &set.normal},
                                                                               {"normalHover", &set.normalHover},
                                                                               {"selected", &set.selected},
                                                                               {"selectedHover", &set.selectedHover},
                                                                               {"pressed", &set.pressed},
                                                                               {"disabled", &set.disabled},
                                                                               {"disabledActive", &set.disabledActive}};
        const std::optional<Sprite>& shown = button.mImage->sprite;
        for (const auto& [name, sprite] : states) {
            // Sprites are matched by their texels. The states are tried in the order listed, so
            // the first name wins if two of them share a picture.
            if (shown && (*sprite)->texels == shown->texels) return name;
        }
        return "none";
    }

    SceneObject& canvas = SceneObject::Create("Canvas");
};

TEST_F(WidgetTest, APlainButtonShowsTheSelectedFamily) {
    int clicks = 0;
    vdButton& button = MakeButton("MENU_BACK");
    button.OnClick.Add([&] { ++clicks; });
    // A button outside a group counts as selected, so at rest it shows "selected" and, when
    // disabled, "disabledActive".
    EXPECT_EQ(StateOf(button), "selected");
    EXPECT_EQ(button.title(), "Back");
    button.OnPointerEnter({});
    EXPECT_EQ(StateOf(button), "selectedHover");
    button.OnPointerDown({});
    EXPECT_EQ(StateOf(button), "pressed");
    EXPECT_EQ(button.mText->color, vdButtonStyle::Default()->text.pressed);
    // Leaving cancels the press: the look returns to "selected" and the later release does not
    // click.
    button.OnPointerExit({});
    EXPECT_EQ(StateOf(button), "selected");
    button.OnPointerUp({});
    EXPECT_EQ(clicks, 0) << "released after the pointer left";

    button.OnPointerEnter({});
    button.OnPointerDown({});
    button.OnPointerUp({});
    EXPECT_EQ(clicks, 1);

    button.SetDisabled(true);
    EXPECT_EQ(StateOf(button), "disabledActive");
    button.OnPointerDown({});
    button.OnPointerUp({});
    EXPECT_EQ(clicks, 1) << "a disabled button is not clicked";
}

TEST_F(WidgetTest, AButtonIsNamedAfterItsFirstGlobalActionAndTranslated) {
    vdButtonAction recenter;
    recenter.globalActions = {GlobalActions::RECENTER, GlobalActions::PAUSE_GAME};
    // The first global action overrides the key: RECENTER gives the name, although the key is
    // SCENE_NAME and PAUSE_GAME follows.
    EXPECT_EQ(MakeButton("SCENE_NAME", recenter).Name(), "Recentre the view");
    // A key without a translation is shown with an exclamation mark in front, so a missing text
    // stands out on the screen.
    EXPECT_EQ(MakeButton("NO_SUCH_KEY").title(), "!NO_SUCH_KEY");
    vdButton& renamed = MakeButton("MENU_NEXT");
    renamed.SetTitle("Onwards");
    // Refreshing the sprite must not bring the translated title back over the one set by hand.
    renamed.UpdateSprite();
    EXPECT_EQ(renamed.title(), "Onwards");
    EXPECT_EQ(renamed.Name(), "Onwards");
}

TEST_F(WidgetTest, AButtonTicksWhenThePointerReachesItAndWhenItIsClicked) {
    int clicks = 0;
    vdButton& button = MakeButton("MENU_BACK", {}, {.keyboardShortcut = Key::B});
    button.OnClick.Add([&] { ++clicks; });
    button.OnPointerEnter({});  // no click sound yet: silent
    SceneObject& click = SceneObject::Create("Click");
    SoundSource& sound =
        click.Add<SoundSource>(SoundSource::Setup{.clip = Mixer::Get().Load(BakedPath("music/click.wav"))});
    click.Add<ClickSound>();
    // Stopping the sound first makes the result depend on `act` alone. A tick still playing from
    // an earlier step would otherwise pass for a new one.
    const auto ticks = [&](const std::function<void()>& act) {
        sound.Stop();
        act();
        return sound.IsPlaying();
    };
    EXPECT_TRUE(ticks([&] {
        // The pointer is already on the button from the silent enter above, so it has to leave
        // before it can reach the button again.
        button.OnPointerExit({});
        button.OnPointerEnter({});
    })) << "the pointer reaches it";
    EXPECT_FALSE(ticks([&] { button.OnPointerDown({}); }));
    EXPECT_TRUE(ticks([&] { button.OnPointerUp({}); })) << "a click";
    EXPECT_FALSE(ticks([&] { button.OnSelect({}); })) << "the focus moves to it";
    button.SetDisabled(true);
    EXPECT_FALSE(ticks([&] {
        button.OnPointerDown({});
        button.OnPointerUp({});
    })) << "a disabled button is not clicked";
    EXPECT_FALSE(ticks([&] {
        SimulatedHeadset::Get().Press(Key::B);
        RunFrames(1);
    })) << "the shortcut";
    // One click came from the pointer release while the button was enabled and one from the
    // shortcut. The release on the disabled button added none.
    EXPECT_EQ(clicks, 2) << "the shortcut clicks even a disabled button";
}

TEST_F(WidgetTest, AButtonWithoutAStyleLogsAndKeepsItsLook) {
    SceneObject& bare = SceneObject::Create("Bare");
    bare.Add<CanvasRect>();
    vdButton& button = PageKit::ActionButton(bare, "MENU_BACK", CanvasRectSettings::Fixed({200, 64}), {});
    EXPECT_FALSE(button.mImage->sprite);
    EXPECT_THAT(log.Lines(LogLevel::ERROR), testing::Contains(testing::HasSubstr("has no button style")));
    log.Clear();
}

TEST_F(WidgetTest, ActionsFireInOrderThenWriteSettings) {
    std::vector<std::string> heard;
    // The listeners are added in the reverse of the order in the action list, so the order heard
    // must come from the list and not from registration.
    for (GlobalActions action : {GlobalActions::PAUSE_GAME, GlobalActions::RECENTER}) {
        Binding().AddActionListener(action,
                                    {&canvas, [&heard, action] {
                                         // Recording the player setting with each action shows
                                         // when it changes: both entries read USER, so the write
                                         // to AUTO comes after the actions.
                                         heard.push_back(std::string(EnumName(action)) + " " +
                                                         std::string(EnumName(Settings().settings.player.Get())));
                                     }});
    }
    vdButtonAction list;
    list.globalActions = {GlobalActions::RECENTER, GlobalActions::PAUSE_GAME};
    list.stateChanges = {{"settings.player", 2}};
    MakeButton("MENU_BACK", list).OnClick();
    EXPECT_THAT(heard, testing::ElementsAre("RECENTER USER", "PAUSE_GAME USER"));
    EXPECT_EQ(Settings().settings.player, QlorSettings::Player::AUTO);

    vdButtonAction broken;
    // The bad path stands first. Had the second change been made, the player would be back at
    // value 0, USER, instead of AUTO.
    broken.stateChanges = {{"settings.noSuchThing", 1}, {"settings.player", 0}};
    EXPECT_THROW(broken.PerformActions(), ArgumentError);
    EXPECT_EQ(Settings().settings.player, QlorSettings::Player::AUTO) << "changes after the bad path are not made";
}

TEST_F(WidgetTest, AGroupMakesOneButtonPerMemberAcrossItsWidth) {
    const struct {
        std::string path;
        std::vector<Type> shapes;
        std::vector<float> x;
        std::string label;
    } cases[] = {
        {"newFlight.approach.hacSide", {Type::LEFT, Type::RIGHT}, {-150, 150}, "APPROACHCONFIG_HACSIDE"},
        {"newFlight.approach.approach",
         {Type::LEFT, Type::CENTER, Type::RIGHT},
         {-200, 0, 200},
         "APPROACHCONFIG_APPROACH"},
    };
    for (const auto& c : cases) {
        // The group's width is shared equally. Two members get 600 / 2 = 300 each, centred at -150
        // and 150; three get 200 each, centred at -200, 0 and 200.
        vdToggleGroup& group = PageKit::Toggles(canvas, c.path, CanvasRectSettings::Fixed({600, 64}), 200);
        EXPECT_EQ(group.Name(), c.label);
        ASSERT_EQ(group.buttonCount(), int(c.shapes.size())) << c.path;
        for (int i = 0; i < group.buttonCount(); ++i) {
            const vdButton& button = group.GetButtonAtIndex(i);
            EXPECT_EQ(button.buttonType, c.shapes[size_t(i)]) << c.path << " " << i;
            EXPECT_FLOAT_EQ(button.Object().Get<CanvasRect>().AreaInParent().Center().x, c.x[size_t(i)]);
            EXPECT_FLOAT_EQ(button.Object().Get<CanvasRect>().Size().x, 600.0f / float(c.shapes.size()));
        }
    }
}

TEST_F(WidgetTest, AGroupShowsAndWritesItsSetting) {
    // Set before the group is built, so the group has to read the current value when it binds and
    // not wait for a change.
    Settings().newFlight.approach.approach = QlorSettings::ApproachConfig::Approach::OVERHEAD;
    vdToggleGroup& group =
        PageKit::Toggles(canvas, "newFlight.approach.approach", CanvasRectSettings::Fixed({600, 64}), 200);
    EXPECT_EQ(group.selectedIndex(), 2);
    // No pointer is on this button. It shows its hover look because the selected button also holds
    // the focus.
    EXPECT_EQ(StateOf(group.GetButtonAtIndex(2)), "selectedHover") << "the event system's selection";
    EXPECT_EQ(StateOf(group.GetButtonAtIndex(0)), "normal");

    int writes = 0;
    Binding().AddPropertyChangeListener<int>("newFlight.approach.approach", {&canvas, [&](int) { ++writes; }});
    // Drops any call made while the listener was being added, so that the count covers the click
    // alone.
    writes = 0;
    vdButton& first = group.GetButtonAtIndex(0);
    first.OnPointerEnter({});
    first.OnPointerDown({});
    EXPECT_EQ(StateOf(first), "pressed");
    first.OnPointerUp({});
    EXPECT_EQ(Settings().newFlight.approach.approach, QlorSettings::ApproachConfig::Approach::FINAL);
    // The click writes the setting, and the change comes back to the group. The group must not
    // write again, or the two would keep answering each other.
    EXPECT_EQ(writes, 1) << "the value comes back and stops";

    Settings().newFlight.approach.approach = QlorSettings::ApproachConfig::Approach::STRAIGHT_IN;
    EXPECT_EQ(group.selectedIndex(), 1);

    group.SetDisabled(true);
    // Disabling keeps the selection visible: the selected button shows "disabledActive", the
    // others "disabled".
    EXPECT_EQ(StateOf(group.GetButtonAtIndex(1)), "disabledActive");
    EXPECT_EQ(StateOf(group.GetButtonAtIndex(0)), "disabled");
    first.OnPointerDown({});
    first.OnPointerUp({});
    EXPECT_EQ(group.selectedIndex(), 1) << "a disabled group ignores clicks";

    // This path leads to a setting that is not an enumeration, so there are no members to make
    // buttons from. The group stays empty and logs an error.
    const vdToggleGroup& wrong =
        PageKit::Toggles(canvas, "newFlight.approach.hacTurnAngle", CanvasRectSettings::Fixed({600, 64}), 0);
    EXPECT_EQ(wrong.buttonCount(), 0);
    EXPECT_THAT(log.Lines(LogLevel::ERROR), testing::Contains(testing::HasSubstr("is no enumeration")));
    log.Clear();
}

TEST_F(WidgetTest, AStatelessGroupShowsNoSelectionYetWritesTheClick) {
    SceneObject& object = PageKit::Box(canvas, "Help", CanvasRectSettings::Fixed({600, 64}));
    object.Add<PointerTrigger>();
    // Built by hand instead of through `Toggles`, because this test needs the `stateless` option.
    vdToggleGroup& group =
        object.Add<vdToggleGroup>({.buttonPrefab = PageKit::ToggleButton(), .modelBinding = "help", .stateless = true});
    EXPECT_EQ(group.selectedIndex(), -1);
    for (int i = 0; i < group.buttonCount(); ++i) {
        // The prefix accepts "normal" as well as "normalHover", since the focus may rest on one of
        // the buttons. Both selected looks are ruled out.
        EXPECT_THAT(StateOf(group.GetButtonAtIndex(i)), testing::StartsWith("normal")) << i;
    }
    vdButton& second = group.GetButtonAtIndex(1);
    second.OnPointerEnter({});
    // A release over the button is enough for a click; there is no `OnPointerDown` before it.
    second.OnPointerUp({});
    EXPECT_EQ(Settings().help, QlorSettings::Help::AUTOLAND);
    // The setting now has a value, but the index stays at -1 and the button keeps its normal
    // family.
    EXPECT_EQ(group.selectedIndex(), -1);
    EXPECT_EQ(StateOf(second), "normalHover");
}

TEST_F(WidgetTest, ADisabledGroupExplainsItselfAfterAPause) {
    vdToggleGroup& group =
        PageKit::Toggles(canvas, "newFlight.approach.hacSide", CanvasRectSettings::Fixed({600, 64}), 200);
    PageKit::Tooltip(group, QlorSettings::DisabledTooltip::VETERAN);
    SceneObject& tooltip = *group.tooltip;
    group.SetDisabled(true);
    PointerTrigger& trigger = group.Object().Get<PointerTrigger>();
    trigger.Send(PointerAction::Enter);
    // The two waits bracket the delay: still hidden after 0.4 seconds, shown by 0.6. A pointer
    // that merely passes over the group opens nothing.
    RunSeconds(0.4);
    EXPECT_FALSE(tooltip.IsActive());
    RunSeconds(0.2);
    ASSERT_TRUE(tooltip.IsActive());
    // Hidden objects are included in the search, so the text is found whatever the active state of
    // its object.
    EXPECT_EQ(tooltip.FindInTree<CanvasText>(Hidden::INCLUDE)->text, "Land safely once to unlock this");
    trigger.Send(PointerAction::Exit);
    RunSeconds(0.3);
    EXPECT_FALSE(tooltip.IsActive());
}

TEST_F(WidgetTest, TheThumbstickMovesTheFocusAlongAGroup) {
    vdToggleGroup& group =
        PageKit::Toggles(canvas, "newFlight.approach.approach", CanvasRectSettings::Fixed({600, 64}), 200);
    // Gives button `from` the focus, sends it the move and returns the index of the button that
    // then has the focus, or -1 if the focus left the group.
    const auto move = [&](int from, MoveDirection direction) {
        Selection::Get().Set(&group.GetButtonAtIndex(from).Object());
        group.GetButtonAtIndex(from).OnMove({.moveDirection = direction});
        const SceneObject* focus = Selection::Get().Current();
        for (int i = 0; i < group.buttonCount(); ++i) {
            if (focus == &group.GetButtonAtIndex(i).Object()) return i;
        }
        return -1;
    };
    EXPECT_EQ(move(2, MoveDirection::Right), 2) << "the last keeps the focus";
    EXPECT_EQ(move(0, MoveDirection::Left), 0);
    EXPECT_EQ(move(1, MoveDirection::Right), 2);
    // The group is a single row, so a move up finds no neighbour and the focus stays.
    EXPECT_EQ(move(1, MoveDirection::Up), 1);
    EXPECT_TRUE(group.GetButtonAtIndex(1).isHover) << "the focused button shows its hover look";
}

TEST_F(WidgetTest, AReboundGroupShowsTheNewSetting) {
    // The setting bound later gets its second value now, so the selected index of 1 below must
    // come from the new binding.
    Settings().newFlight.runwayKSC = QlorSettings::NewFlight::KscRunway::KSC15;
    vdToggleGroup& group = PageKit::Toggles(canvas, "newFlight.runwayEAFB", CanvasRectSettings::Fixed({600, 64}), 200);
    // A handle turns false once its object is destroyed, which lets the test see that the old
    // buttons are gone.
    const Handle<vdButton> old = group.Buttons().front();
    group.SetModelBinding("newFlight.runwayKSC");
    // The rebuilt buttons are checked after a frame, when the old ones have been removed.
    RunFrames(1);
    EXPECT_FALSE(old) << "the old buttons are gone";
    ASSERT_EQ(group.buttonCount(), 2);
    EXPECT_EQ(group.GetButtonAtIndex(1).title(), "15");
    EXPECT_EQ(group.selectedIndex(), 1);
    group.GetButtonAtIndex(0).OnPointerEnter({});
    group.GetButtonAtIndex(0).OnPointerUp({});
    EXPECT_EQ(Settings().newFlight.runwayKSC, QlorSettings::NewFlight::KscRunway::KSC33);
    // The click changed the newly bound setting. This one keeps its value, so the group has let go
    // of its first binding.
    EXPECT_EQ(Settings().newFlight.runwayEAFB, QlorSettings::NewFlight::EafbRunway::EAFB22L) << "no longer bound";
}

TEST_F(WidgetTest, ADynamicTextPicksItsEntry) {
    CanvasText& text = PageKit::Label(canvas, "Help text", CanvasRectSettings::Fixed({600, 64}), {}, false);
    // The setting's value is the index into the entries: 0 gives "First" and AUTOLAND, 1, gives
    // "Second". MANUAL lies beyond the two entries, so the text is cleared and no stale one
    // remains.
    text.Object().Add<vdDynamicText>({"help", {"First", "Second"}});
    EXPECT_EQ(text.text, "First");
    Settings().help = QlorSettings::Help::AUTOLAND;
    EXPECT_EQ(text.text, "Second");
    Settings().help = QlorSettings::Help::MANUAL;
    EXPECT_EQ(text.text, "") << "a value without an entry shows nothing";
}

TEST_F(WidgetTest, ASliderFollowsItsSettingBothWays) {
    SceneObject& object = PageKit::Box(canvas, "AUDIO_VOLUME", CanvasRectSettings::Fixed({400, 64}));
    object.Add<CanvasImage>();
    Slider& slider = object.Add<Slider>();
    CanvasText& value = PageKit::Box(object, "Value", {}).Add<CanvasText>();
    vdUiSlider& widget =
        object.Add<vdUiSlider>({.modelBinding = "audio.musicVolume", .slider = slider, .valueText = value});
    EXPECT_FLOAT_EQ(widget.value(), 80);
    // The text has one decimal for a fractional setting. Rounding stays in the text: 55.27 shows
    // as "55.3" while the setting keeps 55.27.
    EXPECT_EQ(value.text, "80.0");
    widget.SetValue(55.27f);
    EXPECT_FLOAT_EQ(Settings().audio.musicVolume, 55.27f);
    EXPECT_EQ(value.text, "55.3");
    // A value past the slider's end is limited to 100 and then written to the setting, so the two
    // agree again.
    Settings().audio.musicVolume = 140;
    EXPECT_FLOAT_EQ(widget.value(), 100);
    EXPECT_FLOAT_EQ(Settings().audio.musicVolume, 100) << "the slider's limit is written back";

    // The new setting is a whole number, so the text loses its decimal and the value is rounded on
    // writing: 6.6 becomes 7.
    widget.SetModelBinding("debugSettings.terrainTextures.maxAnisotropy");
    EXPECT_EQ(value.text, "4");
    widget.SetValue(6.6f);
    EXPECT_EQ(Settings().debugSettings.terrainTextures.maxAnisotropy, 7) << "whole steps";

    widget.SetModelBinding("");
    widget.SetValue(2);
    EXPECT_EQ(Settings().debugSettings.terrainTextures.maxAnisotropy, 7) << "an unbound slider only moves";
}

TEST_F(WidgetTest, AGridPlacesItsChildrenDownEachColumn) {
    SceneObject& grid = PageKit::Box(canvas, "Grid", CanvasRectSettings::Fixed({600, 300}));
    for (int i = 0; i < 4; ++i) PageKit::Box(grid, "Cell", {});
    // A child without a rectangle, which the layout has to pass over. The loop below checks the
    // four cells that come before it.
    grid.AddChild("Not laid out");
    grid.Add<vdGridLayout>({.columns = 2, .rows = 3, .horizontalPadding = 10});
    RunFrames(2);
    // Two columns of 600 / 2 = 300 are centred at -150 and 150, and each of the three rows steps
    // down by 300 / 3 = 100. The fourth cell starts the second column.
    const float2 expected[] = {{-150, 50}, {-150, -50}, {-150, -150}, {150, 50}};
    for (int i = 0; i < 4; ++i) {
        const SceneObject& cell = *grid.Children()[size_t(i)];
        EXPECT_EQ(float2(cell.LocalPosition()), expected[i]) << i;
        // The width is the column less the padding on both sides, 300 - 2 x 10 = 280. The height
        // of 64 is not stretched to the row's 100.
        EXPECT_EQ(cell.Get<CanvasRect>().Size(), float2(280, 64));
    }
}

TEST_F(WidgetTest, BehavioursSwitchTheirTargetsBySetting) {
    SceneObject& a = canvas.AddChild("A");
    SceneObject& b = canvas.AddChild("B");
    SceneObject& c = canvas.AddChild("C");
    canvas.Add<SelectorBehaviour>(SelectorBehaviour::Setup{
        "settings.player", {Handle<SceneObject>(a), Handle<SceneObject>(b), Handle<SceneObject>(c)}});
    // The setting's value picks the target: GUEST is 1, so the second object is shown and the
    // other two are hidden.
    Settings().settings.player = QlorSettings::Player::GUEST;
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(b.IsActive());
    EXPECT_FALSE(c.IsActive());
    Settings().debugSettings.cpuLevel = 5;
    SceneObject& d = canvas.AddChild("D");
    // The first list is shown while the setting is not zero, the second while it is zero. With 5,
    // `d` is on and `a` off.
    canvas.Add<ToggleBehaviour>(
        ToggleBehaviour::Setup{"debugSettings.cpuLevel", {Handle<SceneObject>(d)}, {Handle<SceneObject>(a)}});
    EXPECT_TRUE(d.IsActive());
    EXPECT_FALSE(a.IsActive());
    Settings().debugSettings.cpuLevel = 0;
    EXPECT_FALSE(d.IsActive());
    // The selector had switched `a` off. It acts when the player setting changes, which does not
    // happen here, so the toggle's choice stands.
    EXPECT_TRUE(a.IsActive());
}

}  // namespace
}  // namespace qlor
