#pragma once

// The render pass's intermediate form: a flow laid out to a given width is
// a list of blocks stacked from the top (lines of text and inline objects,
// table rows, page breaks). The document's pagination stacks the body's
// blocks onto pages and splits table rows that do not fit. Internal to the
// drawing layer.

#include "drawing/pldefs.h"
#include "drawing/plelement.h"

#include <QPoint>
#include <QString>
#include <memory>
#include <vector>

namespace strovia {

class TPLFlow;
class TPLFrame;
class TPLTable;

class TPLBlock {
public:
  virtual ~TPLBlock() = default;

  int GetHeight() const { return FHeight; }
  virtual bool IsPageBreak() const { return false; }
  // The table whose row this is (null for other blocks), and whether the row
  // is one of its header rows.
  virtual const TPLTable* GetTable() const { return nullptr; }
  virtual bool IsHeaderRow() const { return false; }
  // Whether splitting has handed all content on to the split-off parts.
  virtual bool IsExhausted() const { return false; }
  // Splits off the leading part that fits into AHeight and keeps the rest.
  // With AForce the leading part takes at least one unit of content even if
  // it is taller. Returns null when nothing fits (or the block cannot split).
  virtual std::unique_ptr<TPLBlock> SplitOff(int AHeight, bool AForce);
  // Tells the inline objects of the block where it landed.
  virtual void Place(int APage, QPoint AOrigin) = 0;
  virtual void Draw(const TPLDocument& ADoc, TPLContext& ACtx, QPoint AOrigin) const = 0;

protected:
  int FHeight = 0;
};

using TPLBlockList = std::vector<std::unique_ptr<TPLBlock>>;

// Lays AFlow out across AWidth logical units; page breaks act as line
// breaks except in the body, where they become blocks of their own.
TPLBlockList LayoutFlow(const TPLFlow& AFlow, const TPLLayoutEnv& AEnv, int AWidth);
TPLBlockList LayoutBodyFlow(const TPLFlow& AFlow, const TPLLayoutEnv& AEnv, int AWidth);
// The width of the flow's widest line when nothing wraps.
int NaturalFlowWidth(const TPLFlow& AFlow, const TPLLayoutEnv& AEnv);
// Total height of a block list.
int BlockListHeight(const TPLBlockList& ABlocks);
// Splits off the blocks that fit into AHeight (splitting the first block
// that does not fit when it can); AForce takes at least the first block.
TPLBlockList SplitBlockList(TPLBlockList& ABlocks, int AHeight, bool AForce);
void PlaceBlockList(const TPLBlockList& ABlocks, int APage, QPoint AOrigin);
void DrawBlockList(const TPLBlockList& ABlocks, const TPLDocument& ADoc, TPLContext& ACtx,
                   QPoint AOrigin);

} // namespace strovia
