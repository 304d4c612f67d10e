/*
 * Implements the conversion built-ins and the text and number helpers they use: conversions among
 * integers, doubles, strings and names, radix strings in bases 2 to 36, a base-35 letter form,
 * parse checks, and integer handles for objects. Each polymorph conversion registers one handler
 * per source class of the top operand, and ReplaceTop swaps that operand for the result. Radix and
 * letter forms share Digits for output and ReadDigits for input; they differ only in the alphabet
 * and in how a character maps to its digit. Object handles go through a TObjectReferenceTable that
 * keeps each registered object alive.
 */
#include "script/opconvert.h"

#include "script/sldouble.h"
#include "script/slident.h"
#include "script/sllongint.h"
#include "script/slnumtext.h"
#include "script/slstring.h"

#include <cstring>

namespace strovia {

namespace {

constexpr const char* kDigits36 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// The letter alphabet is the base-36 one without the letter O, which leaves 35 symbols;
// kLetterBase must match that count.
constexpr const char* kLetterAlphabet = "0123456789ABCDEFGHIJKLMNPQRSTUVWXYZ";
constexpr uint64_t kLetterBase = 35;

void CheckBase(int64_t Base) {
  if (Base < 2 || Base > 36) RaiseError("IntToStrBaseX: Base must between 2 and 36");
}

std::string Digits(int64_t Value, uint64_t Base, const char* Alphabet) {
  const bool Negative = Value < 0;
  // Negating in unsigned arithmetic gives the magnitude even for INT64_MIN, whose negation does
  // not fit an int64_t.
  uint64_t Magnitude = Negative ? 0 - static_cast<uint64_t>(Value) : static_cast<uint64_t>(Value);
  std::string Text;
  // Digits are prepended from the least significant one up, and the do-while makes zero give "0".
  // Example: -255 in base 16 gives magnitude 255, digits F then F, and the result "-FF".
  do {
    Text.insert(Text.begin(), Alphabet[Magnitude % Base]);
    Magnitude /= Base;
  } while (Magnitude != 0);
  return Negative ? "-" + Text : Text;
}

// Reads "-" and digits; DigitOf answers the digit value of one character.
template <class TDigitOf>
int64_t ReadDigits(const std::string& Text, uint64_t Base, TDigitOf DigitOf) {
  std::size_t I = 0;
  const bool Negative = !Text.empty() && Text[0] == '-';
  if (Negative) I = 1;
  uint64_t Value = 0;
  // Only a leading "-" is read as a sign; empty text and "-" alone both give 0. Example: "-1A" in
  // base 16 gives 1*16+10 = 26, then -26.
  for (; I < Text.size(); ++I) Value = Value * Base + DigitOf(Text[I]);
  return static_cast<int64_t>(Negative ? 0 - Value : Value);
}

uint64_t Char36ToInt(char C) {
  if (C >= '0' && C <= '9') return static_cast<uint64_t>(C - '0');
  if (C >= 'A' && C <= 'Z') return static_cast<uint64_t>(C - 'A' + 10);
  if (C >= 'a' && C <= 'z') return static_cast<uint64_t>(C - 'a' + 10);
  RaiseError("Char36ToInt: Value has to be '0'..'9', 'A'..'Z' or 'a'..'z'");
}

template <class TResult, class TParse>
bool Parses(const std::string& Text, TParse Parse) {
  try {
    // The cast to TResult mirrors the built-in's result type; only EStroviaError counts as a
    // failed parse, and other exceptions pass through.
    static_cast<void>(static_cast<TResult>(Parse(Text)));
    return true;
  } catch (const EStroviaError&) {
    return false;
  }
}

void ReplaceTop(TOperandStack& Ops, int Consumed, TSLObject* Result) {
  // Result comes in as a raw pointer from a temporary reference; Keep holds it across the pop.
  TRef<TSLObject> Keep(Result);
  PopOperands(Ops, Consumed);
  Ops.Push(Result);
}

// The operand is already of the target class, so the stack stays as it is.
void LeaveAsItIs(TOperandStack&, TSLContext*) {}

void DoubleToInteger(TOperandStack& Ops, TSLContext*) {
  ReplaceTop(Ops, 1, MakeRef<TSLLongint>(OperandAs<TSLDouble>(Ops, 0)->GetLongintValue()).Get());
}

void StringToInteger(TOperandStack& Ops, TSLContext*) {
  ReplaceTop(Ops, 1, MakeRef<TSLLongint>(ParseInteger(StringOperand(Ops, 0))).Get());
}

void IntegerToDouble(TOperandStack& Ops, TSLContext*) {
  ReplaceTop(Ops, 1, MakeRef<TSLDouble>(OperandAs<TSLLongint>(Ops, 0)->GetDoubleValue()).Get());
}

void StringToDouble(TOperandStack& Ops, TSLContext*) {
  ReplaceTop(Ops, 1, MakeRef<TSLDouble>(ParseFloat(StringOperand(Ops, 0))).Get());
}

void NumberToString(TOperandStack& Ops, TSLContext*) {
  ReplaceTop(Ops, 1, MakeRef<TSLString>(OperandAs<TSLNumber>(Ops, 0)->GetStringValue()).Get());
}

void NameToString(TOperandStack& Ops, TSLContext*) {
  ReplaceTop(Ops, 1, MakeRef<TSLString>(NameOperand(Ops, 0)).Get());
}

} // namespace

std::string IntToStrBaseX(int64_t Value, int64_t Base) {
  CheckBase(Base);
  return Digits(Value, static_cast<uint64_t>(Base), kDigits36);
}

int64_t StrBaseXToInt(const std::string& Text, int64_t Base) {
  CheckBase(Base);
  return ReadDigits(Text, static_cast<uint64_t>(Base), [&](char C) {
    const uint64_t Digit = Char36ToInt(C);
    // Char36ToInt accepts both letter cases, so this check is what refuses digits too large for
    // the base, such as '8' in base 8.
    if (Digit >= static_cast<uint64_t>(Base))
      RaiseError("StrBaseXToInt: Invalid AnsiChar '" + std::string(1, C) + "' in AnsiString");
    return Digit;
  });
}

std::string IntToStrChArr(int64_t Value) { return Digits(Value, kLetterBase, kLetterAlphabet); }

int64_t StrChArrToInt(const std::string& Text) {
  return ReadDigits(Text, kLetterBase, [](char C) {
    // strchr would match the terminating null for '\0', so that character is refused first.
    // Example: "P" is at position 24, and "10" reads as 35.
    const char* At = C != '\0' ? std::strchr(kLetterAlphabet, C) : nullptr;
    if (At == nullptr) RaiseError("StrChArrToInt: Invalid AnsiChar '" + std::string(1, C) + "' in AnsiString");
    return static_cast<uint64_t>(At - kLetterAlphabet);
  });
}

void TSLConvertToIntegerProcedure::RegisterProcedures() {
  RegisterProcedureForClassName(DoubleToInteger, TSLDouble::StaticClassInfo(), 0);
  RegisterProcedureForClassName(LeaveAsItIs, TSLLongint::StaticClassInfo(), 0);
  RegisterProcedureForClassName(StringToInteger, TSLString::StaticClassInfo(), 0);
}

void TSLConvertToRealProcedure::RegisterProcedures() {
  RegisterProcedureForClassName(IntegerToDouble, TSLLongint::StaticClassInfo(), 0);
  RegisterProcedureForClassName(LeaveAsItIs, TSLDouble::StaticClassInfo(), 0);
  RegisterProcedureForClassName(StringToDouble, TSLString::StaticClassInfo(), 0);
}

void TSLConvertToStringProcedure::RegisterProcedures() {
  RegisterProcedureForClassName(NumberToString, TSLLongint::StaticClassInfo(), 0);
  RegisterProcedureForClassName(NumberToString, TSLDouble::StaticClassInfo(), 0);
  RegisterProcedureForClassName(NameToString, TSLIdent::StaticClassInfo(), 0);
}

void TSLConvertToNameProcedure::Apply(TOperandStack& Ops) {
  const std::string Name = StringOperand(Ops, 0);
  Ops.Pop(false);
  PushName(Ops, Name);
}

void TSLConvertToRadixStringProcedure::Apply(TOperandStack& Ops) {
  // Stack is value base; for example, 255 16 gives "FF".
  const std::string Text = IntToStrBaseX(IntOperand(Ops, 1), IntOperand(Ops, 0));
  PopOperands(Ops, 2);
  PushString(Ops, Text);
}

void TSLConvertRadixToIntegerProcedure::Apply(TOperandStack& Ops) {
  const int64_t Value = StrBaseXToInt(StringOperand(Ops, 1), IntOperand(Ops, 0));
  PopOperands(Ops, 2);
  PushLongint(Ops, Value);
}

void TSLConvertToLetterStringProcedure::Apply(TOperandStack& Ops) {
  const std::string Text = IntToStrChArr(IntOperand(Ops, 0));
  Ops.Pop(false);
  PushString(Ops, Text);
}

void TSLConvertLetterToIntegerProcedure::Apply(TOperandStack& Ops) {
  const int64_t Value = StrChArrToInt(StringOperand(Ops, 0));
  Ops.Pop(false);
  PushLongint(Ops, Value);
}

void TSLCheckIntegerProcedure::Apply(TOperandStack& Ops) {
  const bool Ok = Parses<int64_t>(StringOperand(Ops, 0), [](const std::string& T) { return ParseInteger(T); });
  Ops.Pop(false);
  PushBoolean(Ops, Ok);
}

void TSLCheckRealProcedure::Apply(TOperandStack& Ops) {
  const bool Ok = Parses<double>(StringOperand(Ops, 0), [](const std::string& T) { return ParseFloat(T); });
  Ops.Pop(false);
  PushBoolean(Ops, Ok);
}

int64_t TObjectReferenceTable::Add(TSLObject* Obj) {
  // The handle is the object's address, so the same object always gets the same number.
  const auto Reference = static_cast<int64_t>(reinterpret_cast<std::intptr_t>(Obj));
  FObjects.emplace(Reference, TRef<TSLObject>(Obj));
  return Reference;
}

TSLObject* TObjectReferenceTable::Find(int64_t Reference) const {
  const auto It = FObjects.find(Reference);
  // A handle that is not in the table fails rather than being turned back into a pointer.
  if (It == FObjects.end()) RaiseError("invalid object reference " + std::to_string(Reference));
  return It->second.Get();
}

void TSLObjectToIntegerProcedure::Apply(TOperandStack& Ops) {
  TSLObject* Obj = Ops.GetObjAtIndex(0);
  // Null has no handle and is refused as a type mismatch.
  if (Obj == nullptr) RaiseTypeMismatch();
  const int64_t Reference = FTable->Add(Obj);
  Ops.Pop(false);
  PushLongint(Ops, Reference);
}

void TSLIntegerToObjectProcedure::Apply(TOperandStack& Ops) {
  TRef<TSLObject> Obj(FTable->Find(IntOperand(Ops, 0)));
  Ops.Pop(false);
  Ops.Push(Obj.Get());
}

} // namespace strovia
