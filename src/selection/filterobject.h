#pragma once

#include "selection/filteritem.h"

#include <string>

namespace strovia {

class TFilterModel;
class TFilterModelManager;

// One row under the filter engine: the borrowed item with the engine's
// bookkeeping. The result of the last filter pass is kept here so that the
// per-filter counts and the grouped view need no second evaluation.
class TFilterObject {
public:
  TFilterObject(TFilterItem& AItem, std::string ACaption, int AIndex)
      : FItem(&AItem), FCaption(std::move(ACaption)), FIndex(AIndex) {}
  TFilterObject(const TFilterObject&) = delete;
  TFilterObject& operator=(const TFilterObject&) = delete;

  TFilterItem& GetItem() const { return *FItem; }
  const std::string& GetCaption() const { return FCaption; }
  // Disabled objects are invisible to every filter and result.
  bool IsEnabled() const { return FEnabled; }
  // Position at insertion; the stable tie-break of sorting.
  int GetIndex() const { return FIndex; }
  // Number of enabled filters the object failed in the last pass.
  int GetBlockingCount() const { return BlockingCount; }
  // The filter when exactly one blocks the object, else null.
  TFilterModel* GetSingleBlockingFilter() const { return SingleBlockingFilter; }
  bool Passes() const { return FEnabled && BlockingCount == 0; }

private:
  friend class TFilterModelManager;

  TFilterItem* FItem;
  std::string FCaption;
  bool FEnabled = true;
  int FIndex;
  int BlockingCount = 0;
  TFilterModel* SingleBlockingFilter = nullptr;
};

} // namespace strovia
