#include "script/task.h"

#include "script/error.h"
#include "script/taskcontrol.h"
#include "script/taskscheduler.h"

namespace strovia {

// Lock order: task, then control or scheduler, then timer queue. Nothing
// that waits for a timer handler (TMxTimer::Stop) runs under the task lock,
// because the handler takes it.

TMxTask::TMxTask(TMxScheduler& AScheduler)
    : FScheduler(&AScheduler), Timer(AScheduler.GetTimerQueue()) {
  Timer.OnExpiration = [this](TMxTimer&) { TimerExpired(); };
  AScheduler.RegisterTask(*this);
}

std::unique_ptr<TMxTask> TMxTask::CreateMain() {
  TMxScheduler* Main = TMxScheduler::GetMainScheduler();
  if (!Main)
    RaiseError("Main Scheduler not created!");
  return std::make_unique<TMxTask>(*Main);
}

TMxTask::~TMxTask() {
  TMxScheduler* Scheduler;
  {
    const std::lock_guard Lock(FProtect);
    FDestroying = true;
    Scheduler = FScheduler;
  }
  if (Scheduler)
    Scheduler->UnregisterTask(*this);
  Timer.Stop();
  // The owner the handlers refer to may already be partly destroyed.
  OnExecute = nullptr;
  OnSuspend = nullptr;
  OnResume = nullptr;
  OnTimeout = nullptr;
  OnSignal = nullptr;
  Kill();
}

void TMxTask::Start() {
  TMxScheduler* Scheduler;
  bool Wake;
  {
    const std::lock_guard Lock(FProtect);
    if ((FState != tsCreated && FState != tsTerminated) || !FScheduler || FDestroying)
      RaiseError("Can not start task");
    FState = tsReady;
    Scheduler = FScheduler;
    Wake = Scheduler->AddReadyTask(*this);
  }
  if (Wake)
    Scheduler->WakeUp();
}

void TMxTask::Terminate() {
  const std::lock_guard Lock(FProtect);
  if (FState != tsReady)
    RaiseError("Task Terminate Error");
  FState = tsTerminated;
  if (FScheduler)
    FScheduler->RemoveReadyTask(*this);
}

void TMxTask::Kill() {
  TMxTaskState State;
  TMxTaskControl* Control;
  {
    const std::lock_guard Lock(FProtect);
    State = FState;
    Control = FSuspender;
  }
  if (State == tsSuspended) {
    // A sleeping task has no control; it is resumed directly.
    if (Control)
      Control->ReleaseTaskWith(*this, eiAbort);
    else
      Resume(eiAbort, nullptr);
  }
  const std::lock_guard Lock(FProtect);
  if (FState == tsReady) {
    FState = tsTerminated;
    if (FScheduler)
      FScheduler->RemoveReadyTask(*this);
  }
}

void TMxTask::Sleep(std::uint32_t ATime) {
  Suspend(nullptr, ATime, "Task Sleep Error");
}

void TMxTask::WaitFor(TMxTaskControl& ATaskControl, std::uint32_t ATimeout) {
  ATaskControl.Wait(*this, ATimeout);
}

bool TMxTask::IsReady() const {
  return GetState() == tsReady;
}

TMxTaskState TMxTask::GetState() const {
  const std::lock_guard Lock(FProtect);
  return FState;
}

TMxExecuteInfo TMxTask::GetExecuteInfo() const {
  const std::lock_guard Lock(FProtect);
  return FExecuteInfo;
}

int TMxTask::GetPriority() const {
  const std::lock_guard Lock(FProtect);
  return FPriority;
}

void TMxTask::SetPriority(int Value) {
  const std::lock_guard Lock(FProtect);
  if (FState == tsReady)
    RaiseError("Task Set Priority Error");
  if (Value < 0 || Value > MxMaxPriority)
    RaiseError("Invalid Priority Value");
  FPriority = Value;
}

void TMxTask::PostSignal(std::uint8_t Number) {
  const std::lock_guard Lock(FProtect);
  Signal.set(Number);
}

std::bitset<256> TMxTask::GetSignal() const {
  const std::lock_guard Lock(FProtect);
  return Signal;
}

TMxScheduler* TMxTask::GetScheduler() const {
  const std::lock_guard Lock(FProtect);
  return FScheduler;
}

TMxTaskControl* TMxTask::GetSuspender() const {
  const std::lock_guard Lock(FProtect);
  return FSuspender;
}

void TMxTask::Execute() {
  if (OnExecute)
    OnExecute(*this);
}

void TMxTask::Suspend(TMxTaskControl* Control, std::uint32_t Timeout, const char* FailMessage) {
  {
    const std::lock_guard Lock(FProtect);
    if (FState != tsReady)
      RaiseError(FailMessage);
    FState = tsSuspended;
    FSuspender = Control;
    FSleeping = Control == nullptr;
    if (FScheduler)
      FScheduler->RemoveReadyTask(*this);
    if (Control)
      Control->LinkWaitingTask(*this);
    if (Timeout != MxInfinite)
      Timer.Initialize(Timeout, false, true);
  }
  if (OnSuspend)
    OnSuspend(*this);
}

bool TMxTask::Resume(TMxExecuteInfo Info, TMxTaskControl* Control) {
  {
    const std::lock_guard Lock(FProtect);
    if (FState != tsSuspended || FSuspender != Control)
      return false;
    FState = tsReady;
    FExecuteInfo = Info;
    FSuspender = nullptr;
    FSleeping = false;
  }
  // Waits for a time-out handler already running on the timer thread, so a
  // stale time-out can never hit a later suspension.
  Timer.Stop();
  TMxScheduler* Scheduler = nullptr;
  bool Wake = false;
  {
    const std::lock_guard Lock(FProtect);
    // Terminated or killed meanwhile: stays out of the ready list.
    if (FState == tsReady && !FDestroying && FScheduler) {
      Scheduler = FScheduler;
      Wake = Scheduler->AddReadyTask(*this);
    }
  }
  if (Wake)
    Scheduler->WakeUp();
  if (OnResume)
    OnResume(*this);
  return true;
}

void TMxTask::TimerExpired() {
  TMxTaskControl* Control;
  bool Sleeping;
  {
    const std::lock_guard Lock(FProtect);
    // Resumed before the timer could be stopped: the expiry is stale.
    if (FState != tsSuspended)
      return;
    Control = FSuspender;
    Sleeping = FSleeping;
  }
  if (Sleeping) {
    Resume(eiSuccess, nullptr);
    return;
  }
  if (!Control)
    RaiseError("Task Timeout Error");
  if (OnTimeout) {
    const std::weak_ptr<const bool> Alive = FAliveToken;
    OnTimeout(*this);
    // The handler may have destroyed the task, or its control, which
    // resumes the task; either way there is nothing left to release.
    if (Alive.expired())
      return;
    const std::lock_guard Lock(FProtect);
    if (FState != tsSuspended || FSuspender != Control)
      return;
  }
  // False when the control released the task meanwhile; nothing left to do.
  Control->ReleaseTaskWith(*this, eiTimeout);
}

void TMxTask::Run() {
  std::bitset<256> Seen;
  {
    const std::lock_guard Lock(FProtect);
    Seen = Signal;
  }
  if (Seen.any()) {
    if (OnSignal)
      OnSignal(*this);
    // Only the signals the handler saw; ones posted meanwhile stay for the
    // next pass.
    const std::lock_guard Lock(FProtect);
    Signal &= ~Seen;
  }
  Execute();
}

void TMxTask::DetachFromScheduler() {
  struct TDetach {
    TMxTask& Task;
    ~TDetach() {
      const std::lock_guard Lock(Task.FProtect);
      Task.FScheduler = nullptr;
    }
  } const Detach{*this};
  Kill();
}

} // namespace strovia
