#pragma once

namespace strovia {

class TStorageManager;

// Enters every built-in procedure in the manager's system dictionary under
// its script name. The storage manager calls it once while it starts, before
// it adds the constants "true" and "false".
void AnnounceSystemProcedures(TStorageManager& Manager);

} // namespace strovia
