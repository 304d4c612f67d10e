#pragma once

#include "data/paramrecdef.h"

#include <memory>
#include <string>
#include <vector>

namespace strovia {

// The record definitions of the catalogue by name: "MotLin" for linear and
// "MotRot" for rotary motors. Created once, before the catalogue, and kept
// for the life of the program.
class TParamManager {
public:
  TParamManager();
  TParamManager(const TParamManager&) = delete;
  TParamManager& operator=(const TParamManager&) = delete;

  // Fails with "Record definition with name '%s' doesn't exists".
  const TParamRecDef& GetRecDef(const std::string& AName) const;
  // Takes ownership; fails when the name is already defined.
  TParamRecDef& AddRecDef(std::unique_ptr<TParamRecDef> ARecDef);
  int GetCount() const { return static_cast<int>(RecDefs.size()); }

private:
  std::vector<std::unique_ptr<TParamRecDef>> RecDefs;
};

} // namespace strovia
