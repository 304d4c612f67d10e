#pragma once

namespace strovia {

// The program's own version and build date, as written into exported result
// scripts and used to name the per-version settings folder.
inline constexpr const char* AppVersion = "1.11.1";
inline constexpr const char* AppDate = "12.12.2024";

} // namespace strovia
