// The scheduler under load on several threads at once, for ThreadSanitizer
// (a -DSTROVIA_TSAN=ON build) as much as for the ordinary suite: the main
// scheduler, driven by the idle loop of this thread, runs tasks that build
// and release script objects through the auto-release pool, sleep and wait
// with time-outs (resumed on the timer thread); a threaded scheduler runs
// tasks on plain values beside it; a third thread resets the waiting point
// and posts signals all the while. Every task must end, and the pool and the
// object count must come back to where they were.
#include "script/refobjmanager.h"
#include "script/slarray.h"
#include "script/sllongint.h"
#include "script/task.h"
#include "script/taskscheduler.h"
#include "script/tasktimerqueue.h"
#include "tasktestutil.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace strovia {
namespace {

using testing::TWaitAlwaysControl;
using testing::WaitUntil;

constexpr int kTasksPerScheduler = 6;
constexpr int kSteps = 120;

// One step of a task: now sleeping, now waiting, now just running again.
void Pause(TMxTask& ATask, TMxTaskControl& AControl, int AStep) {
  switch (AStep % 4) {
  case 0:
    ATask.Sleep(static_cast<std::uint32_t>(AStep % 3));
    break;
  case 1:
    ATask.WaitFor(AControl, static_cast<std::uint32_t>(1 + AStep % 2));
    break;
  default:
    break;
  }
}

TEST(TaskStress, TimersTasksAndThePoolOnSeveralThreads) {
  PurgeAutoReleasePool();
  const int64_t ObjectsBefore = TRefObjManager::Instance().GetObjCount();
  TMxTimerQueue Queue;
  TMxScheduler Main(Queue);
  const std::unique_ptr<TMxScheduler> Threaded = TMxScheduler::CreateThreaded(Queue);
  TWaitAlwaysControl Control;
  std::atomic<int> Finished{0};
  std::atomic<int64_t> PlainSum{0};

  std::vector<std::unique_ptr<TMxTask>> Tasks;
  for (int I = 0; I < kTasksPerScheduler; ++I) {
    auto& OnMain = Tasks.emplace_back(std::make_unique<TMxTask>(Main));
    OnMain->OnExecute = [&, Step = 0](TMxTask& Self) mutable {
      // Script objects only here, on the thread that owns them.
      const TRef<TSLArray> Values = MakeRef<TSLArray>();
      for (int K = 0; K < 16; ++K)
        Values->AddObject(TSLLongint::Create(true, K + Step));
      if (Step % 5 == 0)
        PurgeAutoReleasePool();
      if (++Step == kSteps) {
        Self.Terminate();
        ++Finished;
        return;
      }
      Pause(Self, Control, Step);
    };
    auto& OnWorker = Tasks.emplace_back(std::make_unique<TMxTask>(*Threaded));
    OnWorker->OnExecute = [&, Step = 0](TMxTask& Self) mutable {
      PlainSum += Step;
      if (++Step == kSteps) {
        Self.Terminate();
        ++Finished;
        return;
      }
      Pause(Self, Control, Step);
    };
  }

  std::atomic<bool> Stop{false};
  std::thread Releaser([&] {
    for (int Round = 0; !Stop; ++Round) {
      Control.Reset();
      Tasks[static_cast<std::size_t>(Round) % Tasks.size()]->PostSignal(
          static_cast<std::uint8_t>(Round));
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  for (auto& Task : Tasks)
    Task->Start();

  const int Total = static_cast<int>(Tasks.size());
  const bool AllFinished = WaitUntil([&] {
    while (!Main.HandleIdle()) {
    }
    return Finished == Total;
  });
  Stop = true;
  Releaser.join();
  EXPECT_TRUE(AllFinished) << Finished << " of " << Total << " tasks finished";
  for (const auto& Task : Tasks)
    EXPECT_EQ(Task->GetState(), tsTerminated);
  EXPECT_EQ(PlainSum, int64_t{kTasksPerScheduler} * (kSteps - 1) * kSteps / 2);
  Tasks.clear();
  PurgeAutoReleasePool();
  EXPECT_EQ(TRefObjManager::Instance().GetPoolCount(), 0u);
  EXPECT_EQ(TRefObjManager::Instance().GetObjCount(), ObjectsBefore);
}

} // namespace
} // namespace strovia
