#pragma once

#include "data/mappingmanager.h"
#include "data/selectionrequest.h"
#include "data/warningsink.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace strovia {

// How a component list answers the name check of a design file.
struct TComponentLookup {
  // True when a component of that name is loaded.
  std::function<bool(const std::string&)> Exists;
  // Every component name in list order (the choices of the dialog).
  std::function<std::vector<std::string>()> Names;
  // Product status of a loaded component.
  std::function<int32_t(const std::string&)> ProductStatus;
  // Makes a loaded component selectable (and recounts what depends on it).
  std::function<void(const std::string&)> MakeVisible;
};

// Resolves a motor (ctMotor) or drive (ctController) name read from a design
// file: the name itself, else the replacement table, else the user's pick
// from the list; fails with "Motor '%s' not found in database." or
// "Electronic unit '%s' not found in database." when nothing is found. A
// deprecated component is reported through AWarn and made visible.
// AModified tells whether the name had to be replaced.
void CheckComponentName(TComponentType AKind, const TComponentLookup& ALookup,
                        const TMappingManager& AMapping, const TSelectionHandler& AAsk,
                        const TWarningSink& AWarn, std::string& AName, bool& AModified);

} // namespace strovia
