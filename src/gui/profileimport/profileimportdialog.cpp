/*
 * Drives the import preview of a table file: the text is read once, its format detected, and each
 * control change re-runs part of the pipeline. Format controls (delimiter, decimal separator,
 * header lines) go through ReadTable, which re-parses the text, re-detects columns and units and
 * writes them back through ShowOptions. Column, unit and duration controls go through ReadControls
 * and Preview, which only re-run ImportProfile on the parsed table. FShowing mutes the signals
 * that ShowOptions' own setters raise, and TProfileRowsModel and TProfileCurveWidget show the raw
 * lines and the resulting values.
 */
#include "gui/profileimport/profileimportdialog.h"

#include "data/convertdatafactory.h"
#include "drawing/textcodec.h"
#include "script/error.h"
#include "ui_profileimportdialog.h"

#include <QBrush>
#include <QFileDialog>
#include <QFont>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStringDecoder>
#include <algorithm>
#include <exception>

namespace strovia {

namespace {

// Table files come from anywhere: UTF-8 when they are valid UTF-8, else
// code page 1252 as the program's own texts.
QString FileText(std::string_view AText) {
  // The decoder converts the whole view first; any invalid byte sequence sets hasError, and the
  // text is then taken through ToQString instead.
  QStringDecoder Decoder(QStringDecoder::Utf8);
  QString Text = Decoder(QByteArrayView(AText.data(), static_cast<qsizetype>(AText.size())));
  if (!Decoder.hasError())
    return Text;
  return ToQString(std::string(AText));
}

QString Plain(double AValue) {
  // Six significant digits in the shorter of fixed or exponent form, e.g. 1234567 shows as
  // 1.23457e+06 and 0.5 as 0.5.
  return QString::number(AValue, 'g', 6);
}

// Problems beyond this many are counted, not listed: a wrong delimiter
// makes every line one.
constexpr std::size_t ListedProblems = 200;

} // namespace

// --- TProfileRowsModel

void TProfileRowsModel::SetTable(std::string_view AText, const TTableFormat& AFormat,
                                 const TTextTable& ATable) {
  // Line numbers count every physical line from 1, skipped ones included, so they can be matched
  // against the Line values in ATable.Problems.
  beginResetModel();
  FLines.clear();
  FFormat = AFormat;
  FColumns = ATable.ColumnCount;
  std::size_t Problem = 0;
  int Header = 0;
  const std::vector<std::string_view> Lines = SplitLines(AText);
  for (std::size_t I = 0; I < Lines.size(); ++I) {
    const int Number = static_cast<int>(I) + 1;
    const std::vector<std::string> Fields = SplitFields(Lines[I], AFormat.Delimiter);
    // Lines that split into no fields, and lines whose first field starts with '#', are neither
    // shown nor counted as header lines.
    if (Fields.empty() || Fields.front().starts_with('#'))
      continue;
    TKind Kind = TKind::Row;
    if (Header < AFormat.HeaderLines) {
      Kind = TKind::Header;
      ++Header;
    } else {
      while (Problem < ATable.Problems.size() && ATable.Problems[Problem].Line < Number)
        ++Problem;
      if (Problem < ATable.Problems.size() && ATable.Problems[Problem].Line == Number)
        Kind = TKind::Problem;
    }
    // The width starts at the parsed column count and widens to the longest line, so lines with
    // extra fields are still shown in full.
    FColumns = std::max(FColumns, static_cast<int>(Fields.size()));
    // Only a view into the text is kept; the dialog passes its FText, which SetFile replaces only
    // right before ReadTable calls SetTable again.
    FLines.push_back({Number, Lines[I], Kind});
  }
  endResetModel();
}

int TProfileRowsModel::rowCount(const QModelIndex& AParent) const {
  return AParent.isValid() ? 0 : static_cast<int>(FLines.size());
}

int TProfileRowsModel::columnCount(const QModelIndex& AParent) const {
  return AParent.isValid() ? 0 : FColumns;
}

QVariant TProfileRowsModel::data(const QModelIndex& AIndex, int ARole) const {
  if (!AIndex.isValid() || AIndex.row() >= rowCount())
    return {};
  const TLine& Line = FLines[static_cast<std::size_t>(AIndex.row())];
  if (ARole == Qt::DisplayRole) {
    // Split on demand: a table of a million lines is shown, not copied.
    const std::vector<std::string> Fields = SplitFields(Line.Text, FFormat.Delimiter);
    // Lines shorter than the widest one leave their trailing cells empty.
    if (AIndex.column() < static_cast<int>(Fields.size()))
      return FileText(Fields[static_cast<std::size_t>(AIndex.column())]);
    return {};
  }
  // Problem lines get a light red background and header lines a bold font; plain rows keep the
  // view's defaults.
  if (ARole == Qt::BackgroundRole && Line.Kind == TKind::Problem)
    return QBrush(QColor(255, 205, 205));
  if (ARole == Qt::FontRole && Line.Kind == TKind::Header) {
    QFont Font;
    Font.setBold(true);
    return Font;
  }
  return {};
}

QVariant TProfileRowsModel::headerData(int ASection, Qt::Orientation AOrientation,
                                       int ARole) const {
  if (ARole != Qt::DisplayRole)
    return {};
  // The vertical header shows the file's line number rather than the row index, so skipped lines
  // leave gaps, e.g. 1, 2, 4.
  if (AOrientation == Qt::Vertical)
    return ASection < rowCount() ? QVariant(FLines[static_cast<std::size_t>(ASection)].Number)
                                 : QVariant();
  // Columns are numbered from 1, matching the "Column n" names in the column boxes.
  return QString::number(ASection + 1);
}

// --- TProfileCurveWidget

void TProfileCurveWidget::SetCurve(std::vector<double> AValues, QString AUnit) {
  FValues = std::move(AValues);
  FUnit = std::move(AUnit);
  update();
}

void TProfileCurveWidget::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  // The background is cleared first, so fewer than two values leave a blank white widget; a line
  // needs two points, and Last below would be zero.
  Painter.fillRect(rect(), Qt::white);
  if (FValues.size() < 2)
    return;
  const auto [MinIt, MaxIt] = std::minmax_element(FValues.begin(), FValues.end());
  const double Min = *MinIt;
  const double Max = *MaxIt;
  const QFontMetrics Metrics(font());
  const QString Top = Plain(Max) + QLatin1Char(' ') + FUnit;
  const QString Bottom = Plain(Min) + QLatin1Char(' ') + FUnit;
  // Half a text line plus 2 pixels keeps the range labels, centred on the plot's top and bottom
  // edges, inside the widget.
  const int Margin = Metrics.height() / 2 + 2;
  // Box is used only for its left edge: the plot starts 4 pixels right of the wider of the two
  // range labels.
  const QRect Box(
      Margin + std::max(Metrics.horizontalAdvance(Top), Metrics.horizontalAdvance(Bottom)) + 4,
      Margin, 0, 0);
  const QRect Plot(Box.left(), Margin, width() - Box.left() - Margin, height() - 2 * Margin);
  // A widget too small for a 10 by 10 plot shows only the background.
  if (Plot.width() < 10 || Plot.height() < 10)
    return;
  Painter.setPen(Qt::gray);
  Painter.drawRect(Plot);
  Painter.setPen(Qt::black);
  Painter.drawText(QRect(0, Plot.top() - Margin, Plot.left() - 4, 2 * Margin),
                   Qt::AlignRight | Qt::AlignVCenter, Top);
  Painter.drawText(QRect(0, Plot.bottom() - Margin, Plot.left() - 4, 2 * Margin),
                   Qt::AlignRight | Qt::AlignVCenter, Bottom);
  // A flat curve has Max equal to Min; a span of 1 then maps every value to the bottom edge
  // instead of dividing by zero.
  const double Span = Max > Min ? Max - Min : 1;
  QPainterPath Path;
  const double Last = static_cast<double>(FValues.size() - 1);
  // One point per pixel column is all the screen can show.
  const std::size_t Step = std::max<std::size_t>(1, FValues.size() / (4 * Plot.width()));
  // Step thins the samples for long curves, e.g. 100000 values on a 250-pixel plot give Step 100,
  // so 1000 points are drawn; shorter lists keep every value.
  for (std::size_t I = 0; I < FValues.size(); I += Step) {
    // x spreads the sample index over the plot width; y is flipped because screen y grows
    // downwards.
    const QPointF At(Plot.left() + Plot.width() * static_cast<double>(I) / Last,
                     Plot.bottom() - Plot.height() * (FValues[I] - Min) / Span);
    if (I == 0)
      Path.moveTo(At);
    else
      Path.lineTo(At);
  }
  // Thinning can skip the final sample, so the path always ends with the last value on the right
  // edge.
  Path.lineTo(Plot.right(), Plot.bottom() - Plot.height() * (FValues.back() - Min) / Span);
  Painter.setRenderHint(QPainter::Antialiasing);
  Painter.setPen(QPen(QColor(0, 90, 170), 1.5));
  Painter.drawPath(Path);
}

