/*
 * Drives a radio queue through requests in its several modes and checks which lines reach the
 * radio, in what order, and what the queue remembers of them. The fixture hands the queue its own
 * clock, a simple radio and a random source of fixed seed, so time moves only when a test changes
 * `now`, and a line stays on air until a test ends it or another cuts it. Requests go in through
 * Ask, EndLine and SpeakAll bring the waiting lines on air, and the radio's record of started
 * clips shows the outcome.
 */
#include "audio/radio_queue.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.h"

namespace qlor {
namespace {

using C = Clip;
using M = RadioQueue::EQueueMode;

/// A radio that plays until told the line has ended.
class FakeRadio final : public RadioPlayer {
public:
    bool IsPlaying() const override { return playing; }
    void Stop() override { playing = false; }
    void Start(Clip clip) override {
        started.push_back(clip);
        playing = true;
    }
    bool playing = false;
    std::vector<Clip> started;
};

class RadioQueueTest : public testing::Test {
protected:
    void Ask(Clip clip, M mode) { queue.Request(clip, mode, now, radio, random); }
    /// The line on air ends, and the ring is served as in the next frame.
    void EndLine() {
        radio.playing = false;
        queue.Process(now, radio, random);
    }
    /// Every waiting line spoken in turn.
    void SpeakAll() {
        // One pass ends the line on air and starts at most one from the ring, so a full ring needs
        // kSlots passes to start its lines and one more to end the last.
        for (int i = 0; i < RadioQueue::kSlots + 1; ++i) EndLine();
    }

