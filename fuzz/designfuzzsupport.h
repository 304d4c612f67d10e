#pragma once

// The design targets' workspace: the shipped catalogue, loaded once, with a
// design file that tells nothing and cancels every question, and the checks
// every load must pass.

#include "exchange/matlabdataexport.h"
#include "fuzzsupport.h"
#include "motion/segmentfactory.h"
#include "script/error.h"
#include "script/sldictionary.h"
#include "workspace/designworkspace.h"
#include "workspace/workspaceuser.h"

#include <cmath>
#include <functional>
#include <string>

namespace strovia::fuzz {

// Tells nothing, cancels every question and saves nothing.
class TSilentUser final : public IWorkspaceUser {
public:
  void ShowWarning(const std::string&) override {}
  void ShowError(const std::string&) override {}
  std::string AskSelection(const TSelectionRequest&) override { return {}; }
  TAnswer AskYesNoCancel(const std::string&) override { return TAnswer::No; }
  bool AskYesNo(const std::string&, bool) override { return false; }
  void ShowInformation(const std::string&) override {}
  std::string AskSaveFileName(const std::string&) override { return {}; }
};

class TDesignFuzzWorkspace {
public:
  TDesignFuzzWorkspace() : FWorkspace(FUser, Options()) {}

  TDesignWorkspace& Get() { return FWorkspace; }

  // The current design as the text a file would hold.
  std::string DesignText() {
    const TRef<TSLDictionary> Root = FWorkspace.GetDesignFile().WriteToDict();
    return FWorkspace.GetStorage().EncodeObjectToString(Root.Get());
  }

  // Runs ALoad, a load of a design. A failed load must name a problem of the
  // file and leave the design that was open as it was; a design that loads
  // must give a figure for every value the results show.
  void CheckedLoad(const std::function<void()>& ALoad) {
    const std::string Before = DesignText();
    try {
      ALoad();
    } catch (const EStroviaError& E) {
      Check(IsFileError(E.what()), "internal error loading a design", E.what());
      Check(DesignText() == Before, "a failed load changed the open design", E.what());
      return;
    }
    CheckResults();
  }

private:
  void CheckResults() {
    const TSegmentFactory& Factory = FWorkspace.GetFactory();
    for (const auto& Field : TMatlabDataExport::CycleValueFields) {
      const double Value = Factory.GetCharValue(Field.FunctionIndex, Field.ValueType, true);
      Check(!std::isnan(Value), "a cycle value is NaN", Field.Name);
    }
    for (int Segment = 0; Segment < Factory.GetSegmentCount(); ++Segment)
      for (const auto& Field : TMatlabDataExport::SegmentValueFields) {
        const double Value =
            Factory.GetSegmentCalculatedValue(Segment, Field.FunctionIndex, Field.ValueType);
        Check(!std::isnan(Value), "a segment value is NaN",
              std::string(Field.Name) + " of segment " + std::to_string(Segment + 1));
      }
  }

  // The shipped catalogue, no settings file, nothing written to the user's
  // folders, and no configuration finder (a reader's target, not the
  // finder's).
  static TWorkspaceOptions Options() {
    TWorkspaceOptions Result;
    Result.CatalogFolder = CatalogFolder();
    Result.SettingsFolder = ScratchFolder();
    Result.ReadSettings = false;
    Result.CreateSettingsFolder = false;
    Result.MotorFinder = false;
    return Result;
  }

  TSilentUser FUser;
  TDesignWorkspace FWorkspace;
};

} // namespace strovia::fuzz
