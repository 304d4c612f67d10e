/*
 * Builds a fixed table of captioned sections and rows for a design workspace's global values and
 * keeps each row's display text current. A builder appends sections and rows in order. Each row
 * stores a closure that reads the workspace's design data, segment factory, units or selection
 * when it is called, along with an action (an edit field or a graph) and a group that decides
 * whether the row is shown. TGlobalValuesList builds the table once in its constructor. Update
 * then recomputes visibility from the mode, motor and cooling data, then validity against the
 * motor's stroke band, then each row's text; UpdateSelectedSegmentRows repeats validity and
 * refreshes only the segment rows. GetLines flattens visible sections and, for expanded ones,
 * their visible rows into section/row index pairs, with -1 as the row of a section header.
 */
#include "workspace/globalvalues.h"

#include "data/convertunitid.h"
#include "data/coolingdata.h"
#include "data/elodatamanager.h"
#include "data/globdata.h"
#include "data/moduledata.h"
#include "data/motordata.h"
#include "motion/charvaluetype.h"
#include "motion/functionindex.h"
#include "motion/segmentfactory.h"
#include "script/error.h"
#include "workspace/designworkspace.h"

#include <utility>

namespace strovia {

namespace {

using enum TCharValueType;
using TGroup = TGlobalValueGroup;
using TControl = TSettingsControl;

// Only Kind and Control are set here, so the graph function fields of the returned action keep
// whatever TGlobalValueAction gives them by default.
TGlobalValueAction EditField(TControl AControl) {
  TGlobalValueAction Action;
  Action.Kind = TGlobalValueAction::TKind::EditField;
  Action.Control = AControl;
  return Action;
}

// The X axis is always time. AUpper and ALower name bound functions and stay -1 when not given, as
// in every diagram here except StrokeDiagram.
TGlobalValueAction Diagram(int AFunction, int AUpper = -1, int ALower = -1) {
  TGlobalValueAction Action;
  Action.Kind = TGlobalValueAction::TKind::Graph;
  Action.XFunction = idxTime;
  Action.YFunction = AFunction;
  Action.UpperFunction = AUpper;
  Action.LowerFunction = ALower;
  return Action;
}

// The linear stroke diagram shows the motor's stroke band around it.
const TGlobalValueAction StrokeDiagram = Diagram(idxStroke, idxPosMaxStroke, idxNegMaxStroke);

// Returns null when no motor is chosen, and the NeedsMotor rows test exactly that to return an
// empty text.
const TMotorData* MotorOf(const TGlobData& AGlobData) {
  return AGlobData.GetMotorData();
}

} // namespace

// Fills the sections from the fixed table, in list order.
struct TGlobalValuesBuilder {
  // The row closures capture references to objects this workspace returns (data, units, factory),
  // so those objects must outlive the rows.
  TDesignWorkspace& W;
  // This is the list's own vector, filled in place. Rows go to its last section, so Section must
  // be called before the first Row.
  std::vector<TGlobalValueSection>& Sections;

  // Of these flags, only FExpanded is read elsewhere in this file (by GetLines); the others are
  // stored on the section.
  void Section(const char* ACaption, bool AExpanded = false, bool ANoGlobValues = false,
               bool ANewPrintCol = false) {
    TGlobalValueSection& S = Sections.emplace_back();
    S.FCaption = ACaption;
    S.FExpanded = AExpanded;
    S.FNoGlobValues = ANoGlobValues;
    S.FNewPrintCol = ANewPrintCol;
  }

  // The returned reference is only good until the next row is added to the same section, since
  // emplace_back may reallocate. Callers here use it at once, to set FCaptionUpdate, FHint or
  // FValidity.
  TGlobalValueRow& Row(const char* ACaption, TGroup AGroup, TGlobalValueAction AAction,
                       std::function<std::string()> AValue) {
    TGlobalValueRow& R = Sections.back().FRows.emplace_back();
    R.FCaption = ACaption;
    R.FGroup = AGroup;
    R.FAction = AAction;
    R.FValue = std::move(AValue);
    return R;
  }

