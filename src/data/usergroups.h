#pragma once

#include <bitset>

namespace strovia {

// Index of a user group: 0 for files without a "UserGroup" section, then one
// per file that defines a group, in load order.
using TUserGroupIndex = int;

inline constexpr TUserGroupIndex kMaxUserGroupIndex = 103;

// The user groups a component belongs to. Indexes above 103 (or below 0)
// are never stored: including one does nothing.
class TUserGroups {
public:
  void Include(TUserGroupIndex AGroup) {
    if (AGroup >= 0 && AGroup <= kMaxUserGroupIndex)
      FBits.set(static_cast<std::size_t>(AGroup));
  }
  bool Contains(TUserGroupIndex AGroup) const {
    return AGroup >= 0 && AGroup <= kMaxUserGroupIndex &&
           FBits.test(static_cast<std::size_t>(AGroup));
  }
  bool IsEmpty() const { return FBits.none(); }
  friend bool operator==(const TUserGroups&, const TUserGroups&) = default;

private:
  std::bitset<128> FBits;
};

} // namespace strovia
