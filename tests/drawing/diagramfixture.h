#pragma once

// A design with a short cycle of our own for the diagram tests: the
// template's components, three segments (rest, sine move, rest) with few
// samples, and a segment view painted on a recording device.

#include "drawing/plrecordingdevice.h"
#include "drawing/segmentview.h"
#include "drawing/viewtable.h"
#include "support/designsession.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace strovia::test {

struct TSegmentSpec {
  std::string Law;
  double Time;
  double Stroke;
  int Samples;
};

class TDiagramTest : public ::testing::Test {
protected:
  void SetUp() override {
    Session.LoadLinearTemplate();
    Session.Glob->SetAutoCentering(false);
    BuildCycle({{"Standstill", 0.1, 0, 10}, {"Sine", 0.2, 0.1, 20}, {"Standstill", 0.1, 0, 10}});
  }

  void BuildCycle(const std::vector<TSegmentSpec>& ASegments) {
    TSegmentFactory& Factory = Session.Factory;
    Factory.BeginUpdate();
    while (Factory.GetSegmentCount() > 0)
      Factory.DeleteSegment(0);
    for (std::size_t i = 0; i < ASegments.size(); ++i) {
      TSegmentData Data;
      Data.SetCurveTypeIdentifier(ASegments[i].Law);
      Data.SetDeltaTime(ASegments[i].Time);
      Data.SetDeltaStroke(ASegments[i].Stroke);
      Data.SetSampleCount(ASegments[i].Samples);
      Factory.InsertSegment(static_cast<int>(i), &Data);
    }
    Factory.EndUpdate();
    Session.Refresh();
  }

  // Sets the view up as the main window does and paints it on Device.
  void Paint(const char* AView, const TCustomGraph& ACustom = {},
             TPLSampleMode AMode = TPLSampleMode::EverySample) {
    SetupSegmentView(View, *FindView(AView), Session.Glob->GetMode(), ACustom);
    Device.Clear();
    View.Paint(Device, AMode);
  }

  // The curves drawn inside plot AIndex's grid.
  std::vector<const TPLRecordedPolyline*> Curves(int AIndex) const {
    const QRectF Grid(View.GetPlot(AIndex).GetPlotBox().GetPlacedGridRect());
    std::vector<const TPLRecordedPolyline*> Found;
    for (const TPLRecordedPolyline& Line : Device.GetPolylines())
      if (Line.Clip == Grid)
        Found.push_back(&Line);
    return Found;
  }

  // The device x of a value on plot AIndex's horizontal axis (device units
  // are logical units on the recording device).
  double XOf(int AIndex, double AValue) {
    TSegmentPlotBox& Plot = View.GetPlot(AIndex);
    return Plot.GetPlotBox().GetPlacedClientRect().left() + Plot.GetHorzAxis().PcToLcX(AValue);
  }
  double YOf(int AIndex, double AValue) {
    TSegmentPlotBox& Plot = View.GetPlot(AIndex);
    return Plot.GetPlotBox().GetPlacedClientRect().top() + Plot.GetVertAxis().PcToLcY(AValue);
  }
  double TimeOfSample(int ASample) {
    int Segment = 0;
    return Session.Factory.GetValue(0, ASample, Segment, false);
  }

  TDesignSession Session;
  TSegmentView View{Session.Factory};
  TPLRecordingDevice Device{QSize(30000, 20000)};
};

} // namespace strovia::test
