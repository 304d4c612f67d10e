/*
 * Builds the printed report of the design as a paged drawing document and paints it on a printer
 * or into an in-memory PDF. Build replaces any earlier document, registers fonts, pens and a brush
 * in a fixed order so that the index constants of print.h match them, then appends the sections to
 * the body in reading order with page breaks between them. Sizing the diagrams comes last, because
 * it renders the finished document to learn the body's height. PrintAll takes the page size from
 * the device's full paper and builds against a context on that device before printing. ReportToPdf
 * runs PrintAll on a QPdfWriter that writes into a byte buffer.
 */
#include "drawing/report/print.h"

#include "analysis/efficiency.h"
#include "analysis/efficiencytable.h"
#include "analysis/warnflagtext.h"
#include "analysis/warningdisplay.h"
#include "analysis/warningtype.h"
#include "data/convertdatafactory.h"
#include "data/convertunitid.h"
#include "data/customforcedata.h"
#include "data/globdata.h"
#include "data/imagereferenceentry.h"
#include "data/motordata.h"
#include "data/segmentdata.h"
#include "drawing/pldrawingframe.h"
#include "drawing/plframe.h"
#include "drawing/ploutput.h"
#include "drawing/plpicture.h"
#include "drawing/pltable.h"
#include "drawing/report/efficiencytab.h"
#include "drawing/report/flowtext.h"
#include "drawing/report/layoutscene.h"
#include "drawing/report/layoutview.h"
#include "drawing/textcodec.h"
#include "exchange/appversion.h"
#include "motion/functionindex.h"
#include "motion/segment.h"
#include "motion/segmentfactory.h"
#include "script/storagepaths.h"
#include "workspace/designworkspace.h"
#include "workspace/globalvalues.h"
#include "workspace/messagelist.h"
#include "workspace/segmentlist.h"

#include <QBuffer>
#include <QDateTime>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <cmath>
#include <numbers>
#include <vector>

