/*
 * Tests TGlobalSettingsModel, the settings dialog's model, against a design session loaded from
 * the catalogue's template. Each case edits fields, lists, checks and the motor through the model,
 * then reads the view it produces. A case can then take a result, which exists only while no entry
 * is refused. ApplyGlobalSettings writes that result into the session's design and catalogue.
 * Cancel undoes the changes the open dialog made live to custom records and segment flags.
 * Snapshots of the design text and of the custom component values show what each step left
 * unchanged.
 */
#include "analysis/settings/globalsettingsmodel.h"
#include "data/coolingdata.h"
#include "data/coolinginterface.h"
#include "data/customcomponents.h"
#include "data/elodatamanager.h"
#include "data/globdatadict.h"
#include "data/motordata.h"
#include "data/paramid.h"
#include "data/segmentdata.h"
#include "data/supdatamanager.h"
#include "data/supplydata.h"
#include "script/notation_support.h"
#include "support/designsession.h"

#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace strovia {
namespace {

// The dialog's model on the catalogue's linear (or rotary) template design.
class GlobalSettingsModelTest : public testing::Test {
public: // the cases reach the session and the model
  // Picks the rotary or linear template from the catalogue files, reads its global data and
  // segments into the session, then refreshes it. A model that is already open keeps its old state
  // until Open is called again, which is why the rotary case calls Open after this.
  void LoadTemplate(bool ARotary) {
    const TSLDictionary& Template =
        ARotary ? *S.Catalog.GetFiles().GetNewRotData() : *S.Catalog.GetFiles().GetNewLinData();
    ReadGlobDataFromDict(*S.Glob, Template, 10);
    S.Factory.ReadFromDict(Template);
    S.Refresh();
  }
  // Every case starts with the linear template open in the model. A case that needs other design
  // values changes the session and calls Open again.
  void SetUp() override {
    LoadTemplate(false);
    Open();
  }
  // Loads the session's current design into the model and replaces whatever the dialog held. Cases
  // call it after changing S.Glob, or after Cancel, to start clean.
  void Open() { Model.Load(*S.Glob, 0.0, 0.1); }

  // The design as a file would hold it: segments and settings.
  std::string DesignText() {
    // Writes segments and then settings into one dictionary and encodes it as text. Two calls
    // therefore give equal strings exactly when nothing in the design changed.
    const auto Root = MakeRef<TSLDictionary>();
    S.Factory.WriteToDict(*Root);
    WriteGlobDataToDict(*S.Glob, *Root);
    return test::TNotation().Encode(Root.Get());
  }

  // Matches by prefix (rfind at position 0), so "KD72-15" finds its full caption, and the first
  // match wins. When nothing matches it records a failure and returns -1, which Choose then passes
  // to Select as it stands.
  int IndexOf(TSettingsList AList, const std::string& AText) const {
    const auto& Items = Model.GetList(AList).Items;
    for (std::size_t I = 0; I < Items.size(); ++I)
      if (Items[I].Text.rfind(AText, 0) == 0)
        return static_cast<int>(I);
    ADD_FAILURE() << AText << " not in list " << AList;
    return -1;
  }
  void Choose(TSettingsList AList, const std::string& AText) {
    Model.Select(AList, IndexOf(AList, AText));
  }
  // Looks the name up among linear motors first and rotary motors second, and records a failure
  // when neither holds it.
  const TMotorData& Motor(const std::string& AName) const {
    const TMotorData* M = S.Catalog.GetMotData().GetLinearMotor(AName);
    if (M == nullptr)
      M = S.Catalog.GetMotData().GetRotMot(AName);
    EXPECT_NE(M, nullptr) << AName;
    return *M;
  }
  // Collects the view's problem-list texts in their order. Lists then tests whether one exact text
  // is among them.
  std::vector<std::string> ProblemTexts() const {
    std::vector<std::string> Texts;
    for (const TSettingsProblemEntry& P : Model.GetView().Problems)
      Texts.push_back(P.Text);
    return Texts;
  }
  bool Lists(const std::string& AText) const {
    const std::vector<std::string> Texts = ProblemTexts();
    return std::find(Texts.begin(), Texts.end(), AText) != Texts.end();
  }

