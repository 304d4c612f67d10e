/*
 * Holds the fixed table of the main window's views and the four plot setups of each diagram view.
 * SetupSegmentView hands those setups to a TSegmentView one plot at a time.
 */
#include "drawing/viewtable.h"

#include "drawing/segmentview.h"
#include "motion/functionindex.h"

namespace strovia {

namespace {

// Every plot of the fixed views runs over time; the axis is switched on separately with WithAxis.
constexpr TPlotSetup Over(int AMain, int AUpper = -1, int ALower = -1) {
  return {idxTime, AMain, AUpper, ALower, false};
}

// Takes a copy and returns it changed, so it can wrap an Over(...) directly inside the setup
// lists.
constexpr TPlotSetup WithAxis(TPlotSetup APlot) {
  APlot.ShowHorzAxis = true;
  return APlot;
}

} // namespace

QString TViewEntry::GetPlainCaption() const {
  // Every '&' is removed, e.g. "S&upply" becomes "Supply".
  QString Text = QString::fromLatin1(Caption.data(), static_cast<qsizetype>(Caption.size()));
  return Text.remove(u'&');
}

const std::vector<TViewEntry>& ViewTable() {
  // A function-local static built on first use. The pointers that FindView and ViewsOfMode return
  // therefore stay valid until the program ends.
  static const std::vector<TViewEntry> kViews = {
      {0, "configurations", "&Configurations", true, false, TViewKind::Configurations},
      {1, "limits-sf", "Limits &S/F", true, true, TViewKind::Diagrams},
      {2, "limits-sv", "Limits &S/V", false, true, TViewKind::Diagrams},
      {3, "limits-pt", "Limits &P/T", true, true, TViewKind::Diagrams},
      {4, "kinematics", "&Kinematics", true, true, TViewKind::Diagrams},
      {5, "regeneration", "&Regeneration", true, true, TViewKind::Diagrams},
      {6, "supply", "S&upply", true, true, TViewKind::Diagrams},
      {7, "diagram", "&Diagram", true, true, TViewKind::Diagrams},
      {8, "layout", "&Layout", true, false, TViewKind::Layout},
      {9, "efficiency", "&Efficiency", true, false, TViewKind::Efficiency},
  };
  return kViews;
}

const TViewEntry* FindView(std::string_view AName) {
  // An exact, case-sensitive compare; the first match wins.
  for (const TViewEntry& View : ViewTable())
    if (View.Name == AName)
      return &View;
  return nullptr;
}

std::vector<const TViewEntry*> ViewsOfMode(TGlobalMode AMode, bool ADiagramsOnly) {
  std::vector<const TViewEntry*> Views;
  for (const TViewEntry& View : ViewTable())
    if (View.InMode(AMode) && (!ADiagramsOnly || View.IsDiagram()))
      Views.push_back(&View);
  return Views;
}

// The switch goes by Id, so the ids in ViewTable must stay in step with these cases. Plots left as
// {} keep -1 everywhere and stay hidden. In each case only the last non-empty plot shows the
// horizontal axis. Example: for view 1 in rotary mode, plot 0 is the stroke without limits, plot 1
// is the motor force between its force limits with the axis, and plots 2 and 3 are hidden.
TPlotSetups PlotSetups(const TViewEntry& AView, TGlobalMode AMode, const TCustomGraph& ACustom) {
  // The stroke between its limits; a rotary axis has no stroke limits.
  const TPlotSetup Stroke =
      AMode == gmodRotary ? Over(idxStroke) : Over(idxStroke, idxPosMaxStroke, idxNegMaxStroke);
  switch (AView.Id) {
  case 1:
    return {Stroke, WithAxis(Over(idxMotorForce, idxUpperForceLimit, idxLowerForceLimit)), {}, {}};
  case 2:
    return {Stroke,
            WithAxis(Over(idxVelocity, idxUpperSpeedMechLimit, idxLowerSpeedMechLimit)),
            {},
            {}};
  case 3:
    return {Over(idxPowerDissipation),
            Over(idxShortTimeOverload, idxPositiveOne, idxZero),
            WithAxis(Over(idxThermalLoad, idxPositiveOne, idxZero)),
            {}};
  case 4:
    return {Over(idxStroke), Over(idxVelocity), Over(idxAcceleration),
            WithAxis(Over(idxMotorForce))};
  case 5:
    return {Over(idxElectricalPower),
            Over(idxLinkVoltage),
            WithAxis(Over(idxLinkBrakeEnergyPulse)),
            {}};
  case 6:
    return {Over(idxElectricalPower),
            Over(idxSupplyPower),
            WithAxis(Over(idxLinkVoltageLowerLimit)),
            {}};
  case 7:
    // The only case that takes its functions from ACustom; it also shows the axis.
    return {TPlotSetup{ACustom.X, ACustom.Y, ACustom.Upper, ACustom.Lower, true}, {}, {}, {}};
  default:
    // Views that are not diagrams get four empty setups.
    return {};
  }
}

void SetupSegmentView(TSegmentView& ASegmentView, const TViewEntry& AView, TGlobalMode AMode,
                      const TCustomGraph& ACustom) {
  ASegmentView.Clear();
  const TPlotSetups Plots = PlotSetups(AView, AMode, ACustom);
  // All four indexes are set, so a plot whose setup is empty stays hidden.
  for (int i = 0; i < TSegmentView::PlotCount; ++i) {
    const TPlotSetup& Plot = Plots[static_cast<std::size_t>(i)];
    ASegmentView.Setup(i, Plot.Horz, Plot.Main, Plot.Upper, Plot.Lower, Plot.ShowHorzAxis);
  }
}

} // namespace strovia