namespace strovia {

namespace {

// Logical units (0.01 mm), like all geometry in this file.
constexpr int InfoTab = 3500;
constexpr int GlobalValuesColumn = 9000;
constexpr int GlobalValuesTab = 3000;
constexpr int DirectionFrame = 3600;
constexpr int SegmentColumn = 5200;
constexpr int ResultColumn = 2500;
// Indices into the pens that Build adds in order: 0 is the pen of width 0, 1 the pen of width 25.
constexpr int PenThin = 0;
constexpr int PenRule = 1;

// Indexed by the spring type id masked with 3, so the four entries cover every value the mask can
// give.
const char* const SpringTypeCaptions[] = {"None", "Standard", "Single-Sided Positive",
                                          "Single-Sided Negative"};

// A line of flowing text of the runtime's own texts.
void AddLine(TPLFlow& AFlow, const std::string& AText) {
  AFlow.AddText(FlowText(AText));
  AFlow.AddLineBreak();
}

// The lines of a text with CR LF, CR or LF line ends; one empty line for an
// empty text.
std::vector<std::string> SplitLines(const std::string& AText) {
  // Starts with one empty line, so an empty text gives one line and the text after the last break
  // fills a final line; for example "a\r\nb\n" gives "a", "b" and "".
  std::vector<std::string> Lines(1);
  for (std::size_t Index = 0; Index < AText.size(); ++Index) {
    const char C = AText[Index];
    if (C == '\r' || C == '\n') {
      // A CR directly followed by LF is one break, so the LF is skipped.
      if (C == '\r' && Index + 1 < AText.size() && AText[Index + 1] == '\n')
        ++Index;
      Lines.emplace_back();
    } else {
      Lines.back() += C;
    }
  }
  return Lines;
}

// Needs the force enabled, in segment mode, and its bit set in the segment's flags; the bit is
// checked against 0..31 so the shift is defined, and the unsigned cast makes bit 31 work. For
// example, bit 3 with flags 8 gives true.
bool ActsInSegment(const TCustomForceData& AForce, std::int32_t AFlags) {
  const int Bit = AForce.GetSegmentFlagIndex();
  return AForce.IsEnabled() && AForce.GetSegmentMode() && Bit >= 0 && Bit < 32 &&
         (static_cast<std::uint32_t>(AFlags) >> Bit & 1U) != 0;
}

// The maker of the catalogue: the first line of its contact information.
std::string CatalogueMaker(const TDesignWorkspace& AWorkspace) {
  // If there is no line break, npos makes substr take the whole text; an empty first line falls
  // back to a generic phrase.
  const std::string Contact = AWorkspace.GetCatalog().GetFiles().GetInfo("Contact");
  const std::string First = Contact.substr(0, Contact.find_first_of("\r\n"));
  return First.empty() ? std::string("the maker of the component catalogue") : First;
}

} // namespace

// All four plot boxes read the workspace's segment factory.
TPrint::TPrint(const TDesignWorkspace& AWorkspace) : FWorkspace(AWorkspace) {
  for (auto& Plot : FPlots)
    Plot = std::make_unique<TSegmentPlotBox>(AWorkspace.GetFactory());
}

TPrint::~TPrint() = default;

void TPrint::Build(TPLContext& ACtx, const TReportOptions& AOptions) {
  // The assignment destroys any document from an earlier Build, so references taken from
  // GetDocument before this call no longer refer to a live document.
  FDocument = std::make_unique<TPLDocument>();
  TPLDocument& Doc = *FDocument;
  Doc.SetTitle(ToQString(FWorkspace.GetWindowTitle()));
  Doc.SetPageSize(AOptions.PageWidth, AOptions.PageHeight);
  Doc.SetBorders(BorderLeft, BorderTop, BorderRight, BorderBottom);
  Doc.SetHeaderSpace(HeaderSpace);
  Doc.SetFooterSpace(FooterSpace);
  Doc.SetAutoTabWidth(AutoTabWidth);
  const QString Arial = QStringLiteral("Arial");
  // The index of each font is its position in this sequence of AddFont calls, and it must match
  // FontNormal to FontSmall in print.h.
  Doc.AddFont({Arial, 300});
  Doc.AddFont({Arial, 300, true});
  Doc.AddFont({Arial, 340, false, false, true});
  Doc.AddFont({Arial, 420, true});
  Doc.AddFont({Arial, 180});
  // The energy comparison keeps the sizes of its own view.
  FEfficiencyFonts[0] = Doc.AddFont({Arial, 340});
  FEfficiencyFonts[1] = Doc.AddFont({Arial, 340, true});
  FEfficiencyFonts[2] = Doc.AddFont({Arial, 340, false, false, true});
  // Pen 0 (width 0) is PenThin and pen 1 (width 25) is PenRule; the single brush has index 0,
  // which the energy page uses as its header brush.
  Doc.AddPen({0});
  Doc.AddPen({25});
  Doc.AddBrush({QColor(225, 213, 115)});

  // A given PrintedAt is printed as it stands; an empty one takes the current time in the system
  // locale's short format.
  const QString PrintedAt =
      AOptions.PrintedAt.isEmpty()
          ? QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat)
          : AOptions.PrintedAt;
  // The body receives its content in this order, so the calls cannot be reordered without
  // reordering the report.
  AddHeaderAndFooter(PrintedAt);
  AddInfoBlock();
  AddGlobalValues();
  Doc.GetBody().AddPageBreak();
  AddSegmentTable();
  AddLegend();
  Doc.GetBody().AddPageBreak();
  AddDiagrams();
  Doc.GetBody().AddPageBreak();
  // The layout scene is built from the design as it is now, not when the frame is drawn.
  if (FWorkspace.GetGlobData().GetMode() == gmodLinear) {
    FLayout.SetScene(BuildLayoutScene(FWorkspace.GetGlobData(), FWorkspace.GetUnits()));
    FLayout.SetCentred(false);
    // Two thirds of a portrait page's body, whatever the paper.
    const int Height = (AOptions.PageHeight - BorderTop - BorderBottom) * 2 / 3;
    // A width of 0 takes the body's width. For A4 the height is (29700 − 1500 − 1500) × 2 / 3 =
    // 17800.
    AddLayoutDrawing(Doc.GetBody(), FLayout, 0, Height);
    Doc.GetBody().AddLineBreak();
  }
  AddLegalText();
  // The energy page needs both the option and linear mode.
  if (AOptions.EfficiencyVisible && FWorkspace.GetGlobData().GetMode() == gmodLinear) {
    Doc.GetBody().AddPageBreak();
    AddEfficiencyPage();
  }
  // This must run after every section has been added, since it renders the complete document.
  SizeDiagrams(ACtx);
}

