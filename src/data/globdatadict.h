#pragma once

#include "data/warningsink.h"

namespace strovia {

class TGlobData;
class TSLDictionary;

// Persistence of the design settings ("GlobalSettings" of a design file).
// Kept apart from TGlobData so that the design object needs no knowledge of
// the file's legacy keys.

// The oldest rules apply up to this version; files written now carry it.
inline constexpr int kDesignFileVersion = 10;

// Where the reader reports what the desktop program shows in message boxes.
// Either may be empty.
struct TGlobDataReadNotices {
  // Warning boxes (unknown Levitor or Levitor kit); loading goes on.
  TWarningSink Warning;
  // Error boxes that do not stop the load (unknown friction type).
  TWarningSink Error;
};

// Adds "GlobalSettings" to the root dictionary of a design file, every key
// in the file's order. Fails with "unknown slider mounting type" when the
// mounting is neither value.
void WriteGlobDataToDict(const TGlobData& AGlobData, TSLDictionary& ARoot);

// Reads "GlobalSettings" of a design file's root dictionary written with
// AFileVersion (0 for files without a file type) into the design, honouring
// the keys of older versions; then fits the slider mounting to the motor and
// updates the design. Fails with "File contains no valid data." without
// settings, "Unknown Mode '%s'", the identifier errors of the spring types
// and the moving part, and the dictionary's error for a missing required key
// or a value of the wrong kind; the design is then partly read.
void ReadGlobDataFromDict(TGlobData& AGlobData, const TSLDictionary& ARoot, int AFileVersion,
                          const TGlobDataReadNotices& ANotices = {});

} // namespace strovia