  // S must stay declared before Model: members are built in declaration order, and Model's
  // initialiser reads S.Catalog and S.Units.
  test::TDesignSession S;
  TGlobalSettingsModel Model{S.Catalog, S.Units};
};

TEST_F(GlobalSettingsModelTest, OpensOnTheDesign) {
  const TGlobalSettingsView& V = Model.GetView();
  EXPECT_EQ(V.MotorButton, "KVL37-120S-360");
  EXPECT_EQ(Model.GetFieldText(sfLoadMass), "2000 g");
  EXPECT_EQ(Model.GetFieldText(sfAmbTemp), "25 C");
  EXPECT_EQ(Model.GetFieldText(sfCableLength), "5 m");
  // The selected entry's text is read through Selected, so this checks both the list's contents
  // and which entry opening preselected.
  EXPECT_EQ(Model.GetList(slDriveType).Items[Model.GetList(slDriveType).Selected].Text,
            "KD72-15 Servo Drive 72 V / 15 A (Imax=15.0Apk, Vmax=85V)");
  EXPECT_EQ(Model.GetList(slSupplyType).Items[Model.GetList(slSupplyType).Selected].Text,
            "72 V DC");
  EXPECT_EQ(Model.GetList(slCableType).Selected, 0);
  EXPECT_TRUE(Model.GetList(slCableType).Enabled);
  EXPECT_TRUE(V.Fields[sfCableLength].Enabled);
  EXPECT_EQ(V.ErrorCount, 0);
  EXPECT_TRUE(V.OkEnabled);
  EXPECT_EQ(V.LoadLabel, "M&ass:");
  EXPECT_EQ(V.MaxForceLabel, "Max. Force:");
  EXPECT_EQ(V.RefPosLabel, "Reference position is set by auto centering function");
  EXPECT_FALSE(V.Fields[sfMotorRefPos].Visible);
}

// Taking a result without any edit leaves every Modified bit clear. Applying that result must
// leave both the encoded design and the catalogue's custom records exactly as they were.
TEST_F(GlobalSettingsModelTest, UnchangedDialogChangesNothing) {
  const std::string Before = DesignText();
  const TCustomComponentValues Custom = TCustomComponentValues::Capture(S.Catalog);
  auto Result = Model.TakeResult();
  ASSERT_NE(Result, nullptr);
  EXPECT_TRUE(Result->Modified.none());
  ApplyGlobalSettings(*S.Glob, S.Catalog, *Result);
  EXPECT_EQ(DesignText(), Before);
  EXPECT_EQ(TCustomComponentValues::Capture(S.Catalog), Custom);
}

// Each text is read in the unit written after the number, in any letter case, or in the display
// unit when none is given. Worked: "3 lb" gives 3 / 2.2046… ≈ 1.3608 kg, "77 F" gives (77 − 32) ×
// 5 / 9 = 25 C, "10 ft" gives 3.048 m, and "90 deg" gives π/2.
TEST_F(GlobalSettingsModelTest, FieldsReadTheUsersUnitWords) {
  struct TCase {
    TSettingsField Field;
    const char* Text;
    double Value;
  };
  const TCase Cases[] = {
      {sfCurveStart, "25 mm", 0.025},
      {sfCurveStart, "1 in", 0.0254},
      {sfCurveStart, "5 IN", 0.127},
      {sfCurveStart, "12", 0.012}, // display unit mm
      {sfLoadMass, "1.5 kg", 1.5},
      {sfLoadMass, "3 lb", 3 / 2.204634140964307},
      {sfAmbTemp, "77 F", 25.0},
      {sfCableLength, "10 ft", 10 / 3.2808398950131235},
      {sfCustomGain, "80 %", 0.8},
      {sfExtCapacity, "2.2 mF", 0.0022},
      {sfAngle, "90 deg", std::numbers::pi / 2},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    Model.SetFieldText(C.Field, C.Text);
    EXPECT_TRUE(Model.GetView().Fields[C.Field].Problem.empty());
    auto Result = Model.TakeResult();
    ASSERT_NE(Result, nullptr);
    // Only the field typed in this round is marked modified, because Open at the end of the
    // previous round dropped the earlier edit.
    EXPECT_TRUE(Result->Modified.test(C.Field));
    EXPECT_NEAR(Result->Values[C.Field], C.Value, 1e-12);
    // Reloading the design puts the next case back on the template's values.
    Open();
  }
}

TEST_F(GlobalSettingsModelTest, RefusedEntriesSayWhyAndBlockOk) {
  struct TCase {
    TSettingsField Field;
    const char* Text;
    const char* Line;   // in the problem list
    const char* Reason; // beside the field
  };
  // KVL37 windings run from -10 C to 110 C.
  const TCase Cases[] = {
      {sfAmbTemp, "111", "Ambient Temp (value too high)", "value too high (at most 110 C)"},
      {sfAmbTemp, "-20 C", "Ambient Temp (value too low)", "value too low (at least -10 C)"},
      {sfLoadMass, "-1 kg", "Mass (negative value not allowed)", "negative value not allowed"},
      {sfCurveStart, "12 xx", "Start Pos (invalid value)",
       "invalid value (a number, optionally with a unit: mm, cm, in, m, km, ft)"},
      {sfCustomGain, "101 %", "Max. Gain (value too high)", "value too high (at most 100 %)"},
      {sfCustomGain, "0", "Max. Gain (value too low)", "value too low (above 0 %)"},
      {sfCustomCurrent, "0 Apk", "Max. Current (value too low)", "value too low (above 0 Apk)"},
      {sfCustomLinkVoltMin, "9.9 V", "Min. Link Voltage (value too low)",
       "value too low (at least 10 V)"},
      {sfCustomLinkVoltMax, "1001", "Max. Link Voltage (value too high)",
       "value too high (at most 1000 V)"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    Model.SetFieldText(C.Field, C.Text);
    const TGlobalSettingsView& V = Model.GetView();
    ASSERT_FALSE(V.Problems.empty());
    // The refused field's line comes first in the problem list, and its Control names that same
    // field.
    EXPECT_EQ(V.Problems.front().Text, C.Line);
    EXPECT_EQ(V.Problems.front().Control, C.Field);
    EXPECT_EQ(V.Fields[C.Field].Problem, C.Reason);
    EXPECT_FALSE(V.OkEnabled);
    // No result is handed out while any entry is refused.
    EXPECT_EQ(Model.TakeResult(), nullptr);
    // Cancel comes before Open so that edits to custom drive fields, which reach the catalogue's
    // records while the dialog is open, are undone before the next case.
    Model.Cancel();
    Open();
  }
  // The limits themselves are allowed.
  for (const auto& [Field, Text] :
       {std::pair{sfAmbTemp, "110"}, std::pair{sfAmbTemp, "-10"}, std::pair{sfCustomGain, "100"},
        std::pair{sfCustomLinkVoltMin, "10"}, std::pair{sfCustomLinkVoltMax, "1000 V"}}) {
    // The bounds are inclusive: 110 C and -10 C for the windings, 100 % gain, and 10 V and 1000 V
    // for the link. These edits accumulate without Open, so each check also needs every earlier
    // entry to stay accepted.
    Model.SetFieldText(Field, Text);
    EXPECT_TRUE(Model.GetView().OkEnabled) << Text;
  }
}

// Only the hygienic motor's limits are raised, which shows that the range comes from the chosen
// motor. 120 C is refused under the template motor's 110 C limit and accepted once KVL37X with
// 5..130 C is chosen. After that, 0 C is refused.
TEST_F(GlobalSettingsModelTest, AmbientRangeFollowsTheChosenMotor) {
  // Every shipped motor runs from -10 C to 110 C; one is given other limits.
  IParamRecord& Par = S.Catalog.GetMotData().GetLinearMotor("KVL37X-120S-360")->GetPar();
  Par.SetDouble(parMotTempMin, 0, 5);
  Par.SetDouble(parMotTempMax, 0, 130);
  Model.SetFieldText(sfAmbTemp, "120");
  EXPECT_FALSE(Model.GetView().OkEnabled);
  Model.ChangeMotor(&Motor("KVL37X-120S-360"), true, true, true);
  EXPECT_EQ(Model.GetView().TemperatureRange, "(5 C - 130 C)");
  EXPECT_TRUE(Model.GetView().OkEnabled);
  Model.SetFieldText(sfAmbTemp, "0");
  EXPECT_EQ(Model.GetView().Fields[sfAmbTemp].Problem, "value too low (at least 5 C)");
}

// The sign bound follows the spring type, and it is checked again when the type changes, not only
// when a force is typed. -5 N becomes refused on switching to Single-Sided Positive and is
// accepted again under Single-Sided Negative. Under that type 5 N is too high, because the upper
// bound is 0.
TEST_F(GlobalSettingsModelTest, SpringReferenceForceKeepsTheSideOfItsType) {
  Model.SetFieldText(sfSpring1Force, "-5 N");
  EXPECT_TRUE(Model.GetView().OkEnabled);
  Choose(slSpring1Type, "Single-Sided Positive");
  EXPECT_TRUE(Lists("Spring #1 Reference Force (negative value not allowed)"));
  Choose(slSpring1Type, "Single-Sided Negative");
  EXPECT_TRUE(Model.GetView().OkEnabled);
  Model.SetFieldText(sfSpring1Force, "5 N");
  EXPECT_TRUE(Lists("Spring #1 Reference Force (value too high)"));
  Choose(slSpring1Type, "Standard");
  EXPECT_TRUE(Model.GetView().OkEnabled);
  // After the switch back to Standard with 5 N, the picture shows a normal spring with a positive
  // force sign.
  EXPECT_EQ(Model.GetView().SpringPictureForceSign[0], 1);
  EXPECT_EQ(Model.GetView().SpringPictureType[0], TSpringType::sptNormal);
}

// Unsupported entries stay in their lists and carry a mark. Choosing one is allowed, but it raises
// a problem and disables OK.
TEST_F(GlobalSettingsModelTest, UnsupportedChoicesAreMarked) {
  const auto Unsupported = [this](TSettingsList AList) {
    std::vector<bool> Marks;
    for (const TSettingsChoice& C : Model.GetList(AList).Items)
      Marks.push_back(C.Unsupported);
    return Marks;
  };
  const auto DriveMarked = [this](const std::string& AName) {
    return Model.GetList(slDriveType).Items[IndexOf(slDriveType, AName)].Unsupported;
  };
  // A 72 V motor on the 72 V drives only; KD72-15 brakes with a resistor only.
  EXPECT_FALSE(DriveMarked("KD72-15"));
  EXPECT_FALSE(DriveMarked("User Drive")); // the custom drive, named by the design
  EXPECT_TRUE(DriveMarked("KD400-10"));
  // With KD72-15 only the third braking entry is marked. After KD72-08 is chosen, the second and
  // third are marked.
  EXPECT_EQ(Unsupported(slBrakingMethod), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Unsupported(slFrictionType), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Unsupported(slMovingPart), (std::vector<bool>{false, false}));

  Choose(slDriveType, "KD72-08");
  EXPECT_EQ(Unsupported(slBrakingMethod), (std::vector<bool>{false, true, true}));
  Choose(slBrakingMethod, "Braking Resistor");
  EXPECT_TRUE(Lists("Braking method is not supported by this drive"));
  EXPECT_FALSE(Model.GetView().OkEnabled);

  // The hygienic family needs wipers; a module's stator does not move and its
  // slider sits one way only.
  Model.ChangeMotor(&Motor("KVL37X-120S-360"), true, true, true);
  EXPECT_EQ(Unsupported(slFrictionType), (std::vector<bool>{true, false, false}));
  Model.ChangeMotor(&Motor("KGM37-120-200"), true, true, true);
  EXPECT_EQ(Unsupported(slMovingPart), (std::vector<bool>{false, true}));
  const std::vector<bool> Mounting = Unsupported(slSliderMounting);
  EXPECT_EQ(std::count(Mounting.begin(), Mounting.end(), true), 1);
  EXPECT_FALSE(Mounting[Model.GetList(slSliderMounting).Selected]);
}

// Opening keeps the design's own supply. Only an explicit drive choice replaces the supply with
// that drive's default.
TEST_F(GlobalSettingsModelTest, DriveChoiceBringsItsDefaultSupplyButOpeningKeepsTheDesigns) {
  S.Glob->SetSupplyType("DC48V");
  Open();
  const auto Supply = [this] {
    return Model.GetList(slSupplyType).Items[Model.GetList(slSupplyType).Selected].Text;
  };
  EXPECT_EQ(Supply(), "48 V DC");
  Choose(slDriveType, "KD72-25");
  EXPECT_EQ(Supply(), "72 V DC");
  Choose(slDriveType, "KD400-20");
  EXPECT_EQ(Supply(), "3 x 400 V AC");
  // The supply list is rebuilt for the chosen drive, and a 400 V drive offers three entries.
  EXPECT_EQ(Model.GetList(slSupplyType).Items.size(), 3u); // 400 V, 480 V, custom
  // The template's 72 V motor stays chosen, so the 400 V drive raises the motor problem.
  EXPECT_TRUE(Lists("Motor is not supported by this Drive"));
  // A drive that is not the standard product says so.
  EXPECT_EQ(Model.GetList(slDriveType).Items[IndexOf(slDriveType, "KD72-25")].Text,
            "KD72-25 Servo Drive 72 V / 25 A (Imax=25.0Apk, Vmax=85V) [New product]");
}

TEST_F(GlobalSettingsModelTest, SupplyRangeWithTolerance) {
  // KD72-15 takes 24..85 V on its link; a DC supply links 1:1.
  EXPECT_EQ(Model.GetView().SupplyVoltageRange, "(24 V - 85 V)");
  Model.SetCheck(sckSupTolerance, true);
  // The figures match 24 / 0.9 ≈ 26.7 and 85 / 1.1 ≈ 77.3. The link voltage below matches 72 × 0.9
  // = 64.8 V for the template's 72 V DC supply.
  EXPECT_EQ(Model.GetView().SupplyVoltageRange, "(26.7 V - 77.3 V)");
  EXPECT_EQ(Model.GetView().LinkVoltage, "64.8 V");
}

// A motor with a built-in drive hides the drive list and shows the built-in drive's caption
// instead. It disables the cable choice and forces the cable length to 0 m. The result then names
// the built-in drive, and applying it sets the design's cable length to 0.
TEST_F(GlobalSettingsModelTest, MotorWithBuiltInDriveTakesItAndNeedsNoCable) {
  Model.ChangeMotor(&Motor("KVL37-120SI-360"), true, true, true);
  const TGlobalSettingsView& V = Model.GetView();
  EXPECT_EQ(V.IntegratedDriveText, "KDI Integrated Drive 72 V / 14 A (Imax=14.0Apk, Vmax=80V)");
  EXPECT_FALSE(Model.GetList(slDriveType).Visible);
  EXPECT_FALSE(Model.GetList(slCableType).Enabled);
  EXPECT_FALSE(V.Fields[sfCableLength].Enabled);
  EXPECT_EQ(Model.GetFieldText(sfCableLength), "0 m");
  EXPECT_EQ(Model.GetList(slCableType).Selected, 0);
  EXPECT_FALSE(Lists("Motor is not supported by this Drive"));
  auto Result = Model.TakeResult();
  ASSERT_NE(Result, nullptr);
  EXPECT_EQ(Result->DriveName, "KDI-72/14");
  ApplyGlobalSettings(*S.Glob, S.Catalog, *Result);
  EXPECT_EQ(S.Glob->GetCableLength(), 0.0);
}

TEST_F(GlobalSettingsModelTest, ExternalCapacitanceADriveCannotTakeIsZero) {
  S.Glob->SetValue(gdidExternalCapacity, 0.002);
  Open();
  EXPECT_TRUE(Model.GetView().Fields[sfExtCapacity].Enabled);
  Choose(slDriveType, "KD72-08"); // no external capacitor
  // Disabling the field is not all: its value is forced to 0, so accepting writes 0 into the
  // design even though 2 mF was stored before.
  EXPECT_FALSE(Model.GetView().Fields[sfExtCapacity].Enabled);
  EXPECT_EQ(Model.GetFieldText(sfExtCapacity), "0 uF");
  auto Result = Model.TakeResult();
  ASSERT_NE(Result, nullptr);
  ApplyGlobalSettings(*S.Glob, S.Catalog, *Result);
  EXPECT_EQ(S.Glob->GetExternalCapacitance(), 0.0);
}

// While the dialog is open, typed custom drive and supply values go into the catalogue's custom
// records at once, and derived figures follow. For example, the AC 3-phase link shows 440 × √2 ≈
// 622 V. Cancel restores the records captured before.
TEST_F(GlobalSettingsModelTest, CustomRecordsFollowTypingAndComeBackOnCancel) {
  const TCustomComponentValues Before = TCustomComponentValues::Capture(S.Catalog);
  const TElecData& Custom = *S.Catalog.GetEloData().GetCustomDrive();
  const TSupplyData& Ac3 = *S.Catalog.GetSupData().GetCustomSupply(stAc3Ph);
  Model.SetFieldText(sfCustomCurrent, "12.5");
  Model.SetText(stxCustomDriveName, "Bench Drive");
  Model.SetFieldText(sfCustomAc3Volt, "440 V");
  Model.SetCheck(sckFilterCustomAc3, true);
  EXPECT_EQ(Custom.GetEloPhCurMax(), 12.5);
  EXPECT_EQ(Custom.GetEloCaption(), "Bench Drive");
  EXPECT_EQ(Ac3.GetCaption(), "3 x 440 V AC (Custom)");
  EXPECT_TRUE(Ac3.GetFilteringEnabled());
  EXPECT_EQ(Model.GetView().CustomSupplyLinkVoltage[stAc3Ph], "622 V");
  // Untouched values keep their exact figures, not their rounded texts.
  EXPECT_EQ(Custom.GetEloGainMax(), Before.Drive.Gain);
  // A refused entry stays out of the record.
  Model.SetFieldText(sfCustomCurrent, "-3");
  // The -3 entry is refused, so the record keeps 12.5 from the last accepted text.
  EXPECT_EQ(Custom.GetEloPhCurMax(), 12.5);

  Model.Cancel();
  EXPECT_EQ(TCustomComponentValues::Capture(S.Catalog), Before);
}

// Choosing the custom drive's default supply also reselects the supply list. After TakeResult the
// custom values travel in Result->CustomComponents, and the catalogue records compare equal to
// their captured state. Only ApplyGlobalSettings writes the 0.85 gain and makes the custom drive
// and DC48V the design's choices.
TEST_F(GlobalSettingsModelTest, AcceptedCustomValuesTravelInTheResult) {
  const TCustomComponentValues Before = TCustomComponentValues::Capture(S.Catalog);
  Choose(slDriveType, "User Drive");
  Model.SetFieldText(sfCustomGain, "85 %");
  Choose(slCustomDefaultSupply, "48 V DC");
  // The custom drive's new default supply comes with it.
  EXPECT_EQ(Model.GetList(slSupplyType).Items[Model.GetList(slSupplyType).Selected].Text,
            "48 V DC");
  auto Result = Model.TakeResult();
  ASSERT_NE(Result, nullptr);
  // Closed: the catalogue is as before until the caller applies the result.
  EXPECT_EQ(TCustomComponentValues::Capture(S.Catalog), Before);
  EXPECT_EQ(Result->CustomComponents.Drive.Gain, 0.85);
  ApplyGlobalSettings(*S.Glob, S.Catalog, *Result);
  EXPECT_EQ(S.Glob->GetActEloData(), S.Catalog.GetEloData().GetCustomDrive());
  EXPECT_EQ(S.Glob->GetActSupData()->GetName(), "DC48V");
  EXPECT_EQ(S.Glob->GetDriveGainMax(), 0.85);
}

TEST_F(GlobalSettingsModelTest, CustomForceMarksMoveToTheDesignOnlyOnAccept) {
  // Segment 2 carries custom force 1; the dialog's copy marks it with its own
  // bit while open.
  std::vector<TSegmentData*> Segments;
  S.Glob->GetSegmentDataEnumerator()([&](TSegmentData& D) { Segments.push_back(&D); });
  ASSERT_EQ(Segments.size(), 4u);
  Segments[2]->SetCustomForceFlags(1 << 1);
  Open();
  // Opening adds bit 3 to segment 2 beside its own bit 1, and Cancel removes it again.
  EXPECT_EQ(Segments[2]->GetCustomForceFlags(), (1 << 1) | (1 << 3));
  const std::string Before = DesignText();
  Model.Cancel();
  EXPECT_EQ(Segments[2]->GetCustomForceFlags(), 1 << 1);

  // Accepted: the copy's marks (moved to segment 0 here) become the design's.
  Open();
  // Setting bit 3 on segment 0 plays the part of the dialog moving custom force 1 there while
  // open. TakeResult strips the working bit, so segment 0 reads 0. Applying the result turns it
  // into bit 1 on segment 0 and clears segment 2.
  Segments[2]->SetCustomForceFlags(1 << 1);
  Segments[0]->SetCustomForceFlags(1 << 3);
  auto Result = Model.TakeResult();
  ASSERT_NE(Result, nullptr);
  EXPECT_EQ(Segments[0]->GetCustomForceFlags(), 0);
  ApplyGlobalSettings(*S.Glob, S.Catalog, *Result);
  EXPECT_EQ(Segments[0]->GetCustomForceFlags(), 1 << 1);
  EXPECT_EQ(Segments[2]->GetCustomForceFlags(), 0);
  EXPECT_NE(DesignText(), Before);
}

// Edits of several kinds in one dialog session all reach the design through one result. Fields
// that were not typed keep their exact stored values.
TEST_F(GlobalSettingsModelTest, AcceptWritesWhatWasChosen) {
  Model.SetFieldText(sfLoadMass, "3.5 kg");
  Model.ChangeMotor(&Motor("KVL37-180S-480"), true, true, true);
  Model.SetNoOfMotors(2);
  Choose(slMovingPart, "Stator");
  Choose(slFrictionType, "2 Wipers");
  Choose(slSpring2Type, "Standard");
  Model.SetFieldText(sfSpring2Const, "1000 N/m");
  Model.SetText(stxInfoTitle, "Pick and place");
  auto Result = Model.TakeResult();
  ASSERT_NE(Result, nullptr);
  ApplyGlobalSettings(*S.Glob, S.Catalog, *Result);
  const TGlobData& G = *S.Glob;
  EXPECT_EQ(G.GetLoadMass(), 3.5);
  EXPECT_EQ(G.GetMotName(), "KVL37-180S-480");
  EXPECT_EQ(G.GetNoOfMotors(), 2);
  EXPECT_EQ(G.GetMotorConfig().MovingPart, mpStator);
  EXPECT_EQ(G.GetMotorConfig().FrictionType, ftWiper2);
  EXPECT_EQ(G.GetSpring2Type(), TSpringType::sptNormal);
  EXPECT_EQ(G.GetValue(gdidPartSpring2Constant), 1000.0);
  EXPECT_EQ(G.GetInfoTitle(), "Pick and place");
  // Values not typed stay exactly as they were.
  EXPECT_EQ(G.GetAmbTemp(), 25.0);
  EXPECT_EQ(G.GetCableLength(), 5.0);
}

TEST_F(GlobalSettingsModelTest, OptionRowsFollowMovingPartAndMotorCount) {
  // V is bound once, and every later check reads the same view object after the edits, so the
  // model updates its view in place.
  const TGlobalSettingsView& V = Model.GetView();
  EXPECT_EQ(V.MovingMassRow.Text.rfind("Add Slider Mass: ", 0), 0u);
  EXPECT_FALSE(V.FlangeMassRow.Visible);
  Choose(slMovingPart, "Stator");
  EXPECT_EQ(V.MovingMassRow.Text.rfind("Add Stator Mass: ", 0), 0u);
  // The flange row comes with a cooling that has a flange mass (the fan).
  EXPECT_FALSE(V.FlangeMassRow.Visible);
  Choose(slCoolingMethod, "Fan");
  EXPECT_TRUE(V.FlangeMassRow.Visible);
  const std::string OneMotorFriction = V.SystemFrictionRow.Text;
  Model.SetNoOfMotors(2);
  // The system friction row's text depends on the motor count.
  EXPECT_NE(V.SystemFrictionRow.Text, OneMotorFriction);
  // The module relabels the moving-mass row and shows the levitor kit list, whose first entry is
  // None. Selecting index 1 adds the kit mass and friction rows, and returning to a plain motor
  // hides them again.
  Model.ChangeMotor(&Motor("KGM37-120-200"), true, true, true);
  EXPECT_EQ(V.MovingMassRow.Text.rfind("Add Stator + Carriage Mass: ", 0), 0u);
  EXPECT_TRUE(Model.GetList(slLevitorKit).Visible);
  EXPECT_EQ(Model.GetList(slLevitorKit).Items.front().Text, "None");
  Model.Select(slLevitorKit, 1);
  EXPECT_TRUE(V.KitMassRow.Visible);
  EXPECT_TRUE(V.KitFrictionRow.Visible);
  Model.ChangeMotor(&Motor("KVL37-120S-360"), true, true, true);
  EXPECT_FALSE(Model.GetList(slLevitorKit).Visible);
  EXPECT_FALSE(V.KitMassRow.Visible);
}

TEST_F(GlobalSettingsModelTest, RotaryDesignSpeaksOfTorque) {
  // LoadTemplate replaces the session's design, but the model still holds the linear design from
  // SetUp, so Open must follow.
  LoadTemplate(true);
  Open();
  const TGlobalSettingsView& V = Model.GetView();
  EXPECT_FALSE(V.Linear);
  EXPECT_EQ(V.LoadLabel, "Moment of &Inertia:");
  EXPECT_EQ(V.ForceLabel, "&External Torque:");
  EXPECT_EQ(V.SpringForceHeader, "Ref. Torque:");
  EXPECT_EQ(V.MaxForceLabel, "Max. Torque:");
  EXPECT_EQ(V.RmsForceLabel, "Max. RMS Stall Torque:");
  EXPECT_EQ(V.CustomForceCheck[0], "Custom Torque #1:");
  EXPECT_EQ(V.MotorData[smdSliderMass].Caption, "Rotor Inertia:");
  EXPECT_EQ(V.MotorData[smdStatorMass].Caption, "Motor Mass:");
  EXPECT_EQ(V.MovingMassRow.Text.rfind("Add Rotor Inertia: ", 0), 0u);
  // In rotary mode the angle, levitor and motor-count rows, the mounting and moving-part lists,
  // and the angle field are all hidden.
  EXPECT_FALSE(V.AngleRowVisible || V.LevitorRowVisible || V.MotorCountEditable);
  EXPECT_FALSE(Model.GetList(slSliderMounting).Visible || Model.GetList(slMovingPart).Visible);
  EXPECT_FALSE(V.Fields[sfAngle].Visible);
  EXPECT_EQ(Model.GetCustomForceDialogCaption(1), "Custom Torque #2 Configuration");
  // Refused entries use the rotary caption. Afterwards the start position "90 deg" is read as an
  // angle, giving π/2.
  Model.SetFieldText(sfExtForce, "-3 xx");
  EXPECT_EQ(V.Problems.front().Text, "External Torque (invalid value)");
  Model.SetFieldText(sfExtForce, "1.5 Nm");
  Model.SetFieldText(sfCurveStart, "90 deg");
  auto Result = Model.TakeResult();
  ASSERT_NE(Result, nullptr);
  EXPECT_NEAR(Result->Values[sfCurveStart], std::numbers::pi / 2, 1e-12);
}

TEST_F(GlobalSettingsModelTest, MotorSelectionResultIsTakenOver) {
  // The values start from GetMotorDesignValues, so anything the test leaves alone keeps the
  // dialog's current state. ApplyMotorSelection then takes over motor, friction, cooling and drive
  // in one step.
  TMotorDesignValues Values = Model.GetMotorDesignValues();
  EXPECT_EQ(Values.Drive->GetEloName(), "KD72-15");
  const TMotorData& Hygienic = Motor("KVL37X-120S-360");
  Values.FrictionType = Hygienic.DefaultFrictionType();
  Values.CoolingType =
      Hygienic.GetCoolingInterface()->GetDefaultCooling()->GetCoolingType()->GetRefId();
  Values.Drive = S.Catalog.GetEloData().GetElectronic("KD72-25");
  Model.ApplyMotorSelection(&Hygienic, Values);
  EXPECT_EQ(Model.GetView().MotorButton, "KVL37X-120S-360");
  // Selected is compared with the enum value, so here the list index and ftWiper2 coincide.
  EXPECT_EQ(Model.GetList(slFrictionType).Selected, ftWiper2);
  EXPECT_EQ(Model.GetMotorDesignValues().Drive->GetEloName(), "KD72-25");
  EXPECT_EQ(Model.GetMotorDesignValues().CoolingType, Values.CoolingType);
}

} // namespace
} // namespace strovia
