#pragma once

#include "analysis/editors/datapoints.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class QPlainTextEdit;
class QPushButton;
class QLabel;

namespace Ui {
class TDataPointsDlg;
}

namespace strovia {

class TConvertDataFactory;

// The data points dialog: a list of numbers of one dimension as plain
// text, one value per line, with Load.../Save.../Clear. OK is refused with a
// warning while a line is no number (that line is selected) or too few
// values are given. Calling order: Setup, SetDataPoints, exec, and on
// Accepted GetDataPoints (or GetChecked for the positions of a two-column
// text).
class TDataPointsDlg : public QDialog {
  Q_OBJECT
public:
  TDataPointsDlg(const TConvertDataFactory& AUnits, QWidget* AParent = nullptr);
  ~TDataPointsDlg() override;

  void Setup(const TDataPointsSetup& ASetup);
  void SetDataPoints(const std::vector<double>& AValues);
  // The values of the last successful close check.
  const std::vector<double>& GetDataPoints() const { return FChecked.Values; }
  const TDataPointsCheck& GetChecked() const { return FChecked; }

  // Runs the close check as OK does; false leaves the dialog open.
  bool CheckClose();
  void LoadFile(const QString& AFileName);
  void SaveFile(const QString& AFileName);

  QPlainTextEdit* GetMemo() const;
  QLabel* GetUnitLabel() const;

  // Replaceable for tests: the file choosers (an empty name cancels) and the
  // warning box.
  std::function<QString()> ChooseLoadFile;
  std::function<QString()> ChooseSaveFile;
  std::function<void(const QString&)> ShowWarning;

  void done(int AResult) override;

private:
  void SelectLine(int ALine);

  std::unique_ptr<Ui::TDataPointsDlg> FUi;
  const TConvertDataFactory& FUnits;
  TDataPointsSetup FSetup;
  TDataPointsCheck FChecked;
};

} // namespace strovia
