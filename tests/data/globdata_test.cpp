/*
 * Unit tests for the design object built by the GlobDataTest fixture, checking how it picks
 * catalogue components by name, falls back to defaults on unknown names and derives texts,
 * voltages, masses, frictions and warnings from the chosen parts. Most tests first call Choose or
 * the setters, then read values that the design caches and must refresh either on the setter
 * itself or on the next Update. The catalogue is shared by the whole suite, so any test that edits
 * a catalogue record puts the old value back through a local TRestore whose destructor also runs
 * when an ASSERT leaves the test early.
 */
#include "data/cabledata.h"
#include "data/customforcedata.h"
#include "data/elecdata.h"
#include "data/lvtconfig.h"
#include "data/lvtdata.h"
#include "data/moduledata.h"
#include "data/paramid.h"
#include "data/segmentdata.h"
#include "data/supplydata.h"
#include "globdata_fixture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace strovia::testing {
namespace {

using TGlobDataSettings = GlobDataTest;

// A fresh design starts in linear mode with the catalogue's default motor, drive and cable, one
// motor, both custom forces bound to segment flag indices 1 and 2, and every value of the id table
// at zero.
TEST_F(TGlobDataSettings, CreatesWithTheCatalogueDefaults) {
  const TComponentCatalog& C = Catalog();
  EXPECT_EQ(G->GetMode(), gmodLinear);
  EXPECT_EQ(G->GetMotorData(), C.GetMotData().GetDefaultLinearMotor());
  EXPECT_EQ(G->GetActEloData(), C.GetEloData().GetDefaultElectronic());
  // The supply is the drive's default supply type, not the first supply.
  EXPECT_EQ(G->GetActSupData(),
            C.GetSupData().GetSupplyWithRefId(G->GetActEloData()->GetEloSupTypeDef()));
  // Shows that the default supply is not simply the first catalogue entry; it is looked up through
  // the drive's default supply type.
  EXPECT_NE(G->GetActSupData(), C.GetSupData().GetSupplyAtIndex(0));
  EXPECT_EQ(G->GetActCabData(), C.GetCabData().GetDefaultCable());
  EXPECT_EQ(G->GetNoOfMotors(), 1);
  EXPECT_TRUE(G->GetMotorConfig().AddMovingMass);
  EXPECT_TRUE(G->GetMotorConfig().AddFriction);
  EXPECT_EQ(G->GetMotorConfig().FrictionType, ftWiper0);
  EXPECT_EQ(G->GetSpring1Type(), TSpringType::sptNone);
  EXPECT_EQ(G->GetSpring2Type(), TSpringType::sptNone);
  EXPECT_EQ(G->GetInfoTitle(), "");
  EXPECT_EQ(G->GetInfoComments(), "");
  EXPECT_EQ(G->GetDecimalPlaces(), 3);
  EXPECT_EQ(G->GetCustomForce1().GetDictName(), "CustomForce1");
  EXPECT_EQ(G->GetCustomForce1().GetSegmentFlagIndex(), 1);
  EXPECT_EQ(G->GetCustomForce2().GetDictName(), "CustomForce2");
  EXPECT_EQ(G->GetCustomForce2().GetSegmentFlagIndex(), 2);
  for (int Id = 0; Id < kGlobalDataIdCount; ++Id)
    EXPECT_EQ(G->GetValue(Id), 0.0) << Id;
}

// Each id gets a distinct value 10 + Id, so a read of the wrong slot would show; id 6 reads back
// 16 through GetExternalCapacitance as well.
TEST_F(TGlobDataSettings, ValuesOutsideTheTableAreNaN) {
  for (int Id = 0; Id < kGlobalDataIdCount; ++Id)
    G->SetValue(Id, 10.0 + Id);
  for (int Id = 0; Id < kGlobalDataIdCount; ++Id)
    EXPECT_EQ(G->GetValue(Id), 10.0 + Id);
  EXPECT_EQ(G->GetExternalCapacitance(), 16.0);
  // Ids 7 and -1 lie outside the table and read as NaN rather than as a neighbouring slot.
  EXPECT_TRUE(std::isnan(G->GetValue(7)));
  EXPECT_TRUE(std::isnan(G->GetValue(-1)));
  // An id outside the table is refused without touching its neighbours.
  G->SetValue(7, 99);
  G->SetValue(-1, 99);
  EXPECT_EQ(G->GetValue(6), 16.0);
  EXPECT_EQ(G->GetValue(0), 10.0);
}

// The design holds no copy of the decimal places: writes on either side show on the other at once.
TEST_F(TGlobDataSettings, DecimalPlacesLiveInTheUnitSystem) {
  G->SetDecimalPlaces(5);
  EXPECT_EQ(Units.GetDecimalPlaces(), 5);
  Units.SetDecimalPlaces(4);
  EXPECT_EQ(G->GetDecimalPlaces(), 4);
}

TEST_F(TGlobDataSettings, AnIntegratedDriveDropsTheCable) {
  struct TCase {
    const char* Drive;
    bool Integrated;
  };
  // The cable and a 10 m length are set again before each drive, so each case starts from the same
  // cable state whatever the previous case left.
  for (const TCase& Case :
       {TCase{"KD72-25", false}, TCase{"KDI-72/14", true}, TCase{"unknown drive", false}}) {
    SCOPED_TRACE(Case.Drive);
    G->SetCable("KCM-150");
    G->SetCableLength(10);
    G->SetElectronic(Case.Drive);
    // Guards the table itself: if the catalogue changed which drive is integrated, the checks
    // below would test the wrong branch.
    ASSERT_EQ(G->GetActEloData()->IsPropFlagSet(dpfIntegrated), Case.Integrated);
    EXPECT_EQ(G->GetCableName(),
              Case.Integrated ? Catalog().GetCabData().GetDefaultCable()->GetCabName() : "KCM-150");
    EXPECT_EQ(G->GetCableLength(), Case.Integrated ? 0.0 : 10.0);
  }
  // An unknown drive name falls back to the default drive.
  EXPECT_EQ(G->GetActEloData(), Catalog().GetEloData().GetDefaultElectronic());
}

// Each setter is given a name the catalogue lacks and must land on a default: the drive's default
// supply type, the default cable for an empty name, and in rotary mode the default rotary motor.
TEST_F(TGlobDataSettings, UnknownNamesSelectDefaults) {
  G->SetSupplyType("AC3x400V");
  G->SetCable("KCM-150");
  G->SetElectronic("KD400-10");
  G->SetSupplyType("no such supply");
  EXPECT_EQ(G->GetActSupData()->GetRefId(), G->GetActEloData()->GetEloSupTypeDef());
  G->SetCable("");
  EXPECT_EQ(G->GetActCabData(), Catalog().GetCabData().GetDefaultCable());
  G->SetMode(gmodRotary);
  G->SetMotor("KVL37-120S-360"); // a linear name is unknown among the rotary motors
  EXPECT_EQ(G->GetMotorData(), Catalog().GetMotData().GetDefaultRotMot());
}

// Layouts in the shipped catalogue: plain KVL25/KVL37 motors have layouts 0
// and 1, the KVL37 guided modules (same family) only layout 0.
TEST_F(TGlobDataSettings, LayoutIndexFollowsFamilyAndLayouts) {
  // These preconditions pin the catalogue facts the step table relies on; if any changes, the
  // expected layout indices no longer hold.
  const TMotDataManager& M = Catalog().GetMotData();
  ASSERT_NE(M.GetLinearMotor("KVL37-120S-480")->GetLayout(1), nullptr);
  ASSERT_EQ(M.GetLinearMotor("KGM37-120-200")->GetLayout(1), nullptr);
  ASSERT_EQ(M.GetLinearMotor("KGM37-120-200")->GetMotorFamily(),
            M.GetLinearMotor("KVL37-120S-480")->GetMotorFamily());
  ASSERT_NE(M.GetLinearMotor("KVL25-080S-200")->GetLayout(1), nullptr);
  ASSERT_NE(M.GetLinearMotor("KVL25-080S-200")->GetMotorFamily(),
            M.GetLinearMotor("KVL37-120S-480")->GetMotorFamily());

  struct TStep {
    std::string Motor;
    std::string Selected;
    int LayoutIndexAfter;
  };
  const std::string Default = M.GetDefaultLinearMotor()->GetName();
  ASSERT_NE(M.GetDefaultLinearMotor()->GetMotorFamily(),
            M.GetLinearMotor("KVL37-120S-480")->GetMotorFamily());
  // Trace: from KVL37-120S-360 with index 1 the same-family 480 keeps 1; an unknown name selects
  // the default but keeps 1; from the default's other family the 480 resets to 0; KVL25 resets to
  // 0 too, since the family differs from the previous motor.
  const TStep Steps[] = {
      {"KVL37-120S-480", "KVL37-120S-480", 1}, // same family, layout 1 exists: kept
      {"no such motor", Default, 1},           // unknown name: default motor, index kept
      {"KVL37-120S-480", "KVL37-120S-480", 0}, // other family than the default motor: reset
      {"KVL25-080S-200", "KVL25-080S-200", 0}, // other family, although it has layout 1
  };
  // The start motor sets the family that the first step is compared against.
  G->SetMotor("KVL37-120S-360");
  for (const TStep& Step : Steps) {
    SCOPED_TRACE(Step.Motor);
    // The index is forced to 1 before every step so each reset to 0 is caused by that step alone.
    G->GetMotorConfig().LayoutIndex = 1;
    G->SetMotor(Step.Motor);
    EXPECT_EQ(G->GetMotName(), Step.Selected);
    EXPECT_EQ(G->GetMotorConfig().LayoutIndex, Step.LayoutIndexAfter);
  }
  // Same family without a layout at the index.
  G->SetMotor("KVL37-120S-480");
  G->GetMotorConfig().LayoutIndex = 1;
  // KGM37 shares the family but has no layout 1, so the index falls back to 0 and the layout read
  // follows it.
  G->SetMotor("KGM37-120-200");
  EXPECT_EQ(G->GetMotorConfig().LayoutIndex, 0);
  EXPECT_EQ(G->GetLayoutData(), G->GetMotorData()->GetLayout(0));
}

TEST_F(TGlobDataSettings, SupplyToleranceScalesTheLinkVoltage) {
  struct TCase {
    const char* Supply;
    double Nominal;
  };
  // AC supplies use the peak of the nominal rms voltage, e.g. 400 V x sqrt(2) = 565.7 V; with
  // tolerance on, min and max become 509.1 V and 622.3 V, while the nominal stays put.
  for (const TCase& Case : {TCase{"DC72V", 72.0}, TCase{"AC1x230V", 230 * std::numbers::sqrt2},
                            TCase{"AC3x400V", 400 * std::numbers::sqrt2}}) {
    SCOPED_TRACE(Case.Supply);
    G->SetSupplyType(Case.Supply);
    G->SetSupTolerance(false);
    EXPECT_DOUBLE_EQ(G->GetLinkVoltageNom(), Case.Nominal);
    EXPECT_DOUBLE_EQ(G->GetLinkVoltageMin(), Case.Nominal);
    EXPECT_DOUBLE_EQ(G->GetLinkVoltageMax(), Case.Nominal);
    G->SetSupTolerance(true);
    EXPECT_DOUBLE_EQ(G->GetLinkVoltageNom(), Case.Nominal);
    EXPECT_DOUBLE_EQ(G->GetLinkVoltageMin(), 0.9 * Case.Nominal);
    EXPECT_DOUBLE_EQ(G->GetLinkVoltageMax(), 1.1 * Case.Nominal);
  }
}

TEST_F(TGlobDataSettings, SpringTexts) {
  struct TCase {
    TGlobalMode Mode;
    TSpringType Type;
    const char* Text;
  };
  // Linear values are SI and shown in display units: 0.012 m as 12 mm; left and right types add
  // the Pos and Neg tags before @.
  const TCase Cases[] = {
      {gmodLinear, TSpringType::sptNone, "not defined"},
      {gmodLinear, TSpringType::sptNormal, "150 N/m @(12 mm,-5 N)"},
      {gmodLinear, TSpringType::sptLeft, "150 N/m Pos@(12 mm,-5 N)"},
      {gmodLinear, TSpringType::sptRight, "150 N/m Neg@(12 mm,-5 N)"},
      // Rotary: Nm/rad, rad and Nm shown as Nm/deg, deg and Nm.
      {gmodRotary, TSpringType::sptNormal, "2.62 Nm/deg @(0.69 deg,-5 Nm)"},
  };
  // Rotary trace: 150 Nm/rad x pi/180 = 2.618, printed as 2.62 Nm/deg, and 0.012 rad x 180/pi =
  // 0.6875, printed as 0.69 deg.
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    G->SetMode(Case.Mode);
    G->SetSpring1Type(Case.Type);
    G->SetSpring2Type(Case.Type);
    G->SetValue(gdidPartSpring1Constant, 150);
    G->SetValue(gdidPartSpring1StartPos, 0.012);
    G->SetValue(gdidPartSpring1StartForce, -5);
    // Spring #2 reads its own three values.
    G->SetValue(gdidPartSpring2Constant, 150);
    G->SetValue(gdidPartSpring2StartPos, 0.012);
    G->SetValue(gdidPartSpring2StartForce, -5);
    EXPECT_EQ(G->GetSpring1Text(), Case.Text);
    EXPECT_EQ(G->GetSpring2Text(), Case.Text);
    // The type id is the plain integer value of the spring enum.
    EXPECT_EQ(G->GetSpring1TypeId(), static_cast<int>(Case.Type));
  }
  // Changing only spring #2's constant changes only its text, proving the two springs do not share
  // storage.
  G->SetMode(gmodLinear);
  G->SetValue(gdidPartSpring2Constant, 300);
  EXPECT_EQ(G->GetSpring2Text(), "300 N/m @(12 mm,-5 N)");
  EXPECT_EQ(G->GetSpring1Text(), "150 N/m @(12 mm,-5 N)");
}

