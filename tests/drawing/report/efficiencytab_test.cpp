/*
 * Checks that the efficiency tab takes the user's cost factors into its comparison and that every
 * text of the built content is drawn on one page. The test loads an example design and sets
 * electrical and compressed-air factors in US dollars. It calls Update with the factory and
 * settings, then reads the computed TEfficiency and the TEfficiencyDocument built from it. It then
 * calls Resize against a recording device and gathers the texts of page 0 through the fixture's
 * DrawnTexts.
 */
#include "drawing/plcontext.h"
#include "drawing/report/efficiencytab.h"
#include "drawing/textcodec.h"
#include "exchange/appsettings.h"
#include "reportfixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace strovia::test {
namespace {

// The words of a text as the document lays them out, one drawn text each.
QStringList Words(const std::string& AText) {
  // Splits on runs of blanks and carriage returns and drops empty pieces, so "a  b\r c" gives
  // three words.
  return ToQString(AText).split(QRegularExpression(QStringLiteral("[ \\r]+")), Qt::SkipEmptyParts);
}

TEST(EfficiencyTabTest, ShowsEveryTextOfTheComparisonWithTheUsersCostFactors) {
  TReportWorkspace R;
  R.Load("pick_and_place.qxc");
  TAppSettings& Settings = R.Workspace.GetSettings();
  // The factors and the currency are set before Update, which receives these settings.
  Settings.SetCostFactor(TCostFactor::cfElectricalEnergy, TCurrency::currencyUSD, 0.3);
  Settings.SetCostFactor(TCostFactor::cfCompressedAir, TCurrency::currencyUSD, 0.05);
  Settings.SetCurrency(TCurrency::currencyUSD);

  TEfficiencyTab Tab;
  Tab.Update(R.Workspace.GetFactory(), Settings);
  const TEfficiency& E = Tab.GetEfficiency();
  // The cycle of the design, the user's factors.
  EXPECT_NEAR(E.GetTotCycleTime(), 0.36, 1e-12);
  EXPECT_EQ(E.GetCostFactor(TCostFactor::cfElectricalEnergy, TCurrency::currencyUSD), 0.3);
  EXPECT_EQ(E.GetCostFactor(TCostFactor::cfCompressedAir, TCurrency::currencyUSD), 0.05);
  const TEfficiencyDocument& Content = Tab.GetContent();
  EXPECT_EQ(Content.Electric.Footnotes.back(), "5) Energy Cost Factor: 0.30 USD/kWh");
  // Column 4 of the first electric row is column 2 times the 0.3 factor: a value of 10 in column 2
  // must give 3.0.
  EXPECT_DOUBLE_EQ(Content.Electric.Rows[0][4].Value, Content.Electric.Rows[0][2].Value * 0.3);
  // Row 3, column 5 of the pneumatic table is the air consumption for 20 priced at 0.05 per unit.
  EXPECT_DOUBLE_EQ(Content.Pneumatic.Rows[3][5].Value, E.CalcAirConsumption(20) * 0.05);

  // The page holds every word of the content; nothing is clipped away.
  TPLRecordingDevice Device(QSize(28575, 29104));
  TPLContext Ctx(Device);
  // The tab is sized to the device's full extent, so the whole content must fit on the single page
  // asserted next.
  Tab.Resize(Ctx, 28575, 29104);
  ASSERT_EQ(Tab.GetDocument().GetPageCount(), 1);
  const std::vector<TDrawnText> Texts = DrawnTexts(Tab.GetDocument(), Device, Ctx, 0);
  QStringList Drawn;
  for (const TDrawnText& Text : Texts) {
    Drawn << Text.Text;
    // Unclipped texts are not checked; a clipped text must lie inside its clip grown by one unit
    // on each side.
    if (!Text.Clip.isEmpty()) {
      EXPECT_TRUE(Text.Clip.adjusted(-1, -1, 1, 1).contains(Text.Box)) << Text.Text.toStdString();
    }
  }
  QStringList Expected =
      Words(Content.Title) + Words(Content.MovingDistanceLine) + Words(Content.CycleTimeLine);
  // Captions and cells are expected as one drawn text each, while headers and footnotes are
  // expected word by word.
  for (const TEfficiencyTable* Table : {&Content.Electric, &Content.Pneumatic}) {
    Expected << ToQString(Table->Caption);
    for (const std::string& Header : Table->Headers)
      Expected += Words(Header);
    for (const auto& Row : Table->Rows)
      for (const TEfficiencyCell& Cell : Row)
        Expected << ToQString(Cell.Text);
    for (const std::string& Footnote : Table->Footnotes)
      Expected += Words(Footnote);
  }
  for (const std::string& Text : Content.ClosingTexts)
    Expected += Words(Text);
  for (const QString& Word : Expected)
    EXPECT_TRUE(Drawn.contains(Word)) << Word.toStdString();
}

} // namespace
} // namespace strovia::test