  // A text of the design object; empty without a motor when the text is of
  // the motor.
  void Text(const char* ACaption, TGroup AGroup, TGlobalValueAction AAction,
            std::string (TGlobData::*AGetter)() const, bool ANeedsMotor = false) {
    // The getter is a member function pointer captured by value and called on G on every update,
    // so the text follows the current data rather than the data at build time.
    Row(ACaption, AGroup, AAction, [&G = W.GetGlobData(), AGetter, ANeedsMotor] {
      if (ANeedsMotor && MotorOf(G) == nullptr)
        return std::string();
      return (G.*AGetter)();
    });
  }

  // A number of the design object in the display unit of AUnitId; "N/A"
  // for 0 with ANotZero.
  TGlobalValueRow& Number(const char* ACaption, TGroup AGroup, TGlobalValueAction AAction,
                          std::function<double(const TGlobData&)> AGetter, int AUnitId,
                          bool ANotZero = false, bool ANeedsMotor = false) {
    // Taking the getter as std::function lets a member function pointer such as
    // &TGlobData::GetMotRefPos be passed; std::function invokes it with G as the object.
    TGlobalValueRow& R =
        Row(ACaption, AGroup, AAction,
            [&G = W.GetGlobData(), &Units = W.GetUnits(), AGetter, AUnitId, ANotZero, ANeedsMotor] {
              if (ANeedsMotor && MotorOf(G) == nullptr)
                return std::string();
              const double Value = AGetter(G);
              return ANotZero ? Units.ToDefaultStrNotZero(AUnitId, Value)
                              : Units.ToDefaultStr(AUnitId, Value);
            });
    return R;
  }

  // A number of the chosen motor.
  void MotorNumber(const char* ACaption, TGroup AGroup,
                   std::function<double(const TGlobData&)> AGetter, int AUnitId,
                   bool ANotZero = false) {
    // Always uses the motor button action and the motor check, so these rows stay empty until a
    // motor is chosen.
    Number(ACaption, AGroup, EditField(TControl::MotorButton), std::move(AGetter), AUnitId,
           ANotZero, true);
  }

  // A characteristic value of a function over the whole cycle, in the
  // function's unit.
  TGlobalValueRow& Cycle(const char* ACaption, TGroup AGroup, TGlobalValueAction AAction,
                         int AFunction, TCharValueType AType, bool AStrokeRule = false) {
    // No unit is passed, because the factory formats the string itself. Without AStrokeRule,
    // FValidity is left as the row type initialises it.
    TGlobalValueRow& R =
        Row(ACaption, AGroup, AAction, [&Factory = W.GetFactory(), AFunction, AType] {
          return Factory.GetCharValueStr(AFunction, AType);
        });
    if (AStrokeRule)
      R.FValidity = TGlobalValueRow::TValidity::Cycle;
    return R;
  }

  // A characteristic value of a function over the selected segment; empty
  // without a selected segment.
  TGlobalValueRow& Segment(const char* ACaption, TGroup AGroup, TGlobalValueAction AAction,
                           int AFunction, TCharValueType AType, int AUnitId,
                           bool AStrokeRule = false) {
    // W is captured by reference and the selection is read on each call. A selection of -1, or an
    // index past the segment count, gives an empty text instead of a factory lookup.
    TGlobalValueRow& R = Row(ACaption, AGroup, AAction, [&W = W, AFunction, AType, AUnitId] {
      const int Selected = W.GetSelectedSegment();
      if (Selected < 0 || Selected >= W.GetFactory().GetSegmentCount())
        return std::string();
      return W.GetUnits().ToDefaultStr(
          AUnitId, W.GetFactory().GetSegmentCalculatedValue(Selected, AFunction, AType));
    });
    // Only rows built with AStrokeRule take the segment's stroke check; all other segment rows are
    // marked Ignored and always count as valid.
    R.FValidity = AStrokeRule ? TGlobalValueRow::TValidity::SelectedSegment
                              : TGlobalValueRow::TValidity::Ignored;
    // Records the section and row index rather than a reference, because later emplace_back calls
    // can move rows. UpdateSelectedSegmentRows uses these indices to refresh only these rows.
    SelectedSegmentRows.push_back({static_cast<int>(Sections.size()) - 1,
                                   static_cast<int>(Sections.back().FRows.size()) - 1});
    return R;
  }

