/*
 * Draws the segment editor's preview plot as a sketch. The time, position and velocity samples are
 * converted to display units, and NiceTicks gives each a round scale. Col and RowOf then map
 * values into the rectangle left inside the margins. Position and velocity share the time axis but
 * have separate vertical scales, and the grid follows the position ticks.
 */
#include "analysis/editors/segmentpreviewplot.h"

#include "analysis/editors/segmenteditormodel.h"
#include "data/convertdatafactory.h"
#include "data/convertnumber.h"

#include <algorithm>
#include <cmath>

namespace strovia {
namespace {

constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t Grid = 0xD8D8D8;
constexpr std::uint32_t Blue = 0x0040C0;
constexpr std::uint32_t Red = 0xC02020;

// Indexes into S.Pens and S.Fonts, which must be filled in this same order.
enum { penFrame, penGrid, penPosition, penVelocity };
enum { fontBlack, fontBlue, fontRed };

// Pixel margins that leave room for tick labels at the sides and for titles above and below.
constexpr double Left = 58, Right = 58, Top = 22, Bottom = 34;

struct TRange {
  double Low = 0;
  double High = 0;
};

// AValues must not be empty.
TRange RangeOf(const std::vector<double>& AValues) {
  TRange R{AValues.front(), AValues.front()};
  for (double V : AValues) {
    R.Low = std::min(R.Low, V);
    R.High = std::max(R.High, V);
  }
  return R;
}

// A tick within a billionth of a step of zero prints as "0"; a value such as 5.5e-17 can be left
// there by repeated additions.
std::string TickText(double AValue, double AStep) {
  // Ticks are multiples of the step; what is left of the rounding is noise.
  const double Rounded = std::abs(AValue) < AStep * 1e-9 ? 0.0 : AValue;
  return FormatGeneral(RoundToSignificant(Rounded, 6));
}

} // namespace

std::vector<double> NiceTicks(double ALow, double AHigh, int ACount) {
  // An empty range is widened so the step stays positive: [0, 0] becomes [-1, 1] and [5, 5]
  // becomes [4.5, 5.5].
  if (!(AHigh > ALow)) {
    const double Pad = ALow == 0 ? 1 : std::abs(ALow) * 0.1;
    ALow -= Pad;
    AHigh += Pad;
  }
  const double Raw = (AHigh - ALow) / std::max(ACount, 1);
  const double Power = std::pow(10.0, std::floor(std::log10(Raw)));
  double Step = Power;
  // Takes the smallest of 1, 2, 5 or 10 times the power that is not below the raw step. For 0 to
  // 0.37 with ACount 5, Raw is 0.074, Power 0.01 and Step 0.1, giving ticks 0 to 0.4.
  for (double Factor : {1.0, 2.0, 5.0, 10.0}) {
    Step = Factor * Power;
    if (Step >= Raw)
      break;
  }
  std::vector<double> Ticks;
  // The 1e-9 terms keep a bound that is an exact multiple of the step from being lost to rounding;
  // the cap of 100 bounds the loop.
  const double First = std::floor(ALow / Step + 1e-9) * Step;
  for (double T = First; T < AHigh + Step * (1 - 1e-9) && Ticks.size() < 100; T += Step)
    Ticks.push_back(T);
  return Ticks;
}

TSketch MakeSegmentPreviewSketch(const TSegmentPreview& APreview, double AWidth, double AHeight,
                                 TGlobalMode AMode, const TConvertDataFactory& AUnits) {
  TSketch S;
  S.Width = AWidth;
  S.Height = AHeight;
  S.Pens = {{1, Black, false}, {1, Grid, false}, {2, Blue, false}, {2, Red, false}};
  S.Brushes = {};
  S.Fonts = {{8, Black, false}, {8, Blue, false}, {8, Red, false}};
  const double X0 = Left, X1 = AWidth - Right, Y0 = Top, Y1 = AHeight - Bottom;
  if (X1 - X0 < 20 || Y1 - Y0 < 20)
    return S;
  const int PositionUnit = AMode == gmodRotary ? uidAngle : uidLength;
  const int VelocityUnit = AMode == gmodRotary ? uidAngularVelocity : uidVelocity;

  S.Text({X0, Y0 - 6}, "Position [" + AUnits.GetUnitString(PositionUnit) + "]", fontBlue,
         TSketchAlign::Start, TSketchAlign::End);
  S.Text({X1, Y0 - 6}, "Velocity [" + AUnits.GetUnitString(VelocityUnit) + "]", fontRed,
         TSketchAlign::End, TSketchAlign::End);
  // The loop below reads Position and Velocity at each index of Time, so they must be as long as
  // Time.
  if (!APreview.Valid || APreview.Time.size() < 2) {
    S.Rect({X0, Y0}, {X1, Y1}, penFrame, -1);
    S.Text({(X0 + X1) / 2, (Y0 + Y1) / 2}, "No preview while a value is invalid", fontBlack,
           TSketchAlign::Centre, TSketchAlign::Centre);
    return S;
  }

  auto Display = [&AUnits](int AUnit, const std::vector<double>& AValues) {
    std::vector<double> Out(AValues.size());
    std::transform(AValues.begin(), AValues.end(), Out.begin(),
                   [&](double V) { return AUnits.ToDefaultValue(AUnit, V); });
    return Out;
  };
  const std::vector<double> T = Display(uidTime, APreview.Time);
  const std::vector<double> P = Display(PositionUnit, APreview.Position);
  const std::vector<double> V = Display(VelocityUnit, APreview.Velocity);
  const std::vector<double> TTicks = NiceTicks(T.front(), T.back(), 5);
  const TRange PR = RangeOf(P);
  const TRange VR = RangeOf(V);
  const std::vector<double> PTicks = NiceTicks(PR.Low, PR.High, 4);
  // Zero is kept inside the velocity scale even when the velocity stays on one side of it.
  const std::vector<double> VTicks = NiceTicks(std::min(VR.Low, 0.0), std::max(VR.High, 0.0), 4);
  // Each scale runs from its first to its last tick, so the outer ticks lie on the frame.
  const TRange TS{TTicks.front(), TTicks.back()};
  const TRange PS{PTicks.front(), PTicks.back()};
  const TRange VS{VTicks.front(), VTicks.back()};
  auto Col = [&](double AT) { return X0 + (AT - TS.Low) / (TS.High - TS.Low) * (X1 - X0); };
  auto RowOf = [&](const TRange& AR, double AV) {
    return Y1 - (AV - AR.Low) / (AR.High - AR.Low) * (Y1 - Y0);
  };

  // Grid and scales: time below, position left, velocity right.
  const double TStep = TTicks.size() > 1 ? TTicks[1] - TTicks[0] : 1;
  for (double Tick : TTicks) {
    S.Line({Col(Tick), Y0}, {Col(Tick), Y1}, penGrid);
    S.Text({Col(Tick), Y1 + 3}, TickText(Tick, TStep), fontBlack, TSketchAlign::Centre,
           TSketchAlign::Start);
  }
  const double PStep = PTicks.size() > 1 ? PTicks[1] - PTicks[0] : 1;
  for (double Tick : PTicks) {
    S.Line({X0, RowOf(PS, Tick)}, {X1, RowOf(PS, Tick)}, penGrid);
    S.Text({X0 - 4, RowOf(PS, Tick)}, TickText(Tick, PStep), fontBlue, TSketchAlign::End,
           TSketchAlign::Centre);
  }
  // With a single tick the step stays at 1, which only serves as TickText's threshold.
  const double VStep = VTicks.size() > 1 ? VTicks[1] - VTicks[0] : 1;
  for (double Tick : VTicks)
    S.Text({X1 + 4, RowOf(VS, Tick)}, TickText(Tick, VStep), fontRed, TSketchAlign::Start,
           TSketchAlign::Centre);
  S.Rect({X0, Y0}, {X1, Y1}, penFrame, -1);
  S.Text({(X0 + X1) / 2, AHeight - 2}, "Time [" + AUnits.GetUnitString(uidTime) + "]", fontBlack,
         TSketchAlign::Centre, TSketchAlign::End);

  std::vector<TSketchPoint> PositionLine, VelocityLine;
  for (std::size_t I = 0; I < T.size(); ++I) {
    PositionLine.push_back({Col(T[I]), RowOf(PS, P[I])});
    VelocityLine.push_back({Col(T[I]), RowOf(VS, V[I])});
  }
  // Velocity is added first, so the position curve is painted over it.
  S.Polyline(std::move(VelocityLine), penVelocity);
  S.Polyline(std::move(PositionLine), penPosition);
  return S;
}

} // namespace strovia
