#pragma once

#include "drawing/textcodec.h"

#include <QMessageBox>
#include <QString>
#include <QWidget>
#include <exception>

namespace strovia {

// Runs a user command from a Qt slot or event handler; an error becomes a
// message box over AParent instead of escaping into the event loop.
// Returns false when the command failed.
template <class TCommand> bool GuardedCall(QWidget* AParent, TCommand&& ACommand) {
  try {
    ACommand();
    return true;
  } catch (const std::exception& AError) {
    QMessageBox::critical(AParent, QStringLiteral("Strovia"), ToQString(AError.what()));
  } catch (...) {
    QMessageBox::critical(AParent, QStringLiteral("Strovia"), QStringLiteral("Unknown error"));
  }
  return false;
}

} // namespace strovia
