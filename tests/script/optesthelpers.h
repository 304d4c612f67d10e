#pragma once

// Shared fixture of the built-in tests: stacks written in the text notation
// (deepest operand first) and a table runner for (input, built-in, result)
// cases.

#include "script/contextstackinterface.h"
#include "script/opbase.h"
#include "script/refobjmanager.h"
#include "script/slarray.h"
#include "script/slstack.h"
#include "script/storagemanager.h"
#include "support/expect_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace strovia::testing {

struct TOpCase {
  std::string Input;
  std::string Expected;
};

struct TOpErrorCase {
  std::string Input;
  std::string Message;
};

class OperatorTest : public ::testing::Test {
protected:
  void TearDown() override { PurgeAutoReleasePool(); }

  // A fresh operand stack holding the objects written in Text, the first
  // one deepest.
  TContextStackInterface StackOf(const std::string& Text) {
    TContextStackInterface Ops(MakeRef<TSLStack>().Get(), 1000, "operand stack", "objects");
    const TRef<TSLObject> Decoded = Storage.DecodeStringToObject("[A " + Text + "]");
    auto* Items = CheckedCast<TSLArray>(Decoded.Get());
    for (int I = 0; I < Items->GetCount(); ++I) Ops.Push(Items->GetObjAtIndex(I));
    return Ops;
  }

  // The stack in the same notation, deepest first, one blank between items.
  std::string TextOf(TStackInterface& Ops) {
    std::string Text;
    for (int I = Ops.GetCount() - 1; I >= 0; --I) {
      if (!Text.empty()) Text += ' ';
      Text += Trimmed(Storage.EncodeObjectToString(Ops.GetObjAtIndex(I)));
    }
    return Text;
  }

  template <class TProc>
  std::string Run(TProc& Proc, const std::string& Input) {
    TContextStackInterface Ops = StackOf(Input);
    Apply(Proc, Ops);
    return TextOf(Ops);
  }

  template <class TProc>
  void CheckCases(TProc& Proc, const std::vector<TOpCase>& Cases) {
    for (const TOpCase& Case : Cases) {
      SCOPED_TRACE(std::string(Proc.ClassName()) + " on: " + Case.Input);
      try {
        EXPECT_EQ(Run(Proc, Case.Input), Case.Expected);
      } catch (const EStroviaError& E) {
        ADD_FAILURE() << "raised: " << E.what();
      }
    }
  }

  template <class TProc>
  void CheckErrors(TProc& Proc, const std::vector<TOpErrorCase>& Cases) {
    for (const TOpErrorCase& Case : Cases) {
      SCOPED_TRACE(std::string(Proc.ClassName()) + " on: " + Case.Input);
      EXPECT_ERROR_MSG(Run(Proc, Case.Input), Case.Message);
    }
  }

  TStorageManager Storage;

private:
  static void Apply(TSLStackProcedure& Proc, TStackInterface& Ops) { Proc.Apply(Ops); }
  static void Apply(TSLPolymorphProcedure& Proc, TStackInterface& Ops) { Proc.Apply(Ops); }

  static std::string Trimmed(std::string Text) {
    while (!Text.empty() && (Text.back() == '\n' || Text.back() == '\r' || Text.back() == ' ')) Text.pop_back();
    return Text;
  }
};

} // namespace strovia::testing
