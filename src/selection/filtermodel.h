#pragma once

#include "selection/filterobject.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace strovia {

class TFilterModelManager;
class TSLDictionary;

// Position of a filter in its manager (0..62).
using TFilterIndex = int;

// Base of every filter of the engine. A filter is created by its manager
// (TFilterModelManager::CreateFilter), which owns it; the position at
// creation is its index. The manager drives it through the operations below
// in a fixed order: scan at setup, configure after the rows changed, check
// and count on every filter pass.
class TFilterModel {
public:
  using TExpandCollapseEvent = std::function<void(TFilterModel& AFilter)>;

  TFilterModel(TFilterModelManager& AOwner, TFilterIndex AIndex, std::string ACaption,
               std::string AIdent);
  virtual ~TFilterModel() = default;
  TFilterModel(const TFilterModel&) = delete;
  TFilterModel& operator=(const TFilterModel&) = delete;

  TFilterModelManager& GetOwner() const { return *FOwner; }
  TFilterIndex GetIndex() const { return FIndex; }
  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(std::string AValue) { FCaption = std::move(AValue); }
  // Key of the filter in stored settings.
  const std::string& GetIdent() const { return FIdent; }
  // Heading under which a view starts a new group of filters; empty = none.
  const std::string& GetCategory() const { return FCategory; }
  void SetCategory(std::string AValue) { FCategory = std::move(AValue); }
  const std::string& GetHint() const { return FHint; }
  void SetHint(std::string AValue) { FHint = std::move(AValue); }
  bool IsExpanded() const { return FExpanded; }
  void SetOnExpandCollapse(TExpandCollapseEvent AEvent) { FOnExpandCollapse = std::move(AEvent); }
  // Whether the filter takes part in filtering; follows from its selection.
  bool IsEnabled() const { return FEnabled; }

  // Whether the filter wants to see every object at setup.
  virtual bool BeginScan() { return false; }
  virtual void ScanObject(const TFilterObject&) {}
  virtual void EndScan() {}
  // After the rows or their enabled state changed (setup and every
  // configuration pass). ConfigureObject follows for every object, after
  // Configure of all filters; filters refresh what they read from the rows
  // there.
  virtual void Configure() {}
  virtual void ConfigureObject(const TFilterObject&) {}
  // Whether the object passes this filter.
  virtual bool Check(const TFilterObject& AObject) const = 0;
  // Adds ABit to AFailed[I] for every AObjects[I] that does not pass: Check
  // for a run of objects, which a filter may answer without a call per
  // object. AFailed holds one entry per object.
  virtual void CheckObjects(std::span<TFilterObject* const> AObjects, std::uint64_t ABit,
                            std::span<std::uint64_t> AFailed) const;
  virtual void CountObject(const TFilterObject&) {}
  virtual void ResetCounts() {}
  virtual void EndCount() {}
  // Stores the state and tells the listener when it changed.
  virtual void SetExpanded(bool AValue);
  virtual void Reset(bool ADefault) = 0;
  virtual void ReadFromDict(const TSLDictionary&) {}
  virtual void WriteToDict(TSLDictionary&) const {}

protected:
  void SetEnabled(bool AValue) { FEnabled = AValue; }

private:
  TFilterModelManager* FOwner;
  TFilterIndex FIndex;
  std::string FCaption;
  std::string FIdent;
  std::string FCategory;
  std::string FHint;
  bool FExpanded = false;
  TExpandCollapseEvent FOnExpandCollapse;
  bool FEnabled = false;
};

} // namespace strovia
