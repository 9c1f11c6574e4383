// The 3D viewer on a display (scripts/bench.sh runs this program on a virtual one): the surface
// Sin[x] Cos[y] at 100 × 100 nodes in a 400 × 300 viewer, one camera step repainted in the
// window as the mouse drags it (single-sampled frames), and one antialiased frame as drawn when
// the button is released or the scene changes otherwise. Each step turns the camera, repaints
// the widget into the window and waits for the driver to finish.
//
// Counter: median_ms (median of one step).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BGLSceneViewer.h"
#include "BenchProcess.h"
#include "QPGraphMgr.h"
#include "qvGLScene.h"

namespace {

constexpr int kWidth = 400, kHeight = 300;
std::map<std::string, double> Medians;  // seconds, by case name

void BM_CameraStep(benchmark::State& State, bool Dragging) {
  qv::TQuvexKernel Kernel;
  qv::TGraphManager Manager(Kernel);
  qv::TNodeData D;
  D.PlotKind = 7;
  D.Plot3D = true;
  D.InputText = "Sin[x] Cos[y]";
  D.RangeMinText = D.HorzMinText = D.VertMinText = "-5";
  D.RangeMaxText = D.HorzMaxText = D.VertMaxText = "5";
  D.Options.SetPlotPoints(100);
  D.Options.SetPlotPoints2(100);
  try {
    Manager.BuildNewGraph(&D);
  } catch (const std::exception& E) {
    State.SkipWithError(E.what());
    return;
  }
  qv::TBGLSceneViewer Viewer;
  Viewer.SetView(&Manager.SceneView());
  Viewer.resize(kWidth, kHeight);
  Viewer.show();
  if (!QTest::qWaitForWindowExposed(&Viewer)) {
    State.SkipWithError("the viewer was never shown");
    return;
  }
  Manager.FitCameraTo(kWidth, kHeight);
  if (Dragging) QTest::mousePress(&Viewer, Qt::LeftButton, Qt::NoModifier, QPoint(kWidth / 2, kHeight / 2));
  const auto Step = [&] {
    Manager.Scene().Camera().MoveAroundTarget(2, 3);
    Viewer.update();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    Viewer.makeCurrent();
    QOpenGLContext::currentContext()->functions()->glFinish();
    Viewer.doneCurrent();
  };
  Step();  // the first frame makes the buffers
  std::vector<double> Times;
  for (auto _ : State) {
    const auto Start = std::chrono::steady_clock::now();
    Step();
    const double T = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    State.SetIterationTime(T);
    Times.push_back(T);
  }
  if (Dragging) QTest::mouseRelease(&Viewer, Qt::LeftButton, Qt::NoModifier, QPoint(kWidth / 2, kHeight / 2));
  const char* Name = Dragging ? "drag_step" : "antialiased_frame";
  Medians[Name] = bench::Median(Times);
  State.counters["median_ms"] = Medians[Name] * 1e3;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!qv::TBGLSceneViewer::Supported()) {
    std::fprintf(stderr, "bench_viewer3d: the viewer needs OpenGL from a window system (run it on a display)\n");
    return 1;
  }
  for (const bool Dragging : {true, false})
    benchmark::RegisterBenchmark(Dragging ? "viewer3d/drag_step_100" : "viewer3d/antialiased_frame_100",
                                 BM_CameraStep, Dragging)
        ->UseManualTime()
        ->Iterations(30)
        ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (Medians.count("drag_step"))
    std::printf("\ncamera step at 100 × 100 in a %d × %d viewer: %.2f ms while dragging (median)\n", kWidth, kHeight,
                Medians["drag_step"] * 1e3);
  if (Medians.count("antialiased_frame"))
    std::printf("antialiased frame (after the release): %.2f ms (median)\n", Medians["antialiased_frame"] * 1e3);
  return 0;
}
