#pragma once

#include <map>
#include <string>
#include <vector>

namespace strovia {

class TSLDictionary;

// How the main window was arranged when it closed, so that a restart looks
// the same: whether it was maximized, the sizes of its splitters by name,
// the view shown (by its stable name) and the expanded sections of the
// global values list (by caption). Kept in the settings file beside the
// window position; the window itself decides what the names mean.
struct TWindowLayout {
  bool Maximized = false;
  std::map<std::string, std::vector<int>> Splitters;
  std::string SelectedView;
  std::vector<std::string> ExpandedSections;

  friend bool operator==(const TWindowLayout&, const TWindowLayout&) = default;

  void WriteToDict(TSLDictionary& ADict) const;
  // Missing entries keep their defaults; an entry of the wrong kind fails
  // with the runtime's error.
  static TWindowLayout ReadFromDict(const TSLDictionary& ADict);
};

} // namespace strovia
