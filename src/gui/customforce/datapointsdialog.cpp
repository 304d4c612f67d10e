/*
 * Runs the data points dialog around a plain text area: SetDataPoints formats numbers into it and
 * CheckDataPoints parses it back when the dialog closes with anything but Rejected. FSetup, stored
 * by Setup, supplies the value unit and, when present, the position unit used by the tooltip, the
 * formatting and the check, so Setup has to come before SetDataPoints and exec. The file choosers
 * and the warning box are std::function members filled in the constructor, and Load and Save go
 * through them. Large loaded texts are inserted in pieces behind a progress dialog that can
 * cancel.
 */
#include "gui/customforce/datapointsdialog.h"

#include "data/convertdatafactory.h"
#include "drawing/textcodec.h"
#include "gui/common/editorfieldview.h"
#include "ui_datapointsdialog.h"

#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QTextBlock>
#include <QTextDocument>

namespace strovia {
namespace {

// Texts up to this size are put into the text area at once.
constexpr qsizetype LargeTextChars = 64 * 1024;

// Csv is listed first, so it is the filter both choosers start with.
const QString FileFilter = QStringLiteral("Data File (*.csv);;Text File (*.txt);;All files (*)");

// File names reach the reading and writing functions as bytes in the file system's encoding, as
// QFile::encodeName produces them.
std::string FileNameBytes(const QString& AName) {
  return QFile::encodeName(AName).toStdString();
}

// File messages carry the file name in the file system's encoding.
QString FileMessage(const std::string& AMessage) {
  return QString::fromLocal8Bit(AMessage);
}

} // namespace

TDataPointsDlg::TDataPointsDlg(const TConvertDataFactory& AUnits, QWidget* AParent)
    : QDialog(AParent), FUi(std::make_unique<Ui::TDataPointsDlg>()), FUnits(AUnits) {
  FUi->setupUi(this);
  ChooseLoadFile = [this] {
    return QFileDialog::getOpenFileName(this, QStringLiteral("Load Data Points"), QString(),
                                        FileFilter);
  };
  ChooseSaveFile = [this] {
    QFileDialog Dialog(this, QStringLiteral("Save Data Points"), QString(), FileFilter);
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    Dialog.setDefaultSuffix(QStringLiteral("csv"));
    // An accepted dialog with no selected file gives an empty name, which callers treat as cancel.
    return Dialog.exec() == QDialog::Accepted && !Dialog.selectedFiles().isEmpty()
               ? Dialog.selectedFiles().constFirst()
               : QString();
  };
  ShowWarning = [this](const QString& AText) { ShowWarningBox(this, AText); };
  connect(FUi->LoadButton, &QPushButton::clicked, this, [this] {
    const QString Name = ChooseLoadFile();
    if (!Name.isEmpty())
      LoadFile(Name);
  });
  connect(FUi->SaveButton, &QPushButton::clicked, this, [this] {
    const QString Name = ChooseSaveFile();
    if (!Name.isEmpty())
      SaveFile(Name);
  });
  connect(FUi->ClearButton, &QPushButton::clicked, FUi->DataMemo, &QPlainTextEdit::clear);
  connect(FUi->OkButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(FUi->CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

TDataPointsDlg::~TDataPointsDlg() = default;

QPlainTextEdit* TDataPointsDlg::GetMemo() const {
  return FUi->DataMemo;
}
QLabel* TDataPointsDlg::GetUnitLabel() const {
  return FUi->LbDataUnit;
}

// A negative PositionUnitId means the text holds values only, so the tooltip mentions no second
// column.
void TDataPointsDlg::Setup(const TDataPointsSetup& ASetup) {
  FSetup = ASetup;
  FUi->LbDataUnit->setText(ToQString(FUnits.GetUnitString(ASetup.UnitId, -1)));
  if (ASetup.PositionUnitId >= 0)
    FUi->DataMemo->setToolTip(
        QStringLiteral("One value per line, or two columns (position and value, separated by a "
                       "tab or a semicolon; positions in %1)")
            .arg(ToQString(FUnits.GetUnitString(ASetup.PositionUnitId, -1))));
  else
    FUi->DataMemo->setToolTip(QStringLiteral("One value per line"));
}

void TDataPointsDlg::SetDataPoints(const std::vector<double>& AValues) {
  FUi->DataMemo->setPlainText(ToQString(FormatDataPoints(AValues, FSetup.UnitId, FUnits)));
}

// Block numbers count the text's lines from zero; a line out of range leaves the cursor alone. The
// cursor is anchored at the line start and moved to its end, selecting the whole line.
void TDataPointsDlg::SelectLine(int ALine) {
  const QTextBlock Block = FUi->DataMemo->document()->findBlockByNumber(ALine);
  if (!Block.isValid())
    return;
  QTextCursor Cursor(Block);
  Cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  FUi->DataMemo->setTextCursor(Cursor);
  FUi->DataMemo->setFocus();
}

// A failed check leaves FChecked from the last success, so GetDataPoints only returns values that
// passed; a negative Check.Line means there is no single line to select.
bool TDataPointsDlg::CheckClose() {
  TDataPointsCheck Check =
      CheckDataPoints(FromQString(FUi->DataMemo->toPlainText()), FSetup, FUnits);
  if (!Check.Ok) {
    if (Check.Line >= 0)
      SelectLine(Check.Line);
    ShowWarning(ToQString(Check.Message));
    return false;
  }
  FChecked = std::move(Check);
  return true;
}

// Every result but Rejected, Accepted included, must pass the check before the dialog closes.
void TDataPointsDlg::done(int AResult) {
  if (AResult != QDialog::Rejected && !CheckClose())
    return;
  QDialog::done(AResult);
}

void TDataPointsDlg::LoadFile(const QString& AFileName) {
  // The wait cursor is restored before any warning, so the message box shows the normal cursor.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const TDataPointsFile File = ReadDataPointsFile(FileNameBytes(AFileName));
  QGuiApplication::restoreOverrideCursor();
  if (!File.Ok) {
    ShowWarning(FileMessage(File.Message));
    return;
  }
  const QString Text = ToQString(File.Text);
  // The limit counts QString characters after conversion: a text of 65,536 characters goes in at
  // once, one of 65,537 takes the piecewise path.
  if (Text.size() <= LargeTextChars) {
    FUi->DataMemo->setPlainText(Text);
    return;
  }
  // A text area takes seconds to lay out hundreds of thousands of lines:
  // fill it in pieces behind a progress bar that can cancel.
  const QString Previous = FUi->DataMemo->toPlainText();
  // The range is the text length and the value the offset inserted so far; a cancel puts back the
  // text that was in the area before the load.
  QProgressDialog Progress(QStringLiteral("Loading data points..."), QStringLiteral("Cancel"), 0,
                           static_cast<int>(Text.size()), this);
  Progress.setWindowModality(Qt::WindowModal);
  // The progress dialog only appears when loading takes longer than 300 ms.
  Progress.setMinimumDuration(300);
  QTextDocument* Document = FUi->DataMemo->document();
  FUi->DataMemo->clear();
  // Undo is off while the pieces go in so they do not become undo steps; it is switched back on
  // after the loop, also after a cancel.
  Document->setUndoRedoEnabled(false);
  QTextCursor Cursor(Document);
  for (qsizetype Pos = 0; Pos < Text.size(); Pos += LargeTextChars) {
    // Each piece is appended at the end: a 200,000-character text goes in as pieces starting at 0,
    // 65,536, 131,072 and 196,608.
    Cursor.movePosition(QTextCursor::End);
    Cursor.insertText(Text.mid(Pos, LargeTextChars));
    Progress.setValue(static_cast<int>(Pos));
    if (Progress.wasCanceled()) {
      FUi->DataMemo->setPlainText(Previous);
      break;
    }
  }
  Document->setUndoRedoEnabled(true);
}

// The text is written as it stands, without the close check; a failure shows the message with the
// file name.
void TDataPointsDlg::SaveFile(const QString& AFileName) {
  std::string Message;
  if (!WriteDataPointsFile(FileNameBytes(AFileName), FromQString(FUi->DataMemo->toPlainText()),
                           Message))
    ShowWarning(FileMessage(Message));
}

} // namespace strovia
