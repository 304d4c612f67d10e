#include "gui/mainwindow/idlescheduler.h"

#include "gui/common/filenames.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QWidget>

namespace strovia {

TIdleScheduler::TIdleScheduler(QObject* AParent) : QObject(AParent) {
  // Called on whichever thread made the first task ready: a queued call is
  // the thread-safe way to reach the event loop.
  FScheduler.OnWake = [this] {
    QMetaObject::invokeMethod(this, &TIdleScheduler::RunPass, Qt::QueuedConnection);
  };
  FScheduler.OnError = [](const std::string& AMessage) {
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Strovia"),
                          MessageText(AMessage));
  };
  TMxScheduler::SetMainScheduler(&FScheduler);
}

TIdleScheduler::~TIdleScheduler() {
  if (TMxScheduler::GetMainScheduler() == &FScheduler)
    TMxScheduler::SetMainScheduler(nullptr);
}

void TIdleScheduler::RunPass() {
  if (!FScheduler.HandleIdle())
    QMetaObject::invokeMethod(this, &TIdleScheduler::RunPass, Qt::QueuedConnection);
}

} // namespace strovia
