#include "support/settings_test.h"

namespace qlor {
namespace {

using testing::ElementsAre;
using DataBindingTest = SettingsTest;
using enum QlorSettings::GlobalActions;

struct Follower : Component {
    void OnNumber(int number) { seen.push_back(number); }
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
    RunFrames(1);
    Binding().FireActionPerformed(RECENTER);
    EXPECT_THAT(other.seen, ElementsAre(-1, -1));
}

TEST_F(DataBindingTest, PathsLeadThroughModelsOnly) {
    EXPECT_EQ(&Binding().ModelAtPath("audio"), &Settings());
    EXPECT_EQ(&Binding().ModelAtPath("audio.musicVolume"), &Settings().audio);
    EXPECT_EQ(Binding().PropertyAtPath("newFlight.approach").property, nullptr);
    EXPECT_EQ(MessageOf<ArgumentError>([] { Binding().ValueAtPath("settings.playr"); }),
              "Can't resolve model path settings.playr, playr not found");
    EXPECT_EQ(MessageOf<ArgumentError>([] { Binding().ValueAtPath("newFlight.landingSite.x"); }),
              "Can't resolve model path newFlight.landingSite.x, landingSite not found");
    EXPECT_EQ(MessageOf<ArgumentError>([] { Binding().AddPropertyChangeListener<int>("audio", [](int) {}); }),
              "Can't resolve model path audio");
    EXPECT_THROW(Binding().AddPropertyChangeListener<float>("debugSettings.vSync", [](float) {}), InvalidCastError);
}

TEST_F(DataBindingTest, TypedValuesAreConvertedWithoutLosingTicks) {
    Binding().PropertyAtPath("debugSettings.cpuLevel").SetTypedValue(2.5f);
    Binding().PropertyAtPath("debugSettings.gpuLevel").SetTypedValue(3.5f);
    Binding().PropertyAtPath("newFlight.dateTime").SetTypedValue(std::int64_t{638536356000000001});
    EXPECT_EQ(Settings().debugSettings.cpuLevel.Get(), 2);
    EXPECT_EQ(Settings().debugSettings.gpuLevel.Get(), 4);
    EXPECT_EQ(Settings().newFlight.dateTime.Get(), 638536356000000001);
    EXPECT_THROW(Binding().PropertyAtPath("debugSettings.cpuLevel").SetTypedValue(1e20f), OutOfRangeError);
    EXPECT_THROW(Binding().PropertyAtPath("settings.player").SetTypedValue(1.0f), InvalidCastError);
}

}  // namespace
}  // namespace qlor
