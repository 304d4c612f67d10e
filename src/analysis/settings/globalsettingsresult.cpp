/*
 * ApplyGlobalSettings writes an accepted dialog's result into the design. It restores the
 * catalogue's custom component records first. It then writes the numeric fields whose Modified bit
 * is set, the spring types and the Levitor, and the custom forces through a temporary swap of
 * segment flags. After those come the motor, drive, supply and cable choices, the
 * motor-configuration options and the info texts. The two helpers run in that fixed order from
 * ApplyGlobalSettings and keep no state of their own.
 */
#include "analysis/settings/globalsettingsresult.h"

#include "data/globdata.h"
#include "data/segmentdata.h"

namespace strovia {
namespace {

// The segment flag bits of the dialog's custom force copies.
constexpr std::int32_t CopyBits = (1 << 3) | (1 << 4);

// A numeric value reaches the design only when its Modified bit is set; any other field keeps what
// the design already holds.
void SetNumericValues(TGlobData& G, const TGlobalSettingsResult& R) {
  const auto Modified = [&R](TSettingsField F) { return R.Modified.test(F); };
  const auto Value = [&R](TSettingsField F) { return R.Values[F]; };
  if (Modified(sfCurveStart))
    G.SetCurveStartPos(Value(sfCurveStart));
  if (Modified(sfLoadMass))
    G.SetLoadMass(Value(sfLoadMass));
  if (Modified(sfExtForce))
    G.SetLoadExtForce(Value(sfExtForce));
  if (Modified(sfDryFriction))
    G.SetLoadDryFriction(Value(sfDryFriction));
  if (Modified(sfViscousFriction))
    G.SetLoadViscousFriction(Value(sfViscousFriction));
  if (Modified(sfAngle))
    G.SetLoadAngle(Value(sfAngle));
  // These spring values have no dedicated setters, so each field is paired with its global data id
  // and written through the generic SetValue.
  const std::pair<TSettingsField, TGlobalDataId> Springs[] = {
      {sfSpring1Const, gdidPartSpring1Constant},   {sfSpring1Pos, gdidPartSpring1StartPos},
      {sfSpring1Force, gdidPartSpring1StartForce}, {sfSpring2Const, gdidPartSpring2Constant},
      {sfSpring2Pos, gdidPartSpring2StartPos},     {sfSpring2Force, gdidPartSpring2StartForce}};
  for (const auto& [Field, Id] : Springs)
    if (Modified(Field))
      G.SetValue(Id, Value(Field));
  // The reference position goes straight into the motor configuration rather than through a design
  // setter.
  if (Modified(sfMotorRefPos))
    G.GetMotorConfig().RefPos = Value(sfMotorRefPos);
  if (Modified(sfAmbTemp))
    G.SetAmbTemp(Value(sfAmbTemp));
  if (Modified(sfCableLength))
    G.SetCableLength(Value(sfCableLength));
  if (Modified(sfExtCapacity))
    G.SetValue(gdidExternalCapacity, Value(sfExtCapacity));
  if (Modified(sfExtPower))
    G.SetExtPower(Value(sfExtPower));
}

// The copies marked segments with bits 3 and 4 while the dialog was open;
// those marks were taken away when it closed. They come back for the moment
// the design's elements take them over (to bits 1 and 2), then bits 3 and 4
// are as they were.
void AssignCustomForces(TGlobData& G, const TGlobalSettingsResult& R) {
  const TSegmentDataEnumerator& Segments = G.GetSegmentDataEnumerator();
  // Kept records every segment's flags in enumeration order, and the second pass reads it back by
  // the same index, so both passes must visit the same segments in the same order.
  std::vector<std::int32_t> Kept;
  if (Segments) {
    std::size_t Index = 0;
    Segments([&](TSegmentData& S) {
      const std::int32_t Flags = S.GetCustomForceFlags();
      Kept.push_back(Flags);
      // A segment past the end of SegmentMarks gets marks 0, so its bits 3 and 4 are cleared.
      // Example: Flags 26 and Marks 8 give (26 & ~24) | (8 & 24) = 2 | 8 = 10.
      const std::int32_t Marks = Index < R.SegmentMarks.size() ? R.SegmentMarks[Index] : 0;
      S.SetCustomForceFlags((Flags & ~CopyBits) | (Marks & CopyBits));
      ++Index;
    });
  }
  // A null copy leaves the design's custom force as it is.
  if (R.CustomForce1 != nullptr)
    G.GetCustomForce1().Assign(*R.CustomForce1);
  if (R.CustomForce2 != nullptr)
    G.GetCustomForce2().Assign(*R.CustomForce2);
  if (Segments) {
    std::size_t Index = 0;
    Segments([&](TSegmentData& S) {
      // Only bits 3 and 4 are taken back from Kept; every other bit keeps the value Assign left it
      // with.
      S.SetCustomForceFlags((S.GetCustomForceFlags() & ~CopyBits) | (Kept[Index] & CopyBits));
      ++Index;
    });
  }
}

} // namespace

void ApplyGlobalSettings(TGlobData& G, TComponentCatalog& ACatalog,
                         const TGlobalSettingsResult& R) {
  // The design's supply and drive are looked up by name among records whose
  // values these are.
  R.CustomComponents.Restore(ACatalog);

  SetNumericValues(G, R);
  G.SetSpring1Type(R.Spring1Type);
  G.SetSpring2Type(R.Spring2Type);
  G.GetLvtConfig().Assign(R.Levitor);
  AssignCustomForces(G, R);

  G.SetMotor(R.MotorName);
  G.SetNoOfMotors(R.NoOfMotors);
  G.SetElectronic(R.DriveName);
  G.SetSupplyType(R.SupplyName);
  G.SetCable(R.CableName);
  G.GetMotorConfig().GetLvtKitConfig().Assign(R.LevitorKit);

  // This reference is taken after the motor, drive and kit have been set, and these options are
  // written into it directly, with no setters.
  TMotorConfig& Config = G.GetMotorConfig();
  G.SetSliderMounting(R.SliderMounting);
  G.SetSupTolerance(R.SupTolerance);
  G.SetAddSupCapacitance(R.AddSupCapacitance);
  Config.AddMovingMass = R.AddMovingMass;
  Config.AddFlangeMass = R.AddFlangeMass;
  Config.AddFriction = R.AddFriction;
  Config.FrictionType = R.FrictionType;
  Config.MovingPart = R.MovingPart;
  G.SetCoolingType(R.CoolingType);
  G.SetBrakingResistorInstalled(R.BrakingResistorInstalled);
  G.SetWindingBrakingEnabled(R.WindingBrakingEnabled);

  G.SetInfoTitle(R.InfoTitle);
  G.SetInfoAuthor(R.InfoAuthor);
  G.SetInfoCompany(R.InfoCompany);
  G.SetInfoComments(R.InfoComments);
}

} // namespace strovia
