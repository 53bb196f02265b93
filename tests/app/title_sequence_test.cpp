#include "app/title_sequence.h"

#include <set>

#include "support/engine_test.h"

namespace qlor {
namespace {

/// 72 frames a second, except for the frames given, which take a tenth of a second.
class StutteringClock final : public Clock {
public:
    explicit StutteringClock(std::set<int> slowFrames) : mSlowFrames(std::move(slowFrames)) {}

    double NextFrame() override { return mSeconds += mSlowFrames.contains(++mFrames) ? 0.1 : 1.0 / 72; }
    DateTime UtcNow() const override { return DateTime(2024, 6, 10).AddSeconds(mSeconds); }
    bool IsVirtual() const override { return true; }

private:
    std::set<int> mSlowFrames;
    int mFrames = 0;
    double mSeconds = 0;
};

std::set<int> FramesFrom(int first, int last) {
    std::set<int> frames;
    for (int frame = first; frame <= last; ++frame) frames.insert(frame);
    return frames;
}

class FramerateTest : public EngineTest {
protected:
    /// The frame in which the wait, begun before the first, completes.
    int FramesUntilSteady(std::set<int> slowFrames, int frames, int maxFrames) {
        engine.reset();
        engine.emplace(Engine::Options{.dataFolder = data.Get(),
                                       .clock = std::make_unique<StutteringClock>(std::move(slowFrames))});
        const Task<> wait = TitleSequence::WaitForConstantFramerate(frames, maxFrames);
        int frame = 0;
        while (!wait.IsDone() && frame < 1000) {
            engine->RunFrame();
            ++frame;
        }
        return frame;
    }
};

TEST_F(FramerateTest, TheWaitEndsAfterEnoughFastFramesInARowOrAfterTheMostFramesInAll) {
    const struct {
        std::set<int> slow;
        int frames, maxFrames, expected;
    } cases[] = {
        {{}, 60, 180, 60},                   // fast from the start
        {FramesFrom(1, 400), 60, 180, 180},  // always slow
        {{30}, 60, 180, 91},                 // one slow frame starts the count again: 60 fast ones follow it
        {FramesFrom(1, 150), 60, 180, 180},  // the count would end later than the limit
        {{}, 20, 180, 20},                   // as the flight's fade-in waits
    };
    for (const auto& [slow, frames, maxFrames, expected] : cases) {
        EXPECT_EQ(FramesUntilSteady(slow, frames, maxFrames), expected) << slow.size() << " " << frames;
    }
}

}  // namespace
}  // namespace qlor
