#pragma once

#include "data/warningsink.h"
#include "selection/systemcomponents.h"
#include "selection/systemdata.h"

#include <vector>

namespace strovia {

class TFilterItem;
class TFilterModelManager;

// The configuration table: every visible, finished linear motor of the
// catalogue combined with each moving part, each cooling variant of its
// interface, each drive that runs it and each supply that drive accepts. It
// owns the configurations and hands them to the filter engine as its
// objects, grouped by motor.
class TSystemDataTable {
public:
  // AComponents' lists must outlive the table. AWarningSink receives the
  // notices of the enumeration (a motor whose integrated drive is missing).
  explicit TSystemDataTable(const TSystemComponents& AComponents, TWarningSink AWarningSink = {});
  TSystemDataTable(const TSystemDataTable&) = delete;
  TSystemDataTable& operator=(const TSystemDataTable&) = delete;

  // Discards AEngine's objects and the previous configurations, enumerates
  // the configurations anew and adds each to AEngine, captioned with its
  // motor's name, under one result group with an item per motor. A motor of
  // an unsupported phase count fails with "Unsupported PhNr"; the table and
  // the engine are then left empty. The engine must not outlive the table
  // while it holds these objects.
  void Enumerate(TFilterModelManager& AEngine);

  int GetCount() const { return static_cast<int>(FConfigurations.size()); }
  // Fails with "Invalid configuration index" outside 0..count-1.
  const TSystemData& GetConfiguration(int AIndex) const;

  // The engine's configuration hook: TSystemData::Config of the item.
  static void ConfigItem(TFilterItem& AItem, bool& AItemEnabled);

private:
  // The configurations of one motor: FConfigurations[First, First + Count).
  struct TMotorRange {
    const TMotorData* Motor;
    std::size_t First;
    std::size_t Count;
  };

  void Build();

  TSystemComponents FComponents;
  TWarningSink FWarningSink;
  std::vector<TSystemData> FConfigurations;
  std::vector<TMotorRange> FMotorRanges;
};

} // namespace strovia
