/*
 * Checks how a filter manager stores its filter selections in a script dictionary and restores
 * them. Each test builds a TEngine over the same five rows, changes its filters, and calls
 * WriteToDict or ReadFromDict under the "FilterSettings" name. The round-trip tests use a second
 * engine as the reader. The expectations cover which filters and keys get written, how reading
 * replaces or restores defaults, how unknown or clamped values are handled, and the error raised
 * for values of the wrong kind.
 */
#include "data/convertnumber.h"
#include "rowtable.h"
#include "script/slarray.h"
#include "script/sldictionary.h"
#include "selection/minmaxfilter.h"
#include "selection/yesnopropertyfilter.h"
#include "support/expect_error.h"

#include <gtest/gtest.h>

namespace strovia::test {
namespace {

// One engine with a colour filter (plus a special entry selected by
// default), a range and a yes/no filter; two of them make a round trip.
struct TEngine {
  // Builds the filters first, then adds the special entry and the rows, and only then calls Setup
  // and Reset(true). After that, the special "Bit 1" entry is selected, which is the default the
  // tests rely on.
  explicit TEngine(std::vector<TRow>& ARows)
      : Colour(Manager.CreateFilter<TPropertyFilter>(
            "Colour", "Colour", std::make_unique<TPropertyEntryClassOf<TColorEntry>>())),
        Value(Manager.CreateFilter<TMinMaxFilter>(
            "Value", "Value", [](const TFilterItem& I) { return Row(I).Value; },
            [](double V) { return FormatGeneral(V); },
            [](const std::string& T) { return ParseNumber(T).value_or(0.0); }, 0.1)),
        Flag(Manager.CreateFilter<TYesNoPropertyFilter>(
            "Flag", "Flag", [](const TFilterItem& I, int) { return Row(I).Flag; }, 0)) {
    // Passes a row whose Bits include bit 1, and the trailing true makes it selected by default.
    // It becomes entry 0, ahead of the colour entries 1 to 3.
    Colour.AddSpecialProperty(
        "Bit 1", [](const TFilterItem& I, int ABit) { return (Row(I).Bits & ABit) != 0; }, 1, true);
    AddRows(Manager, ARows);
    Manager.Setup();
    Manager.Reset(true);
  }
  // Returns the selection flags in entry order, special entry first, so two engines can be
  // compared entry by entry.
  std::vector<bool> ColourSelection() const {
    std::vector<bool> Selected;
    for (int Index = 0; Index < Colour.GetPropertyCount(); ++Index)
      Selected.push_back(Colour.GetPropertyEntry(Index).IsSelected());
    return Selected;
  }

