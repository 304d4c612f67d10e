/*
 * Turns a flow into a vertical list of blocks for a given width, and walks such lists to place
 * them, draw them and split them across pages. TLineBuilder collects the words, tabs and objects
 * of the current line as elements and turns them into a TLineBlock on each flush. A table ends the
 * current line and becomes one TRowBlock per row, with each cell's flow laid out into a block list
 * of its own. Page breaks become marker blocks only in the body. PlaceBlockList and DrawBlockList
 * stack blocks top to bottom by their heights, and SplitBlockList cuts off the leading part that
 * fits a height.
 */
#include "drawing/pllayout.h"

#include "drawing/plcontext.h"
#include "drawing/pldocument.h"
#include "drawing/plflow.h"
#include "drawing/plframe.h"
#include "drawing/pltable.h"

#include <QPainter>
#include <algorithm>
#include <limits>

namespace strovia {

// By default a block cannot be split, so SplitBlockList leaves it whole for the next page unless
// it has to force it.
std::unique_ptr<TPLBlock> TPLBlock::SplitOff(int, bool) {
  return nullptr;
}

namespace {

// ---------------------------------------------------------------- lines

struct TPlacedWord {
  // Offset from the line's left edge with the alignment shift already added; Baseline is measured
  // from the line's top.
  int X;
  int Baseline;
  int Font;
  QString Text;
};

struct TPlacedObject {
  int X;
  int Y;
  QSize Size;
  TPLInline* Object;
};

class TLineBlock final : public TPLBlock {
public:
  TLineBlock(std::vector<TPlacedWord> AWords, std::vector<TPlacedObject> AObjects, int AHeight,
             int AContentWidth)
      : FWords(std::move(AWords)), FObjects(std::move(AObjects)), FContentWidth(AContentWidth) {
    FHeight = AHeight;
  }

  int GetContentWidth() const { return FContentWidth; }

  // Words need no placement; only inline objects get their page rectangle, taken relative to the
  // line's origin.
  void Place(int APage, QPoint AOrigin) override {
    for (const TPlacedObject& Object : FObjects)
      Object.Object->Place(APage, QRect(AOrigin + QPoint(Object.X, Object.Y), Object.Size));
  }

  void Draw(const TPLDocument& ADoc, TPLContext& ACtx, QPoint AOrigin) const override {
    QPainter& Painter = *ACtx.GetPainter();
    for (const TPlacedWord& Word : FWords) {
      const TPLFontDef& Font = ADoc.GetFont(Word.Font);
      Painter.setFont(ACtx.GetFont(Font));
      Painter.setPen(Font.Color);
      // drawText takes the baseline point, so all words of a line share one baseline whatever
      // their fonts.
      Painter.drawText(ACtx.LcToDc(QPointF(AOrigin.x() + Word.X, AOrigin.y() + Word.Baseline)),
                       Word.Text);
    }
    for (const TPlacedObject& Object : FObjects)
      Object.Object->Draw(ADoc, ACtx, QRect(AOrigin + QPoint(Object.X, Object.Y), Object.Size));
  }

private:
  std::vector<TPlacedWord> FWords;
  std::vector<TPlacedObject> FObjects;
  int FContentWidth;
};

class TPageBreakBlock final : public TPLBlock {
public:
  // Places and draws nothing; the flag tells the caller to start a new page here.
  bool IsPageBreak() const override { return true; }
  void Place(int, QPoint) override {}
  void Draw(const TPLDocument&, TPLContext&, QPoint) const override {}
};

// Builds the lines of one flow.
class TLineBuilder {
public:
  TLineBuilder(const TPLLayoutEnv& AEnv, int AWidth, const std::vector<TPLTabStop>& ATabStops,
               TPLBlockList& AOut)
      : FEnv(AEnv), FWidth(std::max(1, AWidth)), FTabStops(ATabStops), FOut(AOut) {}