    RadioQueue queue;
    FakeRadio radio;
    Random random{7};
    float now = 100;
};

TEST_F(RadioQueueTest, OfTwoNextRequestsWhileBusyOnlyTheSecondIsSpokenAndTheFirstNeverReturns) {
    // The radio is idle, so 8000 goes on air at once. 7000 then waits, and 6000 clears the ring
    // before it takes its place, which leaves one waiting.
    Ask(C::AUDIOCLIP_8000, M::NEXT);
    Ask(C::AUDIOCLIP_7000, M::NEXT);
    Ask(C::AUDIOCLIP_6000, M::NEXT);
    EXPECT_EQ(queue.Waiting(), 1);
    SpeakAll();
    // 7000 was never spoken but its flag is set, so this request starts nothing although the radio
    // is idle again.
    Ask(C::AUDIOCLIP_7000, M::NEXT);
    SpeakAll();
    EXPECT_EQ(radio.started, (std::vector{C::AUDIOCLIP_8000, C::AUDIOCLIP_6000}));
    EXPECT_TRUE(queue.Played(C::AUDIOCLIP_7000)) << "a dropped line keeps its flag";
}

TEST_F(RadioQueueTest, QueuesUpToTheNumberOfItsModeBehindABusyRadio) {
    struct Case {
        M mode;
        int waiting;
        bool queued;
    };
    // The number of a QUEUE mode is the most lines that may be waiting before the request, not
    // after it: QUEUE_1 with one waiting is accepted and leaves two, with two waiting it is
    // refused.
    for (const Case c : {Case{M::QUEUE_1, 1, true}, Case{M::QUEUE_1, 2, false}, Case{M::QUEUE_2, 2, true},
                         Case{M::QUEUE_4, 4, true}, Case{M::QUEUE_4, 5, false}, Case{M::QUEUE_0, 0, true},
                         Case{M::QUEUE_0, 1, false}, Case{M::IF_IDLE, 0, false}, Case{M::NEXT, 3, true}}) {
        // One queue serves every case. Without the reset, THE_100FT would count as played from the
        // second case on and be refused whatever the mode.
        queue.Reset();
        radio = {};
        Ask(C::AUDIOCLIP_1000, M::NOW);
        // AddToRadioQueue does not look at the played flags, so the same clip can fill several
        // places.
        for (int i = 0; i < c.waiting; ++i) queue.AddToRadioQueue(C::AUDIOCLIP_SEVEN);
        Ask(C::AUDIOCLIP_THE_100FT, c.mode);
        EXPECT_EQ(queue.Played(C::AUDIOCLIP_THE_100FT), c.queued) << static_cast<int>(c.mode) << " " << c.waiting;
        EXPECT_EQ(queue.Waiting(), c.mode == M::NEXT ? 1 : c.waiting + (c.queued ? 1 : 0));
    }
}

TEST_F(RadioQueueTest, NowCutsTheLineOnAirForGoodAndKeepsTheRing) {
    Ask(C::AUDIOCLIP_3000, M::NOW);
    Ask(C::AUDIOCLIP_HERE_COMES_THE_GEAR, M::QUEUE_1);
    Ask(C::AUDIOCLIP_GEAR_DOWN, M::NOW);
    EXPECT_EQ(queue.NowPlaying(), C::AUDIOCLIP_GEAR_DOWN);
    EXPECT_EQ(queue.Waiting(), 1);
    // 3000 was cut off in the middle, yet its flag stands, so this request neither starts it again
    // nor cuts GEAR_DOWN.
    Ask(C::AUDIOCLIP_3000, M::NOW);
    SpeakAll();
    EXPECT_EQ(radio.started,
              (std::vector{C::AUDIOCLIP_3000, C::AUDIOCLIP_GEAR_DOWN, C::AUDIOCLIP_HERE_COMES_THE_GEAR}));
}

TEST_F(RadioQueueTest, AnIgnoredRequestLeavesNoTraceSoItsRuleAsksAgain) {
    Ask(C::AUDIOCLIP_1000, M::NOW);
    Ask(C::AUDIOCLIP_SEVEN, M::IF_IDLE);
    EXPECT_FALSE(queue.Played(C::AUDIOCLIP_SEVEN));
    EXPECT_EQ(queue.Waiting(), 0);
    radio.playing = false;
    // `now` has not moved, so the spacing time after 1000 is still ahead. IF_IDLE does not wait
    // for it, unlike IF_SILENT.
    Ask(C::AUDIOCLIP_SEVEN, M::IF_IDLE);
    EXPECT_EQ(radio.started.back(), C::AUDIOCLIP_SEVEN);
    Ask(C::AUDIOCLIP_SEVEN, M::NOW);
    EXPECT_EQ(radio.started.size(), 2u) << "the line on air is not asked for twice";
}

TEST_F(RadioQueueTest, WaitingLinesStartAsSoonAsTheRadioIsIdleWhateverTheSpacingTime) {
    Ask(C::AUDIOCLIP_1000, M::NOW);
    Ask(C::AUDIOCLIP_700, M::QUEUE_1);
    EXPECT_GT(queue.NextStartTime(), now + 0.13f);
    EXPECT_LT(queue.NextStartTime(), now + 0.26f);
    radio.playing = false;
    EXPECT_EQ(queue.Process(now, radio, random), C::AUDIOCLIP_700);
    EXPECT_EQ(queue.Process(now, radio, random), C::AUDIOCLIP_NO_SOUND) << "busy again";

    // A line started from the ring spaces what follows it, as a request does.
    Ask(C::AUDIOCLIP_600, M::QUEUE_1);
    radio.playing = false;
    // A whole second is added so that the range checked next, 101.13 to 101.26, cannot be met by
    // the spacing time left from the first line.
    now += 1;
    EXPECT_EQ(queue.Process(now, radio, random), C::AUDIOCLIP_600);
    EXPECT_GT(queue.NextStartTime(), now + 0.13f);
    EXPECT_LT(queue.NextStartTime(), now + 0.26f);
}

TEST_F(RadioQueueTest, IfSilentWaitsForTheSpacingTimeAndTheRingIsKeptRelativeOverAPause) {
    Ask(C::AUDIOCLIP_1000, M::IF_SILENT);
    EXPECT_TRUE(radio.started.empty()) << "no spacing time yet";
    Ask(C::AUDIOCLIP_700, M::NOW);
    const float next = queue.NextStartTime();
    Ask(C::AUDIOCLIP_1000, M::IF_SILENT);
    EXPECT_FALSE(queue.Played(C::AUDIOCLIP_1000));
    queue.Pause(now);
    queue.Resume(now + 50);
    EXPECT_FLOAT_EQ(queue.NextStartTime(), next + 50);
    // The pause moved the spacing time to next + 50, so this is ten seconds past it, and with the
    // radio idle too the request is accepted.
    now = next + 60;
    radio.playing = false;
    Ask(C::AUDIOCLIP_1000, M::IF_SILENT);
    EXPECT_EQ(radio.started.back(), C::AUDIOCLIP_1000);
}

TEST_F(RadioQueueTest, TheRingHoldsEightAndAnEmptyPopGivesNoSound) {
    // Ten lines go in and the last two are dropped. The pops below give 1 to 8 in order, so a full
    // ring refuses the new line and does not overwrite an old one.
    for (int i = 0; i < 10; ++i) queue.AddToRadioQueue(static_cast<Clip>(i + 1));
    EXPECT_EQ(queue.Waiting(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(queue.GetNextFromRadioQueue(), static_cast<Clip>(i + 1));
    EXPECT_EQ(queue.GetNextFromRadioQueue(), C::AUDIOCLIP_NO_SOUND);
    EXPECT_EQ(queue.Waiting(), 0);
    queue.AddToRadioQueue(C::AUDIOCLIP_OK);
    EXPECT_EQ(queue.GetNextFromRadioQueue(), C::AUDIOCLIP_OK) << "the counters wrap round the ring";
}

}  // namespace
}  // namespace qlor
