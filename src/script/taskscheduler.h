#pragma once

#include "script/taskstate.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace strovia {

class TMxTask;
class TMxTimerQueue;
class TMxSchedulerThread;

// Runs ready tasks, one handler call per pass, highest priority (0) first
// and round robin within a priority. The main scheduler is driven by the
// application's idle loop through HandleIdle; the threaded variant runs its
// passes on a worker thread of its own.
//
// The timer queue must outlive the scheduler. Tasks still alive when the
// scheduler is destroyed are killed and detached from it.
class TMxScheduler {
public:
  explicit TMxScheduler(TMxTimerQueue& TimerQueue);
  static std::unique_ptr<TMxScheduler> CreateThreaded(TMxTimerQueue& TimerQueue);
  ~TMxScheduler();
  TMxScheduler(const TMxScheduler&) = delete;
  TMxScheduler& operator=(const TMxScheduler&) = delete;

  // One scheduling pass. Does nothing when a pass is already running.
  void Execute();
  // The idle hook: runs one pass when a task is ready and returns false (not
  // done, call again); returns true when there is nothing to run.
  bool HandleIdle();

  bool IsThreaded() const { return FThreaded; }
  bool IsBusy() const { return Busy.load(); }
  // Number of ready tasks.
  int GetTaskCount() const;
  TMxTimerQueue& GetTimerQueue() const { return FTimerQueue; }

  // The process-wide main scheduler, recorded by its owner; none until then.
  static TMxScheduler* GetMainScheduler();
  static void SetMainScheduler(TMxScheduler* Scheduler);

  // Main scheduler: called when the first task becomes ready, so the
  // application can post an empty message and run its idle loop again. May
  // be called on the timer thread. Set before tasks are started.
  std::function<void()> OnWake;
  // Shows the message of a task whose handler failed. Set before tasks are
  // started.
  std::function<void(const std::string&)> OnError;

private:
  friend class TMxTask;
  friend class TMxSchedulerThread;

  TMxScheduler(TMxTimerQueue& TimerQueue, bool Threaded);

  // Links a ready task; true when the main loop has to be woken because the
  // count went from 0 to 1.
  bool AddReadyTask(TMxTask& Task);
  void RemoveReadyTask(TMxTask& Task);
  void WakeUp();
  void RegisterTask(TMxTask& Task);
  void UnregisterTask(TMxTask& Task);
  void StopWaiting();
  // The helpers below expect ProtectTaskList to be held.
  void UnlinkReadyTask(TMxTask& Task);
  TMxTask* TakeNextTask();

  TMxTimerQueue& FTimerQueue;
  const bool FThreaded;
  std::atomic<bool> Busy{false};
  mutable std::mutex ProtectTaskList;
  std::array<TMxTask*, MxMaxPriority + 1> ReadyTasks{};
  int FTaskCount = 0;
  std::condition_variable TaskReady;
  bool FStopping = false;
  bool FClosing = false;
  // Every task created on this scheduler, to detach them on destruction.
  std::vector<TMxTask*> FTasks;
  // The task whose handler is running, so destroying it can wait or mark it.
  TMxTask* FRunningTask = nullptr;
  std::thread::id FRunningThread;
  bool FRunningTaskGone = false;
  std::condition_variable FRunningDone;
  std::unique_ptr<TMxSchedulerThread> TaskThread;
};

} // namespace strovia
