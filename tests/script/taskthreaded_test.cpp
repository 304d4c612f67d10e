/*
 * Tests for the threaded scheduler. Each test starts tasks whose OnExecute handlers record into
 * atomics, then polls with WaitUntil from the test thread until a task reaches tsTerminated, and
 * checks what the handlers recorded. The cases cover which thread runs handlers, sleeps and
 * time-outs resuming through the timer queue, a release from another thread, destroying a task
 * mid-handler and destroying the scheduler under load. Queue is declared before Scheduler, so
 * members construct in that order and destroy in reverse, and the queue the scheduler was created
 * with outlives it.
 */
#include "script/task.h"
#include "script/taskcontrol.h"
#include "script/taskscheduler.h"
#include "script/tasktimerqueue.h"
#include "tasktestutil.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace strovia {
namespace {

using testing::TWaitAlwaysControl;
using testing::WaitUntil;

// A threaded scheduler on the real clock: handlers run on its worker thread,
// time-outs on the timer thread, the test drives both from a third.
class TaskThreadedTest : public ::testing::Test {
protected:
  TMxTimerQueue Queue;
  std::unique_ptr<TMxScheduler> Scheduler = TMxScheduler::CreateThreaded(Queue);
  TWaitAlwaysControl Control;
};

TEST_F(TaskThreadedTest, RunsTasksOnItsOwnThread) {
  EXPECT_TRUE(Scheduler->IsThreaded());
  TMxTask Task(*Scheduler);
  std::atomic<int> Calls{0};
  std::thread::id RanOn;
#ifdef __linux__
  int WorkerNice = 0;
#endif
  Task.OnExecute = [&](TMxTask& Self) {
    RanOn = std::this_thread::get_id();
#ifdef __linux__
    // gettid names this worker thread, so getpriority reads the worker's own nice value and not
    // the process's.
    WorkerNice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
#endif
    // The handler runs again on each pass until this third call terminates the task, so exactly
    // three calls are expected.
    if (++Calls == 3)
      Self.Terminate();
  };
  Task.Start();
  ASSERT_TRUE(WaitUntil([&] { return Task.GetState() == tsTerminated; }));
  EXPECT_EQ(Calls, 3);
  EXPECT_NE(RanOn, std::this_thread::get_id());
  // A default id would mean the handler never ran, which would make the inequality above
  // meaningless.
  EXPECT_NE(RanOn, std::thread::id());
#ifdef __linux__
  const int OwnNice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  // At nice 19 the worker cannot be lowered any further, so the comparison is only made while
  // there is room below.
  if (OwnNice < 19) {
    EXPECT_GT(WorkerNice, OwnNice) << "the worker runs at lowered priority";
  }
#endif
}

TEST_F(TaskThreadedTest, SleepingAndTimedOutTasksComeBackOnTheWorker) {
  TMxTask Task(*Scheduler);
  std::atomic<int> Step{0};
  // Both start at eiAbort, so a value that was never written cannot pass for the expected
  // eiSuccess or eiTimeout.
  std::atomic<TMxExecuteInfo> AfterSleep{eiAbort};
  std::atomic<TMxExecuteInfo> AfterWait{eiAbort};
  Task.OnExecute = [&](TMxTask& Self) {
    switch (Step++) {
    case 0:
      Self.Sleep(1);
      break;
    case 1:
      AfterSleep = Self.GetExecuteInfo();
      // TWaitAlwaysControl suspends every task that asks, and nothing releases this one, so only
      // the 1 ms time-out can resume it, and eiTimeout is expected.
      Self.WaitFor(Control, 1);
      break;
    default:
      AfterWait = Self.GetExecuteInfo();
      Self.Terminate();
    }
  };
  Task.Start();
  ASSERT_TRUE(WaitUntil([&] { return Task.GetState() == tsTerminated; }));
  EXPECT_EQ(Step, 3);
  EXPECT_EQ(AfterSleep, eiSuccess);
  EXPECT_EQ(AfterWait, eiTimeout);
  // A timed-out task must also have left the control's list.
  EXPECT_EQ(Control.GetTaskCount(), 0);
}

TEST_F(TaskThreadedTest, TaskReleasedFromAnotherThreadResumes) {
  TMxTask Task(*Scheduler);
  std::atomic<int> Calls{0};
  Task.OnExecute = [&](TMxTask& Self) {
    // The hour-long wait cannot expire during the test, so only ReleaseTask can bring about the
    // second call.
    if (++Calls == 1)
      Self.WaitFor(Control, 3'600'000);
    else
      Self.Terminate();
  };
  Task.Start();
  // Releasing before the task is registered with Control would race with WaitFor, so the test
  // waits for the count first.
  ASSERT_TRUE(WaitUntil([&] { return Control.GetTaskCount() == 1; }));
  Control.ReleaseTask(Task);
  ASSERT_TRUE(WaitUntil([&] { return Task.GetState() == tsTerminated; }));
  EXPECT_EQ(Calls, 2);
  // A release, unlike a time-out, reports eiAbort, and the hour-long timer must be stopped with
  // it.
  EXPECT_EQ(Task.GetExecuteInfo(), eiAbort);
  EXPECT_FALSE(Task.GetTimer().IsPending());
}

TEST_F(TaskThreadedTest, TaskDestroyedWhileItsHandlerRunsWaitsForIt) {
  auto Task = std::make_unique<TMxTask>(*Scheduler);
  std::atomic<bool> Entered{false};
  std::atomic<bool> Gate{false};
  std::atomic<int> Calls{0};
  Task->OnExecute = [&](TMxTask&) {
    ++Calls;
    Entered = true;
    // The handler holds the worker inside it until Gate opens.
    WaitUntil([&] { return Gate.load(); });
  };
  Task->Start();
  ASSERT_TRUE(WaitUntil([&] { return Entered.load(); }));
  // The reset runs on another thread because the destructor is expected to block until the handler
  // returns, and Gate only opens after this line.
  std::thread Destroyer([&] { Task.reset(); });
  // The 20 ms head start lets the destroyer get into the destructor before the handler is
  // released.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  Gate = true;
  Destroyer.join();
  EXPECT_EQ(Scheduler->GetTaskCount(), 0);
  const int CallsAtDestruction = Calls;
  // A task that runs every pass shows the worker is still alive and serving.
  TMxTask Next(*Scheduler);
  std::atomic<bool> NextRan{false};
  Next.OnExecute = [&](TMxTask& Self) {
    NextRan = true;
    Self.Terminate();
  };
  Next.Start();
  ASSERT_TRUE(WaitUntil([&] { return NextRan.load(); }));
  // The destroyed task's handler must not have run again after its destructor returned.
  EXPECT_EQ(Calls, CallsAtDestruction);
}

TEST_F(TaskThreadedTest, SchedulerDestroyedWithBusyTasksStopsItsThread) {
  TMxTask Spinning(*Scheduler);
  TMxTask Waiting(*Scheduler);
  std::atomic<int> Calls{0};
  Spinning.OnExecute = [&](TMxTask&) { ++Calls; };
  Spinning.Start();
  Waiting.Start();
  // Waiting has no handler; the test thread suspends it for an hour, so it is still waiting when
  // the scheduler goes.
  Waiting.WaitFor(Control, 3'600'000);
  ASSERT_TRUE(WaitUntil([&] { return Calls > 10; }));
  // Destroying the scheduler while one task runs on every pass and another sits in a long wait
  // must terminate both and empty the control.
  Scheduler.reset();
  EXPECT_EQ(Spinning.GetState(), tsTerminated);
  EXPECT_EQ(Waiting.GetState(), tsTerminated);
  EXPECT_EQ(Control.GetTaskCount(), 0);
}

} // namespace
} // namespace strovia
