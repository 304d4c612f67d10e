/*
 * Writes an object tree in the text notation into a string buffer, flushed to the char stream once
 * it reaches 64 KiB and again at the end. Scalars write themselves through the interface. Each
 * composite opens with "[", its type letter and an optional ":name", and gets a handle numbered
 * from 1 in FCompList. A later or nested occurrence of the same composite is then written as
 * "@handle" instead of again. WriteObject resets the list, encodes the root and flushes; on
 * failure it still tries to flush what was built and then clears its state.
 */
#include "script/slstreamencoder.h"

#include "script/error.h"
#include "script/slnotationchars.h"
#include "script/slnumtext.h"

#include <charconv>

namespace strovia {

namespace {
constexpr std::size_t kFlushThreshold = 64 * 1024;
} // namespace

// ---- TStreamEncoderInterface -------------------------------------------------

void TStreamEncoderInterface::EncodeLongint(int64_t Value) {
  // Any int64 fits in 24 bytes: at most 19 digits plus a sign.
  char Buffer[24];
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
  FEncoder.FOut.append(Buffer, Result.ptr);
  FEncoder.Put(' ');
}

void TStreamEncoderInterface::EncodeDouble(double Value) {
  AppendNotationDouble(FEncoder.FOut, Value);
  FEncoder.Put(' ');
}

void TStreamEncoderInterface::EncodeString(const std::string& Value) {
  std::string& Out = FEncoder.FOut;
  Out.push_back('\'');
  std::size_t Start = 0;
  for (std::size_t I = 0; I < Value.size(); ++I) {
    const char C = Value[I];
    // Quote, "@", line feed and carriage return become "@'", "@@", "@l" and "@n"; the runs between
    // them are copied whole, so "it's" is written as 'it@'s'.
    const char* Escape = C == '\'' ? "@'" : C == '@' ? "@@" : C == '\n' ? "@l" : C == '\r' ? "@n" : nullptr;
    if (Escape == nullptr) continue;
    Out.append(Value, Start, I - Start);
    Out.append(Escape, 2);
    Start = I + 1;
  }
  Out.append(Value, Start, std::string::npos);
  Out.append("' ", 2);
  FEncoder.FlushIfFull();
}

void TStreamEncoderInterface::EncodeBoolean(bool Value) { FEncoder.Put(Value ? "#1 " : "#0 "); }

void TStreamEncoderInterface::EncodeIdent(const std::string& Name, bool Executable) {
  FEncoder.CheckIdent(Name, true);
  if (!Executable) FEncoder.Put('/');
  FEncoder.Put(Name);
  FEncoder.Put(' ');
}

void TStreamEncoderInterface::EncodeObject(TSLObject* Obj) {
  if (Obj == nullptr) {
    FEncoder.Put("@0 ");
    return;
  }
  TSLComposite* Composite = Obj->AsComposite();
  if (Composite == nullptr) {
    Obj->Encode(*this);
    return;
  }
  std::vector<TSLComposite*>& CompList = FEncoder.FCompList;
  const int Handle = Composite->GetCompositeHandle();
  // A handle counts only if it points at this very composite in the current list, so a stale
  // handle from an earlier pass fails the check and the composite is written in full.
  if (Handle > 0 && static_cast<std::size_t>(Handle) < CompList.size() && CompList[static_cast<std::size_t>(Handle)] == Composite) {
    FEncoder.Put('@');
    EncodeLongint(Handle);
    return;
  }
  // The handle is assigned before the contents are written, so a composite
  // that contains itself becomes a back-reference inside itself.
  CompList.push_back(Composite);
  Composite->SetCompositeHandle(static_cast<int>(CompList.size() - 1));
  FEncoder.Put('[');
  FEncoder.Put(Composite->GetCompositeType());
  if (!Composite->GetIdent().empty()) {
    // Composite names are checked without separators, while plain names may contain them.
    FEncoder.CheckIdent(Composite->GetIdent(), false);
    FEncoder.Put(':');
    FEncoder.Put(Composite->GetIdent());
  }
  FEncoder.Put(' ');
  Composite->EncodeCompositeContent(*this);
  FEncoder.Put("] ");
  FEncoder.FlushIfFull();
}

// ---- TSLStreamEncoder ----------------------------------------------------------

void TSLStreamEncoder::CheckIdent(const std::string& Name, bool AllowSeparators) const {
  bool Valid = !Name.empty() && IsNameStart(static_cast<unsigned char>(Name[0]));
  for (std::size_t I = 1; Valid && I < Name.size(); ++I) {
    const int C = static_cast<unsigned char>(Name[I]);
    if (IsNameChar(C)) continue;
    // A separator is accepted only when a name-start character follows it, so a name can neither
    // end in a separator nor hold two in a row.
    Valid = AllowSeparators && IsNameSeparator(C) && I + 1 < Name.size() &&
            IsNameStart(static_cast<unsigned char>(Name[I + 1]));
  }
  if (!Valid) RaiseError(std::string(ClassName()) + ".CheckIdent: illegal ident '" + Name + "'");
}

void TSLStreamEncoder::FlushIfFull() {
  if (FOut.size() >= kFlushThreshold) Flush();
}

void TSLStreamEncoder::Flush() {
  // Does nothing with an empty buffer or no stream, so the flush after a failure is harmless.
  if (FOut.empty() || FCurrentStream == nullptr) return;
  FCurrentStream->WriteBuffer(FOut.data(), FOut.size());
  FOut.clear();
}

void TSLStreamEncoder::WriteObject(TSLCharStream& Stream, TSLObject* Obj) {
  // Entry 0 is reserved, so handles start at 1, as the decoder expects.
  FCompList.assign(1, nullptr);
  FOut.clear();
  FCurrentStream = &Stream;
  try {
    FEncoderInterface.EncodeObject(Obj);
    Flush();
  } catch (...) {
    // Writes out the partial text; a second failure is swallowed so the original exception is the
    // one that propagates.
    try {
      Flush();
    } catch (...) {
    }
    FCompList.clear();
    FOut.clear();
    FCurrentStream = nullptr;
    throw;
  }
  FCompList.clear();
  FCurrentStream = nullptr;
}

} // namespace strovia
