/*
 * Default bodies of TSLObject's virtual operations: each raises "<class>.<operation>: method not
 * implemented" with the runtime class name, so subclasses override only the operations they
 * support; also the shared type-mismatch raise.
 */
#include "script/slobject.h"

#include "script/error.h"

namespace strovia {

void RaiseTypeMismatch() {
  RaiseError(kTypeMismatchMessage);
}

void TSLObject::NotImplemented(const std::string& Operation) const {
  RaiseError(std::string(ClassName()) + "." + Operation + ": method not implemented");
}

void TSLObject::SetExecutable(bool) {
  NotImplemented("SetExecutable");
}
void TSLObject::Encode(TEncoderInterface&) {
  NotImplemented("Encode");
}
void TSLObject::AssignObject(TSLObject*) {
  NotImplemented("AssignObject");
}
// Needs no return statement because NotImplemented is declared noreturn.
TRef<TSLObject> TSLObject::CopyObject() {
  NotImplemented("CopyObject");
}
bool TSLObject::IsEqual(TSLObject*) {
  NotImplemented("IsEqual");
}
void TSLObject::Execute(TSLContext&) {
  NotImplemented("Execute");
}

} // namespace strovia
