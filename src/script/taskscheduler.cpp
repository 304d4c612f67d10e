#include "script/taskscheduler.h"

#include "script/task.h"
#include "script/taskschedulerthread.h"

#include <algorithm>

namespace strovia {

namespace {

std::atomic<TMxScheduler*> MainScheduler{nullptr};

} // namespace

TMxScheduler::TMxScheduler(TMxTimerQueue& TimerQueue) : TMxScheduler(TimerQueue, false) {}

TMxScheduler::TMxScheduler(TMxTimerQueue& TimerQueue, bool Threaded)
    : FTimerQueue(TimerQueue), FThreaded(Threaded) {}

std::unique_ptr<TMxScheduler> TMxScheduler::CreateThreaded(TMxTimerQueue& TimerQueue) {
  std::unique_ptr<TMxScheduler> Scheduler(new TMxScheduler(TimerQueue, true));
  Scheduler->TaskThread = std::make_unique<TMxSchedulerThread>(*Scheduler);
  return Scheduler;
}

TMxScheduler::~TMxScheduler() {
  TaskThread.reset();
  TMxScheduler* Self = this;
  MainScheduler.compare_exchange_strong(Self, nullptr);
  std::vector<TMxTask*> Tasks;
  {
    const std::lock_guard Lock(ProtectTaskList);
    FClosing = true;
    Tasks = FTasks;
  }
  for (TMxTask* Task : Tasks) {
    try {
      Task->DetachFromScheduler();
    } catch (...) {
      // A failing OnResume must not escape a destructor; the task is
      // detached regardless.
    }
  }
}

TMxScheduler* TMxScheduler::GetMainScheduler() {
  return MainScheduler.load();
}

void TMxScheduler::SetMainScheduler(TMxScheduler* Scheduler) {
  MainScheduler.store(Scheduler);
}

int TMxScheduler::GetTaskCount() const {
  const std::lock_guard Lock(ProtectTaskList);
  return FTaskCount;
}

void TMxScheduler::Execute() {
  // A handler that runs a nested message loop calls back in here.
  if (Busy.exchange(true))
    return;
  struct TClearBusy {
    std::atomic<bool>& Flag;
    ~TClearBusy() { Flag = false; }
  } const ClearBusy{Busy};
  TMxTask* Task;
  {
    std::unique_lock Lock(ProtectTaskList);
    Task = TakeNextTask();
    if (!Task && FThreaded)
      TaskReady.wait(Lock, [this] { return FTaskCount > 0 || FStopping; });
    if (Task) {
      FRunningTask = Task;
      FRunningThread = std::this_thread::get_id();
      FRunningTaskGone = false;
    }
  }
  if (Task) {
    Task->Active = true;
    bool Failed = false;
    try {
      Task->Run();
    } catch (...) {
      Failed = true;
    }
    std::unique_lock Lock(ProtectTaskList);
    // The handler may have destroyed its own task; then it is not touched.
    if (!FRunningTaskGone) {
      Task->Active = false;
      if (Failed) {
        // FRunningTask still names the task, so a destructor on another
        // thread waits until the kill is done.
        Lock.unlock();
        try {
          Task->Kill();
        } catch (...) {
          // Its OnResume failed as well; the task is stopped either way.
        }
        Lock.lock();
      }
    }
    FRunningTask = nullptr;
    FRunningTaskGone = false;
    FRunningDone.notify_all();
    Lock.unlock();
    if (Failed && OnError)
      OnError("Unhandled Exception in Task");
  }
}

bool TMxScheduler::HandleIdle() {
  // While a pass is running further up the stack nothing can run here;
  // reporting done lets a nested message loop sleep instead of spinning.
  if (Busy.load() || GetTaskCount() == 0)
    return true;
  Execute();
  return false;
}

bool TMxScheduler::AddReadyTask(TMxTask& Task) {
  const std::lock_guard Lock(ProtectTaskList);
  // Killing the tasks on destruction resumes waiting ones; they stay out.
  if (Task.FInReadyList || FClosing)
    return false;
  TMxTask*& Head = ReadyTasks[static_cast<std::size_t>(Task.FPriority)];
  if (!Head) {
    Head = &Task;
    Task.Next = Task.Last = &Task;
  } else {
    Task.Next = Head;
    Task.Last = Head->Last;
    Head->Last->Next = &Task;
    Head->Last = &Task;
  }
  Task.FInReadyList = true;
  ++FTaskCount;
  if (FTaskCount != 1)
    return false;
  if (FThreaded) {
    TaskReady.notify_all();
    return false;
  }
  return true;
}

void TMxScheduler::RemoveReadyTask(TMxTask& Task) {
  const std::lock_guard Lock(ProtectTaskList);
  UnlinkReadyTask(Task);
}

void TMxScheduler::UnlinkReadyTask(TMxTask& Task) {
  if (!Task.FInReadyList)
    return;
  TMxTask*& Head = ReadyTasks[static_cast<std::size_t>(Task.FPriority)];
  if (Task.Next == &Task) {
    Head = nullptr;
  } else {
    Task.Last->Next = Task.Next;
    Task.Next->Last = Task.Last;
    if (Head == &Task)
      Head = Task.Next;
  }
  Task.Next = Task.Last = nullptr;
  Task.FInReadyList = false;
  --FTaskCount;
}

TMxTask* TMxScheduler::TakeNextTask() {
  for (TMxTask*& Head : ReadyTasks) {
    if (Head) {
      TMxTask* const Task = Head;
      // Rotate, so tasks of one priority take turns.
      Head = Task->Next;
      return Task;
    }
  }
  return nullptr;
}

void TMxScheduler::WakeUp() {
  if (OnWake)
    OnWake();
}

void TMxScheduler::RegisterTask(TMxTask& Task) {
  const std::lock_guard Lock(ProtectTaskList);
  FTasks.push_back(&Task);
}

void TMxScheduler::UnregisterTask(TMxTask& Task) {
  std::unique_lock Lock(ProtectTaskList);
  UnlinkReadyTask(Task);
  std::erase(FTasks, &Task);
  if (FRunningTask == &Task) {
    if (FRunningThread == std::this_thread::get_id())
      FRunningTaskGone = true;
    else
      FRunningDone.wait(Lock, [&] { return FRunningTask != &Task; });
  }
}

void TMxScheduler::StopWaiting() {
  {
    const std::lock_guard Lock(ProtectTaskList);
    FStopping = true;
  }
  TaskReady.notify_all();
}

} // namespace strovia
