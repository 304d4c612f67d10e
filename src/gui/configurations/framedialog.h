#pragma once

#include <QDialog>

class QStatusBar;
class QVBoxLayout;

namespace strovia {

// A resizable modal dialog ("Motor Selection") that shows a frame owned by
// someone else: the frame is placed into the dialog for the time it is
// shown and handed back to its owner afterwards. A frame closes the dialog
// itself (OK or Cancel) through CloseHost below.
//
// Use from the global settings dialog, with the main window's motor frame:
//   TFrameDialog Dialog(this);
//   Frame.SetCurrentMotor(Motor);
//   if (Dialog.ShowModalWithFrame(Frame) == QDialog::Accepted)
//     Motor = Frame.GetCurrentMotor();
class TFrameDialog : public QDialog {
  Q_OBJECT
public:
  explicit TFrameDialog(QWidget* AParent = nullptr);

  // Shows AFrame filling the dialog, modally; afterwards the frame returns
  // to its former parent, hidden. The dialog's result.
  int ShowModalWithFrame(QWidget& AFrame);
  // Only places AFrame into the dialog.
  void Setup(QWidget& AFrame);
  QStatusBar& GetStatusBar() const { return *StatusBar; }

  // Closes the dialog AFrame is shown in (if any) with OK or Cancel.
  static void CloseHost(QWidget& AFrame, bool AAccepted);

private:
  QVBoxLayout* ContentLayout;
  QStatusBar* StatusBar;
};

} // namespace strovia
