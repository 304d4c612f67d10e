#pragma once

#include "workspace/workspaceuser.h"

#include <string>

namespace strovia {

// Everything the main window asks or tells the user besides what the
// workspace asks: the open and export file dialogs and opening a document
// with the desktop's viewer. The desktop program answers with dialogs
// (TDesktopUser), tests with recorded answers.
class IMainWindowUser : public IWorkspaceUser {
public:
  // The open dialog: filters "Design File (*.qxc)", "Component File
  // (*.dat)", "Test file (*.qxt)", "All files"; the file must exist. The
  // chosen file, or "" when the user cancelled.
  virtual std::string AskOpenFileName(const std::string& ADirectory) = 0;
  // The save dialog of the result script (".m"), preset with AFileName; ""
  // when cancelled.
  virtual std::string AskExportFileName(const std::string& AFileName) = 0;
  // Opens a local file with the desktop's default application; false when
  // that failed.
  virtual bool OpenDocument(const std::string& AFileName) = 0;
};

} // namespace strovia
