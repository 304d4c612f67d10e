#pragma once

#include "data/motorenums.h"
#include "data/springtype.h"

#include <array>
#include <string>
#include <vector>

namespace strovia {

// The numeric edits of the segment editor, in the order their problems are
// listed.
enum TSegEditField : int {
  sefDuration,
  sefStroke,
  sefSpeed,        // Par3
  sefAcceleration, // Par1
  sefDeceleration, // Par2
  sefPar4,
  sefMass,
  sefForce,
  sefDryFriction,
  sefViscousFriction,
  sefSpringPosition,
  sefSpringForce,
  sefSpringConstant,
  sefCount
};

// How the editor presents one curve law: which edits take input, whether the
// fourth parameter is shown and its range, unit and title, and whether the
// "Data..." button is offered.
struct TSegEditDlgSetup {
  bool EnableTime = false;
  bool EnableStroke = false;
  bool EnableVel = false;
  bool EnableAcc = false;
  bool EnableDec = false;
  bool EnableP4 = false;
  bool ShowP4 = false;
  double P4MinVal = 0;
  bool P4InclMin = true;
  double P4MaxVal = 0;
  bool P4InclMax = true;
  std::array<int, 2> P4Unit{}; // unit id, linear then rotary
  std::string P4Title;
  bool ShowBt = false;
};

// One entry of the law list: the registry identifier and its setup.
struct TSegEditLaw {
  std::string Identifier;
  TSegEditDlgSetup Setup;
};

// The eight laws in list order.
const std::vector<TSegEditLaw>& GetSegEditLaws();

// Caption, unit and range of one edit's validator.
struct TSegEditValidator {
  std::string Caption;
  int UnitId = 0;
  double Min = 0;
  bool IncludeMin = true;
  double Max = 0;
  bool IncludeMax = true;
};

// The validator of AField for a law's setup, the design mode and the spring
// type chosen in the editor (which bounds the spring's reference force).
TSegEditValidator GetSegEditValidator(TSegEditField AField, const TSegEditDlgSetup& ASetup,
                                      TGlobalMode AMode, TSpringType ASpringType);

// Whether the edit takes input under the setup; the others show what the law
// computes or the stored value. The load edits always take input.
bool IsSegEditFieldEnabled(TSegEditField AField, const TSegEditDlgSetup& ASetup);

// Display caption of a spring type: "None", "Standard", "Single-Sided
// Positive", "Single-Sided Negative".
const std::string& GetSpringTypeCaption(TSpringType AType);

// Label of the mass and force edits for the mode.
std::string GetSegEditMassLabel(TGlobalMode AMode);
std::string GetSegEditForceLabel(TGlobalMode AMode);

} // namespace strovia
