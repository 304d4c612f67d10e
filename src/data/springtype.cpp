/*
 * Converts spring types to their file identifiers and back through one shared table.
 */
#include "data/springtype.h"

#include "data/identtable.h"

namespace strovia {
namespace {

// Each entry sits at its TSpringType ordinal, and both directions index this array, so reordering
// it breaks reading and writing alike.
const std::array<std::string, 4> SpringTypeIdentifiers{"NONE", "STANDARD", "LEFT", "RIGHT"};

} // namespace

const std::string& SpringTypeIdentifier(TSpringType AType) {
  return SpringTypeIdentifiers.at(static_cast<std::size_t>(AType));
}

TSpringType SpringTypeFromIdentifier(const std::string& AIdentifier) {
  return EnumFromIdent<TSpringType>(SpringTypeIdentifiers, AIdentifier, "Invalid spring type identifier: ");
}

} // namespace strovia