// --- TProfileImportDialog

std::function<QString(QWidget*)> TProfileImportDialog::ChooseFile = [](QWidget* AParent) {
  // The default chooser is the platform's open-file dialog; cancelling it gives an empty name,
  // which Execute treats as cancel.
  return QFileDialog::getOpenFileName(
      AParent, QStringLiteral("Import Table"), QString(),
      QStringLiteral("Tables (*.csv *.txt *.tsv *.dat);;All files (*)"));
};

bool TProfileImportDialog::Execute(QWidget* AParent, const TConvertDataFactory& AUnits,
                                   const TProfileTargetInfo& ATarget,
                                   TProfileImportResult& AResult) {
  // Exceptions from building, reading or previewing become a warning box here instead of leaving
  // Execute.
  try {
    const QString FileName = ChooseFile(AParent);
    if (FileName.isEmpty())
      return false;
    // The dialog is built only after a file was chosen.
    TProfileImportDialog Dialog(AUnits, ATarget, AParent);
    QString Message;
    if (!Dialog.LoadFile(FileName, Message)) {
      QMessageBox::warning(AParent, QStringLiteral("Import Table"), Message);
      return false;
    }
    // The result is checked again after OK, so AResult is written only for an accepted and usable
    // import and stays untouched otherwise.
    if (Dialog.exec() != QDialog::Accepted || !Dialog.GetResult().Ok)
      return false;
    AResult = Dialog.GetResult();
    return true;
  } catch (const std::exception& Error) {
    QMessageBox::warning(AParent, QStringLiteral("Import Table"), ToQString(Error.what()));
    return false;
  }
}

