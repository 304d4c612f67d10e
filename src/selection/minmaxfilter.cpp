/*
 * Implements a range filter on one numeric value per object. The engine scans every object to find
 * the value range, sizes and fills a per-row value cache, then classifies each object as below,
 * inside or above the limits for checking and counting. A scan resets the limits to the full range
 * and recomputes the enabled flag from whether either side is limited. The limit setters and Reset
 * change state inside the owner's Modify, and dictionary storage writes only the limited sides
 * under the filter's ident.
 */
#include "selection/minmaxfilter.h"

#include "script/sldictionary.h"
#include "selection/filtermodelmanager.h"

#include <cmath>
#include <limits>

namespace strovia {

namespace {
const char* const MinKey = "Min";
const char* const MaxKey = "Max";
} // namespace

TMinMaxFilter::TMinMaxFilter(TFilterModelManager& AOwner, TFilterIndex AIndex, std::string ACaption,
                             std::string AIdent, TObjToVal AObjToVal, TValToStr AValToStr,
                             TStrToVal AStrToVal, double AResolution)
    : TFilterModel(AOwner, AIndex, std::move(ACaption), std::move(AIdent)),
      FResolution(AResolution), FObjToVal(std::move(AObjToVal)), FValToStr(std::move(AValToStr)),
      FStrToVal(std::move(AStrToVal)) {}

bool TMinMaxFilter::BeginScan() {
  FMinValue = std::numeric_limits<double>::max();
  // The lowest double, not the smallest positive one, so that a table of
  // negative values gets its true maximum.
  FMaxValue = std::numeric_limits<double>::lowest();
  FScannedAny = false;
  FRowValue.clear();
  return true;
}

void TMinMaxFilter::ScanObject(const TFilterObject& AObject) {
  const double Value = FObjToVal(AObject.GetItem());
  // NaN values neither widen the range nor count as scanned.
  if (std::isnan(Value))
    return;
  FScannedAny = true;
  if (Value < FMinValue)
    FMinValue = Value;
  if (Value > FMaxValue)
    FMaxValue = Value;
}

void TMinMaxFilter::EndScan() {
  if (!FScannedAny) {
    // Without values the range is empty rather than inverted.
    FMinValue = 0.0;
    FMaxValue = 0.0;
  }
  FMinLimit = FMinValue;
  FMaxLimit = FMaxValue;
  UpdateEnabled();
}

void TMinMaxFilter::Configure() {
  // resize keeps existing cached values; new rows hold 0 until ConfigureObject fills them.
  FRowValue.resize(static_cast<std::size_t>(GetOwner().GetObjectCount()), 0.0);
}

void TMinMaxFilter::ConfigureObject(const TFilterObject& AObject) {
  const auto Row = static_cast<std::size_t>(AObject.GetIndex());
  // An index past the cache is not stored; RowValue then reads the object directly.
  if (Row < FRowValue.size())
    FRowValue[Row] = FObjToVal(AObject.GetItem());
}

double TMinMaxFilter::RowValue(const TFilterObject& AObject) const {
  const auto Row = static_cast<std::size_t>(AObject.GetIndex());
  // An object added after the last configuration is read directly.
  return Row < FRowValue.size() ? FRowValue[Row] : FObjToVal(AObject.GetItem());
}

int TMinMaxFilter::Classify(double AValue) const {
  // Limits are widened by one resolution step. With limits 10..20 and resolution 0.5, a value of
  // 9.6 matches and 9.4 is smaller. A NaN value fails both comparisons and classes as a match.
  if (FMinLimit - AValue > FResolution)
    return -1;
  if (AValue - FMaxLimit > FResolution)
    return 1;
  return 0;
}

bool TMinMaxFilter::Check(const TFilterObject& AObject) const {
  return Classify(RowValue(AObject)) == 0;
}

void TMinMaxFilter::CheckObjects(std::span<TFilterObject* const> AObjects, std::uint64_t ABit,
                                 std::span<std::uint64_t> AFailed) const {
  for (std::size_t I = 0; I < AObjects.size(); ++I) {
    // AFailed runs parallel to AObjects; bits are only set here, never cleared.
    if (Classify(RowValue(*AObjects[I])) != 0)
      AFailed[I] |= ABit;
  }
}

// The counts only ever grow, so ResetCounts must come before each counting pass.
void TMinMaxFilter::CountObject(const TFilterObject& AObject) {
  const int Class = Classify(RowValue(AObject));
  if (Class < 0)
    ++FSmallerCount;
  else if (Class > 0)
    ++FGreaterCount;
  else
    ++FMatchCount;
}

void TMinMaxFilter::ResetCounts() {
  FSmallerCount = 0;
  FMatchCount = 0;
  FGreaterCount = 0;
}

void TMinMaxFilter::UpdateEnabled() {
  SetEnabled(IsMinLimited() || IsMaxLimited());
}

void TMinMaxFilter::SetMinLimit(double AValue) {
  if (std::isnan(AValue))
    return;
  GetOwner().Modify([this, AValue] {
    // A minimum above the maximum is capped at it: with a max of 20, SetMinLimit(25) gives 20. NaN
    // was already rejected before Modify.
    FMinLimit = AValue > FMaxLimit ? FMaxLimit : AValue;
    UpdateEnabled();
  });
}

void TMinMaxFilter::SetMaxLimit(double AValue) {
  if (std::isnan(AValue))
    return;
  GetOwner().Modify([this, AValue] {
    FMaxLimit = AValue < FMinLimit ? FMinLimit : AValue;
    UpdateEnabled();
  });
}

void TMinMaxFilter::Reset(bool) {
  GetOwner().Modify([this] {
    FMinLimit = FMinValue;
    FMaxLimit = FMaxValue;
    UpdateEnabled();
  });
}

void TMinMaxFilter::WriteToDict(TSLDictionary& ADict) const {
  // A disabled filter writes nothing. An enabled one writes a sub-dictionary holding only its
  // limited sides.
  if (!IsEnabled())
    return;
  const auto Limits = MakeRef<TSLDictionary>();
  if (IsMinLimited())
    Limits->SetFloatWithName(MinKey, FMinLimit);
  if (IsMaxLimited())
    Limits->SetFloatWithName(MaxKey, FMaxLimit);
  ADict.AddObject(GetIdent(), Limits.Get());
}

void TMinMaxFilter::ReadFromDict(const TSLDictionary& ADict) {
  if (!ADict.NameExists(GetIdent()))
    return;
  const TSLDictionary& Limits = *CheckedCast<TSLDictionary>(ADict.GetObjWithName(GetIdent()));
  // Both values are read before either is applied, so a bad one changes
  // nothing.
  const bool HasMin = Limits.NameExists(MinKey);
  const bool HasMax = Limits.NameExists(MaxKey);
  const double Min = HasMin ? Limits.GetFloatWithName(MinKey) : 0.0;
  const double Max = HasMax ? Limits.GetFloatWithName(MaxKey) : 0.0;
  // The minimum is applied first, so the maximum is clamped against the new minimum. Stored 30..40
  // over a current max of 20 caps the minimum at 20, then sets the maximum to 40, giving 20..40. A
  // side with no key is left unchanged.
  GetOwner().Modify([&] {
    if (HasMin)
      SetMinLimit(Min);
    if (HasMax)
      SetMaxLimit(Max);
  });
}

} // namespace strovia
