/*
 * Keeps one TValidateObject per numeric edit field, in the order of Add, and finds a field's
 * validator by comparing the field's address in a linear search. Validate reads the field's text
 * through the unit system FConv, then stores the converted value and the state on the validator.
 * ValidateAll, GetFailed and InputAbort walk the whole list, while the other methods work on one
 * field. States are only refreshed by Validate, SetValue, SetOk and InputAbort, so ValidateAll
 * must run before GetFailed if the states are to match the texts. Modified flags are kept apart
 * from the states.
 */
#include "analysis/validatemanager.h"

#include "data/convertdatafactory.h"

#include <algorithm>

namespace strovia {

TValidateManager::TValidateManager(const TConvertDataFactory& AConv) : FConv(AConv) {}

void TValidateManager::Add(IEditField& Src, const std::string& ACaption, int UnitId, double Min,
                           bool IncludeMin, double Max, bool IncludeMax) {
  // Two validators for one field would let Validate and GetFailed disagree.
  if (FindObject(Src) != nullptr) {
    // Delegating means a repeated Add with an empty caption keeps the caption the field already
    // had.
    ChangeValidator(Src, ACaption, UnitId, Min, IncludeMin, Max, IncludeMax);
    return;
  }
  ValidateList.push_back(
      std::make_unique<TValidateObject>(Src, ACaption, UnitId, Min, IncludeMin, Max, IncludeMax));
}

void TValidateManager::ChangeValidator(IEditField& Src, const std::string& ACaption, int UnitId,
                                       double Min, bool IncludeMin, double Max, bool IncludeMax) {
  TValidateObject* Object = FindObject(Src);
  if (Object == nullptr)
    return;
  if (!ACaption.empty())
    Object->SetCaption(ACaption);
  // The stored ConvertedValue and state are left as they are; the new unit and range only count
  // from the next Validate.
  Object->SetUnitIndex(UnitId);
  Object->MinValue = Min;
  Object->MinLimitIncluded = IncludeMin;
  Object->MaxValue = Max;
  Object->MaxLimitIncluded = IncludeMax;
}

TValidateState TValidateManager::Validate(IEditField& AEdit) {
  TValidateObject* Object = FindObject(AEdit);
  if (Object == nullptr)
    return vsNew;
  bool ConvOk = false;
  // ConvOk reports whether the text could be read in the unit of this validator.
  const double Value = FConv.SafeToFloat(Object->GetUnitIndex(), AEdit.GetText(), ConvOk);
  if (!ConvOk) {
    // ConvertedValue is not touched here, so GetValue still returns the last number that could be
    // read.
    Object->SetState(vsNotANumber);
    return vsNotANumber;
  }
  Object->ConvertedValue = Value;
  // Limits are inclusive or exclusive per side: with MinValue 0 excluded and MaxValue 10 included,
  // 0 gives vsTooLow, 10 gives vsValid and 10.5 gives vsTooHigh.
  Object->SetState(Object->CheckRange(Value));
  return Object->GetState();
}

void TValidateManager::ValidateAll() {
  // Each validator reads its own field's current text, in insertion order.
  for (const auto& Object : ValidateList)
    Validate(Object->GetSrcEdit());
}

void TValidateManager::SetValue(IEditField& AEdit, double AValue) {
  if (TValidateObject* Object = FindObject(AEdit)) {
    Object->ConvertedValue = AValue;
    // vsValueSet is not a failure, so GetFailed skips this field, and the field's text stays as it
    // is until GetStr writes it.
    Object->SetState(vsValueSet);
  }
}

double TValidateManager::GetValue(IEditField& AEdit, bool ClearModifiedFlag) {
  TValidateObject* Object = FindObject(AEdit);
  if (Object == nullptr)
    return 0.0;
  // A caller can acknowledge a change while it reads the value.
  if (ClearModifiedFlag)
    Object->SetModified(false);
  return Object->ConvertedValue;
}

std::string TValidateManager::GetStr(IEditField& AEdit) {
  const TValidateObject* Object = FindObject(AEdit);
  if (Object == nullptr)
    return std::string();
  // The field then shows the formatted value instead of what was typed.
  const std::string Text = FConv.ToDefaultStr(Object->GetUnitIndex(), Object->ConvertedValue);
  AEdit.SetText(Text);
  return Text;
}

std::string TValidateManager::SetValueAndGetStr(IEditField& AEdit, double AValue) {
  SetValue(AEdit, AValue);
  return GetStr(AEdit);
}

bool TValidateManager::GetFailed(IEditField*& AEdit, TValidateState& Cause) const {
  auto It = ValidateList.begin();
  // Suppose the list holds A, B and C, and B and C fail. Null gives B, then B gives C, then C
  // gives false. A field that is not in the list leaves It at the start.
  if (AEdit != nullptr) {
    const auto Current = std::find_if(ValidateList.begin(), ValidateList.end(),
                                      [AEdit](const auto& O) { return &O->GetSrcEdit() == AEdit; });
    if (Current != ValidateList.end())
      It = std::next(Current);
  }
  for (; It != ValidateList.end(); ++It) {
    if (IsValidateFailure((*It)->GetState())) {
      AEdit = &(*It)->GetSrcEdit();
      Cause = (*It)->GetState();
      return true;
    }
  }
  AEdit = nullptr;
  Cause = vsValid;
  return false;
}

bool TValidateManager::GetModified(IEditField& AEdit) const {
  const TValidateObject* Object = FindObject(AEdit);
  return Object != nullptr && Object->GetModified();
}

void TValidateManager::SetModified(IEditField& AEdit) {
  if (TValidateObject* Object = FindObject(AEdit))
    Object->SetModified(true);
}

// Only the modified flags are checked; failing states do not count.
bool TValidateManager::IsModified() const {
  return std::any_of(ValidateList.begin(), ValidateList.end(),
                     [](const auto& O) { return O->GetModified(); });
}

void TValidateManager::ClearModified() {
  for (const auto& Object : ValidateList)
    Object->SetModified(false);
}

void TValidateManager::SetOk(IEditField& AEdit) {
  if (TValidateObject* Object = FindObject(AEdit))
    Object->SetState(vsValid);
}

void TValidateManager::InputAbort() {
  for (const auto& Object : ValidateList) {
    // Reset to vsValid, not vsNew. ConvertedValue keeps whatever it last held.
    Object->SetState(vsValid);
    Object->SetModified(false);
  }
}

const TValidateObject* TValidateManager::Find(const IEditField& AEdit) const {
  return FindObject(AEdit);
}

// Returns a non-const pointer from a const method, since the vector holds unique_ptrs whose
// targets are not const.
TValidateObject* TValidateManager::FindObject(const IEditField& AEdit) const {
  const auto It = std::find_if(ValidateList.begin(), ValidateList.end(),
                               [&AEdit](const auto& O) { return &O->GetSrcEdit() == &AEdit; });
  return It != ValidateList.end() ? It->get() : nullptr;
}

} // namespace strovia
