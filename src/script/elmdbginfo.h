/*
 * Stores the position fields that the base record only declares, so each getter returns what its
 * setter last wrote. All fields start at zero or false.
 */
#pragma once

#include "script/dbginfo.h"

namespace strovia {

// The position record the decoder attaches to tokens when reading with debug
// information.
class TElmDbgInfo : public TDbgInfo {
public:
  TElmDbgInfo() = default;
  // The breakpoint flag is not a parameter. It starts false and changes only through
  // SetBreakpoint.
  TElmDbgInfo(int32_t TokPos, int32_t TokLength, int32_t TokLine, uint16_t StorageID)
      : FTokPos(TokPos), FTokLength(TokLength), FTokLine(TokLine), FStorageID(StorageID) {}

  int32_t GetTokPos() const override { return FTokPos; }
  void SetTokPos(int32_t Value) override { FTokPos = Value; }
  int32_t GetTokLength() const override { return FTokLength; }
  void SetTokLength(int32_t Value) override { FTokLength = Value; }
  int32_t GetTokLine() const override { return FTokLine; }
  void SetTokLine(int32_t Value) override { FTokLine = Value; }
  bool GetBreakpoint() const override { return FBreak; }
  void SetBreakpoint(bool Value) override { FBreak = Value; }
  uint16_t GetStorageID() const override { return FStorageID; }
  void SetStorageID(uint16_t Value) override { FStorageID = Value; }

protected:
  // Makes any base-class error name this class, although every accessor here is overridden.
  const char* ClassName() const override { return "TElmDbgInfo"; }

private:
  int32_t FTokPos = 0;
  int32_t FTokLength = 0;
  int32_t FTokLine = 0;
  bool FBreak = false;
  // 16 bits, the same width as the accessor type, unlike the 32-bit position fields.
  uint16_t FStorageID = 0;
};

} // namespace strovia
