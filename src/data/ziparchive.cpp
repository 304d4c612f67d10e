/*
 * Wraps a libzip handle opened read-only. Open returns null when libzip refuses the file.
 * ReadEntry checks an entry's declared size, reads the whole entry into a string and raises when
 * it cannot.
 */
#include "data/ziparchive.h"

#include "script/error.h"

#include <zip.h>

namespace strovia {

namespace {
// Layout pictures are a few kilobytes; a damaged directory must not make
// us allocate gigabytes.
constexpr zip_uint64_t kMaxEntrySize = 64u << 20;
} // namespace

std::unique_ptr<TZipArchive> TZipArchive::Open(const std::string& AFileName) {
  int Error = 0;
  zip_t* Archive = zip_open(AFileName.c_str(), ZIP_RDONLY, &Error);
  if (Archive == nullptr)
    return nullptr;
  return std::unique_ptr<TZipArchive>(new TZipArchive(Archive, AFileName));
}

TZipArchive::~TZipArchive() {
  // zip_discard closes the archive without writing anything back.
  zip_discard(FArchive);
}

int64_t TZipArchive::GetEntryCount() const {
  return zip_get_num_entries(FArchive, 0);
}

std::string TZipArchive::GetEntryName(int64_t AIndex) const {
  const char* Name = zip_get_name(FArchive, static_cast<zip_uint64_t>(AIndex), ZIP_FL_ENC_RAW);
  return Name == nullptr ? std::string() : std::string(Name);
}

std::string TZipArchive::ReadEntry(int64_t AIndex) const {
  const auto Fail = [&] {
    // The message looks the name up again, so an invalid index yields an empty entry name in the
    // text.
    RaiseError("Cannot read entry " + GetEntryName(AIndex) + " of " + FFileName);
  };
  zip_stat_t Stat;
  zip_stat_init(&Stat);
  if (zip_stat_index(FArchive, static_cast<zip_uint64_t>(AIndex), 0, &Stat) != 0 ||
      (Stat.valid & ZIP_STAT_SIZE) == 0 || Stat.size > kMaxEntrySize)
    Fail();
  zip_file_t* File = zip_fopen_index(FArchive, static_cast<zip_uint64_t>(AIndex), 0);
  if (File == nullptr)
    Fail();
  std::string Bytes(static_cast<std::size_t>(Stat.size), '\0');
  // A zero-length entry skips the read and returns an empty string.
  const zip_int64_t Read = Bytes.empty() ? 0 : zip_fread(File, Bytes.data(), Bytes.size());
  // The file is closed before the check, so raising does not leave it open.
  zip_fclose(File);
  // A short read fails, so partial bytes are never returned.
  if (Read < 0 || static_cast<zip_uint64_t>(Read) != Stat.size)
    Fail();
  return Bytes;
}

} // namespace strovia
