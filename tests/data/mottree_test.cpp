#include "data/mottreemanager.h"
#include "motor_fixture.h"

namespace strovia {
namespace {

class MotorTree : public test::MotorFixture {
protected:
  void SetUp() override {
    // Category 1 sorts before category 2 by SortId although its RefId is larger.
    Categories.ReadFromArray(*Text.Array("[A [D /RefId 20 /SortId 1 /Caption '%s Motors'] [D /RefId 10 /SortId 2"
                                         " /Caption 'Other'] ]"));
    FamilyGroups.ReadFromArray(*Text.Array("[A [D /RefId 1 /Caption 'G1' /GroupId 20] [D /RefId 2 /Caption 'G2'"
                                           " /GroupId 10] ]"));
    // Families 3 and 4 share SortId 0: RefId decides.
    Families.ReadFromArray(*Text.Array("[A [D /RefId 4 /Caption 'F4' /GroupId 1] [D /RefId 3 /Caption 'F3'"
                                       " /GroupId 1] [D /RefId 5 /Caption 'F5' /GroupId 2] ]"));
    Variants.ReadFromArray(*Text.Array("[A [D /RefId 1 /Caption 'V1'] ]"));
  }

  // Captions of the children of ANode.
  static std::vector<std::string> Children(const TNode& ANode) {
    std::vector<std::string> Result;
    for (int I = 0; I < ANode.GetCount(); ++I) Result.push_back(ANode.GetNode(I)->GetCaption());
    return Result;
  }