  void AddWord(const TPLFlowItem& AItem) {
    StartItem(AItem);
    const TPLFontDef& Font = FEnv.Doc.GetFont(AItem.Font);
    const int Width = FEnv.Ctx.TextWidth(Font, AItem.Text);
    int Space = 0;
    // The blank is counted only after an earlier word or tab has asked for one, never at the start
    // of a line and never before a glued piece. It is measured in this word's font.
    if (FSpacePending && !AItem.Glued && HasContent())
      Space = FEnv.Ctx.TextWidth(Font, QStringLiteral(" "));
    // Example: width 1000, pen at 800, blank 20 and word 300 give 1120, which exceeds 1000. The
    // line ends, and the word starts the next line at 0 without its blank; the second StartItem
    // gives the new line this item's alignment.
    if (HasContent() && FX + Space + Width > FWidth) {
      Flush(AItem.Font);
      StartItem(AItem);
      Space = 0;
    }
    // Only a word wider than a whole empty line gets here, because a line with content was already
    // flushed above.
    if (Width > FWidth - FX) {
      PlaceWiderWord(AItem, Font);
      return;
    }
    PlaceText(AItem.Font, Font, FX + Space, Width, AItem.Text);
    FSpacePending = true;
  }

  void AddTab(const TPLFlowItem& AItem) {
    StartItem(AItem);
    CloseTabSegment();
    // NextStop fails only when no explicit stop lies right of the pen and the automatic tab width
    // is 0 or less.
    if (NextStop(FX) == nullptr) {
      // Without any stop a tab separates like a blank.
      FSpacePending = HasContent();
      return;
    }
    if (FTabStop.Position > FWidth) {
      // The stop lies beyond the line: the tab starts the next line.
      if (HasContent()) {
        Flush(AItem.Font);
        StartItem(AItem);
      }
      // Searching again from 0 finds the first stop of the new line. If that stop is missing or
      // also beyond the width, the tab has no further effect.
      if (NextStop(0) == nullptr || FTabStop.Position > FWidth) {
        FSpacePending = false;
        return;
      }
    }
    if (FTabStop.Kind == TPLAlign::Left) {
      FX = FTabStop.Position;
    } else {
      // Right and centred stops leave the pen where it is. The elements from this index on are
      // shifted when the segment closes at the next tab or at the line's end.
      FTabActive = true;
      FSegmentStart = FElements.size();
    }
    // Lets Finish still emit a line whose only content is a tab.
    FTabbed = true;
    FSpacePending = false;
  }

  void AddObject(const TPLFlowItem& AItem) {
    if (!AItem.Object->IsVisible())
      return;
    StartItem(AItem);
    // Objects are laid out against the full line width, not against what is left of it. An object
    // wider than an empty line is placed anyway and runs past the width.
    const QSize Size = AItem.Object->Layout(FEnv, FWidth);
    if (HasContent() && FX + Size.width() > FWidth) {
      Flush(AItem.Font);
      StartItem(AItem);
    }
    TElement Element;
    Element.X = FX;
    Element.Width = Size.width();
    // The whole height counts as ascent, so the object's bottom sits on the baseline and it adds
    // no descent.
    Element.Ascent = Size.height();
    Element.Object = AItem.Object;
    Element.Size = Size;
    FElements.push_back(std::move(Element));
    FX += Size.width();
    FSpacePending = false;
  }

  // A line break: ends the line, or makes an empty line of the item's font.
  void Break(const TPLFlowItem& AItem) {
    StartItem(AItem);
    Flush(AItem.Font);
  }

  // The end of a flow or the start of a block: ends a line that has content.
  void Finish() {
    if (HasContent() || FTabbed)
      Flush(FLineFont);
  }

private:
  struct TElement {
    int X = 0;
    int Width = 0;
    int Ascent = 0;
    int Descent = 0;
    int Font = 0;
    QString Text;
    TPLInline* Object = nullptr;
    QSize Size;
  };

  // A pen moved by a left tab counts as content even before any element exists.
  bool HasContent() const { return !FElements.empty() || FX > 0; }

  void StartItem(const TPLFlowItem& AItem) {
    // The first item of a line fixes the line's alignment and the font that sizes the line if it
    // stays empty.
    if (!FLineStarted) {
      FLineStarted = true;
      FLineAlign = AItem.Align;
      FLineFont = AItem.Font;
    }
  }

  void PlaceText(int AFontIndex, const TPLFontDef& AFont, int AX, int AWidth,
                 const QString& AText) {
    TElement Element;
    Element.X = AX;
    Element.Width = AWidth;
    Element.Ascent = FEnv.Ctx.TextAscent(AFont);
    Element.Descent = FEnv.Ctx.TextDescent(AFont);
    Element.Font = AFontIndex;
    Element.Text = AText;
    FElements.push_back(std::move(Element));
    FX = AX + AWidth;
  }

