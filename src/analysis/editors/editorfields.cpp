/*
 * Keeps the numeric edits of one form in a vector and registers each with a single validate
 * manager, which owns the validators and their states. A field's number is its index in the
 * vector, and its validator is found again by the field's address. SetValue records the text and
 * the exact value the program wrote, so Validate can reuse that value while the text is unchanged
 * instead of parsing the rounded text. Failed mirrors the outcome of the last validation for
 * display.
 */
#include "analysis/editors/editorfields.h"

#include "script/error.h"

#include <algorithm>

namespace strovia {

TEditorFieldSet::TEditorFieldSet(const TConvertDataFactory& AUnits, int ACount)
    : FFields(static_cast<std::size_t>(ACount)), FManager(AUnits) {}

// Linear search by address. It only works while element addresses stay put, and no shown method
// resizes FFields after construction.
int TEditorFieldSet::IdOf(const IEditField* AEdit) const {
  for (std::size_t I = 0; I < FFields.size(); ++I)
    if (&FFields[I] == AEdit)
      return static_cast<int>(I);
  return -1;
}

void TEditorFieldSet::SetValidator(int AId, const std::string& ACaption, int AUnitId, double AMin,
                                   bool AIncludeMin, double AMax, bool AIncludeMax) {
  TEditorField& F = Field(AId);
  if (FManager.Find(F) == nullptr)
    FManager.Add(F, ACaption, AUnitId, AMin, AIncludeMin, AMax, AIncludeMax);
  else
    FManager.ChangeValidator(F, ACaption, AUnitId, AMin, AIncludeMin, AMax, AIncludeMax);
}

// Unlike GetValidator, this walks the manager's list to get a non-const object. It throws when
// SetValidator was never called for the field.
TValidateObject& TEditorFieldSet::Object(int AId) {
  const TEditorField& F = Field(AId);
  for (const auto& O : FManager.GetValidateList())
    if (&O->GetSrcEdit() == &F)
      return *O;
  throw EStroviaError("Internal error: edit field without validator");
}

const TValidateObject& TEditorFieldSet::GetValidator(int AId) const {
  const TValidateObject* O = FManager.Find(Field(AId));
  if (O == nullptr)
    throw EStroviaError("Internal error: edit field without validator");
  return *O;
}

// The manager writes the display-unit text into F.Text first, so FProgramText must be copied only
// after this call.
void TEditorFieldSet::SetValue(int AId, double AValue) {
  TEditorField& F = Field(AId);
  FManager.SetValueAndGetStr(F, AValue);
  F.FProgramText = F.Text;
  F.FProgramValue = AValue;
  F.FHasProgramValue = true;
  F.Failed = false;
}

double TEditorFieldSet::GetValue(int AId) {
  return FManager.GetValue(Field(AId), true);
}

void TEditorFieldSet::SetText(int AId, const std::string& AText) {
  Field(AId).Text = AText;
}

TValidateState TEditorFieldSet::Validate(int AId) {
  TEditorField& F = Field(AId);
  TValidateState State;
  // An untouched field keeps the program's exact number. For example, 1.23456 shown rounded as
  // 1.235 is range-checked as 1.23456, not re-parsed.
  if (F.FHasProgramValue && F.Text == F.FProgramText) {
    TValidateObject& O = Object(AId);
    O.ConvertedValue = F.FProgramValue;
    State = O.CheckRange(F.FProgramValue);
    O.SetState(State);
  } else {
    State = FManager.Validate(F);
  }
  F.Failed = IsValidateFailure(State);
  return State;
}

void TEditorFieldSet::ValidateAll() {
  // Fields without a validator are skipped, because Object throws for them.
  for (int I = 0; I < GetCount(); ++I)
    if (FManager.Find(Field(I)) != nullptr)
      Validate(I);
}

bool TEditorFieldSet::IsFailed(int AId) const {
  const TValidateObject* O = FManager.Find(Field(AId));
  return O != nullptr && IsValidateFailure(O->GetState());
}

bool TEditorFieldSet::AnyFailed() const {
  return std::any_of(FManager.GetValidateList().begin(), FManager.GetValidateList().end(),
                     [](const auto& O) { return IsValidateFailure(O->GetState()); });
}

std::vector<TEditorFieldSet::TProblem> TEditorFieldSet::GetProblems() const {
  std::vector<TProblem> Problems;
  for (const TValidateProblem& P : GetValidateProblems(FManager))
    Problems.push_back({IdOf(P.Edit), P.Text});
  return Problems;
}

void TEditorFieldSet::SetOk(int AId) {
  FManager.SetOk(Field(AId));
  Field(AId).Failed = false;
}

// Clears Failed on every field, including those without a validator.
void TEditorFieldSet::InputAbort() {
  FManager.InputAbort();
  for (TEditorField& F : FFields)
    F.Failed = false;
}

} // namespace strovia
