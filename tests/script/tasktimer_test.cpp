/*
 * Tests for the timer queue on a manual clock. The fixture's Advance moves the clock and wakes the
 * queue, and DrainDueTimers returns once everything due has fired. Handlers run on the queue's
 * thread, so results are gathered through atomics or under a mutex. One last test uses the real
 * clock to check the thread that handlers run on and a shutdown with a long timer queued.
 */
#include "script/error.h"
#include "script/tasktimer.h"
#include "script/tasktimerqueue.h"
#include "tasktestutil.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace strovia {
namespace {

using testing::DrainDueTimers;
using testing::WaitUntil;

class TaskTimerTest : public ::testing::Test {
protected:
  // The clock moves before Wake, so the queue already sees the new time when it is prompted.
  void Advance(std::int64_t Milliseconds) {
    Clock.Advance(Milliseconds);
    Queue.Wake();
  }

  TMxManualClock Clock;
  // Clock is declared first, so it exists when Queue is built on it and outlives the queue.
  TMxTimerQueue Queue{Clock};
};

TEST_F(TaskTimerTest, TimersFireByExpirationAndEqualOnesInStartOrder) {
  struct TCase {
    const char* Name;
    std::vector<std::pair<std::string, std::uint32_t>> Timers; // in start order
    std::string Expected;
  };
  // In "mixed", B and D expire at 10 before A and C at 20, and each pair keeps its start order,
  // which gives "BDAC".
  const std::vector<TCase> Cases = {
      {"different intervals", {{"A", 30}, {"B", 10}, {"C", 20}}, "BCA"},
      {"equal intervals", {{"A", 10}, {"B", 10}, {"C", 10}}, "ABC"},
      {"mixed", {{"A", 20}, {"B", 10}, {"C", 20}, {"D", 10}}, "BDAC"},
      {"zero interval", {{"A", 5}, {"B", 0}}, "BA"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    std::mutex Protect;
    std::string Fired;
    std::vector<std::unique_ptr<TMxTimer>> Timers;
    for (const auto& [Name, Interval] : Case.Timers) {
      Timers.push_back(std::make_unique<TMxTimer>(Queue));
      // The init-capture copies the name, because structured bindings cannot be captured directly
      // before C++20.
      Timers.back()->OnExpiration = [&, Name = Name](TMxTimer&) {
        const std::lock_guard Lock(Protect);
        Fired += Name;
      };
      // The arguments are the interval, not cyclic, and start now.
      Timers.back()->Initialize(Interval, false, true);
    }
    // 100 ms is past every interval, so all the timers are due together and only the queue's
    // ordering decides the string.
    Advance(100);
    ASSERT_TRUE(DrainDueTimers(Queue));
    const std::lock_guard Lock(Protect);
    EXPECT_EQ(Fired, Case.Expected);
  }
}

TEST_F(TaskTimerTest, CyclicTimerFiresEveryIntervalUntilStopped) {
  std::atomic<int> Count{0};
  TMxTimer Timer(Queue);
  Timer.OnExpiration = [&](TMxTimer&) { ++Count; };
  Timer.Initialize(100, true, true);
  for (int Expected = 1; Expected <= 3; ++Expected) {
    // 99 ms leaves the timer one short of due, so draining must show no new firing; the next 1 ms
    // makes it due.
    Advance(99);
    ASSERT_TRUE(DrainDueTimers(Queue));
    EXPECT_EQ(Count, Expected - 1);
    Advance(1);
    ASSERT_TRUE(WaitUntil([&] { return Count == Expected; }));
    // A cyclic timer is already queued again once its handler has run.
    EXPECT_TRUE(Timer.IsPending()) << "requeued before its handler runs";
  }
  Timer.Stop();
  EXPECT_FALSE(Timer.IsPending());
  // 500 ms would be five intervals, but the stopped timer must add no firing.
  Advance(500);
  ASSERT_TRUE(DrainDueTimers(Queue));
  EXPECT_EQ(Count, 3);
}

TEST_F(TaskTimerTest, RemainingCountsDownToZero) {
  TMxTimer Timer(Queue);
  EXPECT_EQ(Timer.Remaining(), 0u) << "never started";
  Timer.Initialize(100, false, true);
  EXPECT_EQ(Timer.Remaining(), 100u);
  Advance(30);
  EXPECT_EQ(Timer.Remaining(), 70u);
  // 130 ms have passed against an interval of 100, and Remaining stops at 0 instead of going below
  // it.
  Advance(100);
  EXPECT_EQ(Timer.Remaining(), 0u);
}

TEST_F(TaskTimerTest, InitializeRemovesAPendingTimerFirst) {
  std::atomic<int> Count{0};
  TMxTimer Timer(Queue);
  Timer.OnExpiration = [&](TMxTimer&) { ++Count; };
  Timer.Initialize(10, true, true);
  // Re-initialising with start false drops the pending cyclic entry: after 100 ms the 10 ms timer
  // would otherwise have fired ten times.
  Timer.Initialize(50, false, false);
  EXPECT_FALSE(Timer.IsPending());
  EXPECT_EQ(Timer.GetInterval(), 50u);
  EXPECT_FALSE(Timer.IsCyclic());
  Advance(100);
  ASSERT_TRUE(DrainDueTimers(Queue));
  EXPECT_EQ(Count, 0);

  Timer.Start();
  // Start measures from the clock at the time of the call, so the full 50 ms remain even though
  // the clock has moved 100 ms since Initialize.
  EXPECT_EQ(Timer.Remaining(), 50u);
  Timer.Start();
  EXPECT_EQ(Queue.GetCount(), 1) << "starting again requeues, it does not add a second entry";
}

TEST_F(TaskTimerTest, StopWaitsForAHandlerRunningOnTheTimerThread) {
  std::atomic<bool> Entered{false};
  std::atomic<bool> Gate{false};
  std::atomic<bool> Finished{false};
  TMxTimer Timer(Queue);
  Timer.OnExpiration = [&](TMxTimer&) {
    Entered = true;
    WaitUntil([&] { return Gate.load(); });
    Finished = true;
  };
  Timer.Initialize(0, false, true);
  // The zero-interval timer fires at once, and its handler then blocks on Gate on the queue's
  // thread.
  ASSERT_TRUE(WaitUntil([&] { return Entered.load(); }));

  std::atomic<bool> FinishedWhenStopReturned{false};
  std::thread Stopper([&] {
    Timer.Stop();
    // Finished is read the moment Stop returns, so it is only true if Stop waited for the handler
    // to end.
    FinishedWhenStopReturned = Finished.load();
  });
  // Give the stopper a head start so it is really waiting when the handler ends.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  Gate = true;
  Stopper.join();
  EXPECT_TRUE(FinishedWhenStopReturned);
}

TEST_F(TaskTimerTest, HandlerMayStopRestartOrDestroyItsOwnTimer) {
  std::atomic<int> Count{0};
  auto Owned = std::make_unique<TMxTimer>(Queue);
  Owned->OnExpiration = [&](TMxTimer&) {
    ++Count;
    // The 10 ms cyclic timer destroys itself in its first handler, so 100 ms later Count must
    // still be 1.
    Owned.reset();
  };
  Owned->Initialize(10, true, true);

  TMxTimer Restarting(Queue);
  std::atomic<int> Restarts{0};
  Restarting.OnExpiration = [&](TMxTimer& Self) {
    // Each restart of the zero-interval timer is due at once, so it fires three times in all.
    if (++Restarts < 3)
      Self.Start();
  };
  Restarting.Initialize(0, false, true);

  Advance(100);
  ASSERT_TRUE(WaitUntil([&] { return Restarts == 3; }));
  // Draining afterwards shows that neither timer is still queued.
  ASSERT_TRUE(DrainDueTimers(Queue));
  EXPECT_EQ(Count, 1);
  EXPECT_EQ(Queue.GetCount(), 0);
}

TEST_F(TaskTimerTest, HandlerErrorIsReportedAndTheQueueGoesOn) {
  std::mutex Protect;
  std::vector<std::string> Errors;
  // OnError is called on the queue's thread, so the list is guarded like the handlers' results.
  Queue.OnError = [&](const std::string& Message) {
    const std::lock_guard Lock(Protect);
    Errors.push_back(Message);
  };
  TMxTimer Failing(Queue);
  Failing.OnExpiration = [](TMxTimer&) { RaiseError("Timer handler failed"); };
  Failing.Initialize(10, false, true);
  Advance(10);
  // The drain marker fires after the failing timer, which shows the queue went on after the error.
  ASSERT_TRUE(DrainDueTimers(Queue));
  const std::lock_guard Lock(Protect);
  EXPECT_EQ(Errors, std::vector<std::string>{"Timer handler failed"});
}

TEST(TaskTimerRealClockTest, FiresOnTheRealClockAndShutsDownWithTimersPending) {
  TMxTimerQueue Queue;
  std::atomic<bool> Fired{false};
  std::thread::id FiredOn;
  TMxTimer Short(Queue);
  Short.OnExpiration = [&](TMxTimer&) {
    FiredOn = std::this_thread::get_id();
    Fired = true;
  };
  Short.Initialize(1, false, true);
  ASSERT_TRUE(WaitUntil([&] { return Fired.load(); }));
  EXPECT_NE(FiredOn, std::this_thread::get_id());
  // The test's own thread is not the queue's thread.
  EXPECT_FALSE(Queue.IsTimerThread());

  // Leaves the thread in an hour-long wait for a head that is gone; the
  // queue's destructor has to interrupt it rather than sit it out.
  TMxTimer Long(Queue);
  Long.Initialize(3'600'000, false, true);
  // The bound leaves room for real time passing between Initialize and this check.
  EXPECT_GT(Long.Remaining(), 3'000'000u);
  Long.Stop();
  EXPECT_EQ(Queue.GetCount(), 0);
}

} // namespace
} // namespace strovia
