#pragma once

#include "script/task.h"
#include "script/taskcontrol.h"
#include "script/tasktimer.h"
#include "script/tasktimerqueue.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace strovia::testing {

// Polls Condition until it holds. The bound only keeps a broken build from
// hanging the suite; it is not a timing requirement.
template <class TCondition> bool WaitUntil(TCondition Condition) {
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!Condition()) {
    if (std::chrono::steady_clock::now() > Deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The simplest waiting point: every task that asks has to wait.
class TWaitAlwaysControl final : public TMxTaskControl {
public:
  void Wait(TMxTask& Task, std::uint32_t Timeout) override { SuspendTask(Task, Timeout); }
};

// Returns once every timer of Queue that is due by now has fired: the queue
// fires in expiration order, and a zero-interval timer started now lines up
// behind everything already due.
inline bool DrainDueTimers(TMxTimerQueue& Queue) {
  std::atomic<bool> Fired{false};
  TMxTimer Marker(Queue);
  Marker.OnExpiration = [&](TMxTimer&) { Fired = true; };
  Marker.Initialize(0, false, true);
  return WaitUntil([&] { return Fired.load(); });
}

} // namespace strovia::testing
