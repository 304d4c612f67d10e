#pragma once

#include "selection/dataadaptor.h"

#include <memory>
#include <vector>

namespace strovia {

// Owns the column adaptors of one row table, addressed by their position.
class TDataManager {
public:
  TDataManager() = default;
  virtual ~TDataManager() = default;
  TDataManager(const TDataManager&) = delete;
  TDataManager& operator=(const TDataManager&) = delete;

  // Takes ownership and returns the adaptor for further set-up.
  TDataAdaptor& AddAdaptor(std::unique_ptr<TDataAdaptor> AAdaptor);
  // Fails with "Invalid data adaptor index" outside 0..count-1.
  TDataAdaptor& GetAdaptor(int AIndex) const;
  int GetAdaptorCount() const { return static_cast<int>(FAdaptorList.size()); }

private:
  std::vector<std::unique_ptr<TDataAdaptor>> FAdaptorList;
};

} // namespace strovia
