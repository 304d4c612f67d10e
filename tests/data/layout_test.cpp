/*
 * Tests how layout records, archived pictures and the layout configuration fit together. A
 * TImageManager holds picture records by id, and a TLayoutDataManager built on it loads layout
 * records from notation arrays; each layout's DirImgId must name one of those pictures, so images
 * are read first. LoadResources registers the PNG pictures of a zip archive by name, and LoadImage
 * reads one back on demand. TLayoutConfig takes a TLayoutMotorInput with a chosen layout and
 * derives the title, image names, pictures and placement ranges; a picture that is missing or
 * unreadable leaves its image empty without stopping the update.
 */
#include "data/layoutconfig.h"
#include "data/layoutdata.h"
#include "data/layoutdatamanager.h"
#include "data/ziparchive.h"
#include "datatestsupport.h"
#include "support/expect_error.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace strovia {
namespace {

using LayoutTest = testing::TNotationFixture;

// Primary front and back reference points are given with front X 10 below back X 200, while the
// secondary has front X 390 above back X 10; the first test expects only the primary pair to be
// swapped. The %s in Sec_ImgName is filled in by FormatSecImageName.
const char* const kLayoutRecord =
    "[D /RefId 7 /Pri_ImgName 'KVL25_Stator_Cable' /Pri_ImageObjLength 0.17 /LayTypeInfo 'Cable' "
    "/PriLen 0.0"
    " /LayTypeSuffix ' (cable)' /Pri_PixAxCent_Y 50 /Pri_PixRefFront_X 10 /Pri_PixRefFront_Y 11"
    " /Pri_PixRefBack_X 200 /Pri_PixRefBack_Y 22 /Sec_ImgName 'KSR25%s' /Sec_PixAxCent_Y 20"
    " /Sec_PixRefFront_X 390 /Sec_PixRefFront_Y 1 /Sec_PixRefBack_X 10 /Sec_PixRefBack_Y 2 "
    "/DirImgId 1]";

TEST_F(LayoutTest, LayoutRecordsOrderTheirReferencePoints) {
  TImageManager Images;
  // Picture id 1 exists, so DirImgId 1 resolves; the record has no moving-stator picture, so
  // GetDirImageMovSt stays null.
  Images.ReadFromArray(*Array("[A [D /RefId 1 /Image 'GIF89a'] ]"));
  TLayoutDataManager Layouts(Images);
  Layouts.LoadLayoutData(*Array(std::string("[A ") + kLayoutRecord + " ]"));
  const TLayoutData* Layout = Layouts.GetLayout(7);
  ASSERT_NE(Layout, nullptr);
  // Only id 7 was loaded; ids 0 and 8 find nothing.
  EXPECT_EQ(Layouts.GetLayout(0), nullptr);
  EXPECT_EQ(Layouts.GetLayout(8), nullptr);
  EXPECT_EQ(Layout->GetPriPixRefFront().X, 200);
  EXPECT_EQ(Layout->GetPriPixRefFront().Y, 22);
  EXPECT_EQ(Layout->GetPriPixRefBack().X, 10);
  EXPECT_EQ(Layout->GetPriPixRefBack().Y, 11);
  EXPECT_EQ(Layout->GetSecPixRefFront().X, 390);
  EXPECT_EQ(Layout->GetSecPixRefBack().X, 10);
  EXPECT_EQ(Layout->GetDirImage(), Images.GetRefEntry(1));
  EXPECT_EQ(Layout->GetDirImageMovSt(), nullptr);
  EXPECT_EQ(Layout->FormatSecImageName("_Std"), "KSR25_Std");
  // A layout naming a picture id that does not exist is an error of the data.
  std::string Dangling = kLayoutRecord;
  // The lengths 8 and 11 are those of "/RefId 7" and "/DirImgId 1". The copy gets a new id 8 and
  // points at picture 9, which was never read.
  Dangling.replace(Dangling.find("/RefId 7"), 8, "/RefId 8");
  Dangling.replace(Dangling.find("/DirImgId 1"), 11, "/DirImgId 9");
  EXPECT_ERROR_MSG(Layouts.LoadLayoutData(*Array("[A " + Dangling + " ]")),
                   "Invalid class typecast");
}

// A name is returned only for a lowercase .png directly under "Layout/", with a non-empty stem and
// no space; the folder must match in case and start the path, and every other path yields "".
TEST(LayoutImageName, OnlyPngFilesOfTheTopLevelLayoutFolder) {
  const std::pair<const char*, const char*> Cases[] = {
      {"Layout/a-b.png", "a-b"}, {"Layout/KSR25_Std.png", "KSR25_Std"},
      {"Layout/sub/x.png", ""},  {"Layout/c.PNG", ""},
      {"layout/a.png", ""},      {"XLayout/a.png", ""},
      {"Layout/.png", ""},       {"Layout/a b.png", ""},
      {"Layout/a.png.bak", ""},  {"Other/Layout/a.png", ""}};
  for (const auto& [Path, Name] : Cases)
    EXPECT_EQ(MatchLayoutImageName(Path), Name) << Path;
}

// A zip archive of stored (uncompressed) entries.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& AEntries) {
  // Bitwise CRC-32 with the reflected polynomial used by zip: start at all ones, invert at the
  // end. 0u - (Crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial
  // is XORed in only then.
  const auto Crc32 = [](const std::string& AData) {
    std::uint32_t Crc = 0xFFFFFFFFu;
    for (const char C : AData) {
      Crc ^= static_cast<unsigned char>(C);
      for (int K = 0; K < 8; ++K) Crc = (Crc >> 1) ^ (0xEDB88320u & (0u - (Crc & 1u)));
    }
    return ~Crc;
  };
  // Appends the low ABytes bytes of AValue, least significant first, as zip fields are
  // little-endian.
  const auto Put = [](std::string& AOut, std::uint32_t AValue, int ABytes) {
    for (int K = 0; K < ABytes; ++K) AOut += static_cast<char>((AValue >> (8 * K)) & 0xFF);
  };
  std::string Local, Central;
  for (const auto& [Name, Data] : AEntries) {
    // Where this entry's local header starts; the central directory entry must point back to it.
    const auto Offset = static_cast<std::uint32_t>(Local.size());
    const std::uint32_t Crc = Crc32(Data);
    const auto Size = static_cast<std::uint32_t>(Data.size());
    const auto NameLen = static_cast<std::uint32_t>(Name.size());
    // Local header: signature, then version 20 and zero flags and method, so the data is stored.
    // Compressed and uncompressed sizes are both Size for that reason.
    Put(Local, 0x04034b50, 4);
    Put(Local, 20, 2); Put(Local, 0, 2); Put(Local, 0, 2); Put(Local, 0, 2); Put(Local, 0x21, 2);
    Put(Local, Crc, 4); Put(Local, Size, 4); Put(Local, Size, 4); Put(Local, NameLen, 2); Put(Local, 0, 2);
    Local += Name + Data;
    // Central directory entry repeating the CRC, sizes and name, with zero attributes and the
    // local header offset last.
    Put(Central, 0x02014b50, 4);
    Put(Central, 20, 2); Put(Central, 20, 2); Put(Central, 0, 2); Put(Central, 0, 2); Put(Central, 0, 2);
    Put(Central, 0x21, 2); Put(Central, Crc, 4); Put(Central, Size, 4); Put(Central, Size, 4);
    Put(Central, NameLen, 2); Put(Central, 0, 2); Put(Central, 0, 2); Put(Central, 0, 2); Put(Central, 0, 2);
    Put(Central, 0, 4); Put(Central, Offset, 4);
    Central += Name;
  }
  // The central directory follows the local data directly, so its offset equals Local.size().
  std::string Zip = Local + Central;
  const auto Count = static_cast<std::uint32_t>(AEntries.size());
  // End-of-central-directory record: disk numbers 0, entry count twice, directory size and offset,
  // and a zero-length comment.
  Put(Zip, 0x06054b50, 4); Put(Zip, 0, 2); Put(Zip, 0, 2); Put(Zip, Count, 2); Put(Zip, Count, 2);
  Put(Zip, static_cast<std::uint32_t>(Central.size()), 4); Put(Zip, static_cast<std::uint32_t>(Local.size()), 4);
  Put(Zip, 0, 2);
  return Zip;
}

