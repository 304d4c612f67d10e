/*
 * Tests of the page layout engine of TPLDocument. Each test fills the document's header, body or
 * footer frames with text, tables, pictures or page breaks. It then lays the document out and
 * paints every page on a recording device. The texts, lines and images recorded per page are
 * compared with positions derived from the page borders and the font metrics of a painting
 * context.
 */
#include "drawing/plcontext.h"
#include "drawing/pldocument.h"
#include "drawing/pldrawingframe.h"
#include "drawing/plpicture.h"
#include "drawing/plrecordingdevice.h"
#include "drawing/pltable.h"

#include <QPainter>
#include <QTransform>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace strovia {
namespace {

using namespace Qt::StringLiterals;

// Everything one page of a document drew.
struct TPageRecord {
  std::vector<TPLRecordedText> Texts;
  std::vector<TPLRecordedLine> Lines;
  std::vector<TPLRecordedImage> Images;
};

// A document on a recording device at one device unit per logical unit.
class TDocumentTest : public ::testing::Test {
protected:
  // An A4 page in logical units with borders left 2000, top 1500, right 1000 and bottom 1500; the
  // expected positions in every test derive from these. Font 0 is normal and font 1 is bold, and
  // pen 0 is the thin pen.
  TDocumentTest() {
    Doc.SetPageSize(21000, 29700);
    Doc.SetBorders(2000, 1500, 1000, 1500);
    Doc.SetAutoTabWidth(400);
    Doc.AddFont({u"Arial"_s, 300});
    Doc.AddFont({u"Arial"_s, 300, true});
    Doc.AddPen({0});
  }

  std::vector<TPageRecord> RenderAll() {
    // Lays out the whole document first, which fixes the page count, then paints each page
    // separately.
    Doc.Render(Ctx);
    std::vector<TPageRecord> Pages;
    for (int Page = 0; Page < Doc.GetPageCount(); ++Page) {
      // The device keeps its records between pages, so it is cleared for each one.
      Device.Clear();
      {
        QPainter Painter(&Device);
        Ctx.SetPainter(&Painter);
        Doc.DrawPage(Ctx, Page);
        // The painter dies at the end of the block, so the context is detached before that to keep
        // no dangling pointer. The records are copied only once painting has ended.
        Ctx.SetPainter(nullptr);
      }
      Pages.push_back({Device.GetTexts(), Device.GetLines(), Device.GetImages()});
    }
    return Pages;
  }

  // Widths and heights come from the same context the layout used, so the expected positions match
  // exactly.
  int Width(const QString& AText, int AFont = 0) {
    return Ctx.TextWidth(Doc.GetFont(AFont), AText);
  }
  int LineHeight(int AFont = 0) { return Ctx.TextHeight(Doc.GetFont(AFont)); }
  int Ascent(int AFont = 0) { return Ctx.TextAscent(Doc.GetFont(AFont)); }

  static std::vector<QString> TextsOf(const TPageRecord& APage) {
    std::vector<QString> Result;
    for (const TPLRecordedText& Text : APage.Texts)
      Result.push_back(Text.Text);
    return Result;
  }
  // Returns the first recorded text equal to AText, or null.
  static const TPLRecordedText* Find(const TPageRecord& APage, const QString& AText) {
    for (const TPLRecordedText& Text : APage.Texts)
      if (Text.Text == AText)
        return &Text;
    return nullptr;
  }

