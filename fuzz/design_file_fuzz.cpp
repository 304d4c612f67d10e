// Design files end to end: the bytes are opened as a ".qxc" file, read into
// the design and the whole cycle is computed, as when a user opens a design
// mailed by a colleague.
#include "designfuzzsupport.h"

using namespace strovia;
using namespace strovia::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static TDesignFuzzWorkspace Workspace;
  const std::string Path = ScratchPath("input.qxc");
  WriteFile(Path, {reinterpret_cast<const char*>(Data), Size});
  Workspace.CheckedLoad([&] { Workspace.Get().LoadDesignFile(Path); });
  return 0;
}
