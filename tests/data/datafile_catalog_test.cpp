/*
 * Loads the shipped catalogue folder the way start-up does and pins its contents, then checks how
 * CheckComponentName resolves component names. The first test builds a storage manager with the
 * file plugin and a TDataFileManager for format 16. It loads the folder, runs Setup and treats
 * every notice as a failure before it compares counts and sample records. ComponentCheckTest
 * connects a TComponentLookup to a fixed name-to-status map and a TMappingManager read from
 * notation text. Each Check call therefore runs against the same small world and records the
 * questions asked, the warnings raised and the names made visible.
 */
#include "data/componentcheck.h"
#include "data/datafilemanager.h"
#include "data/productstatus.h"
#include "datatestsupport.h"
#include "script/filestorageplugin.h"
#include "support/expect_error.h"

#include <map>

namespace strovia {
namespace {

// The shipped demo catalogue as the program loads it at start.
TEST(ShippedCatalog, LoadsWithoutNotices) {
  TStorageManager Storage;
  Storage.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(Storage), true);
  const TParamManager Params;
  // The first argument is the data-file format that loaded files must carry; a file of another
  // format is reported as a notice instead of being read.
  TDataFileManager Catalog(16, Params, Storage);
  ASSERT_TRUE(Catalog.LoadStartupFiles(STROVIA_SOURCE_DIR "/data/catalog"));
  // Notices are read only after Setup, so a problem reported while setting up fails the test as
  // well as one reported while loading.
  Catalog.Setup(0);
  for (const auto& Notice : Catalog.GetNotices())
    ADD_FAILURE() << Notice.Text;

  // Names come back in load order: the base file first, then the component files sorted by name.
  EXPECT_EQ(Catalog.GetLoadedFileNames(),
            (std::vector<std::string>{"DEFAULT.DAT", "Kavrel_Accessories.dat",
                                      "Kavrel_Hygienic.dat", "Kavrel_IntegratedDrive.dat"}));
  EXPECT_EQ(Catalog.GetInfo("ApplName"), "Strovia");
  EXPECT_EQ(Catalog.GetBaseFileVersion(), 1001);
  EXPECT_EQ(Catalog.GetBaseFileDate(), "2026-12-12");
  EXPECT_EQ(Catalog.GetUpdateUrl(), "https://update.brevald.example/strovia/UpdateInfo.txt");
  EXPECT_EQ(Catalog.GetCompanyLogo().substr(0, 2), "BM");
  EXPECT_EQ(Catalog.GetUserGroupCount(), 4);
  EXPECT_EQ(Catalog.GetUserGroupCaption(1), "Accessories");
  EXPECT_EQ(Catalog.GetUserGroupCaption(2), "Hygienic Line");
  ASSERT_NE(Catalog.GetNewLinData(), nullptr);
  ASSERT_NE(Catalog.GetNewRotData(), nullptr);

  // These counts pin the shipped files, so adding or removing a record in the catalogue folder
  // means updating the matching number here.
  EXPECT_EQ(Catalog.GetImages().GetCount(), 5);
  EXPECT_EQ(Catalog.GetLayoutDataManager().GetImageCount(), 19);
  EXPECT_EQ(Catalog.GetLayoutDataManager().GetLayoutDataList().GetCount(), 10);
  EXPECT_EQ(Catalog.GetCoolingManager().GetInterfaceCount(), 19);
  EXPECT_EQ(Catalog.GetMotorVariants().GetCount(), 19);
  EXPECT_EQ(Catalog.GetMotorPropertyFlags().GetCount(), 23);
  EXPECT_EQ(Catalog.GetMappingManager().GetCount(), 6);
  EXPECT_EQ(Catalog.GetLvtData().GetCount(), 8);
  EXPECT_EQ(Catalog.GetLvtKitManager().GetKitCount(), 3);
  EXPECT_EQ(Catalog.GetModuleData().GetCount(), 6);
  EXPECT_EQ(Catalog.GetLayouts().GetCount(), 0);

