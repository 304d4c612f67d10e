/*
 * Tests input validation for edit fields. TValidateObject classifies a value against inclusive or
 * exclusive limits. TValidateManager keeps one validator per field, reads each field's text with
 * an optional unit into SI through the conversion factory, and tracks each field's state, value
 * and modified mark. GetFailed walks the failing fields in add order, and GetValidateProblemText
 * and GetValidateProblems turn failures into "Caption (reason)" lines. TFakeEdit only holds text,
 * so the tests set the text directly and read back what the manager writes.
 */
#include "analysis/validatemanager.h"
#include "analysis/validateproblems.h"
#include "data/convertdatafactory.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace strovia {
namespace {

// Lowest and Largest serve as limits that leave one side effectively open.
constexpr double Lowest = std::numeric_limits<double>::lowest();
constexpr double Largest = std::numeric_limits<double>::max();

struct TFakeEdit : IEditField {
  std::string Text;
  std::string GetText() const override { return Text; }
  void SetText(const std::string& AText) override { Text = AText; }
};

TEST(ValidateObject, CheckRangeHonoursIncludedAndExcludedLimits) {
  const struct {
    double Min;
    bool IncludeMin;
    double Max;
    bool IncludeMax;
    double Value;
    TValidateState State;
  } Cases[] = {
      {0, true, 10, true, 0, vsValid},
      {0, false, 10, true, 0, vsTooLow},
      {0, true, 10, true, 10, vsValid},
      {0, true, 10, false, 10, vsTooHigh},
      {0, true, 10, true, -1e-12, vsTooLow},
      {0, true, 10, true, 10.000001, vsTooHigh},
      {0, false, 1, true, 1e-300, vsValid},
      {10, true, 1000, true, 9.99, vsTooLow},
      // Above the maximum and below the minimum at once: too high wins.
      {20, true, 10, true, 15, vsTooHigh},
      {Lowest, true, Largest, true, -1e300, vsValid},
      {Lowest, true, Largest, true, std::numeric_limits<double>::infinity(), vsTooHigh},
  };
  TFakeEdit Edit;
  for (const auto& Case : Cases) {
    const TValidateObject Object(Edit, "X", uidLength, Case.Min, Case.IncludeMin, Case.Max,
                                 Case.IncludeMax);
    // On failure the message prints the limits with < or <=, so the failing row can be identified.
    EXPECT_EQ(Object.CheckRange(Case.Value), Case.State)
        << Case.Min << (Case.IncludeMin ? "<=" : "<") << Case.Value
        << (Case.IncludeMax ? "<=" : "<") << Case.Max;
  }
}

class ValidateManagerTest : public testing::Test {
protected:
  // Conv is declared before Manager, so member initialization order guarantees it is constructed
  // before Manager is built from it.
  TConvertDataFactory Conv;
  TValidateManager Manager{Conv};
  TFakeEdit Edit;
};

TEST_F(ValidateManagerTest, ReadsTheTextInTheFieldsUnit) {
  const struct {
    int UnitId;
    const char* Text;
    TValidateState State;
    double Value; // SI
  } Cases[] = {
      {uidLength, "12", vsValid, 0.012}, // display unit mm
      {uidLength, "12 mm", vsValid, 0.012},
      {uidLength, " 5 IN ", vsValid, 0.127}, // unit words in any case
      {uidLength, "2 m", vsValid, 2.0},
      {uidTemperature, "77 F", vsValid, 25.0},
      {uidLength, "-3", vsTooLow, -0.003}, // stored although out of range
      {uidLength, "12 furlongs", vsNotANumber, 0.0},
      {uidLength, "abc", vsNotANumber, 0.0},
      {uidLength, "", vsNotANumber, 0.0},
      {uidLength, "mm", vsNotANumber, 0.0},
      // Overflows to infinity in SI: refused as too high, never taken as valid.
      {uidLength, "1e308 km", vsTooHigh, std::numeric_limits<double>::infinity()},
  };
  for (const auto& Case : Cases) {
    // A fresh manager per case means the not-a-number rows show the initial value 0. Otherwise,
    // since unparsable text keeps the last value, they would show a value left over from an
    // earlier row.
    TValidateManager Fresh(Conv);
    // With limits of 0 to Largest, only negative values fail the range check.
    Fresh.Add(Edit, "Field", Case.UnitId, 0, true, Largest, true);
    // Bare numbers use the field's display unit: "12" is 12 mm = 0.012 m, " 5 IN " is 5 * 25.4 mm
    // = 0.127 m, and "77 F" is (77 - 32) * 5 / 9 = 25.
    Edit.Text = Case.Text;
    EXPECT_EQ(Fresh.Validate(Edit), Case.State) << Case.Text;
    EXPECT_EQ(Fresh.Find(Edit)->GetState(), Case.State) << Case.Text;
    // 1e308 km is 1e311 m, beyond the double range, so the stored value is infinity and the state
    // is too high.
    EXPECT_DOUBLE_EQ(Fresh.GetValue(Edit), Case.Value) << Case.Text;
  }
}

TEST_F(ValidateManagerTest, TextThatIsNoNumberKeepsTheLastValue) {
  Manager.Add(Edit, "Mass", uidMass, 0, true, Largest, true);
  // 1500 g is stored as 1.5, the value that is kept later when "1.5.0" fails to parse.
  Edit.Text = "1500 g";
  ASSERT_EQ(Manager.Validate(Edit), vsValid);
  Edit.Text = "1.5.0";
  EXPECT_EQ(Manager.Validate(Edit), vsNotANumber);
  EXPECT_DOUBLE_EQ(Manager.GetValue(Edit), 1.5);
}

TEST_F(ValidateManagerTest, ProgramValueIsWrittenAsDisplayText) {
  Manager.Add(Edit, "External Force", uidForce, Lowest, true, Largest, true);
  // The value is written with two decimals and the unit, so 5.236 shows as "5.24 N". The state
  // becomes vsValueSet while GetValue still returns the exact 5.236.
  EXPECT_EQ(Manager.SetValueAndGetStr(Edit, 5.236), "5.24 N");
  EXPECT_EQ(Edit.Text, "5.24 N");
  EXPECT_EQ(Manager.Find(Edit)->GetState(), vsValueSet);
  EXPECT_DOUBLE_EQ(Manager.GetValue(Edit), 5.236);
  // What the user sees is what validation reads back.
  EXPECT_EQ(Manager.Validate(Edit), vsValid);
  // After validation the stored value is the rounded 5.24 read from the text, not the 5.236 that
  // was set.
  EXPECT_DOUBLE_EQ(Manager.GetValue(Edit), 5.24);
}

TEST_F(ValidateManagerTest, FieldWithoutValidatorIsLeftAlone) {
  TFakeEdit Stranger;
  Stranger.Text = "untouched";
  Manager.Add(Edit, "Mass", uidMass, 0, true, Largest, true);
  // Calls on an edit with no validator change neither its text nor any mark; reads give 0, empty
  // text and vsNew.
  Manager.SetValue(Stranger, 3.0);
  Manager.SetModified(Stranger);
  EXPECT_EQ(Manager.GetValue(Stranger), 0.0);
  EXPECT_EQ(Manager.GetStr(Stranger), "");
  EXPECT_EQ(Stranger.Text, "untouched");
  EXPECT_FALSE(Manager.GetModified(Stranger));
  EXPECT_FALSE(Manager.IsModified());
  EXPECT_EQ(Manager.Validate(Stranger), vsNew);
  EXPECT_EQ(Manager.Find(Stranger), nullptr);
}

TEST_F(ValidateManagerTest, ModifiedMarks) {
  TFakeEdit Other;
  Manager.Add(Edit, "Mass", uidMass, 0, true, Largest, true);
  Manager.Add(Other, "Dry Friction", uidForce, 0, true, Largest, true);
  EXPECT_FALSE(Manager.IsModified());
  Manager.SetModified(Other);
  EXPECT_TRUE(Manager.IsModified());
  EXPECT_TRUE(Manager.GetModified(Other));
  EXPECT_FALSE(Manager.GetModified(Edit));
  Manager.GetValue(Other); // reading alone keeps the mark
  EXPECT_TRUE(Manager.GetModified(Other));
  // Passing true reads the value and clears the mark; IsModified then turns false because no other
  // field is marked.
  Manager.GetValue(Other, true);
  EXPECT_FALSE(Manager.GetModified(Other));
  EXPECT_FALSE(Manager.IsModified());
  Manager.SetModified(Edit);
  Manager.SetModified(Other);
  // ClearModified drops the marks of all fields at once.
  Manager.ClearModified();
  EXPECT_FALSE(Manager.IsModified());
}

TEST_F(ValidateManagerTest, InputAbortMakesEverythingValidAndUnmodified) {
  TFakeEdit Other;
  Manager.Add(Edit, "Mass", uidMass, 0, true, Largest, true);
  Manager.Add(Other, "Angle", uidAngle, Lowest, true, Largest, true);
  Edit.Text = "-1";
  Other.Text = "x";
  Manager.ValidateAll();
  Manager.SetModified(Edit);
  // InputAbort sets every validator to valid, even the -1 and "x" failures, and clears all marks,
  // so GetFailed finds nothing afterwards.
  Manager.InputAbort();
  EXPECT_EQ(Manager.Find(Edit)->GetState(), vsValid);
  EXPECT_EQ(Manager.Find(Other)->GetState(), vsValid);
  EXPECT_FALSE(Manager.IsModified());
  IEditField* Failed = nullptr;
  TValidateState Cause = vsNew;
  EXPECT_FALSE(Manager.GetFailed(Failed, Cause));
}

TEST_F(ValidateManagerTest, SetOkClearsOneFailure) {
  Manager.Add(Edit, "Mass", uidMass, 0, true, Largest, true);
  Edit.Text = "-1";
  ASSERT_EQ(Manager.Validate(Edit), vsTooLow);
  // The state becomes valid even though the text still reads -1, so SetOk does not re-read the
  // field.
  Manager.SetOk(Edit);
  EXPECT_EQ(Manager.Find(Edit)->GetState(), vsValid);
}

TEST_F(ValidateManagerTest, ChangeValidatorReRangesAndMayKeepTheCaption) {
  Manager.Add(Edit, "Spring #1 Reference Force", uidForce, Lowest, true, Largest, true);
  Edit.Text = "-5";
  EXPECT_EQ(Manager.Validate(Edit), vsValid);

  // A single-sided positive spring takes no negative reference force.
  Manager.ChangeValidator(Edit, "", uidForce, 0, true, Largest, true);
  // An empty caption keeps the old one, while the new lower limit of 0 now rejects the same -5
  // text.
  EXPECT_EQ(Manager.Validate(Edit), vsTooLow);
  EXPECT_EQ(Manager.Find(Edit)->GetCaption(), "Spring #1 Reference Force");

  // Rotary mode: new unit and caption.
  Manager.ChangeValidator(Edit, "Spring #1 Reference Torque", uidTorque, Lowest, true, Largest,
                          true);
  Edit.Text = "-5 Nm";
  EXPECT_EQ(Manager.Validate(Edit), vsValid);
  EXPECT_EQ(Manager.Find(Edit)->GetCaption(), "Spring #1 Reference Torque");
  // GetUnitIndex returns the unit id that was passed in.
  EXPECT_EQ(Manager.Find(Edit)->GetUnitIndex(), uidTorque);

  TFakeEdit Stranger;
  // ChangeValidator on an edit with no validator adds nothing.
  Manager.ChangeValidator(Stranger, "New", uidMass, 0, true, 1, true);
  EXPECT_EQ(Manager.Find(Stranger), nullptr);
}

TEST_F(ValidateManagerTest, AddingAFieldTwiceKeepsOneValidator) {
  Manager.Add(Edit, "Mass", uidMass, 0, true, Largest, true);
  // A second Add for the same edit replaces the caption and unit instead of adding another
  // validator.
  Manager.Add(Edit, "Moment of Inertia", uidAngularMass, 0, true, Largest, true);
  ASSERT_EQ(Manager.GetValidateList().size(), 1U);
  EXPECT_EQ(Manager.Find(Edit)->GetCaption(), "Moment of Inertia");
  EXPECT_EQ(Manager.Find(Edit)->GetUnitIndex(), uidAngularMass);
}

TEST_F(ValidateManagerTest, GetFailedWalksTheFailuresInOrder) {
  TFakeEdit A, B, C, D;
  Manager.Add(A, "A", uidLength, 0, true, 10, true);
  Manager.Add(B, "B", uidLength, 0, true, 10, true);
  Manager.Add(C, "C", uidLength, 0, true, 10, true);
  Manager.Add(D, "D", uidLength, 0, true, 10, true);
  A.Text = "oops";
  // Limits are SI (m); a bare number would be read in the display unit (mm).
  B.Text = "5 m";
  C.Text = "-1 m";
  D.Text = "11 m";
  Manager.ValidateAll();

  IEditField* Field = nullptr;
  TValidateState Cause = vsNew;
  // Each call continues after the field passed in, and a null Field starts at the first. B, which
  // holds 5 m within 0..10 m, is skipped.
  ASSERT_TRUE(Manager.GetFailed(Field, Cause));
  EXPECT_EQ(Field, &A);
  EXPECT_EQ(Cause, vsNotANumber);
  ASSERT_TRUE(Manager.GetFailed(Field, Cause));
  EXPECT_EQ(Field, &C);
  EXPECT_EQ(Cause, vsTooLow);
  ASSERT_TRUE(Manager.GetFailed(Field, Cause));
  EXPECT_EQ(Field, &D);
  EXPECT_EQ(Cause, vsTooHigh);
  // Past the last failure, GetFailed returns false, resets Field to null and sets Cause to
  // vsValid.
  EXPECT_FALSE(Manager.GetFailed(Field, Cause));
  EXPECT_EQ(Field, nullptr);
  EXPECT_EQ(Cause, vsValid);

  // Starting from a field after the last failure finds nothing; from a
  // field that has no validator, the search starts at the first.
  Field = &D;
  EXPECT_FALSE(Manager.GetFailed(Field, Cause));
  TFakeEdit Stranger;
  Field = &Stranger;
  // From an edit with no validator, the search restarts at the first field, A.
  ASSERT_TRUE(Manager.GetFailed(Field, Cause));
  EXPECT_EQ(Field, &A);
}

TEST(ValidateProblems, TextNamesTheFieldAndTheReason) {
  const struct {
    double Min;
    bool IncludeMin;
    double Max;
    const char* Text;
    const char* Line;
  } Cases[] = {
      {0, true, 100, "x", "Mass (invalid value)"},
      {0, true, 100, "101 kg", "Mass (value too high)"},
      {0, true, 100, "-1 kg", "Mass (negative value not allowed)"},
      // Zero itself is not allowed here: the lower limit is not the sign.
      {0, false, 100, "-1 kg", "Mass (value too low)"},
      {10, true, 1000, "5 kg", "Mass (value too low)"},
      {-10, true, 1000, "-20 kg", "Mass (value too low)"},
      // Failing both limits counts as too high.
      {200, true, 100, "150 kg", "Mass (value too high)"},
      {0, true, 100, "50 kg", ""},
  };
  TConvertDataFactory Conv;
  for (const auto& Case : Cases) {
    TValidateManager Manager(Conv);
    TFakeEdit Edit;
    // Only the lower limit varies here. -1 kg against an inclusive 0 gives the negative-value
    // text, while an excluded 0 or any other minimum gives the plain too-low text.
    Manager.Add(Edit, "Mass", uidMass, Case.Min, Case.IncludeMin, Case.Max, true);
    Edit.Text = Case.Text;
    Manager.Validate(Edit);
    // A passing field yields empty text, as the 50 kg row shows.
    EXPECT_EQ(GetValidateProblemText(*Manager.Find(Edit)), Case.Line) << Case.Text;
  }
}

TEST(ValidateProblems, OneErrorLinePerFailingFieldInAddOrder) {
  TConvertDataFactory Conv;
  TValidateManager Manager(Conv);
  TFakeEdit Mass, Angle, Temp;
  Manager.Add(Mass, "Mass", uidMass, 0, true, Largest, true);
  Manager.Add(Angle, "Angle", uidAngle, Lowest, true, Largest, true);
  // Angle is open on both sides, so only Mass at -2 and Temp at 45, above 40, fail, and they are
  // listed in the order they were added.
  Manager.Add(Temp, "Ambient Temp", uidTemperature, 0, true, 40, true);
  Mass.Text = "-2";
  Angle.Text = "90";
  Temp.Text = "45";
  Manager.ValidateAll();
  const auto Problems = GetValidateProblems(Manager);
  ASSERT_EQ(Problems.size(), 2U);
  EXPECT_EQ(Problems[0].Edit, &Mass);
  EXPECT_EQ(Problems[0].Text, "Mass (negative value not allowed)");
  EXPECT_EQ(Problems[1].Edit, &Temp);
  EXPECT_EQ(Problems[1].Text, "Ambient Temp (value too high)");

  // Correcting both texts and validating again leaves no problem lines.
  Mass.Text = "2";
  Temp.Text = "25";
  Manager.ValidateAll();
  EXPECT_TRUE(GetValidateProblems(Manager).empty());
}

} // namespace
} // namespace strovia
