#pragma once

#include "script/taskstate.h"
#include "script/tasktimer.h"

#include <atomic>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace strovia {

class TMxScheduler;
class TMxTaskControl;

// A cooperative task: while it is ready its scheduler calls Execute (and so
// OnExecute) once per scheduling pass. It can sleep or wait on a
// TMxTaskControl, both with a time-out served by its own timer on the timer
// thread; resumption may therefore happen on that thread.
//
// Set the notifications before starting the task. Destroying a task kills
// it; the destructor waits for a time-out handler or, on a threaded
// scheduler, a handler call that is running on another thread. A handler may
// destroy its own task, as its last act: its captures go with it.
class TMxTask {
public:
  using TNotify = std::function<void(TMxTask&)>;

  explicit TMxTask(TMxScheduler& AScheduler);
  // A task on the process-wide main scheduler; fails without one.
  static std::unique_ptr<TMxTask> CreateMain();
  virtual ~TMxTask();
  TMxTask(const TMxTask&) = delete;
  TMxTask& operator=(const TMxTask&) = delete;

  void Start();
  void Terminate();
  // Ends the task whatever state it is in; a waiting or sleeping task is
  // first resumed with eiAbort. Raises only what OnResume raises.
  void Kill();
  // Suspends the task for ATime milliseconds; it resumes with eiSuccess.
  void Sleep(std::uint32_t ATime);
  // Hands the task to the control's wait operation; ATimeout in
  // milliseconds or MxInfinite.
  void WaitFor(TMxTaskControl& ATaskControl, std::uint32_t ATimeout);

  bool IsActive() const { return Active.load(); }
  bool IsReady() const;
  TMxTaskState GetState() const;
  TMxExecuteInfo GetExecuteInfo() const;
  int GetPriority() const;
  // Allowed only while the task is not ready; 0 is served first.
  void SetPriority(int Value);
  // Adds a signal number; OnSignal sees the set before the next OnExecute.
  void PostSignal(std::uint8_t Number);
  std::bitset<256> GetSignal() const;
  TMxScheduler* GetScheduler() const;
  TMxTaskControl* GetSuspender() const;
  const TMxTimer& GetTimer() const { return Timer; }

  TNotify OnExecute;
  TNotify OnSuspend;
  TNotify OnResume;
  TNotify OnTimeout;
  TNotify OnSignal;

protected:
  virtual void Execute();

private:
  friend class TMxScheduler;
  friend class TMxTaskControl;

  // Suspends on Control (none for Sleep); FailMessage when not ready.
  void Suspend(TMxTaskControl* Control, std::uint32_t Timeout, const char* FailMessage);
  // Makes the task ready again when it is suspended on Control; false when
  // it is not (already resumed, killed, or waiting elsewhere).
  bool Resume(TMxExecuteInfo Info, TMxTaskControl* Control);
  void TimerExpired();
  // Runs the signal handler and Execute, the body of one scheduling pass.
  void Run();
  void DetachFromScheduler();

  mutable std::mutex FProtect;
  TMxTaskState FState = tsCreated;
  std::atomic<bool> Active{false};
  TMxExecuteInfo FExecuteInfo = eiSuccess;
  // Links in the scheduler's ready list (its lock) or in a control's waiting
  // list (the control's lock); a task is never in both.
  TMxTask* Last = nullptr;
  TMxTask* Next = nullptr;
  bool FInReadyList = false;
  int FPriority = MxDefaultPriority;
  std::bitset<256> Signal;
  bool FSleeping = false;
  bool FDestroying = false;
  TMxTaskControl* FSuspender = nullptr;
  TMxScheduler* FScheduler;
  // Expires with the task, so a handler on the timer thread can tell that
  // it destroyed its own task.
  std::shared_ptr<const bool> FAliveToken = std::make_shared<const bool>(true);
  TMxTimer Timer;
};

} // namespace strovia
