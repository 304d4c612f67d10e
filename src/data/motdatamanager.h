#pragma once

#include "data/motordata.h"
#include "data/paramtable.h"
#include "data/sectionreader.h"

#include <memory>
#include <string>
#include <vector>

namespace strovia {

class TModuleData;
class TParamManager;
class TSLArray;

// The linear and the rotary motors of the catalogue in load order, with the
// two parameter tables that own their records.
class TMotDataManager : public IModuleMotorBuilder {
public:
  // AParamManager and the context's tables must outlive the manager.
  TMotDataManager(const TParamManager& AParamManager, TMotorContext AContext);
  TMotDataManager(const TMotDataManager&) = delete;
  TMotDataManager& operator=(const TMotDataManager&) = delete;

  // Reads one motor array. A motor whose name is already loaded is not added
  // again (the loaded one gains AUserGroup unless it is in group 0); a motor
  // whose cooling interface does not exist is reported and ends the read of
  // the array. A missing key or a value of the wrong kind fails. Motor names
  // take no prefix: ANamePrefix is accepted and not applied.
  void ReadFromArray(const TSLArray& MotArray, const std::string& ANamePrefix, TUserGroupIndex AUserGroup, bool Rotary);
  // Adds the module's linear and rotary motor (each where the module names a
  // base motor); an unknown base motor is reported and gives no motor.
  void AddModule(const TModuleData& AModule) override;
  // The readers of the "MotorLinData" and "MotorRotData" sections.
  ISectionReader& GetLinearReader() { return FLinearReader; }
  ISectionReader& GetRotaryReader() { return FRotaryReader; }

  int LinearMotorCount() const { return static_cast<int>(FLinearMotors.size()); }
  int RotMotCount() const { return static_cast<int>(FRotMotors.size()); }
  // Null when out of range or absent.
  TMotorData* GetLinearMotorAtIndex(int Index) const;
  TMotorData* GetRotMotAtIndex(int Index) const;
  TMotorData* GetLinearMotor(const std::string& AName) const;
  TMotorData* GetRotMot(const std::string& AName) const;
  TMotorData* GetDefaultLinearMotor() const { return GetLinearMotorAtIndex(0); }
  TMotorData* GetDefaultRotMot() const { return GetRotMotAtIndex(0); }

  const TMotorContext& GetContext() const { return FContext; }

private:
  using TMotorList = std::vector<std::unique_ptr<TMotorData>>;
  class TKindReader : public ISectionReader {
  public:
    TKindReader(TMotDataManager& AOwner, bool ARotary) : FOwner(AOwner), FRotary(ARotary) {}
    void ReadSection(const TSLArray& AArray, const std::string& ANamePrefix, TUserGroupIndex AUserGroup) override {
      FOwner.ReadFromArray(AArray, ANamePrefix, AUserGroup, FRotary);
    }
    int GetRecordCount() const override { return FRotary ? FOwner.RotMotCount() : FOwner.LinearMotorCount(); }

  private:
    TMotDataManager& FOwner;
    bool FRotary;
  };

  void Warn(const std::string& AText) const;
  void AddModuleMotor(const TModuleData& AModule, const std::string& ABaseName, bool Rotary);

  TMotorContext FContext;
  TMotorList FLinearMotors;
  TMotorList FRotMotors;
  TParamTable FLinTable;
  TParamTable FRotTable;
  TKindReader FLinearReader{*this, false};
  TKindReader FRotaryReader{*this, true};
};

} // namespace strovia
