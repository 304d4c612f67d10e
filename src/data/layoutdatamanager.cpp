/*
 * Collects layout records and the layout pictures of resource archives. LoadResources scans each
 * archive entry name with a PCRE2 pattern and registers matching pictures in a case-insensitive
 * map of archive pointer and entry index, without reading any bytes. LoadImage reads the bytes
 * from the archive on demand, so each registered archive must stay open. Layout records are built
 * through a factory that hands every record the image manager given to the constructor.
 */
#include "data/layoutdatamanager.h"

#include "data/ziparchive.h"
#include "script/error.h"

#include <algorithm>
#include <cctype>
#include <memory>

// Must precede the include so PCRE2 uses 8-bit code units matching std::string.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace strovia {

namespace {

// The lookbehind and lookahead keep "Layout/" and ".png" out of the match, so "Layout/abc-1.png"
// yields "abc-1". Only word characters and '-' may appear, so "Layout/sub/x.png" does not match,
// and with no flags set the test is case sensitive.
constexpr const char* kLayoutImagePattern = R"((?<=^Layout\/)(?>\w|-)*(?=\.png$))";

struct TCompiledPattern {
  TCompiledPattern() {
    int ErrorCode = 0;
    PCRE2_SIZE ErrorOffset = 0;
    Code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kLayoutImagePattern), PCRE2_ZERO_TERMINATED,
                         0, &ErrorCode, &ErrorOffset, nullptr);
    if (Code == nullptr)
      RaiseError("Invalid layout image pattern");
  }
  ~TCompiledPattern() { pcre2_code_free(Code); }
  TCompiledPattern(const TCompiledPattern&) = delete;
  TCompiledPattern& operator=(const TCompiledPattern&) = delete;
  pcre2_code* Code = nullptr;
};

} // namespace

std::string MatchLayoutImageName(const std::string& APath) {
  // Compiled once on first use; a compile failure raises the error on that call.
  static const TCompiledPattern Pattern;
  std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> Match(
      pcre2_match_data_create_from_pattern(Pattern.Code, nullptr), &pcre2_match_data_free);
  // PCRE2_NOTEMPTY rejects a zero-length name such as "Layout/.png".
  const int Rc = pcre2_match(Pattern.Code, reinterpret_cast<PCRE2_SPTR>(APath.data()), APath.size(),
                             0, PCRE2_NOTEMPTY, Match.get(), nullptr);
  // No match or a matching error both give an empty name, which LoadResources skips.
  if (Rc <= 0)
    return {};
  const PCRE2_SIZE* Ovector = pcre2_get_ovector_pointer(Match.get());
  // Ovector[0] and Ovector[1] bound the whole match, which is the bare name thanks to the
  // lookarounds.
  return APath.substr(Ovector[0], Ovector[1] - Ovector[0]);
}

// Compares byte by byte after tolower, so "Abc" and "aBC" are the same key.
bool TLayoutDataManager::TNoCaseLess::operator()(const std::string& A, const std::string& B) const {
  return std::lexicographical_compare(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) {
    return std::tolower(static_cast<unsigned char>(X)) <
           std::tolower(static_cast<unsigned char>(Y));
  });
}

TLayoutDataManager::TLayoutDataManager(const TImageManager& Images)
    : LayoutDataList([&Images](const TSLNamedCollection* Rec, int32_t ARefId, int32_t ASortIndex) {
        return std::make_unique<TLayoutData>(Rec, ARefId, ASortIndex, &Images);
      }) {}

void TLayoutDataManager::LoadResources(const TZipArchive& AResourceFile) {
  const int64_t Count = AResourceFile.GetEntryCount();
  for (int64_t I = 0; I < Count; ++I) {
    const std::string Name = MatchLayoutImageName(AResourceFile.GetEntryName(I));
    // emplace keeps the first entry registered under a name; later archives cannot replace it.
    if (!Name.empty())
      LayoutImageList.emplace(Name, TLayoutImage{&AResourceFile, I});
  }
}

void TLayoutDataManager::LoadLayoutData(const TSLArray& DataArray) {
  LayoutDataList.ReadFromArray(DataArray);
}

const TLayoutData* TLayoutDataManager::GetLayout(int32_t ARefId) const {
  return LayoutDataList.EntryExists(ARefId) ? LayoutDataList.GetRefEntry(ARefId) : nullptr;
}

bool TLayoutDataManager::HasImage(const std::string& AName) const {
  return LayoutImageList.count(AName) != 0;
}

std::string TLayoutDataManager::LoadImage(const std::string& AName) const {
  const auto It = LayoutImageList.find(AName);
  // Callers check HasImage first to avoid this error.
  if (It == LayoutImageList.end())
    RaiseError("TSLDictionary error: no object named " + AName);
  return It->second.Archive->ReadEntry(It->second.Index);
}

} // namespace strovia
