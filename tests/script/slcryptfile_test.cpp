/*
 * Tests the scrambling layer on top of the byte file. A scrambled file is %SLE, then four random
 * bytes and the text, both run through a running-key XOR, so it is 8 bytes longer than the plain
 * one. Writers switch scrambling on and call InitEncrypter right after Rewrite. Readers call
 * DetectFormat, which leaves the position at 0, and for sfEASCII switch scrambling on and call
 * InitDecryptor before reading. Byte and block reads unscramble alike, and a broken header is
 * refused by InitDecryptor.
 */
#include "script/slcryptfile.h"
#include "support/expect_error.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <string>

namespace strovia {
namespace {

class SLCryptFileTest : public testing::TTempFolderTest {
protected:
  void WriteText(const std::string& Path, const std::string& Text, bool Scrambled) {
    TSLCryptFile F;
    F.AssignFile(Path);
    F.Rewrite();
    if (Scrambled) {
      // Scrambling is switched on and InitEncrypter starts the crypt header before any text is
      // written.
      F.SetCrypt(true);
      F.InitEncrypter();
    }
    for (const char Ch : Text)
      F.Write(Ch);
    // Scrambling is switched off again before Close.
    F.SetCrypt(false);
    F.Close();
  }

  // Reads a file the way the storage layer does: detect, unscramble, read.
  std::string ReadText(const std::string& Path, TStorageFormat* Format = nullptr) {
    TSLCryptFile F;
    F.AssignFile(Path);
    F.Reset(TStreamAccess::saRead);
    // DetectFormat leaves the position at 0, so InitDecryptor reads the header from the start.
    const auto Detected = F.DetectFormat();
    if (Format)
      *Format = Detected;
    if (Detected == sfEASCII) {
      F.SetCrypt(true);
      F.InitDecryptor();
    }
    std::string Text;
    while (!F.Eof())
      Text += F.Read();
    F.Close();
    return Text;
  }
};

const std::string SampleText = "[D /a 1.5 /b 'it@'s@n@lok' /c #1 /d [D /x 0.0 ] /e [A @2 ] ] ";

TEST_F(SLCryptFileTest, ScrambledRoundTrip) {
  WriteText(PathOf("plain.txt"), SampleText, false);
  WriteText(PathOf("scr.txt"), SampleText, true);
  const auto Raw = ReadRaw(PathOf("scr.txt"));
  EXPECT_EQ(Raw.size(), SampleText.size() + 8);
  EXPECT_EQ(Raw.substr(0, 4), "%SLE");
  // No plain text shows through in the scrambled bytes.
  EXPECT_EQ(Raw.find("/a"), std::string::npos);

  TStorageFormat Format = sfUnknown;
  EXPECT_EQ(ReadText(PathOf("scr.txt"), &Format), SampleText);
  EXPECT_EQ(Format, sfEASCII);
  EXPECT_EQ(ReadText(PathOf("plain.txt"), &Format), SampleText);
  EXPECT_EQ(Format, sfASCII);
}

TEST_F(SLCryptFileTest, BlockReadsUnscrambleLikeByteReads) {
  std::string Long;
  for (int I = 0; I < 300; ++I)
    Long += SampleText;
  WriteText(PathOf("scr.txt"), Long, true);
  TSLCryptFile F;
  F.AssignFile(PathOf("scr.txt"));
  F.Reset(TStreamAccess::saRead);
  F.SetCrypt(true);
  F.InitDecryptor();
  std::string Got;
  char Block[1000];
  while (!F.Eof()) {
    Got += F.Read();
    Got.append(Block, F.ReadBuffer(Block, sizeof Block));
  }
  EXPECT_EQ(Got, Long);
}

TEST_F(SLCryptFileTest, TwoScrambledSavesDifferButDecodeAlike) {
  // Four random header bytes: a chance of 2^-32 that two saves coincide.
  WriteText(PathOf("one.txt"), SampleText, true);
  WriteText(PathOf("two.txt"), SampleText, true);
  const auto One = ReadRaw(PathOf("one.txt"));
  const auto Two = ReadRaw(PathOf("two.txt"));
  EXPECT_EQ(One.substr(0, 4), Two.substr(0, 4));
  // Only the four bytes after %SLE are random, and the running key carries them into the stored
  // text.
  EXPECT_NE(One.substr(4), Two.substr(4));
  EXPECT_EQ(ReadText(PathOf("one.txt")), ReadText(PathOf("two.txt")));
}

TEST_F(SLCryptFileTest, ScramblerIsFixedFileFormat) {
  // A file scrambled with the fixed constants: this text must always decode,
  // whatever else changes in the program.
  std::string Bytes = "%SLE";
  uint16_t Key = TSLCryptFile::DefaultInitKey;
  // The four bytes after %SLE are scrambled with the text and are skipped by the reader.
  for (const char Plain : std::string("\x11\x22\x33\x44[A 1 ] ")) {
    // Each stored byte is the plain byte XOR the key's high byte.
    const auto Stored = static_cast<uint8_t>(static_cast<uint8_t>(Plain) ^ (Key >> 8));
    Bytes += static_cast<char>(Stored);
    // The key advances from the stored byte, not the plain one, and wraps to 16 bits through the
    // cast.
    Key = static_cast<uint16_t>((Stored + Key) * 40501u + 15471u);
  }
  WriteRaw(PathOf("fixed.txt"), Bytes);
  EXPECT_EQ(ReadText(PathOf("fixed.txt")), "[A 1 ] ");
}

TEST_F(SLCryptFileTest, ChangedByteGarblesTheRest) {
  WriteText(PathOf("scr.txt"), SampleText, true);
  auto Raw = ReadRaw(PathOf("scr.txt"));
  // Byte 10 of the text, after the 8-byte header.
  const std::size_t At = 8 + 10;
  Raw[At] = static_cast<char>(Raw[At] ^ 0x01);
  WriteRaw(PathOf("bad.txt"), Raw);
  const auto Text = ReadText(PathOf("bad.txt"));
  ASSERT_EQ(Text.size(), SampleText.size());
  // Earlier bytes decode as before; the flipped byte itself comes out wrong.
  EXPECT_EQ(Text.substr(0, 10), SampleText.substr(0, 10));
  EXPECT_NE(Text[10], SampleText[10]);
  // The key runs on from the changed byte, so the following text differs too.
  EXPECT_NE(Text.substr(11), SampleText.substr(11));
}

TEST_F(SLCryptFileTest, DetectFormatCases) {
  const struct {
    std::string Bytes;
    TStorageFormat Expected;
  } Cases[] = {
      {"%SLE1234", sfEASCII}, {"%SLX[A ]", sfASCII}, {"%SL", sfASCII},
      {"", sfASCII},          {"[A 1 ] ", sfASCII},  {"%sle1234", sfASCII},
  };
  // Of these only %SLE1234 counts as scrambled; a wrong or lower-case prefix, or a file shorter
  // than the prefix, counts as plain.
  for (const auto& C : Cases) {
    WriteRaw(PathOf("d.txt"), C.Bytes);
    TSLCryptFile F;
    F.AssignFile(PathOf("d.txt"));
    F.Reset(TStreamAccess::saRead);
    EXPECT_EQ(F.DetectFormat(), C.Expected) << C.Bytes;
    // Detection never moves the read position.
    EXPECT_EQ(F.StreamPos(), 0) << C.Bytes;
  }
}

TEST_F(SLCryptFileTest, BrokenCryptHeader) {
  for (const std::string Bytes : {"%SLX1234", "%SLE12", "%SL", ""}) {
    WriteRaw(PathOf("h.txt"), Bytes);
    TSLCryptFile F;
    F.AssignFile(PathOf("h.txt"));
    F.Reset(TStreamAccess::saRead);
    F.SetCrypt(true);
    // A wrong fourth letter, a header cut short after %SLE, or no header at all: InitDecryptor
    // refuses each of them.
    EXPECT_ERROR_MSG(F.InitDecryptor(), "wrong crypt header in stream");
  }
}

} // namespace
} // namespace strovia
