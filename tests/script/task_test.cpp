/*
 * Checks cooperative tasks. A scheduler runs one ready task per idle call, taking turns among
 * equal priorities, and a smaller priority value runs ahead. Tasks can also suspend on a wait
 * control or sleep, with time-outs kept in a timer queue driven by a manual clock. The fixture
 * builds clock, queue and scheduler in that order, since each takes the one before it by
 * reference, and it records scheduler wake-ups and reported errors. Time-outs end on the timer
 * thread, so timed tests advance the clock and then poll with WaitUntil or DrainDueTimers before
 * checking state.
 */
#include "script/error.h"
#include "script/task.h"
#include "script/taskcontrol.h"
#include "script/taskscheduler.h"
#include "script/tasktimerqueue.h"
#include "support/expect_error.h"
#include "tasktestutil.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace strovia {
namespace {

using testing::DrainDueTimers;
using testing::TWaitAlwaysControl;
using testing::WaitUntil;

// A main scheduler driven by hand through its idle hook, on a clock that
// only moves when the test says so.
class TaskTest : public ::testing::Test {
protected:
  // The hooks are set before any task exists, so every wake and error from the first Start on is
  // counted.
  TaskTest() {
    Scheduler.OnWake = [this] { ++WakeCount; };
    Scheduler.OnError = [this](const std::string& Message) { Errors.push_back(Message); };
  }

  std::unique_ptr<TMxTask> MakeTask(const std::string& Name, int Priority = MxDefaultPriority) {
    auto Task = std::make_unique<TMxTask>(Scheduler);
    // This must come before Start, because setting the priority of a ready task raises an error,
    // as the wrong-state table shows.
    Task->SetPriority(Priority);
    // Each run appends the name to Log, so Log spells out the run order; for example, two equal
    // tasks over four passes give "ABAB".
    Task->OnExecute = [this, Name](TMxTask&) { Log += Name; };
    return Task;
  }

  // Runs Passes idle calls; each reports "not done" while work remains.
  void RunPasses(int Passes) {
    for (int I = 0; I < Passes; ++I)
      Scheduler.HandleIdle();
  }

  void Advance(std::int64_t Milliseconds) {
    Clock.Advance(Milliseconds);
    // Moving the manual clock alone fires nothing. Wake makes the queue look at the new time, and
    // due timers then run on the timer thread, so callers still have to wait for the effect.
    Queue.Wake();
  }

