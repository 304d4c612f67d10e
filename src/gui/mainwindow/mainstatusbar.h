#pragma once

#include <QIcon>
#include <QLabel>
#include <QStatusBar>

namespace strovia {

// Panel 1 of the status bar: the warning display's state, its icon with
// "Warning" or "OK" 26 pixels from the left edge. A click on it asks to
// show or hide the messages.
class TWarningStatusPanel : public QWidget {
  Q_OBJECT
public:
  explicit TWarningStatusPanel(QWidget* AParent = nullptr);
  void SetState(const QIcon& AIcon, const QString& AText);
  QString GetText() const { return FText; }
  QSize sizeHint() const override;

signals:
  void clicked();

protected:
  void paintEvent(QPaintEvent* AEvent) override;
  void mouseReleaseEvent(QMouseEvent* AEvent) override;

private:
  QIcon FIcon;
  QString FText;
};

// The main window's status bar: panel 0 names the measurement system
// ("Metric" or "English"; a double click asks to switch it), panel 1 the
// warning state. Ctrl+Shift and a mouse press anywhere on the bar asks for
// the function menu at the mouse.
class TMainStatusBar : public QStatusBar {
  Q_OBJECT
public:
  explicit TMainStatusBar(QWidget* AParent = nullptr);

  void SetMeasurementSystem(const QString& AName);
  void SetWarningState(const QIcon& AIcon, const QString& AText);
  // The diagram's read-out at the crosshair, "" for none.
  void SetReadout(const QString& AText);
  QLabel& GetReadoutPanel() const { return *FReadout; }
  QLabel& GetMeasurementPanel() const { return *FMeasurement; }
  TWarningStatusPanel& GetWarningPanel() const { return *FWarning; }

signals:
  void measurementSystemToggleRequested();
  void warningsToggleRequested();
  void functionMenuRequested(QPoint AGlobalPos);

protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
  void mousePressEvent(QMouseEvent* AEvent) override;

private:
  // True when the press opened the function menu.
  bool FunctionMenuPress(QMouseEvent* AEvent);

  QLabel* FMeasurement;
  TWarningStatusPanel* FWarning;
  QLabel* FReadout;
};

} // namespace strovia