  // A word wider than what is left of the line: it is broken between
  // characters into pieces that each fill a line, so nothing is cut off.
  void PlaceWiderWord(const TPLFlowItem& AItem, const TPLFontDef& AFont) {
    QString Rest = AItem.Text;
    while (!Rest.isEmpty()) {
      const int Available = FWidth - FX;
      qsizetype Count = FittingPrefix(AFont, Rest, Available);
      // When nothing fits on a line with content, that line ends and the word is tried again on an
      // empty line. On an empty line one character is taken anyway, so the loop always advances.
      if (Count == 0) {
        if (HasContent()) {
          Flush(AItem.Font);
          StartItem(AItem);
          continue;
        }
        Count = 1;
      }
      // Keeps a surrogate pair together. A piece that ends in a high surrogate is cut one unit
      // shorter, and when that would leave the piece empty it takes the whole pair of two units
      // instead.
      if (Count < Rest.size() && Rest.at(Count - 1).isHighSurrogate())
        Count = Count > 1 ? Count - 1 : 2;
      const QString Piece = Rest.left(Count);
      PlaceText(AItem.Font, AFont, FX, FEnv.Ctx.TextWidth(AFont, Piece), Piece);
      Rest.remove(0, Count);
      // Every piece but the last fills and ends its own line; the last piece stays open so the
      // next word can follow it after a blank.
      if (!Rest.isEmpty()) {
        Flush(AItem.Font);
        StartItem(AItem);
      }
    }
    FSpacePending = true;
  }

  qsizetype FittingPrefix(const TPLFontDef& AFont, const QString& AText, int AAvailable) {
    qsizetype Low = 0;
    qsizetype High = AText.size();
    while (Low < High) {
      // Binary search for the longest prefix whose width fits, which relies on width growing with
      // length. Rounding Mid up makes Low = Mid always advance. Example: 10 characters of which 6
      // fit: Mid 5 fits, 8 does not, 6 fits, 7 does not, giving 6. The result is 0 when not even
      // one character fits.
      const qsizetype Mid = (Low + High + 1) / 2;
      if (FEnv.Ctx.TextWidth(AFont, AText.left(Mid)) <= AAvailable)
        Low = Mid;
      else
        High = Mid - 1;
    }
    return Low;
  }

  // The first explicit stop right of AX, else the next multiple of the
  // automatic tab width; stored in FTabStop.
  const TPLTabStop* NextStop(int AX) {
    for (const TPLTabStop& Stop : FTabStops)
      if (Stop.Position > AX) {
        FTabStop = Stop;
        return &FTabStop;
      }
    const int Auto = FEnv.Doc.GetAutoTabWidth();
    if (Auto <= 0)
      return nullptr;
    // Gives the next multiple strictly right of AX: with an automatic width of 720, AX 1000 gives
    // 1440 and AX 1440 gives 2160.
    FTabStop = TPLTabStop{(AX / Auto + 1) * Auto, TPLAlign::Left};
    return &FTabStop;
  }

  // Right and centred tabs: the text since the tab moves right so that it
  // ends at (or centres on) the stop, as far as the line allows.
  void CloseTabSegment() {
    if (!FTabActive)
      return;
    FTabActive = false;
    if (FSegmentStart >= FElements.size())
      return;
    const int Start = FElements[FSegmentStart].X;
    const int End = FX;
    const int Width = End - Start;
    // Any kind other than Right centres the segment on the stop.
    const int Target = FTabStop.Kind == TPLAlign::Right ? FTabStop.Position - Width
                                                        : FTabStop.Position - Width / 2;
    // The shift never moves text left and never pushes it past the line's end. Example: right stop
    // 5000 and a segment from 2000 to 2600 give a target of 4400 and a shift of 2400, but with a
    // line width of 4000 the shift is only 1400.
    const int Shift = std::min(std::max(0, Target - Start), std::max(0, FWidth - End));
    for (std::size_t i = FSegmentStart; i < FElements.size(); ++i)
      FElements[i].X += Shift;
    FX += Shift;
  }

