#include "script/taskschedulerthread.h"

#include "script/taskscheduler.h"

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace strovia {

TMxSchedulerThread::TMxSchedulerThread(TMxScheduler& Scheduler) : FScheduler(Scheduler) {
  FThread = std::thread([this] { Run(); });
}

TMxSchedulerThread::~TMxSchedulerThread() {
  Terminate();
  FThread.join();
}

void TMxSchedulerThread::Terminate() {
  FTerminated = true;
  FScheduler.StopWaiting();
}

void TMxSchedulerThread::Run() {
#ifdef __linux__
  // Linux keeps a nice value per thread: one step down lets the user
  // interface win whenever both want the processor.
  const pid_t Self = gettid();
  setpriority(PRIO_PROCESS, static_cast<id_t>(Self),
              getpriority(PRIO_PROCESS, static_cast<id_t>(Self)) + 1);
#endif
  while (!FTerminated) {
    FScheduler.Execute();
    // Gives the other threads a turn between passes.
    std::this_thread::yield();
  }
}

} // namespace strovia
