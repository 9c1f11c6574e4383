// The graph data form, the graph page and the animation in the real widgets on the offscreen
// platform. Each measure runs the same path as the user's action and waits for the paint that
// shows its result:
//   dataform/preview_key          one key press in the input until the formula preview is painted
//   dataform/slider_step/KIND     one slider step on the graph page (re-sample and repaint), per 2D
//                                 kind at its default sample count; counters median_ms, max_ms
//   dataform/play_example_10hz    the example document's animation played at 10 frames per second;
//                                 counters late_frames (painted more than one period after due),
//                                 max_behind_ms (how far behind its due time the worst frame was;
//                                 negative when every frame came early), mean_period_ms
//   dataform/gif_16_frames        the GIF form making and saving a 16-frame 400 × 300 animation
//   dataform/rss_play             VmRSS before and after 10,000 frames played back to back
//   dataform/rss_slider           VmRSS before and after 10,000 slider steps
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "GraphPage.h"
#include "MainForm.h"
#include "QPXYGraph.h"
#include "bnSlider.h"
#include "qvAnimationBar.h"
#include "qvCreateGifForm.h"
#include "qvFormInput.h"
#include "qvFormulaBox.h"
#include "qvGraphDataForm.h"
#include "qvNaviTree.h"
#include "qvPlotKinds.h"

namespace {

using namespace qv;
using Clock = std::chrono::steady_clock;

constexpr int kLongRunSteps = 10000;

// VmRSS of /proc/self/status, in megabytes.
double VmRssMb() {
  std::ifstream Status("/proc/self/status");
  std::string Key;
  while (Status >> Key) {
    if (Key == "VmRSS:") {
      double Kb = 0;
      Status >> Kb;
      return Kb / 1024.0;
    }
    Status.ignore(1 << 12, '\n');
  }
  return 0;
}

double Ms(Clock::duration D) { return std::chrono::duration<double, std::milli>(D).count(); }

double Median(std::vector<double> Values) {
  if (Values.empty()) return 0;
  std::sort(Values.begin(), Values.end());
  const size_t Mid = Values.size() / 2;
  return Values.size() % 2 ? Values[Mid] : (Values[Mid - 1] + Values[Mid]) / 2;
}

// The waits below run a real event loop, which blocks when nothing is pending: the window then
// does its idle work (collecting unused kernel cells) as it does between the user's actions.

// Runs the event loop until Signal of Sender fires; false when two seconds pass first.
template <typename TSender, typename TSignal>
bool WaitFor(TSender* Sender, TSignal Signal) {
  QEventLoop Loop;
  bool Fired = false;
  QObject::connect(Sender, Signal, &Loop, [&] {
    Fired = true;
    Loop.quit();
  });
  QTimer::singleShot(2000, &Loop, &QEventLoop::quit);
  Loop.exec();
  return Fired;
}

// Waits for the paint of a widget that has no signal of its own: the filter sees the paint event
// just before the widget draws, and the loop ends once that event has been handled.
class TPaintWatch : public QObject {
 public:
  explicit TPaintWatch(QWidget* Target) { Target->installEventFilter(this); }
  // False when two seconds pass without a paint.
  bool Wait() {
    QEventLoop Loop;
    FLoop = &Loop;
    FPainted = false;
    QTimer::singleShot(2000, &Loop, &QEventLoop::quit);
    Loop.exec();
    FLoop = nullptr;
    return FPainted;
  }

 protected:
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::Paint && FLoop) {
      FPainted = true;
      FLoop->quit();
    }
    return false;
  }

 private:
  QEventLoop* FLoop = nullptr;
  bool FPainted = false;
};

// The main window with a fresh document, settings in the test locations.
struct TWindow {
  TWindow() {
    Form.resize(1000, 720);
    Form.show();
    Form.NewDocument();
  }
  // Adds Record as a new graph; selecting it shows it on the graph page.
  void Show(std::unique_ptr<TNodeData> Record) {
    Form.NaviTree().AddGraph(std::move(Record));
    WaitFor(Form.GraphManager().QPXYGraph(), &TQPXYGraph::AfterDraw);
  }
  // One slider step: the knob one position on, back and forth over the whole groove; the graph
  // is re-sampled and painted.
  void StepSlider(TbnSlider& Slider) {
    if (Slider.Position() + FDirection < 0 || Slider.Position() + FDirection > Slider.Range()) FDirection = -FDirection;
    Slider.SetPosition(Slider.Position() + FDirection);
    WaitFor(Form.GraphManager().QPXYGraph(), &TQPXYGraph::AfterDraw);
  }
  // Kernel cells in use after a collection, as the window's idle work leaves them.
  double CellsInUse() {
    Form.Kernel().GarbageCollect();
    return Form.Kernel().NodesCount();
  }
  TMainForm Form;
  int FDirection = 1;
};

