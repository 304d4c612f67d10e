/*
 * Implements the in-memory stream over one string with a 1-based cursor FBufPtr. Reads take the
 * byte just before the cursor and advance it. Writes overwrite from the cursor and append past the
 * end.
 */
#include "script/slstringstream.h"

#include "script/error.h"

#include <algorithm>

namespace strovia {

void TSLStringStream::SetBuffer(std::string Text) {
  FBuffer = std::move(Text);
  Reset(TStreamAccess::saRead);
}

void TSLStringStream::Reset(TStreamAccess Access) {
  FAccess = Access;
  FOpen = true;
  FBufPtr = 1;
}

void TSLStringStream::Rewrite() {
  FBuffer.clear();
  FAccess = TStreamAccess::saWrite;
  FOpen = true;
  FBufPtr = 1;
}

void TSLStringStream::Close() {
  FBuffer.clear();
  FOpen = false;
  FBufPtr = 1;
}

char TSLStringStream::Read() {
  if (!FOpen || FAccess == TStreamAccess::saWrite)
    RaiseError(std::string(ClassName()) + ".Read: stream not in read mode");
  if (FBufPtr > FBuffer.size())
    RaiseError(std::string(ClassName()) + ".Read: end of stream reached");
  // FBufPtr 1 reads FBuffer[0]; the end check above keeps the index below the size.
  return FBuffer[FBufPtr++ - 1];
}

std::size_t TSLStringStream::ReadBuffer(char* Dest, std::size_t Max) {
  if (!FOpen || FAccess == TStreamAccess::saWrite)
    RaiseError(std::string(ClassName()) + ".Read: stream not in read mode");
  // Counts the bytes left from the cursor, or zero past the end. For example, a 5-byte buffer at
  // FBufPtr 4 leaves 2.
  const std::size_t Available = FBufPtr > FBuffer.size() ? 0 : FBuffer.size() - (FBufPtr - 1);
  const std::size_t Count = std::min(Max, Available);
  FBuffer.copy(Dest, Count, FBufPtr - 1);
  FBufPtr += Count;
  return Count;
}

void TSLStringStream::CheckWritable() const {
  if (!FOpen || FAccess == TStreamAccess::saRead)
    RaiseError(std::string(ClassName()) + ".Read: stream not in write mode");
}

void TSLStringStream::Write(char Ch) {
  CheckWritable();
  if (FBufPtr > FBuffer.size())
    FBuffer.push_back(Ch);
  else
    FBuffer[FBufPtr - 1] = Ch;
  ++FBufPtr;
}

void TSLStringStream::WriteBuffer(const char* Data, std::size_t Size) {
  CheckWritable();
  const std::size_t Start = FBufPtr - 1;
  // Replaces only the bytes that exist from Start and appends the rest of Data. For example, Size
  // 4 at Start 3 of a 5-byte buffer replaces 2 bytes and grows the buffer to 7.
  const std::size_t Overlap = Start < FBuffer.size() ? std::min(Size, FBuffer.size() - Start) : 0;
  FBuffer.replace(Start, Overlap, Data, Size);
  FBufPtr += Size;
}

void TSLStringStream::Seek(int64_t N) {
  if (N < 0 || static_cast<uint64_t>(N) > FBuffer.size())
    RaiseError(std::string(ClassName()) + ".Seek: position not in stream range");
  // N may equal the size, which places the cursor just past the end, where the next write appends.
  FBufPtr = static_cast<std::size_t>(N) + 1;
}

} // namespace strovia
