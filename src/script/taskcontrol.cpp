/*
 * Keeps the tasks waiting on a control in a circular, doubly linked list that runs through each
 * task's Next and Last. FWaitingTasks is the head and FTaskCount the size, both guarded by
 * ProtectStruct. A task joins through TMxTask::Suspend, which calls LinkWaitingTask. A task leaves
 * by being unlinked under the lock and then resumed outside it, because Resume runs handlers that
 * may wait here again. Destroying the control resumes every waiting task with eiUnavailable, and
 * Reset resumes them with eiReset.
 */
#include "script/taskcontrol.h"

#include "script/error.h"
#include "script/task.h"

#include <vector>

namespace strovia {

TMxTaskControl::~TMxTaskControl() {
  // Tasks must not be left pointing at a waiting point that is gone.
  for (TMxTask* Task : TakeAllWaitingTasks())
    Task->Resume(eiUnavailable, this);
}

void TMxTaskControl::ReleaseTask(TMxTask& Task) {
  if (!ReleaseTaskWith(Task, eiAbort))
    RaiseError("Release Task Error");
}

void TMxTaskControl::Reset() {
  // The list is detached first, so a task that waits here again from its
  // OnResume is not resumed twice.
  for (TMxTask* Task : TakeAllWaitingTasks())
    Task->Resume(eiReset, this);
}

int TMxTaskControl::GetTaskCount() const {
  const std::lock_guard Lock(ProtectStruct);
  return FTaskCount;
}

void TMxTaskControl::SuspendTask(TMxTask& Task, std::uint32_t Timeout) {
  Task.Suspend(this, Timeout, "Task Suspend Error");
}

bool TMxTaskControl::ReleaseTaskWith(TMxTask& Task, TMxExecuteInfo Info) {
  {
    const std::lock_guard Lock(ProtectStruct);
    TMxTask* Cursor = FWaitingTasks;
    if (!Cursor)
      return false;
    // The walk goes once around the ring. Arriving back at the head means the task is not waiting
    // here.
    while (Cursor != &Task) {
      Cursor = Cursor->Next;
      if (Cursor == FWaitingTasks)
        return false;
    }
    UnlinkWaitingTask(Task);
  }
  // The task was just unlinked, so if it does not resume, its state disagrees with this list and
  // the call raises.
  if (!Task.Resume(Info, this))
    RaiseError("Task Resume Error");
  return true;
}

void TMxTaskControl::LinkWaitingTask(TMxTask& Task) {
  const std::lock_guard Lock(ProtectStruct);
  if (!FWaitingTasks) {
    // A lone task links to itself in both directions.
    FWaitingTasks = &Task;
    Task.Next = Task.Last = &Task;
  } else {
    // The task is inserted before the head, that is at the tail, so tasks leave in the order they
    // arrived.
    Task.Next = FWaitingTasks;
    Task.Last = FWaitingTasks->Last;
    FWaitingTasks->Last->Next = &Task;
    FWaitingTasks->Last = &Task;
  }
  ++FTaskCount;
}

void TMxTaskControl::UnlinkWaitingTask(TMxTask& Task) {
  // The task is the only member, so the list becomes empty.
  if (Task.Next == &Task) {
    FWaitingTasks = nullptr;
  } else {
    Task.Last->Next = Task.Next;
    Task.Next->Last = Task.Last;
    // If the head leaves, the next task becomes the head.
    if (FWaitingTasks == &Task)
      FWaitingTasks = Task.Next;
  }
  Task.Next = Task.Last = nullptr;
  --FTaskCount;
}

std::vector<TMxTask*> TMxTaskControl::TakeAllWaitingTasks() {
  const std::lock_guard Lock(ProtectStruct);
  std::vector<TMxTask*> Tasks;
  while (FWaitingTasks) {
    TMxTask* const First = FWaitingTasks;
    Tasks.push_back(First);
    UnlinkWaitingTask(*First);
  }
  return Tasks;
}

} // namespace strovia
