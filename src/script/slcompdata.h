#pragma once

#include <cstddef>

namespace strovia {

class TSLObject;

// Read-only view of the elements decoded between a composite's brackets, in
// text order, handed to the composite's InitComposite.
class TSLCompData {
public:
  TSLCompData(TSLObject* const* Elements, std::size_t Count) : FElements(Elements), FCount(Count) {}
  virtual ~TSLCompData() = default;

  int GetElementCount() const { return static_cast<int>(FCount); }
  // Restarts at the first element and returns it.
  TSLObject* GetFirstElement() {
    FNext = 0;
    return GetNextElement();
  }
  // The element after the last one fetched; fails past the end.
  TSLObject* GetNextElement() {
    if (FNext >= FCount)
      RaiseNoMoreObjects();
    return FElements[FNext++];
  }
  TSLObject* GetElementAtIndex(int Index) const {
    if (Index < 0 || static_cast<std::size_t>(Index) >= FCount)
      RaiseIndexOutOfBounds(Index);
    return FElements[Index];
  }

private:
  [[noreturn]] static void RaiseNoMoreObjects();
  [[noreturn]] void RaiseIndexOutOfBounds(int Index) const;

  TSLObject* const* FElements;
  std::size_t FCount;
  std::size_t FNext = 0;
};

} // namespace strovia
