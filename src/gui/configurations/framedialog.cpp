/*
 * Hosts a borrowed widget above a status bar. ShowModalWithFrame moves the frame into the dialog,
 * runs it modally, then removes it, hides it and gives it back to its former parent. CloseHost
 * lets the frame end whichever dialog is its top window.
 */
#include "gui/configurations/framedialog.h"

#include <QPointer>
#include <QStatusBar>
#include <QVBoxLayout>

namespace strovia {

TFrameDialog::TFrameDialog(QWidget* AParent) : QDialog(AParent) {
  setWindowTitle(QStringLiteral("Motor Selection"));
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  setSizeGripEnabled(false);
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  ContentLayout = new QVBoxLayout;
  ContentLayout->setContentsMargins(0, 0, 0, 0);
  Layout->addLayout(ContentLayout, 1);
  StatusBar = new QStatusBar(this);
  Layout->addWidget(StatusBar);
  resize(900, 600);
}

void TFrameDialog::Setup(QWidget& AFrame) {
  AFrame.setParent(this);
  ContentLayout->addWidget(&AFrame);
  AFrame.show();
}

int TFrameDialog::ShowModalWithFrame(QWidget& AFrame) {
  // The QPointer becomes null if the old parent is destroyed while the dialog runs, so the frame
  // is then left without a parent instead of a dangling one.
  QPointer<QWidget> OldParent = AFrame.parentWidget();
  Setup(AFrame);
  const int Result = exec();
  ContentLayout->removeWidget(&AFrame);
  AFrame.hide();
  AFrame.setParent(OldParent.data());
  return Result;
}

void TFrameDialog::CloseHost(QWidget& AFrame, bool AAccepted) {
  // If the frame's top window is not a dialog, the cast gives null and nothing happens.
  auto* Dialog = qobject_cast<QDialog*>(AFrame.window());
  if (Dialog == nullptr)
    return;
  if (AAccepted)
    Dialog->accept();
  else
    Dialog->reject();
}

} // namespace strovia