// ---- the formula preview ------------------------------------------------------------------------

// Each step types one character at the end of the input or takes it back, so the formula keeps
// its size: "Sin[a x] + x^2/(1 + x)" and the same times 2.
void BM_PreviewKey(benchmark::State& State) {
  TQuvexKernel Kernel;
  TGraphManager Manager(Kernel);
  TPlot2DSetting S2;
  TPlot3DSetting S3;
  TGraphDataForm Form(Manager, S2, S3);
  TNodeData Record;
  Form.Load(Record, TGraphDataForm::wmNew);
  Form.InputEdit()->SetUserText(QStringLiteral("Sin[a x] + x^2/(1 + x)"));
  Form.show();
  auto* Preview = Form.findChild<TFormulaBox*>(QStringLiteral("MathPaintBox"));
  TPaintWatch Painted(Preview);
  bool Typed = false;
  int Missed = 0;
  for (auto _ : State) {
    const Qt::Key Key = Typed ? Qt::Key_Backspace : Qt::Key_2;
    QKeyEvent Press(QEvent::KeyPress, Key, Qt::NoModifier, Typed ? QString() : QStringLiteral("2"));
    QKeyEvent Release(QEvent::KeyRelease, Key, Qt::NoModifier, Typed ? QString() : QStringLiteral("2"));
    QApplication::sendEvent(Form.InputEdit(), &Press);
    QApplication::sendEvent(Form.InputEdit(), &Release);
    if (!Painted.Wait()) ++Missed;
    Typed = !Typed;
  }
  State.counters["unpainted"] = Missed;
}
BENCHMARK(BM_PreviewKey)->Name("dataform/preview_key")->Unit(benchmark::kMillisecond);

// ---- slider steps -------------------------------------------------------------------------------

// An input of each 2D kind that uses the slider parameter a, after the kind's example.
struct TSliderInput {
  const char* Keyword;
  const char* Input;
};
constexpr TSliderInput kSliderInputs[] = {
    {"explicit", "Sin[a x]"},
    {"parametric", "{Sin[t], Cos[a t]}"},
    {"polar", "a t"},
    {"implicit", "x^2 + y^2 == a^2"},
    {"contour", "(x - a y) Exp[-(x^2 + y^2)]"},
    {"region", "{y > x^2 - a, y < 5}"},
    {"field", "{x Cos[a x y], y Sin[x y]}"},
    {"density", "x^2 - 2 a x y + y^2"},
};

const char* SliderInputOf(const TPlotKind& Kind) {
  for (const TSliderInput& Row : kSliderInputs)
    if (std::string_view(Row.Keyword) == Kind.Keyword) return Row.Input;
  return nullptr;
}

// A new graph of Kind as the data form makes it from defaults, with the slider the form's
// slider page adds first: a from -5 to 5 in steps of 0.1 (100 positions).
std::unique_ptr<TNodeData> SliderRecord(const TPlotKind& Kind, const TMainForm& Form) {
  auto Record = std::make_unique<TNodeData>();
  Record->PlotKind = Kind.Number;
  Record->InputText = SliderInputOf(Kind);
  Record->RangeMinText = Kind.DefaultMin;
  Record->RangeMaxText = Kind.DefaultMax;
  Record->HorzMinText = Record->VertMinText = Kind.DefaultMin2;
  Record->HorzMaxText = Record->VertMaxText = Kind.DefaultMax2;
  Record->Options.SetPlotPoints(Kind.DefaultSamples(Form.Setting2D(), TPlot3DSetting()));
  if (Kind.Form.ContourLevels) Record->Options.SetPlotDivisions(Form.Setting2D().ContourDivisions());
  TSliderItem& A = *Record->Sliders.Add();
  A.NameText = "a";
  A.StartValueText = "-5";
  A.EndValueText = "5";
  A.StepValueText = "0.1";
  return Record;
}

