#pragma once

// Helpers shared by the fuzz targets: a private scratch folder for the files
// a reader opens, a hard failure that libFuzzer (or the replay driver) sees as
// a crash, and a reader of the fuzz bytes for the structured targets.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace strovia::fuzz {

// A folder of this process, removed at exit; on a memory file system when
// there is one, since every input is written to a file first.
const std::string& ScratchFolder();
// ScratchFolder() + "/" + AName.
std::string ScratchPath(const std::string& AName);
void WriteFile(const std::string& APath, std::string_view ABytes);
std::string ReadFile(const std::string& APath);

// The shipped catalogue folder (with its trailing slash).
std::string CatalogFolder();
// The source tree's folder of example designs (with its trailing slash).
std::string ExamplesFolder();

// Aborts with What and the detail when Condition is false: a broken invariant
// is a finding like a crash.
void Check(bool Condition, const char* What, const std::string& Detail = {});

// True when AMessage is one of the runtime's error messages that a damaged
// file may legitimately produce, rather than a message of a programming
// fault ("internal error", "Internal error", a failed cast of our own).
bool IsFileError(const std::string& AMessage);

// Takes values from the fuzz bytes front to back; once they run out every
// value is 0, so each input is a finite, repeatable program.
class TByteSource {
public:
  TByteSource(const uint8_t* AData, std::size_t ASize) : FData(AData), FSize(ASize) {}

  bool Empty() const { return FPos >= FSize; }
  uint8_t Byte();
  uint32_t Word32();
  uint64_t Word64();
  // A value from 0 to ACount - 1; 0 when ACount is 0.
  std::size_t Index(std::size_t ACount);
  // The rest of the bytes.
  std::string_view Rest();

private:
  const uint8_t* FData;
  std::size_t FSize;
  std::size_t FPos = 0;
};

} // namespace strovia::fuzz
