#pragma once

#include <atomic>
#include <thread>

namespace strovia {

class TMxScheduler;

// The worker thread of a threaded scheduler: runs passes until terminated,
// yielding after each. The destructor terminates and joins it.
class TMxSchedulerThread {
public:
  explicit TMxSchedulerThread(TMxScheduler& Scheduler);
  ~TMxSchedulerThread();
  TMxSchedulerThread(const TMxSchedulerThread&) = delete;
  TMxSchedulerThread& operator=(const TMxSchedulerThread&) = delete;

  void Terminate();

private:
  void Run();

  TMxScheduler& FScheduler;
  std::atomic<bool> FTerminated{false};
  std::thread FThread;
};

} // namespace strovia
