/*
 * Owns the cycle's segments, keeps their data and derived functions current, and answers queries
 * for values, characteristic values, titles and check results. Edits run inside
 * BeginUpdate/EndUpdate brackets, and the outermost EndUpdate calls Update. Update configures the
 * globals, gives each segment a curve law, and chains start time, position and velocity through
 * the segments while solving each law. It then recomputes functions, temperatures and warning
 * flags unless the inputs match the last completed update. Each new segment gets a function
 * network from a builder or from the design, and its first GlobalFunctionCount functions are bound
 * to their global parameters. Sample indices run along one global axis, with each segment covering
 * its offset up to offset plus its sample count.
 */
#include "motion/segmentfactory.h"

#include "data/convertdatafactory.h"
#include "data/convertunitid.h"
#include "data/segmentdatadict.h"
#include "motion/curveregistry.h"
#include "motion/functionindex.h"
#include "motion/globalfunctionlist.h"
#include "script/error.h"
#include "script/slarray.h"
#include "script/sldictionary.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace strovia {
namespace {

// A single segment carrying the flag turns the whole check into a warning.
const char* CheckResult(TWarnFlagSet AFlags, TWarnFlag AFlag) {
  return AFlags.Contains(AFlag) ? "Warning" : "OK";
}

} // namespace

TSegmentFactory::TSegmentFactory(const TConvertDataFactory& AConvFactory)
    : FConvFactory(AConvFactory) {
  // Construction raises if any of the first GlobalFunctionCount globals is missing or has no
  // caption.
  CreateGlobalListChecked();
  CreateCurveList();
}

void TSegmentFactory::CreateCurveList() {
  // A second call raises rather than replacing the registry.
  if (!CurveList.empty())
    RaiseError("CurveList already exists!");
  CurveList = CreateCurveRegistry();
}

TSegmentFactory::~TSegmentFactory() {
  SetGlobData(nullptr);
}

void TSegmentFactory::CreateGlobalListChecked() {
  GlobalList = CreateGlobalList();
  // An index beyond the list's size counts as undefined, so a short list fails here instead of at
  // a later lookup.
  for (int i = 0; i < GlobalFunctionCount; ++i) {
    if (i >= static_cast<int>(GlobalList.size()) ||
        GlobalList[static_cast<size_t>(i)].GetCaption().empty())
      RaiseError("TSegmentFactory.CreateGlobalList: global with index " + std::to_string(i) +
                 " not defined");
  }
}

void TSegmentFactory::SetSampleCachesEnabled(bool AEnabled) {
  FSampleCachesEnabled = AEnabled;
  for (const auto& Segment : SegmentList)
    Segment->SetKinematicRowsEnabled(AEnabled);
  // Clearing FLastInputsValid makes the next Update recompute everything instead of keeping
  // results from the other mode.
  FLastInputsValid = false;
}

void TSegmentFactory::SetFunctionNetworkBuilder(TFunctionNetworkBuilder ABuilder) {
  FNetworkBuilder = std::move(ABuilder);
}

TSegmentDataEnumerator TSegmentFactory::GetSegmentDataEnumerator() {
  // The callable captures this, so it must not outlive the factory. It visits the segments in
  // cycle order as they stand when it is called.
  return [this](const TSegmentDataVisitor& AVisit) {
    for (const auto& Segment : SegmentList)
      AVisit(Segment->GetSegmentData());
  };
}

// ---------------------------------------------------------------- brackets --

void TSegmentFactory::BeginUpdate() {
  ++UpdateCounter;
}

void TSegmentFactory::EndUpdate() {
  --UpdateCounter;
  // Only the outermost EndUpdate runs Update. An unmatched EndUpdate drops the counter to -1,
  // skips the update, resets the counter to 0 and raises.
  if (UpdateCounter == 0)
    Update();
  if (UpdateCounter < 0) {
    UpdateCounter = 0;
    RaiseError("Update Counter Error");
  }
}

template <class TWork> void TSegmentFactory::Bracketed(TWork&& AWork) {
  BeginUpdate();
  try {
    AWork();
  } catch (...) {
    // The work's own error is the one to report; an update failing on the
    // half-done edit would only hide it.
    try {
      EndUpdate();
    } catch (...) {
    }
    // The work's exception is rethrown after the counter has been balanced, so later brackets
    // still nest correctly.
    throw;
  }
  EndUpdate();
}

