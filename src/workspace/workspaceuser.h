#pragma once

#include "exchange/designfilenotices.h"

#include <string>

namespace strovia {

// Everything the workspace tells or asks the user. The desktop program
// answers with message boxes and file dialogs, the batch program from its
// options, tests with recorded answers. Texts are the system's own and may
// hold carriage returns ("\r") as line breaks.
//
// Inherited from IDesignFileNotices: ShowWarning (a warning box), ShowError
// (an error box) and AskSelection (a pick-one question of the catalogue).
class IWorkspaceUser : public IDesignFileNotices {
public:
  enum class TAnswer { Yes, No, Cancel };

  // A warning box with Yes, No and Cancel.
  virtual TAnswer AskYesNoCancel(const std::string& AText) = 0;
  // A box with Yes and No; true for Yes. AWarning chooses the warning icon
  // over the question icon.
  virtual bool AskYesNo(const std::string& AText, bool AWarning) = 0;
  // An information box with an OK button.
  virtual void ShowInformation(const std::string& AText) = 0;
  // The save dialog of a design, preset with AFileName (may be empty):
  // filter "Design File (*.qxc)|*.qxc|All files (*.*)|*.*", default
  // extension ".qxc", asking before an existing file is overwritten. The
  // chosen name, or "" when the user cancelled.
  virtual std::string AskSaveFileName(const std::string& AFileName) = 0;
};

} // namespace strovia
