/*
 * Checks that events tell listeners apart by object and method and survive changes made while they
 * are raised, and that handles notice the end of their target.
 */
#include "engine/core/event.h"

#include "support/expect.h"

namespace qlor {
namespace {

struct Counter : Tracked {
    void Count(int amount) { total += amount; }
    void CountTwice(int amount) { total += 2 * amount; }
    int total = 0;
};

TEST(Event, ComparesListenersByObjectAndMethod) {
    Counter a, b;
    Event<int> event;
    for (Counter* counter : {&a, &a, &b}) event.Add({counter, &Counter::Count});
    event.Add({&a, &Counter::CountTwice});
    event(1);
    // Drops both registrations of Count on a: the first call gave a 1 + 1 + 2 = 4, the second
    // gives it just the 20 from CountTwice.
    event.Remove({&a, &Counter::Count});
    event(10);
    EXPECT_EQ(a.total, 4 + 20);
    EXPECT_EQ(b.total, 11);
}

TEST(Event, MayChangeAndDieWhileItIsRaised) {
    auto event = std::make_unique<Event<int>>();
    auto destroyed = std::make_unique<Counter>();
    Counter removed, added, kept;
    // Runs first, so some later listeners are removed or destroyed and the event itself is gone
    // before their turn; the many additions push the list to grow meanwhile.
    event->Add([&](int) {
        event->Remove({&removed, &Counter::Count});
        for (int i = 0; i < 100; ++i) event->Add({&added, &Counter::Count});
        destroyed.reset();
        event.reset();
    });
    for (Counter* counter : {&removed, destroyed.get(), &kept}) event->Add({counter, &Counter::Count});
    (*event)(1);
    EXPECT_EQ(removed.total + added.total, 0);
    EXPECT_EQ(kept.total, 1);
}

TEST(Handle, EmptiesWithItsTargetAndThenThrows) {
    auto counter = std::make_unique<Counter>();
    const Handle<Counter> handle = *counter;
    EXPECT_EQ(handle, counter.get());
    counter.reset();
    EXPECT_FALSE(handle);
    EXPECT_THAT(MessageOf<NullReferenceError>([&] { handle->Count(1); }), testing::HasSubstr("Counter"));
}

}  // namespace
}  // namespace qlor
