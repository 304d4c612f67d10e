/*
 * Computes where the stator and slider pictures of a linear design are drawn. Update copies the
 * motor flags, reloads the layout pictures only when the layout or a picture name changes,
 * converts the cycle's stroke into motor coordinates, and mirrors all ranges for a module mounted
 * in reverse. From the origin positions of stator and slider it then derives the zero point, the
 * picture offsets and the installation lengths at both ends, which the drawing reads through the
 * getters.
 */
#include "data/layoutconfig.h"

#include "data/layoutdata.h"
#include "data/layoutdatamanager.h"
#include "script/error.h"

#include <algorithm>
#include <utility>

namespace strovia {

std::string TLayoutConfig::LoadPicture(const std::string& AName) const {
  // A picture missing from the archive or unreadable only leaves the
  // drawing without it; it must not stop the refresh of the whole design.
  if (FLayoutDataManager == nullptr || !FLayoutDataManager->HasImage(AName))
    return {};
  try {
    return FLayoutDataManager->LoadImage(AName);
  } catch (const EStroviaError&) {
    return {};
  }
}

// The same layout as before keeps the names and pictures already loaded; a null layout keeps the
// old names and pictures too.
void TLayoutConfig::LoadPictures(const TLayoutMotorInput& AMotor) {
  if (AMotor.Layout == FLayoutData)
    return;
  FLayoutData = AMotor.Layout;
  if (FLayoutData == nullptr)
    return;
  const std::string PriName = FLayoutData->GetPriImageName();
  const std::string SecName = FLayoutData->FormatSecImageName(AMotor.SliderImageSuffix);
  // Each picture is read again only when its name changed, so switching between layouts that share
  // a picture reads the archive once.
  if (PriName != FPriImageName) {
    FPriImageName = PriName;
    FPriImage = LoadPicture(PriName);
  }
  if (SecName != FSecImageName) {
    FSecImageName = SecName;
    FSecImage = LoadPicture(SecName);
  }
}

void TLayoutConfig::Update(const TLayoutMotorInput& AMotor, double AMinPos, double AMaxPos) {
  // A rotary motor clears the layout; every other field keeps its last value.
  if (!AMotor.IsLinear) {
    FLayoutData = nullptr;
    return;
  }
  FIsModule = AMotor.IsModule;
  FHiddenSlider = AMotor.HiddenSlider;
  FMovingSlider = AMotor.MovingSlider;
  FMeasureFrontEnd = true;

  LoadPictures(AMotor);
  FTitle =
      AMotor.MotorName + (FLayoutData != nullptr ? FLayoutData->GetPriNameSuffix() : std::string());
  FStrokeScale = AMotor.MotorScale;

  // User to motor position: with Offset 0.1 and Scale 2, U = 0.5 gives 0.2.
  const auto ToMotor = [&](double U) { return (U - AMotor.Offset) / AMotor.Scale; };
  if (FMovingSlider) {
    FAsMin = ToMotor(AMinPos);
    FAsMax = ToMotor(AMaxPos);
  } else {
    // With a moving stator the used stroke runs the other way, so the user extremes swap.
    FAsMin = ToMotor(AMaxPos);
    FAsMax = ToMotor(AMinPos);
  }
  FEsMin = AMotor.LongMin;
  FEsMax = AMotor.LongMax;
  FSsMin = AMotor.ShortMin;
  FSsMax = AMotor.ShortMax;
  if (FIsModule && AMotor.ModulePriDirection < 0) {
    // The module mounts the stator the other way round: mirror every range.
    for (const auto& Range :
         {std::pair{&FAsMin, &FAsMax}, std::pair{&FEsMin, &FEsMax}, std::pair{&FSsMin, &FSsMax}}) {
      // Negating and swapping keeps Min <= Max: [-0.1, 0.3] becomes [-0.3, 0.1].
      const double Min = *Range.first;
      *Range.first = -*Range.second;
      *Range.second = -Min;
    }
  }

  FStLen = AMotor.PriLen;
  double Po = AMotor.PriOrigPos * (FIsModule ? AMotor.ModulePriDirection : 1.0);
  // A negative origin counts from the far end: Po = -0.02 with a stator length of 0.3 becomes
  // 0.28.
  if (Po < 0)
    Po += FStLen;
  FSdLen = AMotor.SecLen;
  FFlipSecImage = false;
  double So = AMotor.SecOrigPos;
  if (FIsModule) {
    So *= AMotor.ModuleSecDirection;
  } else if (AMotor.ReversedSlider) {
    So = -So;
    FFlipSecImage = true;
  }
  if (So < 0)
    So += FSdLen;
  // Slider origin relative to stator origin; the offsets below shift it by the extended stroke
  // limits.
  FZP = So - Po;

  FOffs1Min = FZP + FEsMin;
  FOffs2Min = FEsMin + FZP + FStLen - FSdLen;
  FOffs1Max = FZP + FEsMax;
  FOffs2max = FZP + FStLen + FEsMax - FSdLen;

  FActStrokeMin = AMinPos;
  FActStrokeMax = AMaxPos;
  FActStroke = AMaxPos - AMinPos;

  // D and O are the origin positions minus the stator and slider lengths.
  const double D = Po - FStLen;
  const double O = So - FSdLen;
  // Installation lengths at the two ends, for the extended stroke (Max) and the used stroke (Act).
  if (FMovingSlider) {
    FMaxInst1 = std::max(Po, So + FEsMax);
    FMaxInst2 = std::min(D, FEsMin + O);
    FActInst1 = std::max(Po, So + FAsMax);
    FActInst2 = std::min(D, O + FAsMin);
  } else {
    FMaxInst1 = std::max(So, Po - FEsMin);
    FMaxInst2 = std::min(O, D - FEsMax);
    FActInst1 = std::max(So, Po - FAsMin);
    FActInst2 = std::min(O, D - FAsMax);
  }
}

} // namespace strovia