  // Every layout picture a layout record names is in the archive.
  const auto& Layouts = Catalog.GetLayoutDataManager().GetLayoutDataList();
  for (int I = 0; I < Layouts.GetCount(); ++I)
    EXPECT_TRUE(
        Catalog.GetLayoutDataManager().HasImage(Layouts.GetSortedRefEntry(I)->GetPriImageName()))
        << Layouts.GetSortedRefEntry(I)->GetPriImageName();

  const TCoolingInterface* Cooling = Catalog.GetCoolingManager().GetInterfaceWithName("KVL25-080");
  ASSERT_NE(Cooling, nullptr);
  EXPECT_EQ(Cooling->GetCoolingAtIndex(0)->GetThermRes(), 2.4);
  // The default cooling is the interface's first entry, and its caption is built from the caption
  // of its cooling type.
  EXPECT_EQ(Cooling->GetDefaultCooling(), Cooling->GetCoolingAtIndex(0));
  EXPECT_EQ(Cooling->GetDefaultCooling()->GetCaption(),
            "Flange @ " + Cooling->GetDefaultCooling()->GetCoolingType()->GetCaption());

  const TLvtData* Lvt = Catalog.GetLvtData().GetLvtData("KLV20-100-30");
  ASSERT_NE(Lvt, nullptr);
  EXPECT_EQ(Lvt->GetForce(), 30.0);
  EXPECT_NE(Lvt->GetNode(), nullptr);
  // With zero position arguments and lvcPosSym, the computed force equals the record's nominal
  // force of 30.
  EXPECT_NEAR(Lvt->CalcForce(0, 0, lvcPosSym), 30.0, 1e-9);
  const TModuleData* Module = Catalog.GetModuleData().GetModule("KGM37-120-200");
  ASSERT_NE(Module, nullptr);
  // The module reaches its kit group and motor by name, and the group pointer must be the same
  // object the kit manager hands out.
  EXPECT_EQ(Module->GetLvtKitGroup(), Catalog.GetLvtKitManager().GetGroup("KGM37"));
  EXPECT_EQ(Module->GetMotName(), "KVL37-120S-480");
  // The lift module carries its Levitor pushing in the positive direction.
  const TModuleData* Lift = Catalog.GetModuleData().GetModule("KGL37-180-150");
  ASSERT_NE(Lift, nullptr);
  // The module holds the very record the Lvt manager returns, so pointer equality is compared
  // rather than contents.
  EXPECT_EQ(Lift->GetLvtData(), Catalog.GetLvtData().GetLvtData("KLV20-150-45"));
  EXPECT_EQ(Lift->GetLvtDirection(), 1);
  EXPECT_NEAR(Lift->CalcLvtForce(0), 45.0, 1e-9);
}

// Each test starts from three mapping rows: Old maps to New, which exists; Gone maps to Nowhere,
// which does not; OldDrive maps to Dep, which exists but is deprecated.
class ComponentCheckTest : public testing::TNotationFixture {
protected:
  void SetUp() override {
    Mapping.ReadFromArray(
        *Array("[A [D /CompNameOld 'Old' /CompNameNew 'New' /CompType 1 /CompReplMethod 1]"
               " [D /CompNameOld 'Gone' /CompNameNew 'Nowhere' /CompType 1 /CompReplMethod 1]"
               " [D /CompNameOld 'OldDrive' /CompNameNew 'Dep' /CompType 2 /CompReplMethod 1] ]"));
    // The lookup answers only from Status. Names walks the std::map, so the choices come out in
    // sorted key order, which the Choices expectation depends on.
    Lookup.Exists = [this](const std::string& Name) { return Status.count(Name) != 0; };
    Lookup.Names = [this] {
      std::vector<std::string> Names;
      for (const auto& Entry : Status)
        Names.push_back(Entry.first);
      return Names;
    };
    Lookup.ProductStatus = [this](const std::string& Name) { return Status.at(Name); };
    // Every name the check asks to show is recorded, in call order.
    Lookup.MakeVisible = [this](const std::string& Name) { Visible.push_back(Name); };
  }
  // Name is taken by value, rewritten in place by CheckComponentName and then returned, so the
  // result is the resolved name; Modified reports whether the name changed.
  std::string Check(TComponentType Kind, std::string Name, bool& Modified) {
    CheckComponentName(
        Kind, Lookup, Mapping, Ask, [this](const std::string& Text) { Warnings.push_back(Text); },
        Name, Modified);
    return Name;
  }

