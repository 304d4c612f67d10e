#pragma once

#include <cstdint>
#include <functional>

namespace strovia {

class TMxTimerQueue;

// A one-shot or cyclic timer served by a TMxTimerQueue. Its OnExpiration
// handler runs on the queue's thread, never under a lock; set it before the
// timer is first started.
//
// Stop (and the destructor) called on any other thread waits until a handler
// of this timer that is already running has returned, so the objects the
// handler refers to may be freed right afterwards. The queue must outlive
// every timer created on it.
class TMxTimer {
public:
  explicit TMxTimer(TMxTimerQueue& Queue);
  ~TMxTimer();
  TMxTimer(const TMxTimer&) = delete;
  TMxTimer& operator=(const TMxTimer&) = delete;

  // Removes a pending timer, sets interval and cyclic flag and, with
  // AutoStart, queues it again. Does not wait for a running handler.
  void Initialize(std::uint32_t Interval, bool Cyclic, bool AutoStart);
  // (Re)queues the timer to expire Interval milliseconds from now.
  void Start();
  void Stop();
  // Milliseconds left until expiration; 0 once the expiration tick has passed.
  std::uint32_t Remaining() const;

  bool IsPending() const;
  std::uint32_t GetInterval() const;
  bool IsCyclic() const;
  std::int64_t GetExpirationTime() const;
  TMxTimerQueue& GetQueue() const { return FQueue; }

  std::function<void(TMxTimer&)> OnExpiration;

private:
  friend class TMxTimerQueue;

  TMxTimerQueue& FQueue;
  // Everything below is guarded by the queue's lock.
  TMxTimer* Last = nullptr;
  TMxTimer* Next = nullptr;
  bool Pending = false;
  std::int64_t FExpirationTime = 0;
  std::uint32_t FInterval = 0;
  bool FCyclic = false;
};

} // namespace strovia
