/*
 * Draws and drives a two-handle range slider whose geometry and state live in TRangeSliderModel.
 * The widget turns mouse, key and focus events into model calls and repaints after each one. Emit
 * turns the optional limit changes the model returns into minLimitChanged or maxLimitChanged.
 * While a handle is dragged, it is drawn red at the drag position with a value label beside it,
 * and a release that yields a change ends with dragFinished.
 */
#include "gui/configurations/rangeslider.h"

#include "drawing/textcodec.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace strovia {

TRangeSlider::TRangeSlider(QWidget* AParent) : QWidget(AParent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setFixedHeight(30);
  setAutoFillBackground(true);
  QPalette Palette = palette();
  Palette.setColor(QPalette::Window, Qt::white);
  setPalette(Palette);
  // The model needs the pixel width to map between positions and values; resizeEvent keeps it up
  // to date.
  FModel.Resize(width());
}

void TRangeSlider::Setup(double AMin, double AMax, double AResolution) {
  FModel.Setup(AMin, AMax, AResolution);
  update();
}

void TRangeSlider::Update(double AMin, double AMax) {
  FModel.Update(AMin, AMax);
  update();
}

void TRangeSlider::SetMinSliderColor(const QColor& AColor) {
  FMinSliderColor = AColor;
  update();
}

void TRangeSlider::SetMaxSliderColor(const QColor& AColor) {
  FMaxSliderColor = AColor;
  update();
}

QString TRangeSlider::ValueText(double AValue) const {
  if (FValToStr)
    return ToQString(FValToStr(AValue));
  // Without a formatter, values are printed with six decimals; for example, 2.5 becomes
  // "2.500000".
  return QString::number(AValue, 'f', 6);
}

void TRangeSlider::resizeEvent(QResizeEvent* AEvent) {
  QWidget::resizeEvent(AEvent);
  FModel.Resize(width());
}

void TRangeSlider::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  const int Base = TRangeSliderModel::BaseLine;
  const int Left = FModel.GetPosMinValue();
  const int Right = FModel.GetPosMaxValue();
  Painter.setPen(palette().color(QPalette::Mid));
  // The double track runs between the pixel positions of the range's minimum and maximum, with
  // tall end marks at both ends.
  Painter.drawLine(Left, Base - 2, Right, Base - 2);
  Painter.drawLine(Left, Base + 2, Right, Base + 2);
  Painter.drawLine(Left, Base - 12, Left, Base + 12);
  Painter.drawLine(Right, Base - 12, Right, Base + 12);

  const int W2 = TRangeSliderModel::RectWidth2;
  const int H2 = TRangeSliderModel::RectHeight2;
  const auto Handle = [&](int APos, const QColor& AColor, bool AFocused) {
    // The handle rectangle is centred on APos and on the base line, 2*W2 wide and 2*H2 high.
    const QRect Rect(APos - W2, Base - H2, 2 * W2, 2 * H2);
    Painter.fillRect(Rect, AColor);
    if (AFocused) {
      Painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
      Painter.setBrush(Qt::NoBrush);
      Painter.drawRect(Rect.adjusted(-2, -2, 1, 1));
    }
  };
  const bool Focus = hasFocus();
  const TRangeHandle Focused = FModel.GetFocusedHandle();
  const bool MinActive = FModel.IsMinActive();
  const bool MaxActive = FModel.IsMaxActive();
  // A handle that is being dragged is not drawn at its limit; it appears only at the drag
  // position, below.
  if (!MinActive)
    Handle(FModel.GetPosMinLimit(), FMinSliderColor, Focus && Focused == TRangeHandle::rhMin);
  if (!MaxActive)
    Handle(FModel.GetPosMaxLimit(), FMaxSliderColor, Focus && Focused == TRangeHandle::rhMax);
  if (MinActive || MaxActive) {
    const int Pos = FModel.GetDraggingPos();
    Handle(Pos, Qt::red, false);
    const QString Text = ValueText(FModel.PosToValue(Pos));
    const int TextWidth = fontMetrics().horizontalAdvance(Text) + 4;
    // The model picks the side for the value label, which starts one handle width from the centre
    // and so leaves the handle uncovered.
    const int X = FModel.InfoRightOfHandle() ? Pos + 2 * W2 : Pos - 2 * W2 - TextWidth;
    const QRect Info(X, 0, TextWidth, fontMetrics().height());
    Painter.fillRect(Info, palette().color(QPalette::ToolTipBase));
    Painter.setPen(palette().color(QPalette::ToolTipText));
    Painter.drawText(Info, Qt::AlignCenter, Text);
  }
}