TEST_F(TGlobDataSettings, ComponentTexts) {
  // The supply text is rebuilt from the current supply and tolerance flag on each read.
  Choose("KVL37-120S-360", "KD72-15", "AC3x400V");
  EXPECT_EQ(G->GetSupplyText(), "AC 3Ph x 400 V");
  G->SetSupTolerance(true);
  EXPECT_EQ(G->GetSupplyText(), "AC 3Ph x 400 V +/- 10%");
  G->SetSupplyType("DC72V");
  // The tolerance flag set above still holds after the supply changes, so the DC text carries the
  // suffix.
  EXPECT_EQ(G->GetSupplyText(), "DC Link 72 V +/- 10%");
  G->SetSupplyType("AC1x230V");
  G->SetSupTolerance(false);
  EXPECT_EQ(G->GetSupplyText(), "AC 1Ph x 230 V");

  struct TBraking {
    bool Winding, Resistor;
    const char* Text;
  };
  // Winding braking takes precedence: whenever it is on, the resistor flag no longer matters.
  for (const TBraking& B :
       {TBraking{false, false, "None"}, TBraking{false, true, "Braking Resistor"},
        TBraking{true, true, "Motor Winding"}, TBraking{true, false, "Motor Winding"}}) {
    G->SetWindingBrakingEnabled(B.Winding);
    G->SetBrakingResistorInstalled(B.Resistor);
    EXPECT_EQ(G->GetBrakingMethodText(), B.Text);
  }

  // The defaults set by Choose give a slider moving part and a fixed cable.
  EXPECT_EQ(G->GetMovingPartText(), "Slider (fixed cable)");
  G->GetMotorConfig().MovingPart = mpStator;
  EXPECT_EQ(G->GetMovingPartText(), "Stator (moving cable)");
  G->GetMotorConfig().FrictionType = ftWiper2;
  EXPECT_EQ(G->GetFritctionTypeText(), "2 Wipers");
  G->SetSliderMounting(smReversed);
  EXPECT_EQ(G->GetSliderMountingText(), "Reversed");
  G->SetNoOfMotors(2);
  EXPECT_EQ(G->GetNoOfMotorsText(), "2");
  EXPECT_EQ(G->GetCoolingMethodText(), G->GetCoolingData()->GetCaption());
  EXPECT_EQ(G->GetAmbTempCaption(),
            G->GetCoolingData()->GetCoolingGroup()->GetAmbName() + " Temperature");
  EXPECT_EQ(G->GetSdDiameter().substr(0, 1), "\xF8");
  // The stator length text is the motor's primary length at index 0 formatted by the fixture's
  // unit system, so it follows its decimal places.
  EXPECT_EQ(G->GetStLength(), Units.ToDefaultStr(uidLength, G->GetMotorData()->GetPriLen(0)));
  // No Levitor and no custom force are set up here, which each text reports as None.
  EXPECT_EQ(G->GetLvtCaption(), "None");
  EXPECT_EQ(G->GetLvtKitCaption(), "None");
  EXPECT_EQ(G->GetCustomForce1Text(), "None");
}

