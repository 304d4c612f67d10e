/*
 * Holds the single place that throws EStroviaError.
 */
#include "script/error.h"

namespace strovia {

void RaiseError(const std::string& Message) { throw EStroviaError(Message); }

} // namespace strovia