TProfileImportDialog::TProfileImportDialog(const TConvertDataFactory& AUnits,
                                           const TProfileTargetInfo& ATarget, QWidget* AParent)
    : QDialog(AParent), FUi(std::make_unique<Ui::TProfileImportDialog>()), FUnits(AUnits),
      FTarget(ATarget) {
  FUi->setupUi(this);
  // FRows is a member, so the view's model lives exactly as long as the dialog.
  FUi->RowsView->setModel(&FRows);
  // The curve widget is parented to CurveHolder, which owns and deletes it.
  FCurve = new TProfileCurveWidget(FUi->CurveHolder);
  FUi->CurveLayout->addWidget(FCurve);
  FUi->MainLayout->setStretchFactor(FUi->PreviewSplitter, 1);
  FUi->PreviewSplitter->setStretchFactor(0, 3);
  FUi->PreviewSplitter->setStretchFactor(1, 2);

  // Each entry carries its enum value as item data, so ShowOptions selects by findData and Reread
  // reads it back.
  FUi->DelimiterBox->addItem(QStringLiteral("Comma"), int(TColumnDelimiter::Comma));
  FUi->DelimiterBox->addItem(QStringLiteral("Semicolon"), int(TColumnDelimiter::Semicolon));
  FUi->DelimiterBox->addItem(QStringLiteral("Tab"), int(TColumnDelimiter::Tab));
  FUi->DelimiterBox->addItem(QStringLiteral("Blanks"), int(TColumnDelimiter::Whitespace));
  // The decimal entries carry the separator's character code, cast back to char in Reread.
  FUi->DecimalBox->addItem(QStringLiteral("Point (.)"), int('.'));
  FUi->DecimalBox->addItem(QStringLiteral("Comma (,)"), int(','));
  // The unit boxes list the factory's units in index order, so a box's current index is the unit
  // index kept in FOptions.
  for (int I = 0; I < FUnits.UnitCount(FTarget.AbscissaUnitId); ++I)
    FUi->AbscissaUnitBox->addItem(ToQString(FUnits.GetUnitString(FTarget.AbscissaUnitId, I)));
  for (int I = 0; I < FUnits.UnitCount(FTarget.ValueUnitId); ++I)
    FUi->ValueUnitBox->addItem(ToQString(FUnits.GetUnitString(FTarget.ValueUnitId, I)));

  // Force points are plotted over position, the segment targets over time; segment positions take
  // a position value, the others a force.
  const bool Force = FTarget.Target == TProfileTarget::CustomForcePoints;
  FUi->AbscissaLabel->setText(Force ? QStringLiteral("&Position:") : QStringLiteral("&Time:"));
  FUi->ValueLabel->setText(FTarget.Target == TProfileTarget::SegmentPositions
                               ? QStringLiteral("P&osition:")
                               : QStringLiteral("&Force:"));
  FUi->AdoptDurationCheck->setVisible(FTarget.Target == TProfileTarget::SegmentPositions);
  FUi->AdoptDurationCheck->setChecked(true);
  setWindowTitle(FTarget.Target == TProfileTarget::SegmentPositions
                     ? QStringLiteral("Import Positions")
                 : FTarget.Target == TProfileTarget::SegmentExtraForces
                     ? QStringLiteral("Import Extra Forces")
                     : QStringLiteral("Import Custom Force"));

  // Format changes re-parse the whole text, and ReadTable then re-detects columns and units for
  // the new table.
  auto Reread = [this] {
    if (FShowing)
      return;
    FOptions.Format.Delimiter =
        static_cast<TColumnDelimiter>(FUi->DelimiterBox->currentData().toInt());
    FOptions.Format.DecimalSeparator = static_cast<char>(FUi->DecimalBox->currentData().toInt());
    FOptions.Format.HeaderLines = FUi->HeaderSpin->value();
    ReadTable();
  };
  // Column and check-box changes only re-run the import on the table already parsed.
  auto Changed = [this] {
    if (FShowing)
      return;
    ReadControls();
    Preview();
  };
  auto UnitChosen = [this, Changed] {
    if (FShowing)
      return;
    // Choosing a unit answers the question an unknown header unit asks.
    FOptions.UnknownUnit.clear();
    Changed();
  };
  // currentIndexChanged also fires on changes made in code, so every handler returns early while
  // FShowing is set; the unit boxes use activated, which fires only on a user's choice.
  connect(FUi->DelimiterBox, &QComboBox::currentIndexChanged, this, Reread);
  connect(FUi->DecimalBox, &QComboBox::currentIndexChanged, this, Reread);
  connect(FUi->HeaderSpin, &QSpinBox::valueChanged, this, Reread);
  connect(FUi->AbscissaBox, &QComboBox::currentIndexChanged, this, Changed);
  connect(FUi->ValueBox, &QComboBox::currentIndexChanged, this, Changed);
  connect(FUi->AdoptDurationCheck, &QCheckBox::toggled, this, Changed);
  connect(FUi->AbscissaUnitBox, &QComboBox::activated, this, UnitChosen);
  connect(FUi->ValueUnitBox, &QComboBox::activated, this, UnitChosen);
  // The first preview runs on an empty table, so the status text and the OK button are set before
  // any file is loaded.
  Preview();
}