void TRangeSlider::Emit(const std::optional<TRangeLimitChange>& AChange) {
  if (!AChange)
    return;
  if (AChange->Handle == TRangeHandle::rhMin)
    emit minLimitChanged(AChange->Value);
  else
    emit maxLimitChanged(AChange->Value);
}

void TRangeSlider::mouseMoveEvent(QMouseEvent* AEvent) {
  const QPoint Pos = AEvent->position().toPoint();
  const TRangeSliderState Before = FModel.GetState();
  // While a handle is dragged, moves go to DragTo and report each new limit; otherwise they go to
  // MouseMove, which reports nothing.
  if (Before == rssMinDragging || Before == rssMaxDragging) {
    Emit(FModel.DragTo(Pos.x()));
  } else {
    FModel.MouseMove(Pos.x(), Pos.y());
  }
  update();
}

void TRangeSlider::mousePressEvent(QMouseEvent* AEvent) {
  if (AEvent->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(AEvent);
    return;
  }
  const QPoint Pos = AEvent->position().toPoint();
  // A press without a move before it (a touch, a test) arms first.
  if (FModel.GetState() == rssIdle)
    FModel.MouseMove(Pos.x(), Pos.y());
  FModel.MousePress(Pos.x(), Pos.y());
  update();
}

void TRangeSlider::mouseReleaseEvent(QMouseEvent* AEvent) {
  if (AEvent->button() != Qt::LeftButton) {
    QWidget::mouseReleaseEvent(AEvent);
    return;
  }
  // A release reports only when the model returns a change; the limit is emitted first, then
  // dragFinished.
  const auto Change = FModel.MouseRelease();
  update();
  if (Change) {
    Emit(Change);
    emit dragFinished();
  }
}

void TRangeSlider::leaveEvent(QEvent* AEvent) {
  // The model is told the pointer has left, and the widget repaints to match.
  FModel.MouseLeave();
  update();
  QWidget::leaveEvent(AEvent);
}

void TRangeSlider::keyPressEvent(QKeyEvent* AEvent) {
  switch (AEvent->key()) {
  case Qt::Key_Left:
  case Qt::Key_Down:
    // Step takes a fraction of the range; with a range of 0..200, an arrow key moves the focused
    // handle by 2 and a Page key by 20.
    Emit(FModel.Step(-0.01));
    break;
  case Qt::Key_Right:
  case Qt::Key_Up:
    Emit(FModel.Step(0.01));
    break;
  case Qt::Key_PageDown:
    Emit(FModel.Step(-0.1));
    break;
  case Qt::Key_PageUp:
    Emit(FModel.Step(0.1));
    break;
  case Qt::Key_Home:
    // Home is StepToEnd(false) and End is StepToEnd(true).
    Emit(FModel.StepToEnd(false));
    break;
  case Qt::Key_End:
    Emit(FModel.StepToEnd(true));
    break;
  default:
    QWidget::keyPressEvent(AEvent);
    return;
  }
  // Only handled keys reach this point; unhandled keys were passed to the base class and returned.
  AEvent->accept();
}

void TRangeSlider::focusInEvent(QFocusEvent* AEvent) {
  // Tabbing in focuses the minimum handle and Backtab the maximum, so the keyboard order is min
  // then max in both directions; other focus reasons keep the previously focused handle.
  if (AEvent->reason() == Qt::TabFocusReason)
    FModel.SetFocusedHandle(TRangeHandle::rhMin);
  else if (AEvent->reason() == Qt::BacktabFocusReason)
    FModel.SetFocusedHandle(TRangeHandle::rhMax);
  QWidget::focusInEvent(AEvent);
  update();
}

void TRangeSlider::focusOutEvent(QFocusEvent* AEvent) {
  QWidget::focusOutEvent(AEvent);
  update();
}

bool TRangeSlider::focusNextPrevChild(bool ANext) {
  if (hasFocus()) {
    const TRangeHandle Focused = FModel.GetFocusedHandle();
    // Returning true keeps focus inside the slider while it passes between handles. From the last
    // handle in the direction of travel, the normal focus chain takes over.
    if (ANext && Focused == TRangeHandle::rhMin) {
      FModel.SetFocusedHandle(TRangeHandle::rhMax);
      update();
      return true;
    }
    if (!ANext && Focused == TRangeHandle::rhMax) {
      FModel.SetFocusedHandle(TRangeHandle::rhMin);
      update();
      return true;
    }
  }
  return QWidget::focusNextPrevChild(ANext);
}

} // namespace strovia
