#pragma once

// The configuration finder on the shipped catalogue, as the desktop program
// builds it, with a design whose cycle the ranking reads.

#include "exchange/designfile.h"
#include "exchange/designfilenotices.h"
#include "exchange/designworkspace.h"
#include "exchange/filtersettings.h"
#include "motion/charvaluetype.h"
#include "selection/motorfiltermanager.h"
#include "selection/systemdatamanager.h"

#include <memory>
#include <string>

namespace strovia::test {

class TFinderSettings final : public IFilterSettings {
public:
  explicit TFinderSettings(TMotorFilterManager& AFinder) : FFinder(AFinder) {}
  void WriteToDict(TSLDictionary& ARootDict, const std::string& AName) const override {
    FFinder.WriteToDict(ARootDict, AName);
  }
  void ReadFromDict(const TSLDictionary& ARootDict, const std::string& AName) override {
    FFinder.ReadFromDict(ARootDict, AName);
  }

private:
  TMotorFilterManager& FFinder;
};

struct TFinderSession {
  TFinderSession()
      : Workspace(STROVIA_SOURCE_DIR "/data/catalog", Notices), Adaptors(Workspace.GetUnits()),
        Finder(TMotorFilterCatalog::Of(Workspace.GetCatalog()), Adaptors, Workspace.GetUnits()),
        Settings(Finder),
        DesignFile(Workspace.GetCatalog(), Workspace.GetGlobData(), Workspace.GetFactory(),
                   Workspace.GetStorage(), Settings, Notices) {
    const TSegmentFactory& Factory = Workspace.GetFactory();
    Finder.SetRequirementsSource([&Factory] {
      return TApplicationRequirements{Factory.GetCharValue(1, TCharValueType::cvtDiff, true),
                                      Factory.GetCharValue(2, TCharValueType::cvtAbsMax, true),
                                      Factory.GetCharValue(3, TCharValueType::cvtAbsMax, true)};
    });
  }

  // Loads a design and ranks the finder for its cycle, as the batch program
  // does before it lists.
  void Load(const std::string& AFileName) {
    DesignFile.LoadFile(AFileName);
    DesignFile.Recalculate();
    Finder.Update();
  }

  TSilentDesignFileNotices Notices;
  TDesignWorkspace Workspace;
  TSystemDataManager Adaptors;
  TMotorFilterManager Finder;
  TFinderSettings Settings;
  TDesignFile DesignFile;
};

} // namespace strovia::test
