#pragma once

#include <cstdint>
#include <string>

namespace strovia {

class TSLNamedCollection;

// One row of an id-keyed classification table (motor families, variants,
// categories, cooling types...). RefId 0 is reserved for the table's
// undefined entry, which is made without a record.
class TReferenceEntry {
public:
  // Reads the optional keys "Caption", "Ident", "Hint" and "GroupId" of Rec;
  // with no record the entry is the undefined one.
  TReferenceEntry(const TSLNamedCollection* Rec, int32_t ARefId, int32_t ASortIndex);
  virtual ~TReferenceEntry() = default;
  TReferenceEntry(const TReferenceEntry&) = delete;
  TReferenceEntry& operator=(const TReferenceEntry&) = delete;

  int32_t GetRefId() const { return FRefId; }
  int32_t GetSortIndex() const { return FSortIndex; }
  const std::string& GetCaption() const { return FCaption; }
  const std::string& GetIdent() const { return FIdent; }
  const std::string& GetHint() const { return FHint; }
  int32_t GetGroupId() const { return FGroupId; }

private:
  int32_t FRefId;
  int32_t FSortIndex;
  std::string FCaption;
  std::string FIdent;
  std::string FHint;
  int32_t FGroupId = 0;
};

} // namespace strovia