  // Members are built top to bottom and destroyed in reverse, so the scheduler is destroyed before
  // the queue it uses, and the queue before its clock.
  TMxManualClock Clock;
  TMxTimerQueue Queue{Clock};
  TMxScheduler Scheduler{Queue};
  // In these tests, tasks waiting on this control leave it through ReleaseTask, Reset, a time-out
  // or Kill.
  TWaitAlwaysControl Control;
  std::string Log;
  // This is atomic because OnWake also runs on the timer thread when a timed wait ends.
  std::atomic<int> WakeCount{0};
  std::vector<std::string> Errors;
};

TEST_F(TaskTest, SamePriorityAlternatesAndHigherPriorityRunsAlone) {
  auto A = MakeTask("A");
  auto B = MakeTask("B");
  // Priority 1 is created now but started only after A and B have had turns.
  auto Urgent = MakeTask("U", 1);
  A->Start();
  B->Start();
  RunPasses(4);
  EXPECT_EQ(Log, "ABAB");

  Log.clear();
  // Once U is ready, A and B get no turns at all until it stops.
  Urgent->Start();
  RunPasses(3);
  EXPECT_EQ(Log, "UUU");

  Log.clear();
  // Round robin resumes after U terminates, and A comes first because B ran last before U.
  Urgent->Terminate();
  RunPasses(2);
  EXPECT_EQ(Log, "AB");
}

TEST_F(TaskTest, TaskStartedLaterQueuesBehindTheOthersOfItsPriority) {
  auto A = MakeTask("A");
  auto B = MakeTask("B");
  auto C = MakeTask("C");
  A->Start();
  B->Start();
  RunPasses(1);
  // After one pass A has gone to the back, so the queue is B, A; C joins behind them, giving B, A,
  // C, B, A over the next five passes.
  C->Start();
  RunPasses(5);
  EXPECT_EQ(Log, "ABACBA") << "A just ran, so C comes after its next turn";
}

TEST_F(TaskTest, TaskThatTerminatesItselfIsNotCalledAgain) {
  TMxTask Task(Scheduler);
  int Calls = 0;
  Task.OnExecute = [&](TMxTask& Self) {
    ++Calls;
    EXPECT_TRUE(Self.IsActive());
    // Terminating from inside the handler takes the task off the scheduler at once, so the two
    // later passes find nothing to run.
    Self.Terminate();
  };
  Task.Start();
  RunPasses(3);
  EXPECT_EQ(Calls, 1);
  EXPECT_EQ(Task.GetState(), tsTerminated);
  EXPECT_FALSE(Task.IsActive());
  EXPECT_EQ(Scheduler.GetTaskCount(), 0);
}

TEST_F(TaskTest, IdleHookIsDoneWithoutReadyTaskAndWakesOnFirstStart) {
  auto A = MakeTask("A");
  auto B = MakeTask("B");
  // True means no ready task is left and the idle loop may stop; false means more work remains.
  EXPECT_TRUE(Scheduler.HandleIdle());
  EXPECT_EQ(Log, "");
  EXPECT_EQ(WakeCount, 0);

  A->Start();
  // Only the change from no ready task to one fires OnWake.
  EXPECT_EQ(WakeCount, 1);
  B->Start();
  EXPECT_EQ(WakeCount, 1) << "only the first ready task wakes the loop";
  // One pass runs only A, and it reports not done because B is still waiting for its turn.
  EXPECT_FALSE(Scheduler.HandleIdle());
  EXPECT_EQ(Log, "A");

  A->Terminate();
  B->Terminate();
  EXPECT_TRUE(Scheduler.HandleIdle());
  EXPECT_EQ(Log, "A");
  // With the scheduler empty again, this Start counts as a new first ready task and wakes the loop
  // once more.
  A->Start();
  EXPECT_EQ(WakeCount, 2);
}

TEST_F(TaskTest, NestedIdleCallFromAHandlerRunsNothing) {
  auto A = MakeTask("A");
  auto B = MakeTask("B");
  bool NestedDone = false;
  A->OnExecute = [&](TMxTask&) {
    Log += "A";
    // What a modal message box in the handler does: pump the idle hook.
    NestedDone = Scheduler.HandleIdle();
    Scheduler.Execute();
  };
  A->Start();
  B->Start();
  RunPasses(1);
  // B was ready, yet neither nested call ran it, because the scheduler is busy during A's handler;
  // the nested idle call also reports done.
  EXPECT_EQ(Log, "A");
  EXPECT_TRUE(NestedDone);
  // Busy is cleared once the outer pass ends.
  EXPECT_FALSE(Scheduler.IsBusy());
}

TEST_F(TaskTest, OperationsInTheWrongStateFail) {
  // This second control serves the cases that wait a second time or release a task waiting on
  // Control.
  TWaitAlwaysControl Other;
  using TStep = std::function<void(TMxTask&)>;
  const TStep Nothing = [](TMxTask&) {};
  const TStep Started = [](TMxTask& T) { T.Start(); };
  // Suspends with no time-out, so these cases involve no timer.
  const TStep Waiting = [&](TMxTask& T) {
    T.Start();
    T.WaitFor(Control, MxInfinite);
  };
  const TStep Terminated = [](TMxTask& T) {
    T.Start();
    T.Terminate();
  };
  struct TCase {
    const char* Name;
    TStep Setup;
    TStep Action;
    const char* Message;
  };
  const std::vector<TCase> Cases = {
      {"start ready", Started, [](TMxTask& T) { T.Start(); }, "Can not start task"},
      {"start waiting", Waiting, [](TMxTask& T) { T.Start(); }, "Can not start task"},
      {"terminate created", Nothing, [](TMxTask& T) { T.Terminate(); }, "Task Terminate Error"},
      {"terminate waiting", Waiting, [](TMxTask& T) { T.Terminate(); }, "Task Terminate Error"},
      {"terminate twice", Terminated, [](TMxTask& T) { T.Terminate(); }, "Task Terminate Error"},
      {"sleep created", Nothing, [](TMxTask& T) { T.Sleep(10); }, "Task Sleep Error"},
      {"sleep waiting", Waiting, [](TMxTask& T) { T.Sleep(10); }, "Task Sleep Error"},
      {"wait terminated", Terminated, [&](TMxTask& T) { T.WaitFor(Other, 10); },
       "Task Suspend Error"},
      {"wait while waiting", Waiting, [&](TMxTask& T) { T.WaitFor(Other, MxInfinite); },
       "Task Suspend Error"},
      {"priority while ready", Started, [](TMxTask& T) { T.SetPriority(1); },
       "Task Set Priority Error"},
      {"priority above 4", Nothing, [](TMxTask& T) { T.SetPriority(5); }, "Invalid Priority Value"},
      {"priority below 0", Nothing, [](TMxTask& T) { T.SetPriority(-1); },
       "Invalid Priority Value"},
      {"release ready task", Started, [&](TMxTask& T) { Control.ReleaseTask(T); },
       "Release Task Error"},
      {"release task of another control", Waiting, [&](TMxTask& T) { Other.ReleaseTask(T); },
       "Release Task Error"},
  };
  // Each case brings a fresh task to a state with Setup, then checks that Action raises the listed
  // message and leaves the state unchanged.
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TMxTask Task(Scheduler);
    Case.Setup(Task);
    const TMxTaskState Before = Task.GetState();
    EXPECT_ERROR_MSG(Case.Action(Task), Case.Message);
    EXPECT_EQ(Task.GetState(), Before) << "a failed operation changes nothing";
  }
  // Each Task is destroyed at the end of its iteration, including those left waiting on Control,
  // and destruction removes them from Control.
  EXPECT_EQ(Control.GetTaskCount(), 0) << "destroyed tasks leave the control";
}

