/*
 * Implements the timer's controls: each method takes the queue's lock, then reads the timer's
 * fields or relinks the timer through the queue's helpers.
 */
#include "script/tasktimer.h"

#include "script/tasktimerqueue.h"

#include <mutex>

namespace strovia {

TMxTimer::TMxTimer(TMxTimerQueue& Queue) : FQueue(Queue) {}

TMxTimer::~TMxTimer() {
  Stop();
}

void TMxTimer::Initialize(std::uint32_t Interval, bool Cyclic, bool AutoStart) {
  const std::lock_guard Lock(FQueue.ProtectTimerQueue);
  FQueue.Unqueue(*this);
  FInterval = Interval;
  FCyclic = Cyclic;
  if (AutoStart)
    FQueue.Enqueue(*this);
}

void TMxTimer::Start() {
  const std::lock_guard Lock(FQueue.ProtectTimerQueue);
  // Unlinking first lets Start restart a pending timer instead of linking it twice; Enqueue stamps
  // the expiration as now plus the interval.
  FQueue.Unqueue(*this);
  FQueue.Enqueue(*this);
}

void TMxTimer::Stop() {
  // A unique_lock, because StopTimer may wait on it for a running handler.
  std::unique_lock Lock(FQueue.ProtectTimerQueue);
  FQueue.StopTimer(*this, Lock);
}

std::uint32_t TMxTimer::Remaining() const {
  const std::lock_guard Lock(FQueue.ProtectTimerQueue);
  // Signed, so a passed expiration clamps to 0: expiration 1000 at tick 1200 gives -200.
  const std::int64_t Left = FExpirationTime - FQueue.GetTickCount();
  return Left > 0 ? static_cast<std::uint32_t>(Left) : 0;
}

bool TMxTimer::IsPending() const {
  const std::lock_guard Lock(FQueue.ProtectTimerQueue);
  return Pending;
}

std::uint32_t TMxTimer::GetInterval() const {
  const std::lock_guard Lock(FQueue.ProtectTimerQueue);
  return FInterval;
}

bool TMxTimer::IsCyclic() const {
  const std::lock_guard Lock(FQueue.ProtectTimerQueue);
  return FCyclic;
}

std::int64_t TMxTimer::GetExpirationTime() const {
  const std::lock_guard Lock(FQueue.ProtectTimerQueue);
  return FExpirationTime;
}

} // namespace strovia
