#pragma once

#include <string>

namespace strovia {

class TLayoutData;
class TLayoutDataManager;

// What the layout needs to know of the motor as configured in the design.
// The motor configuration fills it; positions are in metres, "motor"
// coordinates unless noted.
struct TLayoutMotorInput {
  bool IsLinear = false;
  bool IsModule = false;
  bool HiddenSlider = false;           // motor property flag 22
  bool MovingSlider = true;            // false: the stator moves
  bool ReversedSlider = false;         // the configured slider mounting is reversed
  const TLayoutData* Layout = nullptr; // the motor's layout at the configured index
  std::string MotorName;
  std::string SliderImageSuffix; // "Mot_LayImgSlidSuffix"
  double MotorScale = 1;
  // User to motor position: (u - Offset) / Scale.
  double Scale = 1;
  double Offset = 0;
  // Extended and standard stroke ranges for the configured mounting.
  double LongMin = 0, LongMax = 0, ShortMin = 0, ShortMax = 0;
  // Module only: stator ("DirMotPri_ModPri") and slider ("DirMotSec_ModSec")
  // directions of the motor in the module.
  double ModulePriDirection = 1;
  double ModuleSecDirection = 1;
  double PriLen = 0; // stator length of the configured layout
  double PriOrigPos = 0;
  double SecOrigPos = 0;
  double SecLen = 0;
};

// Places the stator and slider pictures of the current linear design: the
// ranges of the used, extended and standard stroke, the offsets of both
// pictures and the installation lengths at both ends. The drawing reads it.
class TLayoutConfig {
public:
  // ALayoutDataManager supplies the pictures; it may be null (no pictures).
  explicit TLayoutConfig(const TLayoutDataManager* ALayoutDataManager = nullptr)
      : FLayoutDataManager(ALayoutDataManager) {}

  // AMinPos, AMaxPos: lowest and highest position of the cycle in user
  // coordinates. A rotary motor clears the layout and changes nothing else.
  void Update(const TLayoutMotorInput& AMotor, double AMinPos, double AMaxPos);

  const TLayoutData* GetLayoutData() const { return FLayoutData; }
  const std::string& GetPriImageName() const { return FPriImageName; }
  const std::string& GetSecImageName() const { return FSecImageName; }
  // PNG file bytes; empty when the archive has no such picture.
  const std::string& GetPriImage() const { return FPriImage; }
  const std::string& GetSecImage() const { return FSecImage; }
  double GetStrokeScale() const { return FStrokeScale; }
  double GetStrokeOffset() const { return FStrokeOffset; }
  double GetActStrokeMin() const { return FActStrokeMin; }
  double GetActStrokeMax() const { return FActStrokeMax; }
  double GetActStroke() const { return FActStroke; }
  double GetStLen() const { return FStLen; }
  double GetSdLen() const { return FSdLen; }
  double GetZP() const { return FZP; }
  double GetEsMin() const { return FEsMin; }
  double GetEsMax() const { return FEsMax; }
  double GetSsMin() const { return FSsMin; }
  double GetSsMax() const { return FSsMax; }
  double GetAsMin() const { return FAsMin; }
  double GetAsMax() const { return FAsMax; }
  double GetOffs1Min() const { return FOffs1Min; }
  double GetOffs1Max() const { return FOffs1Max; }
  double GetOffs2Min() const { return FOffs2Min; }
  double GetOffs2max() const { return FOffs2max; }
  const std::string& GetTitle() const { return FTitle; }
  bool GetFlipSecImage() const { return FFlipSecImage; }
  double GetActInst1() const { return FActInst1; }
  double GetActInst2() const { return FActInst2; }
  double GetMaxInst1() const { return FMaxInst1; }
  double GetMaxInst2() const { return FMaxInst2; }
  bool GetIsModule() const { return FIsModule; }
  bool GetHiddenSlider() const { return FHiddenSlider; }
  bool GetMovingSlider() const { return FMovingSlider; }
  bool GetMeasureFrontEnd() const { return FMeasureFrontEnd; }

private:
  void LoadPictures(const TLayoutMotorInput& AMotor);
  std::string LoadPicture(const std::string& AName) const;

  const TLayoutDataManager* FLayoutDataManager;
  const TLayoutData* FLayoutData = nullptr;
  std::string FPriImageName;
  std::string FSecImageName;
  std::string FPriImage;
  std::string FSecImage;
  double FStrokeScale = 1;
  double FStrokeOffset = 0;
  double FActStrokeMin = 0;
  double FActStrokeMax = 0;
  double FActStroke = 0;
  double FStLen = 0;
  double FSdLen = 0;
  double FZP = 0;
  double FEsMin = 0;
  double FEsMax = 0;
  double FSsMin = 0;
  double FSsMax = 0;
  double FAsMin = 0;
  double FAsMax = 0;
  double FOffs1Min = 0;
  double FOffs1Max = 0;
  double FOffs2Min = 0;
  double FOffs2max = 0;
  std::string FTitle;
  bool FFlipSecImage = false;
  double FActInst1 = 0;
  double FActInst2 = 0;
  double FMaxInst1 = 0;
  double FMaxInst2 = 0;
  bool FIsModule = false;
  bool FHiddenSlider = false;
  bool FMovingSlider = true;
  bool FMeasureFrontEnd = true;
};

} // namespace strovia