TEST_F(TaskTest, PriorityCanChangeWhileSuspendedAndAppliesOnResumption) {
  auto A = MakeTask("A");
  auto B = MakeTask("B");
  A->Start();
  B->Start();
  A->WaitFor(Control, MxInfinite);
  // A is suspended, so changing its priority is allowed; on release it comes back at 0 and runs
  // ahead of B on both passes.
  A->SetPriority(0);
  Control.ReleaseTask(*A);
  RunPasses(2);
  EXPECT_EQ(Log, "AA");
}

TEST_F(TaskTest, CreateMainNeedsTheMainScheduler) {
  // Clears any registration so CreateMain has no scheduler to bind to.
  TMxScheduler::SetMainScheduler(nullptr);
  EXPECT_ERROR_MSG(TMxTask::CreateMain(), "Main Scheduler not created!");
  {
    // Main is destroyed at the closing brace, and the check after the block relies on that
    // unregistering it.
    TMxScheduler Main(Queue);
    TMxScheduler::SetMainScheduler(&Main);
    const auto Task = TMxTask::CreateMain();
    EXPECT_EQ(Task->GetScheduler(), &Main);
  }
  EXPECT_EQ(TMxScheduler::GetMainScheduler(), nullptr) << "a destroyed scheduler unregisters";
}

TEST_F(TaskTest, DeferredStartUpTaskRunsOnceFromTheIdleLoop) {
  TMxScheduler::SetMainScheduler(&Scheduler);
  const auto StartupTask = TMxTask::CreateMain();
  int Runs = 0;
  StartupTask->OnExecute = [&](TMxTask& Self) {
    ++Runs;
    Self.Terminate();
  };
  StartupTask->Start();
  EXPECT_EQ(WakeCount, 1);
  int IdleCalls = 0;
  // The first call runs the task, which terminates, and reports not done; the second finds nothing
  // and reports done, so the counter ends at 1. The cap of 100 only bounds a runaway loop.
  while (!Scheduler.HandleIdle() && IdleCalls < 100)
    ++IdleCalls;
  EXPECT_EQ(Runs, 1);
  EXPECT_EQ(IdleCalls, 1);
  EXPECT_EQ(StartupTask->GetState(), tsTerminated);
  // Unregisters so that later tests see no pointer to this fixture's scheduler.
  TMxScheduler::SetMainScheduler(nullptr);
}

