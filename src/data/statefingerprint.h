#pragma once

#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace strovia {

// The exact bytes of the values a calculation reads, so that a caller can
// tell that its inputs are the very same as last time. Values are kept as
// they are, not hashed: two fingerprints are equal only when every value is
// bit for bit equal (a -0 differs from a +0, NaNs by their payload).
class TStateFingerprint {
public:
  // Keeps the buffer, so a fingerprint taken over and over allocates once.
  void Clear() { FBytes.clear(); }

  // Numbers, flags, enumerations and pointers (the identity of a read-only
  // catalogue record or of an object whose own state is added as well).
  template <class T>
    requires std::is_scalar_v<T>
  void Add(T AValue) {
    AddBytes(&AValue, sizeof(T));
  }
  void Add(const std::string& AText) {
    Add(AText.size());
    AddBytes(AText.data(), AText.size());
  }
  template <class T>
    requires std::is_scalar_v<T>
  void Add(std::span<const T> AValues) {
    Add(AValues.size());
    AddBytes(AValues.data(), AValues.size_bytes());
  }
  template <class T>
    requires std::is_scalar_v<T>
  void Add(const std::vector<T>& AValues) {
    Add(std::span<const T>(AValues));
  }

  std::size_t GetSize() const { return FBytes.size(); }
  bool operator==(const TStateFingerprint& AOther) const { return FBytes == AOther.FBytes; }

private:
  void AddBytes(const void* AData, std::size_t ASize) {
    const std::size_t At = FBytes.size();
    FBytes.resize(At + ASize);
    if (ASize != 0)
      std::memcpy(FBytes.data() + At, AData, ASize);
  }

  std::vector<unsigned char> FBytes;
};

} // namespace strovia
