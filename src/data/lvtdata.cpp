/*
 * Builds a catalogue Levitor from its record and computes its force along the slider. There are
 * two force zones: the front zone gives +Force and the back zone gives -Force. Each zone is faded
 * in and out by the family's S-shaped switch, which spans one switching distance. Characteristic
 * points translate into offsets, so that CalcForce can place any point at a given position.
 */
#include "data/lvtdata.h"

#include "data/readhelpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace strovia {

TLvtData::TLvtData(TSLNamedCollection& Rec, const TLvtFamilyReferenceEntry& AFamily,
                   const TLayoutData* ALayout)
    : FData(&Rec), FName(Rec.GetStrWithName("Lvt_Name")),
      FFamilyRefId(ReadInt32(Rec, "Lvt_Family")), FFamily(AFamily),
      FPropFlags(ReadInt32(Rec, "Lvt_PropFlags")), FStName(Rec.GetStrWithName("Lvt_StName")),
      FSdName(Rec.GetStrWithName("Lvt_SdName")), FStMass(Rec.GetFloatWithName("Lvt_StMass")),
      FSdMass(Rec.GetFloatWithName("Lvt_SdMass")), FStDiam(Rec.GetFloatWithName("Lvt_StDiam")),
      FSdDiam(Rec.GetFloatWithName("Lvt_SdDiam")), FStLength(Rec.GetFloatWithName("Lvt_StLen")),
      FSdLength(Rec.GetFloatWithName("Lvt_SdLen")), FForce(Rec.GetFloatWithName("Lvt_Force")),
      FFricForceMax(Rec.GetFloatWithName("Lvt_FricForceMax")),
      FStroke(Rec.GetFloatWithName("Lvt_Stroke")), FZeroPos(Rec.GetFloatWithName("Lvt_ZeroPos")),
      FZeroPosRev(Rec.GetFloatWithName("Lvt_ZeroPosRev")),
      FPosSdActFrontIn(Rec.GetFloatWithName("Lvt_PosSdActFrontIn")),
      FPosSdActFrontOut(Rec.GetFloatWithName("Lvt_PosSdActFrontOut")),
      FPosSdActBackIn(Rec.GetFloatWithName("Lvt_PosSdActBackIn")),
      FPosSdActBackOut(Rec.GetFloatWithName("Lvt_PosSdActBackOut")), FLayout(ALayout) {
  // The negative symmetric point is the midpoint of the back zone's outer edge and the larger of
  // front-out and back-in, and the positive point mirrors it. For example, with BackOut 40,
  // FrontOut 10 and BackIn 15 the result is 27.5, and its mirror is -27.5.
  FNegativeForceSymPos = (FPosSdActBackOut + std::max(FPosSdActFrontOut, FPosSdActBackIn)) / 2;
  FPositiveForceSymPos = -FNegativeForceSymPos;
}

bool TLvtData::HasPropFlag(int AFlag) const {
  // Flag f tests bit f - 1, so flag 1 is bit 0. Flags outside 1 to 32 are false, and the cast
  // keeps the shift unsigned.
  return AFlag >= 1 && AFlag <= 32 && (static_cast<uint32_t>(FPropFlags) >> (AFlag - 1) & 1u) != 0;
}

double TLvtData::CalcCharPointOffset(TLvtCharPoint ACharPoint) const {
  // H is half the switching distance; the min and max points sit H inside a zone edge, where the
  // switch has finished.
  const double H = FFamily.GetForceSwitchDist() / 2;
  switch (ACharPoint) {
  case lvcPosMin:
    return FPosSdActFrontIn + H;
  case lvcPosSym:
    return FPositiveForceSymPos;
  case lvcPosMax:
    return std::min(FPosSdActFrontOut, FPosSdActBackIn) - H;
  case lvcTotSym:
    return 0;
  case lvcNegMin:
    return std::max(FPosSdActFrontOut, FPosSdActBackIn) + H;
  case lvcNegSym:
    return FNegativeForceSymPos;
  case lvcNegMax:
    return FPosSdActBackOut - H;
  }
  return 0;
}

double TLvtData::CalcSwitch(double X, double ACentre, double AFrom, double ATo) const {
  // F counts switching distances from the centre. At F = 1/2 the sines are 1, -1, 1 and -1, so the
  // wave equals C1 - C3 + C5 - C7 and the normalised value is 1, which returns ATo. At F = -1/2
  // the result is AFrom, and at F = 0 it is their midpoint.
  const double F = (X - ACentre) / FFamily.GetForceSwitchDist();
  const double Pi = std::numbers::pi;
  const double Wave = FFamily.GetForceSwitchC1() * std::sin(Pi * F) +
                      FFamily.GetForceSwitchC3() * std::sin(3 * Pi * F) +
                      FFamily.GetForceSwitchC5() * std::sin(5 * Pi * F) +
                      FFamily.GetForceSwitchC7() * std::sin(7 * Pi * F);
  return AFrom + (FFamily.GetForceSwitchNorm() * Wave + 1) * (ATo - AFrom) / 2;
}

// For example, with a switching distance of 2, AIn 0 and AOut 10: X = -1 gives 0, X = 0 gives half
// the force, X = 5 gives the full force, and X = 11 gives 0 again.
double TLvtData::CalcZoneForce(double X, double AIn, double AOut, double AForce) const {
  const double H = FFamily.GetForceSwitchDist() / 2;
  if (X <= AIn - H)
    return 0;
  if (X >= AOut + H)
    return 0;
  if (X < AIn + H)
    return CalcSwitch(X, AIn, 0, AForce);
  if (X <= AOut - H)
    return AForce;
  return CalcSwitch(X, AOut, AForce, 0);
}

double TLvtData::CalcForce(double APosition, double AOffset, TLvtCharPoint ACharPoint) const {
  // APosition - AOffset is the distance from the characteristic point; adding that point's offset
  // gives X in zone coordinates. Where the two zones' ramps overlap, their forces partly cancel.
  const double X = CalcCharPointOffset(ACharPoint) + (APosition - AOffset);
  return CalcZoneForce(X, FPosSdActFrontIn, FPosSdActFrontOut, FForce) +
         CalcZoneForce(X, FPosSdActBackIn, FPosSdActBackOut, -FForce);
}

} // namespace strovia
