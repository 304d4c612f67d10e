#pragma once

#include "analysis/editfield.h"
#include "analysis/validateobject.h"

#include <memory>
#include <string>
#include <vector>

namespace strovia {

class TConvertDataFactory;

// The validators of one dialog, in the order they were added. Fields are
// identified by address; for a field without a validator the getters give 0
// and the setters do nothing.
class TValidateManager {
public:
  // AConv is the unit system the fields' texts are read and written with;
  // it must outlive the manager.
  explicit TValidateManager(const TConvertDataFactory& AConv);
  TValidateManager(const TValidateManager&) = delete;
  TValidateManager& operator=(const TValidateManager&) = delete;

  // Adds a validator for Src; a field that already has one keeps it and
  // takes the new caption, unit and range.
  void Add(IEditField& Src, const std::string& ACaption, int UnitId, double Min, bool IncludeMin,
           double Max, bool IncludeMax);
  // New unit and range for Src's validator; an empty caption keeps the old
  // one.
  void ChangeValidator(IEditField& Src, const std::string& ACaption, int UnitId, double Min,
                       bool IncludeMin, double Max, bool IncludeMax);

  // Reads the field's text in the validator's unit and checks the range. A
  // text that is no number gives vsNotANumber and keeps the last value; a
  // value out of range is stored all the same. vsNew for a field without a
  // validator.
  TValidateState Validate(IEditField& AEdit);
  void ValidateAll();

  // The program sets the value; the state becomes vsValueSet.
  void SetValue(IEditField& AEdit, double AValue);
  double GetValue(IEditField& AEdit, bool ClearModifiedFlag = false);
  // Writes the value as display-unit text into the field and returns it.
  std::string GetStr(IEditField& AEdit);
  std::string SetValueAndGetStr(IEditField& AEdit, double AValue);

  // The next failing validator after AEdit (from the first for none, or for
  // a field without a validator): true with AEdit and Cause set to it; false
  // with AEdit null and Cause vsValid when none is left.
  bool GetFailed(IEditField*& AEdit, TValidateState& Cause) const;

  bool GetModified(IEditField& AEdit) const;
  void SetModified(IEditField& AEdit);
  // Whether any field is marked modified.
  bool IsModified() const;
  void ClearModified();
  // Marks the field valid without reading it.
  void SetOk(IEditField& AEdit);
  // Every validator valid and unmodified, as when a dialog is cancelled.
  void InputAbort();

  // The validator of AEdit, or null.
  const TValidateObject* Find(const IEditField& AEdit) const;
  const std::vector<std::unique_ptr<TValidateObject>>& GetValidateList() const {
    return ValidateList;
  }

private:
  TValidateObject* FindObject(const IEditField& AEdit) const;

  const TConvertDataFactory& FConv;
  std::vector<std::unique_ptr<TValidateObject>> ValidateList;
};

} // namespace strovia
