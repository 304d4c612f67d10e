/*
 * Builds the efficiency page of a document from prepared content. The page holds a title, two text
 * lines, the electric and pneumatic tables (each with a caption, a repeated header row and
 * footnotes), then the closing texts. The tab owns the document with its fonts, pens and brush, as
 * well as the efficiency data. Update recomputes the data from the settings and segments and
 * rebuilds the body; Resize fits the page to the view and renders it.
 */
#include "drawing/report/efficiencytab.h"

#include "drawing/plframe.h"
#include "drawing/pltable.h"
#include "drawing/plviewcontrol.h"
#include "drawing/textcodec.h"
#include "exchange/appsettings.h"

namespace strovia {

namespace {

// Header texts break their lines at "\r", which the flow takes as a line
// break; every other character is literal.
void AddTable(TPLFlow& AFlow, const TEfficiencyTable& ATable, std::vector<int> AWidths,
              const TEfficiencyStyle& AStyle) {
  AFlow.SetFont(AStyle.SectionFont);
  // One word, so that the underline runs on under the blanks.
  AFlow.AddWord(ToQString(ATable.Caption));
  AFlow.AddLineBreak();
  AFlow.AddLineBreak();
  TPLTable& Table = AFlow.AddTable(std::move(AWidths));
  Table.SetCellSpacing(100);
  Table.SetCellBorders(AStyle.CellPen);
  Table.SetCellAlignment(TPLAlign::Center);
  // These defaults are set before the header row is added, because cells take the defaults only
  // when their row is created.
  Table.SetCellFont(AStyle.HeaderFont);
  Table.SetCellBrush(AStyle.HeaderBrush);
  const int Header = Table.AddRow();
  for (std::size_t Column = 0; Column < ATable.Headers.size(); ++Column)
    Table.Cell(Header, static_cast<int>(Column)).AddText(ToQString(ATable.Headers[Column]));
  Table.SetHeaderRowCount(1);
  // The defaults switch after the header row, so every following row gets the text font and a
  // brush of -1, the table's initial default.
  Table.SetCellFont(AStyle.TextFont);
  Table.SetCellBrush(-1);
  for (const auto& Cells : ATable.Rows) {
    const int Row = Table.AddRow();
    // A row with more cells than the table has columns makes Cell raise std::out_of_range.
    for (std::size_t Column = 0; Column < Cells.size(); ++Column)
      Table.Cell(Row, static_cast<int>(Column)).AddWord(ToQString(Cells[Column].Text));
  }
  AFlow.SetFont(AStyle.TextFont);
  AFlow.AddLineBreak();
  for (const std::string& Footnote : ATable.Footnotes) {
    AFlow.AddText(ToQString(Footnote));
    AFlow.AddLineBreak();
  }
  AFlow.AddLineBreak();
}

} // namespace

void AddEfficiencyPage(TPLFlow& AFlow, const TEfficiencyDocument& AContent,
                       const TEfficiencyStyle& AStyle) {
  const TPLAlign Align = AFlow.GetAlignment();
  // The caller's alignment is saved just above and restored at the end.
  AFlow.SetAlignment(TPLAlign::Left);
  AFlow.SetFont(AStyle.TitleFont);
  AFlow.AddText(ToQString(AContent.Title));
  AFlow.AddLineBreak();
  AFlow.AddLineBreak();
  AFlow.SetFont(AStyle.TextFont);
  AFlow.AddText(ToQString(AContent.MovingDistanceLine));
  AFlow.AddLineBreak();
  AFlow.AddText(ToQString(AContent.CycleTimeLine));
  AFlow.AddLineBreak();
  AFlow.AddLineBreak();
  // The electric table has five columns and the pneumatic one six; each has one column sized to
  // its content.
  AddTable(AFlow, AContent.Electric, {5000, 2500, TPLTable::ContentWidth, 3000, 3000}, AStyle);
  AddTable(AFlow, AContent.Pneumatic, {1800, 3200, 2500, TPLTable::ContentWidth, 3000, 3000},
           AStyle);
  // The closing texts come in three groups: the recommendation with the
  // disclaimer, the three sentences on the data, the ownership notice.
  for (std::size_t Index = 0; Index < AContent.ClosingTexts.size(); ++Index) {
    // Line breaks before indices 2 and 5 split the texts into the groups 0–1, 2–4 and 5 onward.
    if (Index == 2 || Index == 5)
      AFlow.AddLineBreak();
    AFlow.AddText(ToQString(AContent.ClosingTexts[Index]));
    AFlow.AddLineBreak();
  }
  AFlow.SetAlignment(Align);
}

void ApplyCostFactors(TEfficiency& AEfficiency, const TAppSettings& ASettings) {
  // Two factors times two currencies set four cost factors, each read from the settings' costs for
  // the factor at the currency's index.
  for (const TCostFactor Factor : {TCostFactor::cfElectricalEnergy, TCostFactor::cfCompressedAir})
    for (const TCurrency Currency : {TCurrency::currencyEUR, TCurrency::currencyUSD})
      AEfficiency.SetCostFactor(Factor, Currency,
                                ASettings.GetCosts(Factor)[CurrencyIndex(Currency)]);
}

TEfficiencyTab::TEfficiencyTab() {
  FStyle.TextFont = FDocument.AddFont({QStringLiteral("Arial"), 340});
  FStyle.HeaderFont = FDocument.AddFont({QStringLiteral("Arial"), 340, true});
  FStyle.SectionFont = FDocument.AddFont({QStringLiteral("Arial"), 340, false, false, true});
  FStyle.TitleFont = FDocument.AddFont({QStringLiteral("Arial"), 420, true});
  FStyle.CellPen = FDocument.AddPen({0});
  FDocument.AddPen({2});
  FDocument.AddPen({2});
  FDocument.AddPen({50});
  FStyle.HeaderBrush = FDocument.AddBrush({QColor(255, 255, 180)});
  FDocument.SetPageSize(30000, 40000);
  FDocument.SetBorders(600, 600, 600, 600);
  FDocument.SetHeaderVisible(false);
  FDocument.SetFooterVisible(false);
  // The content is built in euros here; Update later uses the currency from the settings.
  FContent = BuildEfficiencyDocument(FEfficiency, TCurrency::currencyEUR);
  AddEfficiencyPage(FDocument.GetBody(), FContent, FStyle);
}

void TEfficiencyTab::Update(const TSegmentFactory& AFactory, const TAppSettings& ASettings) {
  // Costs are applied first, so the update computes with the current factors.
  ApplyCostFactors(FEfficiency, ASettings);
  FEfficiency.Update(AFactory);
  FContent = BuildEfficiencyDocument(FEfficiency, ASettings.GetCurrency());
  // The body is cleared first so the rebuilt page replaces the old one instead of being appended
  // after it.
  FDocument.GetBody().Clear();
  AddEfficiencyPage(FDocument.GetBody(), FContent, FStyle);
}

void TEfficiencyTab::Resize(TPLContext& ACtx, int AWidth, int AHeight) {
  // The page takes the view's logical size before rendering, so the flow is laid out to fit the
  // window.
  FDocument.SetPageSize(AWidth, AHeight);
  FDocument.Render(ACtx);
}

void TEfficiencyTab::Resize(TPLViewControl& ASender) {
  // CreateContext dereferences the device, so without one there is nothing to do.
  if (ASender.GetDevice() == nullptr)
    return;
  std::unique_ptr<TPLContext> Ctx = ASender.CreateContext();
  Resize(*Ctx, ASender.GetLogicalWidth(), ASender.GetLogicalHeight());
}

} // namespace strovia
