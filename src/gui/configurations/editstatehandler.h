#pragma once

#include <QObject>
#include <functional>
#include <string>

class QLineEdit;

namespace strovia {

// Ties one edit field to one limit of a range filter: the field shows the
// limit, a typed text is applied when the field is left after a change or
// when Enter is pressed (even without a change), and entering or
// double-clicking the field selects its whole text.
class TEditStateHandler : public QObject {
  Q_OBJECT
public:
  using TValToStr = std::function<std::string(double)>;
  using TStrToVal = std::function<double(const std::string&)>;
  using TSetVal = std::function<void(double)>;

  TEditStateHandler(QLineEdit& AEdit, TValToStr AValToStr, TStrToVal AStrToVal, TSetVal ASetVal);

  QLineEdit& GetEdit() const { return *FEdit; }
  bool IsModified() const { return Modified; }
  double GetValue() const;
  // Shows the value without marking the field modified.
  void SetValue(double AValue);

protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
  void Apply();

  QLineEdit* FEdit;
  bool Modified = false;
  TValToStr ValToStr;
  TStrToVal StrToVal;
  TSetVal SetVal;
};

} // namespace strovia
