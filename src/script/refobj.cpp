#include "script/refobj.h"

#include "script/error.h"
#include "script/refobjmanager.h"

namespace strovia {

TRefObj::TRefObj() {
  ++TRefObjManager::Instance().FObjCount;
}

TRefObj::~TRefObj() {
  --TRefObjManager::Instance().FObjCount;
}

void TRefObj::Retain() {
  ++FRefCount;
  ++TRefObjManager::Instance().FRefCount;
}

void TRefObj::Release() {
  if (FRefCount == 0)
    RaiseError(std::string(ClassName()) + ".Release: reference counter is zero");
  ReleaseNoThrow();
}

void TRefObj::ReleaseNoThrow() noexcept {
  if (FRefCount == 0)
    return;
  TRefObjManager& Manager = TRefObjManager::Instance();
  --Manager.FRefCount;
  if (--FRefCount == 0)
    Manager.Destroy(this);
}

void TRefObj::AutoRelease() {
  if (FRefCount == 0)
    RaiseError(std::string(ClassName()) + ".AutoRelease: reference counter is zero");
  TRefObjManager::Instance().AddToPool(this);
}

void TRefObj::RetainAndAutoRelease() {
  Retain();
  AutoRelease();
}

void TRefObj::Free() {
  if (FRefCount != 0)
    RaiseError("Error using reference counting");
  TRefObjManager::Instance().Destroy(this);
}

} // namespace strovia
