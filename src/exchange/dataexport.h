#pragma once

#include <string>

namespace strovia {

// Writes the results of the current design into a file another program can
// read. The design must have been loaded and updated before.
class TDataExport {
public:
  virtual ~TDataExport() = default;
  // Fails with the file system's error when the file cannot be written.
  virtual void Export(const std::string& FileName) = 0;
};

} // namespace strovia