TEST_F(TaskTest, HandlerErrorKillsTheTaskAndTheOthersGoOn) {
  auto Failing = MakeTask("F");
  auto Other = MakeTask("O");
  Failing->OnExecute = [&](TMxTask& Self) {
    Log += "F";
    // Waiting first shows that the kill also takes it off the control.
    Self.WaitFor(Control, MxInfinite);
    RaiseError("Some runtime failure");
  };
  Failing->Start();
  Other->Start();
  RunPasses(4);
  // F runs once, waits on Control and raises; O gets the other three passes.
  EXPECT_EQ(Log, "FOOO");
  // The handler's own message is not passed on; OnError gets one fixed text.
  EXPECT_EQ(Errors, std::vector<std::string>{"Unhandled Exception in Task"});
  EXPECT_EQ(Failing->GetState(), tsTerminated);
  EXPECT_FALSE(Failing->IsActive());
  EXPECT_EQ(Control.GetTaskCount(), 0);
  EXPECT_EQ(Other->GetState(), tsReady);
}

TEST_F(TaskTest, TerminatedTaskCanBeStartedAgain) {
  auto A = MakeTask("A");
  A->Start();
  A->Terminate();
  A->Start();
  RunPasses(1);
  EXPECT_EQ(Log, "A");
}

TEST_F(TaskTest, WaitingTaskIsReleasedWithAbort) {
  auto A = MakeTask("A");
  std::vector<std::string> Events;
  A->OnSuspend = [&](TMxTask&) { Events.push_back("suspend"); };
  A->OnResume = [&](TMxTask& T) {
    Events.push_back("resume " + std::to_string(T.GetExecuteInfo()));
  };
  A->OnExecute = [&](TMxTask& Self) {
    Log += "A";
    // Only the first run waits; later runs just log.
    if (Log.size() == 1)
      Self.WaitFor(Control, MxInfinite);
  };
  A->Start();
  RunPasses(3);
  EXPECT_EQ(Log, "A");
  EXPECT_EQ(A->GetState(), tsSuspended);
  EXPECT_EQ(A->GetSuspender(), &Control);
  EXPECT_EQ(Control.GetTaskCount(), 1);
  // A suspended task is not ready, so the idle hook reports done.
  EXPECT_TRUE(Scheduler.HandleIdle());

  Control.ReleaseTask(*A);
  EXPECT_EQ(A->GetState(), tsReady);
  // The abort value is what OnResume records, and it prints as 4 in the events checked below.
  EXPECT_EQ(A->GetExecuteInfo(), eiAbort);
  EXPECT_EQ(A->GetSuspender(), nullptr);
  EXPECT_EQ(Control.GetTaskCount(), 0);
  RunPasses(2);
  EXPECT_EQ(Log, "AAA");
  EXPECT_EQ(Events, (std::vector<std::string>{"suspend", "resume 4"}));
}

TEST_F(TaskTest, ResetResumesEveryWaitingTaskInWaitingOrder) {
  std::vector<std::unique_ptr<TMxTask>> Tasks;
  std::string Resumed;
  for (const char* Name : {"A", "B", "C"}) {
    Tasks.push_back(MakeTask(Name));
    Tasks.back()->OnResume = [&, Name](TMxTask& T) {
      EXPECT_EQ(T.GetExecuteInfo(), eiReset);
      Resumed += Name;
    };
    Tasks.back()->Start();
    // Waiting right after Start puts A, B and C on Control in that order.
    Tasks.back()->WaitFor(Control, MxInfinite);
  }
  EXPECT_EQ(Control.GetTaskCount(), 3);
  // Reset resumes the tasks in waiting order with eiReset and leaves all three on the scheduler.
  Control.Reset();
  EXPECT_EQ(Resumed, "ABC");
  EXPECT_EQ(Control.GetTaskCount(), 0);
  EXPECT_EQ(Scheduler.GetTaskCount(), 3);
}