// Of the three entries only "Layout/a-b.png" passes the name rule, so the count is 1 and LoadImage
// returns its stored bytes "A".
TEST(LayoutArchive, OnlyTopLevelPngEntriesAreRegistered) {
  const std::string Path = ::testing::TempDir() + "strovia_pattern_resources.zip";
  std::ofstream(Path, std::ios::binary)
      << StoredZip({{"Layout/a-b.png", "A"}, {"Layout/sub/x.png", "X"}, {"Layout/c.PNG", "C"}});
  const auto Archive = TZipArchive::Open(Path);
  ASSERT_NE(Archive, nullptr);
  TImageManager Images;
  TLayoutDataManager Layouts(Images);
  Layouts.LoadResources(*Archive);
  EXPECT_EQ(Layouts.GetImageCount(), 1);
  EXPECT_TRUE(Layouts.HasImage("a-b"));
  EXPECT_EQ(Layouts.LoadImage("a-b"), "A");
  std::remove(Path.c_str());
}

TEST(LayoutArchive, ShippedArchiveRegistersItsPictures) {
  const auto Archive = TZipArchive::Open(STROVIA_SOURCE_DIR "/data/catalog/resources.zip");
  ASSERT_NE(Archive, nullptr);
  TImageManager Images;
  TLayoutDataManager Layouts(Images);
  Layouts.LoadResources(*Archive);
  EXPECT_EQ(Layouts.GetImageCount(), 19);
  // The shipped archive is looked up as "ksr25_std" here and as "KSR25_Std" further down, and both
  // spellings load. A PNG file carries "PNG" in bytes 1 to 3.
  const std::string Png = Layouts.LoadImage("ksr25_std");
  EXPECT_EQ(Png.substr(1, 3), "PNG");
  EXPECT_ERROR_MSG(Layouts.LoadImage("Missing"), "TSLDictionary error: no object named Missing");

  // Open returns null both for a missing file and for a file that is not a zip archive.
  EXPECT_EQ(TZipArchive::Open(STROVIA_SOURCE_DIR "/data/catalog/none.zip"), nullptr);
  EXPECT_EQ(TZipArchive::Open(STROVIA_SOURCE_DIR "/data/catalog/DEFAULT.DAT"), nullptr);
}

