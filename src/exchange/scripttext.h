#pragma once

#include <string>

namespace strovia {

// A text as a quoted literal of a result script: in single quotes, a quote
// inside the text doubled so that the script still parses; every other byte
// is kept as it is.
std::string QuoteScriptText(const std::string& AText);

} // namespace strovia
