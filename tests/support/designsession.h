#pragma once

// A complete design for tests and benchmarks: the shipped catalogue, the
// unit system, a design object and a segment factory wired together, with
// the refresh sequence the main window runs after every change.

#include "data/componentcatalog.h"
#include "data/convertdatafactory.h"
#include "data/coolingdata.h"
#include "data/coolinginterface.h"
#include "data/globdata.h"
#include "data/motordata.h"
#include "data/parammanager.h"
#include "data/referenceentry.h"
#include "motion/segmentfactory.h"
#include "script/filestorageplugin.h"
#include "script/sldictionary.h"
#include "script/storagemanager.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace strovia::test {

class TDesignSession {
public:
  TDesignSession() {
    Storage.AnnounceStoragePlugin(std::make_unique<TFileStoragePlugin>(Storage), true);
    if (!Catalog.LoadStartupFiles(STROVIA_SOURCE_DIR "/data/catalog", gmodLinear))
      throw std::runtime_error("shipped catalogue not found");
    Glob = std::make_unique<TGlobData>(Catalog, Units);
    Factory.SetGlobData(Glob.get());
  }

  // Motor by name (empty: the catalogue default) with the cooling variant
  // the motor names as its default.
  void ChooseMotor(const std::string& AName) {
    Glob->SetMotor(AName);
    const TMotorData* Motor = Glob->GetMotorData();
    if (Motor != nullptr && Motor->GetCoolingInterface() != nullptr &&
        Motor->GetCoolingInterface()->GetDefaultCooling() != nullptr)
      Glob->SetCoolingType(
          Motor->GetCoolingInterface()->GetDefaultCooling()->GetCoolingType()->GetRefId());
  }

  // The catalogue's linear template: its components, load and cycle.
  void LoadLinearTemplate() {
    const TSLDictionary& Template = *Catalog.GetFiles().GetNewLinData();
    const auto& Settings = *CheckedCast<TSLDictionary>(Template.GetObjWithName("GlobalSettings"));
    Glob->SetMode(gmodLinear);
    ChooseMotor(Settings.GetStrWithName("MotorType"));
    Glob->SetElectronic(Settings.GetStrWithName("ElectronicType"));
    Glob->SetSupplyType(Settings.GetStrWithName("SupplyType"));
    Glob->SetCable(Settings.GetStrWithName("CableType"));
    Glob->SetCableLength(Settings.GetFloatWithName("CableLength"));
    Glob->SetLoadMass(Settings.GetFloatWithName("LoadMass"));
    Glob->SetAmbTemp(Settings.GetFloatWithName("AmbTemp"));
    Glob->SetAutoCentering(Settings.GetIntWithName("AutoCentering") != 0);
    Glob->Update();
    Factory.ReadFromDict(Template);
  }

  // The main window's full refresh of the engine.
  void Refresh() {
    Glob->Update();
    Factory.Update();
    Glob->GetMotorConfig().Update();
    Factory.Update();
    Glob->Update2(Factory.GetCharValue(1, TCharValueType::cvtMin, true),
                  Factory.GetCharValue(1, TCharValueType::cvtMax, true));
  }

  TStorageManager Storage;
  const TParamManager Params;
  TComponentCatalog Catalog{Params, Storage};
  TConvertDataFactory Units;
  std::unique_ptr<TGlobData> Glob;
  TSegmentFactory Factory{Units};
};

} // namespace strovia::test
