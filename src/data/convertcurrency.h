#pragma once

#include <array>
#include <string>
#include <string_view>

namespace strovia {

class TSLDictionary;

// Currency of the energy-cost comparison and the cost factors the user keeps
// per currency. They live beside the unit system because the measurement
// settings edit them together with the units and both go to the application
// settings file.
enum class TCurrency { currencyEUR, currencyUSD };

enum class TCostFactor { cfElectricalEnergy, cfCompressedAir };

// One cost value per currency, indexed by TCurrency.
using TEnergyCosts = std::array<double, 2>;

inline constexpr std::size_t CurrencyCount = 2;

inline std::size_t CurrencyIndex(TCurrency ACurrency) {
  return static_cast<std::size_t>(ACurrency);
}

// "EUR" or "USD".
std::string CurrencyToIdent(TCurrency ACurrency);
// Exact, case-sensitive; anything else fails with "Currency identifier: %s".
TCurrency IdentToCurrency(std::string_view AIdent);

// The root key "Currency" of the application settings file: missing means
// EUR; an unknown identifier fails as IdentToCurrency does.
TCurrency ReadCurrencyFromDict(const TSLDictionary& Dict);
void WriteCurrencyToDict(TSLDictionary& Dict, TCurrency ACurrency);

} // namespace strovia
