#pragma once

#include "selection/filterobject.h"

#include <memory>
#include <string>
#include <vector>

namespace strovia {

class TFilterModelManager;
class TResultGroup;

// One group row of a grouped result view (for instance one motor with all
// its configurations). The figures below describe the last filter pass.
class TResultGroupItem {
public:
  TResultGroupItem(TResultGroup& AOwner, std::string ACaption)
      : FOwner(&AOwner), FCaption(std::move(ACaption)) {}
  TResultGroupItem(const TResultGroupItem&) = delete;
  TResultGroupItem& operator=(const TResultGroupItem&) = delete;

  TResultGroup& GetOwner() const { return *FOwner; }
  const std::string& GetCaption() const { return FCaption; }
  void AddObject(TFilterObject& AObject) { ObjectList.push_back(&AObject); }
  const std::vector<TFilterObject*>& GetObjectList() const { return ObjectList; }

  bool IsExpanded() const { return FExpanded; }
  // An expanded item lists its passing objects below itself; a change
  // rebuilds the result list.
  void SetExpanded(bool AValue);

  int GetFilteredCount() const { return FFilteredCount; }
  // True when all passing objects agree in column AColumn (also for a column
  // beyond the last pass's columns).
  bool GetSummary(int AColumn) const;
  TFilterObject* GetFirstFilterObject() const { return FirstFilterObject; }

private:
  friend class TFilterModelManager;

  TResultGroup* FOwner;
  std::vector<TFilterObject*> ObjectList;
  std::string FCaption;
  bool FExpanded = false;
  int FFilteredCount = 0;
  std::vector<char> Summary;
  TFilterObject* FirstFilterObject = nullptr;
};

// A way of grouping the objects: a list of group items, each holding its
// objects. The manager presents the passing objects of one group at a time.
class TResultGroup {
public:
  explicit TResultGroup(TFilterModelManager& AOwner) : FOwner(&AOwner) {}
  TResultGroup(const TResultGroup&) = delete;
  TResultGroup& operator=(const TResultGroup&) = delete;

  TFilterModelManager& GetOwner() const { return *FOwner; }
  TResultGroupItem& AddItem(std::string ACaption);
  int GetItemCount() const { return static_cast<int>(FItemList.size()); }
  // Fails with "Invalid result group item index" outside 0..count-1.
  TResultGroupItem& GetItem(int AIndex) const;

private:
  TFilterModelManager* FOwner;
  std::vector<std::unique_ptr<TResultGroupItem>> FItemList;
};

// One row of the result list: a group item or an object, never both.
struct TResultRow {
  TResultGroupItem* Group = nullptr;
  TFilterObject* Object = nullptr;
  bool IsGroup() const { return Group != nullptr; }
};

} // namespace strovia
