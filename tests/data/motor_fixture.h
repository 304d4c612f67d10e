/*
 * Builds catalogue text for motor tests and reads it into a TMotDataManager that is wired to
 * reference, image, layout, cooling, Levitor, kit and module managers. MotorText fills every key
 * of the linear or rotary parameter definition from built-in defaults and per-test overrides.
 * Motors wraps such records in an array, and ReadLinear or ReadRotary parse that array into
 * MotorList, so repeated reads add to the same list. Linear finds a motor by name, and notices
 * reported through the motor context collect in Notices.
 */
#pragma once

#include "catalog_fixture.h"
#include "data/coolingmanager.h"
#include "data/layoutdatamanager.h"
#include "data/lvtdatamanager.h"
#include "data/lvtkitmanager.h"
#include "data/moduledatamanager.h"
#include "data/motdatamanager.h"
#include "data/parammanager.h"
#include "script/slnumtext.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace strovia::test {

// A small catalogue around the motor lists: reference tables, one cooling
// interface "CI" (variants of thermal resistance 2.0 default, 1.5 and 1.5),
// module tables, and the notices the motor lists report.
class MotorFixture : public ::testing::Test {
protected:
  using TValues = std::map<std::string, std::string>;

  // The body runs after every member is constructed, so the cooling interface 'CI' is loaded
  // before any test reads motors that name it.
  MotorFixture() {
    Cooling.Load(*Text.Dict(
        "[D /RefCoolingGroup [A [D /RefId 1 /Caption 'Flange'] ] /RefCoolingType [A [D /RefId 1 /Caption 'Still air'"
        " /GroupId 1] [D /RefId 2 /Caption 'Fan' /GroupId 1] [D /RefId 3 /Caption 'Plate' /GroupId 1] ]"
        " /CoolingData [A " + CoolingText(1, 2.0, 1) + CoolingText(2, 1.5, 0) + CoolingText(3, 1.5, 0) + " ] ]"));
  }

  // Only the cooling type, resistance and default flag vary; every other field gets a fixed value,
  // such as time constant 600 and coupling factor 1.0.
  static std::string CoolingText(int AType, double AThermRes, int ADefault) {
    return "[D /CoolingInterface 'CI' /CoolingType " + std::to_string(AType) + " /ThermRes " +
           FormatNotationDouble(AThermRes) + " /ThermTimeConst 600.0 /DefaultCooling " + std::to_string(ADefault) +
           " /LegacyCoolingFlag 0 /AddFlangeMass 0.0 /Hint_Description '' /Hint_ImgId 0 /MotConstAtTCalc2nd 0.0"
           " /MotPowCoupFact 1.0 /MotPowCoupFact2nd 0.0 /MotTempMax2nd 0.0 /ThermRes2nd 0.0 ]";
  }

