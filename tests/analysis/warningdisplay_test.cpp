/*
 * Tests the warning display against a fake warning source. Update counts the active messages per
 * severity and from those counts builds the summary text and image id, the status panel text and
 * image, and whether the message list is shown. FormatWarningSummary builds the summary from the
 * error, warning and note counts, in that order. Each test changes the fake's fields and then
 * calls Update to see the effect.
 */
#include "analysis/warningdisplay.h"
#include "fakewarningsource.h"

#include <gtest/gtest.h>

namespace strovia {
namespace {

using test::TFakeWarningSource;

// Severities with a zero count are left out, and a plural gets an s: {1, 2, 0} gives '1 Error' and
// '2 Warnings', joined as '1 Error, 2 Warnings'. The image id follows the most severe nonzero
// count: 16 with any error, else 15 with any warning, else 31.
TEST(WarningSummary, CountsSeveritiesMostSevereFirst) {
  const struct {
    std::array<int, WarningTypeCount> Counts; // errors, warnings, notes
    const char* Text;
    int ImageId;
  } Cases[] = {
      {{0, 0, 0}, "OK - no messages", 31},
      {{1, 0, 0}, "1 Error", 16},
      {{2, 0, 0}, "2 Errors", 16},
      {{0, 1, 0}, "1 Warning", 15},
      {{0, 2, 0}, "2 Warnings", 15},
      {{1, 2, 0}, "1 Error, 2 Warnings", 16},
      {{0, 1, 1}, "1 Warning, 1 Note", 15},
      {{3, 0, 2}, "3 Errors, 2 Notes", 16},
      {{1, 1, 1}, "1 Error, 1 Warning, 1 Note", 16},
      // Notes alone are no reason for concern.
      {{0, 0, 1}, "OK - 1 Note", 31},
      {{0, 0, 2}, "OK - 2 Notes", 31},
  };
  for (const auto& Case : Cases) {
    const TWarningSummary Summary = FormatWarningSummary(Case.Counts);
    EXPECT_EQ(Summary.Text, Case.Text);
    EXPECT_EQ(Summary.ImageId, Case.ImageId) << Case.Text;
  }
}

// In the trigger table, stroke and speed jump are errors, force is a warning and the mechanical
// acceleration flag is a note, hence 2, 1 and 1 for a total of 4.
TEST(WarningDisplay, UpdateCountsPerSeverityAndSummarises) {
  TFakeWarningSource Source;
  Source.Flags = {TWarnFlag::wfStroke, TWarnFlag::wfConstraints, TWarnFlag::wfForce,
                  TWarnFlag::wfAccelMech};
  TWarningDisplay Display(Source, {});
  Display.Update();
  EXPECT_EQ(Display.GetWarningCount(wtError), 2);
  EXPECT_EQ(Display.GetWarningCount(wtWarning), 1);
  EXPECT_EQ(Display.GetWarningCount(wtHint), 1);
  EXPECT_EQ(Display.GetTotalWarningCount(), 4);
  EXPECT_EQ(Display.GetWarningSummary(), "2 Errors, 1 Warning, 1 Note");
  EXPECT_EQ(Display.GetWarningSummaryImageId(), 16);

  // Counters start from zero on every update.
  Source.Flags = {TWarnFlag::wfForce};
  Display.Update();
  EXPECT_EQ(Display.GetWarningCount(wtError), 0);
  EXPECT_EQ(Display.GetWarningCount(wtWarning), 1);
  EXPECT_EQ(Display.GetWarningCount(wtHint), 0);
  EXPECT_EQ(Display.GetTotalWarningCount(), 1);
  EXPECT_EQ(Display.GetWarningSummary(), "1 Warning");
  EXPECT_EQ(Display.GetWarningSummaryImageId(), 15);
}

// The acceleration flag note plus the drive current note make two notes. The summary reads notes
// alone as OK, while the status panel still reports a warning, so the two outputs follow different
// rules.
TEST(WarningDisplay, NotesOnlyReadOkButTheStatusPanelStillWarns) {
  TFakeWarningSource Source;
  Source.Flags = {TWarnFlag::wfAccelMech};
  Source.DriveCurrentCapability = true;
  TWarningDisplay Display(Source, {});
  Display.Update();
  EXPECT_EQ(Display.GetWarningSummary(), "OK - 2 Notes");
  EXPECT_EQ(Display.GetWarningSummaryImageId(), OkImageId);
  EXPECT_EQ(Display.GetStatusPanelText(), "Warning");
  EXPECT_EQ(Display.GetStatusPanelImageId(), 15);
}

TEST(WarningDisplay, WithoutMessagesEverythingReadsOk) {
  TFakeWarningSource Source;
  TWarningDisplay Display(Source, {});
  Display.Update();
  EXPECT_EQ(Display.GetTotalWarningCount(), 0);
  EXPECT_EQ(Display.GetWarningSummary(), "OK - no messages");
  EXPECT_EQ(Display.GetWarningSummaryImageId(), OkImageId);
  EXPECT_EQ(Display.GetStatusPanelText(), "OK");
  EXPECT_EQ(Display.GetStatusPanelImageId(), OkImageId);
}

// The list appears when messages go from none to some. It stays hidden if the user hid it while
// messages remain, and it is hidden again once none are left.
TEST(WarningDisplay, ListAppearsWithFirstMessagesAndKeepsTheUsersChoice) {
  TFakeWarningSource Source;
  TWarningDisplay Display(Source, {});
  Display.Update();
  EXPECT_FALSE(Display.GetWarningDisplayVisible());
  Display.Toggle(); // nothing to show: the toggle is refused
  EXPECT_FALSE(Display.GetWarningDisplayVisible());

  Source.Flags = {TWarnFlag::wfForce};
  Display.Update();
  EXPECT_TRUE(Display.GetWarningDisplayVisible());

  Display.Toggle();
  EXPECT_FALSE(Display.GetWarningDisplayVisible());
  // More messages do not override the user who hid the list.
  Source.Flags.Include(TWarnFlag::wfTemp2);
  Display.Update();
  EXPECT_FALSE(Display.GetWarningDisplayVisible());
  Display.Toggle();
  EXPECT_TRUE(Display.GetWarningDisplayVisible());

  // No message left hides the list; the next message shows it again.
  Source.Flags.Clear();
  Display.Update();
  EXPECT_FALSE(Display.GetWarningDisplayVisible());
  // A condition that is not a flag counts as a message too and shows the list again.
  Source.DriveNotSupported = true;
  Display.Update();
  EXPECT_TRUE(Display.GetWarningDisplayVisible());
}

} // namespace
} // namespace strovia
