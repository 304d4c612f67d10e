#pragma once

#include "drawing/pldefs.h"
#include "drawing/plframe.h"

#include <QRect>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace strovia {

class TPLBlock;
class TPLContext;

// A paged drawing document in logical units of 0.01 mm: fonts, pens and
// brushes by index; a page size with borders; a header and a footer drawn
// on every page with a space between them and the body; and a body whose
// flow (text, tables, pictures, frames, page breaks) runs from page to page.
//
// A render pass (Render) lays everything out for one target context; a
// draw pass (DrawPage) paints one page through a context of the same device
// and scale. Render again after any change of content, size or target.
//
//   TPLDocument Doc;
//   Doc.SetPageSize(21000, 29700);
//   Doc.SetBorders(2000, 1500, 1000, 1500);
//   const int Normal = Doc.AddFont({u"Arial"_s, 300});
//   const int Bold = Doc.AddFont({u"Arial"_s, 300, true});
//   const int Thin = Doc.AddPen({0});
//   Doc.GetFooter().AddText(u"Printed 2024-05-01"_s);
//   TPLFrame& Body = Doc.GetBody();
//   Body.SetFont(Bold);
//   Body.AddText(u"Title:\\t"_s);
//   Body.SetFont(Normal);
//   Body.AddText(u"Pick and place\\n"_s);
//   Body.AddPageBreak();
//   ...
//   TPLContext Ctx(PdfWriter);
//   Doc.Render(Ctx);
//   (paint every page: see WriteDocument in drawing/ploutput.h)
class TPLDocument {
public:
  TPLDocument();
  ~TPLDocument();
  TPLDocument(const TPLDocument&) = delete;
  TPLDocument& operator=(const TPLDocument&) = delete;

  // Fonts, pens and brushes in the order they are added; the return value is
  // the index items refer to. An index that was never added reads as the
  // default definition, so a wrong index cannot break a paint.
  int AddFont(const TPLFontDef& AFont);
  int AddPen(const TPLPenDef& APen);
  int AddBrush(const TPLBrushDef& ABrush);
  const TPLFontDef& GetFont(int AIndex) const;
  const TPLPenDef& GetPen(int AIndex) const;
  const TPLBrushDef& GetBrush(int AIndex) const;
  int GetFontCount() const { return static_cast<int>(FFonts.size()); }

  void SetTitle(const QString& ATitle) { FTitle = ATitle; }
  const QString& GetTitle() const { return FTitle; }

  void SetPageSize(int AWidth, int AHeight);
  int GetPageWidth() const { return FPageWidth; }
  int GetPageHeight() const { return FPageHeight; }
  void SetBorders(int ALeft, int ATop, int ARight, int ABottom);
  int GetBorderLeft() const { return FBorderLeft; }
  int GetBorderTop() const { return FBorderTop; }
  int GetBorderRight() const { return FBorderRight; }
  int GetBorderBottom() const { return FBorderBottom; }
  // Tab positions past a flow's explicit stops: multiples of this width.
  void SetAutoTabWidth(int AWidth) { FAutoTabWidth = AWidth; }
  int GetAutoTabWidth() const { return FAutoTabWidth; }

  // The header and footer are drawn on every page when visible, separated
  // from the body by their space.
  TPLFrame& GetHeader() { return FHeader; }
  TPLFrame& GetFooter() { return FFooter; }
  TPLFrame& GetBody() { return FBody; }
  const TPLFrame& GetBody() const { return FBody; }
  void SetHeaderVisible(bool AVisible) { FHeader.SetVisible(AVisible); }
  void SetFooterVisible(bool AVisible) { FFooter.SetVisible(AVisible); }
  void SetHeaderSpace(int ASpace) { FHeaderSpace = ASpace; }
  void SetFooterSpace(int ASpace) { FFooterSpace = ASpace; }
  int GetHeaderSpace() const { return FHeaderSpace; }
  int GetFooterSpace() const { return FFooterSpace; }

  // The render pass: lays header, footer and body out for ACtx and breaks
  // the body into pages.
  void Render(TPLContext& ACtx);
  // Pages of the last render (at least one).
  int GetPageCount() const { return static_cast<int>(FPages.size()); }
  // The draw pass of one page; ACtx must carry a painter and match the
  // context of the render pass.
  void DrawPage(TPLContext& ACtx, int APage) const;

  // Geometry of the last render in page coordinates: the body's outer
  // rectangle and its client area (inside the body's border spaces).
  QRect GetBodyRect() const { return FBodyRect; }
  QRect GetBodyClientRect() const { return FBodyClientRect; }

private:
  struct TPlacedBlock {
    const TPLBlock* Block;
    int Top;
  };
  using TPage = std::vector<TPlacedBlock>;
  void Paginate(std::vector<std::unique_ptr<TPLBlock>> ABlocks);

  std::vector<TPLFontDef> FFonts;
  std::vector<TPLPenDef> FPens;
  std::vector<TPLBrushDef> FBrushes;
  QString FTitle;
  int FPageWidth = 21000;
  int FPageHeight = 29700;
  int FBorderLeft = 0;
  int FBorderTop = 0;
  int FBorderRight = 0;
  int FBorderBottom = 0;
  int FAutoTabWidth = 0;
  int FHeaderSpace = 0;
  int FFooterSpace = 0;
  TPLFrame FHeader;
  TPLFrame FFooter;
  TPLFrame FBody;
  QRect FHeaderRect;
  QRect FFooterRect;
  QRect FBodyRect;
  QRect FBodyClientRect;
  std::vector<std::unique_ptr<TPLBlock>> FBlocks;
  std::vector<TPage> FPages;
};

} // namespace strovia