void TSegmentFactory::Update() {
  // An edit made during Update would end its own bracket at counter 0 and call Update again, which
  // raises here.
  if (UpdateFlag)
    RaiseError("recursive update");
  UpdateFlag = true;
  // The guard's destructor clears the flag, so an exception from any step still permits the next
  // update.
  struct TClearFlag {
    bool& Flag;
    ~TClearFlag() { Flag = false; }
  } ClearFlag{UpdateFlag};

  // FKeptResults tells callers whether this update reused the previous results. It stays false
  // unless InputsUnchanged shows they still hold.
  FKeptResults = false;
  ConfigureGlobals();
  // Laws are assigned before the chain runs, because UpdateCurve raises for a segment without a
  // law.
  UpdateCurves();
  UpdateSegmentChain();
  // Centring moves the motor, not the cycle: the range holds for both steps.
  const TStrokeRange Range = HasStrokeFunction() ? CycleStrokeRange() : TStrokeRange{};
  CenterCycle(Range);
  UpdateLevitor(Range);
  // This comparison runs after the chain and storage are ready, because it fills the kinematic
  // rows.
  if (InputsUnchanged()) {
    FKeptResults = true;
  } else {
    UpdateFunctions();
    UpdateTemperatures();
    UpdateWarnFlags();
    // Only after the full recomputation are the recorded inputs marked as matching the results.
    FLastInputsValid = true;
  }
  // Change flags are cleared last, so the next InputsUnchanged sees only changes made after this
  // update.
  for (const auto& Segment : SegmentList)
    Segment->ClearKinematicsChanged();
}

// ----------------------------------------------------------------- editing --

std::unique_ptr<TSegment> TSegmentFactory::CreateSegment(const TSegmentData* ASource) {
  // The factory passes itself as the sequence, so GetPrevious walks the factory's list.
  auto Segment = std::make_unique<TSegment>(this);
  Segment->SetKinematicRowsEnabled(FSampleCachesEnabled);
  if (ASource != nullptr)
    Segment->GetSegmentData().CopyFrom(*ASource);
  // A builder is responsible for any network source it sets. The design network is tagged with
  // FGlobData, which InputsUnchanged compares to decide whether results can be kept.
  if (FNetworkBuilder) {
    FNetworkBuilder(*Segment);
  } else {
    BuildDesignNetwork(*Segment);
    Segment->SetNetworkSource(FGlobData);
  }
  const int Count = Segment->GetFunctionCount();
  // Without a design or builder, an empty network is accepted as is and no globals are bound.
  if (Count == 0 && FGlobData == nullptr && !FNetworkBuilder)
    return Segment;
  // Each of the first GlobalFunctionCount functions must sit at its own index and is then bound to
  // the global entry with that index.
  for (int i = 0; i < GlobalFunctionCount; ++i) {
    if (i >= Count || Segment->GetFunction(i).GetFunctionIndex() != i)
      RaiseError("TSegmentFactory.CreateSegment: function with index " + std::to_string(i) +
                 " not defined");
    Segment->GetFunction(i).SetGlobal(&GlobalList[static_cast<size_t>(i)]);
  }
  return Segment;
}

void TSegmentFactory::InsertSegment(int ASegmentIndex, const TSegmentData* ASource) {
  Bracketed([&] {
    // An index equal to the count appends the segment.
    if (ASegmentIndex < 0 || ASegmentIndex > GetSegmentCount())
      throw std::out_of_range("TSegmentFactory::InsertSegment: index out of range");
    auto Segment = CreateSegment(ASource);
    SegmentList.insert(SegmentList.begin() + ASegmentIndex, std::move(Segment));
  });
}

void TSegmentFactory::ModifySegment(int ASegmentIndex, const TSegmentData* ASource) {
  Bracketed([&] {
    TSegmentData& Data = GetSegmentData(ASegmentIndex);
    // A null source resets the data. A source that is the segment's own data is left alone, so it
    // is never copied onto itself.
    if (ASource == nullptr)
      Data.Reset();
    else if (ASource != &Data)
      Data.CopyFrom(*ASource);
  });
}

