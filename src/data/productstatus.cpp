/*
 * Turns a product status number into its caption.
 */
#include "data/productstatus.h"

namespace strovia {

const char* GetProductStatusCaption(int32_t AStatus) {
  static const char* const Captions[] = {"Unknown",     "Not yet available", "Prototype",
                                         "Preliminary", "New product",       "Standard product",
                                         "Old product", "Discontinued",      "No more available"};
  // Negative numbers and those above 8 get "Unknown", the same caption as status 0.
  if (AStatus < 0 || AStatus > psNoMoreAvail)
    return Captions[0];
  return Captions[AStatus];
}

} // namespace strovia
