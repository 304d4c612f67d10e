#pragma once

#include <bitset>

namespace strovia {

// Index of the user group a data file's records belong to (0: files without
// a "UserGroup" section); a set of them is stored in every motor, drive,
// cable and module.
using TUserGroupIndex = int;
using TUserGroups = std::bitset<128>;

constexpr TUserGroupIndex kMaxUserGroupIndex = 103;

// Indexes above kMaxUserGroupIndex (or negative) are never stored.
inline void AddUserGroup(TUserGroups& AGroups, TUserGroupIndex AGroup) {
  if (AGroup >= 0 && AGroup <= kMaxUserGroupIndex) AGroups.set(static_cast<size_t>(AGroup));
}

inline bool HasUserGroup(const TUserGroups& AGroups, TUserGroupIndex AGroup) {
  return AGroup >= 0 && AGroup <= kMaxUserGroupIndex && AGroups.test(static_cast<size_t>(AGroup));
}

} // namespace strovia
