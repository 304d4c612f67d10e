#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace strovia {

// The release information of the program folder in a read-only memo.
class TReleaseInfo : public QDialog {
  Q_OBJECT
public:
  explicit TReleaseInfo(QWidget* AParent = nullptr);

  // Loads the text of AFileName into the memo; when the file cannot be
  // read the memo keeps "No release information available" (false).
  bool LoadInfo(const QString& AFileName);
  // LoadInfo, then shows the dialog modally.
  void ShowInfo(const QString& AFileName);
  QString GetText() const;

private:
  QPlainTextEdit* FMemo;
};

} // namespace strovia
