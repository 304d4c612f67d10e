#pragma once

#include <cstdint>
#include <initializer_list>

namespace strovia {

// Warnings a factory update sets per segment; the declared order is the bit
// order of TWarnFlagSet.
enum class TWarnFlag : std::uint8_t {
  wfStroke,
  wfForce,
  wfAcceleration,
  wfTemp1,
  wfTemp2,
  wfDrive,
  wfRegeneration,
  wfConstraints,
  wfVelocity,
  wfEndPos,
  wfAccelMech,
};

// A set of warning flags held in 16 bits, one bit per flag.
class TWarnFlagSet {
public:
  constexpr TWarnFlagSet() = default;
  constexpr TWarnFlagSet(std::initializer_list<TWarnFlag> AFlags) {
    for (const TWarnFlag Flag : AFlags)
      Include(Flag);
  }

  constexpr void Include(TWarnFlag AFlag) {
    FBits = static_cast<std::uint16_t>(FBits | Bit(AFlag));
  }
  constexpr void Exclude(TWarnFlag AFlag) {
    FBits = static_cast<std::uint16_t>(FBits & ~Bit(AFlag));
  }
  constexpr bool Contains(TWarnFlag AFlag) const { return (FBits & Bit(AFlag)) != 0; }
  constexpr bool IsEmpty() const { return FBits == 0; }
  constexpr void Clear() { FBits = 0; }
  constexpr std::uint16_t GetBits() const { return FBits; }

  constexpr TWarnFlagSet& operator|=(TWarnFlagSet AOther) {
    FBits = static_cast<std::uint16_t>(FBits | AOther.FBits);
    return *this;
  }
  friend constexpr TWarnFlagSet operator|(TWarnFlagSet A, TWarnFlagSet B) { return A |= B; }
  friend constexpr bool operator==(TWarnFlagSet A, TWarnFlagSet B) = default;

private:
  static constexpr std::uint16_t Bit(TWarnFlag AFlag) {
    return static_cast<std::uint16_t>(1U << static_cast<unsigned>(AFlag));
  }

  std::uint16_t FBits = 0;
};

} // namespace strovia
