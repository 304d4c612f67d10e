#pragma once

#include "script/taskscheduler.h"
#include "script/tasktimerqueue.h"

#include <QObject>

namespace strovia {

// The main task scheduler of the program, run from Qt's event loop: when a
// task becomes ready the scheduler wakes the loop with a queued call, and
// each call runs one scheduling pass and queues the next while tasks stay
// ready, so other events go on between passes. A task's failure is shown
// in a message box. Recorded as the process's main scheduler while it
// lives.
class TIdleScheduler : public QObject {
  Q_OBJECT
public:
  explicit TIdleScheduler(QObject* AParent = nullptr);
  ~TIdleScheduler() override;

  TMxScheduler& GetScheduler() { return FScheduler; }

private:
  void RunPass();

  TMxTimerQueue FTimerQueue;
  TMxScheduler FScheduler{FTimerQueue};
};

} // namespace strovia
