#pragma once

namespace strovia {

class TSLObject;

// Empties every composite reachable from Root (Root included), so that a
// tree holding reference cycles -- which the notation can express with
// "@" references -- is freed once its last outside holder lets go. Only for
// trees nobody else shares: every composite reached loses its contents.
void DismantleObjectTree(TSLObject* Root);

} // namespace strovia
