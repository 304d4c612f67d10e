/*
 * Checks that the stopwatch logs its clock resolution when built, and for each timed span logs the
 * elapsed milliseconds with six decimals followed by the label, through an optional log callback.
 */
#include "selection/performance.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace strovia::test {
namespace {

TEST(PerformanceTest, LogsTheClockAndEachTiming) {
  std::vector<std::string> Log;
  TPerformance Stopwatch([&](const std::string& AText) { Log.push_back(AText); });
  ASSERT_EQ(Log.size(), 1u);
  EXPECT_TRUE(
      std::regex_match(Log[0], std::regex(R"(Milliseconds per Tick: \d(\.\d+)?(e[-+]\d+)?)")))
      << Log[0];

  Stopwatch.StartTimer();
  // StopTimerAndLogMessage returns the elapsed milliseconds it logs.
  const double Milliseconds = Stopwatch.StopTimerAndLogMessage("UpdateExtendedStroke");
  EXPECT_GE(Milliseconds, 0);
  ASSERT_EQ(Log.size(), 2u);
  EXPECT_TRUE(std::regex_match(Log[1], std::regex(R"(\d+\.\d{6} ms - UpdateExtendedStroke)")))
      << Log[1];

  // Without a log function the messages are dropped.
  TPerformance Silent;
  Silent.StartTimer();
  EXPECT_GE(Silent.StopTimerAndLogMessage("nothing"), 0);
}

} // namespace
} // namespace strovia::test