  void Flush(int AEmptyFont) {
    CloseTabSegment();
    int Ascent = 0;
    int Descent = 0;
    int Right = 0;
    // An empty line, from a line break or a lone tab, still gets the height of its font.
    if (FElements.empty()) {
      const TPLFontDef& Font = FEnv.Doc.GetFont(AEmptyFont);
      Ascent = FEnv.Ctx.TextAscent(Font);
      Descent = FEnv.Ctx.TextDescent(Font);
    }
    for (const TElement& Element : FElements) {
      Ascent = std::max(Ascent, Element.Ascent);
      Descent = std::max(Descent, Element.Descent);
      Right = std::max(Right, Element.X + Element.Width);
    }
    int Shift = 0;
    // Alignment moves the whole line by the free space right of its furthest element; a line
    // already wider than FWidth gets no shift.
    if (FLineAlign == TPLAlign::Center)
      Shift = std::max(0, (FWidth - Right) / 2);
    else if (FLineAlign == TPLAlign::Right)
      Shift = std::max(0, FWidth - Right);
    std::vector<TPlacedWord> Words;
    std::vector<TPlacedObject> Objects;
    for (TElement& Element : FElements) {
      if (Element.Object != nullptr)
        Objects.push_back(
            {Element.X + Shift, Ascent - Element.Size.height(), Element.Size, Element.Object});
      else
        Words.push_back({Element.X + Shift, Ascent, Element.Font, std::move(Element.Text)});
    }
    // The stored content width is the unshifted right edge, and NaturalFlowWidth reads it.
    FOut.push_back(std::make_unique<TLineBlock>(std::move(Words), std::move(Objects),
                                                Ascent + Descent, Right));
    FElements.clear();
    FX = 0;
    FSpacePending = false;
    FLineStarted = false;
    FTabbed = false;
  }

  const TPLLayoutEnv& FEnv;
  const int FWidth;
  const std::vector<TPLTabStop>& FTabStops;
  TPLBlockList& FOut;
  std::vector<TElement> FElements;
  int FX = 0;
  bool FSpacePending = false;
  bool FLineStarted = false;
  bool FTabbed = false;
  TPLAlign FLineAlign = TPLAlign::Left;
  int FLineFont = 0;
  TPLTabStop FTabStop;
  bool FTabActive = false;
  std::size_t FSegmentStart = 0;
};

// ---------------------------------------------------------------- tables

class TRowBlock final : public TPLBlock {
public:
  struct TCell {
    const TPLFrame* Frame;
    int X;
    int Width;
    TPLBlockList Content;
  };

  TRowBlock(const TPLTable& ATable, bool AHeader, std::vector<TCell> ACells)
      : FTable(ATable), FHeader(AHeader), FCells(std::move(ACells)) {
    UpdateHeight();
  }

  const TPLTable* GetTable() const override { return &FTable; }
  bool IsHeaderRow() const override { return FHeader; }
  bool IsExhausted() const override {
    return std::all_of(FCells.begin(), FCells.end(),
                       [](const TCell& ACell) { return ACell.Content.empty(); });
  }

  std::unique_ptr<TPLBlock> SplitOff(int AHeight, bool AForce) override {
    std::vector<TCell> Taken;
    bool Any = false;
    for (TCell& Cell : FCells) {
      // Each cell keeps its border spaces in both parts, so its content gets the height minus the
      // cell's top and bottom space.
      const int Room = AHeight - Cell.Frame->GetBorderTop() - Cell.Frame->GetBorderBottom();
      TCell Part{Cell.Frame, Cell.X, Cell.Width, SplitBlockList(Cell.Content, Room, AForce)};
      Any = Any || !Part.Content.empty();
      Taken.push_back(std::move(Part));
    }
    // When no cell gives up anything, the row stays as it was and the caller decides whether to
    // move it whole.
    if (!Any)
      return nullptr;
    // The row that remains shrinks to its leftover content. The split-off row keeps each cell's X
    // and width, so the columns line up on both pages, and cells with nothing taken show as empty
    // cells.
    UpdateHeight();
    return std::make_unique<TRowBlock>(FTable, FHeader, std::move(Taken));
  }

  void Place(int APage, QPoint AOrigin) override {
    for (const TCell& Cell : FCells)
      PlaceBlockList(Cell.Content, APage, ContentOrigin(Cell, AOrigin));
  }

  void Draw(const TPLDocument& ADoc, TPLContext& ACtx, QPoint AOrigin) const override {
    QPainter& Painter = *ACtx.GetPainter();
    for (const TCell& Cell : FCells) {
      // Every cell is drawn at the full row height, so the backgrounds and borders of short cells
      // reach the bottom of the row. The clip is the cell's outer rectangle, not its client area.
      const QRect Outer(AOrigin.x() + Cell.X, AOrigin.y(), Cell.Width, FHeight);
      Cell.Frame->DrawBackground(ADoc, ACtx, Outer);
      Painter.save();
      Painter.setClipRect(ACtx.LcToDc(QRectF(Outer)), Qt::IntersectClip);
      DrawBlockList(Cell.Content, ADoc, ACtx, ContentOrigin(Cell, AOrigin));
      Painter.restore();
      Cell.Frame->DrawBorders(ADoc, ACtx, Outer);
    }
  }

private:
  void UpdateHeight() {
    FHeight = 0;
    for (const TCell& Cell : FCells)
      FHeight = std::max(FHeight, BlockListHeight(Cell.Content) + Cell.Frame->GetBorderTop() +
                                      Cell.Frame->GetBorderBottom());
  }

