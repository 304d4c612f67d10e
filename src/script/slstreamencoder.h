#pragma once

#include "script/encoderinterface.h"
#include "script/slcharstream.h"
#include "script/slcomposite.h"

#include <string>
#include <vector>

namespace strovia {

class TSLStreamEncoder;

// The encoder's implementation of what objects write themselves to.
class TStreamEncoderInterface : public TEncoderInterface {
public:
  explicit TStreamEncoderInterface(TSLStreamEncoder& Encoder) : FEncoder(Encoder) {}
  void EncodeLongint(int64_t Value) override;
  void EncodeDouble(double Value) override;
  void EncodeString(const std::string& Value) override;
  void EncodeBoolean(bool Value) override;
  void EncodeIdent(const std::string& Name, bool Executable) override;
  void EncodeObject(TSLObject* Obj) override;

private:
  TSLStreamEncoder& FEncoder;
};

// Writes one object tree in the text notation: every token followed by one
// blank, no line breaks. A composite met again in the same pass (shared or
// cyclic) is written as a back-reference "@<handle>".
class TSLStreamEncoder : public TSLObject {
  STROVIA_SL_CLASS(TSLStreamEncoder, TSLObject)
public:
  TSLStreamEncoder() = default;
  static TSLStreamEncoder* Create(bool AutoRelease) {
    return NewObject<TSLStreamEncoder>(AutoRelease);
  }

  // Writes Obj to Stream, which must be open for writing. On failure the
  // text written so far stays in the stream.
  void WriteObject(TSLCharStream& Stream, TSLObject* Obj);
  TEncoderInterface& GetEncoderInterface() { return FEncoderInterface; }

private:
  friend class TStreamEncoderInterface;

  // Fails with "<encoder>.CheckIdent: illegal ident '<name>'". Composite
  // names may not contain separators, since the reader would not take them.
  void CheckIdent(const std::string& Name, bool AllowSeparators) const;
  void Put(char C) { FOut.push_back(C); }
  void Put(const std::string& Text) { FOut.append(Text); }
  void FlushIfFull();
  void Flush();

  TStreamEncoderInterface FEncoderInterface{*this};
  std::vector<TSLComposite*> FCompList;
  TSLCharStream* FCurrentStream = nullptr;
  std::string FOut;
};

} // namespace strovia
