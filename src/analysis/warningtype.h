#pragma once

#include <string>

namespace strovia {

// Severity of a message of the message list or of a problem line of a
// dialog, most severe first; the order is the order of the summary text.
enum TWarningType : int { wtError, wtWarning, wtHint };

inline constexpr int WarningTypeCount = 3;

// Image-list index of the "OK" icon, shown when nothing needs attention.
inline constexpr int OkImageId = 31;

// "Error", "Warning" or "Note".
const std::string& GetWarningTypeName(TWarningType AType);
// Image-list index of the severity's icon: 16, 15 or 32.
int GetWarningTypeImageId(TWarningType AType);

} // namespace strovia
