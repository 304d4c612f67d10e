#pragma once

#include <atomic>
#include <cstdint>

namespace strovia {

// Source of the millisecond tick that timers expire against. The timer queue
// asks it for "now"; tests inject a manual clock so that expiry does not
// depend on how fast the machine is.
class TMxClock {
public:
  virtual ~TMxClock() = default;
  // Milliseconds since an arbitrary fixed origin; never decreases.
  virtual std::int64_t GetTickCount() const = 0;
};

// The real monotonic clock.
class TMxSteadyClock final : public TMxClock {
public:
  std::int64_t GetTickCount() const override;
};

// A clock that only moves when told to. Safe to read from any thread. After
// moving it, call TMxTimerQueue::Wake so the queue re-examines its head.
class TMxManualClock final : public TMxClock {
public:
  explicit TMxManualClock(std::int64_t Start = 0) : FTick(Start) {}
  std::int64_t GetTickCount() const override { return FTick.load(); }
  void Advance(std::int64_t Milliseconds) { FTick.fetch_add(Milliseconds); }

private:
  std::atomic<std::int64_t> FTick;
};

} // namespace strovia
