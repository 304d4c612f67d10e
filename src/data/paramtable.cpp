/*
 * Creates a record sized by the table's definition and keeps a shared reference.
 */
#include "data/paramtable.h"

namespace strovia {

std::shared_ptr<IParamRecord> TParamTable::CreateRecord() {
  auto Record = std::make_shared<TParamRecord>(FRecDef);
  RecList.push_back(Record);
  return Record;
}

} // namespace strovia