void TPrint::AddHeaderAndFooter(const QString& APrintedAt) {
  TPLDocument& Doc = *FDocument;
  const TDataFileManager& Files = FWorkspace.GetCatalog().GetFiles();
  // For example, the caption is the application name and version, followed by " - " and the file
  // part of the name when the design has a file name.
  std::string Caption = Files.GetInfo("ApplName") + " " + AppVersion;
  if (!FWorkspace.GetFileName().empty())
    Caption += " - " + FilePartOfName(FWorkspace.GetFileName());

  TPLFrame& Header = Doc.GetHeader();
  Header.SetFont(FontNormal);
  // The caption column takes whatever width the logo column, sized to its content, leaves.
  TPLTable& Table = Header.AddTable({TPLTable::RestWidth, TPLTable::ContentWidth});
  const int Row = Table.AddRow();
  TPLFrame& Left = Table.Cell(Row, 0);
  Left.SetVerticalAlignment(TPLVAlign::Bottom);
  Left.AddText(FlowText(Caption));
  TPLFrame& Right = Table.Cell(Row, 1);
  Right.SetVerticalAlignment(TPLVAlign::Bottom);
  Right.SetAlignment(TPLAlign::Right);
  // If the catalogue has no usable logo, the decode gives a null image and the right cell stays
  // empty.
  const QImage Logo = DecodeCatalogPicture(Files.GetPrintLogo());
  if (!Logo.isNull())
    Right.AddPicture(Logo, 0, LogoHeight);
  // 50 of space, then the rule.
  TPLFrame& Rule = Header.AddFrame(0, 50);
  // Only the fourth border gets PenRule here; the footer's frame uses the second one instead.
  Rule.SetBorderPens(-1, -1, -1, PenRule);

  TPLFrame& Footer = Doc.GetFooter();
  Footer.SetFont(FontNormal);
  TPLFrame& FooterRule = Footer.AddFrame(0, 50);
  FooterRule.SetBorderPens(-1, PenRule, -1, -1);
  Footer.AddLineBreak();
  Footer.AddWord(APrintedAt);
}

void TPrint::AddInfoBlock() {
  TPLFrame& Body = FDocument->GetBody();
  const TGlobData& G = FWorkspace.GetGlobData();
  const TDataFileManager& Files = FWorkspace.GetCatalog().GetFiles();
  // All values start at InfoTab, whatever the length of their label.
  Body.AddTabStop(InfoTab);
  const auto Info = [&](const char* ALabel, const std::string& AValue) {
    Body.SetFont(FontBold);
    Body.AddWord(QString::fromLatin1(ALabel));
    Body.SetFont(FontNormal);
    // Every line of a value starts at the tab stop.
    for (const std::string& Line : SplitLines(AValue)) {
      Body.AddTab();
      Body.AddText(FlowText(Line));
      Body.AddLineBreak();
    }
  };
  Info("Title:", G.GetInfoTitle());
  Info("Author:", G.GetInfoAuthor());
  Info("Company:", G.GetInfoCompany());
  Info("Comments:", G.GetInfoComments());
  // The data file's version number and date share one line.
  Info("Data File Version:",
       std::to_string(Files.GetBaseFileVersion()) + " (Date: " + Files.GetBaseFileDate() + ")");
  Body.AddLineBreak();
}

