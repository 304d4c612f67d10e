/*
 * Places a check line's box, triangle and text from its indent level and tests clicks against
 * those columns.
 */
#include "selection/filterview/viewcontrollayout.h"

namespace strovia {

void TViewControlLayout::Setup(int ALevel, bool ASelect, bool AExpand) {
  // At level 1 with both elements, the box sits at 27, the triangle at 46 and the text at 65.
  // Without a box, the triangle takes 27 and the text 46.
  int X = ALevel * LevelIndent + 8;
  PosX = {-1, -1, -1};
  if (ASelect) {
    PosX[veSelect] = X;
    X = ALevel * LevelIndent + 27;
  }
  if (AExpand) {
    PosX[veExpand] = X;
    X += LevelIndent;
  }
  CapPosX = X;
}

std::vector<TViewElementId> TViewControlLayout::ElementsAt(int AX) const {
  std::vector<TViewElementId> Hit;
  for (const TViewElementId Id : {veSelect, veExpand, veClose}) {
    if (PosX[Id] >= 0 && PosX[Id] <= AX && AX < PosX[Id] + ElementSize)
      Hit.push_back(Id);
  }
  return Hit;
}

std::array<std::pair<int, int>, 3> TViewControlLayout::TrianglePoints(int APosX, int AState) {
  if ((AState & 1) == 0)
    return {{{APosX + 2, 4}, {APosX + 12, 10}, {APosX + 2, 15}}};
  return {{{APosX + 1, 5}, {APosX + 13, 5}, {APosX + 7, 15}}};
}

} // namespace strovia
