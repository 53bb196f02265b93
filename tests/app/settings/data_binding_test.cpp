/*
 * Checks the binding that links dotted paths such as "settings.player" to settings properties, and
 * that carries property changes and actions to listeners. Adding a property listener calls it at
 * once with the current value, so the expected lists begin with that value unless they are cleared
 * first. Listeners run inside the assignment or the FireActionPerformed() call, so what they throw
 * comes out there. The rest covers path lookup, conversion of typed values and the rule that only
 * one binding exists.
 */
#include "support/settings_test.h"

namespace qlor {
namespace {

using testing::ElementsAre;
using DataBindingTest = SettingsTest;
using enum QlorSettings::GlobalActions;

// Records what it hears in order, with -1 standing for an action, so one list shows numbers and
// actions together.
struct Follower : Component {
    void OnNumber(int number) { seen.push_back(number); }
    void OnFloat(float number) { seen.push_back(static_cast<int>(number)); }
    void OnAction() { seen.push_back(-1); }
    std::vector<int> seen;
};

TEST_F(DataBindingTest, ListenersHearTheCurrentValueAndEveryChange) {
    Follower follower;
    for (int i = 0; i < 2; ++i) {
        Binding().AddPropertyChangeListener<int>("settings.player", {&follower, &Follower::OnNumber});
        Binding().AddActionListener(RECENTER, {&follower, &Follower::OnAction});
    }
    Settings().settings.player = QlorSettings::Player::AUTO;
    Settings().settings.player = QlorSettings::Player::AUTO;
    Binding().FireActionPerformed(RECENTER);
    Binding().FireActionPerformed(QlorSettings::WindSpeed{static_cast<int>(RECENTER)});
    // The two zeros are the current value, told at each of the two registrations. The action was
    // also registered twice but answers once, and the WindSpeed with the same number is not heard,
    // since actions are told apart by their enum type as well.
    EXPECT_THAT(follower.seen, ElementsAre(0, 0, 2, 2, -1));

    Binding().RemovePropertyChangeListener<int>("settings.player", {&follower, &Follower::OnNumber});
    Binding().RemoveActionListener(RECENTER, {&follower, &Follower::OnAction});
    Settings().settings.player = QlorSettings::Player::GUEST;
    Binding().FireActionPerformed(RECENTER);
    EXPECT_EQ(follower.seen.size(), 5);
}

TEST_F(DataBindingTest, AComponentThatDestroysItselfInAListenerHarmsNoOther) {
    Follower& doomed = SceneObject::Create("doomed").Add<Follower>();
    Follower other;
    Binding().AddActionListener(RECENTER, {&doomed, [&] { doomed.Object().Destroy(); }});
    Binding().AddActionListener(RECENTER, {&other, &Follower::OnAction});
    Binding().FireActionPerformed(RECENTER);
    // The frame carries out the destruction, so the second firing happens when the doomed
    // component is gone.
    RunFrames(1);
    Binding().FireActionPerformed(RECENTER);
    EXPECT_THAT(other.seen, ElementsAre(-1, -1));
}

TEST_F(DataBindingTest, PathsLeadThroughModelsOnly) {
    // ModelAtPath() gives the model that holds the last part of the path: the root for "audio",
    // the audio model for "audio.musicVolume".
    EXPECT_EQ(&Binding().ModelAtPath("audio"), &Settings());
    EXPECT_EQ(&Binding().ModelAtPath("audio.musicVolume"), &Settings().audio);
    EXPECT_EQ(Binding().PropertyAtPath("newFlight.approach").property, nullptr);
    EXPECT_EQ(MessageOf<ArgumentError>([] { Binding().ValueAtPath("settings.playr"); }),
              "Can't resolve model path settings.playr, playr not found");
    // The message names the part where the walk stopped, landingSite, and not the x behind it.
    EXPECT_EQ(MessageOf<ArgumentError>([] { Binding().ValueAtPath("newFlight.landingSite.x"); }),
              "Can't resolve model path newFlight.landingSite.x, landingSite not found");
    EXPECT_EQ(MessageOf<ArgumentError>([] { Binding().AddPropertyChangeListener<int>("audio", [](int) {}); }),
              "Can't resolve model path audio");
    EXPECT_THROW(Binding().AddPropertyChangeListener<float>("debugSettings.vSync", [](float) {}), InvalidCastError);
}

TEST_F(DataBindingTest, TypedValuesAreConvertedWithoutLosingTicks) {
    // At this size doubles lie 128 apart, so a detour through double would lose the final 1.
    constexpr std::int64_t kTicks = 638536356000000001;  // Not a float of any width.
    // Both are exact doubles. 2^63 is one more than the largest 64-bit integer and must throw,
    // while -2^63 is the smallest one and must pass.
    constexpr double kTwoTo62 = 4611686018427387904.0, kTwoTo63 = 2 * kTwoTo62;
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The integer
    // limit is exact as well: 2147483647 fits and 2147483648 throws. Only the conversion to float
    // may round.
    const struct {
        const char* path;
        Value value;
        Value converted;  ///< Empty where the conversion throws OutOfRangeError.
    } cases[] = {{"debugSettings.cpuLevel", 2.5f, 2},
                 {"debugSettings.cpuLevel", 3.5f, 4},
                 {"debugSettings.cpuLevel", -2.5, -2},
                 {"debugSettings.cpuLevel", std::int64_t{2147483647}, 2147483647},
                 {"debugSettings.cpuLevel", std::int64_t{2147483648}, {}},
                 {"debugSettings.cpuLevel", 1e20f, {}},
                 {"newFlight.dateTime", kTicks, kTicks},
                 {"newFlight.dateTime", -7, std::int64_t{-7}},
                 {"newFlight.dateTime", kTwoTo62, std::int64_t{1} << 62},
                 {"newFlight.dateTime", -kTwoTo63, std::numeric_limits<std::int64_t>::min()},
                 {"newFlight.dateTime", kTwoTo63, {}},
                 {"newFlight.dateTime", std::nan(""), {}},
                 {"newFlight.approach.hacTurnAngle", kTicks, static_cast<float>(kTicks)},
                 {"newFlight.approach.hacTurnAngle", 90, 90.0f}};
    for (const auto& [path, value, converted] : cases) {
        const DataBinding::PropertyReference reference = Binding().PropertyAtPath(path);
        if (std::holds_alternative<std::monostate>(converted)) {
            EXPECT_THROW(reference.SetTypedValue(value), OutOfRangeError) << path << " " << value.index();
        } else {
            reference.SetTypedValue(value);
            // Variants are equal only if they hold the same type, so this also checks that the
            // integer 90 came back as a float.
            EXPECT_EQ(reference.PropertyValue(), converted) << path << " " << value.index();
        }
    }
    EXPECT_THROW(Binding().PropertyAtPath("settings.player").SetTypedValue(1.0f), InvalidCastError);
    EXPECT_THROW(Binding().PropertyAtPath("debugSettings.cpuLevel").SetTypedValue(std::string("3")), InvalidCastError);
}

TEST_F(DataBindingTest, AnEnumerationIsWrittenAsItsNumber) {
    const DataBinding::PropertyReference player = Binding().PropertyAtPath("settings.player");
    player.SetPropertyValue(2);
    EXPECT_EQ(Settings().settings.player.Get(), QlorSettings::Player::AUTO);
    EXPECT_EQ(player.PropertyValue(), Value(2));
    EXPECT_THROW(player.SetPropertyValue(1.0f), InvalidCastError);
    // The number 1 would fit, but an enumeration takes a plain int here; a refused write leaves
    // the old value in place.
    EXPECT_THROW(player.SetPropertyValue(std::int64_t{1}), InvalidCastError);
    EXPECT_EQ(Settings().settings.player.Get(), QlorSettings::Player::AUTO);
}

TEST_F(DataBindingTest, AListenerThatChangesItsOwnPropertyLetsEveryoneHearTheNewestValue) {
    std::vector<std::pair<char, float>> heard;
    const auto listener = [&](char name) {
        // The name is copied because the outer parameter is gone by the time the listener runs.
        return [&, name](float volume) {
            heard.emplace_back(name, volume);
            // The test for 1 ends the recursion: the nested change to 2 makes b run again, and
            // that time it sets nothing.
            if (name == 'b' && volume == 1) Settings().audio.musicVolume = 2;
        };
    };
    for (char name : {'a', 'b', 'c'}) Binding().AddPropertyChangeListener<float>("audio.musicVolume", listener(name));
    heard.clear();
    Settings().audio.musicVolume = 1;
    using P = std::pair<char, float>;
    // The walk for 1 reaches a and b. Then b sets 2, and a nested walk tells a, b and c. When the
    // outer walk goes on to c, it passes the newest value, so c hears 2 twice and never 1.
    EXPECT_THAT(heard, ElementsAre(P{'a', 1}, P{'b', 1}, P{'a', 2}, P{'b', 2}, P{'c', 2}, P{'c', 2}));
}

TEST_F(DataBindingTest, AFailingListenerStopsTheWalkAndReachesTheSetter) {
    Follower before, after;
    Binding().AddPropertyChangeListener<int>("debugSettings.vSync", {&before, &Follower::OnNumber});
    Binding().AddPropertyChangeListener<int>("debugSettings.vSync", [](int vSync) {
        // Throws only for 3, so registering it while the value is 1 succeeds.
        if (vSync == 3) throw InvalidOperationError("refused");
    });
    Binding().AddPropertyChangeListener<int>("debugSettings.vSync", {&after, &Follower::OnNumber});
    Binding().AddActionListener(RECENTER, [] { throw InvalidOperationError("refused"); });
    Binding().AddActionListener(RECENTER, {&after, &Follower::OnAction});

    EXPECT_THROW(Settings().debugSettings.vSync = 3, InvalidOperationError);
    // The value is stored before the listeners run, and a throw does not roll it back.
    EXPECT_EQ(Settings().debugSettings.vSync.Get(), 3);
    EXPECT_THROW(Binding().FireActionPerformed(RECENTER), InvalidOperationError);
    EXPECT_THAT(before.seen, ElementsAre(1, 3));
    // Only the 1 from registration: neither the change to 3 nor the action got past the listener
    // that threw.
    EXPECT_THAT(after.seen, ElementsAre(1));
}

TEST_F(DataBindingTest, AListenerOfTheWrongTypeFailsOnEveryChangeUntilRemoved) {
    Follower follower;
    const Listener<float> listener{&follower, &Follower::OnFloat};
    // The call throws, yet the listener stays registered, as the failing assignments below show.
    // The cast fails before OnFloat() is entered, so seen stays empty.
    EXPECT_THROW(Binding().AddPropertyChangeListener<float>("debugSettings.vSync", listener), InvalidCastError);
    for (int vSync : {2, 3}) EXPECT_THROW(Settings().debugSettings.vSync = vSync, InvalidCastError) << vSync;
    Binding().RemovePropertyChangeListener<float>("debugSettings.vSync", listener);
    Settings().debugSettings.vSync = 4;
    EXPECT_TRUE(follower.seen.empty());
}

TEST_F(DataBindingTest, RemovalNeedsAPathButNotARegistration) {
    Follower follower, stranger;
    Binding().AddPropertyChangeListener<int>("debugSettings.vSync", {&follower, &Follower::OnNumber});
    // A removal that matches no registration, because of another component, property, value type
    // or action, does nothing and leaves the real listener in place.
    Binding().RemovePropertyChangeListener<int>("debugSettings.vSync", {&stranger, &Follower::OnNumber});
    Binding().RemovePropertyChangeListener<int>("debugSettings.cpuLevel", {&follower, &Follower::OnNumber});
    Binding().RemovePropertyChangeListener<int>("audio.musicVolume", {&follower, &Follower::OnNumber});
    Binding().RemoveActionListener(AUTOLAND_DEMO, {&follower, &Follower::OnAction});
    Settings().debugSettings.vSync = 2;
    EXPECT_THAT(follower.seen, ElementsAre(1, 2));
    EXPECT_EQ(MessageOf<ArgumentError>([&] {
                  Binding().RemovePropertyChangeListener<int>("settings.playr", {&follower, &Follower::OnNumber});
              }),
              "Can't resolve model path settings.playr, playr not found");
}

TEST_F(DataBindingTest, ASecondBindingIsRefused) {
    // The constructor throws, and the first binding remains the one that GetRootModel() answers
    // from.
    EXPECT_THROW(DataBinding second(Settings()), InvalidOperationError);
    EXPECT_EQ(&Binding().rootModel, &Settings());
    EXPECT_EQ(DataBinding::GetRootModel<QlorSettings>(), &Settings());
}

}  // namespace
}  // namespace qlor
