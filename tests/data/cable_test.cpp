/*
 * Tests how TCabDataManager reads cable records from catalogue arrays: the cable resistance for a
 * given length and phase count, and name prefixes. It also checks duplicate names, where the first
 * record is kept and the user groups are merged, and that a record missing a key is rejected. The
 * last test loads the cable sections of the shipped catalogue files and checks that every length
 * resistance lies in a fixed band.
 */
#include "catalog_fixture.h"
#include "data/cabdatamanager.h"
#include "data/productstatus.h"
#include "support/expect_error.h"

#include <gtest/gtest.h>

namespace strovia {
namespace {

TEST(Cable, ResistanceDoublesForTwoPhases) {
  test::TCatalogText Text;
  TCabDataManager Cables;
  Cables.ReadFromArray(*Text.Array("[A [D /CabName 'C1' /CabNameExt 'Cable one' /CabLenRes 0.05 ] ]"), "", 0);
  const TCableData& C = *Cables.GetCable("C1");
  // With 0.05 per metre and 10 m, two phases give 0.05 × 10 × 2 = 1.0 and three phases give 0.5. A
  // length of zero gives 0.
  EXPECT_DOUBLE_EQ(C.CalcCabRes(10, 2), 1.0);
  EXPECT_DOUBLE_EQ(C.CalcCabRes(10, 3), 0.5);
  EXPECT_DOUBLE_EQ(C.CalcCabRes(0, 2), 0.0);
  // A record without CabProdStatus has status 0.
  EXPECT_EQ(C.GetProductStatus(), 0);
  EXPECT_EQ(C.GetCabNameExt(), "Cable one");
}

TEST(Cable, PrefixDuplicatesAndGroups) {
  test::TCatalogText Text;
  TCabDataManager Cables;
  const std::string Two = "[A [D /CabName 'C1' /CabNameExt 'a' /CabLenRes 0.01 /CabProdStatus 8 ] "
                          "[D /CabName 'C2' /CabNameExt 'b' /CabLenRes 0.02 ] ]";
  // The third argument is the user group index for every cable in that read. The "P-" prefix makes
  // the second read's names distinct.
  Cables.ReadFromArray(*Text.Array(Two), "", 1);
  Cables.ReadFromArray(*Text.Array(Two), "P-", 2);
  // C1 appears again. The count stays at 4, the first record's text and status are kept, and only
  // group 3 is added to its groups.
  Cables.ReadFromArray(*Text.Array("[A [D /CabName 'C1' /CabNameExt 'new' /CabLenRes 0.5 ] ]"), "", 3);
  ASSERT_EQ(Cables.GetCount(), 4);
  EXPECT_EQ(Cables.GetDefaultCable()->GetCabName(), "C1");
  // Cables keep their read order, so index 2 is the first prefixed cable, and index 4 is past the
  // end and gives null.
  EXPECT_EQ(Cables.GetCableAtIndex(2)->GetCabName(), "P-C1");
  EXPECT_EQ(Cables.GetCableAtIndex(4), nullptr);
  const TCableData& C1 = *Cables.GetCable("C1");
  EXPECT_EQ(C1.GetCabNameExt(), "a");
  EXPECT_EQ(C1.GetProductStatus(), psNoMoreAvail);
  EXPECT_EQ(C1.GetUserGroups(), test::Groups({1, 3}));
  EXPECT_EQ(Cables.GetCable("P-C2")->GetUserGroups(), test::Groups({2}));
  EXPECT_EQ(TCabDataManager().GetDefaultCable(), nullptr);
}

TEST(Cable, MissingKey) {
  test::TCatalogText Text;
  TCabDataManager Cables;
  // The record lacks CabNameExt. The read throws and adds nothing, so the count stays 0.
  EXPECT_THROW(Cables.ReadFromArray(*Text.Array("[A [D /CabName 'C1' /CabLenRes 0.05 ] ]"), "", 0), EStroviaError);
  EXPECT_EQ(Cables.GetCount(), 0);
}

} // namespace
} // namespace strovia

namespace strovia {
namespace {

TEST(ShippedCatalogue, CablesHaveCopperResistances) {
  test::TCatalogText Text;
  TCabDataManager Cables;
  for (const char* File : {"DEFAULT.DAT", "Kavrel_Hygienic.dat"}) {
    TRef<TSLDictionary> Root = Text.ShippedFile(File);
    // Each file has its own optional CabNamePrefix, which is applied to that file's cables.
    Cables.ReadFromArray(*CheckedCast<TSLArray>(Root->GetObjWithName("CableData")),
                         Root->NameExists("CabNamePrefix") ? Root->GetStrWithName("CabNamePrefix") : "", 0);
  }
  ASSERT_GT(Cables.GetCount(), 0);
  for (int I = 0; I < Cables.GetCount(); ++I) {
    const TCableData& C = *Cables.GetCableAtIndex(I);
    EXPECT_GE(C.GetCabLenRes(), 0.007) << C.GetCabName();
    EXPECT_LE(C.GetCabLenRes(), 0.035) << C.GetCabName();
  }
}

} // namespace
} // namespace strovia
