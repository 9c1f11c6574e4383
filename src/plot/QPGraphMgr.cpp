#include "QPGraphMgr.h"

#include <QSignalBlocker>
#include <QWidget>
#include <cmath>
#include <utility>

#include "QPXYGraph.h"
#include "QPXYGraphBuilders.h"
#include "QPXYGraphStreaming.h"
#include "qvLimits.h"
#include "qvMessages.h"
#include "qvPlotKinds.h"
#include "qvPlotMessages.h"
#include "qvStreaming.h"

namespace qv {

namespace {
constexpr const char* kUpdatedMarker = "220Updated";
}  // namespace

TGraphManager::TGraphManager(TQuvexKernel& Kernel, QWidget* Owner)
    : FKernel(Kernel),
      FDefaultSetting2D(std::make_unique<TPlot2DSetting>()),
      FDefaultSetting3D(std::make_unique<TPlot3DSetting>()) {
  RegisterQPXYGraphClasses();
  FSetting2D = FDefaultSetting2D.get();
  FSetting3D = FDefaultSetting3D.get();
  FSeriesPens = SeriesPensFrom(*FSetting2D);
  FTimer.setSingleShot(false);
  connect(&FTimer, &QTimer::timeout, this, &TGraphManager::OnTimer);
  FGraph = new TQPXYGraph(Owner);
  FGraph->setObjectName(QStringLiteral("QPXYGraph"));
  connect(FGraph, &TQPXYGraph::ZoomChanged, this, &TGraphManager::Zoomed);
  connect(FGraph, &TQPXYGraph::ZoomUndone, this, &TGraphManager::Zoomed);
  Reset2D();
}

TGraphManager::~TGraphManager() {
  FTimer.stop();
  delete FGraph;
}

void TGraphManager::SetSetting2D(const TPlot2DSetting* Setting) {
  FSetting2D = Setting ? Setting : FDefaultSetting2D.get();
}

void TGraphManager::SetSetting3D(const TPlot3DSetting* Setting) {
  FSetting3D = Setting ? Setting : FDefaultSetting3D.get();
}

void TGraphManager::Reset2D() {
  const TPlot2DSetting& S = *FSetting2D;
  FGraph->Init();
  FGraph->resize(S.GraphWidth, S.GraphHeight);
  FGraph->XAxis().AxisPen().SetColor(S.XAxisColor);
  FGraph->YAxis().AxisPen().SetColor(S.YAxisColor);
  FGraph->GridPen().SetColor(S.GridColor);
  FGraph->SubGridPen().SetColor(S.SubGridColor);
  FGraph->SetColor(S.GraphColor);
  FGraph->SetBackColor(S.GraphBackColor);
  FGraph->SetGridStyle(S.GridOn ? gsBoth : gsNone);
  FGraph->SetAllowZoom(false);
}

TBuildContext TGraphManager::Context() const {
  return TBuildContext{*FPlot, FCurrData->Options, *FSetting2D, FSeriesPens,
                       {FKernel.Iter1(), FKernel.Iter2(), FKernel.Iter3()}};
}

// --- building -----------------------------------------------------------------------------------------

bool TGraphManager::BuildNewGraph(TNodeData* Data) {
  TQuvexKernel::TBusyScope Busy(FKernel);
  TNodeData* PreviousData = std::exchange(FCurrData, Data);
  std::optional<TPreparedPlot> PreviousPlot = std::move(FPlot);
  try {
    {
      TSwitchScope Validating(GContext->SkipRealCheck, false);
      FPlot = PreparePlot(FKernel, *Data);
    }
    if (Data->Plot3D || FPlot->Kind->Is3D()) throw EQuvexError(msg::No3DGraph);
    if (!FPlot->Kind->Builder2D) throw EQuvexError(FormatMessage(msg::InvalidPlotKind, {Data->PlotKind}));
    // NaN and infinite samples are gaps of a graph, not errors, while it is built.
    TSwitchScope Building(GContext->SkipRealCheck, true);
    Build2D();
  } catch (const EQuvexError&) {
    FCurrData = PreviousData;
    FPlot = std::move(PreviousPlot);
    throw;
  }
  Data->Options.SetTag(-1);
  emit BuildFinished();
  emit Modified();
  return true;
}

void TGraphManager::ForgetRecord(const TNodeData* Data) {
  if (!Data || Data != FCurrData) return;
  FTimer.stop();
  FCurrData = nullptr;
}

void TGraphManager::AddXYGraphSeries(TNode* Tree, bool IsNewGraph) {
  if (!FCurrData || !FPlot) return;
  TQuvexKernel::TBusyScope Busy(FKernel);
  TNode* Evaluated = Tree->Eval();
  const TBuildContext C = Context();
  FPlot->Kind->Builder2D(C, *FGraph, Evaluated, IsNewGraph)->GetGraph();
}

void TGraphManager::Build2D() {
  const TNodeData& D = *FCurrData;
  const std::string Backup = ObjectToText(*FGraph);
  const bool Stored = !D.GraphAsText.empty() && D.GraphAsText != kUpdatedMarker;
  FTimer.stop();
  try {
    if (D.Options.NewPlot()) {
      Reset2D();
      FGraph->DeleteAllSeries();
    }
    if (Stored) {
      FGraph->DeleteAllSeries();
      FGraph->SetInitialized(false);
      FGraph->Init();
      TextToObject(D.GraphAsText, *FGraph);
    }
    BuildFrames();
  } catch (...) {
    FGraph->DeleteAllSeries();
    TextToObject(Backup, *FGraph);
    throw;
  }
  ApplyAxes();
}

// One set of series per value of the animation parameter, Pmin + k · Pstep for k = 0, 1, ...
// while the value stays at or below Pmax (the step was validated to advance).
void TGraphManager::BuildFrames() {
  const TPreparedPlot& P = *FPlot;
  if (!P.Animated) {
    // A graph without frames: playback of an earlier animation must not touch its series.
    FFrames = FFrameSeriesCount = FFramePos = 0;
    FActiveArray.clear();
    AddXYGraphSeries(P.Tree(), true);
    return;
  }
  FFrames = P.Frames;
  FKernel.AnimationVar()->SetRealNum(P.Pmin);
  AddXYGraphSeries(P.Tree(), true);
  FFrameSeriesCount = FGraph->SeriesCount();
  if (FFrameSeriesCount == 0) throw EQuvexError(msg::EmptyFirstFrame);
  for (int K = 1; K <= limits::kMaxFrames; ++K) {
    double Param = P.Pmin + K * P.Pstep;
    if (!(Param <= P.Pmax)) break;
    FKernel.AnimationVar()->SetRealNum(Param);
    AddXYGraphSeries(P.Tree(), false);
    if (FGraph->SeriesCount() != (K + 1) * FFrameSeriesCount) throw EQuvexError(msg::FrameSeriesChanged);
  }
  SetUpFrames();
}

// Frame f is the series f · FrameSeriesCount + i; the first frame is shown, every later
// series takes the style of its counterpart in the first frame and is hidden.
void TGraphManager::SetUpFrames() {
  FActiveArray.assign(static_cast<size_t>(FFrameSeriesCount), true);
  for (int i = 0; i < FFrameSeriesCount; ++i) FActiveArray[static_cast<size_t>(i)] = FGraph->Series(i)->Active();
  for (int K = FFrameSeriesCount; K < FGraph->SeriesCount(); ++K) {
    TQPXYGraphSeries* S = FGraph->Series(K);
    S->Assign(*FGraph->Series(K % FFrameSeriesCount));
    S->SetActive(false);
  }
  FFramePos = 0;
  emit FrameChanged(FFramePos);
}

void TGraphManager::ApplyAxes() {
  const TAxisRanges Ranges = AxisRangesOf(*FPlot, FCurrData->Options.Automatic());
  auto Apply = [](TQPGraphAxis& Axis, const TAxisRange& Range) {
    Axis.SetAutoMin(!Range.Fixed);
    Axis.SetAutoMax(!Range.Fixed);
    if (Range.Fixed) Axis.SetRange(Range.Max, Range.Min);
  };
  Apply(FGraph->XAxis(), Ranges.X);
  Apply(FGraph->YAxis(), Ranges.Y);
  FGraph->SetAxesFront(FPlot->Kind->AxesInFront);
}

void TGraphManager::BuildMultiXYGraph(const std::vector<TNodeData*>& List) {
  TQPXYGraph Holder;
  auto MoveAll = [](TQPXYGraph& From, TQPXYGraph& To) {
    while (From.SeriesCount() > 0) {
      TQPXYGraphSeries* S = From.Series(0);
      From.RemoveSeries(S);
      To.AddSeries(S);
    }
  };
  {
    const QSignalBlocker OnlyTheWhole(this);  // the composite finishes once, not per child
    try {
      for (TNodeData* Data : List) {
        BuildNewGraph(Data);
        MoveAll(*FGraph, Holder);
      }
    } catch (...) {
      Holder.DeleteAllSeries();
      throw;
    }
  }
  MoveAll(Holder, *FGraph);
  emit BuildFinished();
  emit Modified();
}

bool TGraphManager::IsDrawnIn2D(const TNodeData& Record) {
  const TPlotKind* Kind = FindPlotKind(Record.PlotKind);
  if (!Kind) return false;
  return Kind->Dimension == TPlotDimension::pdComposite2D || (Kind->Is2D() && !Record.Plot3D);
}

bool TGraphManager::BuildRecordGraph(TNodeData& Record, const std::vector<TNodeData*>& Children) {
  if (!IsDrawnIn2D(Record)) return false;
  if (!FindPlotKind(Record.PlotKind)->IsComposite()) return BuildNewGraph(&Record);
  std::vector<TNodeData*> Drawn;
  for (TNodeData* Child : Children)
    if (Child && IsDrawnIn2D(*Child) && !FindPlotKind(Child->PlotKind)->IsComposite()) Drawn.push_back(Child);
  if (Drawn.empty()) return false;
  BuildMultiXYGraph(Drawn);
  return true;
}

void TGraphManager::MoveSlider(int Index, double Value) {
  if (!FCurrData || !FPlot || !FPlot->Tree()) return;
  TQuvexKernel::TBusyScope Busy(FKernel);
  FKernel.GetSliderVar(Index)->SetRealNum(Value);
  const int Old = FGraph->SeriesCount();
  AddXYGraphSeries(FPlot->Tree(), false);
  for (int i = 0; i < Old && FGraph->SeriesCount() > 0; ++i) delete FGraph->Series(0);
}

// --- animation --------------------------------------------------------------------------------------------

void TGraphManager::SetFramePos(int Value) {
  if (Value == FFramePos || FFrameSeriesCount <= 0) return;
  int Available = FGraph->SeriesCount() / FFrameSeriesCount;
  if (Value < 0 || Value >= Available) return;
  for (int i = 0; i < FFrameSeriesCount; ++i)
    if (TQPXYGraphSeries* S = FGraph->Series(FFramePos * FFrameSeriesCount + i)) S->SetActive(false);
  FFramePos = Value;
  for (int i = 0; i < FFrameSeriesCount; ++i)
    if (TQPXYGraphSeries* S = FGraph->Series(FFramePos * FFrameSeriesCount + i))
      S->SetActive(FActiveArray[static_cast<size_t>(i)]);
  emit FrameChanged(FFramePos);
}

void TGraphManager::ShowNextFrame(bool Reverse) {
  if (FFrames <= 0) return;
  int Next = Reverse ? (FFramePos <= 0 ? FFrames - 1 : FFramePos - 1)
                     : (FFramePos >= FFrames - 1 ? 0 : FFramePos + 1);
  SetFramePos(Next);
}

void TGraphManager::StartAnimation() {
  if (FCurrData && FCurrData->Options.Tag() == -1) FTimer.start();
}

void TGraphManager::PauseAnimation() { FTimer.stop(); }

void TGraphManager::SetTimerInterval(int Interval) { FTimer.setInterval(std::max(1, Interval)); }

// A timer tick never runs into a build in progress; a failing frame change ends the animation
// and is reported through AnimationError instead of escaping into the event loop.
void TGraphManager::OnTimer() {
  if (FKernel.Busy()) return;
  try {
    ShowNextFrame(false);
  } catch (const std::exception& E) {
    PauseAnimation();
    TerminateAnimation(FCurrData);
    emit AnimationError(QString::fromStdString(E.what()));
  }
}

void TGraphManager::TerminateAnimation(TNodeData* Data) {
  if (!Data || Data->Options.Tag() != -1) return;
  PauseAnimation();
  if (FFrameSeriesCount > 0)
    while (FGraph->SeriesCount() > FFrameSeriesCount) delete FGraph->Series(FGraph->SeriesCount() - 1);
  for (int i = 0; i < FGraph->SeriesCount(); ++i) FGraph->Series(i)->SetActive(true);
  bool Automatic = Data->Options.Automatic();
  for (TQPGraphAxis* Axis : {&FGraph->XAxis(), &FGraph->YAxis()}) {
    Axis->SetAutoMin(Automatic);
    Axis->SetAutoMax(Automatic);
  }
  Data->GraphAsText = ObjectToText(*FGraph);
  Data->Options.SetTag(1);
  emit Modified();
}

}  // namespace qv
