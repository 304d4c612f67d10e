#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct zip;

namespace strovia {

// A zip archive opened read-only for the life of the object (the layout
// picture archive). Entries are read on demand.
class TZipArchive {
public:
  // Null when the file does not exist or is not a valid zip archive.
  static std::unique_ptr<TZipArchive> Open(const std::string& AFileName);
  ~TZipArchive();
  TZipArchive(const TZipArchive&) = delete;
  TZipArchive& operator=(const TZipArchive&) = delete;

  const std::string& GetFileName() const { return FFileName; }
  int64_t GetEntryCount() const;
  // The stored path of entry AIndex; empty when the index is invalid.
  std::string GetEntryName(int64_t AIndex) const;
  // The inflated bytes of entry AIndex; fails naming the archive and entry
  // when the entry cannot be read.
  std::string ReadEntry(int64_t AIndex) const;

private:
  TZipArchive(zip* AArchive, std::string AFileName)
      : FArchive(AArchive), FFileName(std::move(AFileName)) {}

  zip* FArchive;
  std::string FFileName;
};

} // namespace strovia
