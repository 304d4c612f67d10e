/*
 * Tests scalar script values. It covers conversions among the integer, double, string and boolean
 * forms, the rules of equality and assignment, and copies that are autoreleased without the
 * position record. It also checks the errors raised by operations a class or the base debug record
 * does not provide.
 */
#include "script/dbginfo.h"
#include "script/elmdbginfo.h"
#include "script/refobjmanager.h"
#include "script/slboolean.h"
#include "script/sldouble.h"
#include "script/slident.h"
#include "script/sllongint.h"
#include "script/slstring.h"
#include "support/expect_error.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace strovia {
namespace {

class ScalarTest : public ::testing::Test {
protected:
  void TearDown() override { PurgeAutoReleasePool(); }
};

TEST_F(ScalarTest, LongintRoundsDoublesToNearestWithTiesToEven) {
  struct TCase {
    double In;
    int64_t Out;
  };
  for (const TCase& Case :
       {TCase{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4, 2}, {-0.6, -1}}) {
    TRef<TSLLongint> Value = MakeRef<TSLLongint>(0);
    Value->SetDoubleValue(Case.In);
    EXPECT_EQ(Value->GetLongintValue(), Case.Out) << Case.In;
  }
}

TEST_F(ScalarTest, LongintConversions) {
  TRef<TSLLongint> Value = MakeRef<TSLLongint>(-1);
  // -1 counts as true. Setting true stores -1, and false stores 0.
  EXPECT_TRUE(Value->GetBooleanValue());
  EXPECT_EQ(Value->GetStringValue(), "-1");
  EXPECT_EQ(Value->GetDoubleValue(), -1.0);
  Value->SetBooleanValue(true);
  EXPECT_EQ(Value->GetLongintValue(), -1);
  Value->SetBooleanValue(false);
  EXPECT_EQ(Value->GetLongintValue(), 0);
  EXPECT_FALSE(Value->GetBooleanValue());
  // A leading '$' marks hexadecimal, so $1F gives 31. The int64 maximum is accepted and one above
  // it raises, as does a double far out of range.
  Value->SetStringValue("$1F");
  EXPECT_EQ(Value->GetLongintValue(), 31);
  Value->SetStringValue("-42");
  EXPECT_EQ(Value->GetLongintValue(), -42);
  Value->SetStringValue("9223372036854775807");
  EXPECT_EQ(Value->GetLongintValue(), std::numeric_limits<int64_t>::max());
  EXPECT_ERROR_MSG(Value->SetStringValue("12a"), "'12a' is not a valid integer value");
  EXPECT_ERROR_MSG(Value->SetStringValue("9223372036854775808"),
                   "'9223372036854775808' is not a valid integer value");
  EXPECT_ERROR_MSG(Value->SetDoubleValue(1e30), "Invalid floating point operation");
}

TEST_F(ScalarTest, DoubleConversions) {
  TRef<TSLDouble> Value = MakeRef<TSLDouble>(-3.9);
  // A double read as an integer is truncated toward zero (-3.9 to -3), unlike the rounding of
  // SetDoubleValue on an integer.
  EXPECT_EQ(Value->GetLongintValue(), -3);
  Value->SetDoubleValue(0.1);
  EXPECT_EQ(Value->GetStringValue(), "0.1");
  Value->SetDoubleValue(1.0 / 3.0);
  // At most 15 significant digits are written. Exponents are written with E, no plus sign and no
  // padding.
  EXPECT_EQ(Value->GetStringValue(), "0.333333333333333");
  Value->SetDoubleValue(1e-7);
  EXPECT_EQ(Value->GetStringValue(), "1E-7");
  Value->SetDoubleValue(1e20);
  EXPECT_EQ(Value->GetStringValue(), "1E20");
  Value->SetDoubleValue(std::numeric_limits<double>::quiet_NaN());
  // NaN reads as true.
  EXPECT_TRUE(Value->GetBooleanValue());
  Value->SetBooleanValue(true);
  EXPECT_EQ(Value->GetDoubleValue(), 1.0);
  Value->SetBooleanValue(false);
  EXPECT_FALSE(Value->GetBooleanValue());
  Value->SetStringValue("2.5E3");
  EXPECT_EQ(Value->GetDoubleValue(), 2500.0);
  Value->SetLongintValue(7);
  EXPECT_EQ(Value->GetDoubleValue(), 7.0);
  EXPECT_ERROR_MSG(Value->SetStringValue("2,5"), "'2,5' is not a valid floating point value");
}

TEST_F(ScalarTest, StringConversions) {
  // Boolean words are read without regard to case, but anything else, such as "yes", raises.
  TRef<TSLString> Value = MakeRef<TSLString>("True");
  EXPECT_TRUE(Value->GetBooleanValue());
  Value->SetStringValue("fAlSe");
  EXPECT_FALSE(Value->GetBooleanValue());
  Value->SetStringValue("yes");
  EXPECT_ERROR_MSG(Value->GetBooleanValue(),
                   "TSLString.GetBooleanValue: can't convert 'yes' to boolean value");
  Value->SetBooleanValue(true);
  EXPECT_EQ(Value->GetStringValue(), "true");
  Value->SetLongintValue(-12);
  EXPECT_EQ(Value->GetStringValue(), "-12");
  EXPECT_EQ(Value->GetLongintValue(), -12);
  Value->SetDoubleValue(0.25);
  EXPECT_EQ(Value->GetStringValue(), "0.25");
  EXPECT_EQ(Value->GetDoubleValue(), 0.25);
  Value->SetStringValue("abc");
  EXPECT_ERROR_MSG(Value->GetLongintValue(), "'abc' is not a valid integer value");
  EXPECT_ERROR_MSG(Value->GetDoubleValue(), "'abc' is not a valid floating point value");
}

TEST_F(ScalarTest, BooleanConversions) {
  TRef<TSLBoolean> Value = MakeRef<TSLBoolean>(true);
  EXPECT_EQ(Value->GetStringValue(), "true");
  // The boolean accepts its word in any case and writes it in lower case, but rejects "1".
  Value->SetStringValue("FALSE");
  EXPECT_FALSE(Value->GetBooleanValue());
  EXPECT_EQ(Value->GetStringValue(), "false");
  EXPECT_ERROR_MSG(Value->SetStringValue("1"), "TSLBoolean.SetStringValue: wrong value: 1");
}

TEST_F(ScalarTest, EqualityFollowsTheKindOfTheReceiver) {
  TRef<TSLLongint> Three = MakeRef<TSLLongint>(3);
  TRef<TSLDouble> ThreePointSeven = MakeRef<TSLDouble>(3.7);
  TRef<TSLDouble> ThreePointZero = MakeRef<TSLDouble>(3.0);
  // Equality converts the argument to the kind of the receiver. 3.7 truncates to 3 and equals the
  // integer 3, but 3 as a double is not 3.7.
  EXPECT_TRUE(Three->IsEqual(ThreePointSeven.Get()));
  EXPECT_FALSE(ThreePointSeven->IsEqual(Three.Get()));
  EXPECT_TRUE(ThreePointZero->IsEqual(Three.Get()));
  // A string and an integer never compare equal, and a null argument gives false.
  EXPECT_FALSE(Three->IsEqual(MakeRef<TSLString>("3").Get()));
  EXPECT_FALSE(Three->IsEqual(nullptr));

  EXPECT_TRUE(MakeRef<TSLString>("Ab")->IsEqual(MakeRef<TSLString>("Ab").Get()));
  EXPECT_FALSE(MakeRef<TSLString>("Ab")->IsEqual(MakeRef<TSLString>("ab").Get()));
  EXPECT_TRUE(MakeRef<TSLBoolean>(true)->IsEqual(MakeRef<TSLBoolean>(true).Get()));
  // A boolean and an integer differ even though -1 reads as true.
  EXPECT_FALSE(MakeRef<TSLBoolean>(true)->IsEqual(MakeRef<TSLLongint>(-1).Get()));
  // Identifiers compare by text with case, ignoring the executable flag.
  EXPECT_TRUE(MakeRef<TSLIdent>("add", true)->IsEqual(MakeRef<TSLIdent>("add", false).Get()));
  EXPECT_FALSE(MakeRef<TSLIdent>("add", true)->IsEqual(MakeRef<TSLIdent>("Add", true).Get()));
}

TEST_F(ScalarTest, AssignmentRequiresTheSameKind) {
  TRef<TSLLongint> Target = MakeRef<TSLLongint>(1);
  Target->AssignObject(MakeRef<TSLLongint>(9).Get());
  EXPECT_EQ(Target->GetLongintValue(), 9);
  // Assignment needs an object of the same class: a double into an integer raises, and so does
  // null.
  EXPECT_ERROR_MSG(Target->AssignObject(MakeRef<TSLDouble>(2.0).Get()), "Invalid class typecast");
  EXPECT_ERROR_MSG(MakeRef<TSLString>("x")->AssignObject(nullptr), "Invalid class typecast");

  TRef<TSLIdent> Name = MakeRef<TSLIdent>("a", true);
  Name->AssignObject(MakeRef<TSLIdent>("b", false).Get());
  EXPECT_EQ(Name->GetIdentValue(), "b");
  // The identifier takes the text of the source but keeps its own executable flag.
  EXPECT_TRUE(Name->GetExecutable());
}

TEST_F(ScalarTest, CopiesAreAutoReleasedWithoutPositionRecord) {
  TRef<TSLIdent> Name = MakeRef<TSLIdent>("go", true);
  Name->SetDbgInfo(std::make_unique<TElmDbgInfo>(4, 2, 1, 0));
  const std::size_t PoolBefore = TRefObjManager::Instance().GetPoolCount();
  // The copy's only count is held by the pool, so the raw pointer stays valid until the purge in
  // TearDown.
  TSLIdent* Copy = Name->CopyIdent().Get();
  EXPECT_EQ(TRefObjManager::Instance().GetPoolCount(), PoolBefore + 1);
  EXPECT_EQ(Copy->GetRefCount(), 1);
  EXPECT_EQ(Copy->GetIdentValue(), "go");
  EXPECT_TRUE(Copy->GetExecutable());
  // The position record set on the original is not copied.
  EXPECT_EQ(Copy->GetDbgInfo(), nullptr);
  EXPECT_EQ(MakeRef<TSLDouble>(1.5)->CopyDouble()->GetDoubleValue(), 1.5);
  EXPECT_EQ(MakeRef<TSLString>("s")->CopyString()->GetStringValue(), "s");
  EXPECT_TRUE(MakeRef<TSLBoolean>(true)->CopyBoolean()->GetBooleanValue());
  EXPECT_EQ(MakeRef<TSLLongint>(5)->CopyLongint()->GetLongintValue(), 5);
}

TEST_F(ScalarTest, UnimplementedOperationsNameClassAndOperation) {
  TRef<TSLLongint> Value = MakeRef<TSLLongint>(1);
  EXPECT_FALSE(Value->GetExecutable());
  // The integer answers GetExecutable with false but raises on SetExecutable.
  EXPECT_ERROR_MSG(Value->SetExecutable(true), "TSLLongint.SetExecutable: method not implemented");
  // The base debug record provides none of these accessors, and each one raises naming its class
  // and method.
  TDbgInfo Abstract;
  EXPECT_ERROR_MSG(Abstract.GetTokPos(), "TDbgInfo.GetTokPos: method not implemented");
  EXPECT_ERROR_MSG(Abstract.SetTokLine(1), "TDbgInfo.SetTokLine: method not implemented");
  EXPECT_ERROR_MSG(Abstract.GetStorageID(), "TDbgInfo.GetStorageID: method not implemented");
  EXPECT_ERROR_MSG(Abstract.SetBreakpoint(true), "TDbgInfo.SetBreakpoint: method not implemented");
}

} // namespace
} // namespace strovia
