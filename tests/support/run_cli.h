#pragma once

#include <string>
#include <vector>

namespace strovia::testing {

struct TCliResult {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

// Runs the built strovia-cli with Args (no shell involved) and collects its
// exit status, standard output and standard error.
TCliResult RunCli(const std::vector<std::string>& Args);

} // namespace strovia::testing
