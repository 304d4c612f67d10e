/*
 * Builds one row of a classification table from an optional script record: each key read falls
 * back to an empty text or 0, and no record gives fixed undefined texts.
 */
#include "data/referenceentry.h"

#include "data/readhelpers.h"
#include "script/slnamedcollection.h"

namespace strovia {

TReferenceEntry::TReferenceEntry(const TSLNamedCollection* Rec, int32_t ARefId, int32_t ASortIndex)
    : FRefId(ARefId), FSortIndex(ASortIndex) {
  if (Rec == nullptr) {
    FCaption = "Undefinied";
    FIdent = "UNDEF";
    return;
  }
  FCaption = ReadStrOr(*Rec, "Caption", "");
  FIdent = ReadStrOr(*Rec, "Ident", "");
  FHint = ReadStrOr(*Rec, "Hint", "");
  FGroupId = ReadInt32Or(*Rec, "GroupId", 0);
}

} // namespace strovia
