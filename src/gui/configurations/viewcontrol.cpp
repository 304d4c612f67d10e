/*
 * Paints one row of a view with an optional select box, an optional expand triangle and a caption,
 * at positions taken from TViewControlLayout. The widget never changes its own states: clicks and
 * keys become elementClicked signals for the owner, which then calls SetState or SetText to show
 * the result. Both setters repaint only when something changed.
 */
#include "gui/configurations/viewcontrol.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace strovia {

TViewControl::TViewControl(QWidget* AParent) : QWidget(AParent) {
  setFixedHeight(TViewControlLayout::Height);
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  QPalette Palette = palette();
  Palette.setColor(QPalette::Window, Qt::white);
  setPalette(Palette);
}

QSize TViewControl::sizeHint() const {
  return {TViewControlLayout::Width, TViewControlLayout::Height};
}

void TViewControl::Setup(int ALevel, bool AExpand, const QString& ACaption) {
  // The second layout argument is always true here.
  FLayout.Setup(ALevel, true, AExpand);
  FText = ACaption;
  update();
}

void TViewControl::SetState(TViewElementId AId, int AState) {
  // An unchanged state causes no repaint.
  if (FStates[AId] == AState)
    return;
  FStates[AId] = AState;
  update();
}

void TViewControl::SetText(const QString& AText, bool AInactive) {
  if (FText == AText && FInactive == AInactive)
    return;
  FText = AText;
  FInactive = AInactive;
  update();
}

void TViewControl::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  Painter.setRenderHint(QPainter::Antialiasing, true);
  const int Size = TViewControlLayout::ElementSize;
  if (FLayout.HasElement(veSelect)) {
    // The half-pixel offsets put the 1-pixel border on pixel centres, so it stays sharp with
    // antialiasing on.
    const QRectF Box(FLayout.GetPosX(veSelect) + 0.5, TViewControlLayout::ElementTop + 0.5,
                     Size - 1, Size - 1);
    const int State = FStates[veSelect];
    Painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    // State 0 draws an empty white box, 1 a tick in the text colour, and 2 a grey tick on the
    // button colour.
    Painter.setBrush(State == 2 ? palette().color(QPalette::Button) : QColor(Qt::white));
    Painter.drawRect(Box);
    if (State != 0) {
      // The third state is the same tick in grey.
      Painter.setPen(QPen(State == 2 ? QColor(Qt::gray) : palette().color(QPalette::Text), 2));
      QPainterPath Tick;
      Tick.moveTo(Box.left() + 3, Box.top() + Size / 2.0);
      Tick.lineTo(Box.left() + Size / 2.0 - 1, Box.bottom() - 3);
      Tick.lineTo(Box.right() - 2.5, Box.top() + 3);
      Painter.setBrush(Qt::NoBrush);
      Painter.drawPath(Tick);
    }
  }
  if (FLayout.HasElement(veExpand)) {
    const int State = FStates[veExpand];
    const auto Points = TViewControlLayout::TrianglePoints(FLayout.GetPosX(veExpand), State);
    QPolygon Triangle;
    for (const auto& [X, Y] : Points)
      Triangle << QPoint(X, Y);
    // Bit 2 of the state colours the triangle blue instead of grey; the whole state also goes to
    // TrianglePoints, and keyPressEvent reads bit 1 as expanded.
    const QColor Fill = (State & 2) != 0 ? QColor(0, 0, 255) : QColor(Qt::gray);
    Painter.setPen(Fill);
    Painter.setBrush(Fill);
    Painter.drawPolygon(Triangle);
  }
  // Antialiasing is off for the caption and the focus frame.
  Painter.setRenderHint(QPainter::Antialiasing, false);
  Painter.setPen(FInactive ? palette().color(QPalette::Disabled, QPalette::Text)
                           : palette().color(QPalette::Text));
  // The caption spans from the layout's caption position to the right edge and is elided at the
  // right when it does not fit.
  const QRect TextRect(FLayout.GetCapPosX(), 0, width() - FLayout.GetCapPosX(), height());
  Painter.drawText(TextRect, Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(FText, Qt::ElideRight, TextRect.width()));
  if (hasFocus()) {
    Painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void TViewControl::mousePressEvent(QMouseEvent* AEvent) {
  if (AEvent->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(AEvent);
    return;
  }
  // Each element that the layout reports at the press position gets its own signal; if none is
  // reported, nothing is emitted.
  for (const TViewElementId Id : FLayout.ElementsAt(qRound(AEvent->position().x())))
    emit elementClicked(Id);
}

void TViewControl::keyPressEvent(QKeyEvent* AEvent) {
  // Right only expands and Left only collapses, so each key does nothing when the row is already
  // in that state.
  const bool Expanded = (FStates[veExpand] & 1) != 0;
  switch (AEvent->key()) {
  case Qt::Key_Space:
    emit elementClicked(veSelect);
    return;
  case Qt::Key_Right:
    if (FLayout.HasElement(veExpand) && !Expanded)
      emit elementClicked(veExpand);
    return;
  case Qt::Key_Left:
    if (FLayout.HasElement(veExpand) && Expanded)
      emit elementClicked(veExpand);
    return;
  case Qt::Key_Down:
    // Down and Up move focus to the next or previous widget in the focus chain.
    focusNextChild();
    return;
  case Qt::Key_Up:
    focusPreviousChild();
    return;
  default:
    QWidget::keyPressEvent(AEvent);
  }
}

} // namespace strovia
