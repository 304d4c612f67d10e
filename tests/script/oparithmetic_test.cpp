/*
 * Runs the arithmetic, math, shift, logic and comparison built-ins through the OperatorTest
 * fixture. Each test builds one built-in and gives CheckCases or CheckErrors pairs of input stack
 * text and the expected stack text or error message. Tokens are written in push order, so in "7 2"
 * for Sub the 2 is on top and the result is 5. The cases pin down 64-bit integer wraparound, when
 * a result becomes a double, and the exact error text for each bad operand.
 */
#include "script/oparithmetic.h"
#include "script/opcompare.h"
#include "script/oplogic.h"
#include "script/opmath.h"

#include "optesthelpers.h"

namespace strovia {
namespace {

using testing::OperatorTest;

// Integer pairs stay integers and any double operand gives a double. The 64-bit maximum plus 1
// wraps to the minimum, and 4294967296 times 4294967296 (2^32 squared, 2^64) wraps to 0.
TEST_F(OperatorTest, MixedArithmeticPicksItsVariantByTheTop) {
  TSLAddProcedure Add;
  CheckCases(Add, {{"1 2", "3"},
                   {"2 0.5", "2.5"},
                   {"2.5 1", "3.5"},
                   {"1.5 2.25", "3.75"},
                   {"'ab' 'cd'", "'abcd'"},
                   {"[A 1] 5", ""},
                   {"9223372036854775807 1", "-9223372036854775808"}});
  TSLSubProcedure Sub;
  CheckCases(Sub, {{"7 2", "5"}, {"7 0.5", "6.5"}, {"7.5 2", "5.5"}, {"-9223372036854775808 1", "9223372036854775807"}});
  TSLMulProcedure Mul;
  CheckCases(Mul, {{"6 7", "42"}, {"3 0.5", "1.5"}, {"0.5 3", "1.5"}, {"4294967296 4294967296", "0"}});
  TSLDivProcedure Div;
  CheckCases(Div, {{"7 2", "3.5"}, {"1 4.0", "0.25"}, {"-3.0 2", "-1.5"}});
  TSLIDivProcedure IDiv;
  // IDiv truncates toward zero (-7 2 gives -3) and Mod takes the dividend's sign (-7 2 gives -1).
  // The minimum divided by -1 wraps to itself instead of failing, and its remainder is 0.
  CheckCases(IDiv, {{"7 2", "3"}, {"-7 2", "-3"}, {"-9223372036854775808 -1", "-9223372036854775808"}});
  TSLModProcedure Mod;
  CheckCases(Mod, {{"7 2", "1"}, {"-7 2", "-1"}, {"7 -2", "1"}, {"-9223372036854775808 -1", "0"}});
  TSLNegProcedure Neg;
  CheckCases(Neg, {{"5", "-5"}, {"-2.5", "2.5"}});
  TSLAbsProcedure Abs;
  CheckCases(Abs, {{"-5", "5"}, {"-2.5", "2.5"}, {"3", "3"}});
}

TEST_F(OperatorTest, AddAppendsToTheArrayBelow) {
  TSLAddProcedure Add;
  TContextStackInterface Ops = StackOf("[A 1] 'x'");
  // Index 0 is the top, so index 1 is the array. Holding it in a TRef keeps it alive after Add
  // pops it, so it can be pushed back and printed.
  TRef<TSLObject> Arr(Ops.GetObjAtIndex(1));
  Add.Apply(Ops);
  EXPECT_EQ(Ops.GetCount(), 0);
  Ops.Push(Arr.Get());
  EXPECT_EQ(TextOf(Ops), "[A 1 'x' ]");
}

TEST_F(OperatorTest, ArithmeticErrors) {
  TSLAddProcedure Add;
  // A Boolean on top fails the class check. A Boolean below a double only gives a type mismatch,
  // so the top operand decides which class message appears. A lone operand fails when the second
  // one is fetched.
  CheckErrors(Add, {{"1 #1", "Procedure 'TSLAddProcedure' doesn't work on object with class TSLBoolean"},
                    {"'a' 1", kTypeMismatchMessage},
                    {"1 'a'", kTypeMismatchMessage},
                    {"#1 2.5", kTypeMismatchMessage},
                    {"1", "TSLStack.ObjectAtIndex: no object to fetch at index 1"}});
  TSLAbsProcedure Abs;
  CheckErrors(Abs, {{"'x'", "Procedure 'TSLAbsProcedure' doesn't work on object with class TSLString"}});
  TSLDivProcedure Div;
  // Div reports a floating point error even for integer zero. 1.0e300 divided by 1.0e-300 is
  // 1.0e600, which is past the double range.
  CheckErrors(Div, {{"1 0", "Floating point division by zero"},
                    {"0 0.0", "Invalid floating point operation"},
                    {"1.0e300 1.0e-300", "Floating point overflow"}});
  TSLIDivProcedure IDiv;
  CheckErrors(IDiv, {{"1 0", "Division by zero"}, {"1 2.0", kTypeMismatchMessage}});
  TSLModProcedure Mod;
  CheckErrors(Mod, {{"1 0", "Division by zero"}});
}

TEST_F(OperatorTest, RoundingsAndFunctions) {
  TSLRoundProcedure Round;
  // Halves round to even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. An integer passes through
  // unchanged.
  CheckCases(Round, {{"2.5", "2"}, {"3.5", "4"}, {"-2.5", "-2"}, {"2.6", "3"}, {"7", "7"}});
  TSLTruncProcedure Trunc;
  CheckCases(Trunc, {{"2.9", "2"}, {"-2.9", "-2"}, {"7", "7"}});
  TSLCeilProcedure Ceil;
  CheckCases(Ceil, {{"2.1", "3"}, {"-2.9", "-2"}, {"5", "5"}});
  TSLFloorProcedure Floor;
  CheckCases(Floor, {{"2.9", "2"}, {"-2.1", "-3"}});
  TSLSqrtProcedure Sqrt;
  CheckCases(Sqrt, {{"16", "4.0"}, {"2.25", "1.5"}});
  TSLSinProcedure Sin;
  CheckCases(Sin, {{"0.0", "0.0"}});
  TSLCosProcedure Cos;
  CheckCases(Cos, {{"0.0", "1.0"}});
  TSLLnProcedure Ln;
  CheckCases(Ln, {{"1.0", "0.0"}});
  TSLLog2Procedure Log2;
  CheckCases(Log2, {{"8.0", "3.0"}});
  TSLLog10Procedure Log10;
  CheckCases(Log10, {{"1000.0", "3.0"}});
  TSLArcTanProcedure ArcTan;
  // atan2(1, 0) is pi/2, so the first operand acts as the numerator.
  CheckCases(ArcTan, {{"0.0 1.0", "0.0"}, {"1.0 0.0", "1.5707963267948966"}});
  TSLExpProcedure Exp;
  // Exp raises the first operand to the second (2^10 = 1024), and LogX takes the first operand as
  // the base (log2 of 8 = 3).
  CheckCases(Exp, {{"2.0 10.0", "1024.0"}, {"4.0 0.5", "2.0"}});
  TSLLogXProcedure LogX;
  CheckCases(LogX, {{"2 8", "3.0"}, {"10 1", "0.0"}});
  TSLPowerProcedure Power;
  // Power keeps integer results, and 2^64 wraps to 0.
  CheckCases(Power, {{"2 10", "1024"}, {"3 0", "1"}, {"3 -2", "1"}, {"-2 3", "-8"}, {"2 64", "0"}});
}

TEST_F(OperatorTest, RoundingAndFunctionErrors) {
  TSLRoundProcedure Round;
  CheckErrors(Round, {{"1.0e19", "Invalid floating point operation"},
                      {"'x'", "Procedure 'TSLRoundProcedure' doesn't work on object with class TSLString"}});
  TSLCeilProcedure Ceil;
  // Ceil fails at 3000000000, which is above 2^31-1, even for an integer operand. Round only fails
  // at 1.0e19, which is above the 64-bit maximum.
  CheckErrors(Ceil, {{"3000000000.5", "Invalid floating point operation"},
                     {"3000000000", "Invalid floating point operation"}});
  TSLSqrtProcedure Sqrt;
  CheckErrors(Sqrt, {{"-1", "Invalid floating point operation"}});
  TSLLnProcedure Ln;
  // Ln rejects an integer with a type mismatch instead of converting it.
  CheckErrors(Ln, {{"0.0", "Floating point division by zero"},
                   {"-1.0", "Invalid floating point operation"},
                   {"1", kTypeMismatchMessage}});
  TSLExpProcedure Exp;
  CheckErrors(Exp, {{"10.0 400.0", "Floating point overflow"}, {"0.0 -1.0", "Floating point division by zero"}});
  TSLArcTanProcedure ArcTan;
  CheckErrors(ArcTan, {{"1 1.0", kTypeMismatchMessage}});
}

TEST_F(OperatorTest, ShiftsAndLogic) {
  TSLShiftLeftProcedure Shl;
  // Shift counts outside 0..63, negative ones included, give 0. Shr fills with zeros, so -1
  // shifted right by 60 leaves 15.
  CheckCases(Shl, {{"1 4", "16"}, {"1 63", "-9223372036854775808"}, {"1 64", "0"}, {"1 -1", "0"}});
  TSLShiftRightProcedure Shr;
  CheckCases(Shr, {{"256 4", "16"}, {"-1 60", "15"}, {"-1 64", "0"}});
  TSLAndProcedure And;
  CheckCases(And, {{"12 10", "8"}, {"#1 #0", "#0"}, {"#1 #1", "#1"}});
  TSLOrProcedure Or;
  CheckCases(Or, {{"12 10", "14"}, {"#0 #1", "#1"}});
  TSLXorProcedure Xor;
  CheckCases(Xor, {{"12 10", "6"}, {"#1 #1", "#0"}});
  TSLNotProcedure Not;
  CheckCases(Not, {{"0", "-1"}, {"#0", "#1"}});
  // Integers and Booleans each work alone but cannot be mixed, and a double on top is rejected
  // outright.
  CheckErrors(And, {{"1 #1", kTypeMismatchMessage},
                    {"1 1.0", "Procedure 'TSLAndProcedure' doesn't work on object with class TSLDouble"}});
}

TEST_F(OperatorTest, Comparisons) {
  TSLEqualProcedure Eq;
  CheckCases(Eq, {{"1 1", "#1"}, {"1 1.0", "#1"}, {"1 1.5", "#0"}, {"1.5 1", "#1"} /* an integer equals a double it truncates */, {"'a' 'a'", "#1"}, {"'a' 'A'", "#0"},
                  {"[A 1 2] [A 1 2]", "#1"}, {"/x /x", "#1"}, {"1 'a'", "#0"}});
  TSLNotEqualProcedure Ne;
  CheckCases(Ne, {{"1 2", "#1"}, {"'a' 'a'", "#0"}});
  TSLLessProcedure Lt;
  // 'a' is less than 'B', so strings are not ordered by raw byte value, even though Eq found 'a'
  // and 'A' unequal.
  CheckCases(Lt, {{"1 2", "#1"}, {"2 1.5", "#0"}, {"'a' 'B'", "#1"}, {"'b' 'b'", "#0"}});
  TSLLessEqualProcedure Le;
  CheckCases(Le, {{"2 2.0", "#1"}, {"'B' 'b'", "#1"}});
  TSLGreaterProcedure Gt;
  CheckCases(Gt, {{"'b' 'A'", "#1"}, {"3 2", "#1"}, {"'@E9' '@C9'", "#0"}});
  TSLGreaterEqualProcedure Ge;
  CheckCases(Ge, {{"1 2", "#0"}, {"'abc' 'ABC'", "#1"}});
  // Ordering refuses mixed string and number operands and Boolean pairs, while Eq simply answers
  // #0 for such mixes.
  CheckErrors(Lt, {{"'a' 1", kTypeMismatchMessage}, {"1 'a'", kTypeMismatchMessage}, {"#1 #0", kTypeMismatchMessage}});
}

} // namespace
} // namespace strovia
