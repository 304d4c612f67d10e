#pragma once

namespace strovia {

class TSegmentData;
class TSLDictionary;

// Persistence of one segment in a design file. Kept apart from TSegmentData so
// the record itself needs no script runtime.

// Writes every persistent field in the file's key order.
void WriteSegmentDataToDict(const TSegmentData& AData, TSLDictionary& ADict);

// Reads a segment written by this or an older version into AData. Required
// keys that are missing or of the wrong kind raise the dictionary's error and
// leave AData partly read. AMpcWarning is set (never cleared) when the
// segment named the retired law of old curve code 4.
void ReadSegmentDataFromDict(TSegmentData& AData, const TSLDictionary& ADict, bool& AMpcWarning);

} // namespace strovia
