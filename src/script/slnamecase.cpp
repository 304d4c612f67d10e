/*
 * Folds single-byte name characters to one case through a 256-entry table that is built once. Name
 * comparison and hashing both use this table, so names that SameName calls equal always get the
 * same NameHash.
 */
#include "script/slnamecase.h"

#include <array>

namespace strovia {

namespace {

std::array<unsigned char, 256> BuildFoldTable() {
  std::array<unsigned char, 256> Table{};
  // Every byte starts out mapped to itself, so bytes that are not letters never change.
  for (int C = 0; C < 256; ++C)
    Table[C] = static_cast<unsigned char>(C);
  for (int C = 'a'; C <= 'z'; ++C)
    Table[C] = static_cast<unsigned char>(C - 32);
  // This maps lowercase 0xE0-0xFE onto 0xC0-0xDE, leaving 0xF7 mapped to itself.
  for (int C = 0xE0; C <= 0xFE; ++C)
    if (C != 0xF7)
      Table[C] = static_cast<unsigned char>(C - 32);
  Table[0x9A] = 0x8A; // s caron
  Table[0x9C] = 0x8C; // oe
  Table[0x9E] = 0x8E; // z caron
  Table[0xFF] = 0x9F; // y diaeresis
  return Table;
}

const std::array<unsigned char, 256> kFoldTable = BuildFoldTable();

} // namespace

unsigned char FoldNameChar(unsigned char C) {
  return kFoldTable[C];
}

bool SameName(std::string_view A, std::string_view B) {
  // Folding maps each byte to exactly one byte, so names of different lengths can never match.
  if (A.size() != B.size())
    return false;
  for (std::size_t I = 0; I < A.size(); ++I)
    if (kFoldTable[static_cast<unsigned char>(A[I])] !=
        kFoldTable[static_cast<unsigned char>(B[I])])
      return false;
  return true;
}

std::size_t NameHash(std::string_view Name) {
  // FNV-1a over the folded bytes.
  uint64_t Hash = 1469598103934665603ULL;
  for (char C : Name) {
    Hash ^= kFoldTable[static_cast<unsigned char>(C)];
    Hash *= 1099511628211ULL;
  }
  return static_cast<std::size_t>(Hash);
}

} // namespace strovia
