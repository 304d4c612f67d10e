/*
 * Tests the cooling manager, which loads cooling variants from script dictionaries and groups them
 * by interface name. It builds each variant's caption from the group and type captions of
 * reference tables. Variant builds one variant entry with the keys the loader requires, kTables
 * holds two groups and three types, and each Load adds to what earlier calls built. The tests
 * check which variant wins on repeated types and defaults, and how captions and ambient names are
 * composed. They also cover legacy-name lookup, the second-motor power limit, hint images from the
 * image manager and the error on a variant lacking a required key.
 */
#include "data/coolingmanager.h"
#include "datatestsupport.h"
#include "support/expect_error.h"

namespace strovia {
namespace {

using CoolingTest = testing::TNotationFixture;

// std::to_string prints doubles with six decimals, such as 2.000000, which the loader reads as the
// same value; Extra is placed before the closing bracket to add optional keys.
std::string Variant(const std::string& Interface, int Type, double ThermRes, int Default,
                    int Legacy, const std::string& Extra = "") {
  return "[D /CoolingInterface '" + Interface + "' /CoolingType " + std::to_string(Type) +
         " /ThermRes " + std::to_string(ThermRes) + " /ThermTimeConst 400.0 /DefaultCooling " +
         std::to_string(Default) + " /LegacyCoolingFlag " + std::to_string(Legacy) +
         " /AddFlangeMass 0.5 /Hint_Description 'hint' /Hint_ImgId 0 /MotConstAtTCalc2nd 0.0"
         " /MotPowCoupFact 0.5 /MotPowCoupFact2nd 0.0 /MotTempMax2nd 100.0 /ThermRes2nd 4.0" +
         Extra + "]";
}

const char* const kTables = "/RefCoolingGroup [A [D /RefId 1 /Caption 'Flange'] [D /RefId 2 "
                            "/Caption 'Fan' /AmbName 'Air'] ]"
                            " /RefCoolingType [A [D /RefId 1 /Caption 'Steel plate' /GroupId 1] [D "
                            "/RefId 2 /Caption 'Alu plate' /GroupId 1]"
                            " [D /RefId 3 /Caption '2 m/s' /GroupId 2] ]";

// In A, type 1 appears twice and the first variant, with ThermRes 2.0, is kept. Several variants
// set DefaultCooling 1, and the last of those kept, type 3, becomes the default. B marks none and
// falls back to its first variant.
TEST_F(CoolingTest, InterfacesCollectVariantsFirstTypeWinsLastDefaultWins) {
  TImageManager Images;
  TCoolingManager Cooling(Images);
  Cooling.Load(
      *Dict(std::string("[D ") + kTables + " /CoolingData [A " + Variant("A", 1, 2.0, 0, 1) +
            Variant("A", 2, 1.5, 1, 0) + Variant("A", 1, 9.0, 1, 2) + Variant("A", 3, 1.0, 1, 2) +
            Variant("B", 2, 3.0, 0, 0) +
            Variant("B", 3, 2.5, 0, 3, " /CoolingNote 'n' /CoolingNoteHint 'nh'") + " ] ]"));
  ASSERT_EQ(Cooling.GetInterfaceCount(), 2);
  const TCoolingInterface* A = Cooling.GetInterfaceWithName("A");
  const TCoolingInterface* B = Cooling.GetInterfaceWithName("B");
  ASSERT_NE(A, nullptr);
  ASSERT_NE(B, nullptr);
  // Interface names are matched case-sensitively.
  EXPECT_EQ(Cooling.GetInterfaceWithName("a"), nullptr);
  EXPECT_EQ(Cooling.GetInterfaceAtIndex(1), B);
  // The repeated type 1 is dropped although it is marked default.
  ASSERT_EQ(A->GetCount(), 3);
  EXPECT_EQ(A->GetCoolingWithType(1)->GetThermRes(), 2.0);
  EXPECT_EQ(A->GetDefaultCooling(), A->GetCoolingWithType(3));
  EXPECT_EQ(B->GetDefaultCooling(), B->GetCoolingAtIndex(0));
  EXPECT_EQ(A->GetCoolingWithType(4), nullptr);
  // Captions join group and type caption with " @ ": type 2 belongs to group 1, Flange, giving
  // "Flange @ Alu plate".
  EXPECT_EQ(A->GetCoolingWithType(2)->GetCaption(), "Flange @ Alu plate");
  EXPECT_EQ(A->GetCoolingWithType(3)->GetCoolingGroup()->GetAmbName(), "Air");
  // Group 1 has no AmbName and reports "Ambient", while group 2 gives its own "Air".
  EXPECT_EQ(A->GetCoolingWithType(1)->GetCoolingGroup()->GetAmbName(), "Ambient");
  EXPECT_EQ(B->GetCoolingWithType(3)->GetNoteText(), "n");
  // Only B's type 3 carries CoolingNote keys, so type 2's hint is empty.
  EXPECT_EQ(B->GetCoolingWithType(2)->GetNoteHint(), "");
  EXPECT_EQ(Cooling.GetCoolingCaption(3), "Fan @ 2 m/s");
  // An unknown type id yields the same placeholder for both halves of the caption.
  EXPECT_EQ(Cooling.GetCoolingCaption(9), "Undefinied @ Undefinied");

  // As the data shows, "Flange" finds the variant with LegacyCoolingFlag 1, "Fan" flag 2 and
  // "Compair" flag 3. "Fluid" finds none here, and names match case-sensitively.
  EXPECT_EQ(A->GetLegacyCooling("Flange"), A->GetCoolingWithType(1));
  EXPECT_EQ(A->GetLegacyCooling("Fan"), A->GetCoolingWithType(3));
  EXPECT_EQ(B->GetLegacyCooling("Compair"), B->GetCoolingWithType(3));
  EXPECT_EQ(B->GetLegacyCooling("Fluid"), nullptr);
  EXPECT_EQ(A->GetLegacyCooling("fan"), nullptr);

  // min((100 - 25) / (2 * 0.5), (100 - 25) / 4)
  EXPECT_DOUBLE_EQ(A->GetCoolingWithType(1)->CalcMax2ndMotorPower(25, 100), 18.75);
}

// A second Load adds type 5 and a variant to A. Its own entry for type 1 does not replace the one
// loaded first, so type 1 keeps "Steel plate".
TEST_F(CoolingTest, LaterFilesExtendInterfacesAndTables) {
  TImageManager Images;
  Images.ReadFromArray(*Array("[A [D /RefId 4 /Image 'GIF8'] ]"));
  TCoolingManager Cooling(Images);
  Cooling.Load(*Dict(std::string("[D ") + kTables + " /CoolingData [A " +
                     Variant("A", 1, 2.0, 0, 0) + " ] ]"));
  Cooling.Load(*Dict("[D /RefCoolingType [A [D /RefId 1 /Caption 'other'] [D /RefId 5 /Caption "
                     "'Water' /GroupId 2] ]"
                     " /CoolingData [A " +
                     Variant("A", 5, 0.5, 0, 4, "") + " ] ]"));
  const TCoolingInterface* A = Cooling.GetInterfaceWithName("A");
  ASSERT_EQ(A->GetCount(), 2);
  EXPECT_EQ(A->GetCoolingWithType(1)->GetCaption(), "Flange @ Steel plate");
  EXPECT_EQ(A->GetCoolingWithType(5)->GetCaption(), "Fan @ Water");
  // Neither variant of A is marked default, so the first one added is the default.
  EXPECT_EQ(A->GetDefaultCooling(), A->GetCoolingWithType(1));

  std::string WithHint = Variant("C", 1, 2.0, 0, 0);
  // 13 is the length of "/Hint_ImgId 0", so the whole key and value are swapped for one naming
  // image RefId 4.
  WithHint.replace(WithHint.find("/Hint_ImgId 0"), 13, "/Hint_ImgId 4");
  Cooling.Load(*Dict("[D /CoolingData [A " + WithHint + " ] ]"));
  // The hint image is the same entry the image manager returns for id 4.
  EXPECT_EQ(Cooling.GetInterfaceWithName("C")->GetCoolingAtIndex(0)->GetHintImage(),
            Images.GetRefEntry(4));

  // A variant with only an interface and a type fails with the dictionary's missing-key message
  // naming ThermRes.
  EXPECT_ERROR_MSG(
      Cooling.Load(*Dict("[D /CoolingData [A [D /CoolingInterface 'D' /CoolingType 1] ] ]")),
      "TSLDictionary error: no object named ThermRes");
}

} // namespace
} // namespace strovia
