/*
 * Connects a line edit to one filter limit through three callbacks: ValToStr formats the value for
 * display, StrToVal parses the text back, and SetVal applies it. Only the textEdited signal, which
 * fires for user typing, sets Modified. So SetValue's own setText never marks the field dirty. The
 * event filter then applies the text on focus-out when it was modified, and on every Enter.
 */
#include "gui/configurations/editstatehandler.h"

#include "drawing/textcodec.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace strovia {

TEditStateHandler::TEditStateHandler(QLineEdit& AEdit, TValToStr AValToStr, TStrToVal AStrToVal,
                                     TSetVal ASetVal)
    : QObject(&AEdit), FEdit(&AEdit), ValToStr(std::move(AValToStr)),
      StrToVal(std::move(AStrToVal)), SetVal(std::move(ASetVal)) {
  connect(FEdit, &QLineEdit::textEdited, this, [this] { Modified = true; });
  FEdit->installEventFilter(this);
}

double TEditStateHandler::GetValue() const {
  return StrToVal(FromQString(FEdit->text()));
}

void TEditStateHandler::SetValue(double AValue) {
  const QString Text = ToQString(ValToStr(AValue));
  // Skipping an unchanged text keeps the cursor and selection where the user left them.
  if (FEdit->text() != Text)
    FEdit->setText(Text);
  Modified = false;
}

void TEditStateHandler::Apply() {
  Modified = false;
  SetVal(GetValue());
}

bool TEditStateHandler::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched != FEdit)
    return false;
  switch (AEvent->type()) {
  case QEvent::FocusIn:
    // After the press that focused the field has placed the cursor.
    QTimer::singleShot(0, FEdit, [Edit = FEdit] { Edit->selectAll(); });
    break;
  case QEvent::MouseButtonDblClick:
    FEdit->selectAll();
    return true;
  case QEvent::FocusOut:
    if (Modified)
      Apply();
    break;
  case QEvent::KeyPress: {
    const int Key = static_cast<QKeyEvent*>(AEvent)->key();
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
      Apply();
      return true;
    }
    break;
  }
  default:
    break;
  }
  return false;
}

} // namespace strovia