TEST_F(TGlobDataSettings, DriveCaptionsAndObsoleteDrives) {
  // A discontinued drive is captioned with a leading asterisk and a trailing status; an active one
  // gets neither.
  G->SetElectronic("KD72-10");
  ASSERT_EQ(G->GetActEloData()->GetProductStatus(), psDiscontinued);
  EXPECT_EQ(G->GetEloCaptionWithObsoleteIndication(),
            "* KD72-10 Servo Drive 72 V / 10 A (Discontinued)");
  G->SetElectronic("KD72-15");
  EXPECT_EQ(G->GetEloCaptionWithObsoleteIndication(), "KD72-15 Servo Drive 72 V / 15 A");
  EXPECT_EQ(G->GetMotNameWithObsoleteIndication(), G->GetMotorData()->GetNameWithExtension());

  // The custom drive is captioned with its user caption and its name.
  TElecData& Custom = *MutableCatalog().GetEloData().GetCustomDrive();
  // The custom drive lives in the suite-wide catalogue, so its caption is saved here and put back
  // at the end for later tests.
  const std::string Saved = Custom.GetEloCaption();
  G->SetElectronic(Custom.GetEloName());
  Custom.SetEloCaption("Lab drive");
  EXPECT_EQ(G->GetEloCaption(), "Lab drive (Custom)");
  // With an empty user caption only the Custom label remains.
  Custom.SetEloCaption("");
  EXPECT_EQ(G->GetEloCaption(), "Custom");
  Custom.SetEloCaption(Saved);
}

