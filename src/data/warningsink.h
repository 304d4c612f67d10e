#pragma once

#include <functional>
#include <string>

namespace strovia {

// Receives the notices that the desktop program shows in message boxes
// while the catalogue loads (the batch program prints them as warnings).
using TWarningSink = std::function<void(const std::string& AText)>;

} // namespace strovia
