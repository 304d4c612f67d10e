/*
 * Turns diagram mouse gestures into axis ranges and sample picks without a widget. The zoom, pan,
 * wheel and rubber-band helpers only do arithmetic on TAxisRange. The pickers walk the factory's
 * global samples with GetValue and check definedness in the segment variable handed to that call.
 * ReadSample formats the chosen sample's values through the unit converter, and ReadoutText joins
 * them into one line.
 */
#include "drawing/diagramprobe.h"

#include "data/convertdatafactory.h"
#include "drawing/axisfit.h"
#include "drawing/textcodec.h"
#include "motion/functionindex.h"
#include "motion/globalparameter.h"
#include "motion/segmentfactory.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace strovia {

namespace {

constexpr double kMaxAxisSpan = 1e12;

bool IsDefinedIn(const TSegmentFactory& AFactory, int ASegment, int AFunction) {
  return AFactory.GetSegment(ASegment).GetFunction(AFunction).IsDefined();
}

} // namespace

TAxisRange ZoomAxisRange(TAxisRange ARange, double AAnchor, double AFactor) {
  const double Span = ARange.Span();
  // A zero, negative or NaN span or factor leaves the range unchanged.
  if (!(Span > 0) || !(AFactor > 0))
    return ARange;
  // The clamp stops repeated zooming from shrinking the span below readable labels or growing it
  // without bound.
  const double NewSpan = std::clamp(Span * AFactor, MinAxisSpan, kMaxAxisSpan);
  // The anchor keeps its fraction of the range, so it stays under the cursor.
  const double Fraction = (AAnchor - ARange.Start) / Span;
  // For example, range 0..10, anchor 2 and factor 0.5 give fraction 0.2 and span 5, so the start
  // is 1 and the range 1..6 keeps 2 a fifth of the way in.
  const double Start = AAnchor - Fraction * NewSpan;
  return {Start, Start + NewSpan};
}

TAxisRange PanAxisRange(TAxisRange ARange, double ADelta) {
  return {ARange.Start + ADelta, ARange.End + ADelta};
}

double WheelZoomFactor(int AAngleDelta) {
  // One notch back (-120) gives 1.25, which undoes a forward notch. Two forward notches give 0.64.
  return std::pow(0.8, AAngleDelta / 120.0);
}

std::optional<TAxisRange> RubberBandRange(double AFrom, double ATo, TAxisRange AShown,
                                          double AMinFraction) {
  const TAxisRange Band{std::min(AFrom, ATo), std::max(AFrom, ATo)};
  // The band must pass both tests. For example, with a shown span of 100, any band under 0.5 is
  // refused.
  if (Band.Span() < std::abs(AShown.Span()) * AMinFraction || Band.Span() < MinAxisSpan)
    return std::nullopt;
  return Band;
}

std::int32_t NearestSample(const TSegmentFactory& AFactory, int AFunction, double AValue) {
  const std::int32_t Count = AFactory.GetSampleCount();
  if (Count <= 0 || AFactory.GetSegmentCount() == 0)
    return -1;
  int Segment = 0;
  const auto ValueAt = [&](std::int32_t AIndex) {
    return AFactory.GetValue(AFunction, AIndex, Segment, false);
  };
  // The bisection relies on time never decreasing over the samples. Definedness is not checked on
  // this path.
  if (AFunction == idxTime) {
    // First sample not before AValue, then the nearer of it and the one before.
    std::int32_t Low = 0;
    std::int32_t High = Count;
    while (Low < High) {
      const std::int32_t Mid = Low + (High - Low) / 2;
      if (ValueAt(Mid) < AValue)
        Low = Mid + 1;
      else
        High = Mid;
    }
    // A value past the last sample picks the last sample.
    if (Low >= Count)
      return Count - 1;
    // Ties go to the earlier sample. For example, times 1 and 2 with AValue 1.5 return the sample
    // at 1.
    if (Low > 0 && AValue - ValueAt(Low - 1) <= ValueAt(Low) - AValue)
      return Low - 1;
    return Low;
  }
  std::int32_t Best = -1;
  double BestDistance = std::numeric_limits<double>::infinity();
  for (std::int32_t i = 0; i < Count; ++i) {
    const double Value = ValueAt(i);
    // The value is read first because the check uses the Segment that this sample's GetValue call
    // was given.
    if (!IsDefinedIn(AFactory, Segment, AFunction))
      continue;
    const double Distance = std::abs(Value - AValue);
    if (Distance < BestDistance) {
      Best = i;
      BestDistance = Distance;
    }
  }
  // Returns -1 when the function is defined in no segment.
  return Best;
}