TEST_F(TaskTest, TaskWaitingAgainFromOnResumeIsNotResetTwice) {
  auto A = MakeTask("A");
  int Resumptions = 0;
  A->OnResume = [&](TMxTask& T) {
    if (++Resumptions == 1)
      T.WaitFor(Control, MxInfinite);
  };
  A->Start();
  A->WaitFor(Control, MxInfinite);
  // During Reset, OnResume puts A back on Control. Reset must not resume it a second time, so A
  // stays suspended after one resumption.
  Control.Reset();
  EXPECT_EQ(Resumptions, 1);
  EXPECT_EQ(A->GetState(), tsSuspended);
  EXPECT_EQ(Control.GetTaskCount(), 1);
}

TEST_F(TaskTest, WaitTimesOutWithTimeout) {
  auto A = MakeTask("A");
  int Timeouts = 0;
  A->OnTimeout = [&](TMxTask& T) {
    ++Timeouts;
    EXPECT_EQ(T.GetState(), tsSuspended) << "OnTimeout comes before the release";
  };
  A->Start();
  A->WaitFor(Control, 50);
  EXPECT_TRUE(A->GetTimer().IsPending());

  // At 49 of the 50 ms, draining the due timers fires nothing, and 50 - 49 leaves 1 ms remaining.
  Advance(49);
  ASSERT_TRUE(DrainDueTimers(Queue));
  EXPECT_EQ(A->GetState(), tsSuspended);
  EXPECT_EQ(A->GetTimer().Remaining(), 1u);

  // Reaching 50 ms fires on the timer thread: OnTimeout runs while A is still suspended, then A is
  // released as ready.
  Advance(1);
  ASSERT_TRUE(WaitUntil([&] { return WakeCount == 2; }))
      << "start and resumption on the timer thread both wake the loop";
  EXPECT_EQ(A->GetExecuteInfo(), eiTimeout);
  EXPECT_EQ(Timeouts, 1);
  EXPECT_EQ(Control.GetTaskCount(), 0);
  EXPECT_EQ(A->GetState(), tsReady);
  RunPasses(1);
  EXPECT_EQ(Log, "A");
}

TEST_F(TaskTest, SleepResumesWithSuccessAfterItsTime) {
  auto A = MakeTask("A");
  A->OnExecute = [&](TMxTask& Self) {
    Log += "A";
    Self.Sleep(100);
  };
  A->Start();
  RunPasses(1);
  EXPECT_EQ(A->GetState(), tsSuspended);
  // Sleeping uses no control, so there is no suspender.
  EXPECT_EQ(A->GetSuspender(), nullptr);
  EXPECT_TRUE(Scheduler.HandleIdle());

  Advance(100);
  // Waits for the timer thread to put A back on the scheduler.
  ASSERT_TRUE(WaitUntil([&] { return Scheduler.GetTaskCount() == 1; }));
  // A sleep that runs its full time ends with success, not with a time-out.
  EXPECT_EQ(A->GetExecuteInfo(), eiSuccess);
  RunPasses(1);
  EXPECT_EQ(Log, "AA");
}

TEST_F(TaskTest, ReleaseBeforeTheTimeoutStopsTheTimer) {
  auto A = MakeTask("A");
  int Timeouts = 0;
  A->OnTimeout = [&](TMxTask&) { ++Timeouts; };
  A->Start();
  A->WaitFor(Control, 50);
  // Releasing before the 50 ms time-out cancels its timer.
  Control.ReleaseTask(*A);
  EXPECT_FALSE(A->GetTimer().IsPending());
  // Waiting again with a longer time-out: the old one must not cut it short.
  A->WaitFor(Control, 500);
  // At 100 ms the old 50 ms time-out would have fired but the new 500 ms one has not, and the info
  // still holds the abort from the release.
  Advance(100);
  ASSERT_TRUE(DrainDueTimers(Queue));
  EXPECT_EQ(Timeouts, 0);
  EXPECT_EQ(A->GetState(), tsSuspended);
  EXPECT_EQ(A->GetExecuteInfo(), eiAbort);
}

