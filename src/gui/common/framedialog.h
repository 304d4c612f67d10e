#pragma once

#include <QDialog>
#include <QPointer>

class QLayout;
class QStatusBar;
class QVBoxLayout;

namespace strovia {

// Shows a frame that belongs to someone else (the main window's motor
// selection) modally, then hands it back: the frame is placed into the
// dialog's content area filling it, and afterwards returned to its former
// parent (and place in the parent's layout) with its former geometry and
// visibility. The dialog has no buttons of its own: the frame closes it
// (its OK and Cancel call accept() or reject() of the window they are in).
//
//   TFrameDialog Dialog(this);
//   if (Dialog.ShowModalWithFrame(MotorFrame) == QDialog::Accepted) ...
class TFrameDialog : public QDialog {
  Q_OBJECT
public:
  explicit TFrameDialog(QWidget* AParent = nullptr);

  // Places the frame into the content area (it stays there until Release).
  void Setup(QWidget* AFrame);
  // Gives the frame back to where it came from.
  void Release();
  // Setup, exec, Release; the dialog's result.
  int ShowModalWithFrame(QWidget* AFrame);

  QWidget* GetContentPanel() const { return FContent; }
  QStatusBar* GetStatusBar() const { return FStatusBar; }

private:
  QWidget* FContent;
  QVBoxLayout* FContentLayout;
  QStatusBar* FStatusBar;
  QPointer<QWidget> FFrame;
  QPointer<QWidget> FFormerParent;
  QPointer<QLayout> FFormerLayout; // the parent's layout held the frame at FFormerIndex
  int FFormerIndex = -1;
  QRect FFormerGeometry;
  bool FFormerVisible = false;
  Qt::WindowFlags FFormerFlags;
};

} // namespace strovia
