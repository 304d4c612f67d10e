/*
 * Implements PopRef by retaining the top before Pop(false) removes it.
 */
#include "script/stackinterface.h"

#include "script/slobject.h"

namespace strovia {

TRef<TSLObject> TStackInterface::PopRef() {
  TRef<TSLObject> Top(GetObjAtIndex(0));
  Pop(false);
  return Top;
}

} // namespace strovia
