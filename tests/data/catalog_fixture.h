/*
 * Helpers for the data tests. TCatalogText decodes catalogue text notation into arrays or
 * dictionaries through a storage manager of its own, and it can also load a shipped catalogue file
 * from the source tree. Groups builds a user-group set from a list of indices.
 */
#pragma once

#include "data/usergroups.h"
#include "script/slarray.h"
#include "script/sldictionary.h"
#include "script/storagemanager.h"

#include <fstream>
#include <sstream>
#include <initializer_list>
#include <string>

namespace strovia::test {

// Decodes catalogue sections written in the text notation.
class TCatalogText {
public:
  TRef<TSLArray> Array(const std::string& Text) { return RefCast<TSLArray>(FStorage.DecodeStringToObject(Text)); }
  TRef<TSLDictionary> Dict(const std::string& Text) {
    return RefCast<TSLDictionary>(FStorage.DecodeStringToObject(Text));
  }

  // A shipped catalogue file (data/catalog/AName) decoded as a dictionary.
  TRef<TSLDictionary> ShippedFile(const std::string& AName) {
    // The file is read in binary mode, so its bytes reach the decoder unchanged.
    std::ifstream In(std::string(STROVIA_SOURCE_DIR) + "/data/catalog/" + AName, std::ios::binary);
    std::stringstream Buffer;
    Buffer << In.rdbuf();
    return Dict(Buffer.str());
  }

private:
  TStorageManager FStorage;
};

// Includes each index in turn, so repeated indices collapse into one group.
inline TUserGroups Groups(std::initializer_list<TUserGroupIndex> AGroups) {
  TUserGroups Result;
  for (TUserGroupIndex G : AGroups) Result.Include(G);
  return Result;
}

} // namespace strovia::test