void TPrint::AddGlobalValues() {
  TPLFrame& Body = FDocument->GetBody();
  const TGlobalValuesList& List = FWorkspace.GetGlobalValues();
  // Two equal columns filled row by row: cell count 0 goes to (0,0), 1 to (0,1), 2 to (1,0),
  // adding a row when needed.
  TPLTable& Table = Body.AddTable({GlobalValuesColumn, GlobalValuesColumn});
  Table.SetCellSpacing(0, 0, 0, 300);
  Table.SetCellFont(FontNormal);
  int CellCount = 0;
  TPLFrame* Cell = nullptr;
  const auto NewCell = [&] {
    const int Row = CellCount / 2;
    if (Row >= Table.GetRowCount())
      Table.AddRow();
    Cell = &Table.Cell(Row, CellCount % 2);
    Cell->AddTabStop(GlobalValuesTab);
    ++CellCount;
  };
  for (int Index = 0; Index < List.GetSectionCount(); ++Index) {
    const TGlobalValueSection& Section = List.GetSection(Index);
    if (!Section.IsVisible() || Section.HasNoGlobValues())
      continue;
    // Sections stack in the current cell unless a section asks to start a new print column.
    if (Cell == nullptr || Section.StartsNewPrintColumn())
      NewCell();
    Cell->SetFont(FontBold);
    AddLine(*Cell, Section.GetCaption());
    Cell->SetFont(FontNormal);
    for (const TGlobalValueRow& Row : Section.GetRows()) {
      if (!Row.IsVisible())
        continue;
      Cell->AddText(FlowText(Row.GetCaption()) + QStringLiteral(":\\_"));
      Cell->AddTab();
      Cell->AddText(FlowText(Row.GetValueText()));
      Cell->AddLineBreak();
    }
    Cell->AddText(QStringLiteral("\\_"));
    Cell->AddLineBreak();
  }
  // If no section was visible, the messages still need a cell.
  if (Cell == nullptr)
    NewCell();

  // The messages follow the last section in its cell.
  const TWarningDisplay& Warnings = FWorkspace.GetWarnings();
  Cell->SetFont(FontBold);
  AddLine(*Cell, "Messages");
  Cell->SetFont(FontNormal);
  AddLine(*Cell, "Summary: " + Warnings.GetWarningSummary());
  for (const TWarningRow& Warning : WarningRows(Warnings))
    AddLine(*Cell, "[" + GetWarningTypeName(Warning.Severity) + "] " + Warning.Caption);

  const TGlobData& G = FWorkspace.GetGlobData();
  const TMotorData* Motor = G.GetMotorData();
  // Without a motor, or without a matching direction image, the picture is null.
  const TImageReferenceEntry* Direction =
      Motor == nullptr
          ? nullptr
          : Motor->CalcDirImage(G.GetMotorConfig().GetLayoutData(), G.GetMotorConfig().MovingPart);
  const QImage Picture =
      Direction == nullptr ? QImage() : DecodeCatalogPicture(Direction->GetImage());
  // The frame is added even when there is no picture, so the cell always holds a 3600 × 3600 area.
  TPLDrawingFrame& Frame = Cell->AddDrawingFrame(DirectionFrame, DirectionFrame);
  // The rectangle from 500 to 3100 leaves 500 on each side of the 3600-wide frame; the load angle
  // is converted from radians to degrees.
  if (!Picture.isNull())
    // Turned by the mounting angle: counter-clockwise on paper, so that the
    // picture's positive direction points up the inclined axis.
    Frame.AddPicture(Picture, QRect(500, 500, 2600, 2600),
                     G.GetLoadAngle() * 180.0 / std::numbers::pi);
}

