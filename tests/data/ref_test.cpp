/*
 * Tests reference data read from script array text: TReferenceManager entries keyed by RefId,
 * TImageManager entries that keep image bytes, and TMappingManager, which names replacements for
 * retired components. The fixture's Array turns notation text into an array that each manager's
 * ReadFromArray consumes. Lookups of an undefined id return a placeholder entry rather than null.
 * GetNewName picks a replacement directly or asks a TSelectionHandler to choose.
 */
#include "data/imagereferenceentry.h"
#include "data/mappingmanager.h"
#include "data/referencemanager.h"
#include "datatestsupport.h"
#include "support/expect_error.h"

namespace strovia {
namespace {

using RefTest = testing::TNotationFixture;

TEST_F(RefTest, FirstDefinitionOfAnIdWinsAndIdZeroIsSkipped) {
  TReferenceManager<> Families;
  // The entry with RefId 0 is skipped, so this read adds ids 5 and 3.
  Families.ReadFromArray(*Array("[A [D /RefId 0 /Caption 'zero'] [D /RefId 5 /SortId 2 /Caption "
                                "'first' /Ident 'F5' /GroupId 7]"
                                " [D /RefId 3] ]"));
  // Id 5 already exists, so its 'second' caption is dropped and only id 6 is added, for three
  // entries in total.
  Families.ReadFromArray(
      *Array("[A [D /RefId 5 /Caption 'second'] [D /RefId 6 /Caption 'six' /Hint 'h'] ]"));
  ASSERT_EQ(Families.GetCount(), 3);
  const TReferenceEntry* Five = Families.GetRefEntry(5);
  EXPECT_EQ(Five->GetCaption(), "first");
  EXPECT_EQ(Five->GetSortIndex(), 2);
  EXPECT_EQ(Five->GetGroupId(), 7);
  // An entry given only a RefId has an empty caption and sort index 0.
  EXPECT_EQ(Families.GetRefEntry(3)->GetCaption(), "");
  EXPECT_EQ(Families.GetRefEntry(3)->GetSortIndex(), 0);
  EXPECT_EQ(Families.GetSortedRefEntry(2)->GetHint(), "h");
  // With three entries, sorted position 3 gives nullptr.
  EXPECT_EQ(Families.GetSortedRefEntry(3), nullptr);
  EXPECT_EQ(Families.GetRefEntryWithIdent("F5"), Five);

  // Undefined ids, including 0, and an ident lookup in the wrong case all give the same
  // placeholder entry. "f5" misses because ident lookup is case-sensitive.
  for (const TReferenceEntry* Undefined :
       {Families.GetRefEntry(0), Families.GetRefEntry(42), Families.GetRefEntryWithIdent("f5")}) {
    EXPECT_EQ(Undefined->GetRefId(), 0);
    EXPECT_EQ(Undefined->GetCaption(), "Undefinied");
    EXPECT_EQ(Undefined->GetIdent(), "UNDEF");
  }
  EXPECT_FALSE(Families.EntryExists(0));
  // RefId is required in every dictionary.
  EXPECT_ERROR_MSG(Families.ReadFromArray(*Array("[A [D /Caption 'no id'] ]")),
                   "TSLDictionary error: no object named RefId");
  // SortId must be an integer, so a real value fails the cast.
  EXPECT_ERROR_MSG(Families.ReadFromArray(*Array("[A [D /RefId 9 /SortId 1.0] ]")),
                   "Invalid class typecast");
}

TEST_F(RefTest, ImageEntriesKeepBytesOfKnownFormats) {
  const struct {
    std::string Bytes;
    TImageFormat Format;
  } Cases[] = {{"BM\x01\x02", TImageFormat::Bitmap},
               {std::string("\x89PNG\r\n\x1A\n\x00\x01", 10), TImageFormat::Png},
               {"GIF89a", TImageFormat::Gif},
               {"\xFF\xD8\xFF", TImageFormat::Jpeg},
               {"\x89PNG\r\n", TImageFormat::None},
               {"B", TImageFormat::None},
               {"", TImageFormat::None},
               {"<svg/>", TImageFormat::None}};
  // The None cases cover bytes that are too short, empty or of an unknown format.
  for (const auto& Case : Cases)
    EXPECT_EQ(DetectImageFormat(Case.Bytes), Case.Format) << Case.Bytes;

  TImageManager Images;
  Images.ReadFromArray(
      *Array("[A [D /RefId 1 /Image 'GIF89a'] [D /RefId 2 /Image 'text'] [D /RefId 3] ]"));
  EXPECT_EQ(Images.GetRefEntry(1)->GetImage(), "GIF89a");
  EXPECT_EQ(Images.GetRefEntry(1)->GetImageFormat(), TImageFormat::Gif);
  // Bytes of an unknown format are not kept: HasImage is false and the image string is empty.
  EXPECT_FALSE(Images.GetRefEntry(2)->HasImage());
  EXPECT_EQ(Images.GetRefEntry(2)->GetImage(), "");
  EXPECT_FALSE(Images.GetRefEntry(3)->HasImage());
  // Id 0 resolves to nullptr. A defined entry resolves to itself even without an image, and an
  // undefined id 4 fails the cast.
  EXPECT_EQ(ResolveImage(Images, 0), nullptr);
  EXPECT_EQ(ResolveImage(Images, 2), Images.GetRefEntry(2));
  EXPECT_ERROR_MSG(ResolveImage(Images, 4), "Invalid class typecast");
}

TEST_F(RefTest, ReplacementTakesTheFirstReplaceAndAsksForChoices) {
  TMappingManager Mapping;
  // For M1, the first CompReplMethod 1 entry wins, even though a method 3 entry comes before it.
  // For D1, the method 3 entries become the choices and the method 2 entry is left out. The last
  // entry differs only in CompType, so it never matches ctMotor.
  Mapping.ReadFromArray(
      *Array("[A [D /CompNameOld 'M1' /CompNameNew 'M1-choice' /CompType 1 /CompReplMethod 3]"
             " [D /CompNameOld 'M1' /CompNameNew 'M1-new' /CompType 1 /CompReplMethod 1]"
             " [D /CompNameOld 'M1' /CompNameNew 'M1-later' /CompType 1 /CompReplMethod 1]"
             " [D /CompNameOld 'D1' /CompNameNew 'D1-a' /CompType 2 /CompReplMethod 3]"
             " [D /CompNameOld 'D1' /CompNameNew 'D1-q' /CompType 2 /CompReplMethod 2]"
             " [D /CompNameOld 'D1' /CompNameNew 'D1-b' /CompType 2 /CompReplMethod 3]"
             " [D /CompNameOld 'M1' /CompNameNew 'wrong kind' /CompType 2 /CompReplMethod 1] ]"));
  int Questions = 0;
  TSelectionRequest Asked;
  // The handler counts the questions, keeps the last request and always picks the final choice.
  const TSelectionHandler PickLast = [&](const TSelectionRequest& Request) {
    ++Questions;
    Asked = Request;
    return Request.Choices.back();
  };
  EXPECT_EQ(Mapping.GetNewName("M1", ctMotor, PickLast), "M1-new");
  EXPECT_EQ(Questions, 0);
  EXPECT_EQ(Mapping.GetNewName("D1", ctController, PickLast), "D1-b");
  EXPECT_EQ(Questions, 1);
  EXPECT_EQ(Asked.Caption, "Component Replacement");
  EXPECT_EQ(Asked.Message, "The following Drive is no longer supported:");
  EXPECT_EQ(Asked.Name, "D1");
  EXPECT_EQ(Asked.Action, "Please select the appropriate replacement:");
  EXPECT_EQ(Asked.Choices, (std::vector<std::string>{"D1-a", "D1-b"}));
  // A handler that returns an empty string, or no handler at all, gives an empty name.
  EXPECT_EQ(Mapping.GetNewName("D1", ctController,
                               [](const TSelectionRequest&) { return std::string(); }),
            "");
  EXPECT_EQ(Mapping.GetNewName("D1", ctController), "");
  EXPECT_EQ(Mapping.GetNewName("m1", ctMotor, PickLast), "");
  EXPECT_EQ(Mapping.GetNewName("M1", ctCable, PickLast), "");
  // Still 1: a wrong-case name or a component kind with no entries finds nothing to choose from,
  // so PickLast is never called.
  EXPECT_EQ(Questions, 1);
}

} // namespace
} // namespace strovia
