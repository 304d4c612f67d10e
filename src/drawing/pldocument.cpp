/*
 * Keeps the document's definitions, page geometry and pagination. Render lays out the header and
 * footer first, since their heights fix the body rectangle. It then lays out the body flow for the
 * client width and hands the resulting blocks to Paginate, which owns them in FBlocks and records,
 * for each page, which block sits at which offset. DrawPage only replays that record, so it needs
 * a prior Render with a context of the same device and scale.
 */
#include "drawing/pldocument.h"

#include "drawing/plcontext.h"
#include "drawing/pllayout.h"

#include <QPainter>
#include <deque>
#include <map>

namespace strovia {

namespace {

// An out-of-range index, including -1, returns a static default-constructed value, so callers get
// a valid reference with no bounds check of their own.
template <class T> const T& ByIndex(const std::vector<T>& AList, int AIndex) {
  static const T kDefault{};
  if (AIndex < 0 || AIndex >= static_cast<int>(AList.size()))
    return kDefault;
  return AList[static_cast<std::size_t>(AIndex)];
}

} // namespace

// Starts with one empty page, so GetPageCount is at least one before any render.
TPLDocument::TPLDocument() {
  FPages.emplace_back();
}

TPLDocument::~TPLDocument() = default;

int TPLDocument::AddFont(const TPLFontDef& AFont) {
  FFonts.push_back(AFont);
  return GetFontCount() - 1;
}

int TPLDocument::AddPen(const TPLPenDef& APen) {
  FPens.push_back(APen);
  return static_cast<int>(FPens.size()) - 1;
}

int TPLDocument::AddBrush(const TPLBrushDef& ABrush) {
  FBrushes.push_back(ABrush);
  return static_cast<int>(FBrushes.size()) - 1;
}

const TPLFontDef& TPLDocument::GetFont(int AIndex) const {
  return ByIndex(FFonts, AIndex);
}

const TPLPenDef& TPLDocument::GetPen(int AIndex) const {
  return ByIndex(FPens, AIndex);
}

const TPLBrushDef& TPLDocument::GetBrush(int AIndex) const {
  return ByIndex(FBrushes, AIndex);
}

void TPLDocument::SetPageSize(int AWidth, int AHeight) {
  FPageWidth = AWidth;
  FPageHeight = AHeight;
}

void TPLDocument::SetBorders(int ALeft, int ATop, int ARight, int ABottom) {
  FBorderLeft = ALeft;
  FBorderTop = ATop;
  FBorderRight = ARight;
  FBorderBottom = ABottom;
}

void TPLDocument::Render(TPLContext& ACtx) {
  const TPLLayoutEnv Env{*this, ACtx};
  // Clamped at zero when the borders exceed the page; e.g. 21000 - 2000 - 1000 = 18000 units.
  const int Width = std::max(0, FPageWidth - FBorderLeft - FBorderRight);
  int Top = FBorderTop;
  int Bottom = FPageHeight - FBorderBottom;
  if (FHeader.IsVisible()) {
    const QSize Size = FHeader.Layout(Env, Width);
    FHeaderRect = QRect(FBorderLeft, FBorderTop, Size.width(), Size.height());
    FHeader.Place(0, FHeaderRect);
    // The header space is added only when the header is shown, and likewise the footer space
    // below.
    Top += Size.height() + FHeaderSpace;
  }
  if (FFooter.IsVisible()) {
    const QSize Size = FFooter.Layout(Env, Width);
    FFooterRect = QRect(FBorderLeft, Bottom - Size.height(), Size.width(), Size.height());
    FFooter.Place(0, FFooterRect);
    Bottom -= Size.height() + FFooterSpace;
  }
  // The body takes what the header and footer leave, clamped at zero height; the client rect then
  // removes the body frame's own borders.
  FBodyRect = QRect(FBorderLeft, Top, Width, std::max(0, Bottom - Top));
  FBodyClientRect =
      QRect(FBodyRect.left() + FBody.GetBorderLeft(), FBodyRect.top() + FBody.GetBorderTop(),
            std::max(0, FBodyRect.width() - FBody.GetBorderLeft() - FBody.GetBorderRight()),
            std::max(0, FBodyRect.height() - FBody.GetBorderTop() - FBody.GetBorderBottom()));
  Paginate(LayoutBodyFlow(FBody, Env, FBodyClientRect.width()));
}

void TPLDocument::Paginate(std::vector<std::unique_ptr<TPLBlock>> ABlocks) {
  FBlocks.clear();
  FPages.assign(1, TPage());
  // Header rows of each table, repeated where the table goes on to a page.
  std::map<const TPLTable*, std::vector<const TPLBlock*>> HeaderRows;
  // Pointers gathered here stay valid after the blocks move into the queue, since moving a
  // unique_ptr leaves the object where it is.
  for (const auto& Block : ABlocks)
    if (Block->IsHeaderRow())
      HeaderRows[Block->GetTable()].push_back(Block.get());

  std::deque<std::unique_ptr<TPLBlock>> Queue;
  for (auto& Block : ABlocks)
    Queue.push_back(std::move(Block));
  const int Height = FBodyClientRect.height();
  int Y = 0;
  // Whether the page holds nothing but repeated header rows yet.
  bool Fresh = true;
  const TPLTable* LastTable = nullptr;
  const TPLTable* ContinuedTable = nullptr;

  // Hands ownership to FBlocks, places the block at the current offset on the last page and
  // advances Y.
  const auto Put = [&](std::unique_ptr<TPLBlock> ABlock) {
    TPLBlock* Block = ABlock.get();
    FBlocks.push_back(std::move(ABlock));
    Block->Place(GetPageCount() - 1, FBodyClientRect.topLeft() + QPoint(0, Y));
    FPages.back().push_back({Block, Y});
    Y += Block->GetHeight();
    LastTable = Block->GetTable();
    Fresh = false;
  };
  // Remembers the table of the last block placed, so the next page can repeat that table's header
  // rows.
  const auto NewPage = [&] {
    FPages.emplace_back();
    Y = 0;
    Fresh = true;
    ContinuedTable = LastTable;
    LastTable = nullptr;
  };
  const auto TakeFront = [&] {
    std::unique_ptr<TPLBlock> Block = std::move(Queue.front());
    Queue.pop_front();
    return Block;
  };

  while (!Queue.empty()) {
    TPLBlock& Block = *Queue.front();
    // A break on a page with no placed block yet is dropped, so consecutive breaks add no empty
    // page.
    if (Block.IsPageBreak()) {
      Queue.pop_front();
      if (!Fresh)
        NewPage();
      continue;
    }
    // Repeated headers go only on a still empty page, before a body row of the table that ran
    // over; they are listed on the page but not placed or owned again.
    if (FPages.back().empty() && Block.GetTable() != nullptr && !Block.IsHeaderRow() &&
        Block.GetTable() == ContinuedTable) {
      for (const TPLBlock* Header : HeaderRows[Block.GetTable()]) {
        FPages.back().push_back({Header, Y});
        Y += Header->GetHeight();
      }
    }
    // Cleared after the first block of a page, so only that block can trigger the repeat.
    ContinuedTable = nullptr;
    // E.g. Height 25000 and Y 24000: a 900-unit block fits (24900), while a 1200-unit one goes on
    // to splitting.
    if (Y + Block.GetHeight() <= Height) {
      Put(TakeFront());
      continue;
    }
    // What fits of a table row stays here; a page with content ends first
    // before anything is forced.
    if (auto Part = Block.SplitOff(Height - Y, Fresh)) {
      Put(std::move(Part));
      // SplitOff leaves the remainder in the queued block; once nothing is left the block is
      // dropped from the queue.
      if (Block.IsExhausted())
        Queue.pop_front();
      NewPage();
      continue;
    }
    if (!Fresh) {
      NewPage();
      continue;
    }
    // Taller than a whole page and not splittable: it stays, clipped.
    Put(TakeFront());
    NewPage();
  }
  // A trailing page left empty by a final break or a forced block is dropped, but one page always
  // stays.
  if (FPages.size() > 1 && FPages.back().empty())
    FPages.pop_back();
}

// A page outside the last render draws nothing.
void TPLDocument::DrawPage(TPLContext& ACtx, int APage) const {
  if (APage < 0 || APage >= GetPageCount())
    return;
  QPainter& Painter = *ACtx.GetPainter();
  if (FHeader.IsVisible())
    FHeader.Draw(*this, ACtx, FHeaderRect);
  FBody.DrawBackground(*this, ACtx, FBodyRect);
  // The clip is saved and restored so it limits only the body's blocks, not its borders or the
  // footer.
  Painter.save();
  Painter.setClipRect(ACtx.LcToDc(QRectF(FBodyRect)), Qt::IntersectClip);
  for (const TPlacedBlock& Placed : FPages[static_cast<std::size_t>(APage)])
    Placed.Block->Draw(*this, ACtx, FBodyClientRect.topLeft() + QPoint(0, Placed.Top));
  Painter.restore();
  FBody.DrawBorders(*this, ACtx, FBodyRect);
  if (FFooter.IsVisible())
    FFooter.Draw(*this, ACtx, FFooterRect);
}

} // namespace strovia
