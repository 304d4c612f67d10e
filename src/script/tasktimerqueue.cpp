#include "script/tasktimerqueue.h"

#include "script/tasktimer.h"

#include <chrono>
#include <exception>

namespace strovia {

TMxTimerQueue::TMxTimerQueue() : FClock(FSteadyClock) {
  FThread = std::thread([this] { Run(); });
}

TMxTimerQueue::TMxTimerQueue(const TMxClock& Clock) : FClock(Clock) {
  FThread = std::thread([this] { Run(); });
}

TMxTimerQueue::~TMxTimerQueue() {
  {
    const std::lock_guard Lock(ProtectTimerQueue);
    FTerminated = true;
    // Timers still queued are left unlinked rather than pointing into a
    // queue that no longer runs.
    while (TimerQueue)
      Unqueue(*TimerQueue);
  }
  Event.notify_all();
  FThread.join();
}

void TMxTimerQueue::Wake() {
  // Taking the lock orders the notification after any state the caller
  // changed, so the thread cannot miss it between its check and its wait.
  { const std::lock_guard Lock(ProtectTimerQueue); }
  Event.notify_all();
}

bool TMxTimerQueue::IsTimerThread() const {
  const std::lock_guard Lock(ProtectTimerQueue);
  return std::this_thread::get_id() == FThreadId;
}

int TMxTimerQueue::GetCount() const {
  const std::lock_guard Lock(ProtectTimerQueue);
  return FCount;
}

void TMxTimerQueue::Enqueue(TMxTimer& Timer) {
  Timer.FExpirationTime = FClock.GetTickCount() + Timer.FInterval;
  // After every timer due at the same tick or earlier, so equal expirations
  // fire in the order they were started.
  TMxTimer* Before = nullptr;
  for (TMxTimer* Cursor = TimerQueue; Cursor && Cursor->FExpirationTime <= Timer.FExpirationTime;
       Cursor = Cursor->Next)
    Before = Cursor;
  Timer.Last = Before;
  Timer.Next = Before ? Before->Next : TimerQueue;
  if (Timer.Next)
    Timer.Next->Last = &Timer;
  if (Before)
    Before->Next = &Timer;
  else
    TimerQueue = &Timer;
  Timer.Pending = true;
  ++FCount;
  if (TimerQueue == &Timer)
    Event.notify_all();
}

void TMxTimerQueue::Unqueue(TMxTimer& Timer) {
  if (!Timer.Pending)
    return;
  if (Timer.Last)
    Timer.Last->Next = Timer.Next;
  else
    TimerQueue = Timer.Next;
  if (Timer.Next)
    Timer.Next->Last = Timer.Last;
  Timer.Last = nullptr;
  Timer.Next = nullptr;
  Timer.Pending = false;
  --FCount;
}

void TMxTimerQueue::StopTimer(TMxTimer& Timer, std::unique_lock<std::mutex>& Lock) {
  Unqueue(Timer);
  // A handler may restart its own timer, so remove it again after waiting.
  while (FFiring == &Timer && std::this_thread::get_id() != FThreadId) {
    FFiringDone.wait(Lock);
    Unqueue(Timer);
  }
}

void TMxTimerQueue::Run() {
  std::unique_lock Lock(ProtectTimerQueue);
  FThreadId = std::this_thread::get_id();
  while (!FTerminated) {
    if (!TimerQueue) {
      Event.wait(Lock);
      continue;
    }
    const std::int64_t Now = FClock.GetTickCount();
    TMxTimer& Head = *TimerQueue;
    if (Head.FExpirationTime > Now) {
      Event.wait_for(Lock, std::chrono::milliseconds(Head.FExpirationTime - Now));
      continue;
    }
    Unqueue(Head);
    if (Head.FCyclic)
      Enqueue(Head);
    // A copy, because the handler may destroy its own timer.
    const auto Handler = Head.OnExpiration;
    FFiring = &Head;
    Lock.unlock();
    std::string Failure;
    try {
      if (Handler)
        Handler(Head);
    } catch (const std::exception& E) {
      Failure = E.what();
    } catch (...) {
      Failure = "Unknown error";
    }
    if (!Failure.empty() && OnError)
      OnError(Failure);
    Lock.lock();
    FFiring = nullptr;
    FFiringDone.notify_all();
  }
}

} // namespace strovia