TEST_F(TGlobDataSettings, DriveSupportChecks) {
  struct TCase {
    const char* Motor;
    const char* Drive;
    bool NotSupported;
    const char* Result;
    bool CurrentWarning;
  };
  // Columns: motor, drive, whether the pair is unsupported, the text of MotorSupportCheckResult
  // and whether the drive current warning fires; the custom drive reports Custom rather than OK or
  // Warning.
  const TCase Cases[] = {
      {"KVL37-120S-360", "KD72-15", false, "OK", false},
      {"KVL37-120S-360", "KD72-08", false, "OK", true}, // 13 A motor on an 8 A drive
      {"KVL37-120S-360", "KD400-10", true, "Warning", true},
      {"KVL48-180S-400", "KD72-15", true, "Warning", false},
      {"KVL37-120S-360", "Custom", false, "Custom", true},
      {"KVL37-120SI-360", "KD72-15", true, "Warning", false}, // integrated drive motor
      {"KVL37-120SI-360", "KDI-72/14", false, "OK", false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Motor) + " on " + Case.Drive);
    G->SetMotor(Case.Motor);
    G->SetElectronic(Case.Drive);
    EXPECT_EQ(G->IsDriveNotSupported(), Case.NotSupported);
    // Ties the design's check to the motor record's own IsDriveSupported, so both stay in
    // agreement for every case.
    EXPECT_EQ(G->IsDriveNotSupported(), !G->GetMotorData()->IsDriveSupported(*G->GetActEloData()));
    EXPECT_EQ(G->MotorSupportCheckResult(), Case.Result);
    EXPECT_EQ(G->WarnDriveCurrentCapability(), Case.CurrentWarning);
  }
}

TEST_F(TGlobDataSettings, SecondMotorOnTheCooling) {
  Choose("KVL37-120S-360", "KD72-15", "DC72V");
  const TCoolingInterface& Interface = *G->GetMotorData()->GetCoolingInterface();
  // The loop keeps the last cooling variant with a non-zero second-motor coupling factor; the test
  // needs at least one.
  const TCoolingData* Shared = nullptr;
  for (int I = 0; I < Interface.GetCount(); ++I)
    if (Interface.GetCoolingAtIndex(I)->GetMotPowCoupFact2nd() != 0)
      Shared = Interface.GetCoolingAtIndex(I);
  ASSERT_NE(Shared, nullptr);
  EXPECT_FALSE(G->IsExtPowerUndefined()); // the default cooling has no second motor
  G->SetCoolingType(Shared->GetCoolingType()->GetRefId());
  // Update is needed after changing the cooling type before the external power state reflects it.
  G->Update();
  EXPECT_TRUE(G->IsExtPowerUndefined());
  EXPECT_EQ(G->GetExtPowerDerating(), 0.0);
  // With an external power of 20 set, the derating becomes coupling factor x 20, e.g. a factor of
  // 0.5 would give 10.
  G->SetExtPower(20);
  G->SetNoOfMotors(4);
  G->Update();
  EXPECT_FALSE(G->IsExtPowerUndefined());
  EXPECT_DOUBLE_EQ(G->GetExtPowerDerating(), Shared->GetMotPowCoupFact2nd() * 20);
  // The expected RMS force is pinned as 2 x the cooling's second-motor constant x sqrt(20).
  EXPECT_DOUBLE_EQ(G->Calc2ndMotorRmsForce(),
                   2 * Shared->GetMotConstAtTCalc2nd() * std::sqrt(20.0));
  // The derating enters the total thermal power of every sample.
  EXPECT_DOUBLE_EQ(G->CalcTotalPowerThermMotor(0, 0.3, 50, 0) -
                       G->CalcPowerThermMotor(0, 0.3, 50, 0),
                   G->GetExtPowerDerating());
}

