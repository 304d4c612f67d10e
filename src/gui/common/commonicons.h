#pragma once

#include "analysis/warningtype.h"

#include <QIcon>

namespace strovia {

// The program's own pictures that the main window and the dialogs share.

// The icon of a severity: error, warning or note.
QIcon SeverityIcon(TWarningType AType);
// The icon of an image-list index of the message table (16 error, 15
// warning, 32 note, 31 OK); the OK icon for any other index.
QIcon ImageListIcon(int AImageId);
// The program's own icon.
QIcon ApplicationIcon();

} // namespace strovia
