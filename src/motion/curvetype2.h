#pragma once

#include "motion/curve.h"

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace strovia {

// One registry entry of a curve law: the class to instantiate, its identifier
// (the key stored in the segment data), the id whose bit in a drive's mask
// says whether the drive can run the law, and its display name.
class TCurveType2 {
public:
  using TCreateCurve = std::unique_ptr<TCurve> (*)();

  TCurveType2(TCreateCurve ACreate, std::type_index ACurveClass, std::string AIdentifier,
              int ACurveId, std::string AName);

  // Entry for the curve class TLaw.
  template <class TLaw>
  static TCurveType2 Of(std::string AIdentifier, int ACurveId, std::string AName) {
    return TCurveType2([]() -> std::unique_ptr<TCurve> { return std::make_unique<TLaw>(); },
                       std::type_index(typeid(TLaw)), std::move(AIdentifier), ACurveId,
                       std::move(AName));
  }

  // A new object of the entry's class (never null).
  std::unique_ptr<TCurve> CreateCurve() const { return FCreate(); }
  // Whether ACurve is exactly of the entry's class.
  bool IsClassOf(const TCurve& ACurve) const {
    return std::type_index(typeid(ACurve)) == FCurveClass;
  }

  std::type_index GetCurveClass() const { return FCurveClass; }
  const std::string& GetIdentifier() const { return FIdentifier; }
  int GetCurveId() const { return FCurveId; }
  const std::string& GetName() const { return FName; }

private:
  TCreateCurve FCreate;
  std::type_index FCurveClass;
  std::string FIdentifier;
  int FCurveId;
  std::string FName;
};

} // namespace strovia