void BM_SliderStep(benchmark::State& State, const TPlotKind* Kind) {
  if (!SliderInputOf(*Kind)) {
    State.SkipWithError("no input with a slider for this kind");
    return;
  }
  TWindow Window;
  Window.Show(SliderRecord(*Kind, Window.Form));
  const std::vector<TbnSlider*>& Sliders = Window.Form.GraphPage().Sliders();
  if (Sliders.empty()) {
    State.SkipWithError("the graph page made no slider");
    return;
  }
  TbnSlider& Slider = *Sliders.front();
  std::vector<double> Times;
  for (auto _ : State) {
    const Clock::time_point Start = Clock::now();
    Window.StepSlider(Slider);
    Times.push_back(Ms(Clock::now() - Start));
  }
  State.counters["median_ms"] = Median(Times);
  State.counters["max_ms"] = *std::max_element(Times.begin(), Times.end());
  State.counters["samples"] = Window.Form.NaviTree().CurrentRecord()->Options.PlotPoints();
}

// ---- the example animation ----------------------------------------------------------------------

// The main window with the example document open at its animation, ready to play.
struct TExampleAnimation : TWindow {
  explicit TExampleAnimation(const QTemporaryDir& Dir) {
    const QString Path = Dir.filePath(QStringLiteral("demo.qvp"));
    QFile::copy(QStringLiteral(QUVEX_DEMO_DOCUMENT), Path);
    QFile::setPermissions(Path, QFile::ReadOwner | QFile::WriteOwner);
    Form.OpenDocument(Path);
    for (QTreeWidgetItemIterator It(&Form.NaviTree()); *It; ++It) {
      const TNodeData* Record = Form.NaviTree().RecordOf(*It);
      if (Record && Record->Options.Animation()) {
        Form.NaviTree().setCurrentItem(*It);
        break;
      }
    }
    QCoreApplication::processEvents();
  }
  // False, with the benchmark skipped, when the animation cannot play.
  bool Ready(benchmark::State& State) const {
    if (Form.AnimationBar().PlayPauseAction()->isEnabled()) return true;
    State.SkipWithError("the example has no animation ready to play");
    return false;
  }
};

// Frame k is due k periods after playing started (frame 0 shows at the start); a frame is late
// when its paint finishes more than one period after that.
void BM_PlayExample(benchmark::State& State) {
  QTemporaryDir Dir;
  TExampleAnimation Window(Dir);
  if (!Window.Ready(State)) return;
  TAnimationBar& Bar = Window.Form.AnimationBar();
  TGraphManager& Manager = Window.Form.GraphManager();
  const int Frames = static_cast<int>(State.range(0));
  Bar.SetFrameRate(10);
  const auto Period = std::chrono::milliseconds(Bar.AnimationInterval());
  int Late = 0, Shown = 0;
  double WorstMs = std::numeric_limits<double>::lowest(), LastMs = 0;
  for (auto _ : State) {
    QEventLoop Loop;
    Clock::time_point Start;
    bool Pending = false;  // a frame changed and is not painted yet
    QObject::connect(&Manager, &TGraphManager::FrameChanged, &Loop, [&] { Pending = true; });
    QObject::connect(Manager.QPXYGraph(), &TQPXYGraph::AfterDraw, &Loop, [&] {
      if (!std::exchange(Pending, false)) return;
      LastMs = Ms(Clock::now() - Start);
      const double Behind = LastMs - Ms(++Shown * Period);
      WorstMs = std::max(WorstMs, Behind);
      if (Behind > Ms(Period)) ++Late;
      if (Shown == Frames) Loop.quit();
    });
    Bar.Play();
    Start = Clock::now();
    Loop.exec();
    Bar.Pause();
  }
  State.counters["frames"] = Shown;
  State.counters["late_frames"] = Late;
  State.counters["max_behind_ms"] = WorstMs;
  State.counters["mean_period_ms"] = Shown > 0 ? LastMs / Shown : 0;
}
BENCHMARK(BM_PlayExample)->Name("dataform/play_example_10hz")->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);

// ---- the GIF form -------------------------------------------------------------------------------

