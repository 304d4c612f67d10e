/*
 * Turns text into an object tree on a flat element stack. Scanners report scalars and references
 * through the interface, which pushes retained objects. BeginOfComposite pushes an empty composite
 * and marks where its elements will start; EndOfComposite hands the elements above that mark to
 * the composite's InitComposite and pops them. ReadObject picks the scanners for each peeked
 * character from a dispatch table and stops once one complete top-level object stands alone.
 * Composites opened in a pass are listed for numeric references and named ones kept in a
 * dictionary for name references; both are reset after every pass.
 */
#include "script/slstreamdecoder.h"

#include "script/error.h"
#include "script/slarray.h"
#include "script/slblock.h"
#include "script/slboolean.h"
#include "script/slbooleanscanner.h"
#include "script/slcommentscanner.h"
#include "script/slcompdata.h"
#include "script/slcompositescanner.h"
#include "script/slconstantscanner.h"
#include "script/sldouble.h"
#include "script/slidentscanner.h"
#include "script/sllongint.h"
#include "script/slnotationchars.h"
#include "script/slnumberscanner.h"
#include "script/slpointerscanner.h"
#include "script/slprocedure.h"
#include "script/slrecord.h"
#include "script/slstack.h"
#include "script/slstring.h"
#include "script/slstringscanner.h"
#include "script/slwhitespacescanner.h"