TProfileImportDialog::~TProfileImportDialog() = default;

bool TProfileImportDialog::LoadFile(const QString& AFileName, QString& AMessage) {
  try {
    // The file is read before SetFile is called, so a failed read leaves the dialog unchanged and
    // only fills AMessage.
    SetFile(AFileName, ReadProfileFile(FromQString(AFileName)));
    return true;
  } catch (const std::exception& Error) {
    AMessage = ToQString(Error.what());
    return false;
  }
}

void TProfileImportDialog::SetFile(const QString& AFileName, std::string AText) {
  FText = std::move(AText);
  FUi->FileLabel->setText(QStringLiteral("File: ") + AFileName);
  // Detection replaces the whole format, overriding whatever the format controls showed before.
  FOptions.Format = DetectTableFormat(FText);
  ReadTable();
}

void TProfileImportDialog::ReadTable() {
  // DetectProfileOptions returns fresh options, so the user's duration choice is saved and
  // restored around it, while columns and units are re-detected each time.
  const bool AdoptDuration = FOptions.AdoptDuration;
  FTable = ReadTextTable(FText, FOptions.Format);
  FOptions = DetectProfileOptions(FTable, FOptions.Format, FTarget, FUnits);
  FOptions.AdoptDuration = AdoptDuration;
  FRows.SetTable(FText, FOptions.Format, FTable);
  ShowOptions();
  Preview();
}

