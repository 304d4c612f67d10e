#pragma once

#include "selection/datamanager.h"
#include "selection/sysdatid.h"

#include <memory>

namespace strovia {

class TConvertDataFactory;

// The 22 column adaptors of the configuration table, at the positions of
// their TSysDatId. One instance serves the whole program; the result columns
// and range filters of the motor selection borrow its adaptors.
class TSystemDataManager : public TDataManager {
public:
  // AUnits must outlive the manager.
  explicit TSystemDataManager(const TConvertDataFactory& AUnits);

  // The adaptor of column AId; an id outside the table fails with "Invalid
  // data adaptor index".
  TDataAdaptor& GetSystemDataAdaptor(int AId) const { return GetAdaptor(AId); }

  // A new adaptor of column AId; any other id fails with
  // "TSystemDataManager.Create: undefined data ID".
  static std::unique_ptr<TDataAdaptor> CreateAdaptor(int AId, const TConvertDataFactory& AUnits);
};

} // namespace strovia
