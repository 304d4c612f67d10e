/*
 * Implements the string scalar's conversions. Numbers go through the shared parse and format
 * helpers, and booleans through a case-insensitive match against the upper-case words. Copy,
 * assign and compare work on the stored text alone.
 */
#include "script/slstring.h"

#include "script/encoderinterface.h"
#include "script/error.h"
#include "script/slnumtext.h"

namespace strovia {

namespace {
// Only Text has its case changed: ASCII lower-case letters are raised by 32 before comparing, so
// Upper must already be upper case. For example, "True" matches "TRUE".
bool EqualsUpper(const std::string& Text, const char* Upper) {
  std::size_t I = 0;
  for (; I < Text.size() && Upper[I] != '\0'; ++I) {
    char C = Text[I];
    if (C >= 'a' && C <= 'z')
      C = static_cast<char>(C - 32);
    if (C != Upper[I])
      return false;
  }
  // Both strings must end together, so "TR" or "TRUEX" does not match "TRUE".
  return I == Text.size() && Upper[I] == '\0';
}
} // namespace

int64_t TSLString::GetLongintValue() const {
  return ParseInteger(FStringValue);
}
void TSLString::SetLongintValue(int64_t Value) {
  FStringValue = FormatInteger(Value);
}
double TSLString::GetDoubleValue() const {
  return ParseFloat(FStringValue);
}
void TSLString::SetDoubleValue(double Value) {
  FStringValue = FormatGeneralDouble(Value);
}

bool TSLString::GetBooleanValue() const {
  if (EqualsUpper(FStringValue, "TRUE"))
    return true;
  if (EqualsUpper(FStringValue, "FALSE"))
    return false;
  RaiseError(std::string(ClassName()) + ".GetBooleanValue: can't convert '" + FStringValue +
             "' to boolean value");
}

void TSLString::Encode(TEncoderInterface& Encoder) {
  Encoder.EncodeString(FStringValue);
}

void TSLString::AssignObject(TSLObject* Obj) {
  FStringValue = CheckedCast<TSLString>(Obj)->FStringValue;
}

TRef<TSLObject> TSLString::CopyObject() {
  return CopyString();
}

TRef<TSLString> TSLString::CopyString() {
  return TRef<TSLString>(Create(true, FStringValue));
}

bool TSLString::IsEqual(TSLObject* Obj) {
  auto* Other = dynamic_cast<TSLString*>(Obj);
  // An object of any other kind is never equal, even one whose value would convert to the same
  // text.
  return Other != nullptr && Other->FStringValue == FStringValue;
}

} // namespace strovia