void TPrint::AddSegmentTable() {
  TPLFrame& Body = FDocument->GetBody();
  const TSegmentFactory& Factory = FWorkspace.GetFactory();
  const TConvertDataFactory& Units = FWorkspace.GetUnits();
  const TGlobData& G = FWorkspace.GetGlobData();
  const TGlobalMode Mode = G.GetMode();
  // Only rotary mode switches to angle and torque units; every other mode uses length and force.
  const bool Rotary = Mode == gmodRotary;
  const int StrokeUnit = Rotary ? uidAngle : uidLength;
  const int ForceUnit = Rotary ? uidTorque : uidForce;
  // Converts a value of the given unit id into its text in the default display unit.
  const auto Text = [&](int AUnit, double AValue) { return Units.ToDefaultStr(AUnit, AValue); };

  // The columns total 5200 + 5 × 2500 = 17700, within A4's body width of 21000 − 2000 − 1000 =
  // 18000.
  TPLTable& Table = Body.AddTable(
      {SegmentColumn, ResultColumn, ResultColumn, ResultColumn, ResultColumn, ResultColumn});
  Table.SetCellBorders(PenThin);
  Table.SetCellSpacing(100);
  Table.SetCellFont(FontBold);
  const int Header = Table.AddRow();
  const char* const Captions[] = {
      "Segment", "Offset", "Local", "Kinematics", Rotary ? "Torque/Power" : "Force/Power",
      "Warnings"};
  for (int Column = 0; Column < 6; ++Column)
    Table.Cell(Header, Column).AddText(QString::fromLatin1(Captions[Column]));
  // The header row repeats on each page that the table continues onto.
  Table.SetHeaderRowCount(1);
  Table.SetCellFont(FontNormal);

  // One row per segment in the factory's order; Index also selects the caption and the calculated
  // values.
  for (int Index = 0; Index < Factory.GetSegmentCount(); ++Index) {
    const TSegment& Segment = Factory.GetSegment(Index);
    const TSegmentData& Data = Segment.GetSegmentData();
    const int Row = Table.AddRow();

    TPLFrame& Caption = Table.Cell(Row, 0);
    AddLine(Caption, GetCurveCaption(FWorkspace, Index));
    AddLine(Caption, GetCurveText(Data, Mode, Units));
    const std::string Parameters = GetCurveText2(Data, Mode, Units);
    if (!Parameters.empty())
      AddLine(Caption, Parameters);
    if (!Data.GetComment().empty())
      AddLine(Caption, Data.GetComment());

    TPLFrame& Offset = Table.Cell(Row, 1);
    AddLine(Offset, "t=" + Text(uidTime, Data.GetStartTime()));
    AddLine(Offset, "s=" + Text(StrokeUnit, Data.GetStartStroke()));

    TPLFrame& Local = Table.Cell(Row, 2);
    // Zero values are left out, so the cell lists only the parameters that are set.
    const auto LocalValue = [&](const char* AName, int AUnit, double AValue) {
      if (AValue != 0)
        AddLine(Local, AName + Text(AUnit, AValue));
    };
    LocalValue("m=", Rotary ? uidAngularMass : uidMass, Data.GetMass());
    LocalValue("Fe=", ForceUnit, Data.GetForce());
    LocalValue("Kdf=", ForceUnit, Data.GetDryFriction());
    LocalValue("Kvf=", Rotary ? uidAngularViscousFrict : uidViscousFriction,
               Data.GetViscousFriction());
    // A spring counts as set where it acts, as for the segment's "*" mark.
    if (Data.GetSpringType() != TSpringType::sptNone &&
        (Data.GetSpringStartForce() != 0 || Data.GetSpringConstant() != 0)) {
      // The mask keeps the index within 0..3 of SpringTypeCaptions.
      AddLine(Local, std::string("Sp: ") + SpringTypeCaptions[Data.GetSpringTypeId() & 3]);
      AddLine(Local, "Sp0=" + Text(StrokeUnit, Data.GetSpringStartPosition()));
      AddLine(Local, "SpF=" + Text(ForceUnit, Data.GetSpringStartForce()));
      AddLine(Local, "SpC=" + Text(Rotary ? uidTorqueSpringConst : uidSpringConstant,
                                   Data.GetSpringConstant()));
    }
    // Both forces are tested against the same segment flags, each through its own bit.
    if (ActsInSegment(G.GetCustomForce1(), Data.GetCustomForceFlags()))
      AddLine(Local, "Custom Force #1");
    if (ActsInSegment(G.GetCustomForce2(), Data.GetCustomForceFlags()))
      AddLine(Local, "Custom Force #2");

    // Reads a characteristic value of this segment: the absolute maximum for v, a and Fp, the RMS
    // for Fr and the mean for Pv.
    const auto Value = [&](int AFunction, TCharValueType AType) {
      return Factory.GetSegmentCalculatedValue(Index, AFunction, AType);
    };
    TPLFrame& Kinematics = Table.Cell(Row, 3);
    AddLine(Kinematics, "v=" + Text(Rotary ? uidAngularVelocity : uidVelocity,
                                    Value(idxVelocity, TCharValueType::cvtAbsMax)));
    AddLine(Kinematics, "a=" + Text(Rotary ? uidAngularAcceleration : uidAcceleration,
                                    Value(idxAcceleration, TCharValueType::cvtAbsMax)));

    TPLFrame& Force = Table.Cell(Row, 4);
    AddLine(Force, "Fp=" + Text(ForceUnit, Value(idxMotorForce, TCharValueType::cvtAbsMax)));
    AddLine(Force, "Fr=" + Text(ForceUnit, Value(idxMotorForce, TCharValueType::cvtRms)));
    AddLine(Force, "Pv=" + Text(uidPower, Value(idxPowerDissipation, TCharValueType::cvtMean)));

    Table.Cell(Row, 5).AddText(FlowText(GetWarnFlagText(Segment.GetWarnFlags())));
  }
}

