/*
 * Implements the checked counting operations of TRefObj, which raise errors on misuse.
 */
#include "script/refobj.h"

#include "script/error.h"
#include "script/refobjmanager.h"

namespace strovia {

void TRefObj::Release() {
  if (FRefCount == 0)
    RaiseError(std::string(ClassName()) + ".Release: reference counter is zero");
  ReleaseNoThrow();
}

void TRefObj::AutoRelease() {
  if (FRefCount == 0)
    RaiseError(std::string(ClassName()) + ".AutoRelease: reference counter is zero");
  TRefObjManager& Manager = TRefObjManager::Instance();
  Manager.CheckThread();
  // The count is not changed here; the pooled entry is released once at the next purge.
  Manager.AddToPool(this);
}

void TRefObj::RetainAndAutoRelease() {
  Retain();
  AutoRelease();
}

void TRefObj::Free() {
  if (FRefCount != 0)
    RaiseError("Error using reference counting");
  // Destruction goes through the manager's work list rather than a direct delete.
  TRefObjManager::Instance().Destroy(this);
}

} // namespace strovia
