#pragma once

#include "data/imagereferenceentry.h"
#include "data/referenceentry.h"

#include <string>

namespace strovia {

struct TPixelPoint {
  int32_t X = 0;
  int32_t Y = 0;
};

// One layout record ("LayoutData"): the stator and slider pictures of a
// motor variant with the pixel reference points that place them, and the
// direction pictures. The front point always has the larger X.
class TLayoutData : public TReferenceEntry {
public:
  // Images resolves the direction picture ids; it must outlive the record.
  TLayoutData(const TSLNamedCollection* Rec, int32_t ARefId, int32_t ASortIndex,
              const TImageManager* Images);

  const std::string& GetPriImageName() const { return FPriImageName; }
  double GetPriImageObjLength() const { return FPriImageObjLength; }
  const std::string& GetPriConnectionType() const { return FPriConnectionType; }
  double GetPriLen() const { return FPriLen; }
  const std::string& GetPriNameSuffix() const { return FPriNameSuffix; }
  int32_t GetPriPixVertRef() const { return FPriPixVertRef; }
  TPixelPoint GetPriPixRefFront() const { return FPriPixRefFront; }
  TPixelPoint GetPriPixRefBack() const { return FPriPixRefBack; }
  // A format whose %s receives the motor's slider image suffix.
  const std::string& GetSecImageName() const { return FSecImageName; }
  int32_t GetSecPixVertRef() const { return FSecPixVertRef; }
  TPixelPoint GetSecPixRefFront() const { return FSecPixRefFront; }
  TPixelPoint GetSecPixRefBack() const { return FSecPixRefBack; }
  int32_t GetDirImgId() const { return FDirImgId; }
  int32_t GetDirImgIdMovSt() const { return FDirImgIdMovSt; }
  // Null when the id is 0.
  const TImageReferenceEntry* GetDirImage() const { return FDirImage; }
  const TImageReferenceEntry* GetDirImageMovSt() const { return FDirImageMovSt; }

  // The slider picture name for a motor's suffix.
  std::string FormatSecImageName(const std::string& ASuffix) const;

private:
  std::string FPriImageName;
  double FPriImageObjLength = 0;
  std::string FPriConnectionType;
  double FPriLen = 0;
  std::string FPriNameSuffix;
  int32_t FPriPixVertRef = 0;
  TPixelPoint FPriPixRefFront;
  TPixelPoint FPriPixRefBack;
  std::string FSecImageName;
  int32_t FSecPixVertRef = 0;
  TPixelPoint FSecPixRefFront;
  TPixelPoint FSecPixRefBack;
  int32_t FDirImgId = 0;
  int32_t FDirImgIdMovSt = 0;
  const TImageReferenceEntry* FDirImage = nullptr;
  const TImageReferenceEntry* FDirImageMovSt = nullptr;
};

} // namespace strovia
