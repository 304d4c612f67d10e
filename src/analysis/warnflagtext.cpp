/*
 * Maps warning flags to the short letters the segment list shows, through a table indexed by flag
 * ordinal. The set text is built by walking ordinals from 0 up, so its order follows the ordinals,
 * not the order in which flags were added.
 */
#include "analysis/warnflagtext.h"

#include <array>

namespace strovia {
namespace {

// Assumes the flag ordinals run without gaps from 0 to wfAccelMech.
constexpr std::size_t WarnFlagCount = static_cast<std::size_t>(TWarnFlag::wfAccelMech) + 1;

// Indexed by the flag's ordinal.
const std::array<std::string, WarnFlagCount> WarnFlagLetters{"S", "F", "Ar", "O", "T", "D",
                                                             "R", "J", "V",  "E", "A"};

} // namespace

const std::string& GetWarnFlagLetter(TWarnFlag AFlag) {
  // at() throws std::out_of_range for an ordinal beyond the table.
  return WarnFlagLetters.at(static_cast<std::size_t>(AFlag));
}

std::string GetWarnFlagText(TWarnFlagSet AFlags) {
  std::string Text;
  // A set holding the flags of ordinals 0 and 1 gives "S, F".
  for (std::size_t I = 0; I < WarnFlagCount; ++I) {
    const auto Flag = static_cast<TWarnFlag>(I);
    if (!AFlags.Contains(Flag))
      continue;
    if (!Text.empty())
      Text += ", ";
    Text += WarnFlagLetters[I];
  }
  return Text;
}

} // namespace strovia