  QPoint ContentOrigin(const TCell& ACell, QPoint AOrigin) const {
    const TPLFrame& Frame = *ACell.Frame;
    // FHeight is at least each cell's content plus its spaces, so Free is never negative here.
    const int Free =
        FHeight - Frame.GetBorderTop() - Frame.GetBorderBottom() - BlockListHeight(ACell.Content);
    int Offset = 0;
    if (Frame.GetVerticalAlignment() == TPLVAlign::Center)
      Offset = Free / 2;
    else if (Frame.GetVerticalAlignment() == TPLVAlign::Bottom)
      Offset = Free;
    return AOrigin + QPoint(ACell.X + Frame.GetBorderLeft(), Frame.GetBorderTop() + Offset);
  }

  const TPLTable& FTable;
  bool FHeader;
  std::vector<TCell> FCells;
};

std::vector<int> ColumnWidths(const TPLTable& ATable, const TPLLayoutEnv& AEnv, int AWidth) {
  const std::vector<int>& Asked = ATable.GetColumnWidths();
  std::vector<int> Widths(Asked.size(), 0);
  int Fixed = 0;
  int RestCount = 0;
  for (std::size_t Column = 0; Column < Asked.size(); ++Column) {
    if (Asked[Column] > 0) {
      Widths[Column] = Asked[Column];
    } else if (Asked[Column] == TPLTable::ContentWidth) {
      int Widest = 0;
      for (int Row = 0; Row < ATable.GetRowCount(); ++Row) {
        const TPLFrame& Cell = ATable.Cell(Row, static_cast<int>(Column));
        Widest = std::max(Widest, NaturalFlowWidth(Cell, AEnv) + Cell.GetBorderLeft() +
                                      Cell.GetBorderRight());
      }
      Widths[Column] = std::min(Widest, AWidth);
    } else {
      ++RestCount;
      continue;
    }
    Fixed += Widths[Column];
  }
  if (RestCount > 0) {
    // Rest columns share equally whatever the other columns leave: width 10000 with columns 3000,
    // rest, rest gives 3500 each. The remainder of the division is dropped, and each rest column
    // gets 0 once the others already exceed the width.
    const int Rest = std::max(0, AWidth - Fixed) / RestCount;
    for (std::size_t Column = 0; Column < Asked.size(); ++Column)
      if (Asked[Column] == TPLTable::RestWidth)
        Widths[Column] = Rest;
  }
  return Widths;
}

void LayoutTable(const TPLTable& ATable, const TPLLayoutEnv& AEnv, int AWidth, TPLBlockList& AOut) {
  const std::vector<int> Widths = ColumnWidths(ATable, AEnv, AWidth);
  for (int Row = 0; Row < ATable.GetRowCount(); ++Row) {
    std::vector<TRowBlock::TCell> Cells;
    int X = 0;
    for (int Column = 0; Column < ATable.GetColumnCount(); ++Column) {
      const TPLFrame& Cell = ATable.Cell(Row, Column);
      const int Width = Widths[static_cast<std::size_t>(Column)];
      const int Client = Width - Cell.GetBorderLeft() - Cell.GetBorderRight();
      // Cells use LayoutFlow, so a page break inside a cell ends its line but starts no page. A
      // client width of at least 1 keeps very narrow cells laid out.
      Cells.push_back({&Cell, X, Width, LayoutFlow(Cell, AEnv, std::max(1, Client))});
      X += Width;
    }
    AOut.push_back(
        std::make_unique<TRowBlock>(ATable, Row < ATable.GetHeaderRowCount(), std::move(Cells)));
  }
}

TPLBlockList LayoutFlowItems(const TPLFlow& AFlow, const TPLLayoutEnv& AEnv, int AWidth,
                             bool APageBreaks) {
  TPLBlockList Blocks;
  TLineBuilder Lines(AEnv, AWidth, AFlow.GetTabStops(), Blocks);
  for (const TPLFlowItem& Item : AFlow.GetItems()) {
    switch (Item.Kind) {
    case TPLFlowItem::TKind::Word:
      Lines.AddWord(Item);
      break;
    case TPLFlowItem::TKind::Tab:
      Lines.AddTab(Item);
      break;
    case TPLFlowItem::TKind::LineBreak:
      Lines.Break(Item);
      break;
    case TPLFlowItem::TKind::PageBreak:
      // A page break ends any open line; only the body gets a break block.
      Lines.Finish();
      if (APageBreaks)
        Blocks.push_back(std::make_unique<TPageBreakBlock>());
      break;
    case TPLFlowItem::TKind::Object:
      Lines.AddObject(Item);
      break;
    case TPLFlowItem::TKind::Table:
      // A table always starts below the current line and uses the flow's full width.
      Lines.Finish();
      LayoutTable(*Item.Table, AEnv, AWidth, Blocks);
      break;
    }
  }
  // Emits the last line when the flow does not end with a break.
  Lines.Finish();
  return Blocks;
}

} // namespace

TPLBlockList LayoutFlow(const TPLFlow& AFlow, const TPLLayoutEnv& AEnv, int AWidth) {
  return LayoutFlowItems(AFlow, AEnv, AWidth, false);
}

TPLBlockList LayoutBodyFlow(const TPLFlow& AFlow, const TPLLayoutEnv& AEnv, int AWidth) {
  return LayoutFlowItems(AFlow, AEnv, AWidth, true);
}

int NaturalFlowWidth(const TPLFlow& AFlow, const TPLLayoutEnv& AEnv) {
  // A quarter of the int range lets lines break only at explicit breaks, while pen positions plus
  // widths stay far from overflow. Only line blocks count; table rows are ignored.
  const TPLBlockList Blocks =
      LayoutFlowItems(AFlow, AEnv, std::numeric_limits<int>::max() / 4, false);
  int Widest = 0;
  for (const auto& Block : Blocks)
    if (const auto* Line = dynamic_cast<const TLineBlock*>(Block.get()))
      Widest = std::max(Widest, Line->GetContentWidth());
  return Widest;
}

int BlockListHeight(const TPLBlockList& ABlocks) {
  int Height = 0;
  for (const auto& Block : ABlocks)
    Height += Block->GetHeight();
  return Height;
}

TPLBlockList SplitBlockList(TPLBlockList& ABlocks, int AHeight, bool AForce) {
  TPLBlockList Taken;
  int Used = 0;
  while (!ABlocks.empty()) {
    TPLBlock& Block = *ABlocks.front();
    // Whole blocks are taken while they fit. Example: height 1000 with blocks 400, 400 and 300:
    // the first two fit, and the third is offered the remaining 200.
    if (Used + Block.GetHeight() <= AHeight) {
      Used += Block.GetHeight();
      Taken.push_back(std::move(ABlocks.front()));
      ABlocks.erase(ABlocks.begin());
      continue;
    }
    // Forcing only when nothing has been taken yet makes sure a page always takes something, while
    // a later block that does not fit waits for the next page.
    const bool Force = AForce && Taken.empty();
    if (auto Part = Block.SplitOff(AHeight - Used, Force)) {
      Taken.push_back(std::move(Part));
      // A split block stays at the front holding its rest, unless the split used it all up.
      if (Block.IsExhausted())
        ABlocks.erase(ABlocks.begin());
    } else if (Force) {
      // When forced, a block that cannot be split is moved whole, even though it is taller than
      // AHeight.
      Taken.push_back(std::move(ABlocks.front()));
      ABlocks.erase(ABlocks.begin());
    }
    break;
  }
  return Taken;
}

void PlaceBlockList(const TPLBlockList& ABlocks, int APage, QPoint AOrigin) {
  for (const auto& Block : ABlocks) {
    Block->Place(APage, AOrigin);
    // Each block starts where the previous one ends. DrawBlockList walks the list the same way, so
    // drawn positions match the placed ones.
    AOrigin.ry() += Block->GetHeight();
  }
}

void DrawBlockList(const TPLBlockList& ABlocks, const TPLDocument& ADoc, TPLContext& ACtx,
                   QPoint AOrigin) {
  for (const auto& Block : ABlocks) {
    Block->Draw(ADoc, ACtx, AOrigin);
    AOrigin.ry() += Block->GetHeight();
  }
}

} // namespace strovia
