#pragma once

#include <string>

namespace strovia {

// The text of a numeric edit field as validation sees it. The user-interface
// layer implements it over its edit widgets; a validator is found by the
// address of its field.
class IEditField {
public:
  virtual ~IEditField() = default;
  virtual std::string GetText() const = 0;
  virtual void SetText(const std::string& AText) = 0;
};

} // namespace strovia
