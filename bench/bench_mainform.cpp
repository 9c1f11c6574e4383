// The desktop window in one process on the offscreen platform, with the example document
// data/demo.qvp: start-up to the first painted graph page, switching between graph pages,
// evaluating one sheet line, and the resident memory with the example open. The baseline, timed
// first in the same run, is a bare main window with one label shown and painted.
//
// Counters: x_baseline (time over the baseline's), rss_mb and rss_over_baseline_mb (resident
// memory with the example open, and what the window adds to a process showing the baseline).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "BenchSheet.h"
#include "MainForm.h"
#include "QPXYGraph.h"
#include "qvCalcSheet.h"
#include "qvEditListBox.h"
#include "qvNaviTree.h"

namespace {

using namespace qv;

double GBaselineNs = 0;
double GBaselineRssMb = 0;

double ResidentMb() {
  std::ifstream Statm("/proc/self/statm");
  long Pages = 0, Resident = 0;
  Statm >> Pages >> Resident;
  return static_cast<double>(Resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Runs the event loop until Signal of Sender fires (or ten seconds pass).
template <typename TSender, typename TSignal>
void WaitFor(TSender* Sender, TSignal Signal) {
  QEventLoop Loop;
  QObject::connect(Sender, Signal, &Loop, &QEventLoop::quit);
  QTimer::singleShot(10000, &Loop, &QEventLoop::quit);
  Loop.exec();
}

// A label that says when it was painted.
class TPaintedLabel : public QLabel {
 public:
  using QLabel::QLabel;
  bool Painted = false;

 protected:
  void paintEvent(QPaintEvent* Event) override {
    QLabel::paintEvent(Event);
    Painted = true;
  }
};

QString DemoCopy(const QTemporaryDir& Dir) {
  const QString Path = Dir.filePath(QStringLiteral("demo.qvp"));
  QFile::remove(Path);
  QFile::copy(QStringLiteral(QUVEX_DEMO_DOCUMENT), Path);
  QFile::setPermissions(Path, QFile::ReadOwner | QFile::WriteOwner);
  return Path;
}

void Report(benchmark::State& State, double Ns) {
  if (GBaselineNs > 0) State.counters["x_baseline"] = Ns / GBaselineNs;
}

void BM_BaselineWindow(benchmark::State& State) {
  QElapsedTimer Clock;
  double Ns = 0;
  for (auto _ : State) {
    Clock.start();
    QMainWindow Window;
    auto* Label = new TPaintedLabel(QStringLiteral("Quvex"));
    Window.setCentralWidget(Label);
    Window.resize(1000, 720);
    Window.show();
    while (!Label->Painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    Ns += static_cast<double>(Clock.nsecsElapsed());
  }
  GBaselineNs = Ns / static_cast<double>(State.iterations());
  GBaselineRssMb = ResidentMb();
}
BENCHMARK(BM_BaselineWindow)->Name("mainform/baseline_window")->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartUpToGraphPage(benchmark::State& State) {
  QTemporaryDir Dir;
  const QString Path = DemoCopy(Dir);
  QElapsedTimer Clock;
  double Ns = 0;
  for (auto _ : State) {
    Clock.start();
    TMainForm Form;
    Form.resize(1000, 720);
    Form.show();
    Form.OpenDocument(Path);
    WaitFor(Form.GraphManager().QPXYGraph(), &TQPXYGraph::AfterDraw);
    Ns += static_cast<double>(Clock.nsecsElapsed());
  }
  Report(State, Ns / static_cast<double>(State.iterations()));
}
BENCHMARK(BM_StartUpToGraphPage)->Name("mainform/startup_to_graph_page")->Unit(benchmark::kMillisecond)->Iterations(5);

// Each step selects the next graph of the example and waits until its page is painted.
void BM_SwitchPages(benchmark::State& State) {
  QTemporaryDir Dir;
  TMainForm Form;
  Form.resize(1000, 720);
  Form.show();
  Form.OpenDocument(DemoCopy(Dir));
  std::vector<QTreeWidgetItem*> Graphs;
  for (QTreeWidgetItemIterator It(&Form.NaviTree()); *It; ++It)
    if (Form.NaviTree().RecordOf(*It)) Graphs.push_back(*It);
  size_t Next = 0;
  for (auto _ : State) {
    Form.NaviTree().setCurrentItem(Graphs[Next++ % Graphs.size()]);
    if (Form.ActiveGraph()) WaitFor(Form.GraphManager().QPXYGraph(), &TQPXYGraph::AfterDraw);
  }
  State.counters["pages"] = static_cast<double>(Graphs.size());
}
BENCHMARK(BM_SwitchPages)->Name("mainform/switch_page")->Unit(benchmark::kMillisecond)->Iterations(28);

void BM_EvaluateSheetLine(benchmark::State& State) {
  TMainForm Form;
  const int Line = bench::NewSheetLine(Form, QStringLiteral("Table[i^2, {i, 100}]"));
  TCalcSheet& Sheet = Form.CalcSheet();
  TEditListBox& List = *Sheet.ListBox();
  // Each step evaluates the same input again: its result line is replaced, the sheet keeps its size.
  for (auto _ : State) {
    List.SetItemIndex(Line);
    Sheet.EvalExprAction()->trigger();
    QCoreApplication::processEvents();
  }
  State.counters["lines"] = List.Count();
}
BENCHMARK(BM_EvaluateSheetLine)->Name("mainform/evaluate_sheet_line")->Unit(benchmark::kMicrosecond);

void BM_ResidentMemory(benchmark::State& State) {
  QTemporaryDir Dir;
  TMainForm Form;
  Form.show();
  Form.OpenDocument(DemoCopy(Dir));
  WaitFor(Form.GraphManager().QPXYGraph(), &TQPXYGraph::AfterDraw);
  for (auto _ : State) benchmark::DoNotOptimize(ResidentMb());
  State.counters["rss_mb"] = ResidentMb();
  if (GBaselineRssMb > 0) State.counters["rss_over_baseline_mb"] = ResidentMb() - GBaselineRssMb;
}
BENCHMARK(BM_ResidentMemory)->Name("mainform/resident_memory")->Iterations(1);

}  // namespace

// The window's settings go to the test locations, never to the user's.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
