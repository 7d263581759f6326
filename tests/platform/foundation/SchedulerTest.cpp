/*
 * Runs delayed and repeating calls on the main scheduler, mostly on a virtual clock that advance
 * moves forward, so no real time passes. Calls can carry a target and an operation name, by which
 * they are cancelled or looked up, and a call whose target is gone is dropped. The scheduler is
 * shared by the whole process, so the fixture turns the virtual clock on before each of its tests
 * and off afterwards. The last two tests need the real clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"

namespace yarvo::platform {
namespace {

class SchedulerTest : public ::testing::Test {
 protected:
  // The virtual clock starts from zero each time: the tests compare now() with the sum of their
  // own advances.
  void SetUp() override { Scheduler::main().useVirtualClock(true); }
  void TearDown() override { Scheduler::main().useVirtualClock(false); }
  Scheduler& s = Scheduler::main();
};

struct Target : Trackable {};

TEST_F(SchedulerTest, VirtualTimeRunsCallsInDueOrder) {
  std::vector<int> order;
  s.after(3, [&] { order.push_back(3); });
  s.after(1, [&] { order.push_back(1); });
  s.after(2, [&] {
    order.push_back(2);
    // Runs at time 2, so it is due at 2.5, inside the span that ends at 2.9. That needs the clock
    // to stand at each call's due time while it runs; counted from the end of the span it would be
    // due at 3.4.
    s.after(0.5, [&] { order.push_back(25); });  // scheduled meanwhile, still inside the span
  });
  s.advance(2.9);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 25}));
  s.advance(0.2);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 25, 3}));
  // The clock ends at 2.9 + 0.2, not at 3, where the last call was due.
  EXPECT_DOUBLE_EQ(s.now(), 3.1);
}

TEST_F(SchedulerTest, CancelByTargetOperationAndArgument) {
  Target a, b;
  int ran = 0;
  // Each call adds a different power of ten, so the sum tells which ones ran: 1110 means all but
  // the first.
  s.performAfter(&a, "reload", 1, [&] { ran += 1; }, Value("x"));
  s.performAfter(&a, "reload", 1, [&] { ran += 10; }, Value("y"));
  s.performAfter(&a, "other", 1, [&] { ran += 100; });
  s.performAfter(&b, "reload", 1, [&] { ran += 1000; });
  s.cancelPrevious(&a, "reload", Value("x"));
  s.advance(2);
  EXPECT_EQ(ran, 1110);

  ran = 0;
  s.performAfter(&a, "reload", 1, [&] { ran += 1; });
  s.performAfter(&a, "other", 1, [&] { ran += 10; });
  s.performAfter(&b, "reload", 1, [&] { ran += 100; });
  s.cancelAll(&a);
  s.advance(2);
  EXPECT_EQ(ran, 100);
}

TEST_F(SchedulerTest, CancellingPreviousKeepsOneCallPending) {
  Target a;
  int ran = 0;
  // Each round replaces the call before it, so five requests leave one.
  for (int i = 0; i < 5; ++i) s.performAfterCancellingPrevious(&a, "tick", 1, [&] { ++ran; });
  EXPECT_TRUE(s.isPending(&a, "tick"));
  s.advance(1);
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(s.isPending(&a, "tick"));
}

TEST_F(SchedulerTest, CallOfVanishedTargetIsDropped) {
  int ran = 0;
  {
    Target gone;
    s.performAfter(&gone, "late", 1, [&] { ++ran; });
  }
  s.advance(5);
  EXPECT_EQ(ran, 0);
}

TEST_F(SchedulerTest, RepeatingTimerUntilCancelledFromInside) {
  Target a;
  int ticks = 0;
  // Declared before the call because the lambda needs the id that every returns. It is set by the
  // first tick, which comes one interval later.
  Scheduler::CallId id = 0;
  id = s.every(6, &a, "discover", [&] {
    if (++ticks == 3) s.cancel(id);
  });
  s.advance(60);
  // Ticks come at 6, 12 and 18. Without the cancel from inside the callback, 60 seconds would hold
  // ten.
  EXPECT_EQ(ticks, 3);
  EXPECT_DOUBLE_EQ(s.now(), 60);
}

TEST(SchedulerRealClock, DelayedCallRunsOnTheLoop) {
  bool ran = false;
  Scheduler::main().after(0.05, [&] { ran = true; });
  EXPECT_FALSE(ran);
  EXPECT_TRUE(runloop::runUntil([&] { return ran; }, 5.0));
}

TEST(SchedulerRealClock, RepeatingTimerThatFellBehindFiresOnceAndSkipsMissedTicks) {
  auto& s = Scheduler::main();
  int ticks = 0;
  // With no target, only the id can end this timer, and the callback refers to a local, so it is
  // cancelled below.
  const Scheduler::CallId id = s.every(0.02, nullptr, "tick", [&] { ++ticks; });
  // The loop is held up for several intervals, as by a long handler.
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  // 120 ms cover about six intervals of 20 ms, yet one call is made, and the timer stays pending
  // for the next.
  s.runDue();
  EXPECT_EQ(ticks, 1);
  EXPECT_TRUE(s.isPending(id));
  s.cancel(id);
}

}  // namespace
}  // namespace yarvo::platform
