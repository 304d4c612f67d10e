/*
 * Tests reading and writing the update settings kept under the Update key of a settings
 * dictionary, and the trigger that decides when an automatic check runs. The fixture converts
 * dictionary text to a TSLDictionary and back through a TStorageManager, so cases can be written
 * as text. Settings are compared as whole TUpdateSettings values: last check date, the switch that
 * turns automatic checks off, and whether an update is available.
 */
#include "exchange/updatesettings.h"
#include "script/error.h"
#include "script/sldictionary.h"
#include "script/storagemanager.h"
#include "support/expect_error.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace strovia {
namespace {

class UpdateSettingsTest : public ::testing::Test {
protected:
  TRef<TSLDictionary> Decode(const std::string& AText) {
    return TRef<TSLDictionary>(
        CheckedCast<TSLDictionary>(Storage.DecodeStringToObject(AText).Get()));
  }
  std::string Encode(TSLDictionary& ADict) { return Storage.EncodeObjectToString(&ADict); }

  TStorageManager Storage;
};

// Start differs from the defaults in each field, so every key that is read visibly changes it.
// Missing keys, or a missing or empty Update dictionary, leave fields as they were, but an empty
// date string is a value and overwrites.
TEST_F(UpdateSettingsTest, ReadsOnlyTheKeysThatArePresent) {
  struct TCase {
    const char* Text;
    TUpdateSettings Expected;
  };
  const TUpdateSettings Start{"2020-01-01", false, true};
  const std::vector<TCase> Cases = {
      {"[D ]", Start},
      {"[D /Update [D ] ]", Start},
      {"[D /Update [D /LastCheckDate '2024-12-12' ] ]", {"2024-12-12", false, true}},
      {"[D /Update [D /NoAutoUpdateCheck #1 ] ]", {"2020-01-01", true, true}},
      {"[D /Update [D /UpdateIsAvailable #0 /LastCheckDate '' ] ]", {"", false, false}},
      {"[D /Update [D /LastCheckDate '2024-12-12' /NoAutoUpdateCheck #1 /UpdateIsAvailable #0 ] ]",
       {"2024-12-12", true, false}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    TUpdateSettings Settings = Start;
    ReadUpdateSettings(*Decode(Case.Text), Settings);
    EXPECT_EQ(Settings, Case.Expected);
  }
}

// Reading throws on a value of the wrong kind, whether it is the Update entry itself or one key
// inside it. Every field stays unchanged, even one whose valid key comes before the bad one.
TEST_F(UpdateSettingsTest, AValueOfTheWrongKindChangesNothing) {
  const TUpdateSettings Start{"2020-01-01", false, false};
  for (const char* Text :
       {"[D /Update 'off' ]",
        "[D /Update [D /LastCheckDate '2024-12-12' /NoAutoUpdateCheck 'yes' ] ]"}) {
    SCOPED_TRACE(Text);
    TUpdateSettings Settings = Start;
    EXPECT_THROW(ReadUpdateSettings(*Decode(Text), Settings), EStroviaError);
    EXPECT_EQ(Settings, Start);
  }
}

// Writing defaults into an empty dictionary creates all three keys; both sides are compared as
// encoded text.
TEST_F(UpdateSettingsTest, WritesAllThreeKeysAndKeepsOthers) {
  const auto Fresh = MakeRef<TSLDictionary>();
  WriteUpdateSettings(*Fresh, {});
  EXPECT_EQ(Encode(*Fresh), Encode(*Decode("[D /Update [D /LastCheckDate '' /NoAutoUpdateCheck #0 "
                                           "/UpdateIsAvailable #0 ] ]")));

  // Keys other than the three survive a write, both inside Update and beside it.
  const auto Existing = Decode("[D /Other 1 /Update [D /Future 'kept' /NoAutoUpdateCheck #0 ] ]");
  const TUpdateSettings Written{"2024-12-12", true, true};
  WriteUpdateSettings(*Existing, Written);
  TUpdateSettings Read;
  ReadUpdateSettings(*Existing, Read);
  EXPECT_EQ(Read, Written);
  const auto& Update = *CheckedCast<TSLDictionary>(Existing->GetObjWithName("Update"));
  EXPECT_EQ(Update.GetStrWithName("Future"), "kept");
  EXPECT_EQ(Existing->GetIntWithName("Other"), 1);

  // A damaged entry of another kind is replaced, not kept beside.
  const auto Damaged = Decode("[D /Update 'off' ]");
  // The read that follows would throw if the string were still there, as the previous test shows.
  WriteUpdateSettings(*Damaged, Written);
  ReadUpdateSettings(*Damaged, Read);
  EXPECT_EQ(Read, Written);
}

// Ticked ten times, the trigger can report a check as due only on the third tick, index 2. It does
// so only when checks are on and the stored date is not today's; an empty date counts as never
// checked.
TEST(UpdateTriggerTest, ChecksOnceAtTheThirdTickUnlessSwitchedOffOrDoneToday) {
  struct TCase {
    const char* Name;
    TUpdateSettings Settings;
    bool Due;
  };
  const std::vector<TCase> Cases = {
      {"first start", {"", false, false}, true},
      {"checked yesterday", {"2024-12-11", false, false}, true},
      {"checked today", {"2024-12-12", false, false}, false},
      {"switched off", {"", true, false}, false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // The date source is passed in, so today is fixed for the test.
    TUpdateTrigger Trigger([] { return std::string("2024-12-12"); });
    std::vector<bool> Ticks;
    for (int Second = 0; Second < 10; ++Second)
      Ticks.push_back(Trigger.Tick(Case.Settings));
    std::vector<bool> Expected(10, false);
    Expected[2] = Case.Due;
    EXPECT_EQ(Ticks, Expected);
  }
}

// The date source is not called on the first two ticks, so the date in force at the third tick is
// the one compared. Here that date is a day after the stored one, so the check is due.
TEST(UpdateTriggerTest, TheDateIsTakenAtTheThirdTick) {
  // The program starts just before midnight after a check the same day.
  int Calls = 0;
  TUpdateTrigger Trigger([&Calls] {
    ++Calls;
    return std::string("2024-12-13");
  });
  const TUpdateSettings Settings{"2024-12-12", false, false};
  EXPECT_FALSE(Trigger.Tick(Settings));
  EXPECT_FALSE(Trigger.Tick(Settings));
  EXPECT_EQ(Calls, 0);
  EXPECT_TRUE(Trigger.Tick(Settings));
  EXPECT_EQ(Calls, 1);
}

// Only the shape of the date is checked, since the real date varies.
TEST(UpdateTriggerTest, TodayIsAnIsoDate) {
  EXPECT_TRUE(std::regex_match(TodayIsoDate(), std::regex(R"(\d{4}-\d{2}-\d{2})")));
}

} // namespace
} // namespace strovia
