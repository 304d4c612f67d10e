/*
 * Implements the plot subcommand, which draws one diagram view of a loaded design as PNG, SVG or
 * PDF, or writes the sampled functions of that view as CSV. RunPlot first checks the arguments
 * that need no design (output format, size, view name), so a bad argument fails before the design
 * is loaded. It then checks the view against the design's mode, the custom diagram functions and
 * the selected segment. A TSegmentView is set up for the view and painted into a byte array by the
 * chosen painter, and that array is written to the output; CSV needs no GUI application object.
 */
#include "commands.h"
#include "designsupport.h"
#include "drawing/ploutput.h"
#include "drawing/segmentview.h"
#include "drawing/textcodec.h"
#include "drawing/viewtable.h"
#include "loadeddesign.h"
#include "motion/globalfunctionlist.h"
#include "script/error.h"

#include <QGuiApplication>
#include <QPageSize>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace strovia::cli {

namespace {

// The optional integers stay empty unless their option is given, which is how a custom diagram is
// told apart from the default one.
struct TPlotOptions {
  std::string Design;
  std::string Output;
  std::string View;
  std::string Size;
  std::string Settings;
  std::string Folder;
  std::optional<int> X;
  std::optional<int> Y;
  std::optional<int> Upper;
  std::optional<int> Lower;
  std::optional<int> Selected;
  bool Csv = false;
};

enum class TFormat { Png, Svg, Pdf, Csv };

// One resolution serves both PNG pixels and the conversion of pixels to millimetres for a PDF
// page.
constexpr int kDotsPerInch = 96;
constexpr int kMaxPixels = 10000;

std::string Lower(std::string AText) {
  std::transform(AText.begin(), AText.end(), AText.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return AText;
}

// --csv wins over any extension; otherwise the extension is matched without regard to case, so
// OUT.PNG gives Png.
TFormat OutputFormat(const TPlotOptions& AOptions) {
  if (AOptions.Csv)
    return TFormat::Csv;
  if (AOptions.Output.empty())
    RaiseError("An output file is needed: -o OUT.png, OUT.svg or OUT.pdf");
  const std::string Extension = Lower(std::filesystem::path(AOptions.Output).extension().string());
  if (Extension == ".png")
    return TFormat::Png;
  if (Extension == ".svg")
    return TFormat::Svg;
  if (Extension == ".pdf")
    return TFormat::Pdf;
  RaiseError("Unknown output type: " + AOptions.Output + " (use .png, .svg or .pdf)");
}

// The picture's size in pixels at 96 dpi, or a named landscape paper (PDF).
struct TPlotSize {
  QSize Pixels{1600, 1000};
  std::optional<QPageSize> Paper;
};

TPlotSize ParseSize(const std::string& AText, TFormat AFormat) {
  TPlotSize Size;
  if (AText.empty())
    return Size;
  const std::string Text = Lower(AText);
  // Paper names give a landscape page: A4's 210 x 297 mm portrait becomes 297 x 210 mm, which is
  // 1123 x 794 pixels at 96 dpi (297 / 25.4 * 96 = 1122.5, rounded up); letter gives 1056 x 816.
  if (Text == "a4" || Text == "letter") {
    if (AFormat != TFormat::Pdf)
      RaiseError("The paper size " + AText + " applies to PDF output only");
    const QSizeF Portrait =
        QPageSize(Text == "a4" ? QPageSize::A4 : QPageSize::Letter).size(QPageSize::Millimeter);
    Size.Paper = QPageSize(QSizeF(Portrait.height(), Portrait.width()), QPageSize::Millimeter,
                           QString(), QPageSize::ExactMatch);
    Size.Pixels = QSize(qRound(Portrait.height() / 25.4 * kDotsPerInch),
                        qRound(Portrait.width() / 25.4 * kDotsPerInch));
    return Size;
  }
  // Otherwise the text is WIDTHxHEIGHT, split at the first x after lowering, so 1600X1000 is
  // accepted. Each part must be read whole, so 1600x1000px and 10x10x10 fail, as do values outside
  // 100..10000.
  const std::size_t Cross = Text.find('x');
  int Width = 0;
  int Height = 0;
  const auto Parse = [](std::string_view APart, int& AValue) {
    const auto Result = std::from_chars(APart.data(), APart.data() + APart.size(), AValue);
    return Result.ec == std::errc() && Result.ptr == APart.data() + APart.size();
  };
  if (Cross == std::string::npos || !Parse(std::string_view(Text).substr(0, Cross), Width) ||
      !Parse(std::string_view(Text).substr(Cross + 1), Height) || Width < 100 || Height < 100 ||
      Width > kMaxPixels || Height > kMaxPixels)
    RaiseError("Invalid size: " + AText + " (WIDTHxHEIGHT in pixels, each 100.." +
               std::to_string(kMaxPixels) + ", e.g. 1600x1000; for PDF also a4 or letter)");
  Size.Pixels = QSize(Width, Height);
  return Size;
}

std::string ViewNames(const std::vector<const TViewEntry*>& AViews) {
  std::string Names;
  for (const TViewEntry* View : AViews)
    Names += (Names.empty() ? "" : ", ") + std::string(View->Name);
  return Names;
}

std::string AllDiagramViewNames() {
  std::vector<const TViewEntry*> Views;
  for (const TViewEntry& View : ViewTable())
    if (View.IsDiagram())
      Views.push_back(&View);
  return ViewNames(Views);
}

bool HasCustomFunctions(const TPlotOptions& AOptions) {
  return AOptions.X || AOptions.Y || AOptions.Upper || AOptions.Lower;
}

// With no --view, any custom function option picks the diagram view and otherwise kinematics is
// drawn; custom functions together with any other named view are refused.
const TViewEntry& ChooseView(const TPlotOptions& AOptions) {
  const std::string Name = !AOptions.View.empty()         ? AOptions.View
                           : HasCustomFunctions(AOptions) ? "diagram"
                                                          : "kinematics";
  const TViewEntry* View = FindView(Name);
  if (View == nullptr || !View->IsDiagram())
    RaiseError("Unknown view: " + Name + " (the views with diagrams are " + AllDiagramViewNames() +
               ")");
  if (HasCustomFunctions(AOptions) && Name != "diagram")
    RaiseError("--x, --y, --upper and --lower choose the functions of the view diagram, not of " +
               Name);
  return *View;
}

// A function index must lie in 0..GlobalFunctionCount-1 and be enabled in the factory's global
// parameters; the error names the mode in which the function is unused.
void CheckFunction(const TSegmentFactory& AFactory, TGlobalMode AMode, const char* AOption,
                   int AIndex) {
  if (AIndex < 0 || AIndex >= GlobalFunctionCount)
    RaiseError(std::string("Unknown function index for ") + AOption + ": " +
               std::to_string(AIndex) + " (the functions are 0.." +
               std::to_string(GlobalFunctionCount - 1) + ")");
  const TGlobalParameter& Global = AFactory.GetGlobal(AIndex);
  if (!Global.GetEnabled())
    RaiseError(std::string("The function ") + std::to_string(AIndex) + " (" +
               Cp1252ToUtf8(Global.GetCaption()) + ") of " + AOption + " is not used in " +
               (AMode == gmodRotary ? "rotary" : "linear") + " mode");
}

// Without any custom option the default graph is returned unchecked. Otherwise X defaults to 0 and
// Y keeps the graph's own default, while Upper and Lower default to -1 and are checked only when
// given, since -1 would fail the range check.
TCustomGraph CustomGraph(const TPlotOptions& AOptions, const TSegmentFactory& AFactory,
                         TGlobalMode AMode) {
  TCustomGraph Graph;
  if (!HasCustomFunctions(AOptions))
    return Graph;
  Graph.X = AOptions.X.value_or(0);
  Graph.Y = AOptions.Y.value_or(Graph.Y);
  Graph.Upper = AOptions.Upper.value_or(-1);
  Graph.Lower = AOptions.Lower.value_or(-1);
  CheckFunction(AFactory, AMode, "--x", Graph.X);
  CheckFunction(AFactory, AMode, "--y", Graph.Y);
  if (AOptions.Upper)
    CheckFunction(AFactory, AMode, "--upper", Graph.Upper);
  if (AOptions.Lower)
    CheckFunction(AFactory, AMode, "--lower", Graph.Lower);
  return Graph;
}

// The plotting needs a GUI application object for its fonts, never a
// display: without a platform chosen it runs offscreen.
void EnsureGuiApplication() {
  // An application object that already exists is reused, since Qt allows only one per process.
  if (QCoreApplication::instance() != nullptr)
    return;
  // A platform already chosen in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's own notes (a missing runtime folder and the like) are no concern
  // of a batch run's output.
  qInstallMessageHandler([](QtMsgType AType, const QMessageLogContext&, const QString& AText) {
    if (AType == QtCriticalMsg || AType == QtFatalMsg)
      std::cerr << "qt: " << AText.toStdString() << '\n';
  });
  // Static, so argc and argv outlive the application object, which refers to them, and the
  // application lasts until the program exits.
  static int Argc = 1;
  static char Name[] = "strovia-cli";
  static char* Argv[] = {Name, nullptr};
  static QGuiApplication Application(Argc, Argv);
}

// Gives the shortest text that reads back to the same double, in . notation whatever the locale;
// 32 bytes hold any such text.
std::string Number(double AValue) {
  char Buffer[32];
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, AValue);
  return std::string(Buffer, Result.ptr);
}

// A field holding a comma, quote or newline is quoted, with inner quotes doubled, so a"b,c becomes
// "a""b,c".
std::string CsvField(const std::string& AText) {
  if (AText.find_first_of(",\"\n") == std::string::npos)
    return AText;
  std::string Quoted = "\"";
  for (const char C : AText)
    Quoted += C == '"' ? std::string("\"\"") : std::string(1, C);
  return Quoted + "\"";
}

// The samples the diagrams draw (0..M-1) of every function the view plots,
// in display units; a function undefined in a segment leaves its cells empty.
std::string PlotCsv(const TSegmentFactory& AFactory, const TPlotSetups& APlots) {
  // Columns are collected once each, in the order horizontal, main, upper, lower, over the plots
  // that have a main function; negative indices mean no function and are skipped. Two plots with
  // horizontal 0 and mains 1 and 2 give columns 0, 1, 2.
  std::vector<int> Functions;
  const auto Add = [&](int AIndex) {
    if (AIndex >= 0 && std::find(Functions.begin(), Functions.end(), AIndex) == Functions.end())
      Functions.push_back(AIndex);
  };
  for (const TPlotSetup& Plot : APlots)
    if (Plot.Main >= 0) {
      Add(Plot.Horz);
      Add(Plot.Main);
      Add(Plot.Upper);
      Add(Plot.Lower);
    }
  std::ostringstream Out;
  Out << "i,segment";
  for (const int Function : Functions)
    Out << ',' << CsvField(Cp1252ToUtf8(AFactory.GetTitle(Function)));
  Out << '\n';
  int Segment = 0;
  // Each row holds the sample index, then, when there is at least one column, the 1-based segment
  // number and one cell per function.
  for (std::int32_t i = 0; i < AFactory.GetSampleCount(); ++i) {
    Out << i;
    bool First = true;
    for (const int Function : Functions) {
      // Segment is passed to GetValue before the segment column and the definedness test read it,
      // both after this call.
      const double Value = AFactory.GetValue(Function, i, Segment, false);
      if (First)
        Out << ',' << Segment + 1;
      First = false;
      Out << ',';
      if (AFactory.GetSegment(Segment).GetFunction(Function).IsDefined())
        Out << Number(Value);
    }
    Out << '\n';
  }
  return Out.str();
}

void RunPlot(const TPlotOptions& AOptions) {
  const TFormat Format = OutputFormat(AOptions);
  const TPlotSize Size = ParseSize(AOptions.Size, Format);
  const TViewEntry& View = ChooseView(AOptions);

  TLoadedDesign Loaded(AOptions.Design, AOptions.Folder, AOptions.Settings);
  TDesignWorkspace& Workspace = Loaded.GetWorkspace();
  const TSegmentFactory& Factory = Workspace.GetFactory();
  const TGlobalMode Mode = Workspace.GetGlobData().GetMode();
  // The set of views depends on the mode: a view outside the design's mode is refused, and the
  // error lists the views that mode offers.
  if (!View.InMode(Mode))
    RaiseError("The view " + std::string(View.Name) + " does not exist in " +
               (Mode == gmodRotary ? "rotary" : "linear") + " mode; its views are " +
               ViewNames(ViewsOfMode(Mode, true)));
  const TCustomGraph Custom = CustomGraph(AOptions, Factory, Mode);
  // --selected is 1-based: with 4 segments, 1..4 are accepted, and 3 marks the segment with index
  // 2 in the callback below.
  if (AOptions.Selected &&
      (*AOptions.Selected < 1 || *AOptions.Selected > Factory.GetSegmentCount()))
    RaiseError("Segment " + std::to_string(*AOptions.Selected) + " does not exist (the cycle has " +
               std::to_string(Factory.GetSegmentCount()) + " segments)");

  QByteArray Data;
  if (Format == TFormat::Csv) {
    const std::string Text = PlotCsv(Factory, PlotSetups(View, Mode, Custom));
    // CSV without -o goes to standard output and writes no file.
    if (AOptions.Output.empty()) {
      std::cout << Text;
      return;
    }
    Data = QByteArray::fromStdString(Text);
  } else {
    // Only pictures need the GUI application object.
    EnsureGuiApplication();
    TSegmentView SegmentView(Factory);
    if (AOptions.Selected) {
      const int Selected = *AOptions.Selected - 1;
      SegmentView.SetOnGetSelected([Selected](int ASegment) { return ASegment == Selected; });
    }
    SetupSegmentView(SegmentView, View, Mode, Custom);
    // Each painter calls back with its own paint device; the lambda captures the segment view by
    // reference, so it is used only inside this block.
    const TPaintFunction Paint = [&](QPaintDevice& ADevice) { SegmentView.Paint(ADevice); };
    const QString Title =
        QString::fromStdString(std::filesystem::path(AOptions.Design).filename().string()) +
        QStringLiteral(" - ") + View.GetPlainCaption();
    switch (Format) {
    case TFormat::Png:
      Data = PaintToPng(Size.Pixels, kDotsPerInch, Paint);
      break;
    case TFormat::Svg:
      Data = PaintToSvg(Size.Pixels, kDotsPerInch, Title, Paint);
      break;
    case TFormat::Pdf:
      // Without a paper name, the PDF page is the pixel size in millimetres: 1600 x 1000 pixels
      // give 423.3 x 264.6 mm.
      Data = PaintToPdf(Size.Paper
                            ? *Size.Paper
                            : QPageSize(QSizeF(Size.Pixels) * (25.4 / kDotsPerInch),
                                        QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                        Title, Paint);
      break;
    // Handled above; listed so that the switch covers every format.
    case TFormat::Csv:
      break;
    }
  }
  // Both a CSV given -o and every picture end here, written to the output path.
  WriteFileAtomically(QString::fromStdString(AOptions.Output), Data);
}

} // namespace

void AddPlotCommand(CLI::App& App) {
  auto Options = std::make_shared<TPlotOptions>();
  CLI::App* Command = App.add_subcommand(
      "plot", "Draw one diagram view of a design (the main window's tab) as PNG, SVG or PDF");
  Command->add_option("design", Options->Design, "Design (.qxc) or test file (.qxt)")->required();
  Command->add_option("-o,--output", Options->Output,
                      "Picture to write: .png, .svg or .pdf (with --csv: a CSV file; default "
                      "then standard output)");
  Command->add_option("--view", Options->View,
                      "View to draw (default kinematics): limits-sf, limits-sv (rotary), "
                      "limits-pt, kinematics, regeneration, supply, diagram");
  Command->add_option("--x", Options->X,
                      "View diagram: horizontal function index, 0..62 (default 0, Time)");
  Command->add_option("--y", Options->Y,
                      "View diagram: plotted function index (default 1, Stroke)");
  Command->add_option("--upper", Options->Upper, "View diagram: upper limit function index");
  Command->add_option("--lower", Options->Lower, "View diagram: lower limit function index");
  Command->add_option("--selected", Options->Selected,
                      "Draw segment N (1-based) in the selection colour");
  // The size is kept as text and parsed only in RunPlot, once the format is known, because a4 and
  // letter need PDF.
  Command->add_option("--size", Options->Size,
                      "WIDTHxHEIGHT in pixels at 96 dpi (default 1600x1000; for SVG the picture "
                      "size, for PDF the page size); for PDF also a4 or letter (landscape)");
  Command->add_option(
      "--settings", Options->Settings,
      "Settings file for the display units (default: the user's Strovia.ini, if any)");
  Command->add_option(
      "--catalog,--dir", Options->Folder,
      "Folder holding resources.zip, DEFAULT.DAT and Kavrel_*.dat (default: the program folder)");
  Command->add_flag("--csv", Options->Csv,
                    "Write the plotted functions' samples (display units) as CSV instead");
  Command->callback([Options] { RunPlot(*Options); });
}

} // namespace strovia::cli
