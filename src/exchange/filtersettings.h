#pragma once

#include <string>

namespace strovia {

class TSLDictionary;

// The motor filter settings that travel with a design. The configuration
// finder implements it; the design file only hands over the root dictionary
// and the key "FilterSettings".
class IFilterSettings {
public:
  virtual ~IFilterSettings() = default;
  // Adds a dictionary named AName to ARootDict.
  virtual void WriteToDict(TSLDictionary& ARootDict, const std::string& AName) const = 0;
  // Takes the settings under AName, or the defaults when ARootDict has none.
  virtual void ReadFromDict(const TSLDictionary& ARootDict, const std::string& AName) = 0;
};

} // namespace strovia