void TSegmentFactory::DeleteSegment(int ASegmentIndex) {
  Bracketed([&] {
    // Called only for its range check, which raises before erase can run with a bad index.
    GetSegment(ASegmentIndex);
    SegmentList.erase(SegmentList.begin() + ASegmentIndex);
  });
}

void TSegmentFactory::MoveSegment(int ASegmentIndex, int AOffset) {
  Bracketed([&] {
    const int Count = GetSegmentCount();
    // The target is summed in 64 bits so a large offset cannot overflow. An out-of-range move
    // changes nothing but still ends the bracket, which runs Update.
    const long long Target = static_cast<long long>(ASegmentIndex) + AOffset;
    if (ASegmentIndex < 0 || ASegmentIndex >= Count || Target < 0 || Target >= Count)
      return;
    auto Segment = std::move(SegmentList[static_cast<size_t>(ASegmentIndex)]);
    SegmentList.erase(SegmentList.begin() + ASegmentIndex);
    // Target is the final index in the shortened list. Example: moving index 1 by +2 in [a,b,c,d]
    // gives [a,c,d,b].
    SegmentList.insert(SegmentList.begin() + static_cast<int>(Target), std::move(Segment));
  });
}

void TSegmentFactory::CopySegment(int ASegmentIndex) {
  // An out-of-range copy is ignored and leaves the clipboard as it was.
  if (ASegmentIndex < 0 || ASegmentIndex >= GetSegmentCount())
    return;
  CopySegmentData.CopyFrom(GetSegmentData(ASegmentIndex));
  CopyDataValid = true;
}

void TSegmentFactory::PasteSegment(int ASegmentIndex) {
  if (!CopyDataValid || ASegmentIndex < 0 || ASegmentIndex > GetSegmentCount())
    return;
  // The clipboard record is copied before the insert, so a paste can never
  // see a segment that aliases it.
  TSegmentData Copy;
  Copy.CopyFrom(CopySegmentData);
  // InsertSegment runs its own bracket, so the paste updates the cycle.
  InsertSegment(ASegmentIndex, &Copy);
}

// ------------------------------------------------------------- persistence --

void TSegmentFactory::ReadFromDict(const TSLDictionary& ADict) {
  const auto* Array = CheckedCast<TSLArray>(ADict.GetObjWithName("SegmentDataArray"));
  // Every segment is read before the cycle is touched, each from a fresh
  // record, so a damaged file neither leaves half a cycle behind nor lets
  // one segment inherit values the next one does not state.
  std::vector<TSegmentData> Read(static_cast<size_t>(Array->GetCount()));
  bool MpcWarning = false;
  for (int i = 0; i < Array->GetCount(); ++i) {
    const auto* Element = CheckedCast<TSLDictionary>(Array->GetObjAtIndex(i));
    ReadSegmentDataFromDict(Read[static_cast<size_t>(i)], *Element, MpcWarning);
  }
  // A file without the warning leaves an earlier warning in place.
  if (MpcWarning)
    FMpcWarning = true;
  // The outer bracket keeps each nested delete and insert from updating, so a single Update runs
  // at the end.
  Bracketed([&] {
    // Deleting from the back keeps the remaining indices valid.
    for (int i = GetSegmentCount() - 1; i >= 0; --i)
      DeleteSegment(i);
    for (size_t i = 0; i < Read.size(); ++i)
      InsertSegment(static_cast<int>(i), &Read[i]);
  });
}

void TSegmentFactory::WriteToDict(TSLDictionary& ADict) const {
  auto Array = MakeRef<TSLArray>();
  Array->SetCapacity(GetSegmentCount());
  for (const auto& Segment : SegmentList) {
    auto Element = MakeRef<TSLDictionary>();
    WriteSegmentDataToDict(Segment->GetSegmentData(), *Element);
    Array->AddObject(Element.Get());
  }
  ADict.SetObjWithName("SegmentDataArray", Array.Get());
}

// ------------------------------------------------------------------ access --

