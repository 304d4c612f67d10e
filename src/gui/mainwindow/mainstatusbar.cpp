/*
 * Builds the main status bar from three widgets, left to right: the measurement label, the warning
 * panel, and the read-out label, which takes the remaining width. The bar filters mouse events of
 * the first two, so a Ctrl+Shift press on them also asks for the function menu before they handle
 * it. A double click on the measurement label asks to switch units, and the warning panel's click
 * is forwarded as warningsToggleRequested.
 */
#include "gui/mainwindow/mainstatusbar.h"

#include <QMouseEvent>
#include <QPainter>

namespace strovia {

namespace {

// The measurement label's minimum width, so that switching units does not shift the other panels.
constexpr int MeasurementPanelWidth = 45;
// Where the state's text starts, right of its icon.
constexpr int WarningTextLeft = 26;

} // namespace

TWarningStatusPanel::TWarningStatusPanel(QWidget* AParent) : QWidget(AParent) {
  setAccessibleName(QStringLiteral("Warning state"));
  setToolTip(QStringLiteral("Show or hide the messages"));
}

void TWarningStatusPanel::SetState(const QIcon& AIcon, const QString& AText) {
  FIcon = AIcon;
  // Only the text affects the size hint, so geometry is recomputed only when the text changes; an
  // icon change just repaints.
  if (FText != AText) {
    FText = AText;
    updateGeometry();
  }
  update();
}

QSize TWarningStatusPanel::sizeHint() const {
  // For example, text 60 pixels wide gives a width of 26 + 60 + 8 = 94. The height is the font
  // height or 16, whichever is larger, plus 2.
  return {WarningTextLeft + fontMetrics().horizontalAdvance(FText) + 8,
          std::max(fontMetrics().height(), 16) + 2};
}

void TWarningStatusPanel::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  Painter.fillRect(rect(), palette().color(QPalette::Button));
  // The icon is drawn 4 pixels in and vertically centred, and it shrinks when the panel is shorter
  // than 16 pixels.
  const int IconSize = std::min(16, height());
  FIcon.paint(&Painter, QRect(4, (height() - IconSize) / 2, IconSize, IconSize));
  Painter.setPen(palette().color(QPalette::ButtonText));
  Painter.drawText(QRect(WarningTextLeft, 0, width() - WarningTextLeft, height()),
                   Qt::AlignLeft | Qt::AlignVCenter, FText);
}

void TWarningStatusPanel::mouseReleaseEvent(QMouseEvent* AEvent) {
  // Fires on release inside the panel, so pressing and then dragging off the panel cancels the
  // click.
  if (AEvent->button() == Qt::LeftButton && rect().contains(AEvent->position().toPoint()))
    emit clicked();
}

TMainStatusBar::TMainStatusBar(QWidget* AParent)
    : QStatusBar(AParent), FMeasurement(new QLabel(this)), FWarning(new TWarningStatusPanel(this)),
      FReadout(new QLabel(this)) {
  FMeasurement->setMinimumWidth(MeasurementPanelWidth);
  FMeasurement->setAlignment(Qt::AlignCenter);
  FMeasurement->setAccessibleName(QStringLiteral("Measurement system"));
  FMeasurement->setToolTip(
      QStringLiteral("Double-click to switch between metric and English units"));
  FMeasurement->installEventFilter(this);
  FWarning->installEventFilter(this);
  addWidget(FMeasurement);
  addWidget(FWarning);
  FReadout->setAccessibleName(QStringLiteral("Diagram read-out"));
  // Plain text, so a read-out containing '<' is shown literally rather than as markup.
  FReadout->setTextFormat(Qt::PlainText);
  addWidget(FReadout, 1);
  setSizeGripEnabled(true);
  connect(FWarning, &TWarningStatusPanel::clicked, this, &TMainStatusBar::warningsToggleRequested);
}

void TMainStatusBar::SetReadout(const QString& AText) {
  FReadout->setText(AText);
}

void TMainStatusBar::SetMeasurementSystem(const QString& AName) {
  FMeasurement->setText(AName);
}

void TMainStatusBar::SetWarningState(const QIcon& AIcon, const QString& AText) {
  FWarning->SetState(AIcon, AText);
}

bool TMainStatusBar::FunctionMenuPress(QMouseEvent* AEvent) {
  // Both Ctrl and Shift must be held; other modifiers such as Alt may be held as well.
  if ((AEvent->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) !=
      (Qt::ControlModifier | Qt::ShiftModifier))
    return false;
  emit functionMenuRequested(AEvent->globalPosition().toPoint());
  return true;
}

bool TMainStatusBar::eventFilter(QObject* AWatched, QEvent* AEvent) {
  // Checked for every watched widget, and the press is consumed so the label or panel never sees
  // it.
  if (AEvent->type() == QEvent::MouseButtonPress &&
      FunctionMenuPress(static_cast<QMouseEvent*>(AEvent)))
    return true;
  if (AWatched == FMeasurement && AEvent->type() == QEvent::MouseButtonDblClick &&
      static_cast<QMouseEvent*>(AEvent)->button() == Qt::LeftButton) {
    emit measurementSystemToggleRequested();
    return true;
  }
  return QStatusBar::eventFilter(AWatched, AEvent);
}

void TMainStatusBar::mousePressEvent(QMouseEvent* AEvent) {
  // Presses on the bar itself, outside its child widgets, go through the same check.
  if (!FunctionMenuPress(AEvent))
    QStatusBar::mousePressEvent(AEvent);
}

} // namespace strovia
