#pragma once

namespace strovia {

// Base of every row the filter engine works on. The engine never owns or
// copies rows; it only hands them back to the functions and adaptors that
// the filters and columns were built with, which know the concrete type.
class TFilterItem {
public:
  virtual ~TFilterItem() = default;

protected:
  TFilterItem() = default;
  TFilterItem(const TFilterItem&) = default;
  TFilterItem& operator=(const TFilterItem&) = default;
};

// The row as its concrete type; the caller knows what the table holds.
template <class T> const T& ItemAs(const TFilterItem& AItem) {
  return static_cast<const T&>(AItem);
}
template <class T> T& ItemAs(TFilterItem& AItem) {
  return static_cast<T&>(AItem);
}

} // namespace strovia
