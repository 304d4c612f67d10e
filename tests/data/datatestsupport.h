/*
 * Base fixture that turns notation text into storage objects through its own TStorageManager,
 * casting the result to a dictionary or an array as asked.
 */
#pragma once

#include "script/refobjmanager.h"
#include "script/slarray.h"
#include "script/sldictionary.h"
#include "script/storagemanager.h"

#include <gtest/gtest.h>
#include <string>

namespace strovia::testing {

// Decodes catalogue fixtures written in the text notation.
class TNotationFixture : public ::testing::Test {
protected:
  // Purges the autorelease pool after each test, so decoded objects do not carry over into the
  // next one.
  void TearDown() override { PurgeAutoReleasePool(); }
  TRef<TSLObject> Decode(const std::string& Text) { return Storage.DecodeStringToObject(Text); }
  TRef<TSLDictionary> Dict(const std::string& Text) { return RefCast<TSLDictionary>(Decode(Text)); }
  TRef<TSLArray> Array(const std::string& Text) { return RefCast<TSLArray>(Decode(Text)); }
  TStorageManager Storage;
};

} // namespace strovia::testing