  // A motor record holding every key of its definition: the values below,
  // then AValues (notation text of each value) on top.
  std::string MotorText(const TValues& AValues, bool Rotary = false) const {
    // These defaults let tests work numbers by hand: force constant 10 × 1.2 = 12 and winding
    // resistance 2 Ohm at 25 C.
    TValues Values = {
        {"Mot_Name", "'M'"}, {"Mot_CoolingInterface", "'CI'"}, {"Pri_WindingType", "'S'"},
        {"Mot_Fam", "1"}, {"Mot_Variant", "1"}, {"Mot_ProdStatus", "5"}, {"Mot_PropFlags", "16384"},
        {"PriPhNr", "3"}, {"PriVoltCalc", "48.0"}, {"PriVoltMax", "72.0"}, {"PriCoRes25", "2.0"},
        {"PriCoResTempCoeff", "0.004"}, {"MotTempCalc", "25.0"}, {"MotTempMax", "110.0"},
        {"PriPhCurMax", "20.0"}, {"PriPhCurMaxRed", "10.0"}, {"MotFactNorm25", "10.0"},
        {"SecMotFactScale", "1.2"}, {"SecMagTempCoeff", "-0.001"}, {"MotSinKomPowKorrFact", "1.0"},
        {"MotLossKoeffHyst", "2.0"}, {"MotLossKoeffEddy", "5.0"}, {"MotFricHeat", "3.0"},
        {"MotFricBear", "4.0"}, {"SecFricWip", "3.0"}, {"MotFricTypeDef", "2"}, {"MotFricTypeSup", "5"},
        {"PriActLen", "0.08"}, {"SecLinActLen", "0.2"}, {"PriLinSensLenGap", "0.005"},
        {"PriLinSensLenMag", "0.03"}, {"PriLinSensAsymLen", "0.0"}, {"SecLen", "0.26"},
        {"SecLinEndpieceLen", "0.02"}, {"PriLinEndpieceLen", "0.01"}, {"PriLinLenMechLim1", "0.0"},
        {"PriLinLenMechLim2", "-0.1"}, {"PriLinSecDirDef", "'Regular'"}, {"PriLinSecDirSupport", "3"},
        {"PriLen", "0.13"}, {"PriMass", "0.5"}, {"SecMass", "0.2"}, {"Pri_Name", "'St'"}, {"Sec_Name", "'Sl'"},
        {"SecRotInertia", "0.001"}};
    // Overrides replace defaults by key. A key that the chosen definition lacks is silently
    // ignored below, because only definition names are looked up.
    for (const auto& [Key, Value] : AValues) Values[Key] = Value;
    const TParamRecDef& Def = Params.GetRecDef(Rotary ? "MotRot" : "MotLin");
    std::string Result = "[D";
    // Walking the definition rather than the map keeps its key order and emits exactly its keys.
    for (int I = 0; I < Def.GetCount(); ++I) {
      const TParamDescriptor& Desc = Def.GetDescriptorAtIdx(I);
      const std::string Name = Desc.GetParName();
      const auto It = Values.find(Name);
      std::string Value = It != Values.end() ? It->second : "";
      if (Value == "-") continue;  // dropped key
      // A defined key with neither a default nor an override gets a zero of its parameter type, so
      // the record still carries it.
      if (Value.empty()) {
        switch (Desc.GetParType()) {
          case paramTypeDouble: Value = "0.0"; break;
          case paramTypeLongint: Value = "0"; break;
          case paramTypeString: Value = "''"; break;
          case paramTypeBoolean: Value = "#0"; break;
        }
      }
      Result += " /" + Name + " " + Value;
    }
    return Result + " ]";
  }

  std::string Motors(const std::vector<TValues>& AMotors, bool Rotary = false) const {
    std::string Result = "[A";
    for (const TValues& Values : AMotors) Result += " " + MotorText(Values, Rotary);
    return Result + " ]";
  }

  // Both readers add to the same MotorList; the last argument marks the records as rotary.
  void ReadLinear(const std::vector<TValues>& AMotors, TUserGroupIndex AGroup = 0) {
    MotorList.ReadFromArray(*Text.Array(Motors(AMotors)), "", AGroup, false);
  }
  void ReadRotary(const std::vector<TValues>& AMotors, TUserGroupIndex AGroup = 0) {
    MotorList.ReadFromArray(*Text.Array(Motors(AMotors, true)), "", AGroup, true);
  }
  // Throwing turns an unknown name into a test failure instead of a null dereference.
  TMotorData& Linear(const std::string& AName) {
    TMotorData* Motor = MotorList.GetLinearMotor(AName);
    if (Motor == nullptr) throw std::runtime_error("no linear motor " + AName);
    return *Motor;
  }

  TCatalogText Text;
  TParamManager Params;
  TReferenceManager<> Variants, Families, FamilyGroups, Categories, ModuleFamilies, ModuleFamilyGroups;
  TImageManager Images;
  TLayoutDataManager Layouts{Images};
  TCoolingManager Cooling{Images};
  // Filled by the notice callback passed in the motor context below.
  std::vector<std::string> Notices;
  // Declared after every manager it refers to, so those members are constructed first; the lambda
  // captures this to append to Notices.
  TMotDataManager MotorList{Params,
                            TMotorContext{Variants, Families, FamilyGroups, Categories, ModuleFamilies,
                                          ModuleFamilyGroups, Images, Layouts, Cooling,
                                          [this](const std::string& AText) { Notices.push_back(AText); }}};
  // The Levitor, kit and module managers follow in dependency order: Levitors uses Layouts, Kits
  // uses Levitors, and Modules uses Levitors and Kits.
  TReferenceManager<TLvtFamilyReferenceEntry> LvtFamilies;
  TLvtDataManager Levitors{LvtFamilies, Layouts};
  TLvtKitManager Kits{Levitors, {}};
  TModuleDataManager Modules{TModuleContext{ModuleFamilies, ModuleFamilyGroups, Levitors, Kits}};
};

} // namespace strovia::test