TSegment& TSegmentFactory::GetSegment(int ASegmentIndex) const {
  if (ASegmentIndex < 0 || ASegmentIndex >= GetSegmentCount())
    throw std::out_of_range("segment index " + std::to_string(ASegmentIndex) + " out of range");
  return *SegmentList[static_cast<size_t>(ASegmentIndex)];
}

TSegmentData& TSegmentFactory::GetSegmentData(int ASegmentIndex) const {
  return GetSegment(ASegmentIndex).GetSegmentData();
}

const TCurveType2* TSegmentFactory::GetCurveType(const std::string& AIdentifier) const {
  if (CurveList.empty())
    RaiseError("CurveList doesn't exist!");
  return FindCurveType(CurveList, AIdentifier);
}

const TGlobalParameter& TSegmentFactory::GetGlobal(int AIndex) const {
  return GlobalList.at(static_cast<size_t>(AIndex));
}

int TSegmentFactory::SegmentWithValueIndex(std::int32_t AValueIndex) const {
  // The index one past the last sample, the end of the cycle, belongs to the last segment, because
  // ValidIndex excludes it.
  if (AValueIndex == FSampleCount && !SegmentList.empty())
    return GetSegmentCount() - 1;
  for (int i = 0; i < GetSegmentCount(); ++i) {
    if (SegmentList[static_cast<size_t>(i)]->ValidIndex(AValueIndex))
      return i;
  }
  // An index outside every segment raises, as does any index when there are no segments.
  RaiseError("ValueIndex not in valid range");
}

double TSegmentFactory::GetValue(int AFunctionIndex, std::int32_t AValueIndex, int& ASegmentIndex,
                                 bool ARaw) const {
  // ASegmentIndex is a hint in and out. A caller reading consecutive samples passes it back each
  // time and skips the search while the samples stay in one segment.
  const bool HintHolds =
      ASegmentIndex >= 0 && ASegmentIndex < GetSegmentCount() &&
      (SegmentList[static_cast<size_t>(ASegmentIndex)]->ValidIndex(AValueIndex) ||
       (AValueIndex == FSampleCount && ASegmentIndex == GetSegmentCount() - 1));
  if (!HintHolds)
    ASegmentIndex = SegmentWithValueIndex(AValueIndex);
  const TSegment& Segment = *SegmentList[static_cast<size_t>(ASegmentIndex)];
  const double Value =
      Segment.GetFunction(AFunctionIndex).GetValue(AValueIndex - Segment.GetSegmentOffset());
  if (ARaw)
    return Value;
  // Unless ARaw is set, the value is converted to the default unit of the function's global
  // parameter.
  return FConvFactory.ToDefaultValue(GetGlobal(AFunctionIndex).GetUnitIndex(), Value);
}

double TSegmentFactory::ToDisplayValue(int AFunctionIndex, double ARawValue) const {
  return FConvFactory.ToDefaultValue(GetGlobal(AFunctionIndex).GetUnitIndex(), ARawValue);
}

double TSegmentFactory::GetSegmentCalculatedValue(int ASegmentIndex, int AFunctionIndex,
                                                  TCharValueType AValueType) const {
  return GetSegment(ASegmentIndex).GetFunction(AFunctionIndex).GetCharValue(AValueType);
}

double TSegmentFactory::CalcTimeWeightedCharValue(int AFunctionIndex,
                                                  TCharValueType ACharValueType) const {
  double Sum = 0;
  double Duration = 0;
  for (const auto& Segment : SegmentList) {
    const double DeltaTime = Segment->GetSegmentData().GetDeltaTime();
    Sum += Segment->GetFunction(AFunctionIndex).GetCharValue(ACharValueType) * DeltaTime;
    Duration += DeltaTime;
  }
  // Example: means 4 over 1 s and 0 over 3 s give 4 / 4 = 1. A cycle of zero total duration gives
  // 0 instead of dividing by zero.
  return Duration > 0 ? Sum / Duration : 0;
}

double TSegmentFactory::CalcTimeWeightedSquareCharValue(int AFunctionIndex,
                                                        TCharValueType ACharValueType) const {
  double Sum = 0;
  double Duration = 0;
  for (const auto& Segment : SegmentList) {
    const double DeltaTime = Segment->GetSegmentData().GetDeltaTime();
    const double Value = Segment->GetFunction(AFunctionIndex).GetCharValue(ACharValueType);
    Sum += Value * Value * DeltaTime;
    Duration += DeltaTime;
  }
  // Example: RMS 2 over 1 s and 0 over 3 s give sqrt(4 / 4) = 1.
  return Duration > 0 ? std::sqrt(std::max(Sum / Duration, 0.0)) : 0;
}

