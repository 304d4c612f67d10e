#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace strovia {

class TFilterContainer;
class TFilterManager;
class TMotorData;

// Base of the motor list's check-list filters: a container of entries or
// one entry. Switching an entry on or off, or giving it a value, tells the
// manager, which refills the list (at once, or once at the end of an
// update bracket).
class TFilter {
public:
  TFilter(TFilterManager& AManager, std::string ACaption)
      : FManager(&AManager), FCaption(std::move(ACaption)) {}
  virtual ~TFilter() = default;
  TFilter(const TFilter&) = delete;
  TFilter& operator=(const TFilter&) = delete;

  TFilterManager& GetManager() const { return *FManager; }
  bool IsEnabled() const { return FEnabled; }
  // A different value notifies the manager.
  void SetEnabled(bool AValue);

  virtual std::string GetCaption() const { return FCaption; }
  void SetCaption(std::string AValue) { FCaption = std::move(AValue); }
  // Entries with a typed value (a limit, a stroke) answer true and show the
  // value without the words around it; others have none.
  virtual bool HasValue() const { return false; }
  virtual std::string GetValue() const { return {}; }
  virtual void SetValue(const std::string&) {}

private:
  TFilterManager* FManager;
  std::string FCaption;
  bool FEnabled = false;
};

// One line of a check-list: a condition a motor passes or fails. Created
// disabled by its container, which keeps its entries in sort-index order.
class TFilterEntry : public TFilter {
public:
  TFilterEntry(TFilterContainer& AOwner, int ASortIndex);

  TFilterContainer& GetOwner() const { return *FOwner; }
  int GetSortIndex() const { return FSortIndex; }
  virtual bool Check(const TMotorData& AMotor) const = 0;

protected:
  void SetSortIndex(int AValue) { FSortIndex = AValue; }

private:
  TFilterContainer* FOwner;
  int FSortIndex;
};

// One check-list: its entries either must all pass (match all) or one of
// them suffices (match any). Its own enabled state plays no part.
class TFilterContainer : public TFilter {
public:
  using TAutoSetupEvent = std::function<void(TFilterContainer& AFilter, const TMotorData& AObject)>;

  TFilterContainer(TFilterManager& AManager, bool AMatchAll)
      : TFilter(AManager, {}), FMatchAll(AMatchAll) {}

  bool GetMatchAll() const { return FMatchAll; }
  const std::string& GetTitle() const { return FTitle; }
  void SetTitle(std::string AValue) { FTitle = std::move(AValue); }
  void SetOnAutoSetup(TAutoSetupEvent AEvent) { FOnAutoSetup = std::move(AEvent); }
  const TAutoSetupEvent& GetOnAutoSetup() const { return FOnAutoSetup; }

  // Creates an entry of type T (constructed with this container and AArgs)
  // and inserts it before the first entry of a greater sort index, so that
  // equal sort indexes keep their creation order.
  template <class T, class... TArgs> T& AddEntry(TArgs&&... AArgs) {
    auto Entry = std::make_unique<T>(*this, std::forward<TArgs>(AArgs)...);
    T& Result = *Entry;
    InsertEntry(std::move(Entry));
    return Result;
  }
  int Count() const { return static_cast<int>(EntryList.size()); }
  // Fails with "Invalid filter entry index" outside 0..count-1.
  TFilterEntry& GetFilterEntry(int AIndex) const;

  // Evaluates the enabled entries (every entry with ACheckEntries) in order
  // and stops at the first result that decides; a container with nothing
  // enabled lets every motor pass.
  bool Check(const TMotorData& AObject, bool ACheckEntries) const;
  // Disables every entry (the caller brackets the notifications).
  void ResetFilter();

private:
  void InsertEntry(std::unique_ptr<TFilterEntry> AEntry);

  bool FMatchAll;
  std::vector<std::unique_ptr<TFilterEntry>> EntryList;
  TAutoSetupEvent FOnAutoSetup;
  std::string FTitle;
};

// The check-lists of the motor list: a motor is listed when every container
// lets it pass. Changes notify OnFilterChanged, once per outermost
// BeginUpdate/EndUpdate bracket.
class TFilterManager {
public:
  using TNotifyEvent = std::function<void()>;

  TFilterManager() = default;
  ~TFilterManager();
  TFilterManager(const TFilterManager&) = delete;
  TFilterManager& operator=(const TFilterManager&) = delete;

  TFilterContainer& AddFilter(bool AMatchAll);
  int Count() const { return static_cast<int>(FilterList.size()); }
  // Fails with "Invalid filter index" outside 0..count-1.
  TFilterContainer& GetFilterContainer(int AIndex) const;

  // Lets every container with an auto-setup handler add entries for the
  // motor, within one update bracket.
  void AutoSetup(const TMotorData& AObject);
  void BeginUpdate();
  // Fails with "Begin/End update missmatch" without a matching BeginUpdate
  // (the bracket count stays at 0).
  void EndUpdate();
  bool Check(const TMotorData& AObject) const;
  // Disables every entry of every container, within one update bracket.
  void ResetFilter();

  void SetOnFilterChanged(TNotifyEvent AEvent) { FOnFilterChanged = std::move(AEvent); }
  // Called by the filters when their state changed.
  void FilterChanged();

private:
  std::vector<std::unique_ptr<TFilterContainer>> FilterList;
  TNotifyEvent FOnFilterChanged;
  bool UpdateRequest = false;
  int DeferUpdateCount = 0;
};

} // namespace strovia