namespace strovia {

// ---- TStreamDecoderInterface ----------------------------------------------

void TStreamDecoderInterface::PushElement(TSLObject* Obj) {
  FDecoder.Push(Obj);
}

void TStreamDecoderInterface::BeginOfComposite(char CompType, const std::string& Ident,
                                               std::unique_ptr<TDbgInfo> DbgInfo) {
  // The letter selects slot 0..25 of FCompClasses, e.g. 'D' gives slot 3.
  if (CompType < 'A' || CompType > 'Z')
    RaiseError("Internal error: illegal composite type '" + std::string(1, CompType) + "'");
  const TSLCompositeClass& Class = FDecoder.FCompClasses[static_cast<std::size_t>(CompType - 'A')];
  if (Class.CreateEmptyComposite == nullptr)
    RaiseError("unknown composite type '" + std::string(1, CompType) + "'");
  // Checked before anything is created, so a refused level leaves the stacks unchanged.
  if (FDecoder.FCompositeStack.size() >= TSLStreamDecoder::kMaxNestingDepth)
    RaiseError("composite nesting deeper than " +
               std::to_string(TSLStreamDecoder::kMaxNestingDepth) + " levels");
  TRef<TSLComposite> Composite(Class.CreateEmptyComposite());
  Composite->SetIdent(Ident);
  Composite->SetDbgInfo(std::move(DbgInfo));
  // Registered at once, so a name reference inside the composite's own body already resolves to
  // it.
  if (!Ident.empty())
    FDecoder.FIdentDict->SetObjWithName(Ident, Composite.Get());
  // The composite goes below its own elements: with two objects on the stack it lands at position
  // 2 and the mark is 3, and EndOfComposite finds it at Start - 1.
  FDecoder.Push(Composite.Get());
  // List positions are the numeric references: entry 0 is the reserved nil, so the first composite
  // opened is "@1", the same numbering the encoder gives.
  FDecoder.FCompList.push_back(Composite);
  FDecoder.FCompositeStack.push_back(FDecoder.FElementStack.size());
}

void TStreamDecoderInterface::EndOfComposite() {
  if (FDecoder.FCompositeStack.empty())
    RaiseError("composite not opened");
  const std::size_t Start = FDecoder.FCompositeStack.back();
  std::vector<TSLObject*>& Elements = FDecoder.FElementStack;
  auto* Composite = static_cast<TSLComposite*>(Elements[Start - 1]);
  // CompData views the stack in place; it is only valid until the resize below.
  TSLCompData CompData(Elements.data() + Start, Elements.size() - Start);
  // Runs while the stack still holds its shares, so every element stays alive until the composite
  // has retained what it keeps.
  Composite->InitComposite(CompData);
  FDecoder.FCompositeStack.pop_back();
  // The stack's shares, from the top down; the composite holds its own.
  for (std::size_t I = Elements.size(); I > Start; --I)
    if (TSLObject* Obj = Elements[I - 1])
      Obj->ReleaseNoThrow();
  Elements.resize(Start);
}

void TStreamDecoderInterface::ResolvePointer(int64_t Index) {
  const auto Count = static_cast<int64_t>(FDecoder.FCompList.size());
  if (Index >= Count)
    RaiseError("pointer index (" + std::to_string(Index) + ") is out of bounds (" +
               std::to_string(Count) + ")");
  // Index 0 pushes the reserved nil entry. A reference to a composite that is still open pushes
  // that same object, which is how "@" cycles arise.
  FDecoder.Push(FDecoder.FCompList[static_cast<std::size_t>(Index)].Get());
}

void TStreamDecoderInterface::ResolvePointer(const std::string& Ident) {
  const int Index = FDecoder.FIdentDict->IndexOfName(Ident);
  if (Index < 0)
    RaiseError("no composite object named '" + Ident + "' found");
  FDecoder.Push(FDecoder.FIdentDict->GetObjAtIndex(Index));
}

void TStreamDecoderInterface::ResolveConstant(const std::string& Ident) {
  // Constants come from a dictionary named "CONST" opened earlier in this same pass, because the
  // name dictionary is cleared between passes.
  const int DictIndex = FDecoder.FIdentDict->IndexOfName("CONST");
  auto* Constants =
      DictIndex < 0 ? nullptr
                    : dynamic_cast<TSLDictionary*>(FDecoder.FIdentDict->GetObjAtIndex(DictIndex));
  if (Constants == nullptr)
    RaiseError("Constant dictionary doesn't exist");
  const int Index = Constants->IndexOfName(Ident);
  if (Index < 0)
    RaiseError("Object with name " + Ident + " doesn't exist");
  TSLObject* Value = Constants->GetObjAtIndex(Index);
  // A fresh scalar of the same kind and value; other kinds insert nothing.
  TRef<TSLObject> Copy;
  if (auto* L = dynamic_cast<TSLLongint*>(Value))
    Copy = MakeRef<TSLLongint>(L->GetLongintValue());
  else if (auto* S = dynamic_cast<TSLString*>(Value))
    Copy = MakeRef<TSLString>(S->GetStringValue());
  else if (auto* D = dynamic_cast<TSLDouble*>(Value))
    Copy = MakeRef<TSLDouble>(D->GetDoubleValue());
  else if (auto* B = dynamic_cast<TSLBoolean*>(Value))
    Copy = MakeRef<TSLBoolean>(B->GetBooleanValue());
  if (Copy)
    FDecoder.Push(Copy.Get());
}

TSLLookaheadStream& TStreamDecoderInterface::GetStream() {
  return *FDecoder.FCurrentStream;
}

// ---- TSLStreamDecoder -------------------------------------------------------

TSLStreamDecoder::TSLStreamDecoder() : FIdentDict(MakeRef<TSLDictionary>()) {}

TSLStreamDecoder::~TSLStreamDecoder() {
  ClearElements();
}

void TSLStreamDecoder::AddScanner(TSLScanner* Scanner) {
  FScannerList.emplace_back(Scanner);
  RebuildDispatch();
}

void TSLStreamDecoder::RebuildDispatch() {
  // Each of the 257 slots asks every scanner in list order; for example, with scanner A accepting
  // every character and B only digits, slot '7' lists A then B, and slot 'x' lists only A.
  FDispatch.clear();
  for (int Slot = 0; Slot <= 256; ++Slot) {
    FDispatchStart[static_cast<std::size_t>(Slot)] = static_cast<uint32_t>(FDispatch.size());
    // Slot 256 asks about the end-of-stream marker.
    const int C = Slot < 256 ? Slot : TSLLookaheadStream::kEndOfStream;
    for (const TRef<TSLScanner>& Scanner : FScannerList)
      if (Scanner->MayStartWith(C))
        FDispatch.push_back(Scanner.Get());
  }
  // Closing bound, so the range for slot 256 ends at FDispatchStart[257].
  FDispatchStart[257] = static_cast<uint32_t>(FDispatch.size());
}

void TSLStreamDecoder::RegisterComposite(const TSLCompositeClass& CompClass) {
  const char Letter = CompClass.TypeLetter;
  if (Letter < 'A' || Letter > 'Z')
    RaiseError("Internal error: illegal composite type '" + std::string(1, Letter) + "'");
  TSLCompositeClass& Slot = FCompClasses[static_cast<std::size_t>(Letter - 'A')];
  // A letter can be registered once; a second registration fails instead of replacing the first
  // class.
  if (Slot.CreateEmptyComposite != nullptr)
    RaiseError("Internal error: composite of type '" + std::string(1, Letter) +
               "' is already registered");
  Slot = CompClass;
}

void TSLStreamDecoder::AddStandardScanners() {
  AddScanner(MakeRef<TSLWhitespaceScanner>());
  AddScanner(MakeRef<TSLNumberScanner>());
  AddScanner(MakeRef<TSLStringScanner>());
  AddScanner(MakeRef<TSLIdentScanner>());
  AddScanner(MakeRef<TSLCompositeScanner>());
  AddScanner(MakeRef<TSLBooleanScanner>());
  AddScanner(MakeRef<TSLPointerScanner>());
  AddScanner(MakeRef<TSLCommentScanner>());
  AddScanner(MakeRef<TSLConstantScanner>());
}

void TSLStreamDecoder::RegisterStandardComposites() {
  RegisterComposite(CompositeClassOf<TSLArray>());
  RegisterComposite(CompositeClassOf<TSLBlock>());
  RegisterComposite(CompositeClassOf<TSLProcedure>());
  RegisterComposite(CompositeClassOf<TSLDictionary>());
  RegisterComposite(CompositeClassOf<TSLStack>());
  RegisterComposite(CompositeClassOf<TSLRecord>());
}

void TSLStreamDecoder::Push(TSLObject* Obj) {
  FElementStack.push_back(Obj);
  // Each element holds one share, released later by EndOfComposite or ClearElements. A null from
  // "@0" is pushed without a count.
  if (Obj)
    Obj->Retain();
}

void TSLStreamDecoder::ClearElements() {
  // Keeps the stack's capacity: the next pass needs about as much again.
  FCompositeStack.clear();
  while (!FElementStack.empty()) {
    TSLObject* Obj = FElementStack.back();
    FElementStack.pop_back();
    if (Obj)
      Obj->ReleaseNoThrow();
  }
}

void TSLStreamDecoder::ResetPass() {
  // Names and numeric references of one pass never reach into the next.
  FIdentDict->Clear();
  FCompList.clear();
}

std::string TSLStreamDecoder::ErrorPrefix() const {
  std::string Name;
  if (FCurrentStream != nullptr) {
    // Storage ID 0 is never passed to the resolver; such streams, or an empty answer, fall back to
    // the char stream's name.
    if (FStorageNameResolver && FCurrentStream->GetStorageID() != 0)
      Name = FStorageNameResolver(FCurrentStream->GetStorageID());
    if (Name.empty() && FCurrentStream->GetCharStream() != nullptr)
      Name = FCurrentStream->GetCharStream()->GetName();
  }
  // Only the file-name part is shown: "dir\sub/a.txt" becomes "a.txt".
  const auto Slash = Name.find_last_of("\\/");
  if (Slash != std::string::npos)
    Name.erase(0, Slash + 1);
  const int32_t Line = FCurrentStream ? FCurrentStream->GetLine() : 0;
  return "[" + Name + ", " + std::to_string(Line) + "] Syntax error: ";
}

void TSLStreamDecoder::RaiseWithPrefix(const std::string& Message) const {
  RaiseError(ErrorPrefix() + Message);
}

void TSLStreamDecoder::DiscardPass() {
  // A partial tree may already hold "@" reference cycles, which releasing
  // alone would never free: empty every composite of the pass first.
  for (const TRef<TSLComposite>& Composite : FCompList)
    if (Composite)
      Composite->ReleaseContents();
  ClearElements();
  ResetPass();
}

TRef<TSLObject> TSLStreamDecoder::ReadObject(TSLLookaheadStream& Stream, bool Debug) {
  // Drops anything left by an earlier pass before starting.
  ClearElements();
  ResetPass();
  FLeftOpen = false;
  // Reserved nil entry, so the handles of composites opened in this pass start at 1.
  FCompList.emplace_back(nullptr);
  FCurrentStream = &Stream;
  TRef<TSLObject> Root;
  try {
    while (!Stream.IsEndOfStream()) {
      const int C = Stream.PeekChar();
      // Any negative peek uses the end-of-stream slot.
      const std::size_t Slot = C < 0 ? 256 : static_cast<std::size_t>(C);
      bool Recognised = false;
      for (uint32_t I = FDispatchStart[Slot]; I != FDispatchStart[Slot + 1]; ++I)
        if (FDispatch[I]->ScanStream(FDecoderInterface, Debug)) {
          Recognised = true;
          break;
        }
      if (!Recognised)
        RaiseError("illegal AnsiCharacter '" + CharText(Stream.ReadChar()) + "'");
      // Stops after the first complete top-level object; any text after it stays unread in the
      // stream.
      if (FCompositeStack.empty() && FElementStack.size() == 1)
        break;
    }
  } catch (const EStroviaError& E) {
    // The prefix is built before DiscardPass and before the stream pointer it needs is cleared;
    // other exceptions get the same cleanup and are rethrown unchanged.
    const std::string Message = ErrorPrefix() + E.what();
    DiscardPass();
    FCurrentStream = nullptr;
    RaiseError(Message);
  } catch (...) {
    DiscardPass();
    FCurrentStream = nullptr;
    throw;
  }
  if (FCompositeStack.empty() && FElementStack.size() == 1) {
    // Root must take its own share before ClearElements releases the stack's.
    Root = TRef<TSLObject>(FElementStack.back());
    ClearElements();
    ResetPass();
  } else {
    // The stream ended inside a composite.
    FLeftOpen = !FElementStack.empty();
    DiscardPass();
  }
  return Root;
}

TRef<TSLObject> TSLStreamDecoder::ReadSingleObject(TSLLookaheadStream& Stream, bool Debug) {
  TRef<TSLObject> Root = ReadObject(Stream, Debug);
  // ReadObject left the stream pointer set, so the prefix can still name the file and line before
  // it is cleared.
  if (FLeftOpen) {
    FLeftOpen = false;
    const std::string Prefix = ErrorPrefix();
    FCurrentStream = nullptr;
    RaiseError(Prefix + "illegal nesting (check number of opening and closing square brackets)");
  }
  FCurrentStream = nullptr;
  return Root;
}

TRef<TSLObject> TSLStreamDecoder::ReadObject(TSLCharStream& Stream, bool Debug) {
  TRef<TSLLookaheadStream> Lookahead = MakeRef<TSLLookaheadStream>(&Stream);
  TRef<TSLObject> Root = ReadObject(*Lookahead, Debug);
  // The look-ahead stream goes away at return, so no pointer to it may remain.
  FCurrentStream = nullptr;
  return Root;
}

TRef<TSLObject> TSLStreamDecoder::ReadSingleObject(TSLCharStream& Stream, bool Debug) {
  TRef<TSLLookaheadStream> Lookahead = MakeRef<TSLLookaheadStream>(&Stream);
  return ReadSingleObject(*Lookahead, Debug);
}

} // namespace strovia
