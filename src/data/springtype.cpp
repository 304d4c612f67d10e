#include "data/springtype.h"

#include "script/error.h"

#include <array>

namespace strovia {
namespace {

const std::array<std::string, 4> SpringTypeIdentifiers{"NONE", "STANDARD", "LEFT", "RIGHT"};

} // namespace

const std::string& SpringTypeIdentifier(TSpringType AType) {
  return SpringTypeIdentifiers.at(static_cast<std::size_t>(AType));
}

TSpringType SpringTypeFromIdentifier(const std::string& AIdentifier) {
  for (std::size_t I = 0; I < SpringTypeIdentifiers.size(); ++I) {
    if (SpringTypeIdentifiers[I] == AIdentifier)
      return static_cast<TSpringType>(I);
  }
  RaiseError("Invalid spring type identifier: " + AIdentifier);
}

} // namespace strovia
