/*
 * Holds a 64-bit integer script value and converts it to and from doubles, text and booleans. It
 * also encodes, copies and assigns the value, and compares it with other integers and with
 * doubles.
 */
#include "script/sllongint.h"

#include "script/encoderinterface.h"
#include "script/error.h"
#include "script/sldouble.h"
#include "script/slnumtext.h"

#include <cmath>

namespace strovia {

void TSLLongint::SetDoubleValue(double Value) {
  // nearbyint rounds ties to even in the default rounding mode.
  const double Rounded = std::nearbyint(Value);
  // Both bounds are exact as doubles: -2^63 is allowed and 2^63 is not. A NaN fails both
  // comparisons and raises.
  if (!(Rounded >= -9223372036854775808.0 && Rounded < 9223372036854775808.0))
    RaiseError("Invalid floating point operation");
  FLongintValue = static_cast<int64_t>(Rounded);
}

std::string TSLLongint::GetStringValue() const {
  return FormatInteger(FLongintValue);
}

void TSLLongint::SetStringValue(const std::string& Value) {
  FLongintValue = ParseInteger(Value);
}

void TSLLongint::Encode(TEncoderInterface& Encoder) {
  Encoder.EncodeLongint(FLongintValue);
}

void TSLLongint::AssignObject(TSLObject* Obj) {
  FLongintValue = CheckedCast<TSLLongint>(Obj)->FLongintValue;
}

TRef<TSLObject> TSLLongint::CopyObject() {
  return CopyLongint();
}

TRef<TSLLongint> TSLLongint::CopyLongint() {
  return TRef<TSLLongint>(Create(true, FLongintValue));
}

bool TSLLongint::IsEqual(TSLObject* Obj) {
  if (auto* Other = dynamic_cast<TSLLongint*>(Obj))
    return Other->FLongintValue == FLongintValue;
  if (auto* Other = dynamic_cast<TSLDouble*>(Obj)) {
    // A double 3.7 truncates to 3 and so equals the integer 3. NaN, infinities and out-of-range
    // values give false before the cast.
    const double Truncated = std::trunc(Other->GetDoubleValue());
    if (!(Truncated >= -9223372036854775808.0 && Truncated < 9223372036854775808.0))
      return false;
    return static_cast<int64_t>(Truncated) == FLongintValue;
  }
  return false;
}

} // namespace strovia
