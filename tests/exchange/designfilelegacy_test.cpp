/*
 * Tests how the design reader treats foreign file types, other versions, and settings with
 * missing, old or unknown keys. Each test writes the current design to a dictionary, edits it, and
 * reads it back into the same workspace through LoadEdited. It then compares the warnings and
 * errors gathered in Notices, and the values the design and catalogue hold. Settings and
 * FirstSegment reach the settings dictionary and the first segment inside the written root.
 */
#include "data/coolingdata.h"
#include "data/coolinginterface.h"
#include "data/customforcedata.h"
#include "data/elecdata.h"
#include "data/lvtconfig.h"
#include "data/motordata.h"
#include "data/supplydata.h"
#include "exchange/exchangetestsupport.h"
#include "script/slarray.h"

#include <functional>
#include <gtest/gtest.h>

namespace strovia::test {
namespace {

// The expected warning texts are compared verbatim with Notices.Warnings, so they must match the
// reader's wording exactly.
const std::string kWrongType =
    "Wrong file type or old format. Please check carefully all settings.";
const std::string kNewer =
    "The configuration was created by a newer program version. Please check carefully all settings";
const std::string kOlder = "The configuration was created by an older program version. Please "
                           "check carefully all settings";

using TEdit = std::function<void(TSLDictionary& ARoot)>;

// The linear template as this program writes it, edited by AEdit and read
// back into the same workspace.
void LoadEdited(TWorkspaceFixture& W, const TEdit& AEdit) {
  // Written by this same workspace, so an empty edit reads back the design it already holds.
  const TRef<TSLDictionary> Root = W.File().WriteToDict();
  AEdit(*Root);
  // Cleared here so each load is checked only against its own messages, even when one fixture
  // serves several rows.
  W.Notices.Clear();
  W.File().LoadFromDict(*Root, true);
}

// Version 11 counts as newer and 9 as older, so the version the writer puts down is 10.
TEST(DesignFileVersion, TypeAndVersionWarnings) {
  struct TCase {
    const char* Name;
    TEdit Edit;
    std::vector<std::string> Warnings;
  };
  const std::vector<TCase> Cases = {
      {"current", [](TSLDictionary&) {}, {}},
      {"no file type", [](TSLDictionary& R) { R.RemoveObject("FileType"); }, {kWrongType}},
      {"no file type nor version",
       [](TSLDictionary& R) {
         // Without a version key only the type warning appears.
         R.RemoveObject("FileType");
         R.RemoveObject("FileVersion");
       },
       {kWrongType}},
      {"other file type", [](TSLDictionary& R) { ReplaceStr(R, "FileType", "QXT"); }, {kWrongType}},
      {"newer", [](TSLDictionary& R) { ReplaceInt(R, "FileVersion", 11); }, {kNewer}},
      {"older", [](TSLDictionary& R) { ReplaceInt(R, "FileVersion", 9); }, {kOlder}},
      {"other type and older",
       [](TSLDictionary& R) {
         // A foreign type with an old version gives both warnings, the type warning first.
         ReplaceStr(R, "FileType", "DAT");
         ReplaceInt(R, "FileVersion", 3);
       },
       {kWrongType, kOlder}},
  };
  // One fixture serves all rows, so each row writes the design left by the row before it.
  TWorkspaceFixture W;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    LoadEdited(W, Case.Edit);
    EXPECT_EQ(W.Notices.Warnings, Case.Warnings);
  }
}

// A file without FileType is read as version 0. The newer DC and AC three-phase voltage keys and
// the filtering flags are ignored, and the single old SpringConstant becomes spring 1. SupVolt
// sets the voltage of the custom supply named by SupplyType: DC ends at 36, the file's 480 for AC
// three-phase is ignored (400 stays), AC single-phase stays 230, and no supply has filtering.
TEST(DesignFileVersion, FileWithoutTypeIsReadWithTheOldestRules) {
  TWorkspaceFixture W;
  const TComponentCatalog& Catalog = W.Workspace.GetCatalog();
  TSupplyData& CustomDc = *Catalog.GetSupData().GetCustomSupply(stDc);
  LoadEdited(W, [&](TSLDictionary& R) {
    R.RemoveObject("FileType");
    TSLDictionary& S = Settings(R);
    // Newer keys that version 0 does not know are not taken.
    ReplaceFloat(S, "CustomDcSupVolt", 48);
    ReplaceFloat(S, "CustomAc3PhSupVolt", 480);
    RemoveIfThere(S, "CustomAc3PhSupFilteringEnabled");
    // The one spring of old files.
    S.SetFloatWithName("SpringConstant", 1500);
    S.SetFloatWithName("SpringStartPosition", 0.02);
    // The voltage of a chosen custom supply.
    ReplaceStr(S, "SupplyType", CustomDc.GetName());
    S.SetFloatWithName("SupVolt", 36);
  });
  EXPECT_EQ(W.Notices.Warnings, std::vector<std::string>{kWrongType});
  EXPECT_EQ(W.Glob().GetSpring1Type(), TSpringType::sptNormal);
  EXPECT_EQ(W.Glob().GetValue(gdidPartSpring1Constant), 1500);
  EXPECT_EQ(W.Glob().GetValue(gdidPartSpring1StartPos), 0.02);
  EXPECT_EQ(W.Glob().GetActSupData(), &CustomDc);
  EXPECT_EQ(CustomDc.GetSupVolt(), 36);
  EXPECT_EQ(Catalog.GetSupData().GetCustomSupply(stAc1Ph)->GetSupVolt(), 230);
  EXPECT_EQ(Catalog.GetSupData().GetCustomSupply(stAc3Ph)->GetSupVolt(), 400);
  for (int Type = 0; Type < kSupplyTypeCount; ++Type)
    EXPECT_FALSE(Catalog.GetSupData().GetCustomSupply(Type)->GetFilteringEnabled());
}

// The old spring key is taken only up to version 4 (5 is refused) and only with a constant above
// zero (0 and -5 are refused). Otherwise spring 1 is none, with constant 0.
TEST(DesignFileVersion, LegacySpringNeedsAnOldVersionAndAPositiveConstant) {
  struct TCase {
    int Version;
    double Constant;
    TSpringType Expected;
  };
  for (const TCase& Case :
       {TCase{4, 800, TSpringType::sptNormal}, TCase{5, 800, TSpringType::sptNone},
        TCase{4, 0, TSpringType::sptNone}, TCase{4, -5, TSpringType::sptNone}}) {
    SCOPED_TRACE(std::to_string(Case.Version) + " " + std::to_string(Case.Constant));
    TWorkspaceFixture W;
    LoadEdited(W, [&](TSLDictionary& R) {
      ReplaceInt(R, "FileVersion", Case.Version);
      Settings(R).SetFloatWithName("SpringConstant", Case.Constant);
    });
    EXPECT_EQ(W.Glob().GetSpring1Type(), Case.Expected);
    EXPECT_EQ(W.Glob().GetValue(gdidPartSpring1Constant),
              Case.Expected == TSpringType::sptNone ? 0 : 800);
  }
}

// One key rule per row: the edit of the settings and what the design then
// holds.
TEST(DesignFileSettings, KeyRules) {
  // Edit changes the settings dictionary; Check asserts on the workspace after the load.
  struct TCase {
    const char* Name;
    std::function<void(TSLDictionary& S)> Edit;
    std::function<void(TWorkspaceFixture& W)> Check;
  };
  const std::vector<TCase> Cases = {
      {"constant force only",
       [](TSLDictionary& S) {
         // Without LoadExtForce, LoadConstForce is taken with its sign inverted: 12.5 becomes
         // -12.5.
         S.RemoveObject("LoadExtForce");
         ReplaceFloat(S, "LoadConstForce", 12.5);
       },
       [](TWorkspaceFixture& W) { EXPECT_EQ(W.Glob().GetLoadExtForce(), -12.5); }},
      {"external force wins",
       [](TSLDictionary& S) {
         // When both keys are present, LoadExtForce (7) is used and LoadConstForce (99) is
         // ignored.
         ReplaceFloat(S, "LoadExtForce", 7);
         ReplaceFloat(S, "LoadConstForce", 99);
       },
       [](TWorkspaceFixture& W) { EXPECT_EQ(W.Glob().GetLoadExtForce(), 7); }},
      {"linear motor count", [](TSLDictionary& S) { ReplaceInt(S, "NoOfDrives", 3); },
       [](TWorkspaceFixture& W) { EXPECT_EQ(W.Glob().GetNoOfMotors(), 3); }},
      {"rotary motor count",
       [](TSLDictionary& S) {
         // A rotary design reads a motor count of 1 even when the file says 3.
         ReplaceStr(S, "Mode", "Rotary");
         ReplaceStr(S, "MotorType", "KVR110-30S");
         ReplaceInt(S, "NoOfDrives", 3);
       },
       [](TWorkspaceFixture& W) {
         EXPECT_EQ(W.Glob().GetMode(), gmodRotary);
         EXPECT_EQ(W.Glob().GetMotName(), "KVR110-30S");
         EXPECT_EQ(W.Glob().GetNoOfMotors(), 1);
       }},
      {"missing motor count", [](TSLDictionary& S) { S.RemoveObject("NoOfDrives"); },
       [](TWorkspaceFixture& W) { EXPECT_EQ(W.Glob().GetNoOfMotors(), 1); }},
      {"layout the motor lacks", [](TSLDictionary& S) { ReplaceInt(S, "LayoutTypeIndex", 4); },
       [](TWorkspaceFixture& W) {
         // The assertion makes sure layout 4 really is missing for this motor; the reader then
         // falls back to index 0.
         ASSERT_EQ(W.Glob().GetMotorData()->GetLayout(4), nullptr);
         EXPECT_EQ(W.Glob().GetMotorConfig().LayoutIndex, 0);
       }},
      {"unknown cooling type",
       [](TSLDictionary& S) { ReplaceStr(S, "CoolingType", "NO_SUCH_COOLING"); },
       [](TWorkspaceFixture& W) {
         // An unknown cooling name falls back to the motor's default cooling.
         const TCoolingData* Default =
             W.Glob().GetMotorData()->GetCoolingInterface()->GetDefaultCooling();
         EXPECT_EQ(W.Glob().GetCoolingType(), Default->GetCoolingType()->GetRefId());
       }},
      {"old cooling name",
       [](TSLDictionary& S) {
         // Without CoolingType, the old CoolingMethod name is mapped through GetLegacyCooling. The
         // assertions make sure the result is not the default, so a plain fallback cannot pass.
         S.RemoveObject("CoolingType");
         S.SetStrWithName("CoolingMethod", "Fan");
       },
       [](TWorkspaceFixture& W) {
         const TCoolingInterface& Cooling = *W.Glob().GetMotorData()->GetCoolingInterface();
         const TCoolingData* Fan = Cooling.GetLegacyCooling("Fan");
         ASSERT_NE(Fan, nullptr);
         ASSERT_NE(Fan, Cooling.GetDefaultCooling());
         EXPECT_EQ(W.Glob().GetCoolingType(), Fan->GetCoolingType()->GetRefId());
       }},
      {"unknown old cooling name",
       [](TSLDictionary& S) {
         S.RemoveObject("CoolingType");
         S.SetStrWithName("CoolingMethod", "Peltier");
       },
       [](TWorkspaceFixture& W) {
         const TCoolingData* Default =
             W.Glob().GetMotorData()->GetCoolingInterface()->GetDefaultCooling();
         EXPECT_EQ(W.Glob().GetCoolingType(), Default->GetCoolingType()->GetRefId());
       }},
      {"capacitance flag from a zero capacity",
       [](TSLDictionary& S) {
         // Without AddSupCapacitance, the flag comes from ExternalCapacity: 0 gives true, a
         // nonzero capacity gives false and keeps the value.
         S.RemoveObject("AddSupCapacitance");
         ReplaceFloat(S, "ExternalCapacity", 0);
       },
       [](TWorkspaceFixture& W) { EXPECT_TRUE(W.Glob().GetAddSupCapacitance()); }},
      {"capacitance flag from a capacity",
       [](TSLDictionary& S) {
         S.RemoveObject("AddSupCapacitance");
         ReplaceFloat(S, "ExternalCapacity", 0.002);
       },
       [](TWorkspaceFixture& W) {
         EXPECT_FALSE(W.Glob().GetAddSupCapacitance());
         EXPECT_EQ(W.Glob().GetExternalCapacitance(), 0.002);
       }},
      {"old moving mass: stator",
       [](TSLDictionary& S) {
         // The old MotorMassType overrides the file's other keys: 2 gives a moving stator with
         // moving mass added despite AddMovingMass false, and 0 gives no moving mass while
         // MovingPart Stator is kept.
         S.SetIntWithName("MotorMassType", 2);
         ReplaceBool(S, "AddMovingMass", false);
       },
       [](TWorkspaceFixture& W) {
         EXPECT_EQ(W.Glob().GetMotorConfig().MovingPart, mpStator);
         EXPECT_TRUE(W.Glob().GetMotorConfig().AddMovingMass);
       }},
      {"old moving mass: none",
       [](TSLDictionary& S) {
         S.SetIntWithName("MotorMassType", 0);
         ReplaceStr(S, "MovingPart", "Stator");
       },
       [](TWorkspaceFixture& W) {
         EXPECT_EQ(W.Glob().GetMotorConfig().MovingPart, mpStator);
         EXPECT_FALSE(W.Glob().GetMotorConfig().AddMovingMass);
       }},
      {"unknown mounting keeps",
       [](TSLDictionary& S) { ReplaceStr(S, "SliderMounting", "Sideways"); },
       [](TWorkspaceFixture& W) {
         // The fixture set smReversed; an unknown mounting name keeps it if the motor supports it,
         // else the design holds smRegular.
         const bool Reversible = W.Glob().GetMotorData()->IsSliderMountingSupported(smReversed);
         EXPECT_EQ(W.Glob().GetSliderMounting(), Reversible ? smReversed : smRegular);
       }},
      {"old thermal model flag",
       [](TSLDictionary& S) {
         // Without EloCustomThermModelCalc, the old ModelBasedTemp flag sets the custom drive's
         // thermal model.
         S.RemoveObject("EloCustomThermModelCalc");
         S.SetBoolWithName("ModelBasedTemp", false);
       },
       [](TWorkspaceFixture& W) {
         EXPECT_FALSE(
             W.Workspace.GetCatalog().GetEloData().GetCustomDrive()->GetEloThermModelCalc());
       }},
      {"custom drive defaults",
       [](TSLDictionary& S) {
         // With both keys missing, the custom drive gets its default current in place of the
         // fixture's 55, and the thermal model is switched on.
         S.RemoveObject("EloCustomCurrent");
         S.RemoveObject("EloCustomThermModelCalc");
       },
       [](TWorkspaceFixture& W) {
         const TEloDataManager& Drives = W.Workspace.GetCatalog().GetEloData();
         EXPECT_EQ(Drives.GetCustomDrive()->GetEloPhCurMax(),
                   Drives.GetCustomDriveDefaultCurrent());
         EXPECT_TRUE(Drives.GetCustomDrive()->GetEloThermModelCalc());
       }},
      {"missing cable",
       [](TSLDictionary& S) {
         // Without CableType the default cable is used, and the length is 0 rather than the file's
         // 9.
         S.RemoveObject("CableType");
         ReplaceFloat(S, "CableLength", 9);
       },
       [](TWorkspaceFixture& W) {
         EXPECT_EQ(W.Glob().GetActCabData(),
                   W.Workspace.GetCatalog().GetCabData().GetDefaultCable());
         EXPECT_EQ(W.Glob().GetCableLength(), 0);
       }},
      {"missing optional keys",
       [](TSLDictionary& S) {
         // Each missing key reads as its default: ambient 25, external power 0, no centring, no
         // spring 1, reference position 0. The fixture set other values first.
         for (const char* Key :
              {"AmbTemp", "ExtPower", "AutoCentering", "Spring1Type", "MotRefPos"})
           S.RemoveObject(Key);
       },
       [](TWorkspaceFixture& W) {
         EXPECT_EQ(W.Glob().GetAmbTemp(), 25);
         EXPECT_EQ(W.Glob().GetExtPower(), 0);
         EXPECT_FALSE(W.Glob().GetAutoCentering());
         EXPECT_EQ(W.Glob().GetSpring1Type(), TSpringType::sptNone);
         EXPECT_EQ(W.Glob().GetMotRefPos(), 0);
       }},
      {"missing custom force", [](TSLDictionary& S) { S.RemoveObject("CustomForce2"); },
       [](TWorkspaceFixture& W) { EXPECT_EQ(W.Glob().GetCustomForce2().GetSampleCount(), 0); }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // Each row starts from a fresh fixture set away from every default the rows read, so a
    // fallback to a default shows.
    TWorkspaceFixture W;
    // A design that differs from every default the rows read.
    W.Glob().SetLoadExtForce(-3);
    W.Glob().SetAmbTemp(33);
    W.Glob().SetExtPower(4);
    W.Glob().SetCableLength(2);
    W.Glob().GetMotorConfig().RefPos = 0.01;
    W.Glob().GetMotorConfig().LayoutIndex = 0;
    W.Glob().SetSliderMounting(smReversed);
    // A cooling other than the default one, so that falling back shows.
    for (int I = 0; I < W.Glob().GetMotorData()->GetCoolingInterface()->GetCount(); ++I) {
      const TCoolingData* Cooling =
          W.Glob().GetMotorData()->GetCoolingInterface()->GetCoolingAtIndex(I);
      if (Cooling != W.Glob().GetMotorData()->GetCoolingInterface()->GetDefaultCooling())
        W.Glob().SetCoolingType(Cooling->GetCoolingType()->GetRefId());
    }
    // Three samples, so reading a missing CustomForce2 as 0 samples is visible.
    W.Glob().GetCustomForce2().SetSampleCount(3);
    W.Workspace.GetCatalog().GetEloData().GetCustomDrive()->SetEloPhCurMax(55);
    LoadEdited(W, [&](TSLDictionary& R) { Case.Edit(Settings(R)); });
    // None of these key rules produces a warning.
    EXPECT_TRUE(W.Notices.Warnings.empty());
    Case.Check(W);
  }
}

// An unknown friction type is reported as an error notice, not thrown, and reads as ftWiper0 where
// the fixture had ftWiper2.
TEST(DesignFileSettings, UnknownFrictionTypeIsReportedAndReadAsNoWipers) {
  TWorkspaceFixture W;
  W.Glob().GetMotorConfig().FrictionType = ftWiper2;
  LoadEdited(W, [](TSLDictionary& R) { ReplaceStr(Settings(R), "FrictionType", "Wiper9"); });
  EXPECT_EQ(W.Notices.Errors, std::vector<std::string>{"Invalid friction type identifier: Wiper9"});
  EXPECT_EQ(W.Glob().GetMotorConfig().FrictionType, ftWiper0);
}

// An unknown Levitor name gives a warning and leaves no Levitor data in the design.
TEST(DesignFileSettings, UnknownLevitorIsAWarning) {
  TWorkspaceFixture W;
  LoadEdited(W, [](TSLDictionary& R) { Settings(R).SetStrWithName("LvtType", "KLV-NONE-99"); });
  EXPECT_EQ(
      W.Notices.Warnings,
      std::vector<std::string>{"Levitor KLV-NONE-99 contained in this configuration is not found"});
  EXPECT_EQ(W.Glob().GetLvtConfig().LvtData, nullptr);
}

// Without CurveTypeIdentifier, the numeric CurveType is mapped to a law: 0 Standstill, 2 and 4
// PointToPoint, 5 LimitedJerk, 9 Sine. Only code 4 also gives the warning held in Mpc, whose lines
// are separated by carriage returns.
TEST(DesignFileSegments, OldCurveCodes) {
  const std::string Mpc = "The configruation file contains MPC curves.\r"
                          "MPC curves are no more supported by this program version and will be "
                          "converted to PointToPoint-curves.\r"
                          "MPC-curves are supported by Kavrel-Rerovadu 1.4.3.";
  struct TCase {
    int Code;
    const char* Law;
    bool Notice;
  };
  for (const TCase& Case :
       {TCase{0, "Standstill", false}, TCase{2, "PointToPoint", false},
        TCase{4, "PointToPoint", true}, TCase{5, "LimitedJerk", false}, TCase{9, "Sine", false}}) {
    SCOPED_TRACE(Case.Code);
    TWorkspaceFixture W;
    LoadEdited(W, [&](TSLDictionary& R) {
      TSLDictionary& Segment = FirstSegment(R);
      Segment.RemoveObject("CurveTypeIdentifier");
      Segment.SetIntWithName("CurveType", Case.Code);
    });
    EXPECT_EQ(W.Workspace.GetFactory().GetSegmentData(0).GetCurveTypeIdentifier(), Case.Law);
    EXPECT_EQ(W.Notices.Warnings,
              Case.Notice ? std::vector<std::string>{Mpc} : std::vector<std::string>{});
  }
}

// A design with no filter writes FilterSettings as an empty dictionary. A stored filter dictionary
// is kept and written back with the same encoding.
TEST(DesignFileFilterSettings, KeptUnchangedOrWrittenEmpty) {
  TWorkspaceFixture W;
  const TRef<TSLDictionary> Root = W.File().WriteToDict();
  const auto& Empty = *CheckedCast<TSLDictionary>(Root->GetObjWithName("FilterSettings"));
  EXPECT_EQ(Empty.GetCount(), 0);
  const std::string Stored = "[D /MotorFamily [A 'KVL25' 'KVL37' ] /ForceRms [D /Min 12.5 ] ]";
  LoadEdited(W, [&](TSLDictionary& R) {
    R.RemoveObject("FilterSettings");
    // Decode turns the text form into the dictionary that replaces the written one.
    R.SetObjWithName("FilterSettings", W.Decode(Stored).Get());
  });
  const TRef<TSLDictionary> Again = W.File().WriteToDict();
  EXPECT_EQ(W.Workspace.GetStorage().EncodeObjectToString(Again->GetObjWithName("FilterSettings")),
            W.Workspace.GetStorage().EncodeObjectToString(W.Decode(Stored).Get()));
}

} // namespace
} // namespace strovia::test
