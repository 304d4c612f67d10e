/*
 * Tests the Levitor data layer: force characteristics with their switch zones, characteristic
 * point offsets, the family/stroke tree and kit grouping. Each test builds Levitor records as
 * notation strings and reads them into a TLvtDataManager. That manager resolves each family
 * against the reference entries loaded in SetUp, and the tree and kit managers are then built on
 * top of it. The family entries must be read before any Levitor record, because the switch
 * distance and the captions come from the family.
 */
#include "data/layoutdatamanager.h"
#include "data/lvtdatamanager.h"
#include "data/lvtkitmanager.h"
#include "data/lvttreemanager.h"
#include "datatestsupport.h"

#include <cmath>

namespace strovia {
namespace {

// Builds one Levitor record in which only the name, family, stroke, property flags and force vary.
// The zones stay fixed: the front zone runs from -0.118 to -0.006, the back zone from 0.006 to
// 0.118, and the expectations below read them as positive and negative force respectively.
std::string Levitor(const std::string& Name, int Family, double Stroke, int Flags = 0,
                    double Force = 30) {
  return "[D /Lvt_Name '" + Name + "' /Lvt_Family " + std::to_string(Family) + " /Lvt_PropFlags " +
         std::to_string(Flags) +
         " /Lvt_StName 'st' /Lvt_SdName 'sd' /Lvt_StMass 0.4 /Lvt_SdMass 0.3 /Lvt_StDiam 0.04 "
         "/Lvt_SdDiam 0.02"
         " /Lvt_StLen 0.16 /Lvt_SdLen 0.27 /Lvt_Force " +
         std::to_string(Force) + " /Lvt_FricForceMax 3.0 /Lvt_Stroke " + std::to_string(Stroke) +
         " /Lvt_ZeroPos 0.05 /Lvt_ZeroPosRev 0.06 /Lvt_PosSdActFrontIn -0.118 "
         "/Lvt_PosSdActFrontOut -0.006"
         " /Lvt_PosSdActBackIn 0.006 /Lvt_PosSdActBackOut 0.118]";
}

class LvtTest : public testing::TNotationFixture {
protected:
  void SetUp() override {
    // The two families are listed against their SortId order (RefId 2 with sort 20 comes first),
    // so the tree test can show that sorting goes by SortId. Family 1 has a 0.012 switch distance,
    // which gives the switch half-width H = 0.006 used throughout.
    Families.ReadFromArray(*Array(
        "[A [D /RefId 2 /SortId 20 /Caption 'KLV40' /LvtForceSwitchDist 0.024 /LvtForceSwitch_C1 "
        "1.0"
        " /LvtForceSwitch_C3 0.1 /LvtForceSwitch_C5 0.01 /LvtForceSwitch_C7 0.0]"
        " [D /RefId 1 /SortId 10 /Caption 'KLV20' /LvtForceSwitchDist 0.012 /LvtForceSwitch_C1 1.0"
        " /LvtForceSwitch_C3 0.1 /LvtForceSwitch_C5 0.01 /LvtForceSwitch_C7 0.0] ]"));
  }
  TReferenceManager<TLvtFamilyReferenceEntry> Families;
  TImageManager Images;
  TLayoutDataManager Layouts{Images};
  // Levitors is declared after Families and Layouts, the objects it is built from, so both exist
  // before it is constructed.
  TLvtDataManager Levitors{Families, Layouts};
};

TEST_F(LvtTest, ForceCharacteristicHasTwoZonesWithSmoothSwitches) {
  Levitors.ReadFromArray(*Array("[A " + Levitor("L", 1, 0.1) + " ]"), "", 0);
  const TLvtData& L = *Levitors.GetDefault();
  // The expected norm 1/0.91 matches C1 - C3 + C5 - C7 = 1 - 0.1 + 0.01 - 0.0 = 0.91 for family 1.
  EXPECT_DOUBLE_EQ(Families.GetRefEntry(1)->GetForceSwitchNorm(), 1 / 0.91);
  // Each symmetric point is the centre of its zone: (0.118 + 0.006) / 2 = 0.062 for the back zone,
  // mirrored to -0.062 for the front zone.
  EXPECT_DOUBLE_EQ(L.GetNegativeForceSymPos(), (0.118 + 0.006) / 2);
  EXPECT_DOUBLE_EQ(L.GetPositiveForceSymPos(), -(0.118 + 0.006) / 2);
  const double H = 0.006;
  // Each zone edge is the centre of a switch of half-width H. At the edge the force is half the
  // plateau (15 N), at H outside it is 0, and at H inside it is the full 30 N. The back zone gives
  // -30 N, and positions far outside both zones (±0.5) and the gap at 0 give no force.
  const struct {
    double X;
    double Force;
  } Cases[] = {{-0.118 - H, 0},  {-0.118 + H, 30}, {-0.118, 15},     {-0.05, 30},
               {-0.006 - H, 30}, {0, 0},           {0.006 + H, -30}, {0.06, -30},
               {0.118, -15},     {0.118 + H, 0},   {0.5, 0},         {-0.5, 0}};
  for (const auto& Case : Cases)
    EXPECT_NEAR(L.CalcForce(Case.X, 0, lvcTotSym), Case.Force, 1e-9) << Case.X;
  // Inside a switch the force runs monotonically between the zone values.
  double Previous = 0;
  // Samples 19 points across the front outer switch, from -0.124 towards -0.112. Previous starts
  // at 0, the value outside the switch, so even the first sample must already be above zero.
  for (int I = 1; I < 20; ++I) {
    const double F = L.CalcForce(-0.118 - H + I * 2 * H / 20, 0, lvcTotSym);
    EXPECT_GT(F, Previous);
    Previous = F;
  }
  // Characteristic points shift the curve.
  EXPECT_DOUBLE_EQ(L.CalcCharPointOffset(lvcPosMin), -0.118 + H);
  EXPECT_DOUBLE_EQ(L.CalcCharPointOffset(lvcPosMax), -0.006 - H);
  EXPECT_DOUBLE_EQ(L.CalcCharPointOffset(lvcNegMin), 0.006 + H);
  EXPECT_DOUBLE_EQ(L.CalcCharPointOffset(lvcNegMax), 0.118 - H);
  // With the second argument equal to the position, the Levitor sits exactly at the chosen point,
  // here the middle of a plateau, so the full ±30 N acts.
  EXPECT_DOUBLE_EQ(L.CalcForce(0.2, 0.2, lvcNegSym), -30);
  EXPECT_DOUBLE_EQ(L.CalcForce(0.2, 0.2, lvcPosSym), 30);
}

// Each switch ends exactly in its neighbouring values, so the characteristic
// has no step where a switch hands over to a plateau or to zero.
TEST_F(LvtTest, SwitchesJoinPlateausWithoutSteps) {
  Levitors.ReadFromArray(*Array("[A " + Levitor("L", 1, 0.1) + " ]"), "", 0);
  const TLvtData& L = *Levitors.GetDefault();
  const double H = 0.006;
  const double E = 1e-9;
  // E places each sample just inside a switch end. The looser tolerance of 1e-5 allows for the
  // small slope of the switch over that distance.
  const struct {
    double X, Force;
  } Cases[] = {{-0.118 - H + E, 0}, {-0.118 + H - E, 30}, {-0.006 - H + E, 30}, {-0.006 + H - E, 0},
               {0.006 - H + E, 0},  {0.006 + H - E, -30}, {0.118 - H + E, -30}, {0.118 + H - E, 0}};
  for (const auto& Case : Cases)
    EXPECT_NEAR(L.CalcForce(Case.X, 0, lvcTotSym), Case.Force, 1e-5) << Case.X;
  // The relaxed point needs no offset, so it is compared exactly. The symmetric points are the
  // ±0.062 zone centres.
  EXPECT_EQ(L.CalcCharPointOffset(lvcTotSym), 0);
  EXPECT_DOUBLE_EQ(L.CalcCharPointOffset(lvcNegSym), 0.062);
  EXPECT_DOUBLE_EQ(L.CalcCharPointOffset(lvcPosSym), -0.062);
}

// When the zones overlap, the inner ends bound the maximum positive and the
// minimum negative point.
TEST_F(LvtTest, OverlappingZonesUseTheirInnerEnds) {
  // Moves the inner zone ends past each other: the front zone then ends at 0.01 and the back zone
  // starts at -0.02. Replace changes only the first occurrence of From.
  std::string Record = Levitor("O", 1, 0.1);
  const auto Replace = [&Record](const std::string& From, const std::string& To) {
    Record.replace(Record.find(From), From.size(), To);
  };
  Replace("/Lvt_PosSdActFrontOut -0.006", "/Lvt_PosSdActFrontOut 0.01");
  Replace("/Lvt_PosSdActBackIn 0.006", "/Lvt_PosSdActBackIn -0.02");
  Levitors.ReadFromArray(*Array("[A " + Record + " ]"), "", 0);
  const TLvtData& L = *Levitors.GetDefault();
  // Normally this would be -0.006 - H, but the overlapping back zone's inner end -0.02 bounds it,
  // giving -0.026. The next check mirrors this with 0.01 + H = 0.016.
  EXPECT_DOUBLE_EQ(L.CalcCharPointOffset(lvcPosMax), -0.02 - 0.006);
  EXPECT_DOUBLE_EQ(L.CalcCharPointOffset(lvcNegMin), 0.01 + 0.006);
  // The negative symmetric point now uses the front zone's inner end 0.01: (0.118 + 0.01) / 2 =
  // 0.064.
  EXPECT_DOUBLE_EQ(L.GetNegativeForceSymPos(), (0.118 + 0.01) / 2);
}

TEST_F(LvtTest, TreeSortsFamiliesAndStrokesAndSkipsSemifinished) {
  // Family 1 gets A and D (stroke 0.1), C (0.05) and E (0.075, flag 1, semifinished). B belongs to
  // family 2, and family 3 of F has no reference entry.
  Levitors.ReadFromArray(*Array("[A " + Levitor("A", 1, 0.1) + Levitor("B", 2, 0.05) +
                                Levitor("C", 1, 0.05) + Levitor("D", 1, 0.1) +
                                Levitor("E", 1, 0.075, 1) + Levitor("F", 3, 0.2) + " ]"),
                         "", 0);
  // Nodes exist only after Setup, and only then does GetNode on the data link back to its leaf.
  TLvtTreeManager Tree(Levitors);
  Tree.Setup();
  const TLvtTreeNode& Root = Tree.GetRootNode();
  EXPECT_EQ(Root.GetCaption(), "ROOT");
  // Family 3 is unknown: the undefined entry (sort 0) comes first.
  ASSERT_EQ(Root.GetCount(), 3);
  EXPECT_EQ(Root.GetNode(0)->GetCaption(), "Undefinied");
  EXPECT_EQ(Root.GetNode(1)->GetCaption(), "KLV20");
  EXPECT_EQ(Root.GetNode(2)->GetCaption(), "KLV40");
  const TLvtTreeNode& Klv20 = *Root.GetNode(1);
  ASSERT_EQ(Klv20.GetCount(), 3);
  // A leaf caption shows the stroke in millimetres and the force in newtons: 0.05 m gives 50 mm.
  EXPECT_EQ(Klv20.GetNode(0)->GetCaption(), "C (50 mm, 30 N)");
  // Equal strokes: the later Levitor comes first.
  EXPECT_EQ(Klv20.GetNode(1)->GetItem()->GetName(), "D");
  EXPECT_EQ(Klv20.GetNode(2)->GetItem()->GetName(), "A");
  EXPECT_EQ(Levitors.GetLvtData("A")->GetNode(), Klv20.GetNode(2));
  // The semifinished E gets no node, yet LeafCaption still formats it from its data.
  EXPECT_EQ(Levitors.GetLvtData("E")->GetNode(), nullptr);
  EXPECT_TRUE(Levitors.GetLvtData("E")->HasPropFlag(lvtSemifinished));
  EXPECT_EQ(TLvtTreeManager::LeafCaption(*Levitors.GetLvtData("E")), "E (75 mm, 30 N)");
}

// Expected: the "None" item is skipped; of the two "A" records in group G the first is kept, since
// its extension, second Levitor and count survive. The unknown L9 in B's first slot warns once and
// leaves a null Levitor with count 0. B's second slot has count 0 and ends with an empty name and
// no warning. Group lookup matches case exactly.
TEST_F(LvtTest, KitsGroupByNameSkipNoneAndRepeatsAndWarnAboutUnknownLevitors) {
  Levitors.ReadFromArray(*Array("[A " + Levitor("L1", 1, 0.1) + Levitor("L2", 1, 0.05) + " ]"), "",
                         0);
  std::vector<std::string> Warnings;
  TLvtKitManager Kits(Levitors, [&](const std::string& Text) { Warnings.push_back(Text); });
  const auto Kit = [](const std::string& Group, const std::string& Item, int N1,
                      const std::string& L1, int N2, const std::string& L2,
                      const std::string& Ext = "") {
    // Every kit here sets Lvt_SecDirRev to #1, which the test reads back as a reversed slider.
    return "[D /GroupName '" + Group + "' /Item '" + Item + "' /Name 'Kit " + Item +
           "' /NameExtension '" + Ext +
           "' /PriKitMass 0.3 /SecKitMass 0.2 /Lvt_PriPosOffset 0.02 /Lvt_SecPosOffset 0.01 "
           "/Lvt_SecDirRev #1"
           " /Lvt1_NrOfLvt " +
           std::to_string(N1) + " /Lvt2_NrOfLvt " + std::to_string(N2) + " /Lvt1_Name '" + L1 +
           "' /Lvt2_Name '" + L2 + "']";
  };
  Kits.ReadFromArray(*Array(
      "[A " + Kit("G", "None", 0, "None", 0, "None") + Kit("G", "A", 1, "L1", 2, "L2", "ext") +
      Kit("G", "A", 1, "L2", 0, "None") + Kit("H", "B", 2, "L9", 0, "L9") + " ]"));
  ASSERT_EQ(Kits.GetGroupCount(), 2);
  const TLvtKitGroup& G = *Kits.GetGroup("G");
  ASSERT_EQ(G.GetCount(), 1);
  EXPECT_EQ(G.GetData("None"), nullptr);
  const TLvtKitData& A = *G.GetData("A");
  // The caption appends a non-empty name extension in parentheses; B's empty extension adds
  // nothing.
  EXPECT_EQ(A.GetCaption(), "Kit A (ext)");
  EXPECT_EQ(A.GetLvt1(), Levitors.GetLvtData("L1"));
  EXPECT_EQ(A.GetLvt2(), Levitors.GetLvtData("L2"));
  EXPECT_EQ(A.GetLvt2Count(), 2);
  EXPECT_TRUE(A.GetReversedSlider());
  const TLvtKitData& B = *Kits.GetGroup("H")->GetDataAtIndex(0);
  EXPECT_EQ(B.GetCaption(), "Kit B");
  EXPECT_EQ(B.GetLvt1(), nullptr);
  EXPECT_EQ(B.GetLvt1Count(), 0);
  EXPECT_EQ(B.GetLvt2Name(), "");
  EXPECT_EQ(Warnings,
            (std::vector<std::string>{"Levitor L9 contained in Levitor kit Kit B not found"}));
  EXPECT_EQ(Kits.GetKitCount(), 2);
  EXPECT_EQ(Kits.GetGroup("g"), nullptr);
}

} // namespace
} // namespace strovia