  // Filled as Segment rows are added, then moved into the list by its constructor.
  std::vector<TGlobalValueLine> SelectedSegmentRows;

  // Call order fixes section and row order. The last section built must be "2nd Motor Setup",
  // because the constructor takes the last index as FSecondMotorSection.
  void Build() {
    const TGlobalValueAction Motor = EditField(TControl::MotorButton);
    const auto NeedsMotor = true;

    // Only this section starts expanded; every later Section call uses the default of false.
    Section("Motor Setup", true);
    Text("Motor Type", TGroup::None, Motor, &TGlobData::GetMotNameWithObsoleteIndication,
         NeedsMotor);
    Text("Motor Variant", TGroup::None, Motor, &TGlobData::GetMotorVariantText, NeedsMotor);
    Text("Stator Type", TGroup::Linear, Motor, &TGlobData::GetStatorName, NeedsMotor);
    Text("Slider Type", TGroup::Linear, Motor, &TGlobData::GetSliderName, NeedsMotor);
    Text("Guide Type", TGroup::Linear, Motor, &TGlobData::GetGuideName, NeedsMotor);
    Text("Slider Mounting", TGroup::Linear, EditField(TControl::SliderMounting),
         &TGlobData::GetSliderMountingText);
    Text("Moving Part", TGroup::Linear, EditField(TControl::MovingPart),
         &TGlobData::GetMovingPartText);
    Number("Reference Position", TGroup::Linear, EditField(TControl::ReferencePosition),
           &TGlobData::GetMotRefPos, uidLength);
    Text("No. of Motors", TGroup::None, EditField(TControl::NumberOfMotors),
         &TGlobData::GetNoOfMotorsText);
    Text("Drive Type", TGroup::None, EditField(TControl::DriveType),
         &TGlobData::GetEloCaptionWithObsoleteIndication);
    Number("Max. Drive Current", TGroup::CustomDrive, EditField(TControl::CustomDriveCurrent),
           &TGlobData::GetDriveCurrentMax, uidCurrent);
    Number("Max. Drive Gain", TGroup::CustomDrive, EditField(TControl::CustomDriveGain),
           &TGlobData::GetDriveGainMax, uidPercent);
    Text("Supply Voltage", TGroup::None, EditField(TControl::SupplyType),
         &TGlobData::GetSupplyText);
    Text("Braking Method", TGroup::None, EditField(TControl::BrakingMethod),
         &TGlobData::GetBrakingMethodText);
    Number("External Capacitance", TGroup::None, EditField(TControl::ExternalCapacitance),
           &TGlobData::GetExternalCapacitance, uidCapacity);
    Text("Cable Type", TGroup::None, EditField(TControl::CableType), &TGlobData::GetCableName);
    Number("Cable Length", TGroup::None, EditField(TControl::CableLength),
           &TGlobData::GetCableLength, uidLongLength);
    // FCaptionUpdate is set through the returned reference before any other row is added.
    // UpdateRow then replaces this caption with GetAmbTempCaption on each update of a visible row.
    Number("Ambient Temperature", TGroup::None, EditField(TControl::AmbientTemperature),
           &TGlobData::GetAmbTemp, uidTemperature)
        .FCaptionUpdate = [&G = W.GetGlobData()] { return G.GetAmbTempCaption(); };
    Text("Cooling Method", TGroup::None, EditField(TControl::CoolingMethod),
         &TGlobData::GetCoolingMethodText);
    Text("Levitor Kit", TGroup::LevitorKit, EditField(TControl::LevitorKit),
         &TGlobData::GetLvtKitCaption);

    Section("Motor Data");
    // Max Force and Max Torque share one getter and differ only in group and unit.
    // UpdateVisibility shows just one of each Linear/Rotary pair, so a single caption can appear
    // twice in the table.
    MotorNumber("Max Force", TGroup::Linear, &TGlobData::GetMotorForceMax, uidForce);
    MotorNumber("Max Torque", TGroup::Rotary, &TGlobData::GetMotorForceMax, uidTorque);
    MotorNumber("Max Current", TGroup::None, &TGlobData::GetMotorCurrentMax, uidCurrent);
    MotorNumber("Standard Stroke SS", TGroup::Linear, &TGlobData::GetShortStroke, uidLength);
    MotorNumber("Extended Stroke ES", TGroup::ExtendedStroke, &TGlobData::GetLongStroke, uidLength);
    MotorNumber("Max Speed", TGroup::Linear, &TGlobData::GetSpeedMechUpperLimit, uidVelocity, true);
    MotorNumber("Max Speed", TGroup::Rotary, &TGlobData::GetSpeedMechUpperLimit, uidAngularVelocity,
                true);
    MotorNumber("Max Acceleration", TGroup::Linear, &TGlobData::GetAccelMechUpperLimit,
                uidAcceleration, true);
    MotorNumber("Max Acceleration", TGroup::Rotary, &TGlobData::GetAccelMechUpperLimit,
                uidAngularAcceleration, true);
    MotorNumber("Slider Mass", TGroup::LinearMotor, &TGlobData::GetSliderMass, uidMass);
    // For modules, the unit masses come as preformatted text from TGlobData and are not numbers
    // converted here.
    Text("Slider+Rail Unit Mass", TGroup::LinearModule, Motor, &TGlobData::GetSecMassStr,
         NeedsMotor);
    MotorNumber("Rotor Inertia", TGroup::Rotary, &TGlobData::GetRotorInertia, uidAngularMass);
    Text("Slider Diameter", TGroup::Linear, Motor, &TGlobData::GetSdDiameter, NeedsMotor);
    Text("Slider Length", TGroup::Linear, Motor, &TGlobData::GetSdLength, NeedsMotor);
    MotorNumber("Stator Mass", TGroup::LinearMotor, &TGlobData::GetStatorMass, uidMass);
    Text("Stator+Carriage Unit Mass", TGroup::LinearModule, Motor, &TGlobData::GetPriMassStr,
         NeedsMotor);
    Text("Stator Diameter", TGroup::Linear, Motor, &TGlobData::GetStDiameter, NeedsMotor);
    Text("Max Stator Length", TGroup::Linear, Motor, &TGlobData::GetStLength, NeedsMotor);

    // Each action used by a Linear/Rotary pair of rows is built once and shared, so both rows open
    // the same control.
    Section("Load Setup");
    const TGlobalValueAction StartPos = EditField(TControl::CurveStartPosition);
    Number("Curve Start Position", TGroup::Linear, StartPos, &TGlobData::GetCurveStartPos,
           uidLength);
    Number("Curve Start Position", TGroup::Rotary, StartPos, &TGlobData::GetCurveStartPos,
           uidAngle);
    const TGlobalValueAction Mass = EditField(TControl::LoadMass);
    Number("Load Mass", TGroup::Linear, Mass, &TGlobData::GetLoadMass, uidMass);
    Number("Load Inertia", TGroup::Rotary, Mass, &TGlobData::GetLoadMass, uidAngularMass);
    Number("Motor Mass", TGroup::Linear, EditField(TControl::AddMovingMass),
           &TGlobData::GetMovingMotorMass, uidMass);
    Number("Mounting Angle", TGroup::Linear, EditField(TControl::Angle), &TGlobData::GetLoadAngle,
           uidAngle);
    const TGlobalValueAction ExtForce = EditField(TControl::ExternalForce);
    Number("External Force", TGroup::Linear, ExtForce, &TGlobData::GetLoadExtForce, uidForce);
    Number("External Torque", TGroup::Rotary, ExtForce, &TGlobData::GetLoadExtForce, uidTorque);
    const TGlobalValueAction Dry = EditField(TControl::DryFriction);
    Number("Dry Friction", TGroup::Linear, Dry, &TGlobData::GetTotalDryFriction, uidForce);
    Number("Dry Friction", TGroup::Rotary, Dry, &TGlobData::GetTotalDryFriction, uidTorque);
    const TGlobalValueAction Viscous = EditField(TControl::ViscousFriction);
    Number("Viscous Friction", TGroup::Linear, Viscous, &TGlobData::GetLoadViscousFriction,
           uidViscousFriction);
    Number("Viscous Friction", TGroup::Rotary, Viscous, &TGlobData::GetLoadViscousFriction,
           uidAngularViscousFrict);
    Text("Spring #1", TGroup::None, EditField(TControl::Spring1Type), &TGlobData::GetSpring1Text);
    Text("Spring #2", TGroup::None, EditField(TControl::Spring2Type), &TGlobData::GetSpring2Text);
    const TGlobalValueAction Custom1 = EditField(TControl::CustomForce1Button);
    Text("Custom Force #1", TGroup::Linear, Custom1, &TGlobData::GetCustomForce1Text);
    Text("Custom Torque #1", TGroup::Rotary, Custom1, &TGlobData::GetCustomForce1Text);
    const TGlobalValueAction Custom2 = EditField(TControl::CustomForce2Button);
    Text("Custom Force #2", TGroup::Linear, Custom2, &TGlobData::GetCustomForce2Text);
    Text("Custom Torque #2", TGroup::Rotary, Custom2, &TGlobData::GetCustomForce2Text);
    Text("Levitor", TGroup::Linear, EditField(TControl::LevitorEditButton),
         &TGlobData::GetLvtCaption);

    // The third flag sets FNoGlobValues for this section.
    Section("Segment Results", false, true);
    // The linear stroke row uses StrokeDiagram so that the plot carries the stroke band, while the
    // rotary row plots stroke alone, because a rotary motor has no band.
    Segment("Segment Stroke", TGroup::Linear, StrokeDiagram, idxStroke, cvtDelta, uidLength);
    Segment("Segment Stroke", TGroup::Rotary, Diagram(idxStroke), idxStroke, cvtDelta, uidAngle);
    Segment("Peak Speed", TGroup::Linear, Diagram(idxVelocity), idxVelocity, cvtAbsMax,
            uidVelocity);
    Segment("Peak Speed", TGroup::Rotary, Diagram(idxVelocity), idxVelocity, cvtAbsMax,
            uidAngularVelocity);
    Segment("Peak Acceleration", TGroup::Linear, Diagram(idxAcceleration), idxAcceleration,
            cvtAbsMax, uidAcceleration);
    Segment("Peak Acceleration", TGroup::Rotary, Diagram(idxAcceleration), idxAcceleration,
            cvtAbsMax, uidAngularAcceleration);
    Segment("Peak Force", TGroup::Linear, Diagram(idxMotorForce), idxMotorForce, cvtAbsMax,
            uidForce);
    Segment("Peak Torque", TGroup::Rotary, Diagram(idxMotorForce), idxMotorForce, cvtAbsMax,
            uidTorque);
    Segment("RMS Force", TGroup::Linear, Diagram(idxMotorForce), idxMotorForce, cvtRms, uidForce);
    Segment("RMS Torque", TGroup::Rotary, Diagram(idxMotorForce), idxMotorForce, cvtRms, uidTorque);
    // This is the only segment row built with the stroke rule. It is therefore the only one
    // replaced by NotValidText when the selected segment leaves the band.
    Segment("Power Dissipation", TGroup::None, Diagram(idxPowerDissipation), idxPowerDissipation,
            cvtMean, uidPower, true);

    // The fourth flag sets FNewPrintCol for this section.
    Section("Global Results", false, false, true);
    Cycle("Total Time", TGroup::None, StrokeDiagram, idxTime, cvtDelta);
    Cycle("Min Stroke", TGroup::Linear, StrokeDiagram, idxStroke, cvtMin);
    Cycle("Min Angle", TGroup::Rotary, Diagram(idxStroke), idxStroke, cvtMin);
    Cycle("Max Stroke", TGroup::Linear, StrokeDiagram, idxStroke, cvtMax);
    Cycle("Max Angle", TGroup::Rotary, Diagram(idxStroke), idxStroke, cvtMax);
    Cycle("Total Stroke", TGroup::Linear, StrokeDiagram, idxStroke, cvtDiff);
    Cycle("Total Stroke", TGroup::Rotary, Diagram(idxStroke), idxStroke, cvtDiff);
    // Rows are added group by group, so the order is Linear speed, Linear acceleration, Rotary
    // speed, Rotary acceleration.
    for (const TGroup Group : {TGroup::Linear, TGroup::Rotary}) {
      Cycle("Peak Speed", Group, Diagram(idxVelocity), idxVelocity, cvtAbsMax);
      Cycle("Peak Acceleration", Group, Diagram(idxAcceleration), idxAcceleration, cvtAbsMax);
    }
    Cycle("Peak Force", TGroup::Linear, Diagram(idxMotorForce), idxMotorForce, cvtAbsMax);
    Cycle("Peak Torque", TGroup::Rotary, Diagram(idxMotorForce), idxMotorForce, cvtAbsMax);
    Cycle("RMS Force", TGroup::Linear, Diagram(idxMotorForce), idxMotorForce, cvtRms);
    Cycle("RMS Torque", TGroup::Rotary, Diagram(idxMotorForce), idxMotorForce, cvtRms);
    Cycle("Peak Short Time Overload", TGroup::None, Diagram(idxShortTimeOverload),
          idxShortTimeOverload, cvtMax);
    Cycle("Peak Thermal Load", TGroup::None, Diagram(idxThermalLoad), idxThermalLoad, cvtMax);

    Section("Supply/Regeneration");
    // Every supply and regeneration result carries the stroke rule, so all of them show
    // NotValidText when the cycle leaves the stroke band.
    Cycle("Peak Supply", TGroup::None, Diagram(idxSupplyPower), idxSupplyPower, cvtMax, true);
    Cycle("Mean Supply", TGroup::None, Diagram(idxSupplyPower), idxSupplyPower, cvtPosMean, true);
    Cycle("Mean Braking Power", TGroup::None, Diagram(idxLinkBrakePower), idxLinkBrakePower,
          cvtMean, true);
    Cycle("Max Braking Pulse", TGroup::None, Diagram(idxLinkBrakeEnergyPulse),
          idxLinkBrakeEnergyPulse, cvtMax, true);
    Cycle("Min Link Voltage", TGroup::None, Diagram(idxLinkVoltageLowerLimit),
          idxLinkVoltageLowerLimit, cvtMin, true);

    // All rows in this section open the same power dissipation graph, including the text and
    // number rows.
    Section("Power Dissipation");
    const TGlobalValueAction Dissipation = Diagram(idxPowerDissipation);
    Cycle("Actual", TGroup::None, Dissipation, idxPowerDissipation, cvtMean, true);
    Text("Max. Actual Cooling", TGroup::None, Dissipation, &TGlobData::GetMaxCurrentCooling,
         NeedsMotor);
    Text("Max. Default Cooling", TGroup::None, Dissipation, &TGlobData::GetMaxDefaultCooling,
         NeedsMotor);
    Text("Max. Optimal Cooling", TGroup::None, Dissipation, &TGlobData::GetMaxOptimalCooling,
         NeedsMotor);
    // The SecondMotor group shows this row only when the cooling data has a nonzero second-motor
    // coupling factor.
    Number("2nd Motor Derating", TGroup::SecondMotor, Dissipation, &TGlobData::GetExtPowerDerating,
           uidPower);

    // This must remain the last section; its visibility is switched as a whole in
    // UpdateVisibility.
    Section("2nd Motor Setup");
    Number("Max. Power Dissipation", TGroup::None, EditField(TControl::SecondMotorPower),
           &TGlobData::GetExtPower, uidPower);
    // An empty action {} gives this row neither an edit field nor a graph. The hint is set through
    // the returned reference.
    Number("Max. RMS Force", TGroup::Linear, {}, &TGlobData::Calc2ndMotorRmsForce, uidForce).FHint =
        "Force corresponding to the configured power dissipation value";
    Number("Max. RMS Torque", TGroup::Rotary, {}, &TGlobData::Calc2ndMotorRmsForce, uidTorque)
        .FHint = "Torque corresponding to the configured power dissipation value";
  }
};

TGlobalValuesList::TGlobalValuesList(TDesignWorkspace& AWorkspace) : FWorkspace(AWorkspace) {
  // Aggregate initialisation: the builder writes straight into FSections and starts with an empty
  // SelectedSegmentRows.
  TGlobalValuesBuilder Builder{AWorkspace, FSections, {}};
  Builder.Build();
  // Build always ends with the "2nd Motor Setup" section, so the last index names it.
  FSecondMotorSection = GetSectionCount() - 1;
  FSelectedSegmentRows = std::move(Builder.SelectedSegmentRows);
}

// The index is range-checked through RaiseError before the vector is indexed.
const TGlobalValueSection& TGlobalValuesList::GetSection(int AIndex) const {
  if (AIndex < 0 || AIndex >= GetSectionCount())
    RaiseError("Global values: no section " + std::to_string(AIndex));
  return FSections[static_cast<std::size_t>(AIndex)];
}

// The section index is checked by GetSection, and then the row index is checked against that
// section's row count.
const TGlobalValueRow& TGlobalValuesList::GetRow(const TGlobalValueLine& ALine) const {
  const TGlobalValueSection& Section = GetSection(ALine.Section);
  if (ALine.Row < 0 || ALine.Row >= static_cast<int>(Section.FRows.size()))
    RaiseError("Global values: no row " + std::to_string(ALine.Row) + " in section " +
               Section.FCaption);
  return Section.FRows[static_cast<std::size_t>(ALine.Row)];
}

// Returns the first row with this caption whose row and section are both visible. If there is
// none, it returns the first hidden match, and null if no row matches. For example, "Max Speed"
// exists for Linear and Rotary; in rotary mode the linear row is hidden, so the rotary row is
// returned. Visibility is as of the last Update.
const TGlobalValueRow* TGlobalValuesList::FindRow(const std::string& ACaption) const {
  const TGlobalValueRow* Hidden = nullptr;
  for (const TGlobalValueSection& Section : FSections)
    for (const TGlobalValueRow& Row : Section.FRows)
      if (Row.FCaption == ACaption) {
        if (Row.FVisible && Section.FVisible)
          return &Row;
        if (Hidden == nullptr)
          Hidden = &Row;
      }
  return Hidden;
}

// Row indices refer to positions in FRows, so hidden rows leave gaps. For example, with three
// visible sections where only the first is expanded and has visible rows 0 and 2, the result is
// {0,-1},{0,0},{0,2},{1,-1},{2,-1}.
std::vector<TGlobalValueLine> TGlobalValuesList::GetLines() const {
  std::vector<TGlobalValueLine> Lines;
  for (int S = 0; S < GetSectionCount(); ++S) {
    const TGlobalValueSection& Section = FSections[static_cast<std::size_t>(S)];
    if (!Section.FVisible)
      continue;
    Lines.push_back({S, -1});
    if (!Section.FExpanded)
      continue;
    for (int R = 0; R < static_cast<int>(Section.FRows.size()); ++R)
      if (Section.FRows[static_cast<std::size_t>(R)].FVisible)
        Lines.push_back({S, R});
  }
  return Lines;
}

void TGlobalValuesList::SetExpanded(int ASection, bool AExpanded) {
  // GetSection is called only for its range check before the flag is written through the non-const
  // vector.
  GetSection(ASection);
  FSections[static_cast<std::size_t>(ASection)].FExpanded = AExpanded;
}

void TGlobalValuesList::ToggleExpanded(int ASection) {
  SetExpanded(ASection, !GetSection(ASection).IsExpanded());
}

// Returns the text cached by the last update without calling the closure again. Hidden rows give
// an empty string because UpdateRow clears their text.
std::string TGlobalValuesList::GetCopyText(const TGlobalValueLine& ALine) const {
  if (ALine.IsSection())
    return {};
  return GetRow(ALine).FValueText;
}

// UpdateRow reads both FVisible and FValid, so visibility and validity must be refreshed before
// any row text.
void TGlobalValuesList::Update() {
  UpdateVisibility();
  UpdateValidity();
  for (TGlobalValueSection& Section : FSections)
    for (TGlobalValueRow& Row : Section.FRows)
      UpdateRow(Row);
}

// Assumes visibility has not changed since the last Update. Validity is recomputed for every row,
// but only the recorded segment rows get new text.
void TGlobalValuesList::UpdateSelectedSegmentRows() {
  UpdateValidity();
  for (const TGlobalValueLine& Line : FSelectedSegmentRows)
    UpdateRow(FSections[static_cast<std::size_t>(Line.Section)]
                  .FRows[static_cast<std::size_t>(Line.Row)]);
}

// A second motor counts as present when the cooling data exists and its coupling factor is
// nonzero; the same flag drives the SecondMotor rows and the last section.
void TGlobalValuesList::UpdateVisibility() {
  const TGlobData& G = FWorkspace.GetGlobData();
  const TMotorData* Motor = G.GetMotorData();
  const bool Linear = G.GetMode() == gmodLinear;
  const bool Module = Motor != nullptr && Motor->IsModule();
  const TCoolingData* Cooling = G.GetCoolingData();
  const bool SecondMotor = Cooling != nullptr && Cooling->GetMotPowCoupFact2nd() != 0;
  // Maps a row group to whether it is shown for the current mode, motor and drive.
  const auto Shown = [&](TGroup AGroup) {
    switch (AGroup) {
    case TGroup::None:
      return true;
    case TGroup::Linear:
      return Linear;
    case TGroup::Rotary:
      return !Linear;
    case TGroup::LinearMotor:
      return Linear && !Module;
    case TGroup::LinearModule:
      return Linear && Module;
    case TGroup::ExtendedStroke:
      return Linear && Motor != nullptr && Motor->HasPropFlag(mpfExtendedStroke);
    // The active drive must be non-null and the same object as the catalog's custom drive.
    case TGroup::CustomDrive:
      return G.GetActEloData() != nullptr &&
             G.GetActEloData() == FWorkspace.GetCatalog().GetEloData().GetCustomDrive();
    case TGroup::SecondMotor:
      return SecondMotor;
    case TGroup::LevitorKit:
      // Module can only be true when Motor is non-null, so the short-circuit keeps Motor from
      // being dereferenced while null.
      return Linear && Module && Motor->GetModuleData()->GetLvtKitGroup() != nullptr;
    }
    // Reached only for a group value that matches none of the cases, and such a row is shown.
    return true;
  };
  for (TGlobalValueSection& Section : FSections)
    for (TGlobalValueRow& Row : Section.FRows)
      Row.FVisible = Shown(Row.FGroup);
  // Only this section's own visibility is set here; the FVisible flags of the other sections are
  // not changed by this method.
  FSections[static_cast<std::size_t>(FSecondMotorSection)].FVisible = SecondMotor;
}

// Computes one flag for the whole cycle and one for the selected segment, then copies whichever
// flag each row's FValidity names into FValid.
void TGlobalValuesList::UpdateValidity() {
  const TMotorData* Motor = FWorkspace.GetGlobData().GetMotorData();
  const TSegmentFactory& Factory = FWorkspace.GetFactory();
  // Results beyond the motor's stroke band mean nothing; a rotary motor
  // has no band.
  const bool NoBand = Motor == nullptr || !Motor->IsLinear();
  const bool CycleValid =
      NoBand || Factory.IsValueInLimits(idxStroke, idxNegMaxStroke, idxPosMaxStroke);
  const int Selected = FWorkspace.GetSelectedSegment();
  // With no usable selection (for example, -1), the segment counts as valid. Segment rows then
  // show the empty text their closure returns.
  const bool SegmentValid =
      NoBand || Selected < 0 || Selected >= Factory.GetSegmentCount() ||
      Factory.GetSegment(Selected).IsValueInLimits(idxStroke, idxNegMaxStroke, idxPosMaxStroke);
  for (TGlobalValueSection& Section : FSections)
    for (TGlobalValueRow& Row : Section.FRows)
      switch (Row.FValidity) {
      case TGlobalValueRow::TValidity::Ignored:
        Row.FValid = true;
        break;
      case TGlobalValueRow::TValidity::Cycle:
        Row.FValid = CycleValid;
        break;
      case TGlobalValueRow::TValidity::SelectedSegment:
        Row.FValid = SegmentValid;
        break;
      }
}

// Hidden rows are cleared and skip the caption update. Invalid rows show NotValidText without
// calling FValue, so their closure is not run.
void TGlobalValuesList::UpdateRow(TGlobalValueRow& ARow) {
  if (!ARow.FVisible) {
    ARow.FValueText.clear();
    return;
  }
  if (ARow.FCaptionUpdate)
    ARow.FCaption = ARow.FCaptionUpdate();
  ARow.FValueText = ARow.FValid ? ARow.FValue() : TGlobalValueRow::NotValidText;
}

} // namespace strovia