double TSegmentFactory::GetCharValue(int AFunctionIndex, TCharValueType ACharValueType,
                                     bool ARaw) const {
  double Value = 0;
  if (!SegmentList.empty()) {
    const auto SegmentValue = [&](const std::unique_ptr<TSegment>& ASegment, TCharValueType AType) {
      return ASegment->GetFunction(AFunctionIndex).GetCharValue(AType);
    };
    const auto Extreme = [&](TCharValueType AType, auto ABetter) {
      // Because the first segment seeds the result and only a strictly better value replaces it,
      // ties go to the earlier segment.
      double Result = SegmentValue(SegmentList.front(), AType);
      for (const auto& Segment : SegmentList) {
        const double V = SegmentValue(Segment, AType);
        if (ABetter(V, Result))
          Result = V;
      }
      return Result;
    };
    const auto Less = [](double A, double B) { return A < B; };
    const auto Greater = [](double A, double B) { return A > B; };
    const auto First = [&] { return SegmentValue(SegmentList.front(), TCharValueType::cvtFirst); };
    const auto Last = [&] { return SegmentValue(SegmentList.back(), TCharValueType::cvtLast); };
    switch (ACharValueType) {
    case TCharValueType::cvtMin:
      Value = Extreme(TCharValueType::cvtMin, Less);
      break;
    case TCharValueType::cvtMax:
      Value = Extreme(TCharValueType::cvtMax, Greater);
      break;
    case TCharValueType::cvtAbsMax:
      // Strictly larger magnitude replaces, so the earliest segment wins a tie.
      Value = Extreme(TCharValueType::cvtAbsMax,
                      [](double A, double B) { return std::abs(A) > std::abs(B); });
      break;
    case TCharValueType::cvtDiff:
      // The span covers the whole cycle: the largest segment maximum minus the smallest segment
      // minimum.
      Value = Extreme(TCharValueType::cvtMax, Greater) - Extreme(TCharValueType::cvtMin, Less);
      break;
    case TCharValueType::cvtMean:
    case TCharValueType::cvtPosMean:
    case TCharValueType::cvtNegMean:
      Value = CalcTimeWeightedCharValue(AFunctionIndex, ACharValueType);
      break;
    case TCharValueType::cvtRms:
      Value = CalcTimeWeightedSquareCharValue(AFunctionIndex, ACharValueType);
      break;
    case TCharValueType::cvtAbsSum:
      // Segment sums are added without time weighting.
      for (const auto& Segment : SegmentList)
        Value += SegmentValue(Segment, ACharValueType);
      break;
    case TCharValueType::cvtFirst:
      Value = First();
      break;
    case TCharValueType::cvtLast:
      Value = Last();
      break;
    case TCharValueType::cvtDelta:
      Value = Last() - First();
      break;
    default:
      RaiseError("Internal error: undefined CharValueType");
    }
  }
  // With no segments every type gives 0, which is then converted like any other value unless ARaw
  // is set.
  if (ARaw)
    return Value;
  return FConvFactory.ToDefaultValue(GetGlobal(AFunctionIndex).GetUnitIndex(), Value);
}

std::string TSegmentFactory::GetCharValueStr(int AFunctionIndex,
                                             TCharValueType ACharValueType) const {
  // The raw value is passed together with the unit index, not a value that has already been
  // converted.
  return FConvFactory.ToDefaultStr(GetGlobal(AFunctionIndex).GetUnitIndex(),
                                   GetCharValue(AFunctionIndex, ACharValueType, true));
}

std::string TSegmentFactory::GetTitle(int AFunctionIndex) const {
  // An index outside the global list gives an empty title rather than raising.
  if (AFunctionIndex < 0 || AFunctionIndex >= static_cast<int>(GlobalList.size()))
    return "";
  const TGlobalParameter& Global = GlobalList[static_cast<size_t>(AFunctionIndex)];
  // Dimensionless quantities get no unit suffix.
  if (Global.GetUnitIndex() == uidDimensionless)
    return Global.GetCaption();
  return Global.GetCaption() + " [" + FConvFactory.GetUnitString(Global.GetUnitIndex()) + "]";
}

