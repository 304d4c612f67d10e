/*
 * Recognises picture formats from their leading bytes and builds picture reference entries from
 * records. An entry keeps the "Image" bytes only when their format is recognised. ResolveImage
 * turns a record's image id into its entry.
 */
#include "data/imagereferenceentry.h"

#include "script/slobject.h"

namespace strovia {

// Tests are ordered and each checks the length first, so short or empty input gives None.
TImageFormat DetectImageFormat(const std::string& ABytes) {
  static const std::string PngSignature("\x89PNG\r\n\x1A\n", 8);
  if (ABytes.size() >= 2 && ABytes.compare(0, 2, "BM") == 0)
    return TImageFormat::Bitmap;
  if (ABytes.size() >= 8 && ABytes.compare(0, 8, PngSignature) == 0)
    return TImageFormat::Png;
  if (ABytes.size() >= 3 && ABytes.compare(0, 3, "GIF") == 0)
    return TImageFormat::Gif;
  if (ABytes.size() >= 2 && static_cast<unsigned char>(ABytes[0]) == 0xFF &&
      static_cast<unsigned char>(ABytes[1]) == 0xD8)
    return TImageFormat::Jpeg;
  return TImageFormat::None;
}

TImageReferenceEntry::TImageReferenceEntry(const TSLNamedCollection* Rec, int32_t ARefId,
                                           int32_t ASortIndex)
    : TReferenceEntry(Rec, ARefId, ASortIndex) {
  if (Rec == nullptr)
    return;
  // A record without "Image" reads as empty, which DetectImageFormat reports as None.
  const std::string Bytes = ReadStrOr(*Rec, "Image", "");
  FFormat = DetectImageFormat(Bytes);
  // Unrecognised bytes are dropped, so GetImage stays empty and HasImage false.
  if (FFormat != TImageFormat::None)
    FImage = Bytes;
}

const TImageReferenceEntry* ResolveImage(const TImageManager& Images, int32_t AImageId) {
  if (AImageId <= 0)
    return nullptr;
  // A positive id must exist in the manager; otherwise the type-mismatch error is raised.
  if (!Images.EntryExists(AImageId))
    RaiseTypeMismatch();
  return Images.GetRefEntry(AImageId);
}

} // namespace strovia
