/*
 * Tests how storage IDs are handed out by name: IDs start at 1, a name already held gets its own
 * ID back, a destroyed ID goes to the next new name, and bad or stale IDs raise errors in
 * DestroyStorageID and GetIDInfo.
 */
#include "script/storageidmanager.h"

#include "support/expect_error.h"

#include <gtest/gtest.h>

namespace strovia {
namespace {

TEST(StorageIDManagerTest, IDsAreStablePerNameAndSlotsAreReused) {
  TStorageIDManager M;
  const auto A = M.CreateStorageID("/x/a.dat", nullptr);
  const auto B = M.CreateStorageID("/x/b.dat", nullptr);
  EXPECT_EQ(A, 1);
  EXPECT_EQ(B, 2);
  // Same name, same ID; no new slot is used.
  EXPECT_EQ(M.CreateStorageID("/x/a.dat", nullptr), A);
  // Names are compared with their exact spelling.
  EXPECT_EQ(M.CreateStorageID("/x/A.dat", nullptr), 3);

  int ID = 0;
  EXPECT_TRUE(M.NameExist("/x/b.dat", ID));
  EXPECT_EQ(ID, 2);
  EXPECT_FALSE(M.NameExist("/x/c.dat", ID));
  // A miss also sets the out ID to -1.
  EXPECT_EQ(ID, -1);

  M.DestroyStorageID(A);
  // The freed ID 1 is reused before a new 4 is handed out, and now carries the new name.
  EXPECT_EQ(M.CreateStorageID("/x/c.dat", nullptr), A);
  EXPECT_EQ(M.GetIDInfo(A).Name, "/x/c.dat");
}

TEST(StorageIDManagerTest, Errors) {
  TStorageIDManager M;
  M.CreateStorageID("one", nullptr);
  M.CreateStorageID("two", nullptr);
  M.DestroyStorageID(2);
  EXPECT_ERROR_MSG(M.DestroyStorageID(0),
                   "TStorageIDManager.DestroyStorageID: StorageID 0 is not a valid ID");
  EXPECT_ERROR_MSG(M.DestroyStorageID(3),
                   "TStorageIDManager.DestroyStorageID: StorageID 3 does not exist");
  EXPECT_ERROR_MSG(M.DestroyStorageID(2),
                   "TStorageIDManager.DestroyStorageID: StorageID 2 was already deleted");
  EXPECT_ERROR_MSG(M.GetIDInfo(3), "TStorageIDManager.GetIDInfo: ID 3 does not exist");
  EXPECT_ERROR_MSG(M.GetIDInfo(2), "TStorageIDManager.GetIDInfo: ID 2 was deleted");
  // GetIDInfo reports 0 as missing rather than invalid.
  EXPECT_ERROR_MSG(M.GetIDInfo(0), "TStorageIDManager.GetIDInfo: ID 0 does not exist");
}

} // namespace
} // namespace strovia