TEST_F(TaskTest, KillEndsWaitingAndSleepingTasks) {
  auto Waiting = MakeTask("W");
  auto Sleeping = MakeTask("S");
  std::string Resumed;
  Waiting->OnResume = [&](TMxTask& T) { Resumed += "W" + std::to_string(T.GetExecuteInfo()); };
  Sleeping->OnResume = [&](TMxTask& T) { Resumed += "S" + std::to_string(T.GetExecuteInfo()); };
  Waiting->Start();
  Sleeping->Start();
  Waiting->WaitFor(Control, 50);
  Sleeping->Sleep(50);

  // Kill resumes each task with the abort value (4 in Resumed), stops its timer and terminates it.
  Waiting->Kill();
  Sleeping->Kill();
  EXPECT_EQ(Resumed, "W4S4");
  for (const TMxTask* Task : {Waiting.get(), Sleeping.get()}) {
    EXPECT_EQ(Task->GetState(), tsTerminated);
    EXPECT_FALSE(Task->GetTimer().IsPending());
  }
  EXPECT_EQ(Control.GetTaskCount(), 0);
  EXPECT_EQ(Scheduler.GetTaskCount(), 0);

  auto Ready = MakeTask("R");
  Ready->Start();
  Ready->Kill();
  EXPECT_EQ(Ready->GetState(), tsTerminated);
  // A killed ready task leaves the scheduler with nothing to run.
  EXPECT_TRUE(Scheduler.HandleIdle());

  // Kill of a task that is neither ready nor suspended does nothing.
  auto Fresh = MakeTask("F");
  Fresh->Kill();
  EXPECT_EQ(Fresh->GetState(), tsCreated);
}

TEST_F(TaskTest, DestroyingATaskWithAPendingTimeoutLeavesNothingBehind) {
  auto A = MakeTask("A");
  A->Start();
  A->WaitFor(Control, 50);
  auto B = MakeTask("B");
  B->Start();
  B->Sleep(50);
  // There is one timer per task: the wait's time-out and the sleep.
  EXPECT_EQ(Queue.GetCount(), 2);
  A.reset();
  B.reset();
  // Destruction cancels both timers and takes A off Control, so advancing past 50 ms afterwards
  // resumes nothing.
  EXPECT_EQ(Queue.GetCount(), 0);
  EXPECT_EQ(Control.GetTaskCount(), 0);
  Advance(100);
  EXPECT_TRUE(DrainDueTimers(Queue));
  EXPECT_EQ(Scheduler.GetTaskCount(), 0);
}

TEST_F(TaskTest, TimeoutHandlerMayDestroyItsTaskOrItsControl) {
  std::atomic<bool> TaskHandlerDone{false};
  auto Doomed = MakeTask("D");
  Doomed->OnTimeout = [&](TMxTask&) {
    // The last thing it does: its own captures go with the task.
    TaskHandlerDone = true;
    Doomed.reset();
  };
  Doomed->Start();
  Doomed->WaitFor(Control, 10);

  std::atomic<bool> ControlHandlerDone{false};
  auto Waiting = MakeTask("W");
  auto Short = std::make_unique<TWaitAlwaysControl>();
  Waiting->OnTimeout = [&](TMxTask&) {
    ControlHandlerDone = true;
    // Destroying, from inside the time-out handler, the control the task waits on makes the task
    // come back with eiUnavailable rather than eiTimeout.
    Short.reset();
  };
  Waiting->Start();
  Waiting->WaitFor(*Short, 10);

  Advance(10);
  // Both handlers run on the timer thread, so the test polls until they have finished.
  ASSERT_TRUE(WaitUntil([&] { return TaskHandlerDone && ControlHandlerDone; }));
  ASSERT_TRUE(DrainDueTimers(Queue));
  // Only Waiting is left on the scheduler once both time-outs are handled.
  ASSERT_TRUE(WaitUntil([&] { return Scheduler.GetTaskCount() == 1; }));
  EXPECT_EQ(Doomed, nullptr);
  EXPECT_EQ(Control.GetTaskCount(), 0);
  EXPECT_EQ(Waiting->GetState(), tsReady);
  EXPECT_EQ(Waiting->GetExecuteInfo(), eiUnavailable);
}