// Sin[x + t] with the parameter t over the default 16 frames, on a 400 × 300 picture.
void BM_Gif16Frames(benchmark::State& State) {
  QTemporaryDir Dir;
  TWindow Window;
  auto Record = std::make_unique<TNodeData>();
  Record->PlotKind = 0;
  Record->InputText = "Sin[x + t]";
  Record->RangeMinText = "-5";
  Record->RangeMaxText = "5";
  Record->Options.SetPlotPoints(Window.Form.Setting2D().SamplesExplicit);
  Record->Options.SetAnimation(true);
  Window.Show(std::move(Record));
  TGraphManager& Manager = Window.Form.GraphManager();
  const QString Target = Dir.filePath(QStringLiteral("wave.gif"));
  std::string Failure;
  TGifFormDialogs Answers{[&](QWidget*, const QString&) { return Target; },
                          [](QWidget*, const QString&) { return QMessageBox::Yes; },
                          [&](QWidget*, const QString& Text) { Failure = Text.toStdString(); }};
  TGraphPage& Page = Window.Form.GraphPage();
  TCreateGifForm Gif(Manager, Window.Form.AnimationBar(), *Page.ActiveGraph(), *Page.ActiveView(), &Window.Form,
                     Answers);
  for (QAbstractButton* Size : Gif.findChildren<QAbstractButton*>())
    if (Size->text() == QStringLiteral("400×300")) Size->click();
  for (auto _ : State) {
    if (!Gif.CreateGif() || !Gif.SaveGif()) {
      State.SkipWithError(Failure.empty() ? "nothing saved" : Failure.c_str());
      break;
    }
  }
  State.counters["frames"] = Manager.Frames();
  State.counters["width"] = Manager.QPXYGraph()->width();
  State.counters["height"] = Manager.QPXYGraph()->height();
  State.counters["kb"] = static_cast<double>(QFile(Target).size()) / 1024.0;
}
BENCHMARK(BM_Gif16Frames)->Name("dataform/gif_16_frames")->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- resident memory over long use --------------------------------------------------------------

// VmRSS and the kernel cells in use before and after Run, as counters.
template <typename TRun>
void ReportGrowth(benchmark::State& State, TRun&& Run, TWindow& Window) {
  const double RssBefore = VmRssMb(), CellsBefore = Window.CellsInUse();
  Run();
  const double CellsAfter = Window.CellsInUse(), RssAfter = VmRssMb();
  State.counters["rss_before_mb"] = RssBefore;
  State.counters["rss_after_mb"] = RssAfter;
  State.counters["rss_growth_mb"] = RssAfter - RssBefore;
  State.counters["cells_before"] = CellsBefore;
  State.counters["cells_after"] = CellsAfter;
}

// Playback at its fastest: the frame timer of the bar's playback ticks every millisecond.
void BM_RssPlay(benchmark::State& State) {
  QTemporaryDir Dir;
  TExampleAnimation Window(Dir);
  if (!Window.Ready(State)) return;
  TGraphManager& Manager = Window.Form.GraphManager();
  // Plays until Count more frames were painted.
  auto Play = [&Manager](int Count) {
    QEventLoop Loop;
    int Painted = 0;
    QObject::connect(Manager.QPXYGraph(), &TQPXYGraph::AfterDraw, &Loop, [&] {
      if (++Painted == Count) Loop.quit();
    });
    Loop.exec();
  };
  for (auto _ : State) {
    Window.Form.AnimationBar().Play();
    Manager.SetTimerInterval(1);
    // A first stretch of playback settles the caches of drawing before the count starts.
    Play(100);
    ReportGrowth(State, [&] { Play(kLongRunSteps); }, Window);
    Window.Form.AnimationBar().Pause();
  }
}
BENCHMARK(BM_RssPlay)->Name("dataform/rss_play")->Iterations(1)->Unit(benchmark::kSecond);

void BM_RssSlider(benchmark::State& State) {
  TWindow Window;
  Window.Show(SliderRecord(PlotKinds().front(), Window.Form));
  TbnSlider& Slider = *Window.Form.GraphPage().Sliders().front();
  for (auto _ : State) {
    for (int I = 0; I < 200; ++I) Window.StepSlider(Slider);
    ReportGrowth(State, [&] { for (int I = 0; I < kLongRunSteps; ++I) Window.StepSlider(Slider); }, Window);
  }
}
BENCHMARK(BM_RssSlider)->Name("dataform/rss_slider")->Iterations(1)->Unit(benchmark::kSecond);

// One slider benchmark per 2D kind of the plot-kind table.
void RegisterSliderSteps() {
  for (const TPlotKind& Kind : PlotKinds()) {
    if (!Kind.Is2D()) continue;
    benchmark::RegisterBenchmark(("dataform/slider_step/" + std::string(Kind.Keyword)).c_str(), BM_SliderStep, &Kind)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(100);
  }
}

}  // namespace

// The window's settings go to the test locations, never to the user's.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  QApplication App(argc, argv);
  RegisterSliderSteps();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
