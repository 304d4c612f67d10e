/*
 * Owns data adaptors in the order added; AddAdaptor refuses a null one and returns the stored
 * adaptor, and GetAdaptor checks the index against the count first.
 */
#include "selection/datamanager.h"

#include "script/error.h"

namespace strovia {

TDataAdaptor& TDataManager::AddAdaptor(std::unique_ptr<TDataAdaptor> AAdaptor) {
  if (!AAdaptor)
    RaiseError("Invalid data adaptor");
  FAdaptorList.push_back(std::move(AAdaptor));
  return *FAdaptorList.back();
}

TDataAdaptor& TDataManager::GetAdaptor(int AIndex) const {
  if (AIndex < 0 || AIndex >= GetAdaptorCount())
    RaiseError("Invalid data adaptor index");
  return *FAdaptorList[static_cast<std::size_t>(AIndex)];
}

} // namespace strovia
