/*
 * Implements the equality and ordering built-ins. Equality asks the top operand's IsEqual about
 * the one below it. Ordering goes through TSLCompare::Apply, which picks numeric or string mode
 * from the top operand and hands both values to the subclass's CompareNumbers or CompareStrings,
 * with the deeper operand as Op1.
 */
#include "script/opcompare.h"

#include "script/slnamecase.h"
#include "script/slnumber.h"
#include "script/slstring.h"

namespace strovia {

std::string UpperCase1252(std::string Text) {
  // Each byte is mapped through FoldNameChar as its unsigned value, so bytes above 127 are not
  // sign-extended.
  for (char& C : Text) C = static_cast<char>(FoldNameChar(static_cast<unsigned char>(C)));
  return Text;
}

namespace {
bool ObjectsEqual(TOperandStack& Ops) {
  TSLObject* B = Ops.GetObjAtIndex(0);
  TSLObject* A = Ops.GetObjAtIndex(1);
  // Two nulls count as equal; one null against an object counts as unequal.
  if (B == nullptr || A == nullptr) return A == B;
  return B->IsEqual(A);
}
} // namespace

void TSLEqualProcedure::Apply(TOperandStack& Ops) {
  const bool Equal = ObjectsEqual(Ops);
  PopOperands(Ops, 2);
  PushBoolean(Ops, Equal);
}

void TSLNotEqualProcedure::Apply(TOperandStack& Ops) {
  const bool Equal = ObjectsEqual(Ops);
  PopOperands(Ops, 2);
  PushBoolean(Ops, !Equal);
}

void TSLCompare::Apply(TOperandStack& Ops) {
  bool Result;
  // Only the top operand decides the mode. A number on top needs a number below it, so 2 3 lt
  // compares 2.0 < 3.0 and pushes true, while "a" 3 fails before anything is popped.
  if (dynamic_cast<TSLNumber*>(Ops.GetObjAtIndex(0)) != nullptr) {
    const double B = OperandAs<TSLNumber>(Ops, 0)->GetDoubleValue();
    const double A = OperandAs<TSLNumber>(Ops, 1)->GetDoubleValue();
    Result = CompareNumbers(A, B);
  } else {
    const std::string& B = StringOperand(Ops, 0);
    const std::string& A = StringOperand(Ops, 1);
    Result = CompareStrings(UpperCase1252(A), UpperCase1252(B));
  }
  PopOperands(Ops, 2);
  PushBoolean(Ops, Result);
}

// std::string compares its bytes as unsigned char, the ordinal order.
bool TSLLessProcedure::CompareNumbers(double Op1, double Op2) const { return Op1 < Op2; }
bool TSLLessProcedure::CompareStrings(const std::string& Op1, const std::string& Op2) const { return Op1 < Op2; }
bool TSLLessEqualProcedure::CompareNumbers(double Op1, double Op2) const { return Op1 <= Op2; }
bool TSLLessEqualProcedure::CompareStrings(const std::string& Op1, const std::string& Op2) const { return Op1 <= Op2; }
bool TSLGreaterProcedure::CompareNumbers(double Op1, double Op2) const { return Op1 > Op2; }
bool TSLGreaterProcedure::CompareStrings(const std::string& Op1, const std::string& Op2) const { return Op1 > Op2; }
bool TSLGreaterEqualProcedure::CompareNumbers(double Op1, double Op2) const { return Op1 >= Op2; }
bool TSLGreaterEqualProcedure::CompareStrings(const std::string& Op1, const std::string& Op2) const { return Op1 >= Op2; }

} // namespace strovia
