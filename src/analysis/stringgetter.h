#pragma once

#include <functional>
#include <string>

namespace strovia {

// Produces a text on demand: a caption or hint of a message, or the value
// text of a row of the global values list.
class TStringGetter {
public:
  virtual ~TStringGetter() = default;
  virtual std::string GetString() const = 0;
};

// Always the same text.
class TConstStringGetter : public TStringGetter {
public:
  explicit TConstStringGetter(std::string AValue);
  std::string GetString() const override;

private:
  std::string FValue;
};

// What the bound method produces; empty when none is bound.
class TMethodStringGetter : public TStringGetter {
public:
  explicit TMethodStringGetter(std::function<std::string()> AGetStringMethod);
  std::string GetString() const override;

private:
  std::function<std::string()> FGetStringMethod;
};

} // namespace strovia
