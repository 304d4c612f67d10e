/*
 * Converts between TCurrency and its identifier by position in CurrencyIdents, and stores it under
 * the root key "Currency" of a settings dictionary.
 */
#include "data/convertcurrency.h"

#include "script/error.h"
#include "script/sldictionary.h"

namespace strovia {

namespace {

// Positions must follow the enumerator order of TCurrency, since IdentToCurrency casts the found
// index back to the enum.
constexpr std::array<const char*, CurrencyCount> CurrencyIdents{"EUR", "USD"};
constexpr const char* CurrencyKey = "Currency";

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

TCurrency ReadCurrencyFromDict(const TSLDictionary& Dict) {
  if (!Dict.NameExists(CurrencyKey)) {
    // Settings files without the key read as EUR rather than failing.
    return TCurrency::currencyEUR;
  }
  return IdentToCurrency(Dict.GetStrWithName(CurrencyKey));
}

void WriteCurrencyToDict(TSLDictionary& Dict, TCurrency ACurrency) {
  Dict.SetStrWithName(CurrencyKey, CurrencyToIdent(ACurrency));
}

} // namespace strovia
