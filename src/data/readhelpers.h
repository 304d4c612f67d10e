#pragma once

#include <cstdint>
#include <string>

namespace strovia {

class TSLArray;
class TSLNamedCollection;

// Small readers shared by the catalogue records. Required values fail with
// the runtime's errors (missing name, wrong kind); the "Or" variants return
// the default only when the name is absent, a value of the wrong kind still
// fails.

// An integer from Min to Max; anything else fails with a message naming the
// key, the value, the range and, when not empty, where the key was read
// (for instance "segment 3").
int64_t ReadIntInRange(const TSLNamedCollection& Src, const std::string& Name, int64_t Min,
                       int64_t Max, const std::string& Where = {});
// An integer that must fit 32 bits; a larger one fails naming the key.
int32_t ReadInt32(const TSLNamedCollection& Src, const std::string& Name);
int32_t ReadInt32Or(const TSLNamedCollection& Src, const std::string& Name, int32_t Default);
double ReadFloatOr(const TSLNamedCollection& Src, const std::string& Name, double Default);
std::string ReadStrOr(const TSLNamedCollection& Src, const std::string& Name,
                      const std::string& Default);

// Element Index of a section array as a record (or dictionary); anything else
// fails with the type-mismatch error.
TSLNamedCollection& RecordAt(const TSLArray& Array, int Index);

// The array under Name, or null when Name is absent; another kind fails.
TSLArray* FindArray(const TSLNamedCollection& Src, const std::string& Name);

} // namespace strovia
