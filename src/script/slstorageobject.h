#pragma once

#include "script/slobject.h"
#include "script/storageformat.h"

#include <string>

namespace strovia {

// One stored object tree on some medium (a file, an archive entry...). It is
// handed out auto-released and keeps its Data alive until it goes itself.
class TSLStorageObject : public TSLObject {
  STROVIA_SL_CLASS(TSLStorageObject, TSLObject)
public:
  virtual std::string GetName() const = 0;
  virtual TStorageFormat GetFormat() const = 0;
  // sfEASCII makes the next Write scramble; anything else writes plain.
  virtual void SetFormat(TStorageFormat Format) = 0;
  virtual TSLObject* GetData() const = 0;
  // Takes a share of Data.
  virtual void SetData(TSLObject* Data) = 0;
  virtual void Read() = 0;
  virtual void Write() = 0;
};

} // namespace strovia
