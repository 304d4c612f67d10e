#pragma once

#include "script/decoderinterface.h"
#include "script/slcomposite.h"
#include "script/sldictionary.h"
#include "script/sllookaheadstream.h"
#include "script/slscanner.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace strovia {

class TSLStreamDecoder;

// The decoder's implementation of what scanners report to.
class TStreamDecoderInterface : public TDecoderInterface {
public:
  explicit TStreamDecoderInterface(TSLStreamDecoder& Decoder) : FDecoder(Decoder) {}
  void PushElement(TSLObject* Obj) override;
  void BeginOfComposite(char CompType, const std::string& Ident,
                        std::unique_ptr<TDbgInfo> DbgInfo) override;
  void EndOfComposite() override;
  void ResolvePointer(int64_t Index) override;
  void ResolvePointer(const std::string& Ident) override;
  void ResolveConstant(const std::string& Ident) override;
  TSLLookaheadStream& GetStream() override;

private:
  TSLStreamDecoder& FDecoder;
};

// Reads one object tree in the text notation from a look-ahead stream,
// trying its scanners in order at each position. Long-lived and reused: all
// per-pass state is reset at the start and end of every pass. Any failure is
// raised with the prefix "[<file>, <line>] Syntax error: ".
class TSLStreamDecoder : public TSLObject {
  STROVIA_SL_CLASS(TSLStreamDecoder, TSLObject)
public:
  // Nesting beyond this many open composites is refused, so that no input
  // can drive the recursive walks over a tree (equality, copy, encoding)
  // into a stack overflow.
  static constexpr std::size_t kMaxNestingDepth = 1000;

  // Gives the storage name (a file path) of a storage ID; the syntax-error
  // prefix shows its file-name part. Without one, or for an unknown ID, the
  // stream's own name is used.
  using TStorageNameResolver = std::function<std::string(uint16_t StorageID)>;

  TSLStreamDecoder();
  ~TSLStreamDecoder() override;
  static TSLStreamDecoder* Create(bool AutoRelease) {
    return NewObject<TSLStreamDecoder>(AutoRelease);
  }

  void AddScanner(TSLScanner* Scanner);
  void AddScanner(const TRef<TSLScanner>& Scanner) { AddScanner(Scanner.Get()); }
  // Fails for a letter outside "A".."Z" or one already registered.
  void RegisterComposite(const TSLCompositeClass& CompClass);
  // The nine scanners in their fixed order: whitespace, number, string,
  // name, composite, Boolean, reference, comment, constant.
  void AddStandardScanners();
  // Array, block, procedure, dictionary, stack, record.
  void RegisterStandardComposites();

  void SetStorageNameResolver(TStorageNameResolver Resolver) {
    FStorageNameResolver = std::move(Resolver);
  }

  // The root object, or null when the stream held none (or ended with
  // composites still open: that partial tree is discarded, and
  // ReadSingleObject reports it).
  TRef<TSLObject> ReadObject(TSLLookaheadStream& Stream, bool Debug);
  // As ReadObject, but a stream that ends inside a composite fails with
  // "illegal nesting (check number of opening and closing square brackets)".
  TRef<TSLObject> ReadSingleObject(TSLLookaheadStream& Stream, bool Debug);
  // Conveniences that wrap Stream in a fresh look-ahead stream.
  TRef<TSLObject> ReadObject(TSLCharStream& Stream, bool Debug);
  TRef<TSLObject> ReadSingleObject(TSLCharStream& Stream, bool Debug);

private:
  friend class TStreamDecoderInterface;

  void ResetPass();
  void DiscardPass();
  void ClearElements();
  void Push(TSLObject* Obj);
  [[noreturn]] void RaiseWithPrefix(const std::string& Message) const;
  std::string ErrorPrefix() const;

  void RebuildDispatch();

  TStreamDecoderInterface FDecoderInterface{*this};
  std::vector<TRef<TSLScanner>> FScannerList;
  // The scanner list narrowed per first character (slot 256: the end of
  // the stream), keeping list order: the scanners that may start at
  // character C are FDispatch[FDispatchStart[C]] up to
  // FDispatch[FDispatchStart[C + 1]]. Trying only those gives what trying
  // the whole list gives, since the others would decline.
  std::vector<TSLScanner*> FDispatch;
  std::array<uint32_t, 258> FDispatchStart{};
  std::array<TSLCompositeClass, 26> FCompClasses{};
  // Per pass: decoded objects not yet taken by a composite (retained), the
  // element-stack positions where each open composite's elements start, the
  // composites opened so far (entry 0 = nil) and the named ones.
  std::vector<TSLObject*> FElementStack;
  std::vector<std::size_t> FCompositeStack;
  std::vector<TRef<TSLComposite>> FCompList;
  TRef<TSLDictionary> FIdentDict;
  TSLLookaheadStream* FCurrentStream = nullptr;
  bool FLeftOpen = false;
  TStorageNameResolver FStorageNameResolver;
};

} // namespace strovia