  // Declared before the filter references because their initializers call Manager.CreateFilter,
  // and members are built in declaration order.
  TFilterModelManager Manager;
  TPropertyFilter& Colour;
  TMinMaxFilter& Value;
  TYesNoPropertyFilter& Flag;
};

class FilterSettingsTest : public ::testing::Test {
protected:
  // Colours are 1, 2, 3, 2, 3 and values run from 1 to 5. Flags are set on A, C and D, and bit 1
  // on A and D.
  std::vector<TRow> Rows{{"A", 1, 11, true, 1.0, 1},
                         {"B", 2, 11, false, 2.0, 0},
                         {"C", 3, 11, true, 3.0, 0},
                         {"D", 2, 11, true, 4.0, 1},
                         {"E", 3, 11, false, 5.0, 0}};
  // Fresh for each test, so every test writes or reads only its own settings.
  TRef<TSLDictionary> Root = MakeRef<TSLDictionary>();
};

TEST_F(FilterSettingsTest, OnlyEnabledFiltersAreWrittenWithTheirSelection) {
  TEngine Engine(Rows);
  Engine.Colour.GetPropertyEntry(0).SetSelected(false); // the default special
  Engine.Colour.GetPropertyEntry(3).SetSelected(true);  // Blue
  Engine.Colour.GetPropertyEntry(2).SetSelected(true);  // Green
  Engine.Value.SetMaxLimit(4.0);
  // The array lists selections in entry order, not click order: Blue was picked first, yet
  // colour-2 comes before colour-3. The deselected special entry is absent.
  Engine.Manager.WriteToDict(*Root, "FilterSettings");

  const auto& Settings = *CheckedCast<TSLDictionary>(Root->GetObjWithName("FilterSettings"));
  ASSERT_EQ(Settings.GetCount(), 2);
  const auto& Colours = *CheckedCast<TSLArray>(Settings.GetObjWithName("Colour"));
  ASSERT_EQ(Colours.GetCount(), 2);
  EXPECT_EQ(Colours.GetStrAtIndex(0), "colour-2");
  EXPECT_EQ(Colours.GetStrAtIndex(1), "colour-3");
  const auto& Range = *CheckedCast<TSLDictionary>(Settings.GetObjWithName("Value"));
  // Only the side moved off the data's 1 to 5 range is stored, and the disabled Flag filter gets
  // no key at all.
  EXPECT_FALSE(Range.NameExists("Min"));
  EXPECT_DOUBLE_EQ(Range.GetFloatWithName("Max"), 4.0);
  EXPECT_FALSE(Settings.NameExists("Flag"));
}

TEST_F(FilterSettingsTest, ARangeBackAtItsFullWidthWritesNothing) {
  struct TCase {
    const char* Name;
    double Min;
    double Max;
    std::vector<std::string> Keys;
  };
  const TCase Cases[] = {
      {"full range", 1.0, 5.0, {}},
      {"wider than the range", -1.0, 7.0, {}},
      {"min only", 2.0, 5.0, {"Min"}},
      {"both", 2.0, 4.0, {"Min", "Max"}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TEngine Engine(Rows);
    // Narrowing first makes every case a change back from a limited state, so what is written
    // depends only on the final limits.
    Engine.Value.SetMinLimit(3.0);
    Engine.Value.SetMaxLimit(3.5);
    Engine.Value.SetMinLimit(Case.Min);
    Engine.Value.SetMaxLimit(Case.Max);
    const auto Stored = MakeRef<TSLDictionary>();
    Engine.Manager.WriteToDict(*Stored, "FilterSettings");
    const auto& Settings = *CheckedCast<TSLDictionary>(Stored->GetObjWithName("FilterSettings"));
    // A case with no expected keys must omit the Value entry altogether; -1 to 7 counts as full
    // width, just like 1 to 5.
    EXPECT_EQ(Settings.NameExists("Value"), !Case.Keys.empty());
    if (Settings.NameExists("Value")) {
      const auto& Range = *CheckedCast<TSLDictionary>(Settings.GetObjWithName("Value"));
      std::vector<std::string> Keys;
      for (int Index = 0; Index < Range.GetCount(); ++Index)
        Keys.push_back(Range.NameAtIndex(Index));
      EXPECT_EQ(Keys, Case.Keys);
    }
  }
}

TEST_F(FilterSettingsTest, SettingsSurviveARoundTrip) {
  TEngine Written(Rows);
  // The reader here starts from the same defaults, so entry 0 stays selected on both sides.
  Written.Colour.GetPropertyEntry(2).SetSelected(true); // Green, besides the default special
  Written.Value.SetMinLimit(2.0);
  Written.Value.SetMaxLimit(4.5);
  Written.Flag.GetPropertyEntry(0).SetSelected(true); // Yes
  Written.Manager.WriteToDict(*Root, "FilterSettings");

  TEngine Read(Rows);
  // This limit is set before reading and must be overwritten by the stored minimum.
  Read.Value.SetMinLimit(3.0);
  Read.Manager.ReadFromDict(*Root, "FilterSettings");
  EXPECT_EQ(Read.ColourSelection(), Written.ColourSelection());
  EXPECT_DOUBLE_EQ(Read.Value.GetMinLimit(), 2.0);
  EXPECT_DOUBLE_EQ(Read.Value.GetMaxLimit(), 4.5);
  EXPECT_TRUE(Read.Flag.GetPropertyEntry(0).IsSelected());
  EXPECT_EQ(PassingNames(Read.Manager), PassingNames(Written.Manager));
  // Colour passes A, B and D (bit 1 or Green), the range 2 to 4.5 keeps B, C and D, and Flag Yes
  // keeps A, C and D. Only D is in all three.
  EXPECT_EQ(PassingNames(Read.Manager), std::vector<std::string>{"D"});
}

TEST_F(FilterSettingsTest, StoredSettingsReplaceTheDefaults) {
  TEngine Written(Rows);
  Written.Colour.GetPropertyEntry(0).SetSelected(false);
  Written.Flag.GetPropertyEntry(1).SetSelected(true); // No
  Written.Manager.WriteToDict(*Root, "FilterSettings");

  TEngine Read(Rows);
  Read.Manager.ReadFromDict(*Root, "FilterSettings");
  // Having no stored colour selection replaces the reader's default special entry, so Colour has
  // nothing selected and is disabled. Flag No passes the two rows whose flag is false.
  EXPECT_FALSE(Read.Colour.IsEnabled());
  EXPECT_EQ(PassingNames(Read.Manager), (std::vector<std::string>{"B", "E"}));
}

TEST_F(FilterSettingsTest, WithoutStoredSettingsTheDefaultsReturn) {
  TEngine Engine(Rows);
  Engine.Colour.GetPropertyEntry(0).SetSelected(false);
  Engine.Value.SetMinLimit(3.0);
  // Root holds no "FilterSettings", so reading undoes both the deselection and the minimum.
  Engine.Manager.ReadFromDict(*Root, "FilterSettings");
  EXPECT_TRUE(Engine.Colour.GetPropertyEntry(0).IsSelected());
  EXPECT_FALSE(Engine.Value.IsEnabled());
  // Only the default special entry filters, passing A and D by bit 1.
  EXPECT_EQ(PassingNames(Engine.Manager), (std::vector<std::string>{"A", "D"}));
}

TEST_F(FilterSettingsTest, UnknownValuesAreIgnoredAndLimitsClampOnlyAgainstEachOther) {
  const auto Settings = MakeRef<TSLDictionary>();
  const auto Colours = MakeRef<TSLArray>();
  Colours->SetStrAtIndex(0, "colour-9");
  Colours->SetStrAtIndex(1, "colour-1");
  Settings->AddObject("Colour", Colours.Get());
  const auto Range = MakeRef<TSLDictionary>();
  Range->SetFloatWithName("Min", 9.0);
  Settings->AddObject("Value", Range.Get());
  Settings->SetStrWithName("NoSuchFilter", "x");
  Root->AddObject("FilterSettings", Settings.Get());

  TEngine Engine(Rows);
  Engine.Manager.ReadFromDict(*Root, "FilterSettings");
  // colour-9 matches no entry and is skipped, while colour-1 selects entry 1. The special entry
  // stays off because stored settings replace the defaults.
  EXPECT_EQ(Engine.ColourSelection(), (std::vector<bool>{false, true, false, false}));
  // A minimum above the whole range stops at the maximum limit.
  EXPECT_DOUBLE_EQ(Engine.Value.GetMinLimit(), 5.0);
  // Only A has colour 1, and its value 1 is below the clamped minimum of 5, so nothing passes.
  EXPECT_EQ(PassingNames(Engine.Manager), std::vector<std::string>{});
}

TEST_F(FilterSettingsTest, AValueOfTheWrongKindFails) {
  struct TCase {
    const char* Name;
    std::function<void(TSLDictionary&)> Fill;
  };
  // Each case breaks one level: the Colour selection, the Value range, or, when there is no Fill,
  // FilterSettings itself stored as an integer.
  const TCase Cases[] = {
      {"selection not an array", [](TSLDictionary& D) { D.SetStrWithName("Colour", "colour-1"); }},
      {"range not a dictionary", [](TSLDictionary& D) { D.SetFloatWithName("Value", 1.0); }},
      {"settings not a dictionary", nullptr},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const auto Stored = MakeRef<TSLDictionary>();
    if (Case.Fill) {
      const auto Settings = MakeRef<TSLDictionary>();
      Case.Fill(*Settings);
      Stored->AddObject("FilterSettings", Settings.Get());
    } else {
      Stored->SetIntWithName("FilterSettings", 1);
    }
    TEngine Engine(Rows);
    EXPECT_ERROR_MSG(Engine.Manager.ReadFromDict(*Stored, "FilterSettings"),
                     "Invalid class typecast");
    // A failed read must not leave the manager in its modifying state.
    EXPECT_FALSE(Engine.Manager.IsModifying());
  }
}

} // namespace
} // namespace strovia::test
