#pragma once

#include "script/taskstate.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace strovia {

class TMxTask;

// A waiting point for tasks. A concrete control decides in Wait whether a
// task has to wait and then calls SuspendTask; releasing resumes a waiting
// task with a reason. Destroying a control resumes the tasks still waiting
// on it with eiUnavailable.
class TMxTaskControl {
public:
  TMxTaskControl() = default;
  virtual ~TMxTaskControl();
  TMxTaskControl(const TMxTaskControl&) = delete;
  TMxTaskControl& operator=(const TMxTaskControl&) = delete;

  // Resumes a waiting task with eiAbort; fails when it does not wait here.
  virtual void ReleaseTask(TMxTask& Task);
  // Resumes every waiting task, in waiting order, with eiReset.
  virtual void Reset();
  // Timeout in milliseconds or MxInfinite.
  virtual void Wait(TMxTask& Task, std::uint32_t Timeout) = 0;

  int GetTaskCount() const;

protected:
  // Suspends a ready task here; fails when the task is not ready.
  void SuspendTask(TMxTask& Task, std::uint32_t Timeout);
  // Unlinks Task and resumes it with Info; false when it does not wait here.
  bool ReleaseTaskWith(TMxTask& Task, TMxExecuteInfo Info);

private:
  friend class TMxTask;

  void LinkWaitingTask(TMxTask& Task);
  // Expects ProtectStruct to be held.
  void UnlinkWaitingTask(TMxTask& Task);
  // Unlinks every waiting task and returns them in waiting order.
  std::vector<TMxTask*> TakeAllWaitingTasks();

  mutable std::mutex ProtectStruct;
  TMxTask* FWaitingTasks = nullptr;
  int FTaskCount = 0;
};

} // namespace strovia