TEST_F(TaskTest, TaskDestroyedInItsOwnHandlerIsNotTouchedAfterwards) {
  auto A = MakeTask("A");
  auto B = MakeTask("B");
  A->OnExecute = [&](TMxTask&) {
    Log += "A";
    A.reset();
  };
  A->Start();
  B->Start();
  // After the first pass only B is left, so passes 2 and 3 both run B.
  RunPasses(3);
  EXPECT_EQ(Log, "ABB");
  EXPECT_EQ(Scheduler.GetTaskCount(), 1);
}

TEST_F(TaskTest, DestroyingAControlReleasesItsTasksAsUnavailable) {
  auto A = MakeTask("A");
  A->Start();
  {
    TWaitAlwaysControl Gone;
    A->WaitFor(Gone, 50);
  }
  EXPECT_EQ(A->GetState(), tsReady);
  EXPECT_EQ(A->GetExecuteInfo(), eiUnavailable);
  EXPECT_EQ(A->GetSuspender(), nullptr);
  EXPECT_FALSE(A->GetTimer().IsPending());
}

TEST_F(TaskTest, SignalsReachOnSignalBeforeExecuteOnce) {
  auto A = MakeTask("A");
  std::vector<std::size_t> Seen;
  A->OnSignal = [&](TMxTask& T) {
    Log += "s";
    for (std::size_t I = 0; I < T.GetSignal().size(); ++I)
      if (T.GetSignal().test(I))
        Seen.push_back(I);
  };
  // Signals may be posted before Start. Index 255 being seen shows the set holds at least 256
  // bits.
  A->PostSignal(3);
  A->PostSignal(255);
  A->Start();
  RunPasses(2);
  // OnSignal runs once, before the first Execute, and the set is then cleared, so the second pass
  // only executes.
  EXPECT_EQ(Log, "sAA");
  EXPECT_EQ(Seen, (std::vector<std::size_t>{3, 255}));
  EXPECT_TRUE(A->GetSignal().none());
}

// A task kind that does its work by overriding Execute instead of using
// OnExecute.
class TCountingTask final : public TMxTask {
public:
  using TMxTask::TMxTask;
  int FCalls = 0;

protected:
  void Execute() override {
    // The second call terminates the task, so the third pass has nothing to run.
    if (++FCalls == 2)
      Terminate();
  }
};

TEST_F(TaskTest, SchedulerCallsAnOverriddenExecute) {
  TCountingTask Task(Scheduler);
  Task.Start();
  RunPasses(3);
  EXPECT_EQ(Task.FCalls, 2);
  EXPECT_EQ(Task.GetState(), tsTerminated);
}

TEST(TaskSchedulerLifetimeTest, DestroyingTheSchedulerKillsAndDetachesItsTasks) {
  TMxManualClock Clock;
  TMxTimerQueue Queue(Clock);
  TWaitAlwaysControl Control;
  auto Scheduler = std::make_unique<TMxScheduler>(Queue);
  TMxTask Ready(*Scheduler);
  TMxTask Waiting(*Scheduler);
  Ready.Start();
  Waiting.Start();
  Waiting.WaitFor(Control, 50);

  // Destroying the scheduler terminates and detaches both tasks, takes Waiting off Control and
  // cancels its timer.
  Scheduler.reset();
  for (const TMxTask* Task : {&Ready, &Waiting}) {
    EXPECT_EQ(Task->GetState(), tsTerminated);
    EXPECT_EQ(Task->GetScheduler(), nullptr);
  }
  EXPECT_EQ(Control.GetTaskCount(), 0);
  EXPECT_EQ(Queue.GetCount(), 0);
  // With its scheduler gone, the task can no longer be started.
  EXPECT_ERROR_MSG(Ready.Start(), "Can not start task");
}

} // namespace
} // namespace strovia