TEST_F(TGlobDataSettings, CoolingNotes) {
  Choose("KVL37-120S-360", "KD72-15", "DC72V");
  // The default cooling chosen by Choose carries no note, so both the flag and the text are empty.
  EXPECT_FALSE(G->WarnHasCoolingNote());
  EXPECT_EQ(G->WarnGetCoolingNote(), "");
  // The water jacket warns about condensation.
  const TCoolingData& Water = *G->GetMotorData()->CalcOptimalCooling();
  ASSERT_EQ(Water.GetNoteText(), "Keep the coolant above the dew point.");
  G->SetCoolingType(Water.GetCoolingType()->GetRefId());
  EXPECT_TRUE(G->WarnHasCoolingNote());
  EXPECT_EQ(G->WarnGetCoolingNote(), Water.GetNoteText());
  EXPECT_EQ(G->WarnGetCoolingHint(), Water.GetNoteHint());
  EXPECT_FALSE(G->WarnGetCoolingHint().empty());
  // A cooling type the motor has no variant for gives no note.
  G->SetCoolingType(9999);
  EXPECT_EQ(G->GetCoolingData(), nullptr);
  EXPECT_FALSE(G->WarnHasCoolingNote());
}

TEST_F(TGlobDataSettings, ReadDesignKeepsOnlySupportedMountings) {
  // The guided module does not allow the reversed mounting, which CheckSliderMounting must replace
  // with the module's default.
  G->SetMotor("KGM37-120-200");
  const TMotorData& Module = *G->GetMotorData();
  ASSERT_FALSE(Module.IsSliderMountingSupported(smReversed));
  G->SetSliderMounting(smReversed);
  G->CheckSliderMounting();
  EXPECT_EQ(G->GetSliderMounting(), Module.GetDefaultSliderMounting());
  EXPECT_TRUE(Module.IsSliderMountingSupported(G->GetSliderMounting()));

  // A motor that supports reversed keeps it unchanged through the same check.
  G->SetMotor("KVL37-120S-360");
  ASSERT_TRUE(G->GetMotorData()->IsSliderMountingSupported(smReversed));
  G->SetSliderMounting(smReversed);
  G->CheckSliderMounting();
  EXPECT_EQ(G->GetSliderMounting(), smReversed);
}

// An external Levitor that counts: chosen, enabled, positioned by hand.
void EnableExternalLevitor(TGlobData& G, const TLvtData& ALevitor) {
  // Manual positioning with two Levitors; Update gets a force callback that always returns 0, and
  // the moving part so it matches the motor configuration.
  TLvtConfig& Lvt = G.GetLvtConfig();
  Lvt.LvtData = &ALevitor;
  Lvt.Enabled = true;
  Lvt.Count = 2;
  Lvt.AutoPositioning = lvtApManual;
  Lvt.Update(0, 0, 0.1, 0, 0, G.GetMotorConfig().MovingPart, [](TMotCharPoint) { return 0.0; });
  // A failed ASSERT here returns from this helper only, so the calling test carries on.
  ASSERT_TRUE(Lvt.IsEnabled());
}

TEST_F(TGlobDataSettings, MovingMassOfLinearAndRotaryMotors) {
  // The first Levitor record of the catalogue serves as the external Levitor in this test.
  const TLvtData& Levitor = *Catalog().GetFiles().GetLvtData().GetLvtDataAtIndex(0);
  Choose("KVL37-120S-360", "KD72-15", "DC72V");
  const TCoolingInterface& Interface = *G->GetMotorData()->GetCoolingInterface();
  // Picks the last cooling variant with a positive flange mass, so the flange term below is not
  // zero.
  const TCoolingData* Flanged = nullptr;
  for (int I = 0; I < Interface.GetCount(); ++I)
    if (Interface.GetCoolingAtIndex(I)->GetFlangeMass() > 0)
      Flanged = Interface.GetCoolingAtIndex(I);
  ASSERT_NE(Flanged, nullptr);
  G->SetCoolingType(Flanged->GetCoolingType()->GetRefId());
  G->GetMotorConfig().AddFlangeMass = true;
  G->SetNoOfMotors(2);
  EnableExternalLevitor(*G, Levitor);

  // Trace for two motors: 2 x slider mass + 2 x Levitor slider-side mass + one flange mass, which
  // is counted once, not per motor.
  const double SecMass = G->GetSliderMass();
  EXPECT_DOUBLE_EQ(G->GetMovingMotorMass(),
                   2 * SecMass + 2 * Levitor.GetSdMass() + Flanged->GetFlangeMass());
  G->GetMotorConfig().MovingPart = mpStator;
  // The Levitor is set up again after switching the moving part, since its update takes the moving
  // part as input.
  EnableExternalLevitor(*G, Levitor);
  EXPECT_DOUBLE_EQ(G->GetMovingMotorMass(),
                   2 * G->GetStatorMass() + 2 * Levitor.GetStMass() + Flanged->GetFlangeMass());
  G->GetMotorConfig().AddMovingMass = false;
  // Without the motor's own moving mass the Levitor and flange terms still count.
  EXPECT_DOUBLE_EQ(G->GetMovingMotorMass(), 2 * Levitor.GetStMass() + Flanged->GetFlangeMass());

  // A rotary motor counts its rotor inertia only: no Levitor, no flange.
  G->GetMotorConfig().AddMovingMass = true;
  G->SetMode(gmodRotary);
  G->SetMotor("KVR110-30S");
  G->SetCoolingType(DefaultCoolingType());
  G->Update();
  // The Levitor stays enabled after switching to rotary, yet the mass below ignores it.
  ASSERT_TRUE(G->GetLvtConfig().IsEnabled());
  // Two motors times the rotor inertia; turning the own-mass flag off leaves exactly zero.
  EXPECT_DOUBLE_EQ(G->GetMovingMotorMass(), 2 * G->GetRotorInertia());
  G->GetMotorConfig().AddMovingMass = false;
  EXPECT_EQ(G->GetMovingMotorMass(), 0.0);
}

