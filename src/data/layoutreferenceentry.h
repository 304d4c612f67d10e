#pragma once

#include "data/referenceentry.h"

namespace strovia {

// Entries of the layout reference table, which no file section fills; the
// table stays empty.
class TLayoutReferenceEntry : public TReferenceEntry {
public:
  using TReferenceEntry::TReferenceEntry;
};

} // namespace strovia
