#pragma once

#include <QString>

class QLineEdit;
class QMessageBox;
class QWidget;

namespace strovia {

class TEditorField;

// Shows a form's edit field in its line edit: the text (only when it
// differs, so the cursor of an edit being typed in stays put), whether it is
// enabled and visible, and the error colour of a failed validation.
void ShowEditorField(QLineEdit& AEdit, const TEditorField& AField);

// The text colour of an edit whose value is refused.
void SetEditErrorColour(QLineEdit& AEdit, bool AFailed);

// A warning box with an OK button, as the dialogs show their refusals. The
// dialogs call it through a replaceable function so that tests can read the
// message instead of a modal box.
void ShowWarningBox(QWidget* AParent, const QString& AText);

} // namespace strovia
