/*
 * Adds the ambient name of a cooling group record to the reference entry.
 */
#include "data/coolinggroupreferenceentry.h"

#include "data/readhelpers.h"

namespace strovia {

TCoolingGroupReferenceEntry::TCoolingGroupReferenceEntry(const TSLNamedCollection* Rec,
                                                         int32_t ARefId, int32_t ASortIndex)
    : TReferenceEntry(Rec, ARefId, ASortIndex) {
  // A null record keeps the member default "Ambient".
  if (Rec != nullptr)
    FAmbName = ReadStrOr(*Rec, "AmbName", "Ambient");
}

} // namespace strovia
