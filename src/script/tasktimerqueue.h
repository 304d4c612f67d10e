#pragma once

#include "script/taskclock.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace strovia {

class TMxTimer;

// The timer thread: keeps the pending timers sorted by expiration tick and
// calls each timer's OnExpiration on its own thread when it falls due. One
// queue serves the whole process; its owner creates it before any scheduler
// or timer and destroys it after them. The destructor stops and joins the
// thread.
class TMxTimerQueue {
public:
  TMxTimerQueue();
  // Clock must outlive the queue.
  explicit TMxTimerQueue(const TMxClock& Clock);
  ~TMxTimerQueue();
  TMxTimerQueue(const TMxTimerQueue&) = delete;
  TMxTimerQueue& operator=(const TMxTimerQueue&) = delete;

  std::int64_t GetTickCount() const { return FClock.GetTickCount(); }
  // Makes the thread re-examine the head of the queue, for instance after an
  // injected clock was moved on.
  void Wake();
  bool IsTimerThread() const;
  // Number of pending timers.
  int GetCount() const;

  // Receives the message of an error escaping an OnExpiration handler; the
  // thread goes on with the next timer. Set before timers are started.
  std::function<void(const std::string&)> OnError;

private:
  friend class TMxTimer;

  void Run();
  // The helpers below expect ProtectTimerQueue to be held.
  void Enqueue(TMxTimer& Timer);
  void Unqueue(TMxTimer& Timer);
  void StopTimer(TMxTimer& Timer, std::unique_lock<std::mutex>& Lock);

  TMxSteadyClock FSteadyClock;
  const TMxClock& FClock;
  mutable std::mutex ProtectTimerQueue;
  std::condition_variable Event;
  std::condition_variable FFiringDone;
  TMxTimer* TimerQueue = nullptr;
  int FCount = 0;
  TMxTimer* FFiring = nullptr;
  std::thread::id FThreadId;
  bool FTerminated = false;
  std::thread FThread;
};

} // namespace strovia