  // Only these three names exist, and their statuses decide whether a name draws a warning and is
  // made visible.
  std::map<std::string, int32_t> Status{
      {"Dep", psDiscontinued}, {"New", psStandard}, {"Old8", psNoMoreAvail}};
  TMappingManager Mapping;
  TComponentLookup Lookup;
  TSelectionHandler Ask;
  std::vector<TSelectionRequest> Asked;
  std::vector<std::string> Warnings;
  std::vector<std::string> Visible;
};

TEST_F(ComponentCheckTest, KnownReplacedPickedAndDeprecatedNames) {
  // Modified starts true, so the first check proves that it is cleared for a name that is already
  // known.
  bool Modified = true;
  EXPECT_EQ(Check(ctMotor, "New", Modified), "New");
  EXPECT_FALSE(Modified);
  EXPECT_EQ(Check(ctMotor, "Old", Modified), "New");
  EXPECT_TRUE(Modified);
  EXPECT_TRUE(Warnings.empty());

  // From here on the handler answers New. The question names the mapped target Nowhere, not the
  // stored name Gone, and offers every known name as a choice.
  Ask = [this](const TSelectionRequest& Request) {
    Asked.push_back(Request);
    return std::string("New");
  };
  EXPECT_EQ(Check(ctMotor, "Gone", Modified), "New");
  ASSERT_EQ(Asked.size(), 1u);
  EXPECT_EQ(Asked[0].Caption, "Unknown Motor");
  EXPECT_EQ(Asked[0].Message, "The following motor was not found in database");
  EXPECT_EQ(Asked[0].Name, "Nowhere");
  EXPECT_EQ(Asked[0].Action, "Please select motor from list");
  EXPECT_EQ(Asked[0].Choices, (std::vector<std::string>{"Dep", "New", "Old8"}));

  // OldDrive resolves through the mapping to Dep, which exists but is discontinued, so the name is
  // kept, a warning is raised and Dep is made visible. Warnings call a controller a drive, while
  // questions call it an electronic unit.
  EXPECT_EQ(Check(ctController, "OldDrive", Modified), "Dep");
  EXPECT_EQ(Check(ctMotor, "Old8", Modified), "Old8");
  EXPECT_EQ(Warnings,
            (std::vector<std::string>{
                "The configuration file contains the deprecated drive Dep (Discontinued)",
                "The configuration file contains the deprecated motor Old8 (No more available)"}));
  EXPECT_EQ(Visible, (std::vector<std::string>{"Dep", "Old8"}));
}

TEST_F(ComponentCheckTest, CancelledQuestionEndsWithTheNotFoundError) {
  bool Modified = false;
  // Ask is still unset here and Unknown has no mapping row, so the check ends in the not-found
  // error with an empty name.
  EXPECT_ERROR_MSG(Check(ctMotor, "Unknown", Modified), "Motor '' not found in database.");
  Ask = [](const TSelectionRequest& Request) {
    EXPECT_EQ(Request.Caption, "Unknown Electronic Unit");
    EXPECT_EQ(Request.Message, "The following electronic unit was not found in database");
    EXPECT_EQ(Request.Action, "Please select electronic unit from list");
    return std::string("Typo");
  };
  // An answer that is not a known name is refused, and the error names that answer, Typo.
  EXPECT_ERROR_MSG(Check(ctController, "X", Modified),
                   "Electronic unit 'Typo' not found in database.");
}

} // namespace
} // namespace strovia
