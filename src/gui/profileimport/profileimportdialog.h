#pragma once

#include "exchange/profileimport/profileimport.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ui {
class TProfileImportDialog;
}

namespace strovia {

class TConvertDataFactory;

// The lines of a table file as the preview shows them: line number, then
// the fields of the current format. Header lines and lines that are no row
// of numbers are marked.
class TProfileRowsModel : public QAbstractTableModel {
  Q_OBJECT
public:
  using QAbstractTableModel::QAbstractTableModel;
  // AText must outlive the model's use of it.
  void SetTable(std::string_view AText, const TTableFormat& AFormat, const TTextTable& ATable);

  int rowCount(const QModelIndex& AParent = {}) const override;
  int columnCount(const QModelIndex& AParent = {}) const override;
  QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
  QVariant headerData(int ASection, Qt::Orientation AOrientation,
                      int ARole = Qt::DisplayRole) const override;

private:
  enum class TKind : char { Header, Row, Problem };
  struct TLine {
    int Number;
    std::string_view Text;
    TKind Kind;
  };
  std::vector<TLine> FLines;
  TTableFormat FFormat;
  int FColumns = 0;
};

// The imported values over the target's grid, as a line in a box with the
// value range written at its left.
class TProfileCurveWidget : public QWidget {
  Q_OBJECT
public:
  using QWidget::QWidget;
  // AValues in display units; an empty list shows nothing.
  void SetCurve(std::vector<double> AValues, QString AUnit);
  QSize sizeHint() const override { return {260, 200}; }

protected:
  void paintEvent(QPaintEvent* AEvent) override;

private:
  std::vector<double> FValues;
  QString FUnit;
};

// The import preview: shows how a table file is read (delimiter, decimal
// separator, header lines, columns and units, detected when the file is
// set and open to change), the file's lines, the resulting curve and every
// line that is no row of numbers. OK is enabled only for a result the
// target takes. A form: the caller applies GetResult, e.g. in the segment
// editor with ApplyProfile on its copy, or on the design through the
// workspace's Edit.
//
// Entry point:
//   TProfileImportResult Result;
//   if (TProfileImportDialog::Execute(this, Units, Target, Result)) ApplyProfile(Result, ...);
class TProfileImportDialog : public QDialog {
  Q_OBJECT
public:
  // Asks for a file, reads it and runs the preview; true with the result on
  // OK. A file that cannot be read is shown in a warning box (false).
  static bool Execute(QWidget* AParent, const TConvertDataFactory& AUnits,
                      const TProfileTargetInfo& ATarget, TProfileImportResult& AResult);

  // AUnits must outlive the dialog.
  TProfileImportDialog(const TConvertDataFactory& AUnits, const TProfileTargetInfo& ATarget,
                       QWidget* AParent = nullptr);
  ~TProfileImportDialog() override;

  // The file's name (shown) and text; detects the reading and previews it.
  void SetFile(const QString& AFileName, std::string AText);
  // Reads the file (false with the message in AMessage when it cannot).
  bool LoadFile(const QString& AFileName, QString& AMessage);

  const TProfileImportOptions& GetOptions() const { return FOptions; }
  const TProfileImportResult& GetResult() const { return FResult; }
  const TTextTable& GetTable() const { return FTable; }

  // Replaceable for tests: the file chooser of Execute (empty cancels).
  static std::function<QString(QWidget*)> ChooseFile;

private:
  void ShowOptions();
  void ReadTable();
  void ReadControls();
  void Preview();

  std::unique_ptr<Ui::TProfileImportDialog> FUi;
  const TConvertDataFactory& FUnits;
  TProfileTargetInfo FTarget;
  std::string FText;
  TTextTable FTable;
  TProfileImportOptions FOptions;
  TProfileImportResult FResult;
  TProfileRowsModel FRows;
  TProfileCurveWidget* FCurve = nullptr;
  bool FShowing = false;
};

} // namespace strovia