// A plain linear motor, slider 0.5 m, stator 0.2 m, origins at the front
// ends, moving slider, user coordinates shifted by 0.1 m.
TLayoutMotorInput PlainMotor() {
  TLayoutMotorInput Motor;
  Motor.IsLinear = true;
  Motor.MotorName = "KVL25-080";
  Motor.SliderImageSuffix = "_Std";
  Motor.Scale = 1;
  Motor.Offset = 0.1;
  Motor.LongMin = -0.2;
  Motor.LongMax = 0.15;
  Motor.ShortMin = -0.1;
  Motor.ShortMax = 0.1;
  Motor.PriLen = 0.2;
  Motor.PriOrigPos = 0.05;
  Motor.SecOrigPos = -0.1;
  Motor.SecLen = 0.5;
  return Motor;
}

TEST_F(LayoutTest, ConfigPlacesStatorAndSlider) {
  const auto Archive = TZipArchive::Open(STROVIA_SOURCE_DIR "/data/catalog/resources.zip");
  ASSERT_NE(Archive, nullptr);
  TImageManager Images;
  Images.ReadFromArray(*Array("[A [D /RefId 1] ]"));
  TLayoutDataManager Layouts(Images);
  Layouts.LoadResources(*Archive);
  Layouts.LoadLayoutData(*Array(std::string("[A ") + kLayoutRecord + " ]"));

  TLayoutConfig Config(&Layouts);
  TLayoutMotorInput Motor = PlainMotor();
  Motor.Layout = Layouts.GetLayout(7);
  // With a moving slider, AsMin and AsMax follow ShortMin and ShortMax, -0.1 and 0.1.
  Config.Update(Motor, 0.0, 0.2);
  EXPECT_EQ(Config.GetTitle(), "KVL25-080 (cable)");
  EXPECT_EQ(Config.GetSecImageName(), "KSR25_Std");
  EXPECT_EQ(Config.GetPriImage(), Layouts.LoadImage("KVL25_Stator_Cable"));
  EXPECT_EQ(Config.GetSecImage(), Layouts.LoadImage("KSR25_Std"));
  EXPECT_DOUBLE_EQ(Config.GetAsMin(), -0.1);
  EXPECT_DOUBLE_EQ(Config.GetAsMax(), 0.1);
  // Po = 0.05, So = -0.1 + 0.5 = 0.4, ZP = 0.35.
  EXPECT_DOUBLE_EQ(Config.GetZP(), 0.35);
  EXPECT_FALSE(Config.GetFlipSecImage());
  EXPECT_DOUBLE_EQ(Config.GetOffs1Min(), 0.15);
  EXPECT_DOUBLE_EQ(Config.GetOffs2Min(), -0.15);
  EXPECT_DOUBLE_EQ(Config.GetOffs1Max(), 0.5);
  EXPECT_DOUBLE_EQ(Config.GetOffs2max(), 0.2);
  EXPECT_DOUBLE_EQ(Config.GetActStroke(), 0.2);
  // D = Po - StLen = -0.15, O = So - SdLen = -0.1.
  EXPECT_DOUBLE_EQ(Config.GetMaxInst1(), 0.55);
  EXPECT_DOUBLE_EQ(Config.GetMaxInst2(), -0.3);
  EXPECT_DOUBLE_EQ(Config.GetActInst1(), 0.5);
  EXPECT_DOUBLE_EQ(Config.GetActInst2(), -0.2);

  // Reversed slider: the slider origin is mirrored and its picture flipped.
  Motor.ReversedSlider = true;
  // Mirroring the slider origin gives ZP 0.05 instead of 0.35.
  Config.Update(Motor, 0.0, 0.2);
  EXPECT_TRUE(Config.GetFlipSecImage());
  EXPECT_DOUBLE_EQ(Config.GetZP(), 0.05);

  // Moving stator: the used stroke runs the other way.
  Motor.ReversedSlider = false;
  Motor.MovingSlider = false;
  Config.Update(Motor, 0.0, 0.2);
  EXPECT_DOUBLE_EQ(Config.GetAsMin(), 0.1);
  EXPECT_DOUBLE_EQ(Config.GetAsMax(), -0.1);
  // For a moving stator each install limit is the larger or smaller of two candidates: max(0.4,
  // 0.25) = 0.4 and min(-0.1, -0.3) = -0.3.
  EXPECT_DOUBLE_EQ(Config.GetMaxInst1(), std::max(0.4, 0.05 + 0.2));
  EXPECT_DOUBLE_EQ(Config.GetMaxInst2(), std::min(-0.1, -0.15 - 0.15));

  // A module mounting the stator reversed mirrors every range.
  Motor.MovingSlider = true;
  Motor.IsModule = true;
  Motor.ModulePriDirection = -1;
  Motor.ModuleSecDirection = -1;
  // Both directions -1 mirror the long range -0.2..0.15 to -0.15..0.2; the short range -0.1..0.1
  // is symmetric and keeps its values.
  Config.Update(Motor, 0.0, 0.2);
  EXPECT_DOUBLE_EQ(Config.GetEsMin(), -0.15);
  EXPECT_DOUBLE_EQ(Config.GetEsMax(), 0.2);
  EXPECT_DOUBLE_EQ(Config.GetSsMin(), -0.1);
  EXPECT_DOUBLE_EQ(Config.GetAsMin(), -0.1);
  EXPECT_DOUBLE_EQ(Config.GetAsMax(), 0.1);
  // Po = -0.05 + 0.2 = 0.15, So = 0.1.
  EXPECT_DOUBLE_EQ(Config.GetZP(), -0.05);
  EXPECT_FALSE(Config.GetFlipSecImage());

  // A rotary motor only clears the layout.
  TLayoutMotorInput Rotary;
  // A default input is not linear, so the layout is cleared, but ActStroke keeps the 0.2 of the
  // last linear update.
  Config.Update(Rotary, 5, 6);
  EXPECT_EQ(Config.GetLayoutData(), nullptr);
  EXPECT_DOUBLE_EQ(Config.GetActStroke(), 0.2);
}

