/*
 * Helpers that push a form field's state into a QLineEdit, colour refused values red against the
 * application's normal text colour, and show warning boxes titled with the application's display
 * name.
 */
#include "gui/common/editorfieldview.h"

#include "analysis/editors/editorfields.h"
#include "drawing/textcodec.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>

namespace strovia {

void ShowEditorField(QLineEdit& AEdit, const TEditorField& AField) {
  const QString Text = ToQString(AField.Text);
  if (AEdit.text() != Text)
    AEdit.setText(Text);
  AEdit.setEnabled(AField.Enabled);
  AEdit.setVisible(AField.Visible);
  SetEditErrorColour(AEdit, AField.Failed);
}

void SetEditErrorColour(QLineEdit& AEdit, bool AFailed) {
  QPalette Palette = AEdit.palette();
  // The normal colour comes from the application palette for this widget, not from the edit's own
  // palette. Clearing an error therefore restores the default colour even after the edit was
  // painted red.
  const QColor Normal = QApplication::palette(&AEdit).color(QPalette::Text);
  Palette.setColor(QPalette::Text, AFailed ? QColor(Qt::red) : Normal);
  AEdit.setPalette(Palette);
}

void ShowWarningBox(QWidget* AParent, const QString& AText) {
  QMessageBox::warning(AParent, QApplication::applicationDisplayName(), AText, QMessageBox::Ok);
}

} // namespace strovia