bool TSegmentFactory::IsValueInLimits(int AFunctionIndex, int ALowerIndex, int AUpperIndex) const {
  // An empty cycle counts as within limits, since std::all_of is true for an empty range.
  return std::all_of(SegmentList.begin(), SegmentList.end(), [&](const auto& Segment) {
    return Segment->IsValueInLimits(AFunctionIndex, ALowerIndex, AUpperIndex);
  });
}

TWarnFlagSet TSegmentFactory::GetTotalWarnFlags() const {
  TWarnFlagSet Flags;
  for (const auto& Segment : SegmentList)
    Flags |= Segment->GetWarnFlags();
  return Flags;
}

std::string TSegmentFactory::StrokeCheckResult() const {
  return CheckResult(GetTotalWarnFlags(), TWarnFlag::wfStroke);
}
std::string TSegmentFactory::ForceCheckResult() const {
  return CheckResult(GetTotalWarnFlags(), TWarnFlag::wfForce);
}
std::string TSegmentFactory::AccelerationCheckResult() const {
  return CheckResult(GetTotalWarnFlags(), TWarnFlag::wfAcceleration);
}
std::string TSegmentFactory::OverloadCheckResult() const {
  return CheckResult(GetTotalWarnFlags(), TWarnFlag::wfTemp1);
}
std::string TSegmentFactory::TemperatureCheckResult() const {
  return CheckResult(GetTotalWarnFlags(), TWarnFlag::wfTemp2);
}
std::string TSegmentFactory::CurveSupportCheckResult() const {
  return CheckResult(GetTotalWarnFlags(), TWarnFlag::wfDrive);
}
std::string TSegmentFactory::RegenerationCheckResult() const {
  return CheckResult(GetTotalWarnFlags(), TWarnFlag::wfRegeneration);
}
std::string TSegmentFactory::ConstraintsCheckResult() const {
  return CheckResult(GetTotalWarnFlags(), TWarnFlag::wfConstraints);
}
std::string TSegmentFactory::VelocityCheckResult() const {
  return CheckResult(GetTotalWarnFlags(), TWarnFlag::wfVelocity);
}
std::string TSegmentFactory::EndPositionCheckResult() const {
  return CheckResult(GetTotalWarnFlags(), TWarnFlag::wfEndPos);
}
std::string TSegmentFactory::AccelMechCheckResult() const {
  return CheckResult(GetTotalWarnFlags(), TWarnFlag::wfAccelMech);
}
std::string TSegmentFactory::Check2ndMotorTemperatureResult() const {
  return ExtMotorTemperatureWarning() ? "Warning" : "OK";
}

// ------------------------------------------------------------ update steps --

void TSegmentFactory::ConfigureGlobals() {
  const TGlobalMode Mode = GetMode();
  // The global list is reconfigured only when the mode differs from the last one applied.
  if (CurrentModeValid && CurrentMode == Mode)
    return;
  ConfigureGlobalList(GlobalList, Mode);
  CurrentMode = Mode;
  CurrentModeValid = true;
}

void TSegmentFactory::UpdateCurves() {
  // An identifier that matches no registered type is replaced by Sine and written back, so the
  // data names the law actually used.
  const TCurveType2* Fallback = GetCurveType("Sine");
  for (const auto& Segment : SegmentList) {
    TSegmentData& Data = Segment->GetSegmentData();
    const TCurveType2* Type = GetCurveType(Data.GetCurveTypeIdentifier());
    if (Type == nullptr) {
      Type = Fallback;
      Data.SetCurveTypeIdentifier(Type->GetIdentifier());
    }
    // A law of the right type is kept, so UpdateCurve can compare its old solution with the new
    // one. SetCurve also marks the rows stale.
    if (Segment->GetCurve() == nullptr || !Type->IsClassOf(*Segment->GetCurve()))
      Segment->SetCurve(Type->CreateCurve());
  }
}

