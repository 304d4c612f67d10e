/*
 * Backs the fuzz targets with a scratch folder made on first use and removed at exit, binary file
 * writes and reads, an aborting check, an internal-error prefix test, and TByteSource. TByteSource
 * keeps only a read position that every read moves. Targets must therefore take their values in a
 * fixed order for an input to replay the same way.
 */
#include "fuzzsupport.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace strovia::fuzz {

namespace {

struct TScratchFolder {
  TScratchFolder() {
    std::error_code Error;
    const std::filesystem::path Shm("/dev/shm");
    // /dev/shm is used when it is a folder; otherwise the system temp folder is used.
    const std::filesystem::path Base =
        std::filesystem::is_directory(Shm, Error) ? Shm : std::filesystem::temp_directory_path();
    std::string Template = (Base / "strovia-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X characters and creates the folder, so processes running side by
    // side each get their own.
    if (::mkdtemp(Template.data()) == nullptr)
      throw std::runtime_error("cannot create a scratch folder in " + Base.string());
    Path = Template;
  }
  ~TScratchFolder() {
    std::error_code Error;
    // The error_code form keeps the removal from throwing during static destruction at exit.
    std::filesystem::remove_all(Path, Error);
  }
  std::string Path;
};

} // namespace

const std::string& ScratchFolder() {
  static const TScratchFolder Folder;
  return Folder.Path;
}

std::string ScratchPath(const std::string& AName) {
  return ScratchFolder() + "/" + AName;
}

void WriteFile(const std::string& APath, std::string_view ABytes) {
  // trunc drops the previous input's bytes, so a shorter input leaves no old tail behind.
  std::ofstream Out(APath, std::ios::binary | std::ios::trunc);
  Out.write(ABytes.data(), static_cast<std::streamsize>(ABytes.size()));
  Out.close();
  // Checked after close, so a failed flush aborts as well.
  Check(Out.good(), "cannot write the scratch file", APath);
}

std::string ReadFile(const std::string& APath) {
  std::ifstream In(APath, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

std::string CatalogFolder() {
  return STROVIA_SOURCE_DIR "/data/catalog/";
}

std::string ExamplesFolder() {
  return STROVIA_SOURCE_DIR "/examples/";
}

void Check(bool Condition, const char* What, const std::string& Detail) {
  if (Condition)
    return;
  std::fprintf(stderr, "invariant broken: %s\n%s\n", What, Detail.c_str());
  std::abort();
}

bool IsFileError(const std::string& AMessage) {
  static constexpr std::string_view Internal = "internal error";
  // Compares against the prefix without regard to case, so "Internal error: x" is not a file
  // error. A message shorter than the prefix always counts as one.
  if (AMessage.size() < Internal.size())
    return true;
  for (std::size_t I = 0; I < Internal.size(); ++I)
    if (std::tolower(static_cast<unsigned char>(AMessage[I])) != Internal[I])
      return true;
  return false;
}

uint8_t TByteSource::Byte() {
  return FPos < FSize ? FData[FPos++] : 0;
}

uint32_t TByteSource::Word32() {
  uint32_t Value = 0;
  for (int I = 0; I < 4; ++I)
    Value = Value << 8 | Byte();
  return Value;
}

uint64_t TByteSource::Word64() {
  return uint64_t{Word32()} << 32 | Word32();
}

std::size_t TByteSource::Index(std::size_t ACount) {
  if (ACount == 0)
    return 0;
  // Counts up to 256 read one byte. Larger counts read four bytes and use the top 16 bits up to
  // 65536, or all 32 bits beyond that.
  const uint32_t Value = ACount <= 0x100 ? Byte() : ACount <= 0x10000 ? Word32() >> 16 : Word32();
  return Value % ACount;
}

std::string_view TByteSource::Rest() {
  const auto* Begin = reinterpret_cast<const char*>(FData + FPos);
  const std::size_t Size = FPos < FSize ? FSize - FPos : 0;
  // Marks every byte as used, so Empty turns true and later reads give 0.
  FPos = FSize;
  return {Begin, Size};
}

} // namespace strovia::fuzz
