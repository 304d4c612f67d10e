#pragma once

#include "data/usergroups.h"

#include <string>

namespace strovia {

class TModuleData;
class TSLArray;

// A catalogue kind whose records another manager reads: the data file
// manager hands it its section of every loaded file, in the file order of
// sections, with the file's name prefix for that kind and its user group.
class ISectionReader {
public:
  virtual ~ISectionReader() = default;
  virtual void ReadSection(const TSLArray& AArray, const std::string& ANamePrefix,
                           TUserGroupIndex AUserGroup) = 0;
  // Records held so far (the base file must yield at least one supply).
  virtual int GetRecordCount() const = 0;
};

// Turns a module into its linear and/or rotary motors (the motor lists).
class IModuleMotorBuilder {
public:
  virtual ~IModuleMotorBuilder() = default;
  virtual void AddModule(const TModuleData& AModule) = 0;
};

} // namespace strovia