void TPrint::AddLegend() {
  TPLFrame& Body = FDocument->GetBody();
  Body.SetFont(FontNormal);
  Body.AddLineBreak();
  TPLTable& Legend = Body.AddTable({1000, 8000});
  Legend.SetCellFont(FontNormal);
  // The first row of spaces serves as a blank line above the entries.
  const std::pair<const char*, const char*> Rows[] = {{" ", " "},
                                                      {"Fe", "External Force"},
                                                      {"Kdf", "Dry Friction Constant"},
                                                      {"Kvf", "Viscous Friction Constant"},
                                                      {"Spc", "Spring Constant"},
                                                      {"Sp0", "Spring Zero Position"}};
  for (const auto& [Short, Long] : Rows) {
    const int Row = Legend.AddRow();
    Legend.Cell(Row, 0).AddWord(QString::fromLatin1(Short));
    Legend.Cell(Row, 1).AddWord(QString::fromLatin1(Long));
  }
}

void TPrint::AddDiagrams() {
  TPLFrame& Body = FDocument->GetBody();
  const bool Linear = FWorkspace.GetGlobData().GetMode() == gmodLinear;
  // Stroke limits are shown only in linear mode (−1 means none); every diagram uses time as its
  // horizontal function and shows that axis.
  FPlots[0]->Setup(idxTime, idxStroke, Linear ? idxPosMaxStroke : -1, Linear ? idxNegMaxStroke : -1,
                   true);
  FPlots[1]->Setup(idxTime, idxVelocity, -1, -1, true);
  FPlots[2]->Setup(idxTime, idxAcceleration, -1, -1, true);
  FPlots[3]->Setup(idxTime, idxMotorForce, idxUpperForceLimit, idxLowerForceLimit, true);
  for (auto& Plot : FPlots) {
    // The ranges are fitted to the data as they are now.
    Plot->HorzFitView();
    Plot->VertFitView();
    Body.AddInline(Plot->GetPlotBox());
  }
}

void TPrint::SizeDiagrams(TPLContext& ACtx) {
  // The body's client area is known after a render; the plots share its
  // height, less a unit each so that rounding cannot push one over the page.
  for (auto& Plot : FPlots)
    Plot->SetBounds(0, 1000);
  // The plots get a provisional size so the first render can lay out the body.
  FDocument->Render(ACtx);
  const QRect Client = FDocument->GetBodyClientRect();
  // For example, a client height of 22000 gives each plot 22000 / 4 − 1 = 5499, which totals
  // 21996.
  for (auto& Plot : FPlots)
    Plot->SetBounds(Client.width(), Client.height() / 4 - 1);
}

