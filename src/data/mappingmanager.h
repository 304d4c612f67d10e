#pragma once

#include "data/selectionrequest.h"

#include <string>
#include <vector>

namespace strovia {

class TSLArray;

// Component kinds of the replacement table; the numbers are the file's.
enum TComponentType : int { ctUnknown = 0, ctMotor = 1, ctController = 2, ctCable = 3 };
// How a withdrawn component is replaced; the numbers are the file's.
enum TReplacingMethod : int { rmUnknown = 0, rmReplace = 1, rmQuestion = 2, rmChoice = 3 };

// "Unknown", "Motor", "Drive" or "Cable"; "Unknown" outside the table.
const char* GetComponentTypeCaption(TComponentType AType);

struct TMappingEntry {
  std::string FCompNameOld;
  std::string FCompNameNew;
  TComponentType FCompType = ctUnknown;
  TReplacingMethod FCompReplMethod = rmUnknown;
};

// The component replacement table ("RefCompRepl"): maps names of withdrawn
// components to their successors, in load order.
class TMappingManager {
public:
  void ReadFromArray(const TSLArray& MapArray);

  // The successor of OldName of kind ACompType: the first rmReplace entry
  // wins; otherwise the rmChoice entries are offered through AAsk (none or a
  // cancelled question gives the empty string).
  std::string GetNewName(const std::string& OldName, TComponentType ACompType,
                         const TSelectionHandler& AAsk = {}) const;

  int GetCount() const { return static_cast<int>(FEntries.size()); }
  const TMappingEntry& GetEntry(int AIndex) const {
    return FEntries.at(static_cast<std::size_t>(AIndex));
  }

private:
  std::vector<TMappingEntry> FEntries;
};

} // namespace strovia
