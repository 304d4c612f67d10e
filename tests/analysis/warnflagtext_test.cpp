/*
 * Checks the text form of warning flags. Each single flag maps to its own letter. A set of flags
 * becomes those letters joined by a comma and a blank, always in flag order rather than insertion
 * order. An empty set gives an empty string.
 */
#include "analysis/warnflagtext.h"

#include <gtest/gtest.h>

namespace strovia {
namespace {

// The letters are not always the initial of the flag name (Temp1 gives O, Constraints gives J), so
// every pair is listed. On failure the flag's integer value is streamed to name the case.
TEST(WarnFlagText, EveryFlagHasItsLetter) {
  const struct {
    TWarnFlag Flag;
    const char* Letter;
  } Cases[] = {
      {TWarnFlag::wfStroke, "S"},        {TWarnFlag::wfForce, "F"},
      {TWarnFlag::wfAcceleration, "Ar"}, {TWarnFlag::wfTemp1, "O"},
      {TWarnFlag::wfTemp2, "T"},         {TWarnFlag::wfDrive, "D"},
      {TWarnFlag::wfRegeneration, "R"},  {TWarnFlag::wfConstraints, "J"},
      {TWarnFlag::wfVelocity, "V"},      {TWarnFlag::wfEndPos, "E"},
      {TWarnFlag::wfAccelMech, "A"},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(GetWarnFlagLetter(Case.Flag), Case.Letter) << static_cast<int>(Case.Flag);
}

TEST(WarnFlagText, SetIsJoinedInFlagOrder) {
  const struct {
    TWarnFlagSet Flags;
    const char* Text;
  } Cases[] = {
      {{}, ""},
      {{TWarnFlag::wfDrive}, "D"},
      // Inserted out of order: the text follows the flag order, not the call order.
      {{TWarnFlag::wfAccelMech, TWarnFlag::wfStroke, TWarnFlag::wfAcceleration}, "S, Ar, A"},
      {{TWarnFlag::wfStroke, TWarnFlag::wfForce, TWarnFlag::wfAcceleration, TWarnFlag::wfTemp1,
        TWarnFlag::wfTemp2, TWarnFlag::wfDrive, TWarnFlag::wfRegeneration, TWarnFlag::wfConstraints,
        TWarnFlag::wfVelocity, TWarnFlag::wfEndPos, TWarnFlag::wfAccelMech},
       "S, F, Ar, O, T, D, R, J, V, E, A"},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(GetWarnFlagText(Case.Flags), Case.Text);
}

} // namespace
} // namespace strovia