// No archive is loaded, so the primary picture cannot be found: its name is still set, its image
// is empty and the placement (ZP 0.35) is computed as usual.
TEST_F(LayoutTest, MissingPictureLeavesTheConfigWithoutIt) {
  TImageManager Images;
  Images.ReadFromArray(*Array("[A [D /RefId 1] ]"));
  TLayoutDataManager Layouts(Images);
  Layouts.LoadLayoutData(*Array(std::string("[A ") + kLayoutRecord + " ]"));
  TLayoutConfig Config(&Layouts);
  TLayoutMotorInput Motor = PlainMotor();
  Motor.Layout = Layouts.GetLayout(7);
  Config.Update(Motor, 0.0, 0.2);
  EXPECT_EQ(Config.GetPriImageName(), "KVL25_Stator_Cable");
  EXPECT_EQ(Config.GetPriImage(), "");
  EXPECT_DOUBLE_EQ(Config.GetZP(), 0.35);
}

TEST_F(LayoutTest, DamagedArchiveEntryFailsToReadAndLeavesTheConfigWithoutIt) {
  const std::string Path = ::testing::TempDir() + "strovia_damaged_resources.zip";
  {
    std::ifstream In(STROVIA_SOURCE_DIR "/data/catalog/resources.zip", std::ios::binary);
    std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    // The first entry's data starts after its 30-byte header and its name.
    for (std::size_t I = 70; I < 90; ++I)
      Bytes[I] = static_cast<char>(Bytes[I] ^ 0x5A);
    std::ofstream(Path, std::ios::binary) << Bytes;
  }
  const auto Archive = TZipArchive::Open(Path);
  ASSERT_NE(Archive, nullptr);
  // Guards the byte offsets above: they assume this entry comes first.
  ASSERT_EQ(Archive->GetEntryName(0), "Layout/KGM_Carriage_Std.png");
  TImageManager Images;
  Images.ReadFromArray(*Array("[A [D /RefId 1] ]"));
  TLayoutDataManager Layouts(Images);
  Layouts.LoadResources(*Archive);
  EXPECT_ERROR_MSG(Layouts.LoadImage("KGM_Carriage_Std"),
                   "Cannot read entry Layout/KGM_Carriage_Std.png of " + Path);
  std::string Record = kLayoutRecord;
  // 18 is the length of "KVL25_Stator_Cable"; the layout now names the damaged picture as its
  // primary image.
  Record.replace(Record.find("KVL25_Stator_Cable"), 18, "KGM_Carriage_Std");
  Layouts.LoadLayoutData(*Array("[A " + Record + " ]"));
  TLayoutConfig Config(&Layouts);
  TLayoutMotorInput Motor = PlainMotor();
  Motor.Layout = Layouts.GetLayout(7);
  Config.Update(Motor, 0.0, 0.2);
  // The failed read only empties the primary image; the intact secondary picture still loads.
  EXPECT_EQ(Config.GetPriImage(), "");
  EXPECT_EQ(Config.GetSecImage(), Layouts.LoadImage("KSR25_Std"));
  std::remove(Path.c_str());
}

} // namespace
} // namespace strovia
