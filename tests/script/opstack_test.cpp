/*
 * Tests the stack built-ins pop, dup, exch, index and assign on stacks written deepest first, both
 * their results and the errors when operands are missing or of the wrong kind. A last test checks
 * that dup of an array gives a deep copy that can change without touching the original.
 */
#include "script/opstack.h"

#include "optesthelpers.h"
#include "script/slarray.h"

namespace strovia {
namespace {

using testing::OperatorTest;

TEST_F(OperatorTest, StackBuiltins) {
  TSLPopProcedure Pop;
  CheckCases(Pop, {{"1 2", "1"}, {"'a'", ""}});
  TSLDupProcedure Dup;
  CheckCases(Dup, {{"1 2.5", "1 2.5 2.5"}, {"'x'", "'x' 'x'"}, {"@0", "@0 @0"}});
  TSLExchProcedure Exch;
  CheckCases(Exch, {{"1 2 3", "1 3 2"}});
  TSLIndexProcedure Index;
  // The index operand is popped, then 0 copies the item just below it (30) and 2 reaches 10.
  CheckCases(Index, {{"10 20 30 0", "10 20 30 30"}, {"10 20 30 2", "10 20 30 10"}});
  TSLAssignProcedure Assign;
  // assign leaves only the value that was on top. It requires both operands to be of one kind, so
  // an integer and a string raise.
  CheckCases(Assign, {{"1 5", "5"}, {"'a' 'bc'", "'bc'"}});
}

TEST_F(OperatorTest, StackBuiltinErrors) {
  TSLPopProcedure Pop;
  CheckErrors(Pop, {{"", "TSLStack.ObjectAtIndex: no object to fetch at index 0"}});
  TSLExchProcedure Exch;
  CheckErrors(Exch, {{"1", "TSLStack.ObjectAtIndex: no object to fetch at index 1"}});
  TSLIndexProcedure Index;
  // The reported index counts the index operand itself: with 2 over two items the fetch is at 3.
  CheckErrors(Index, {{"10 20 2", "TSLStack.ObjectAtIndex: no object to fetch at index 3"},
                      {"10 -1", "TSLStack.ObjectAtIndex: no object to fetch at index -1"},
                      {"10 'a'", kTypeMismatchMessage}});
  TSLAssignProcedure Assign;
  CheckErrors(Assign, {{"1 'a'", kTypeMismatchMessage}});
}

TEST_F(OperatorTest, DupOfAnArrayIsASeparateDeepCopy) {
  TSLDupProcedure Dup;
  TContextStackInterface Ops = StackOf("[A 1 [A 2]]");
  Dup.Apply(Ops);
  auto* Copy = CheckedCast<TSLArray>(Ops.GetObjAtIndex(0));
  auto* Original = CheckedCast<TSLArray>(Ops.GetObjAtIndex(1));
  ASSERT_NE(Copy, Original);
  // The top-level item and the nested array of the copy are both changed. The original still
  // prints unchanged, which shows that the nesting was copied too.
  Copy->SetIntAtIndex(0, 99);
  CheckedCast<TSLArray>(Copy->GetObjAtIndex(1))->SetIntAtIndex(0, 77);
  EXPECT_EQ(TextOf(Ops), "[A 1 [A 2 ] ] [A 99 [A 77 ] ]");
}

} // namespace
} // namespace strovia
