#pragma once

namespace strovia {

class IParamRecord;
class TSLNamedCollection;

namespace ParamUtils {

// Fills every parameter of the record's definition, in definition order,
// from the value of the same name in Src (a dictionary or record). Every key
// is required: a missing one or a value of another kind fails with the
// runtime's error.
void LoadRecord(IParamRecord& AParamRecord, const TSLNamedCollection& Src);

} // namespace ParamUtils
} // namespace strovia
