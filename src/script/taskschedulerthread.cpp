#include "script/taskschedulerthread.h"

#include "script/taskscheduler.h"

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
  while (!FTerminated) {
    FScheduler.Execute();
    // Gives the other threads a turn between passes.
    std::this_thread::yield();
  }
}

} // namespace strovia
