#pragma once

namespace strovia {

// How a stored object is laid out on its medium: sfEASCII is the scrambled
// form of the text notation.
enum TStorageFormat { sfUnknown, sfASCII, sfEASCII };

} // namespace strovia