TEST_F(TGlobDataSettings, DryFrictionAddsMotorAndLevitor) {
  const TLvtData& Levitor = *Catalog().GetFiles().GetLvtData().GetLvtDataAtIndex(0);
  Choose("KVL37-120S-360", "KD72-15", "DC72V");
  // Total = load friction + motor count x motor friction for the chosen friction type, e.g. 3 + 2
  // x motor share.
  G->SetLoadDryFriction(3);
  G->SetNoOfMotors(2);
  G->GetMotorConfig().FrictionType = ftWiper1;
  const double Motor = G->GetMotorData()->CalcSystemFriction(ftWiper1);
  EXPECT_DOUBLE_EQ(G->GetTotalDryFriction(), 3 + 2 * Motor);
  EnableExternalLevitor(*G, Levitor);
  // Each external Levitor adds its maximum friction force per motor count.
  EXPECT_DOUBLE_EQ(G->GetTotalDryFriction(), 3 + 2 * Motor + 2 * Levitor.GetFricForceMax());
  G->GetMotorConfig().AddFriction = false;
  // Without motor friction only the load and Levitor terms remain.
  EXPECT_DOUBLE_EQ(G->GetTotalDryFriction(), 3 + 2 * Levitor.GetFricForceMax());
}

// The motor's share is kept between reads: it must follow the friction
// type, the chosen motor and an edited record after Update.
TEST_F(TGlobDataSettings, DryFrictionFollowsMotorAndFrictionType) {
  Choose("KVL37-120S-360", "KD72-15", "DC72V");
  G->SetLoadDryFriction(3);
  G->SetNoOfMotors(2);
  // Reads the motor through the design each time, so the expected value follows whichever motor
  // the design now holds.
  const auto Expected = [&](TFrictionType AType) {
    return 3 + 2 * G->GetMotorData()->CalcSystemFriction(AType);
  };
  const TMotDataManager& Motors = Catalog().GetMotData();
  std::vector<double> Seen;
  for (int I = 0; I < Motors.LinearMotorCount(); ++I) {
    const TMotorData& Motor = *Motors.GetLinearMotorAtIndex(I);
    G->SetMotor(Motor.GetName());
    ASSERT_EQ(G->GetMotorData(), &Motor);
    // Wiper0 is visited twice, at start and end, so a share cached from the wiper types in between
    // would show.
    for (TFrictionType Type : {ftWiper0, ftWiper2, ftWiper1, ftWiper0}) {
      G->GetMotorConfig().FrictionType = Type;
      EXPECT_DOUBLE_EQ(G->GetTotalDryFriction(), Expected(Type)) << Motor.GetName() << " " << Type;
      Seen.push_back(G->GetTotalDryFriction());
    }
  }
  // Otherwise a value kept from an earlier motor or type could not show.
  std::sort(Seen.begin(), Seen.end());
  // At least three distinct totals are required; a sweep where all motors agreed could not reveal
  // a stale cache.
  ASSERT_GE(std::unique(Seen.begin(), Seen.end()) - Seen.begin(), 3);

  // A motor set through the configuration, then an edited record.
  TMotorData& Motor = *Motors.GetLinearMotorAtIndex(0);
  const TMotorData* Other = nullptr;
  // Looks for any motor whose wiper1 friction differs from the first, so switching between them
  // changes the total.
  for (int I = 1; I < Motors.LinearMotorCount() && Other == nullptr; ++I)
    if (Motors.GetLinearMotorAtIndex(I)->CalcSystemFriction(ftWiper1) !=
        Motor.CalcSystemFriction(ftWiper1))
      Other = Motors.GetLinearMotorAtIndex(I);
  ASSERT_NE(Other, nullptr);
  G->SetMotor(Other->GetName());
  G->GetMotorConfig().FrictionType = ftWiper1;
  EXPECT_DOUBLE_EQ(G->GetTotalDryFriction(), Expected(ftWiper1));
  // Setting the motor on the configuration bypasses SetMotor; the total must still match the first
  // motor.
  G->GetMotorConfig().MotorData = &Motor;
  EXPECT_DOUBLE_EQ(G->GetTotalDryFriction(), Expected(ftWiper1));
  const double Wiper = Motor.GetPar().GetDouble(parSecFricWip, 0);
  struct TRestore {
    TMotorData& Motor;
    double Value;
    ~TRestore() { Motor.GetPar().SetDouble(parSecFricWip, 0, Value); }
  } Restore{Motor, Wiper};
  Motor.GetPar().SetDouble(parSecFricWip, 0, Wiper + 5);
  // Update is what picks up the edited record value.
  G->Update();
  EXPECT_DOUBLE_EQ(G->GetTotalDryFriction(), 3 + 2 * Motor.CalcSystemFriction(ftWiper1));
  // The difference to wiper0 is pinned as 2 x (W + 5), with W the original parameter: two motors
  // each adding their edited wiper value.
  EXPECT_DOUBLE_EQ(G->GetTotalDryFriction() - Expected(ftWiper0), 2 * (Wiper + 5));
}

