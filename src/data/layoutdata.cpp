/*
 * Reads one layout record: picture names, lengths, name suffix, vertical reference rows and the
 * front and back pixel reference points of stator and slider. The direction picture ids are
 * resolved through the image manager when one is given. FormatSecImageName fills the motor's
 * slider suffix into the slider picture name.
 */
#include "data/layoutdata.h"

#include "data/readhelpers.h"
#include "script/slnamedcollection.h"

#include <utility>

namespace strovia {

namespace {

// Reads a front and a back point and orders them so that front.X >= back.X.
void ReadPoints(const TSLNamedCollection& Rec, const std::string& Prefix, TPixelPoint& Front,
                TPixelPoint& Back) {
  Front = {ReadInt32(Rec, Prefix + "_PixRefFront_X"), ReadInt32(Rec, Prefix + "_PixRefFront_Y")};
  Back = {ReadInt32(Rec, Prefix + "_PixRefBack_X"), ReadInt32(Rec, Prefix + "_PixRefBack_Y")};
  // Swapping the whole points keeps each X with its Y; equal X leaves the order as read.
  if (Front.X < Back.X)
    std::swap(Front, Back);
}

} // namespace

TLayoutData::TLayoutData(const TSLNamedCollection* Rec, int32_t ARefId, int32_t ASortIndex,
                         const TImageManager* Images)
    : TReferenceEntry(Rec, ARefId, ASortIndex) {
  if (Rec == nullptr)
    return;
  FPriImageName = Rec->GetStrWithName("Pri_ImgName");
  FPriImageObjLength = Rec->GetFloatWithName("Pri_ImageObjLength");
  FPriConnectionType = Rec->GetStrWithName("LayTypeInfo");
  FPriLen = Rec->GetFloatWithName("PriLen");
  FPriNameSuffix = Rec->GetStrWithName("LayTypeSuffix");
  FPriPixVertRef = ReadInt32(*Rec, "Pri_PixAxCent_Y");
  ReadPoints(*Rec, "Pri", FPriPixRefFront, FPriPixRefBack);
  FSecImageName = Rec->GetStrWithName("Sec_ImgName");
  FSecPixVertRef = ReadInt32(*Rec, "Sec_PixAxCent_Y");
  ReadPoints(*Rec, "Sec", FSecPixRefFront, FSecPixRefBack);
  // Missing ids read as 0, which ResolveImage turns into null.
  FDirImgId = ReadInt32Or(*Rec, "DirImgId", 0);
  FDirImgIdMovSt = ReadInt32Or(*Rec, "DirImgIdMovSt", 0);
  // Without an image manager both direction pictures stay null whatever the ids.
  if (Images != nullptr) {
    FDirImage = ResolveImage(*Images, FDirImgId);
    FDirImageMovSt = ResolveImage(*Images, FDirImgIdMovSt);
  }
}

// "Sec_%s_%%" with suffix "A" gives "Sec_A_%"; a second "%s" is copied as it stands.
std::string TLayoutData::FormatSecImageName(const std::string& ASuffix) const {
  // Only the first %s is a placeholder; "%%" stands for a percent sign.
  std::string Result;
  bool Filled = false;
  for (std::size_t I = 0; I < FSecImageName.size(); ++I) {
    const char C = FSecImageName[I];
    // A '%' as the last character has no follower and is copied literally.
    if (C == '%' && I + 1 < FSecImageName.size()) {
      const char Next = FSecImageName[I + 1];
      if (Next == '%') {
        Result += '%';
        ++I;
        continue;
      }
      if (Next == 's' && !Filled) {
        Result += ASuffix;
        Filled = true;
        ++I;
        continue;
      }
    }
    Result += C;
  }
  return Result;
}

} // namespace strovia
