#pragma once

#include <stdexcept>
#include <string>

namespace strovia {

// The one error kind of the whole system. Its message is the system's own
// fixed English text; callers at the edges (CLI, GUI) show it unchanged.
class EStroviaError : public std::runtime_error {
public:
  explicit EStroviaError(const std::string& Message) : std::runtime_error(Message) {}
};

// Raises EStroviaError with Message; the single throwing point keeps call
// sites short and lets a debugger break in one place.
[[noreturn]] void RaiseError(const std::string& Message);

} // namespace strovia
