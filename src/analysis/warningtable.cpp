/*
 * Builds the message table from a static array of rows plus one cooling message appended last. A
 * row is raised either by a warning flag in the union of the segments' flags or by a predicate of
 * the source. An optional mode condition limits it to linear or rotary mode, and a row with a
 * diagram gets a graph action as its double-click. Every check, condition and getter captures
 * ASource by reference and reads it on each Update, so ASource must outlive the list. The row
 * order is the table order that TWarningDisplay evaluates and lists.
 */
#include "analysis/warningtable.h"

#include <string>

namespace strovia {
namespace {

// Fills the diagram values a row leaves out. It is passed on to TGraphAction as it stands.
constexpr int None = -1;

// Both produces no condition, and so counts as true.
enum class TModeCondition { Both, Linear, Rotary };

// One row of the message table: what raises it (a flag or a predicate of
// the design), its texts, and the diagram of a double click.
struct TWarningRow {
  TWarningType Type;
  TModeCondition Mode;
  bool ByFlag;
  TWarnFlag Flag;
  // A member-function pointer into IWarningSource. It is null for flag rows.
  bool (IWarningSource::*Predicate)() const;
  const char* Caption;
  const char* Hint;
  // Decides whether a double-click action is built.
  bool HasDiagram;
  int Y, Y2, Y3;
};

// Flag rows always get a diagram and no predicate.
constexpr TWarningRow Flag(TWarningType AType, TModeCondition AMode, TWarnFlag AFlag,
                           const char* ACaption, const char* AHint, int AY, int AY2 = None,
                           int AY3 = None) {
  return {AType, AMode, true, AFlag, nullptr, ACaption, AHint, true, AY, AY2, AY3};
}

// Predicate rows get no diagram. The "Thermal Load 2nd Motor" row is written out in full because
// it pairs a predicate with a diagram, which neither helper builds.
constexpr TWarningRow Pred(TWarningType AType, TModeCondition AMode,
                           bool (IWarningSource::*APredicate)() const, const char* ACaption,
                           const char* AHint) {
  // The flag slot is filled with wfStroke only to complete the row; it is ignored because ByFlag
  // is false.
  return {AType, AMode, false, TWarnFlag::wfStroke, APredicate, ACaption, AHint, false,
          None,  None,  None};
}

constexpr auto Both = TModeCondition::Both;
constexpr auto Linear = TModeCondition::Linear;
constexpr auto Rotary = TModeCondition::Rotary;

// Every row but the last (whose texts come from the cooling variant).
const TWarningRow WarningRows[] = {
    Flag(wtError, Linear, TWarnFlag::wfStroke, "S - Stroke",
         "The stroke limit of the motor is exeeded", 1, 26, 28),
    Flag(wtError, Both, TWarnFlag::wfConstraints, "J - Speed Jump",
         "The speed is jumping at segment borders", 2),
    Flag(wtError, Linear, TWarnFlag::wfEndPos, "E - End Position",
         "The end position is not equal the start position", 1),
    Pred(wtError, Both, &IWarningSource::IsDriveNotSupported, "Motor Support",
         "This motor type is not supported by the drive"),
    Flag(wtWarning, Rotary, TWarnFlag::wfVelocity, "V - Velocity",
         "The velocity limit of the motor is exeeded", 2, 60, 59),
    Flag(wtWarning, Linear, TWarnFlag::wfForce, "F - Force",
         "The force limit of the motor is exeeded", 25, 45, 44),
    Flag(wtWarning, Rotary, TWarnFlag::wfForce, "F - Torque",
         "The torque limit of the motor is exeeded", 25, 45, 44),
    Flag(wtWarning, Both, TWarnFlag::wfTemp1, "O - Short Time Overload",
         "The short time overload protection limit is exeeded", 49, 53, 55),
    Flag(wtWarning, Both, TWarnFlag::wfTemp2, "T - Thermal Load",
         "The thermal load limit of the motor is exeeded", 52, 53, 55),
    {wtWarning, Both, false, TWarnFlag::wfStroke, &IWarningSource::ExtMotorTemperatureWarning,
     "Thermal Load 2nd Motor", "The thermal load limit of the 2nd motor is exeeded", true, 52, 53,
     55},
    Flag(wtWarning, Both, TWarnFlag::wfRegeneration, "R - Regeneration",
         "An external braking resistor is necessary", 37, None, 55),
    Flag(wtWarning, Linear, TWarnFlag::wfAcceleration, "Ar - Acceleration Reserve",
         "The ratio of the motor peak force and the moving mass under-runs the limit of 10N/kg", 57,
         None, 58),
    Flag(wtWarning, Rotary, TWarnFlag::wfAcceleration, "Ar - Acceleration Reserve",
         "The ratio of the motor peak torque and the moment of inertia under-runs the limit of "
         "0.1Nm/(kg*cm2)",
         57, None, 58),
    Flag(wtHint, Both, TWarnFlag::wfAccelMech, "A - Acceleration",
         "The peak acceleration of the motion may influence the typical lifetime of "
         "motor/module integrated ball bearings",
         3, 62, 61),
    Pred(wtHint, Linear, &IWarningSource::HasExtAndIntLevitor, "External and internal Levitor",
         "An external Levitor is defined although the module contains an internal Levitor"),
    Pred(wtHint, Linear, &IWarningSource::WarnIntLvtNotCompensatingGravity,
         "Internal Levitor direction", "Internal Levitor force is not compensating gravity"),
    Pred(wtHint, Both, &IWarningSource::IsExtPowerUndefined, "Power Dissipation 2nd Motor",
         "Power dissipation value of 2nd motor is not defined"),
    Pred(wtHint, Both, &IWarningSource::WarnDriveCurrentCapability,
         "Limited drive current capability", "Drive has limited current capability for this motor"),
};

// GetMode is read at every Update, so switching the mode changes which rows can become active.
std::function<bool()> ModeCondition(const IWarningSource& ASource, TModeCondition AMode) {
  switch (AMode) {
  case TModeCondition::Linear:
    return [&ASource] { return ASource.GetMode() == gmodLinear; };
  case TModeCondition::Rotary:
    return [&ASource] { return ASource.GetMode() == gmodRotary; };
  case TModeCondition::Both:
    break;
  }
  return {};
}

} // namespace

std::vector<std::unique_ptr<TWarningConfig>>
CreateWarningConfigList(const IWarningSource& ASource, const TSetViewFct& ASetViewFct) {
  std::vector<std::unique_ptr<TWarningConfig>> List;
  // Rows sharing a flag, such as wfForce under Linear and under Rotary, can never be active
  // together, since GetMode equals only one of the two modes.
  for (const TWarningRow& Row : WarningRows) {
    std::unique_ptr<TCheckAction> Check;
    // The flags are read at each check, not copied now.
    if (Row.ByFlag)
      Check = std::make_unique<TCheckWarnFlag>(Row.Flag,
                                               [&ASource] { return ASource.GetTotalWarnFlags(); });
    else
      Check = std::make_unique<TCheckBoolMethod>(
          [&ASource, Predicate = Row.Predicate] { return (ASource.*Predicate)(); });
    std::unique_ptr<TListAction> Action;
    if (Row.HasDiagram)
      Action = std::make_unique<TGraphAction>(TimeFunctionId, Row.Y, Row.Y2, Row.Y3, ASetViewFct);
    List.push_back(std::make_unique<TWarningConfig>(
        Row.Type, std::make_unique<TConstStringGetter>(Row.Caption),
        std::make_unique<TConstStringGetter>(Row.Hint), std::move(Check),
        ModeCondition(ASource, Row.Mode), std::move(Action)));
  }
  // The cooling message has no mode condition and no double-click action. Both its caption and its
  // hint come from the source every time they are asked for.
  List.push_back(std::make_unique<TWarningConfig>(
      wtHint,
      std::make_unique<TMethodStringGetter>([&ASource] { return ASource.WarnGetCoolingNote(); }),
      std::make_unique<TMethodStringGetter>([&ASource] { return ASource.WarnGetCoolingHint(); }),
      std::make_unique<TCheckBoolMethod>([&ASource] { return ASource.WarnHasCoolingNote(); })));
  return List;
}

} // namespace strovia
