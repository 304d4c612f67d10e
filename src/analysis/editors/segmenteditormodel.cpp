/*
 * Implements the segment editor as a widget-free form, plus helpers that build its design context
 * and starting record from the segment factory and global data. The model holds a scratch
 * TSegmentData, a field set whose validators come from the current law's setup, and one curve per
 * listed law that is used for solving and preview. Open sets the record, context and law that all
 * later calls work on. Every edit, law change, spring or custom-force change and data-point change
 * then runs Refresh. Refresh validates the fields, copies them into the record, runs the law's
 * curve, writes its results into the disabled edits and samples the preview. Accept runs Refresh
 * once more and, for Custom segments, sets the sample count from the position table.
 */
#include "analysis/editors/segmenteditormodel.h"

#include "data/convertdatafactory.h"
#include "data/customforcedata.h"
#include "data/globdata.h"
#include "motion/curve.h"
#include "motion/curveregistry.h"
#include "motion/segmentfactory.h"
#include "script/error.h"

#include <cmath>
#include <numbers>

namespace strovia {
namespace {

// More samples than a plot of a dialog's size can show are skipped.
constexpr int MaxPreviewSamples = 2000;

// Only gmodRotary selects the rotary value; every other mode gets the linear one.
int ByMode(TGlobalMode AMode, int ALinear, int ARotary) {
  return AMode == gmodRotary ? ARotary : ALinear;
}

// Stroke of a newly inserted segment, and the height of the default Custom position table.
double DefaultStroke(TGlobalMode AMode) {
  return AMode == gmodRotary ? std::numbers::pi / 2 : 0.01;
}

// Indexes outside 0..31 leave the flags unchanged, which avoids an undefined shift. The work is
// done on unsigned so bit 31 is handled like any other. Example: flags 0b0101 with bit 1 on gives
// 0b0111.
std::int32_t WithBit(std::int32_t AFlags, int ABit, bool AOn) {
  if (ABit < 0 || ABit >= 32)
    return AFlags;
  const std::uint32_t Mask = 1u << ABit;
  const auto Flags = static_cast<std::uint32_t>(AFlags);
  return static_cast<std::int32_t>(AOn ? Flags | Mask : Flags & ~Mask);
}

// An index outside 0..31 reads as unset.
bool HasBit(std::int32_t AFlags, int ABit) {
  return ABit >= 0 && ABit < 32 && ((static_cast<std::uint32_t>(AFlags) >> ABit) & 1u) != 0;
}

} // namespace

// One entry per editor law. Identifier and Name come from the registry's curve type, TempCurve is
// owned here and is solved by Refresh on the scratch record, and Setup decides which edits take
// input.
struct TSegmentEditorModel::TLaw {
  std::string Identifier;
  std::string Name;
  std::unique_ptr<TCurve> TempCurve; // runs the preview
  TSegEditDlgSetup Setup;
};

TSegmentEditorContext MakeSegmentEditorContext(const TGlobData& AGlobData,
                                               const TConvertDataFactory& AUnits) {
  TSegmentEditorContext C;
  C.Mode = AGlobData.GetMode();
  C.LoadMassText =
      AUnits.ToDefaultStr(ByMode(C.Mode, uidMass, uidAngularMass), AGlobData.GetLoadMass());
  C.LoadForceText =
      AUnits.ToDefaultStr(ByMode(C.Mode, uidForce, uidTorque), AGlobData.GetLoadExtForce());
  C.LoadDryFrictionText =
      AUnits.ToDefaultStr(ByMode(C.Mode, uidForce, uidTorque), AGlobData.GetLoadDryFriction());
  C.LoadViscousFrictionText =
      AUnits.ToDefaultStr(ByMode(C.Mode, uidViscousFriction, uidAngularViscousFrict),
                          AGlobData.GetLoadViscousFriction());
  C.Spring1Text = AGlobData.GetSpring1Text();
  C.Spring2Text = AGlobData.GetSpring2Text();
  // ActsPerSegment needs both conditions; Refresh lists a checked box whose element lacks them as
  // a problem.
  const TCustomForceData* Elements[2] = {&AGlobData.GetCustomForce1(),
                                         &AGlobData.GetCustomForce2()};
  for (int K = 0; K < 2; ++K) {
    const TCustomForceData& E = *Elements[K];
    C.CustomForce[static_cast<std::size_t>(K)] = {
        E.IsEnabled() && E.GetSegmentMode(), E.GetSegmentFlagIndex(), E.GetDescription(AUnits)};
  }
  return C;
}

// Editing requires an existing index; the error shows it 1-based.
TSegmentData MakeSegmentEditorStart(const TSegmentFactory& AFactory, TGlobalMode AMode,
                                    int ASegmentIndex, bool AAdding) {
  const int Count = AFactory.GetSegmentCount();
  TSegmentData Data;
  if (!AAdding) {
    if (ASegmentIndex < 0 || ASegmentIndex >= Count)
      RaiseError("No segment " + std::to_string(ASegmentIndex + 1) + " to edit");
    Data.CopyFrom(AFactory.GetSegmentData(ASegmentIndex));
    return Data;
  }
  // For insertion, the start values are chosen in this order: the segment now at the index, else
  // the end of the last segment, else the design's curve start.
  Data.Reset();
  Data.SetDeltaStroke(DefaultStroke(AMode));
  if (ASegmentIndex >= 0 && ASegmentIndex < Count) {
    // The new segment takes the place of the one at the index.
    const TSegmentData& At = AFactory.GetSegmentData(ASegmentIndex);
    Data.SetStartTime(At.GetStartTime());
    Data.SetStartStroke(At.GetStartStroke());
    Data.SetStartVelocity(At.GetStartVelocity());
  } else if (Count > 0) {
    const TSegmentData& Last = AFactory.GetSegmentData(Count - 1);
    Data.SetStartTime(Last.GetStartTime() + Last.GetDeltaTime());
    Data.SetStartStroke(Last.GetStartStroke() + Last.GetDeltaStroke());
    Data.SetStartVelocity(Last.GetEndVelocity());
  } else if (const TGlobData* G = AFactory.GetGlobData()) {
    Data.SetStartStroke(G->GetCurveStartPos());
  }
  // The index is clamped to 0..Count. Example: Count 3 with index 7 gives 3, which means behind
  // the last segment.
  Data.SetSegmentIndex(std::max(0, std::min(ASegmentIndex, Count)));
  return Data;
}

// The sine runs from -pi/2 to pi/2 and is mapped to 0..1, then scaled by H. I=0 gives 0, I=50
// gives H/2, I=100 gives H. The slope is zero at both ends.
std::vector<double> DefaultCustomPositions(TGlobalMode AMode) {
  const double H = DefaultStroke(AMode);
  std::vector<double> Positions(101);
  for (int I = 0; I <= 100; ++I)
    Positions[static_cast<std::size_t>(I)] =
        (std::sin((2.0 * I / 100 - 1) * std::numbers::pi / 2) + 1) / 2 * H;
  return Positions;
}

// The force's sign is ignored. Example: sptLeft with force -5 gives 3, and with 0.0005 gives 2.
int SpringImageIndex(TSpringType AType, double AForce) {
  const int Strong = std::abs(AForce) >= 0.001 ? 1 : 0;
  switch (AType) {
  case TSpringType::sptNone:
    return 0;
  case TSpringType::sptNormal:
    return 1;
  case TSpringType::sptLeft:
    return 2 + Strong;
  case TSpringType::sptRight:
    return 4 + Strong;
  }
  // Reached only for a value outside the listed enumerators.
  return 0;
}

// FLaws follows the order of GetSegEditLaws, so a law index equals its list position. ApplySetup
// then sets the validators for law 0 with the default context.
TSegmentEditorModel::TSegmentEditorModel(const TConvertDataFactory& AUnits,
                                         const std::vector<TCurveType2>& ARegistry)
    : FUnits(AUnits), FFields(AUnits, sefCount) {
  for (const TSegEditLaw& Law : GetSegEditLaws()) {
    const TCurveType2* Type = FindCurveType(ARegistry, Law.Identifier);
    if (Type == nullptr)
      RaiseError("CurveType not defined");
    FLaws.push_back({Type->GetIdentifier(), Type->GetName(), Type->CreateCurve(), Law.Setup});
  }
  ApplySetup();
}

TSegmentEditorModel::~TSegmentEditorModel() = default;

int TSegmentEditorModel::GetLawCount() const {
  return static_cast<int>(FLaws.size());
}

const std::string& TSegmentEditorModel::GetLawName(int AIndex) const {
  return FLaws.at(static_cast<std::size_t>(AIndex)).Name;
}

// There is no bounds check; Open and ChangeLaw keep FLawIndex inside FLaws.
const TSegmentEditorModel::TLaw& TSegmentEditorModel::CurrentLaw() const {
  return FLaws[static_cast<std::size_t>(FLawIndex)];
}

const TSegEditDlgSetup& TSegmentEditorModel::GetSetup() const {
  return CurrentLaw().Setup;
}

// The search keeps the last match. An unknown identifier raises before any member changes, so the
// previous state survives.
void TSegmentEditorModel::Open(const TSegmentData& AData, bool AAdding,
                               const TSegmentEditorContext& AContext) {
  int Index = -1;
  for (std::size_t I = 0; I < FLaws.size(); ++I)
    if (FLaws[I].Identifier == AData.GetCurveTypeIdentifier())
      Index = static_cast<int>(I);
  if (Index < 0)
    RaiseError("Segment editor does not support " + AData.GetCurveTypeIdentifier() + " curves");
  FData.CopyFrom(AData);
  FAdding = AAdding;
  FContext = AContext;
  FLawIndex = Index;
  // The record, context and law must be set first, because the validators depend on the law's
  // setup and the mode, and the check boxes depend on the context's flag indexes.
  FillControls();
}

// Only the Par4 edit has its visibility set here.
void TSegmentEditorModel::ApplySetup() {
  const TSegEditDlgSetup& Setup = GetSetup();
  for (int F = 0; F < sefCount; ++F) {
    const auto Field = static_cast<TSegEditField>(F);
    const TSegEditValidator V = GetSegEditValidator(Field, Setup, FContext.Mode, FSpringType);
    FFields.SetValidator(F, V.Caption, V.UnitId, V.Min, V.IncludeMin, V.Max, V.IncludeMax);
    FFields.Field(F).Enabled = IsSegEditFieldEnabled(Field, Setup);
  }
  FFields.Field(sefPar4).Visible = Setup.ShowP4;
}

void TSegmentEditorModel::FillControls() {
  // The spring type is read before ApplySetup so the spring-force bounds match the record.
  FSpringType = FData.GetSpringType();
  ApplySetup();
  // Speed maps to Par3, acceleration to Par1 and deceleration to Par2. CopyFieldsToRecord and the
  // Results table in Refresh use the same mapping and must change with it.
  FFields.SetValue(sefDuration, FData.GetDeltaTime());
  FFields.SetValue(sefStroke, FData.GetDeltaStroke());
  FFields.SetValue(sefSpeed, FData.GetPar3());
  FFields.SetValue(sefAcceleration, FData.GetPar1());
  FFields.SetValue(sefDeceleration, FData.GetPar2());
  FFields.SetValue(sefPar4, FData.GetPar4());
  FFields.SetValue(sefMass, FData.GetMass());
  FFields.SetValue(sefForce, FData.GetForce());
  FFields.SetValue(sefDryFriction, FData.GetDryFriction());
  FFields.SetValue(sefViscousFriction, FData.GetViscousFriction());
  FFields.SetValue(sefSpringPosition, FData.GetSpringStartPosition());
  FFields.SetValue(sefSpringForce, FData.GetSpringStartForce());
  FFields.SetValue(sefSpringConstant, FData.GetSpringConstant());
  // Each box reflects the record's flag bit at the element's SegmentFlagIndex.
  for (int K = 0; K < 2; ++K)
    FCustomForceChecked[static_cast<std::size_t>(K)] =
        HasBit(FData.GetCustomForceFlags(),
               FContext.CustomForce[static_cast<std::size_t>(K)].SegmentFlagIndex);
  Refresh();
}

void TSegmentEditorModel::ChangeLaw(int AIndex) {
  // Selecting the current law again keeps the user's edits.
  if (AIndex < 0 || AIndex >= GetLawCount() || AIndex == FLawIndex)
    return;
  FLawIndex = AIndex;
  const TLaw& Law = CurrentLaw();
  FData.SetCurveTypeIdentifier(Law.Identifier);
  FData.SetName(Law.Name);
  // The parameters and end velocity are cleared because each law reads them differently.
  FData.SetPar1(0);
  FData.SetPar2(0);
  FData.SetPar3(0);
  FData.SetPar4(0);
  FData.SetEndVelocity(0);
  if (Law.Identifier == "Standstill")
    FData.SetDeltaStroke(0);
  // Custom gets Par4 = 1 and a fresh table of 101 positions, so its sample count becomes 100.
  // Every other law drops the position table, and every law drops the force table.
  if (Law.Identifier == "Custom") {
    FData.SetPar4(1);
    FData.GetDataPoints() = DefaultCustomPositions(FContext.Mode);
    FData.SetSampleCount(static_cast<std::int32_t>(FData.GetDataPoints().size()) - 1);
  } else {
    FData.GetDataPoints().clear();
  }
  FData.ForceDataPoints.clear();
  FillControls();
}

void TSegmentEditorModel::EditField(TSegEditField AField, const std::string& AText) {
  // Refresh runs on every text change, so the problems, OK state and preview follow each
  // keystroke.
  FFields.SetText(AField, AText);
  Refresh();
}

// An "&" marks the accelerator key. sefCount gives an empty label.
std::string TSegmentEditorModel::GetFieldLabel(TSegEditField AField) const {
  const bool Rotary = FContext.Mode == gmodRotary;
  switch (AField) {
  case sefDuration:
    return "D&uration:";
  case sefStroke:
    return Rotary ? "&Angle:" : "&Stroke:";
  case sefSpeed:
    return "Max. S&peed:";
  case sefAcceleration:
    return "Acc&eleration:";
  case sefDeceleration:
    return "Dece&leration:";
  case sefPar4:
    return GetSetup().P4Title;
  case sefMass:
    return GetSegEditMassLabel(FContext.Mode);
  case sefForce:
    return GetSegEditForceLabel(FContext.Mode);
  case sefDryFriction:
    return "D&ry Friction:";
  case sefViscousFriction:
    return "&Viscous Friction:";
  case sefSpringPosition:
    return "Ref. P&osition:";
  case sefSpringForce:
    return Rotary ? "Ref. &Torque:" : "Ref. &Force:";
  case sefSpringConstant:
    return "Spring Co&nstant:";
  case sefCount:
    break;
  }
  return std::string();
}

void TSegmentEditorModel::SetSpringType(TSpringType AType) {
  // Both the member and the record are set. Refresh re-applies the spring-force bounds for the new
  // type.
  FSpringType = AType;
  FData.SetSpringType(AType);
  Refresh();
}

// Elements outside 0..1 are ignored. The record's flag bit is toggled at the element's own flag
// index.
void TSegmentEditorModel::SetCustomForceChecked(int AElement, bool AChecked) {
  if (AElement < 0 || AElement > 1)
    return;
  const auto K = static_cast<std::size_t>(AElement);
  FCustomForceChecked[K] = AChecked;
  FData.SetCustomForceFlags(
      WithBit(FData.GetCustomForceFlags(), FContext.CustomForce[K].SegmentFlagIndex, AChecked));
  Refresh();
}

bool TSegmentEditorModel::IsCustomForceChecked(int AElement) const {
  return AElement >= 0 && AElement <= 1 && FCustomForceChecked[static_cast<std::size_t>(AElement)];
}

std::string TSegmentEditorModel::GetCustomForceCaption(int AElement) const {
  if (AElement < 0 || AElement > 1)
    return std::string();
  return "Custom Force #" + std::to_string(AElement + 1) + ": " +
         FContext.CustomForce[static_cast<std::size_t>(AElement)].Description;
}

// Disabled edits are copied too; they hold the results written back by the previous solve.
void TSegmentEditorModel::CopyFieldsToRecord() {
  FData.SetDeltaTime(FFields.GetValue(sefDuration));
  FData.SetDeltaStroke(FFields.GetValue(sefStroke));
  FData.SetPar3(FFields.GetValue(sefSpeed));
  FData.SetPar1(FFields.GetValue(sefAcceleration));
  FData.SetPar2(FFields.GetValue(sefDeceleration));
  FData.SetPar4(FFields.GetValue(sefPar4));
  FData.SetMass(FFields.GetValue(sefMass));
  FData.SetForce(FFields.GetValue(sefForce));
  FData.SetDryFriction(FFields.GetValue(sefDryFriction));
  FData.SetViscousFriction(FFields.GetValue(sefViscousFriction));
  FData.SetSpringStartPosition(FFields.GetValue(sefSpringPosition));
  FData.SetSpringStartForce(FFields.GetValue(sefSpringForce));
  FData.SetSpringConstant(FFields.GetValue(sefSpringConstant));
  FData.SetSpringType(FSpringType);
}

void TSegmentEditorModel::Refresh() {
  const TSegEditDlgSetup& Setup = GetSetup();
  // Only the spring-force validator is re-set, because its bounds depend on the spring type, which
  // SetSpringType changes without calling ApplySetup.
  const TSegEditValidator Spring =
      GetSegEditValidator(sefSpringForce, Setup, FContext.Mode, FSpringType);
  FFields.SetValidator(sefSpringForce, Spring.Caption, Spring.UnitId, Spring.Min, Spring.IncludeMin,
                       Spring.Max, Spring.IncludeMax);
  FFields.ValidateAll();
  // A hidden edit cannot be corrected by the user, so it does not hold the
  // form back; the law ignores its value.
  if (!Setup.ShowP4)
    FFields.SetOk(sefPar4);

  // The list is rebuilt on every refresh: field problems first, then custom-force problems. The
  // custom-force problems do not disable OK.
  FProblems.clear();
  for (const auto& P : FFields.GetProblems())
    FProblems.push_back({P.Text, P.FieldId, -1});
  for (int K = 0; K < 2; ++K) {
    const auto Slot = static_cast<std::size_t>(K);
    if (FCustomForceChecked[Slot] && !FContext.CustomForce[Slot].ActsPerSegment)
      FProblems.push_back(
          {"Custom Force #" + std::to_string(K + 1) + " not enabled or not in segment mode", -1,
           K});
  }
  FOkEnabled = !FFields.AnyFailed();
  // The preview is cleared before any early return, so a failing form shows no stale curve.
  FPreview = TSegmentPreview();
  if (!FOkEnabled)
    return;

  // Update solves in place and may change FData; the write-back below reads the solved values from
  // it.
  CopyFieldsToRecord();
  TCurve& Law = *FLaws[static_cast<std::size_t>(FLawIndex)].TempCurve;
  try {
    Law.Update(FData);
  } catch (const std::exception& E) {
    // The factory would fail the same way on OK.
    FProblems.push_back({E.what(), -1, -1});
    FOkEnabled = false;
    return;
  }
  // Results go only into disabled edits, and enabled edits keep the user's text. Example:
  // PointToPoint disables Duration, so the solved duration appears there.
  const std::pair<TSegEditField, double> Results[] = {
      {sefDuration, FData.GetDeltaTime()}, {sefStroke, FData.GetDeltaStroke()},
      {sefSpeed, FData.GetPar3()},         {sefAcceleration, FData.GetPar1()},
      {sefDeceleration, FData.GetPar2()},
  };
  for (const auto& [Field, Value] : Results)
    if (!FFields.Field(Field).Enabled)
      FFields.SetValue(Field, Value);
  // A Par4 edit that is shown but not editable, such as MinimalJerk's jerk, displays the solved
  // value.
  if (Setup.ShowP4 && !Setup.EnableP4)
    FFields.SetValue(sefPar4, FData.GetPar4());
  UpdatePreview(Law);
}

// N samples give indices 0..N. The step is N / MaxPreviewSamples, at least 1. Example: N=4001
// gives Step 2 and I = 0, 2, …, 4000, then 4002 is clamped to 4001, so the end point is always
// included.
void TSegmentEditorModel::UpdatePreview(TCurve& ALaw) {
  const std::int32_t N = FData.GetSampleCount();
  if (N < 1)
    return;
  const std::int32_t Step = std::max<std::int32_t>(1, N / MaxPreviewSamples);
  for (std::int32_t I = 0;; I += Step) {
    const std::int32_t Index = std::min(I, N);
    FPreview.Time.push_back(ALaw.GetTime(Index, true));
    FPreview.Position.push_back(ALaw.GetStroke(Index));
    FPreview.Velocity.push_back(ALaw.GetVelocity(Index));
    if (Index == N)
      break;
  }
  // With N below 1 the preview stays invalid.
  FPreview.Valid = true;
}

std::string TSegmentEditorModel::GetStartTimeText() const {
  return FUnits.ToDefaultStr(uidTime, FData.GetStartTime());
}

std::string TSegmentEditorModel::GetEndTimeText() const {
  return FUnits.ToDefaultStr(uidTime, FData.GetStartTime() + FData.GetDeltaTime());
}

std::string TSegmentEditorModel::GetStartPositionText() const {
  return FUnits.ToDefaultStr(ByMode(FContext.Mode, uidLength, uidAngle), FData.GetStartStroke());
}

std::string TSegmentEditorModel::GetEndPositionText() const {
  return FUnits.ToDefaultStr(ByMode(FContext.Mode, uidLength, uidAngle),
                             FData.GetStartStroke() + FData.GetDeltaStroke());
}

// The picture uses the validator's value, not the record, so it follows the edit even when a
// failing form keeps the record from being updated.
int TSegmentEditorModel::GetSpringImageIndex() const {
  return SpringImageIndex(FSpringType, FFields.GetValidator(sefSpringForce).ConvertedValue);
}

TDataPointsSetup TSegmentEditorModel::GetDataPointsSetup(bool AExtraForces) const {
  TDataPointsSetup Setup;
  // Extra forces may be left empty; positions may not.
  Setup.MinSampleCount = 20;
  if (AExtraForces) {
    Setup.UnitId = ByMode(FContext.Mode, uidForce, uidTorque);
    Setup.AllowEmpty = true;
  } else {
    Setup.UnitId = ByMode(FContext.Mode, uidLength, uidAngle);
    Setup.AllowEmpty = false;
  }
  return Setup;
}

std::vector<double> TSegmentEditorModel::GetDataPoints(bool AExtraForces) const {
  return AExtraForces ? FData.ForceDataPoints : FData.GetDataPoints();
}

// Replacing the positions also sets the sample count to size−1. An empty table gives −1, and
// UpdatePreview then draws nothing.
void TSegmentEditorModel::SetDataPoints(bool AExtraForces, const std::vector<double>& AValues) {
  if (AExtraForces) {
    FData.ForceDataPoints = AValues;
  } else {
    FData.GetDataPoints() = AValues;
    FData.SetSampleCount(static_cast<std::int32_t>(AValues.size()) - 1);
  }
  Refresh();
}

// Refresh runs first so OK is judged on the current text.
bool TSegmentEditorModel::Accept() {
  Refresh();
  if (!FOkEnabled)
    return false;
  CopyFieldsToRecord();
  FFields.GetManager().ClearModified();
  // With fewer than two positions, the factory's standard sample count is used.
  if (FData.GetCurveTypeIdentifier() == "Custom") {
    // The positions are those of the N+1 samples; a sample count taken from
    // the duration instead would run the table faster and then stand still.
    const auto Points = static_cast<std::int32_t>(FData.GetDataPoints().size());
    if (Points >= 2)
      FData.SetSampleCount(Points - 1);
    else
      FData.SetStandardSampleCount();
  }
  return true;
}

// FData is left as it is; the caller simply does not take the result.
void TSegmentEditorModel::Cancel() {
  FFields.InputAbort();
}

} // namespace strovia
