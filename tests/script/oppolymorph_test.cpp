/*
 * Tests how a polymorphic procedure picks an entry. A probe subclass registers three entries, each
 * keyed by a class and an operand index, and records the name of the entry that ran. The tests
 * check three things: the first entry whose class matches the operand at its index wins, the table
 * is built once per object, and failures name the class of the operand the last entry looked at. A
 * second subclass registers nothing, to check the error for an empty table and the cap on table
 * size.
 */
#include "script/opbase.h"
#include "script/sllongint.h"
#include "script/slnumber.h"
#include "script/slstring.h"

#include "optesthelpers.h"

namespace strovia {
namespace {

using testing::OperatorTest;

// Records which entry ran.
class TSLProbeProcedure : public TSLPolymorphProcedure {
  STROVIA_SL_CLASS(TSLProbeProcedure, TSLPolymorphProcedure)
public:
  int Registrations = 0;
  std::string Ran;

protected:
  // The counter lets the test check that the table is built once although the probe is applied to
  // several inputs.
  void RegisterProcedures() override {
    ++Registrations;
    // Index 1 is the operand just below the top, index 0 the top. Entries are tried in this order,
    // so for "'a' 1" the first entry already matches.
    Entry("string below", TSLString::StaticClassInfo(), 1);
    Entry("number on top", TSLNumber::StaticClassInfo(), 0);
    // This entry never runs in the tests. An integer on top already satisfies the TSLNumber entry
    // before it, which is why "1 1" reports "number on top".
    Entry("integer on top", TSLLongint::StaticClassInfo(), 0);
  }

private:
  void Entry(const std::string& Name, const TSLClassInfo& Class, int Index) {
    // The lambda keeps its own copy of Name and writes it into Ran of this probe when the entry is
    // chosen.
    RegisterProcedureForClassName([this, Name](TOperandStack&, TSLContext*) { Ran = Name; }, Class, Index);
  }
};

class TSLUnregisteredProcedure : public TSLPolymorphProcedure {
  STROVIA_SL_CLASS(TSLUnregisteredProcedure, TSLPolymorphProcedure)
};

TEST_F(OperatorTest, DispatchTakesTheFirstMatchingEntryInOrder) {
  TSLProbeProcedure Probe;
  const struct {
    const char* Input;
    const char* Ran;
  } Cases[] = {{"'a' 1", "string below"}, {"1 1", "number on top"}, {"1 2.5", "number on top"}};
  for (const auto& Case : Cases) {
    Run(Probe, Case.Input);
    EXPECT_EQ(Probe.Ran, Case.Ran) << Case.Input;
  }
  // Three applications still give one registration. In the error cases, "1 'a'" fails both top
  // entries on a TSLString, and "1" cannot even supply the operand at index 1 that the first entry
  // reads.
  EXPECT_EQ(Probe.Registrations, 1);
  // The class named is that of the operand the last entry looked at.
  CheckErrors(Probe, {{"1 'a'", "Procedure 'TSLProbeProcedure' doesn't work on object with class TSLString"},
                      {"1 @0", "Procedure 'TSLProbeProcedure' doesn't work on object with class nil"},
                      {"1", "TSLStack.ObjectAtIndex: no object to fetch at index 1"}});
}

TEST_F(OperatorTest, DispatchTableLimits) {
  TSLUnregisteredProcedure Unregistered;
  // Without an override of RegisterProcedures, any application raises at once.
  CheckErrors(Unregistered, {{"1", "TSLUnregisteredProcedure.RegisterProcedures not overwritten"}});
  // The table is filled directly up to kMaxProcedures. The next registration must raise, and the
  // count must stay at 6.
  for (int I = 0; I < TSLPolymorphProcedure::kMaxProcedures; ++I)
    Unregistered.RegisterProcedureForClassName([](TOperandStack&, TSLContext*) {}, TSLLongint::StaticClassInfo(), 0);
  EXPECT_ERROR_MSG(
      Unregistered.RegisterProcedureForClassName([](TOperandStack&, TSLContext*) {}, TSLLongint::StaticClassInfo(), 0),
      "Procedure array has only 6 entries");
  EXPECT_EQ(Unregistered.GetProcedureCount(), 6);
}

} // namespace
} // namespace strovia
