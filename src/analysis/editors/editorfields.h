#pragma once

#include "analysis/editfield.h"
#include "analysis/validatemanager.h"
#include "analysis/validateproblems.h"

#include <string>
#include <vector>

namespace strovia {

class TConvertDataFactory;

// The text of one numeric edit of a dialog form, with what the widget shows
// of it. The form writes Text when it fills a field; the widget writes it as
// the user types.
class TEditorField : public IEditField {
public:
  std::string GetText() const override { return Text; }
  void SetText(const std::string& AText) override { Text = AText; }

  std::string Text;
  bool Enabled = true;
  bool Visible = true;
  // Shown in the error colour: the last validation of the field failed.
  bool Failed = false;

private:
  friend class TEditorFieldSet;
  // What the form last wrote and the exact value behind it: a field the user
  // has not touched keeps that value instead of the rounded text it shows.
  std::string FProgramText;
  double FProgramValue = 0;
  bool FHasProgramValue = false;
};

// The numeric edits of one dialog form, addressed by the form's own field
// numbers 0..Count-1, and their validators (added in field order, so the
// problem list follows it).
class TEditorFieldSet {
public:
  TEditorFieldSet(const TConvertDataFactory& AUnits, int ACount);
  TEditorFieldSet(const TEditorFieldSet&) = delete;
  TEditorFieldSet& operator=(const TEditorFieldSet&) = delete;

  TEditorField& Field(int AId) { return FFields[static_cast<std::size_t>(AId)]; }
  const TEditorField& Field(int AId) const { return FFields[static_cast<std::size_t>(AId)]; }
  int GetCount() const { return static_cast<int>(FFields.size()); }
  // The field number of an edit of this set, -1 for another one.
  int IdOf(const IEditField* AEdit) const;

  // Adds or re-ranges the validator of a field; an empty caption keeps the
  // caption it had.
  void SetValidator(int AId, const std::string& ACaption, int AUnitId, double AMin,
                    bool AIncludeMin, double AMax, bool AIncludeMax);
  const TValidateObject& GetValidator(int AId) const;

  // The program's value, written as display-unit text.
  void SetValue(int AId, double AValue);
  // The value the last validation or SetValue left (SI).
  double GetValue(int AId);
  // The user's text.
  void SetText(int AId, const std::string& AText);

  // Reads the field: a text the user has not changed since the program wrote
  // it keeps the exact value behind it; any other text is parsed in the
  // field's unit. Either way the range is checked.
  TValidateState Validate(int AId);
  void ValidateAll();
  bool IsFailed(int AId) const;
  bool AnyFailed() const;
  // Error lines of the failing fields, in field order, as (field, text).
  struct TProblem {
    int FieldId;
    std::string Text;
  };
  std::vector<TProblem> GetProblems() const;
  // Marks a field valid without reading it (a hidden field that must not
  // block the form).
  void SetOk(int AId);
  // Every field valid and unmodified, as when the dialog is cancelled.
  void InputAbort();

  TValidateManager& GetManager() { return FManager; }

private:
  TValidateObject& Object(int AId);

  std::vector<TEditorField> FFields;
  TValidateManager FManager;
};

} // namespace strovia
