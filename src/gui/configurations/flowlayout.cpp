/*
 * Places items left to right and starts a new line when the next item's size hint would pass the
 * right edge of the area inside the margins. DoLayout is the one pass for both uses: setGeometry
 * runs it to move the items, and heightForWidth runs it without moving anything to measure the
 * height a width needs. The layout owns its items and deletes them in the destructor.
 */
#include "gui/configurations/flowlayout.h"

#include <QWidget>

namespace strovia {

TFlowLayout::TFlowLayout(QWidget* AParent, int ASpacing) : QLayout(AParent), FSpacing(ASpacing) {}

TFlowLayout::~TFlowLayout() {
  // takeAt returns null once the list is empty, which ends the loop.
  while (QLayoutItem* Item = takeAt(0))
    delete Item;
}

void TFlowLayout::addItem(QLayoutItem* AItem) {
  FItems.append(AItem);
}

QLayoutItem* TFlowLayout::itemAt(int AIndex) const {
  return AIndex >= 0 && AIndex < FItems.size() ? FItems.at(AIndex) : nullptr;
}

QLayoutItem* TFlowLayout::takeAt(int AIndex) {
  return AIndex >= 0 && AIndex < FItems.size() ? FItems.takeAt(AIndex) : nullptr;
}

int TFlowLayout::heightForWidth(int AWidth) const {
  return DoLayout(QRect(0, 0, AWidth, 0), true);
}

QSize TFlowLayout::minimumSize() const {
  QSize Size;
  for (const QLayoutItem* Item : FItems) {
    if (!Item->isEmpty())
      Size = Size.expandedTo(Item->minimumSize());
  }
  const QMargins Margins = contentsMargins();
  return Size + QSize(Margins.left() + Margins.right(), Margins.top() + Margins.bottom());
}

QSize TFlowLayout::sizeHint() const {
  return minimumSize();
}

void TFlowLayout::setGeometry(const QRect& ARect) {
  QLayout::setGeometry(ARect);
  DoLayout(ARect, false);
}

int TFlowLayout::DoLayout(const QRect& ARect, bool ATestOnly) const {
  const QRect Area = ARect.marginsRemoved(contentsMargins());
  int X = Area.x();
  int Y = Area.y();
  int LineHeight = 0;
  for (QLayoutItem* Item : FItems) {
    if (Item->isEmpty())
      continue;
    const QSize Hint = Item->sizeHint();
    // A wrap happens only when the current line already has some height, so an item wider than the
    // whole area still sits alone on a line. Example: area x 0..99, spacing 4, two 60-wide items;
    // the second would start at 64, and 64+60 > 100, so it goes to the next line.
    if (X + Hint.width() > Area.right() + 1 && LineHeight > 0) {
      X = Area.x();
      Y += LineHeight + FSpacing;
      LineHeight = 0;
    }
    if (!ATestOnly)
      Item->setGeometry(QRect(QPoint(X, Y), Hint));
    X += Hint.width() + FSpacing;
    LineHeight = qMax(LineHeight, Hint.height());
  }
  const QMargins Margins = contentsMargins();
  // Measured from the top of ARect, so the top margin is included. Example: zero margins, spacing
  // 4, two lines of 20-high items give 24 + 20 = 44.
  return Y + LineHeight - ARect.y() + Margins.bottom();
}

} // namespace strovia