void TPrint::AddLegalText() {
  TPLFrame& Body = FDocument->GetBody();
  Body.SetFont(FontSmall);
  // Seven blank lines in the small font push the legal text down.
  for (int Line = 0; Line < 7; ++Line) {
    Body.AddWord(QStringLiteral(" "));
    Body.AddLineBreak();
  }
  const std::string Maker = CatalogueMaker(FWorkspace);
  AddLine(Body,
          "Disclaimer of warranty: Strovia and its component catalogue are provided as they are, "
          "without warranty of any kind, express or implied, including the implied warranties "
          "of merchantability and fitness for a particular purpose. The results of the program "
          "are a recommendation for the choice of components; check every figure against the "
          "data sheets of the components you buy before you build a machine with them.");
  Body.AddLineBreak();
  AddLine(Body, "Limitation of liability: Neither the authors of Strovia nor " + Maker +
                    ", the maker of its component catalogue, shall be liable for any damage "
                    "arising from the use of this report or of the program, including damage to "
                    "machines, loss of production and loss of profit, except where the "
                    "applicable law makes such liability mandatory.");
}

void TPrint::AddEfficiencyPage() {
  // Computed fresh from the segment factory, using the cost factors in the settings.
  TEfficiency Efficiency;
  ApplyCostFactors(Efficiency, FWorkspace.GetSettings());
  Efficiency.Update(FWorkspace.GetFactory());
  TEfficiencyStyle Style;
  // The fonts come from Build's AddFont results, and the header brush 0 is the only brush Build
  // adds.
  Style.TextFont = FEfficiencyFonts[0];
  Style.HeaderFont = FEfficiencyFonts[1];
  Style.SectionFont = FEfficiencyFonts[2];
  Style.TitleFont = FontLarge;
  Style.CellPen = PenThin;
  Style.HeaderBrush = 0;
  // The qualified name calls the free function rather than this member of the same name.
  strovia::AddEfficiencyPage(
      FDocument->GetBody(),
      BuildEfficiencyDocument(Efficiency, FWorkspace.GetSettings().GetCurrency()), Style);
}

void TPrint::PrintAll(QPagedPaintDevice& ADevice, bool AEfficiencyVisible,
                      const QString& APrintedAt) {
  // This is the whole paper, not the printable area. At 0.01 mm units, 210 mm rounds to 21000.
  const QRectF Paper = ADevice.pageLayout().fullRect(QPageLayout::Millimeter);
  TReportOptions Options;
  Options.PageWidth = static_cast<int>(std::lround(Paper.width() * PLUnitsPerMillimetre));
  Options.PageHeight = static_cast<int>(std::lround(Paper.height() * PLUnitsPerMillimetre));
  Options.EfficiencyVisible = AEfficiencyVisible;
  Options.PrintedAt = APrintedAt;
  {
    TPLContext Ctx(ADevice);
    Build(Ctx, Options);
  }
  PrintDocument(*FDocument, ADevice);
}

QByteArray ReportToPdf(const TDesignWorkspace& AWorkspace, const QPageSize& APageSize,
                       bool AEfficiencyVisible, const QString& APrintedAt) {
  QByteArray Data;
  QBuffer Buffer(&Data);
  // The writer sends its output into Data through this buffer.
  Buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter Writer(&Buffer);
    // At 1200 dpi with zero margins, the full page that PrintAll measures is the page that gets
    // painted.
    Writer.setResolution(1200);
    Writer.setCreator(QStringLiteral("Strovia"));
    Writer.setTitle(ToQString(AWorkspace.GetWindowTitle()));
    Writer.setPageSize(APageSize);
    Writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    TPrint Print(AWorkspace);
    Print.PrintAll(Writer, AEfficiencyVisible, APrintedAt);
  }
  // The writer and the report have both been destroyed by this point, before Data is returned.
  return Data;
}

} // namespace strovia
