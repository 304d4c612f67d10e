#include "../tests/support/designsession.h"
#include "drawing/segmentview.h"
#include "drawing/viewtable.h"
#include "longcycle.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>

namespace strovia {
namespace {

// Fonts need a GUI application object; no display is used.
void EnsureGuiApplication() {
  static std::unique_ptr<QGuiApplication> Application;
  if (QCoreApplication::instance() != nullptr)
    return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static int Argc = 1;
  static char Name[] = "strovia-bench";
  static char* Argv[] = {Name, nullptr};
  Application = std::make_unique<QGuiApplication>(Argc, Argv);
}

// The draw pass of the kinematics view of the 200-segment cycle (60'000
// samples per curve) into a 1920 x 1080 image: what a repaint of the main
// window's diagrams costs once the view is laid out and fitted.
void PaintKinematicsLongCycle(benchmark::State& AState, TPLSampleMode AMode) {
  EnsureGuiApplication();
  test::TDesignSession Session;
  bench::BuildLongCycle(Session);
  Session.Refresh();
  TSegmentView View(Session.Factory);
  View.SetOnGetSelected([](int ASegment) { return ASegment == 100; });
  SetupSegmentView(View, *FindView("kinematics"), gmodLinear);
  QImage Image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  Image.setDotsPerMeterX(3780);
  Image.setDotsPerMeterY(3780);
  TPLContext Ctx(Image);
  Ctx.SetSampleMode(AMode);
  View.Resize(Ctx, static_cast<int>(1920 / Ctx.GetScaleX()),
              static_cast<int>(1080 / Ctx.GetScaleY()));
  View.FitView();
  View.GetDocument().Render(Ctx);
  for (auto _ : AState) {
    QPainter Painter(&Image);
    Painter.fillRect(Image.rect(), Qt::white);
    Ctx.SetPainter(&Painter);
    View.GetDocument().DrawPage(Ctx, 0);
    Ctx.SetPainter(nullptr);
  }
  AState.counters["samples"] = Session.Factory.GetSampleCount();
}
BENCHMARK_CAPTURE(PaintKinematicsLongCycle, Envelope, TPLSampleMode::Envelope)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintKinematicsLongCycle, EverySample, TPLSampleMode::EverySample)
    ->Unit(benchmark::kMillisecond);

// The whole refresh of the view for a new size: layout, fit, render, paint.
void LayoutFitAndPaintKinematicsLongCycle(benchmark::State& AState) {
  EnsureGuiApplication();
  test::TDesignSession Session;
  bench::BuildLongCycle(Session);
  Session.Refresh();
  TSegmentView View(Session.Factory);
  SetupSegmentView(View, *FindView("kinematics"), gmodLinear);
  QImage Image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  Image.setDotsPerMeterX(3780);
  Image.setDotsPerMeterY(3780);
  for (auto _ : AState)
    View.Paint(Image);
}
BENCHMARK(LayoutFitAndPaintKinematicsLongCycle)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace strovia
