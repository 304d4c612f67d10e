/*
 * Implements the double scalar's conversions, encoding, copying and comparison, all of which work
 * on the single stored value.
 */
#include "script/sldouble.h"

#include "script/encoderinterface.h"
#include "script/error.h"
#include "script/sllongint.h"
#include "script/slnumtext.h"

#include <cmath>

namespace strovia {

int64_t TSLDouble::GetLongintValue() const {
  const double Truncated = std::trunc(FDoubleValue);
  // The lower bound, -2^63, is exactly representable and allowed, while 2^63 is excluded. NaN
  // fails both comparisons and so raises too. For example, 3.9 gives 3 and -3.9 gives -3.
  if (!(Truncated >= -9223372036854775808.0 && Truncated < 9223372036854775808.0))
    RaiseError("Invalid floating point operation");
  return static_cast<int64_t>(Truncated);
}

std::string TSLDouble::GetStringValue() const {
  return FormatGeneralDouble(FDoubleValue);
}

void TSLDouble::SetStringValue(const std::string& Value) {
  FDoubleValue = ParseFloat(Value);
}

void TSLDouble::Encode(TEncoderInterface& Encoder) {
  Encoder.EncodeDouble(FDoubleValue);
}

void TSLDouble::AssignObject(TSLObject* Obj) {
  FDoubleValue = CheckedCast<TSLDouble>(Obj)->FDoubleValue;
}

TRef<TSLObject> TSLDouble::CopyObject() {
  return CopyDouble();
}

TRef<TSLDouble> TSLDouble::CopyDouble() {
  return TRef<TSLDouble>(Create(true, FDoubleValue));
}

bool TSLDouble::IsEqual(TSLObject* Obj) {
  // NaN is never equal to anything, not even to itself.
  if (auto* Other = dynamic_cast<TSLNumber*>(Obj)) {
    if (Other->IsKindOf(TSLDouble::StaticClassInfo()) ||
        Other->IsKindOf(TSLLongint::StaticClassInfo()))
      return Other->GetDoubleValue() == FDoubleValue;
  }
  return false;
}

} // namespace strovia