void TProfileImportDialog::ShowOptions() {
  // FShowing mutes the handlers for every setter below, which would otherwise feed half-updated
  // controls back into FOptions.
  FShowing = true;
  FUi->DelimiterBox->setCurrentIndex(FUi->DelimiterBox->findData(int(FOptions.Format.Delimiter)));
  FUi->DecimalBox->setCurrentIndex(
      FUi->DecimalBox->findData(int(FOptions.Format.DecimalSeparator)));
  FUi->HeaderSpin->setValue(FOptions.Format.HeaderLines);
  // A column with a header name, e.g. index 1 named Force, reads "Column 2: Force"; an empty or
  // missing name leaves "Column 2".
  auto ColumnText = [this](int AColumn) {
    QString Text = QStringLiteral("Column %1").arg(AColumn + 1);
    if (AColumn < static_cast<int>(FTable.ColumnNames.size()) &&
        !FTable.ColumnNames[static_cast<std::size_t>(AColumn)].empty())
      Text +=
          QStringLiteral(": ") + FileText(FTable.ColumnNames[static_cast<std::size_t>(AColumn)]);
    return Text;
  };
  FUi->AbscissaBox->clear();
  // The abscissa box starts with a None entry carrying -1, so an AbscissaColumn of -1 selects it
  // through findData; the value box has no such entry.
  FUi->AbscissaBox->addItem(QStringLiteral("None (one value per sample)"), -1);
  FUi->ValueBox->clear();
  for (int C = 0; C < FTable.ColumnCount; ++C) {
    FUi->AbscissaBox->addItem(ColumnText(C), C);
    FUi->ValueBox->addItem(ColumnText(C), C);
  }
  // findData gives -1 for a column the new table lacks, which leaves the box without a selection.
  FUi->AbscissaBox->setCurrentIndex(FUi->AbscissaBox->findData(FOptions.AbscissaColumn));
  FUi->ValueBox->setCurrentIndex(FUi->ValueBox->findData(FOptions.ValueColumn));
  FUi->AbscissaUnitBox->setCurrentIndex(FOptions.AbscissaUnitIndex);
  FUi->ValueUnitBox->setCurrentIndex(FOptions.ValueUnitIndex);
  FUi->AdoptDurationCheck->setChecked(FOptions.AdoptDuration);
  FShowing = false;
}

void TProfileImportDialog::ReadControls() {
  // A box without a selection has invalid current data, which is read as -1, the same as None.
  FOptions.AbscissaColumn =
      FUi->AbscissaBox->currentData().isValid() ? FUi->AbscissaBox->currentData().toInt() : -1;
  FOptions.ValueColumn =
      FUi->ValueBox->currentData().isValid() ? FUi->ValueBox->currentData().toInt() : -1;
  FOptions.AbscissaUnitIndex = FUi->AbscissaUnitBox->currentIndex();
  FOptions.ValueUnitIndex = FUi->ValueUnitBox->currentIndex();
  FOptions.AdoptDuration = FUi->AdoptDurationCheck->isChecked();
}

void TProfileImportDialog::Preview() {
  // The import is recomputed from the stored table and options on every call, and FResult.Ok
  // decides the OK button below.
  FResult = ImportProfile(FTable, FOptions, FTarget, FUnits);
  // Both controls depend on an abscissa column and are disabled while None is chosen.
  FUi->AbscissaUnitBox->setEnabled(FOptions.AbscissaColumn >= 0);
  FUi->AdoptDurationCheck->setEnabled(FOptions.AbscissaColumn >= 0);
  // The curve shows values converted to the value quantity's default unit; without conversion data
  // for it the curve stays empty, with no unit caption.
  const TConvertData* Display =
      FUnits.GetData(FTarget.ValueUnitId, FUnits.GetDefault(FTarget.ValueUnitId));
  std::vector<double> Shown;
  Shown.reserve(FResult.Values.size());
  if (Display != nullptr)
    for (const double Value : FResult.Values)
      Shown.push_back(Display->ToUnitValue(Value));
  FCurve->SetCurve(std::move(Shown),
                   Display != nullptr ? ToQString(Display->GetCaption()) : QString());
  QString Status;
  // The "no rows" text appears only while no file text is set; a file that yields an empty table
  // gets the normal summary with 0 rows.
  if (FText.empty() && FTable.Rows.empty())
    Status = QStringLiteral("The file has no rows.");
  else
    Status = QStringLiteral("%1 rows read as %2 with \"%3\" decimals. ")
                 .arg(FTable.Rows.size())
                 .arg(ToQString(DelimiterName(FOptions.Format.Delimiter)))
                 .arg(QLatin1Char(FOptions.Format.DecimalSeparator)) +
             ToQString(DescribeProfileResult(FResult, FTarget, FUnits));
  FUi->StatusLabel->setText(Status);
  QString Problems;
  // At most ListedProblems lines are listed, e.g. 250 problems give 200 lines plus "... and 50
  // more lines".
  for (std::size_t I = 0; I < FResult.Problems.size() && I < ListedProblems; ++I)
    Problems += QStringLiteral("Line %1: %2\n")
                    .arg(FResult.Problems[I].Line)
                    .arg(FileText(FResult.Problems[I].Text));
  if (FResult.Problems.size() > ListedProblems)
    Problems +=
        QStringLiteral("... and %1 more lines\n").arg(FResult.Problems.size() - ListedProblems);
  FUi->ProblemsText->setPlainText(Problems);
  // The problems box is hidden while there is nothing to list.
  FUi->ProblemsText->setVisible(!Problems.isEmpty());
  FUi->Buttons->button(QDialogButtonBox::Ok)->setEnabled(FResult.Ok);
}

} // namespace strovia
