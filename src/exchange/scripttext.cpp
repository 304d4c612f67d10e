/*
 * Wraps a text in single quotes and doubles each quote inside, so it's becomes 'it''s'.
 */
#include "exchange/scripttext.h"

namespace strovia {

std::string QuoteScriptText(const std::string& AText) {
  std::string Quoted = "'";
  for (const char Char : AText) {
    Quoted += Char;
    if (Char == '\'')
      Quoted += '\'';
  }
  return Quoted + "'";
}

} // namespace strovia
