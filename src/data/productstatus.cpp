#include "data/productstatus.h"

#include <array>

namespace strovia {

const std::string& GetProductStatusCaption(int AStatus) {
  static const std::array<std::string, 9> Captions = {
      "Unknown",      "Not yet available", "Prototype",    "Preliminary",      "New product",
      "Standard product", "Old product",   "Discontinued", "No more available"};
  if (AStatus < 0 || AStatus >= static_cast<int>(Captions.size())) return Captions[psUnknown];
  return Captions[static_cast<size_t>(AStatus)];
}

} // namespace strovia
