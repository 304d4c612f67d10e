/*
 * Stores the process-wide float format in a function-local static, created on first use and
 * replaced through TSLNumber's static setter.
 */
#include "script/slnumber.h"

namespace strovia {

namespace {
std::string& FloatFormatString() {
  static std::string Format;
  return Format;
}
} // namespace

const std::string& TSLNumber::GetFloatFormatString() {
  return FloatFormatString();
}
void TSLNumber::SetFloatFormatString(const std::string& Format) {
  FloatFormatString() = Format;
}

} // namespace strovia
