#include "data/convertcurrency.h"

#include "script/error.h"

namespace strovia {

namespace {

constexpr std::array<const char*, CurrencyCount> CurrencyIdents{"EUR", "USD"};

} // namespace

std::string CurrencyToIdent(TCurrency ACurrency) {
  return CurrencyIdents[CurrencyIndex(ACurrency)];
}

TCurrency IdentToCurrency(std::string_view AIdent) {
  for (std::size_t Index = 0; Index < CurrencyIdents.size(); ++Index) {
    if (AIdent == CurrencyIdents[Index]) {
      return static_cast<TCurrency>(Index);
    }
  }
  RaiseError("Currency identifier: " + std::string(AIdent));
}

} // namespace strovia
