/*
 * Paints the spring sketch. SetSpring stores the type and force sign and asks for a repaint only
 * when one of them changed. paintEvent draws the walls, a zigzag coil, a bar at a free end and an
 * arrow beneath.
 */
#include "gui/settings/springpicture.h"

#include <QPainter>
#include <QPainterPath>

namespace strovia {

TSpringPicture::TSpringPicture(QWidget* AParent) : QWidget(AParent) {
  setAccessibleName(QStringLiteral("Spring"));
}

void TSpringPicture::SetSpring(TSpringType AType, int AForceSign) {
  if (AType == FType && AForceSign == FForceSign)
    return;
  FType = AType;
  FForceSign = AForceSign;
  update();
}

void TSpringPicture::paintEvent(QPaintEvent*) {
  if (FType == TSpringType::sptNone)
    return;
  QPainter P(this);
  P.setRenderHint(QPainter::Antialiasing);
  P.setPen(QPen(palette().color(QPalette::WindowText), 1.5));
  // The sketch box is inset 3 px at each side, 4 px at the top and 10 px at the bottom, which
  // keeps the bottom strip free for the force arrow.
  const QRectF R = QRectF(rect()).adjusted(3, 4, -3, -10);
  const double Mid = R.center().y();
  // Walls: both for a standard spring, the fixed end only for a one-sided
  // one (positive acts from the left, negative from the right).
  const bool LeftWall = FType != TSpringType::sptRight;
  const bool RightWall = FType != TSpringType::sptLeft;
  if (LeftWall)
    P.drawLine(QPointF(R.left(), R.top()), QPointF(R.left(), R.bottom()));
  if (RightWall)
    P.drawLine(QPointF(R.right(), R.top()), QPointF(R.right(), R.bottom()));
  const double Start = R.left() + (LeftWall ? 0 : 8);
  const double End = R.right() - (RightWall ? 0 : 8);
  QPainterPath Coil(QPointF(Start, Mid));
  const int Turns = 6;
  // The coil keeps a 4 px straight lead at each end and splits the rest into 12 half-turns. For
  // example, Start 3 and End 53 give Step (50 - 8) / 12 = 3.5.
  const double Step = (End - Start - 8) / (2 * Turns);
  double X = Start + 4;
  Coil.lineTo(X, Mid);
  for (int I = 0; I < 2 * Turns; ++I) {
    X += Step;
    // Even half-turns peak 5 px above the middle line and odd ones 5 px below, so the last peak is
    // a low one before the straight lead to End.
    Coil.lineTo(X, Mid + (I % 2 == 0 ? -5 : 5));
  }
  Coil.lineTo(End, Mid);
  P.drawPath(Coil);
  if (!LeftWall || !RightWall) {
    // The free end is 8 px inside the missing wall, and it gets a short bar 12 px high.
    const double Free = LeftWall ? End : Start;
    P.drawLine(QPointF(Free, Mid - 6), QPointF(Free, Mid + 6));
  }
  if (FForceSign != 0) {
    const double Y = rect().bottom() - 3;
    // The arrow is 20 px long and centred. For a sign of 1 it runs from centre - 10 to centre + 10
    // and its head strokes lean back 4 px, so it points right; a negative sign mirrors it.
    const double From = R.center().x() - 10 * FForceSign;
    const double To = R.center().x() + 10 * FForceSign;
    P.drawLine(QPointF(From, Y), QPointF(To, Y));
    P.drawLine(QPointF(To, Y), QPointF(To - 4 * FForceSign, Y - 3));
    P.drawLine(QPointF(To, Y), QPointF(To - 4 * FForceSign, Y + 3));
  }
}

} // namespace strovia
