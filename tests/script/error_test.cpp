/*
 * Checks that RaiseError throws, and that the EStroviaError it throws reports exactly the message
 * it was given.
 */
#include "script/error.h"

#include <gtest/gtest.h>

namespace strovia {
namespace {

TEST(ErrorTest, RaiseErrorCarriesTheMessageUnchanged) {
  try {
    RaiseError("Update Counter Error");
    FAIL() << "RaiseError returned";
  } catch (const EStroviaError& E) {
    EXPECT_STREQ(E.what(), "Update Counter Error");
  }
}

} // namespace
} // namespace strovia
