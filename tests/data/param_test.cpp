/*
 * Tests parameter record definitions, the tables and records built on them, and
 * ParamUtils::LoadRecord, which fills a record from a decoded data-file dictionary. A
 * TParamManager comes with the "MotLin" and "MotRot" definitions already present. A definition
 * fixes how many values of each type a record holds and where each parameter sits. A table creates
 * records of one definition, and records are read and written by parameter id and array element.
 * ParamLoadTest decodes text through a TStorageManager and purges the autorelease pool after each
 * test.
 */
#include "data/parammanager.h"
#include "data/paramrecord.h"
#include "data/paramtable.h"
#include "data/paramutils.h"
#include "script/refobjmanager.h"
#include "script/sldictionary.h"
#include "script/storagemanager.h"
#include "support/expect_error.h"

#include <gtest/gtest.h>

namespace strovia {
namespace {

TEST(ParamRecDef, MotorDefinitionsHaveTheirCountsAndLayout) {
  const TParamManager Manager;
  const TParamRecDef& Lin = Manager.GetRecDef("MotLin");
  const TParamRecDef& Rot = Manager.GetRecDef("MotRot");
  EXPECT_EQ(Lin.GetRecId(), recMotLin);
  EXPECT_EQ(Rot.GetRecId(), recMotRot);
  // The per-type counts add up to the total: 46 + 26 + 10 + 0 = 82.
  EXPECT_EQ(Lin.GetCount(), 82);
  EXPECT_EQ(Lin.GetDoubleCount(), 46);
  EXPECT_EQ(Lin.GetLongintCount(), 26);
  EXPECT_EQ(Lin.GetStringCount(), 10);
  EXPECT_EQ(Lin.GetBooleanCount(), 0);
  EXPECT_EQ(Rot.GetCount(), 55);
  // These fixed positions among the doubles catch any reordering of the MotLin definition.
  EXPECT_EQ(Lin.GetDoubleIndex(parPriLen, 0), 17);
  EXPECT_EQ(Lin.GetDoubleIndex(parMotFricHeat, 0), 33);
  // Common parameters first, in the same order in both kinds.
  for (int I = 0; I < 54; ++I)
    EXPECT_EQ(Lin.GetDescriptorAtIdx(I).GetParId(), Rot.GetDescriptorAtIdx(I).GetParId()) << I;
  // Index 53 is the last shared parameter and 54 the first kind-specific one. MotRot's 55 entries
  // leave it one own parameter, and MotLin has 82 - 54 = 28, at indices 54 to 81.
  EXPECT_EQ(Lin.GetDescriptorAtIdx(53).GetParName(), "MotFricBear");
  EXPECT_EQ(Lin.GetDescriptorAtIdx(54).GetParName(), "Mot_DirImgIdMovSt");
  EXPECT_EQ(Lin.GetDescriptorAtIdx(81).GetParName(), "SecLinPolePitch");
  EXPECT_EQ(Rot.GetDescriptorAtIdx(54).GetParName(), "SecRotInertia");
  // Asking a definition for a parameter it lacks yields nullptr, while the same request on a
  // record raises an error (see the next test).
  EXPECT_EQ(Rot.GetDescriptor(parSecLinActLen), nullptr);
  EXPECT_EQ(GetParIdName(parMot_IntegratedDriveId), "Mot_IntegratedDriveId");
}

TEST(ParamRecord, ErrorsNameTheParameter) {
  const TParamManager Manager;
  TParamTable Table(Manager.GetRecDef("MotLin"));
  const auto Record = Table.CreateRecord();
  // A fresh record reads zero for doubles and an empty string for strings.
  EXPECT_EQ(Record->GetDouble(parPriMass, 0), 0.0);
  EXPECT_EQ(Record->GetString(parMot_Name, 0), "");
  Record->SetDouble(parPriMass, 0, 1.5);
  Record->SetLongint(parPriPhNr, 0, 3);
  EXPECT_EQ(Record->GetDouble(parPriMass, 0), 1.5);
  EXPECT_EQ(Record->GetLongint(parPriPhNr, 0), 3);
  // CreateRecord also adds the record to its table, so the count becomes 1.
  EXPECT_EQ(Table.GetCount(), 1);

  EXPECT_ERROR_MSG(Record->GetDouble(parSecRotInertia, 0),
                   "Parameter \"SecRotInertia\" is not defined in this collection");
  EXPECT_ERROR_MSG(Record->SetDouble(parSecRotInertia, 0, 1),
                   "Parameter \"SecRotInertia\" is not defined in this collection");
  // Reading with the wrong type accessor gives a generic cast error that does not name the
  // parameter.
  EXPECT_ERROR_MSG(Record->GetLongint(parPriMass, 0), "Invalid class typecast");
  EXPECT_ERROR_MSG(Record->GetBoolean(parPriMass, 0), "Invalid class typecast");
  // PriMass has a single element, so element 1 is out of bounds.
  EXPECT_ERROR_MSG(Record->GetDouble(parPriMass, 1),
                   "Array index \"1\" out of bounds for parameter \"PriMass\"");
  // 82 is one past the last descriptor of MotLin.
  EXPECT_ERROR_MSG(Record->GetDescriptorAtIdx(82), "List index out of bounds (82)");
  EXPECT_ERROR_MSG(Manager.GetRecDef("MotX"), "Record definition with name 'MotX' doesn't exists");
}

TEST(ParamManager, RefusesASecondDefinitionOfAName) {
  TParamManager Manager;
  // The manager already holds MotRot, so a second definition with that name is refused.
  EXPECT_ERROR_MSG(Manager.AddRecDef(std::make_unique<TParamRecDef>("MotRot", recMotRot)),
                   "Record definition with name 'MotRot' already exists");
  // AddRecDef returns the added definition, so parameters can be chained onto it.
  Manager.AddRecDef(std::make_unique<TParamRecDef>("Extra", recMotLin))
      .AddBooleanParam(parPriMass, 2);
  const auto& Extra = Manager.GetRecDef("Extra");
  EXPECT_EQ(Extra.GetBooleanCount(), 2);
  // Booleans are counted from 0 in this definition, so element 1 of the two-element array is at
  // boolean index 1.
  EXPECT_EQ(Extra.GetBooleanIndex(parPriMass, 1), 1);
}

// A data-file record holding every key of a definition, each with a value
// of its type that differs from parameter to parameter.
std::string FullRecordText(const TParamRecDef& Def, const std::string& Skip = "") {
  std::string Text = "[D";
  for (int I = 0; I < Def.GetCount(); ++I) {
    const auto& D = Def.GetDescriptorAtIdx(I);
    // The parameter named by Skip is left out so that a test can check the error for a missing
    // key.
    if (D.GetParName() == Skip)
      continue;
    Text += " /" + D.GetParName() + " ";
    switch (D.GetParType()) {
    case paramTypeDouble:
      Text += std::to_string(I) + ".5";
      break;
    case paramTypeLongint:
      Text += std::to_string(I);
      break;
    case paramTypeString:
      Text += "'s" + std::to_string(I) + "'";
      break;
    case paramTypeBoolean:
      Text += "true";
      break;
    }
  }
  return Text + " ]";
}

class ParamLoadTest : public testing::Test {
protected:
  // Objects decoded during a test are released here, after each test.
  void TearDown() override { PurgeAutoReleasePool(); }
  TRef<TSLDictionary> Decode(const std::string& Text) {
    return RefCast<TSLDictionary>(Storage.DecodeStringToObject(Text));
  }
  TStorageManager Storage;
  TParamManager Manager;
};

TEST_F(ParamLoadTest, LoadRecordReadsEveryKeyAndRequiresAll) {
  const auto& Def = Manager.GetRecDef("MotRot");
  TParamTable Table(Def);
  const auto Record = Table.CreateRecord();
  ParamUtils::LoadRecord(*Record, *Decode(FullRecordText(Def)));
  // Each value traces back to its descriptor index: 0 gives 0.5, 1 gives "s1", 2 gives 2, and
  // SecRotInertia at 54 gives 54.5.
  EXPECT_EQ(Record->GetDouble(parMot_AccMechLim, 0), 0.5);
  EXPECT_EQ(Record->GetString(parMot_CoolingInterface, 0), "s1");
  EXPECT_EQ(Record->GetLongint(parMot_DefaultDriveId, 0), 2);
  EXPECT_EQ(Record->GetDouble(parSecRotInertia, 0), 54.5);

  EXPECT_ERROR_MSG(
      ParamUtils::LoadRecord(*Table.CreateRecord(), *Decode(FullRecordText(Def, "PriWireDiam"))),
      "TSLDictionary error: no object named PriWireDiam");
  // An integer where a real is expected is a value of another kind.
  std::string Text = FullRecordText(Def);
  // The text "/PriWireDiam 43.5" is 17 characters long, and replacing it with "43" makes the
  // decoder produce an integer object where a double is expected.
  Text.replace(Text.find("/PriWireDiam 43.5"), 17, "/PriWireDiam 43");
  EXPECT_ERROR_MSG(ParamUtils::LoadRecord(*Table.CreateRecord(), *Decode(Text)),
                   "Invalid class typecast");
}

} // namespace
} // namespace strovia
