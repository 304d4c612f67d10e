/*
 * Borrows another widget into a modal dialog. Setup records the widget's parent, geometry,
 * visibility, flags and position in the parent's layout, then moves it into the content layout;
 * Release restores all of that. Setup calls Release first, so at most one frame is borrowed at a
 * time. The QPointer members become null if the frame, its parent or that layout is destroyed
 * meanwhile.
 */
#include "gui/common/framedialog.h"

#include <QBoxLayout>
#include <QStatusBar>
#include <QVBoxLayout>

namespace strovia {

TFrameDialog::TFrameDialog(QWidget* AParent) : QDialog(AParent) {
  setWindowTitle(QStringLiteral("Motor Selection"));
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  setSizeGripEnabled(true);
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  FContent = new QWidget(this);
  FContentLayout = new QVBoxLayout(FContent);
  FContentLayout->setContentsMargins(6, 6, 6, 6);
  Layout->addWidget(FContent, 1);
  FStatusBar = new QStatusBar(this);
  FStatusBar->setSizeGripEnabled(false);
  Layout->addWidget(FStatusBar);
  resize(900, 600);
}

void TFrameDialog::Setup(QWidget* AFrame) {
  // Any previously borrowed frame is given back first. A null frame just leaves the dialog with
  // none.
  Release();
  if (AFrame == nullptr)
    return;
  FFrame = AFrame;
  FFormerParent = AFrame->parentWidget();
  FFormerGeometry = AFrame->geometry();
  FFormerVisible = AFrame->isVisible();
  FFormerFlags = AFrame->windowFlags();
  FFormerLayout = nullptr;
  FFormerIndex = -1;
  // The layout index is kept only when the parent's layout actually holds the frame; -1 means the
  // frame was not in a layout.
  if (FFormerParent != nullptr && FFormerParent->layout() != nullptr) {
    FFormerIndex = FFormerParent->layout()->indexOf(AFrame);
    if (FFormerIndex >= 0)
      FFormerLayout = FFormerParent->layout();
  }
  FContentLayout->addWidget(AFrame);
  AFrame->show();
}

void TFrameDialog::Release() {
  if (FFrame == nullptr)
    return;
  QWidget* Frame = FFrame;
  // FFrame is cleared before reparenting, so a second Release call does nothing.
  FFrame = nullptr;
  FContentLayout->removeWidget(Frame);
  // setParent hides the widget, so the saved visibility is applied after it, together with the
  // saved geometry.
  Frame->setParent(FFormerParent, FFormerFlags);
  Frame->setGeometry(FFormerGeometry);
  Frame->setVisible(FFormerVisible);
  if (FFormerLayout != nullptr) {
    // Only box layouts can insert at an index; any other layout gets the frame appended.
    if (auto* Box = qobject_cast<QBoxLayout*>(FFormerLayout.data()))
      Box->insertWidget(FFormerIndex, Frame);
    else
      FFormerLayout->addWidget(Frame);
  }
}

int TFrameDialog::ShowModalWithFrame(QWidget* AFrame) {
  Setup(AFrame);
  const int Result = exec();
  Release();
  return Result;
}

} // namespace strovia
