#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace strovia {

class TSLObject;

// What a storage ID stands for: the name of the storage object and the tree
// last read from it (borrowed, not retained).
struct TStorageIDInfo {
  std::string Name;
  TSLObject* Data = nullptr;
};

// Hands out 16-bit storage IDs that tie decoded tokens and error messages to
// the file they came from. IDs are 1-based and stable per name for the life
// of the process; a destroyed ID's slot is reused by the next new name.
class TStorageIDManager {
public:
  // The ID of Name, creating it when the name is new. Data is recorded only
  // for a new entry.
  uint16_t CreateStorageID(const std::string& Name, TSLObject* Data);
  void DestroyStorageID(uint16_t StorageID);
  // ID := -1, or the ID of Name (exact spelling) and true.
  bool NameExist(const std::string& Name, int& ID) const;
  TStorageIDInfo& GetIDInfo(uint16_t StorageID);

private:
  std::vector<std::optional<TStorageIDInfo>> FIDList;
};

} // namespace strovia