TEST_F(TGlobDataSettings, BuiltInLevitorChecks) {
  // KGL37-180-150 is a module with a built-in Levitor and a non-zero Levitor direction, which the
  // ASSERTs guard.
  Choose("KGL37-180-150", "KD72-15", "DC72V");
  const TModuleData& Module = *G->GetMotorData()->GetModuleData();
  ASSERT_NE(Module.GetLvtData(), nullptr);
  ASSERT_NE(Module.GetLvtDirection(), 0);
  // Exactly one of the two vertical mountings has the built-in Levitor
  // pushing with gravity; a horizontal axis (|sin| <= 0.01) never warns.
  for (TMovingPart Part : {mpSlider, mpStator}) {
    SCOPED_TRACE(Part);
    G->GetMotorConfig().MovingPart = Part;
    G->Update();
    // Angles of +pi/2 and -pi/2 put gravity in opposite directions along the axis.
    G->SetLoadAngle(std::numbers::pi / 2);
    const bool Up = G->WarnIntLvtNotCompensatingGravity();
    G->SetLoadAngle(-std::numbers::pi / 2);
    const bool Down = G->WarnIntLvtNotCompensatingGravity();
    EXPECT_NE(Up, Down);
    // sin(0.0099) is just under the 0.01 threshold and sin(0.0101) just over it, so the second one
    // behaves like the upward case.
    G->SetLoadAngle(0.0099);
    EXPECT_FALSE(G->WarnIntLvtNotCompensatingGravity());
    G->SetLoadAngle(0.0101);
    EXPECT_EQ(G->WarnIntLvtNotCompensatingGravity(), Up);
  }
  EXPECT_FALSE(G->HasExtAndIntLevitor());
  // An external Levitor on top of the built-in one must now be reported.
  EnableExternalLevitor(*G, *Catalog().GetFiles().GetLvtData().GetLvtDataAtIndex(0));
  EXPECT_TRUE(G->HasExtAndIntLevitor());
  // The built-in Levitor's force reaches the user axis; at motor position 0
  // it pushes in the module's Levitor direction.
  G->Update();
  // Motor position 0 is mapped to user coordinates first, since the force function takes a
  // user-axis position.
  const double AtMotorZero = G->CalcIntLvtForce(G->GetMotorConfig().MotToUcsPosition(0));
  EXPECT_NE(AtMotorZero, 0.0);
  EXPECT_EQ(AtMotorZero > 0 ? 1 : -1, G->GetMotorConfig().CalcIntLvtDirection());

  // A plain motor has no built-in Levitor: no warning even when vertical and no force anywhere.
  G->SetMotor("KVL37-120S-360");
  G->Update();
  EXPECT_FALSE(G->HasExtAndIntLevitor());
  G->SetLoadAngle(std::numbers::pi / 2);
  EXPECT_FALSE(G->WarnIntLvtNotCompensatingGravity());
  EXPECT_EQ(G->CalcIntLvtForce(0.01), 0.0);
}

TEST_F(TGlobDataSettings, CustomForcesReachTheSegments) {
  std::vector<TSegmentData> Segments(3);
  // The enumerator lets the custom forces visit every segment of the test's own vector; it must
  // stay alive as long as the design uses it.
  G->SetSegmentDataEnumerator([&Segments](const TSegmentDataVisitor& AVisit) {
    for (TSegmentData& Segment : Segments)
      AVisit(Segment);
  });
  // Bits 1 and 2 are set, matching the segment flag indices of the two custom forces.
  for (TSegmentData& Segment : Segments)
    Segment.SetCustomForceFlags(0b110);
  // Clearing force 1 drops bit 1: 0b110 becomes 0b100; clearing force 2 then drops bit 2, leaving
  // 0.
  G->GetCustomForce1().Clear();
  for (const TSegmentData& Segment : Segments)
    EXPECT_EQ(Segment.GetCustomForceFlags(), 0b100);
  G->GetCustomForce2().Clear();
  for (const TSegmentData& Segment : Segments)
    EXPECT_EQ(Segment.GetCustomForceFlags(), 0);

  TCustomForceData& Force = G->GetCustomForce2();
  // Two samples 10 and 20 over a range of 0.1; the check below pins the midpoint 0.05 as 15, and
  // Update is needed before the force is evaluated.
  Force.SetSampleCount(2);
  Force.SetDataPoint(0, 10);
  Force.SetDataPoint(1, 20);
  Force.SetDataRange(0.1);
  Force.SetEnabled(true);
  G->Update();
  EXPECT_DOUBLE_EQ(G->CalcCustomForce2(0, 0.05), 15);
  // Force 1 was cleared and never enabled, so it contributes zero.
  EXPECT_EQ(G->CalcCustomForce1(0, 0.05), 0.0);
}

TEST_F(TGlobDataSettings, SecondUpdatePlacesTheLayout) {
  Choose("KVL37-120S-360", "KD72-15", "DC72V");
  // Update2 passes the stroke bounds to the layout configuration and binds it to the design's
  // current layout.
  G->Update2(-0.02, 0.05);
  EXPECT_EQ(G->GetLayoutConfig().GetActStrokeMin(), -0.02);
  EXPECT_EQ(G->GetLayoutConfig().GetActStrokeMax(), 0.05);
  EXPECT_EQ(G->GetLayoutConfig().GetLayoutData(), G->GetLayoutData());
}

