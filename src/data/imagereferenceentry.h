#pragma once

#include "data/referenceentry.h"
#include "data/referencemanager.h"

#include <string>

namespace strovia {

// Picture format recognised from the first bytes of a picture file image.
enum class TImageFormat { None, Bitmap, Png, Gif, Jpeg };

TImageFormat DetectImageFormat(const std::string& ABytes);

// A picture referenced by id ("RefImages"). The entry keeps the file bytes
// and their format; turning them into a drawable picture (PNG onto magenta
// with magenta transparent) belongs to the drawing layer. An unknown format,
// or no "Image", leaves the entry without picture.
class TImageReferenceEntry : public TReferenceEntry {
public:
  TImageReferenceEntry(const TSLNamedCollection* Rec, int32_t ARefId, int32_t ASortIndex);

  bool HasImage() const { return FFormat != TImageFormat::None; }
  // Empty when the entry has no picture.
  const std::string& GetImage() const { return FImage; }
  TImageFormat GetImageFormat() const { return FFormat; }

private:
  std::string FImage;
  TImageFormat FFormat = TImageFormat::None;
};

using TImageManager = TReferenceManager<TImageReferenceEntry>;

// The image entry named by a record's image id: null for an id of 0 or
// below; an id that names no image is an error of the data and fails with
// the type-mismatch error.
const TImageReferenceEntry* ResolveImage(const TImageManager& Images, int32_t AImageId);

} // namespace strovia