void TSegmentFactory::UpdateSegmentChain() {
  // Each segment starts at the position, time and velocity at which the previous one ended.
  // Example: a first segment of stroke 20, 0.5 s and 50 samples makes the next one start at
  // position start + 20, time 0.5 and offset 50.
  double Position = CurveStartPosition();
  double Time = 0;
  double Velocity = 0;
  std::int32_t Offset = 0;
  for (int i = 0; i < GetSegmentCount(); ++i) {
    TSegment& Segment = *SegmentList[static_cast<size_t>(i)];
    Segment.Setup(i, Offset);
    TSegmentData& Data = Segment.GetSegmentData();
    Data.SetSegmentIndex(i);
    Data.SetStartTime(Time);
    Data.SetStartStroke(Position);
    Data.SetStartVelocity(Velocity);
    // Solving comes after the start values are set and before the end values are read, because a
    // law may write the duration back.
    Segment.UpdateCurve();
    Velocity = Data.GetEndVelocity();
    Position += Data.GetDeltaStroke();
    Time += Data.GetDeltaTime();
    Offset += Data.GetSampleCount();
  }
  FSampleCount = Offset;
  FCycleTime = Time;
  // Storage is sized only after every law is solved, once each sample count is final.
  for (const auto& Segment : SegmentList)
    Segment->PrepareStorage();
}

bool TSegmentFactory::InputsUnchanged() {
  // Results can be kept only for the design's own network with caches on. A segment from any other
  // source disables the comparison.
  bool DesignNetwork = FGlobData != nullptr && FSampleCachesEnabled;
  bool KinematicsChanged = false;
  for (const auto& Segment : SegmentList) {
    DesignNetwork = DesignNetwork && Segment->GetNetworkSource() == FGlobData;
    if (!DesignNetwork)
      break;
    // Filling the rows updates each segment's change flag, which is read straight after.
    Segment->FillKinematics();
    KinematicsChanged = KinematicsChanged || Segment->GetKinematicsChanged();
  }
  if (!DesignNetwork) {
    FLastInputsValid = false;
    return false;
  }
  FNewInputs.Clear();
  AddInputs(FNewInputs);
  // Results are kept only when the last update completed, no kinematic row changed, and the added
  // inputs equal those recorded.
  if (FLastInputsValid && !KinematicsChanged && FNewInputs == FLastInputs)
    return true;
  // The results stand for these inputs only once the update completes.
  std::swap(FLastInputs, FNewInputs);
  FLastInputsValid = false;
  return false;
}

void TSegmentFactory::UpdateFunctions() {
  if (SegmentList.empty())
    return;
  const TSegment& First = *SegmentList.front();
  // Functions are updated in index order, with every pass of one function run across all segments
  // before the next function starts. The pass count comes from the first segment and is applied to
  // every segment.
  for (int Index = 0; Index < First.GetFunctionCount(); ++Index) {
    const int Passes = First.GetFunction(Index).GetUpdatePassCount();
    for (int Pass = 1; Pass <= Passes; ++Pass) {
      for (const auto& Segment : SegmentList)
        Segment->UpdateFunction(Index, Pass);
    }
  }
}

bool TSegmentFactory::HasStrokeFunction() const {
  // A stroke function exists when the first segment has more functions than idxStroke.
  return !SegmentList.empty() && SegmentList.front()->GetFunctionCount() > idxStroke;
}

TSegmentFactory::TStrokeRange TSegmentFactory::CycleStrokeRange() const {
  TStrokeRange Range;
  bool First = true;
  for (const auto& Segment : SegmentList) {
    const TSegmentFunction& Stroke = Segment->GetFunction(idxStroke);
    const std::int32_t N = Segment->GetSegmentData().GetSampleCount();
    // Samples 0..N are included, so a boundary sample is read in both segments it belongs to,
    // which leaves the min and max unchanged.
    for (std::int32_t i = 0; i <= N; ++i) {
      const double V = Stroke.GetValue(i);
      // The first sample seeds both ends of the range.
      if (First || V < Range.Min)
        Range.Min = V;
      if (First || V > Range.Max)
        Range.Max = V;
      First = false;
    }
  }
  return Range;
}

