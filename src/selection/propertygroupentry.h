#pragma once

#include "selection/propertyentry.h"

namespace strovia {

// A heading entry of a grouped property filter. It matches every object of
// its group; it is selected exactly when all its entries are, and selecting
// it selects or clears all of them.
class TPropertyGroupEntry : public TPropertyEntry {
public:
  TPropertyGroupEntry(TPropertyFilter& AOwner, int AGroupId, int ASortId, std::string ACaption)
      : TPropertyEntry(AOwner, nullptr), FCaption(std::move(ACaption)), FGroupId(AGroupId),
        FSortId(ASortId) {}

  bool IsGroupEntry() const override { return true; }
  int GetGroupId() const { return FGroupId; }
  int GetSortId() const { return FSortId; }
  int GetEntryCount() const { return FEntryCount; }
  bool IsExpanded() const { return FExpanded; }
  void SetExpanded(bool AValue) { FExpanded = AValue; }
  // Whether some of its entries are selected.
  bool AreChildrenSelected() const { return FChildrenSelected; }

  std::string GetCaption() const override { return FCaption; }
  void SetSelected(bool AValue) override;
  // By group sort id, then group id; the same group id is the same group.
  int Compare(const TFilterItem& AItem) const override;
  int CompareGroup(int AGroupId, int ASortId) const;

private:
  friend class TPropertyFilter;

  std::string FCaption;
  int FGroupId;
  int FSortId;
  int FEntryCount = 0;
  bool FExpanded = false;
  bool FChildrenSelected = false;
};

} // namespace strovia
