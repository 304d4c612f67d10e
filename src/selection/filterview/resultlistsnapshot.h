#pragma once

#include "selection/resultgroup.h"

#include <cstdint>
#include <string>
#include <vector>

namespace strovia {

class TFilterModelManager;

// The rows of the result list as last published to the list view. The
// engine rebuilds its rows on every filter pass; the view shows a copy
// taken when it chooses (at once, or when a slider drag pauses), so that
// rows, group counts and agreement flags always belong to one pass. The
// objects and group items pointed to live until the engine's object list
// is cleared, which changes its object list version.
class TResultListSnapshot {
public:
  struct TRow {
    TResultGroupItem* Group = nullptr;
    TFilterObject* Object = nullptr;
    // Group rows: passing objects, the first of them, and one bit per
    // column in which they all agree.
    int FilteredCount = 0;
    const TFilterObject* First = nullptr;
    std::uint64_t Summary = 0;
    bool IsGroup() const { return Group != nullptr; }
  };

  // Copies the engine's current result rows.
  void Publish(const TFilterModelManager& AEngine);
  // Forgets the rows (nothing published).
  void Clear();

  bool IsPublished() const { return FEngine != nullptr; }
  // The engine's object list version at the last publication.
  std::uint64_t GetObjectListVersion() const { return FObjectListVersion; }
  int GetRowCount() const { return static_cast<int>(FRows.size()); }
  // Fails with "Invalid result item index" outside 0..count-1.
  const TRow& GetRow(int ARow) const;

  // A group row shows "[count] caption" and, in every other column, the
  // text of its first passing object where all agree, else ". . .".
  std::string CellText(int ARow, int AColumn) const;
  // The row of the object, -1 when it is not listed.
  int FindObject(const TFilterObject* AObject) const;
  // The column captions, then every row, tab-separated, one line each.
  std::string CopyAllText() const;

private:
  const TFilterModelManager* FEngine = nullptr;
  std::uint64_t FObjectListVersion = 0;
  std::vector<TRow> FRows;
};

} // namespace strovia
