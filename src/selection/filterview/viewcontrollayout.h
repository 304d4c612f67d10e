#pragma once

#include "selection/filterview/filterviewstate.h"

#include <array>
#include <utility>
#include <vector>

namespace strovia {

// Geometry of one check line of a property filter: where its check box and
// expand triangle sit for its indent level, where its text starts, which
// element a click hits, and the triangle's corners for its state. Pixels of
// the line's own coordinates.
class TViewControlLayout {
public:
  static constexpr int Height = 20;
  static constexpr int Width = 280;
  static constexpr int LevelIndent = 19;
  static constexpr int ElementSize = 14;
  static constexpr int ElementTop = 3;
  static constexpr int TextTop = 3;

  // The line at level ALevel with a check box and, with AExpand, a
  // triangle after it.
  void Setup(int ALevel, bool ASelect, bool AExpand);

  int GetCapPosX() const { return CapPosX; }
  bool HasElement(TViewElementId AId) const { return PosX[AId] >= 0; }
  // -1 when the element is absent.
  int GetPosX(TViewElementId AId) const { return PosX[AId]; }
  // Every element whose column holds x (a press clicks them all).
  std::vector<TViewElementId> ElementsAt(int AX) const;

  // The triangle of an expand element at APosX: pointing right when
  // collapsed (bit 0 of AState clear), down when expanded.
  static std::array<std::pair<int, int>, 3> TrianglePoints(int APosX, int AState);

private:
  int CapPosX = 8;
  std::array<int, 3> PosX{-1, -1, -1};
};

} // namespace strovia