// The motor's masses and limits are cached: choosing another motor must show
// its own values at once, and a motor set on the configuration directly
// shows them after the next Update.
TEST_F(TGlobDataSettings, MotorMassesAndLimitsFollowTheChosenMotor) {
  // Default configuration: one motor, its own moving part counted, no
  // flange, no Levitor.
  ASSERT_EQ(G->GetNoOfMotors(), 1);
  // These preconditions make the moving mass equal to the bare record value, with no count, flange
  // or Levitor terms.
  ASSERT_TRUE(G->GetMotorConfig().AddMovingMass);
  ASSERT_FALSE(G->GetMotorConfig().AddFlangeMass);
  ASSERT_FALSE(G->GetLvtConfig().IsEnabled());
  const auto Limits = [](const TMotorData& AMotor) {
    const IParamRecord& Par = AMotor.GetPar();
    const bool Rotary = AMotor.IsRotary();
    // Rotary motors report rotor inertia for both moving parts; the temperature limit is pinned as
    // the parameter plus 0.00001; lower limits are the negated upper ones.
    return std::vector<double>{Rotary ? Par.GetDouble(parSecRotInertia, 0)
                                      : Par.GetDouble(parSecMass, 0),
                               Rotary ? Par.GetDouble(parSecRotInertia, 0)
                                      : Par.GetDouble(parPriMass, 0),
                               Par.GetDouble(parMotTempMax, 0) + 0.00001,
                               Par.GetDouble(parMotAcc0PeakMinLimit, 0),
                               Par.GetDouble(parMot_AccMechLim, 0),
                               -Par.GetDouble(parMot_AccMechLim, 0),
                               Par.GetDouble(parMot_SpeedMechLim, 0),
                               -Par.GetDouble(parMot_SpeedMechLim, 0)};
  };
  const auto MovingMass = [&](TMovingPart APart) {
    // Reads the mass for one moving part, then always returns to the slider so later reads start
    // from the same state.
    G->GetMotorConfig().MovingPart = APart;
    const double Mass = G->GetMovingMotorMass();
    G->GetMotorConfig().MovingPart = mpSlider;
    return Mass;
  };
  const auto Cached = [&] {
    return std::vector<double>{MovingMass(mpSlider),        MovingMass(mpStator),
                               G->GetTempMotMax(),          G->GetAcc0PeakMinLimit(),
                               G->GetAccelMechUpperLimit(), G->GetAccelMechLowerLimit(),
                               G->GetSpeedMechUpperLimit(), G->GetSpeedMechLowerLimit()};
  };
  const TMotDataManager& Motors = Catalog().GetMotData();
  const TMotorData& First = *Motors.GetDefaultLinearMotor();
  EXPECT_EQ(Cached(), Limits(First));
  // Every motor in turn, without Update; each value must change somewhere
  // along the way, or a stale value could not show.
  std::vector<bool> Changed(Limits(First).size(), false);
  const TMotorData* Other = nullptr;
  // Every catalogue motor has the same temperature limit: give one its own
  // for this test.
  TMotorData& Hotter = *Motors.GetLinearMotorAtIndex(1);
  const double TempMax = Hotter.GetPar().GetDouble(parMotTempMax, 0);
  struct TRestore {
    TMotorData& Motor;
    double Value;
    ~TRestore() { Motor.GetPar().SetDouble(parMotTempMax, 0, Value); }
  } Restore{Hotter, TempMax};
  // Hotter's limit is raised by 7 so the temperature column can change; TRestore resets it for the
  // rest of the suite.
  Hotter.GetPar().SetDouble(parMotTempMax, 0, TempMax + 7);
  std::vector<const TMotorData*> Sweep;
  // The sweep starts at index 1 because the design starts on the default motor; rotary motors
  // follow, so the mode switches midway.
  for (int I = 1; I < Motors.LinearMotorCount(); ++I)
    Sweep.push_back(Motors.GetLinearMotorAtIndex(I));
  for (int I = 0; I < Motors.RotMotCount(); ++I)
    Sweep.push_back(Motors.GetRotMotAtIndex(I));
  for (const TMotorData* Each : Sweep) {
    const TMotorData& Motor = *Each;
    // The mode is set before SetMotor, since a name is only found among the motors of the current
    // mode.
    G->SetMode(Motor.IsLinear() ? gmodLinear : gmodRotary);
    const std::vector<double> Before = Cached();
    G->SetMotor(Motor.GetName());
    ASSERT_EQ(G->GetMotorData(), &Motor);
    EXPECT_EQ(Cached(), Limits(Motor)) << Motor.GetName();
    for (size_t K = 0; K < Changed.size(); ++K)
      Changed[K] = Changed[K] || Cached()[K] != Before[K];
    if (Limits(Motor) != Limits(First))
      Other = &Motor;
  }
  // Every one of the eight cached values must have changed at least once, or a value never
  // refreshed could pass.
  EXPECT_EQ(Changed, std::vector<bool>(Changed.size(), true));
  ASSERT_NE(Other, nullptr);
  G->SetMode(gmodLinear);
  // An unknown name selects the default linear motor, whose values must show at once.
  G->SetMotor("no such motor");
  EXPECT_EQ(Cached(), Limits(First));

  // A motor set directly on the configuration is only taken into the cached values by the next
  // Update.
  G->GetMotorConfig().MotorData = const_cast<TMotorData*>(Other);
  G->Update();
  EXPECT_EQ(Cached(), Limits(*Other));
}

} // namespace
} // namespace strovia::testing
