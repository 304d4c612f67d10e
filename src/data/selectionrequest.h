#pragma once

#include <functional>
#include <string>
#include <vector>

namespace strovia {

// A pick-one question to the user: caption, message, the item in bold, the
// action text and the choices of the drop-down list.
struct TSelectionRequest {
  std::string Caption;
  std::string Message;
  std::string Name;
  std::string Action;
  std::vector<std::string> Choices;
};

// Answers a pick-one question with the chosen text, or the empty string when
// the user cancels. The desktop program shows a dialog; batch use cancels.
using TSelectionHandler = std::function<std::string(const TSelectionRequest&)>;

} // namespace strovia
