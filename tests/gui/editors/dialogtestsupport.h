#pragma once

// Checks and helpers shared by the editor dialogs' widget tests.

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <string>
#include <vector>

namespace strovia::test {

// Replaces the text of an edit the way a user does: select all, type.
inline void TypeInto(QLineEdit* AEdit, const QString& AText) {
  AEdit->setFocus();
  AEdit->selectAll();
  if (AText.isEmpty())
    QTest::keyClick(AEdit, Qt::Key_Delete);
  else
    QTest::keyClicks(AEdit, AText);
}

inline bool HasMnemonic(const QString& AText) {
  for (int I = 0; I + 1 < AText.size(); ++I) {
    if (AText[I] == QLatin1Char('&')) {
      if (AText[I + 1] != QLatin1Char('&'))
        return true;
      ++I;
    }
  }
  return false;
}

// Every enabled input of ADialog that a user edits (edits, lists, boxes,
// buttons other than OK and Cancel) must take the focus by Tab and have an
// accelerator: its own "&" or one of a label whose buddy it is. The names of
// those that do not.
inline std::vector<std::string> ControlsWithoutKeyboardAccess(QDialog* ADialog) {
  std::vector<std::string> Missing;
  const QList<QLabel*> Labels = ADialog->findChildren<QLabel*>();
  auto HasBuddyLabel = [&](QWidget* W) {
    for (QLabel* L : Labels)
      if (L->buddy() == W && HasMnemonic(L->text()))
        return true;
    return false;
  };
  for (QWidget* W : ADialog->findChildren<QWidget*>()) {
    const bool Input = qobject_cast<QLineEdit*>(W) || qobject_cast<QComboBox*>(W) ||
                       qobject_cast<QAbstractButton*>(W) || qobject_cast<QPlainTextEdit*>(W) ||
                       qobject_cast<QAbstractSpinBox*>(W);
    if (!Input || !W->isEnabled() || !W->isVisibleTo(ADialog) || W->parentWidget() == nullptr)
      continue;
    // Parts of composite widgets (the spin box's edit, the tab bar's
    // scroll buttons, a combo box's line edit) are reached through them.
    if (qobject_cast<QAbstractSpinBox*>(W->parentWidget()) ||
        qobject_cast<QComboBox*>(W->parentWidget()) || W->inherits("QToolButton"))
      continue;
    if (auto* B = qobject_cast<QAbstractButton*>(W)) {
      const QString T = B->text();
      if (T == QStringLiteral("OK") || T == QStringLiteral("Cancel") ||
          T == QStringLiteral("&OK") || T == QStringLiteral("&Cancel"))
        continue; // Enter and Escape
      if (!(W->focusPolicy() & Qt::TabFocus) || !HasMnemonic(T))
        Missing.push_back(W->objectName().toStdString());
      continue;
    }
    if (!(W->focusPolicy() & Qt::TabFocus) || !HasBuddyLabel(W))
      Missing.push_back(W->objectName().toStdString());
  }
  return Missing;
}

// Labels, buttons and check boxes whose text is wider than the control
// shows it, in the visible part of ADialog.
inline std::vector<std::string> ClippedTexts(QDialog* ADialog) {
  std::vector<std::string> Clipped;
  for (QWidget* W : ADialog->findChildren<QWidget*>()) {
    if (!W->isVisibleTo(ADialog))
      continue;
    if (auto* L = qobject_cast<QLabel*>(W)) {
      if (L->wordWrap() || L->text().isEmpty() || !L->pixmap().isNull())
        continue;
      if (L->sizeHint().width() > L->width() + 1)
        Clipped.push_back(L->objectName().toStdString() + ": " + L->text().toStdString());
    } else if (auto* B = qobject_cast<QAbstractButton*>(W)) {
      if (!B->text().isEmpty() && B->sizeHint().width() > B->width() + 1)
        Clipped.push_back(B->objectName().toStdString() + ": " + B->text().toStdString());
    }
  }
  return Clipped;
}

// Saves ADialog as STROVIA_SCREENSHOT_DIR/AName.png when that variable is set
// (the screenshots of docs/ are made this way under Xvfb).
inline void SaveScreenshot(QWidget* ADialog, const QString& AName) {
  const QString Folder = qEnvironmentVariable("STROVIA_SCREENSHOT_DIR");
  if (Folder.isEmpty())
    return;
  QDir().mkpath(Folder);
  const qreal Scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                          ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                          : 1.0;
  const QString Suffix = Scale > 1.5 ? QStringLiteral("-200") : QStringLiteral("-100");
  ADialog->grab().save(Folder + QLatin1Char('/') + AName + Suffix + QStringLiteral(".png"));
}

} // namespace strovia::test