  TMotTreeManager Tree{MotorList};
};

using Names = std::vector<std::string>;

TEST_F(MotorTree, LevelsOrderingAndCaptions) {
  // SecLen sets the default long stroke: 0.26 -> 0.1575, 0.24 -> 0.1375.
  ReadLinear({{{"Mot_Name", "'A'"}, {"Mot_Fam", "4"}, {"Pri_WindingType", "'H'"}},
              {{"Mot_Name", "'B'"}, {"Mot_Fam", "4"}},
              {{"Mot_Name", "'C'"}, {"Mot_Fam", "4"}, {"SecLen", "0.24"}},
              {{"Mot_Name", "'D'"}, {"Mot_Fam", "4"}},
              {{"Mot_Name", "'E'"}, {"Mot_Fam", "3"}, {"Mot_NameExtension", "'x'"}, {"Mot_ProdStatus", "8"}},
              {{"Mot_Name", "'F'"}, {"Mot_Fam", "5"}},
              {{"Mot_Name", "'Semi'"}, {"Mot_Fam", "5"}, {"Mot_PropFlags", "64"}}});
  ReadRotary({{{"Mot_Name", "'R'"}, {"Mot_Fam", "5"}}});
  Tree.Setup(gmodLinear);
  const TNode& Root = Tree.GetRootNode();
  EXPECT_EQ(Root.GetCaption(), "ROOT");
  EXPECT_EQ(Children(Root), (Names{"%s Motors", "Other"}));
  const TNode& G1 = *Root.GetNode(0)->GetNode(0);
  EXPECT_EQ(G1.GetCaption(), "G1");
  EXPECT_EQ(Children(G1), (Names{"F3", "F4"}));
  const TNode& F4Variant = *G1.GetNode(1)->GetNode(0);
  EXPECT_EQ(F4Variant.GetCaption(), "V1");
  // The standard winding first, whatever the load order.
  EXPECT_EQ(Children(F4Variant), (Names{"Standard", "H-Type"}));
  // Shorter stroke first; equal strokes keep load order.
  EXPECT_EQ(Children(*F4Variant.GetNode(0)), (Names{"C", "B", "D"}));
  const TNode& E = *G1.GetNode(0)->GetNode(0)->GetNode(0)->GetNode(0);
  EXPECT_EQ(E.GetCaption(), "E (x) (No more available)");
  EXPECT_EQ(E.GetLevel(), 6);
  // The semi-finished motor is left out; the rotary one shares family F5.
  const TNode& F5Winding = *Root.GetNode(1)->GetNode(0)->GetNode(0)->GetNode(0)->GetNode(0);
  EXPECT_EQ(Children(F5Winding), (Names{"F", "R"}));
  EXPECT_EQ(Linear("Semi").GetNode(), nullptr);

  // Motors know their leaf and the index of their winding node.
  const TMotorData& A = Linear("A");
  EXPECT_EQ(A.GetNode()->GetItem(), &A);
  EXPECT_EQ(Tree.GetVariantNode(A.GetNodeVariant())->GetCaption(), "H-Type");
  EXPECT_EQ(Linear("B").GetNodeVariant(), Linear("C").GetNodeVariant());
  EXPECT_EQ(Tree.GetVariantCount(), 4);  // H, S of F4, S of F3, S of F5
  EXPECT_EQ(Tree.GetVariantNode(0)->GetCaption(), "H-Type");
  EXPECT_EQ(A.GetNodeVariant(), 0);
  EXPECT_EQ(Tree.GetVariantNode(4), nullptr);
}

TEST_F(MotorTree, VisibilityCountsPerMode) {
  ReadLinear({{{"Mot_Name", "'A'"}, {"Mot_Fam", "4"}},
              {{"Mot_Name", "'Old'"}, {"Mot_Fam", "4"}, {"Mot_ProdStatus", "7"}},
              {{"Mot_Name", "'F'"}, {"Mot_Fam", "5"}}});
  ReadRotary({{{"Mot_Name", "'R'"}, {"Mot_Fam", "5"}}, {{"Mot_Name", "'R2'"}, {"Mot_Fam", "5"}}});
  Tree.Setup(gmodLinear);
  const TNode& Root = Tree.GetRootNode();
  EXPECT_EQ(Tree.GetMode(), gmodLinear);
  EXPECT_EQ(Root.GetVisibilityCount(), 2);
  EXPECT_EQ(Root.GetNode(0)->GetVisibilityCount(), 1);
  EXPECT_EQ(Root.GetNode(1)->GetVisibilityCount(), 1);
  EXPECT_EQ(Linear("Old").GetNode()->GetVisibilityCount(), 0);

  Tree.UpdateVisibility(gmodRotary);
  EXPECT_EQ(Root.GetVisibilityCount(), 2);
  EXPECT_EQ(Root.GetNode(0)->GetVisibilityCount(), 0);  // no rotary motor below

  // A design naming the deprecated motor makes it selectable.
  Linear("Old").SetVisible(true);
  Tree.UpdateVisibility(gmodLinear);
  EXPECT_EQ(Root.GetVisibilityCount(), 3);
  EXPECT_EQ(Linear("Old").GetNode()->GetVisibilityCount(), 1);

  // A second Setup recounts without adding anything twice.
  Tree.Setup(gmodLinear);
  EXPECT_EQ(Root.GetVisibilityCount(), 3);
  EXPECT_EQ(Root.GetNode(0)->GetNode(0)->GetNode(0)->GetNode(0)->GetNode(0)->GetCount(), 2);
}

TEST_F(MotorTree, NodeLookups) {
  ReadLinear({{{"Mot_Name", "'A'"}, {"Mot_Fam", "4"}}});
  Tree.Setup(gmodLinear);
  const TNode& Root = Tree.GetRootNode();
  EXPECT_EQ(Root.FindRefNode(20, 1), Root.GetNode(0));
  EXPECT_EQ(Root.FindRefNode(20, 2), nullptr);
  const TNode& Winding = *Linear("A").GetNode()->GetOwner();
  EXPECT_EQ(Winding.FindNode(&Linear("A")), Linear("A").GetNode());
  EXPECT_EQ(Root.FindNode(&Linear("A")), nullptr);
  EXPECT_EQ(Root.GetNode(5), nullptr);
  // Adding a motor that is already in the tree finds its leaf again.
  EXPECT_EQ(Tree.GetRootNode().Add(Linear("A")), Linear("A").GetNode());
  EXPECT_EQ(Winding.GetCount(), 1);
}

} // namespace
} // namespace strovia
