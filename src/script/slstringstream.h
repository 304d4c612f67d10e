#pragma once

#include "script/slcharstream.h"

#include <string>

namespace strovia {

// In-memory character stream over an 8-bit string: decoding from and
// encoding to text without a file.
class TSLStringStream : public TSLCharStream {
  STROVIA_SL_CLASS(TSLStringStream, TSLCharStream)
public:
  TSLStringStream() = default;
  static TSLStringStream* Create(bool AutoRelease) {
    return NewObject<TSLStringStream>(AutoRelease);
  }

  // Loads Text and opens it for reading.
  void SetBuffer(std::string Text);
  const std::string& GetBuffer() const { return FBuffer; }

  void Reset(TStreamAccess Access) override;
  // Empties the buffer and opens it for writing.
  void Rewrite() override;
  // Empties the buffer.
  void Close() override;
  int64_t StreamPos() const override { return static_cast<int64_t>(FBufPtr) - 1; }
  char Read() override;
  // Overwrites in place, or appends at the end.
  void Write(char Ch) override;
  void Seek(int64_t N) override;
  bool Eof() const override { return FBufPtr > FBuffer.size(); }
  void WriteBuffer(const char* Data, std::size_t Size) override;
  std::size_t ReadBuffer(char* Dest, std::size_t Max) override;

private:
  void CheckWritable() const;

  std::string FBuffer;
  std::size_t FBufPtr = 1; // 1-based, like the position it models
  bool FOpen = false;
  TStreamAccess FAccess = TStreamAccess::saRead;
};

} // namespace strovia