  TPLDocument Doc;
  TPLRecordingDevice Device{QSize(21000, 29700)};
  TPLContext Ctx{Device};
};

TEST_F(TDocumentTest, FlowingTextBreaksLinesAndKeepsEscapedCharacters) {
  // In this literal "\\n" is a backslash-n pair, and the layout reads it as a break. "\\_" is a
  // non-breaking blank, "\\\\" is one backslash, and the unknown "\\q" is kept as it is.
  Doc.GetBody().AddText(u"alpha  beta\\ngamma\r\ndelta\nepsilon\\_zeta back\\\\slash odd\\q"_s);
  const std::vector<TPageRecord> Pages = RenderAll();
  ASSERT_EQ(Pages.size(), 1u);
  EXPECT_EQ(TextsOf(Pages[0]),
            (std::vector<QString>{u"alpha"_s, u"beta"_s, u"gamma"_s, u"delta"_s, u"epsilon zeta"_s,
                                  u"back\\slash"_s, u"odd\\q"_s}));
  // The first baseline is the top border plus the font's ascent.
  const int Baseline = 1500 + Ascent();
  const int Line = LineHeight();
  const auto& T = Pages[0].Texts;
  EXPECT_EQ(T[0].Position, QPointF(2000, Baseline));
  // Several blanks separate like one.
  EXPECT_EQ(T[1].Position, QPointF(2000 + Width(u"alpha"_s) + Width(u" "_s), Baseline));
  // "\n", a carriage return with its line feed, and a lone line feed each
  // break once.
  EXPECT_EQ(T[2].Position, QPointF(2000, Baseline + Line));
  EXPECT_EQ(T[3].Position, QPointF(2000, Baseline + 2 * Line));
  EXPECT_EQ(T[4].Position, QPointF(2000, Baseline + 3 * Line));
  // "back\slash" follows "epsilon zeta" on the same line.
  EXPECT_EQ(T[5].Position.y(), Baseline + 3 * Line);
}

TEST_F(TDocumentTest, WordsWrapAtTheColumnAndANonBreakingSpaceHoldsTwoWordsTogether) {
  TPLTable& Table = Doc.GetBody().AddTable({2500});
  Table.AddRow();
  // "aaa bbb\_ccc": the glued pair does not fit behind "aaa" and moves on.
  const QString Pair = u"bbbbbb cccccc"_s;
  // These two assertions make sure the glued pair really is what overflows the 2500-wide column.
  ASSERT_LT(Width(u"aaaaaa"_s) + Width(u" "_s) + Width(u"bbbbbb"_s), 2500);
  ASSERT_GT(Width(u"aaaaaa "_s) + Width(Pair), 2500);
  Table.Cell(0, 0).AddText(u"aaaaaa bbbbbb\\_cccccc"_s);
  const std::vector<TPageRecord> Pages = RenderAll();
  const TPLRecordedText* First = Find(Pages[0], u"aaaaaa"_s);
  const TPLRecordedText* Second = Find(Pages[0], Pair);
  ASSERT_NE(First, nullptr);
  ASSERT_NE(Second, nullptr);
  // The pair starts the next line at the same x as "aaaaaa".
  EXPECT_EQ(Second->Position, First->Position + QPointF(0, LineHeight()));
}

TEST_F(TDocumentTest, AWordWiderThanItsColumnIsBrokenAcrossLinesWithoutLoss) {
  TPLTable& Table = Doc.GetBody().AddTable({1000, TPLTable::RestWidth});
  Table.SetCellSpacing(50);
  Table.AddRow();
  const QString Word = u"Supercalifragilisticexpialidocious-1234567890"_s;
  Table.Cell(0, 0).AddText(u"ab "_s + Word);
  Table.Cell(0, 1).AddText(u"right"_s);
  const std::vector<TPageRecord> Pages = RenderAll();
  QString Joined;
  double LastY = 0;
  for (const TPLRecordedText& Text : Pages[0].Texts) {
    if (Text.Text == u"ab"_s || Text.Text == u"right"_s)
      continue;
    // The text starts at the left border plus the 50 cell spacing. The room is 1000 − 2 × 50 =
    // 900.
    EXPECT_EQ(Text.Position.x(), 2000 + 50);
    EXPECT_LE(Width(Text.Text), 900) << Text.Text.toStdString();
    EXPECT_GT(Text.Position.y(), LastY);
    LastY = Text.Position.y();
    Joined += Text.Text;
  }
  // Put together, the pieces give back the word with nothing lost or doubled.
  EXPECT_EQ(Joined, Word);
  // The column of default width takes the rest of the body.
  EXPECT_EQ(Find(Pages[0], u"right"_s)->Position.x(), 2000 + 1000 + 50);
}

TEST_F(TDocumentTest, AWordLongerThan255CharactersContinuesWithoutABlank) {
  // A small font lets 300 characters fit on a line, so the split comes from the length, not the
  // width.
  const int Small = Doc.AddFont({u"Arial"_s, 60});
  Doc.GetBody().SetFont(Small);
  const QString Word(300, u'i');
  Doc.GetBody().AddText(Word + u" next"_s);
  const std::vector<TPageRecord> Pages = RenderAll();
  ASSERT_EQ(TextsOf(Pages[0]), (std::vector<QString>{Word.left(255), Word.mid(255), u"next"_s}));
  const auto& T = Pages[0].Texts;
  // The second piece starts where the first ends, with no blank between.
  EXPECT_EQ(T[1].Position.x(), T[0].Position.x() + Width(Word.left(255), Small));
  EXPECT_EQ(T[1].Position.y(), T[0].Position.y());
  EXPECT_EQ(T[2].Position.x(),
            T[1].Position.x() + Width(Word.mid(255), Small) + Width(u" "_s, Small));
}

TEST_F(TDocumentTest, TabsGoToTheExplicitStopsThenToMultiplesOfTheAutomaticWidth) {
  TPLFrame& Body = Doc.GetBody();
  Body.AddTabStop(3000);
  Body.AddTabStop(9000, TPLAlign::Right);
  Body.AddText(u"a\\tb\\tvalue\\tc\\nlong:\\_caption\\tx"_s);
  const std::vector<TPageRecord> Pages = RenderAll();
  const TPageRecord& Page = Pages[0];
  EXPECT_EQ(Find(Page, u"b"_s)->Position.x(), 2000 + 3000);
  // A right stop: the text after it ends at the stop.
  EXPECT_EQ(Find(Page, u"value"_s)->Position.x() + Width(u"value"_s), 2000 + 9000);
  // Past the last stop: the next multiple of 400.
  EXPECT_EQ(Find(Page, u"c"_s)->Position.x(), 2000 + 9200);
  // On the new line, "long: caption" is one glued word narrower than 3000, so its tab goes to the
  // first stop.
  EXPECT_EQ(Find(Page, u"x"_s)->Position.x(), 2000 + 3000);
  ASSERT_LT(Width(u"long: caption"_s), 3000);
}

TEST_F(TDocumentTest, ATableThatDoesNotFitContinuesOnTheNextPageBelowItsHeaderRow) {
  TPLTable& Table = Doc.GetBody().AddTable({5200, 2500, 2500});
  Table.SetCellBorders(0);
  Table.SetCellSpacing(100);
  Table.SetHeaderRowCount(1);
  Table.AddRow();
  Table.Cell(0, 0).AddText(u"Segment"_s);
  Table.Cell(0, 1).AddText(u"Offset"_s);
  const int RowCount = 80;
  for (int Row = 1; Row <= RowCount; ++Row) {
    Table.AddRow();
    Table.Cell(Row, 0).AddText(u"row"_s + QString::number(Row));
    Table.Cell(Row, 2).AddText(u"t=0.1\\ns=0.2"_s);
  }
  const std::vector<TPageRecord> Pages = RenderAll();
  ASSERT_GE(Pages.size(), 2u);
  int Next = 1;
  for (std::size_t Page = 0; Page < Pages.size(); ++Page) {
    SCOPED_TRACE(Page);
    // Every page begins with the header row at the top of the body.
    const TPLRecordedText* Header = Find(Pages[Page], u"Segment"_s);
    ASSERT_NE(Header, nullptr);
    // The header baseline is the top border, plus the 100 cell spacing, plus the ascent.
    EXPECT_EQ(Header->Position.y(), 1500 + 100 + Ascent());
    for (const TPLRecordedText& Text : Pages[Page].Texts) {
      if (!Text.Text.startsWith(u"row"_s))
        continue;
      // Data rows keep their order across pages, with none skipped or repeated.
      EXPECT_EQ(Text.Text, u"row"_s + QString::number(Next));
      // No row text lies below the bottom border, at 29700 − 1500 = 28200.
      EXPECT_LE(Text.Position.y(), 29700 - 1500);
      ++Next;
    }
  }
  EXPECT_EQ(Next, RowCount + 1);
}

TEST_F(TDocumentTest, ARowTallerThanWhatIsLeftIsSplitBetweenItsLines) {
  Doc.GetBody().AddText(u"Intro"_s);
  TPLTable& Table = Doc.GetBody().AddTable({9000, 9000});
  Table.SetCellBorders(0);
  Table.AddRow();
  QString Long;
  for (int i = 1; i <= 150; ++i)
    Long += u"line"_s + QString::number(i) + u"\\n"_s;
  // 150 lines are far more than one page holds, so the row has to split.
  Table.Cell(0, 0).AddText(Long);
  Table.Cell(0, 1).AddText(u"short"_s);
  const std::vector<TPageRecord> Pages = RenderAll();
  ASSERT_GE(Pages.size(), 2u);
  // The row starts on the first page right below the intro and its lines
  // go on where they stopped.
  int Next = 1;
  for (const TPageRecord& Page : Pages) {
    for (const TPLRecordedText& Text : Page.Texts) {
      if (Text.Text.startsWith(u"line"_s)) {
        EXPECT_EQ(Text.Text, u"line"_s + QString::number(Next));
        ++Next;
      }
    }
  }
  EXPECT_EQ(Next, 151);
  // The row begins one line below "Intro".
  EXPECT_EQ(Find(Pages[0], u"line1"_s)->Position.y(), 1500 + LineHeight() + Ascent());
  // Each part of the row is closed by its own bottom edge.
  const auto Bottoms = [](const TPageRecord& APage) {
    int Count = 0;
    for (const TPLRecordedLine& Line : APage.Lines)
      Count += Line.Line.y1() == Line.Line.y2() && Line.Line.x1() == 2000 ? 1 : 0;
    return Count;
  };
  EXPECT_EQ(Bottoms(Pages[0]), 2);
  EXPECT_EQ(Bottoms(Pages[1]), 2);
}

TEST_F(TDocumentTest, PageBreaksStartNewPagesWithHeaderAndFooterOnEach) {
  Doc.SetHeaderSpace(500);
  Doc.SetFooterSpace(500);
  Doc.GetHeader().AddText(u"Header"_s);
  Doc.GetFooter().AddText(u"Footer"_s);
  Doc.GetBody().AddText(u"one"_s);
  Doc.GetBody().AddPageBreak();
  Doc.GetBody().AddText(u"two"_s);
  Doc.GetBody().AddPageBreak();
  Doc.GetBody().AddText(u"three"_s);
  const std::vector<TPageRecord> Pages = RenderAll();
  ASSERT_EQ(Pages.size(), 3u);
  const int BodyTop = 1500 + LineHeight() + 500;
  const char16_t* Body[] = {u"one", u"two", u"three"};
  for (int Page = 0; Page < 3; ++Page) {
    SCOPED_TRACE(Page);
    EXPECT_EQ(TextsOf(Pages[Page]),
              (std::vector<QString>{u"Header"_s, QString::fromUtf16(Body[Page]), u"Footer"_s}));
    EXPECT_EQ(Pages[Page].Texts[0].Position, QPointF(2000, 1500 + Ascent()));
    EXPECT_EQ(Pages[Page].Texts[1].Position, QPointF(2000, BodyTop + Ascent()));
    EXPECT_EQ(Pages[Page].Texts[2].Position, QPointF(2000, 29700 - 1500 - LineHeight() + Ascent()));
  }
}

TEST_F(TDocumentTest, PicturesAreScaledAlignedAndRotated) {
  // A 4:1 image, so a height of 600 gives a width of 2400.
  QImage Logo(400, 100, QImage::Format_RGB32);
  Logo.fill(Qt::red);
  TPLTable& Table = Doc.GetBody().AddTable({TPLTable::RestWidth, TPLTable::ContentWidth});
  Table.AddRow();
  Table.Cell(0, 0).AddText(u"Strovia 1.11.1\\nsecond line\\nthird line\\nfourth line"_s);
  // Scaled to a height of 600: 2400 wide; at the bottom of its cell.
  Table.Cell(0, 1).SetVerticalAlignment(TPLVAlign::Bottom);
  Table.Cell(0, 1).AddPicture(Logo, 0, 600);
  TPLDrawingFrame& Frame = Doc.GetBody().AddDrawingFrame(3600, 3600);
  Frame.AddPicture(Logo, QRect(500, 500, 2600, 2600), 30);
  const std::vector<TPageRecord> Pages = RenderAll();
  const std::vector<TPLRecordedImage>& Images = Pages[0].Images;
  ASSERT_EQ(Images.size(), 2u);
  const int RowHeight = 4 * LineHeight();
  // The content-width column sits against the right border: 21000 − 1000 − 2400 = 17600. The
  // picture's bottom meets the bottom of the four-line row.
  EXPECT_EQ(Images[0].Target, QRectF(21000 - 1000 - 2400, 1500 + RowHeight - 600, 2400, 600));
  EXPECT_TRUE(Images[0].Transform.isIdentity());
  // The drawing frame's picture keeps its box and turns about its centre;
  // counter-clockwise is negative on a device whose y grows downwards.
  const QPointF Centre(2000 + 500 + 1300, 1500 + RowHeight + 500 + 1300);
  EXPECT_EQ(Images[1].Transform.map(Images[1].Target.center()), Centre);
  const QLineF Axis = Images[1].Transform.map(QLineF(0, 0, 1, 0));
  EXPECT_NEAR(Axis.angle(), 30, 1e-9);
  EXPECT_EQ(Images[1].Target.size(), QSizeF(2600, 2600));
}

// How a report composes its pages: a header table with the program name and
// a logo, a footer under a rule, an info block with tab stops, a table of
// values with borders and spacing, a page break and a second table with a
// repeated header row.
TEST_F(TDocumentTest, ComposingATwoPageDocument) {
  QImage Logo(300, 100, QImage::Format_RGB32);
  Logo.fill(Qt::darkBlue);
  Doc.SetTitle(u"Strovia report"_s);
  Doc.SetHeaderSpace(500);
  Doc.SetFooterSpace(500);
  // Font and pen indices as the fixture added them.
  const int Normal = 0;
  const int Bold = 1;
  const int Thin = 0;
  TPLFrame& Header = Doc.GetHeader();
  TPLTable& HeaderTable = Header.AddTable({TPLTable::RestWidth, TPLTable::ContentWidth});
  HeaderTable.AddRow();
  HeaderTable.Cell(0, 0).AddText(u"Strovia 1.11.1 - pick_and_place.qxc"_s);
  HeaderTable.Cell(0, 1).SetVerticalAlignment(TPLVAlign::Bottom);
  // A 2000-high logo makes the header row taller than its text.
  HeaderTable.Cell(0, 1).AddPicture(Logo, 0, 2000);
  TPLFrame& Rule = Header.AddFrame(0, 50);
  Rule.SetBorderPens(-1, -1, -1, Thin);
  TPLFrame& FooterRule = Doc.GetFooter().AddFrame(0, 50);
  FooterRule.SetBorderPens(-1, Thin, -1, -1);
  Doc.GetFooter().AddText(u"2024-05-01 12:00"_s);

  TPLFrame& Body = Doc.GetBody();
  Body.AddTabStop(3000);
  for (const char16_t* Label : {u"Title:", u"Author:"}) {
    Body.SetFont(Bold);
    Body.AddText(QString::fromUtf16(Label) + u"\\t"_s);
    Body.SetFont(Normal);
    Body.AddText(u"Pick and place\\n"_s);
  }
  TPLTable& Values = Body.AddTable({9000, 9000});
  Values.SetCellSpacing(0, 0, 0, 300);
  Values.AddRow();
  TPLFrame& Cell = Values.Cell(0, 0);
  Cell.AddTabStop(3000);
  Cell.SetFont(Bold);
  Cell.AddText(u"Global Results\\n"_s);
  Cell.SetFont(Normal);
  // "\\_" glues "Time:" to the blank before the tab, so "Time: " is one word.
  Cell.AddText(u"Total Time:\\_\\t400.0 ms\\n\\_"_s);
  Body.AddPageBreak();
  TPLTable& Segments = Body.AddTable({5200, 2500, 2500, 2500, 2500, 2500});
  Segments.SetCellBorders(Thin);
  Segments.SetCellSpacing(100);
  Segments.SetCellFont(Bold);
  Segments.SetHeaderRowCount(1);
  Segments.AddRow();
  const char16_t* Captions[] = {u"Segment",    u"Offset",      u"Local",
                                u"Kinematics", u"Force/Power", u"Warnings"};
  for (int Column = 0; Column < 6; ++Column)
    Segments.Cell(0, Column).AddText(QString::fromUtf16(Captions[Column]));
  Segments.SetCellFont(Normal);
  Segments.AddRow();
  Segments.Cell(1, 0).AddText(u"1: Sine (Sine)\\ns=60 mm, t=100 ms"_s);

  const std::vector<TPageRecord> Pages = RenderAll();
  ASSERT_EQ(Pages.size(), 2u);
  for (const TPageRecord& Page : Pages) {
    // The footer's stamp is split at its blank, so its first word is looked up on each page.
    ASSERT_NE(Find(Page, u"2024-05-01"_s), nullptr);
    EXPECT_NE(Find(Page, u"Strovia"_s), nullptr);
    // The only image on each page is the header's logo.
    EXPECT_EQ(Page.Images.size(), 1u);
  }
  // Both the body's and the cell's tab stop are at 3000, and the cell has no left spacing, so both
  // values start at 5000.
  EXPECT_EQ(Find(Pages[0], u"Pick"_s)->Position.x(), 2000 + 3000);
  EXPECT_EQ(Find(Pages[0], u"400.0"_s)->Position.x(), 2000 + 3000);
  // "\_" keeps the blank inside the word.
  EXPECT_NE(Find(Pages[0], u"Time: "_s), nullptr);
  // The page break moves the whole second table to page 2.
  EXPECT_EQ(Find(Pages[0], u"Segment"_s), nullptr);
  const TPLRecordedText* Segment = Find(Pages[1], u"Segment"_s);
  ASSERT_NE(Segment, nullptr);
  EXPECT_TRUE(Segment->Font.bold());
  EXPECT_EQ(Segment->Position.x(), 2000 + 100);
  EXPECT_EQ(Find(Pages[1], u"Offset"_s)->Position.x(), 2000 + 5200 + 100);
  // The body starts below the header (its table, the 50-wide rule) and its
  // space; the logo is 2000 high, taller than the text beside it.
  EXPECT_EQ(Segment->Position.y(), 1500 + 2000 + 50 + 500 + 100 + Ascent());
}

} // namespace
} // namespace strovia
