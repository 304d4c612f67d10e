#pragma once

#include "script/slobject.h"

#include <string>

namespace strovia {

class TSLCompData;
class TSLComposite;

// A registrable composite kind: its type letter and a factory for an empty
// instance (count 0, not auto-released) used by the decoder.
struct TSLCompositeClass {
  char TypeLetter = 0;
  const TSLClassInfo* ClassInfo = nullptr;
  TSLComposite* (*CreateEmptyComposite)() = nullptr;
};

template <class T>
TSLCompositeClass CompositeClassOf() {
  return {T::kCompositeType, &T::StaticClassInfo(), []() -> TSLComposite* { return new T(); }};
}

// Base of every composite object (arrays, dictionaries, records...). Carries
// the optional composite name written after the type letter, the position
// record of the opening bracket, and the encoder's scratch handle.
class TSLComposite : public TSLObject {
  STROVIA_SL_CLASS(TSLComposite, TSLObject)
public:
  const std::string& GetIdent() const { return FIdent; }
  void SetIdent(std::string Ident) { FIdent = std::move(Ident); }
  int GetCompositeHandle() const { return FCompositeHandle; }
  void SetCompositeHandle(int Handle) { FCompositeHandle = Handle; }

  // An empty instance of this object's own class (count 0).
  virtual TSLComposite* CreateEmptyComposite() const = 0;
  // Fills a new, empty instance from its decoded elements.
  virtual void InitComposite(TSLCompData& CompData) = 0;
  // Writes the elements between the brackets.
  virtual void EncodeCompositeContent(TEncoderInterface& Encoder) = 0;
  virtual char GetCompositeType() const = 0;
  // Releases everything the composite holds, leaving it empty. Used to break
  // reference cycles (which counting alone never frees) before a tree is
  // dropped; see DismantleObjectTree.
  virtual void ReleaseContents() = 0;

  void Encode(TEncoderInterface& Encoder) override;
  TSLComposite* AsComposite() override { return this; }

private:
  std::string FIdent;
  int FCompositeHandle = 0;
};

} // namespace strovia