std::int32_t NearestPoint(const TSegmentFactory& AFactory, int AXFunction, int AYFunction,
                          QPointF APoint, QSizeF ASpans) {
  // One full shown span counts as distance 1 in either direction. A zero span falls back to a
  // scale of 1.
  const double XScale = ASpans.width() != 0 ? 1 / std::abs(ASpans.width()) : 1;
  const double YScale = ASpans.height() != 0 ? 1 / std::abs(ASpans.height()) : 1;
  std::int32_t Best = -1;
  double BestDistance = std::numeric_limits<double>::infinity();
  int Segment = 0;
  for (std::int32_t i = 0; i < AFactory.GetSampleCount(); ++i) {
    const double X = AFactory.GetValue(AXFunction, i, Segment, false);
    const double Y = AFactory.GetValue(AYFunction, i, Segment, false);
    if (!IsDefinedIn(AFactory, Segment, AXFunction) || !IsDefinedIn(AFactory, Segment, AYFunction))
      continue;
    const double Dx = (X - APoint.x()) * XScale;
    const double Dy = (Y - APoint.y()) * YScale;
    // Squared distances are enough for comparing. Only a strictly smaller distance replaces Best,
    // so the earliest sample wins ties.
    const double Distance = Dx * Dx + Dy * Dy;
    if (Distance < BestDistance) {
      Best = i;
      BestDistance = Distance;
    }
  }
  return Best;
}

TDiagramReadout ReadSample(const TSegmentFactory& AFactory, const TConvertDataFactory& AUnits,
                           const std::vector<int>& AFunctions, std::int32_t ASample) {
  TDiagramReadout Readout;
  Readout.Sample = ASample;
  Readout.Segment = AFactory.SegmentWithValueIndex(ASample);
  for (const int Function : AFunctions) {
    const TGlobalParameter& Global = AFactory.GetGlobal(Function);
    TReadoutValue Value;
    Value.Function = Function;
    Value.Caption = Global.GetCaption();
    // Each function gets its own copy of the sample's segment, so one GetValue call cannot affect
    // the next.
    int Segment = Readout.Segment;
    const double Raw = AFactory.GetValue(Function, ASample, Segment, true);
    if (IsDefinedIn(AFactory, Segment, Function)) {
      // Value is the converted display value, while Text formats the raw value through the
      // function's unit.
      Value.Value = AFactory.ToDisplayValue(Function, Raw);
      Value.Text = AUnits.ToStr(Global.GetUnitIndex(), Raw);
      // A dimensionless function has no unit to round with.
      if (Value.Text.empty())
        Value.Text = FromQString(FormatAxisLabel(Value.Value));
    } else {
      Value.Value = std::numeric_limits<double>::quiet_NaN();
      // "-" marks a function that is not defined in this segment.
      Value.Text.assign(1, '-');
    }
    Readout.Values.push_back(std::move(Value));
  }
  return Readout;
}

QString ReadoutText(const TDiagramReadout& AReadout) {
  if (AReadout.Sample < 0)
    return {};
  QString Text;
  for (const TReadoutValue& Value : AReadout.Values)
    Text += ToQString(Value.Caption) + QStringLiteral(": ") + ToQString(Value.Text) +
            QStringLiteral("   ");
  // The segment is shown counting from 1, so internal segment 1 reads "Segment 2".
  return Text + QStringLiteral("Segment ") + QString::number(AReadout.Segment + 1);
}

} // namespace strovia