void TSegmentFactory::UpdateWarnFlags() {
  for (int i = 0; i < GetSegmentCount(); ++i)
    SegmentList[static_cast<size_t>(i)]->SetWarnFlags(SegmentWarnFlags(i));
  // The cycle must return to where it started, or it cannot repeat.
  const int Count = GetSegmentCount();
  if (GetMode() == gmodLinear && Count >= 2) {
    const TSegmentData& First = SegmentList.front()->GetSegmentData();
    const TSegmentData& Last = SegmentList.back()->GetSegmentData();
    const double End = Last.GetStartStroke() + Last.GetDeltaStroke();
    // Only in linear mode with at least two segments, an end more than 1e-4 from the start adds
    // wfEndPos to the last segment alone.
    if (std::abs(End - First.GetStartStroke()) > 1e-4) {
      TWarnFlagSet Flags = SegmentList.back()->GetWarnFlags();
      Flags.Include(TWarnFlag::wfEndPos);
      SegmentList.back()->SetWarnFlags(Flags);
    }
  }
}

TWarnFlagSet TSegmentFactory::SegmentWarnFlags(int ASegmentIndex) const {
  const TSegment& Segment = *SegmentList[static_cast<size_t>(ASegmentIndex)];
  const TSegmentData& Data = Segment.GetSegmentData();
  TWarnFlagSet Flags;
  const auto Check = [&](TWarnFlag AFlag, bool AFails) {
    if (AFails)
      Flags.Include(AFlag);
  };
  // A segment with fewer functions than the global list skips the limit checks but still gets the
  // drive and constraint checks below.
  if (Segment.GetFunctionCount() >= GlobalFunctionCount) {
    Check(TWarnFlag::wfStroke,
          HasLinearMotor() &&
              !Segment.IsValueInLimits(idxStroke, idxNegMaxStroke, idxPosMaxStroke));
    const auto [ForceInside, AccelInside] = Segment.IsValueInForceAndAccelLimits(
        idxMotorForce, idxLowerForceLimit, idxUpperForceLimit, idxStandstillAcceleration,
        idxAccelerationPeakLowerLimit);
    Check(TWarnFlag::wfForce, !ForceInside);
    Check(TWarnFlag::wfAcceleration, !AccelInside);
    Check(TWarnFlag::wfTemp1,
          !Segment.IsValueInLimits(idxOverloadTemperature, -1, idxOverloadTemperatureLimit));
    Check(TWarnFlag::wfTemp2,
          !Segment.IsValueInLimits(idxMotorTemperature, -1, idxMotorTemperatureLimit));
    // Brake power is held to the zero function only when regeneration cannot be dissipated.
    Check(TWarnFlag::wfRegeneration,
          !CanDissipateRegeneration() && !Segment.IsValueInLimits(idxLinkBrakePower, -1, idxZero));
    // Mechanical speed and acceleration limits of exactly 0 mean no limit.
    Check(TWarnFlag::wfVelocity,
          !Segment.IsValueInLimitsCondZero(idxVelocity, idxLowerSpeedMechLimit,
                                           idxUpperSpeedMechLimit, true));
    Check(TWarnFlag::wfAccelMech,
          !Segment.IsValueInLimitsCondZero(idxAcceleration, idxLowerAccelMechLimit,
                                           idxUpperAccelMechLimit, true));
  }
  // An unknown curve type gets no drive check.
  if (const TCurveType2* Type = GetCurveType(Data.GetCurveTypeIdentifier()))
    Check(TWarnFlag::wfDrive, !DriveSupportsCurve(Type->GetCurveId()));
  if (Data.GetEndVelocity() != 0) {
    // Only a law that accepts a start velocity can take over a moving axis.
    const bool IsLast = ASegmentIndex == GetSegmentCount() - 1;
    const TCurve* Next =
        IsLast ? nullptr : SegmentList[static_cast<size_t>(ASegmentIndex) + 1]->GetCurve();
    // When the axis still moves at the segment's end, the flag is set for the last segment, for a
    // next segment without a law, and for a next law that does not accept a start velocity.
    Check(TWarnFlag::wfConstraints, IsLast || Next == nullptr || !Next->SupportsStartVelocity());
  }
  return Flags;
}

} // namespace strovia
