/*
 * Checks that --version prints the program name and version with exit code 0, and that a missing
 * or unknown command exits with code 1.
 */
#include "support/run_cli.h"

#include <gtest/gtest.h>

namespace strovia::testing {
namespace {

TEST(CliTest, VersionAndUsageErrors) {
  const auto Version = RunCli({"--version"});
  EXPECT_EQ(Version.ExitCode, 0);
  EXPECT_EQ(Version.Out, "strovia-cli 1.11.1\n");

  const auto NoCommand = RunCli({});
  EXPECT_EQ(NoCommand.ExitCode, 1);
  EXPECT_FALSE(NoCommand.Err.empty());

  const auto Unknown = RunCli({"frobnicate"});
  EXPECT_EQ(Unknown.ExitCode, 1);
}

} // namespace
} // namespace strovia::testing
