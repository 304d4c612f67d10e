/*
 * Gives every accessor of the base position record a body that raises "<ClassName>.<Operation>:
 * method not implemented". The name comes from the virtual ClassName, so it is the runtime class.
 */
#include "script/dbginfo.h"

#include "script/error.h"

#include <string>

namespace strovia {

void TDbgInfo::NotImplemented(const char* Operation) const {
  RaiseError(std::string(ClassName()) + "." + Operation + ": method not implemented");
}

// No return statement is needed here: NotImplemented is [[noreturn]] and always throws.
int32_t TDbgInfo::GetTokPos() const {
  NotImplemented("GetTokPos");
}
void TDbgInfo::SetTokPos(int32_t) {
  NotImplemented("SetTokPos");
}
int32_t TDbgInfo::GetTokLength() const {
  NotImplemented("GetTokLength");
}
void TDbgInfo::SetTokLength(int32_t) {
  NotImplemented("SetTokLength");
}
int32_t TDbgInfo::GetTokLine() const {
  NotImplemented("GetTokLine");
}
void TDbgInfo::SetTokLine(int32_t) {
  NotImplemented("SetTokLine");
}
bool TDbgInfo::GetBreakpoint() const {
  NotImplemented("GetBreakpoint");
}
void TDbgInfo::SetBreakpoint(bool) {
  NotImplemented("SetBreakpoint");
}
uint16_t TDbgInfo::GetStorageID() const {
  NotImplemented("GetStorageID");
}
void TDbgInfo::SetStorageID(uint16_t) {
  NotImplemented("SetStorageID");
}

} // namespace strovia
