#include "QPGraphMgr.h"

#include <QSignalBlocker>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

#include "BGLGraph.h"
#include "BGLGraphSeries.h"
#include "QPXYGraph.h"
#include "QPXYGraphBuilders.h"
#include "QPXYGraphStreaming.h"
#include "qvLimits.h"
#include "qvMessages.h"
#include "qvPlotKinds.h"
#include "qvGLScene.h"
#include "qvGLView.h"
#include "qvPlotMessages.h"
#include "qvStreaming.h"

namespace qv {

namespace {

// The text of each of Count series an input draws, for the legend: the items of a list input
// split at its top-level commas ("{Tan[x], x}" gives "Tan[x]" and "x"), else the whole input
// for each.
QStringList ItemTexts(const std::string& Input, int Count) {
  const QString Text = QString::fromStdString(Input).simplified();
  QStringList Items;
  if (Count > 1 && Text.startsWith(u'{') && Text.endsWith(u'}')) {
    int Depth = 0;
    qsizetype Start = 1;
    for (qsizetype I = 1; I + 1 < Text.size(); ++I) {
      const QChar C = Text[I];
      if (C == u'[' || C == u'(' || C == u'{') ++Depth;
      else if (C == u']' || C == u')' || C == u'}') --Depth;
      else if (C == u',' && Depth == 0) {
        Items.push_back(Text.mid(Start, I - Start).trimmed());
        Start = I + 1;
      }
    }
    Items.push_back(Text.mid(Start, Text.size() - 1 - Start).trimmed());
  }
  if (Items.size() != Count) Items = QStringList(std::max(Count, 0), Text);
  return Items;
}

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
  Create3D();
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

// Old 3D series are kept for a rollback only while a 3D build runs; a slider move or a direct
// call replaces them for good.
TBuildContext TGraphManager::Context() {
  return TBuildContext{*FPlot, FCurrData->Options, *FSetting2D, *FSetting3D, FSeriesPens,
                       {FKernel.Iter1(), FKernel.Iter2(), FKernel.Iter3()}, FBuilding3D ? &FRetired : nullptr,
                       FPaletteOffset};
}

// --- building -----------------------------------------------------------------------------------------

bool TGraphManager::BuildNewGraph(TNodeData* Data) {
  TQuvexKernel::TBusyScope Busy(FKernel);
  TNodeData* PreviousData = std::exchange(FCurrData, Data);
  std::optional<TPreparedPlot> PreviousPlot = std::move(FPlot);
  const TDrawnIn PreviousShown = FShown;
  try {
    {
      TSwitchScope Validating(GContext->SkipRealCheck, false);
      FPlot = PreparePlot(FKernel, *Data);
    }
    const bool In3D = Data->Plot3D || FPlot->Kind->Is3D();
    CheckBuilder(*FPlot->Kind, In3D);
    // NaN and infinite samples are gaps of a graph, not errors, while it is built.
    TSwitchScope Building(GContext->SkipRealCheck, true);
    FShown = In3D ? TDrawnIn::dn3D : TDrawnIn::dn2D;
    if (In3D)
      Build3D();
    else
      Build2D();
  } catch (const EQuvexError&) {
    FCurrData = PreviousData;
    FPlot = std::move(PreviousPlot);
    FShown = PreviousShown;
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
  const bool Stored = HasStoredState(D, "TQPXYGraph");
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
      // A text stored without the graph's size (older files) gives the size of new graphs,
      // not that of the graph shown before.
      FGraph->resize(FSetting2D->GraphWidth, FSetting2D->GraphHeight);
      TextToObject(D.GraphAsText, *FGraph);
    }
    BuildFrames();
  } catch (...) {
    FGraph->DeleteAllSeries();
    TextToObject(Backup, *FGraph);
    throw;
  }
  NameSeriesByFormula();
  ApplyAxes();
}

void TGraphManager::NameSeriesByFormula() {
  const int PerFrame = FFrameSeriesCount > 0 ? FFrameSeriesCount : FGraph->SeriesCount();
  const QStringList Texts = ItemTexts(FCurrData->InputText, PerFrame);
  for (int I = 0; I < FGraph->SeriesCount(); ++I) FGraph->Series(I)->SetFormula(Texts[I % PerFrame]);
}

// One set of series per value of the animation parameter, Pmin + k · Pstep for k = 0, 1, ...
// while the value stays at or below Pmax (the step was validated to advance).
void TGraphManager::BuildFrames() {
  const TPreparedPlot& P = *FPlot;
  FGraph->ReleaseExtent();
  if (!P.Animated) {
    // A graph without frames: playback of an earlier animation must not touch its series.
    FFrames = FFrameSeriesCount = FFramePos = 0;
    FActiveArray.clear();
    AddSeries(P.Tree(), true);
    return;
  }
  FFrames = P.Frames;
  FKernel.AnimationVar()->SetRealNum(P.Pmin);
  AddSeries(P.Tree(), true);
  FFrameSeriesCount = SeriesCount();
  if (FFrameSeriesCount == 0) throw EQuvexError(msg::EmptyFirstFrame);
  for (int K = 1; K <= limits::kMaxFrames; ++K) {
    double Param = P.Pmin + K * P.Pstep;
    if (!(Param <= P.Pmax)) break;
    FKernel.AnimationVar()->SetRealNum(Param);
    AddSeries(P.Tree(), false);
    if (SeriesCount() != (K + 1) * FFrameSeriesCount) throw EQuvexError(msg::FrameSeriesChanged);
  }
  SetUpFrames();
}

// Frame f is the series f · FrameSeriesCount + i; the first frame is shown, every later
// series takes the style of its counterpart in the first frame and is hidden. A 2D series
// keeps the active flag of its counterpart; in 3D every series of a shown frame is shown.
void TGraphManager::SetUpFrames() {
  FActiveArray.assign(static_cast<size_t>(FFrameSeriesCount), true);
  if (FShown == TDrawnIn::dn2D)
    for (int i = 0; i < FFrameSeriesCount; ++i) FActiveArray[static_cast<size_t>(i)] = FGraph->Series(i)->Active();
  for (int K = FFrameSeriesCount; K < SeriesCount(); ++K) {
    CopyFrameStyle(K, K % FFrameSeriesCount);
    ShowFrameSeries(K, false);
  }
  // The automatic axes cover every frame, taken once here, so that they stand still while
  // the frames play (the 3D graph's extent counts its hidden series already).
  if (FShown == TDrawnIn::dn2D)
    FGraph->HoldExtent([this](int I) { return bool(FActiveArray[static_cast<size_t>(I % FFrameSeriesCount)]); });
  FFramePos = 0;
  emit FrameChanged(FFramePos);
}

// --- the series of the graph shown, in either dimension -----------------------------------------------

void TGraphManager::AddSeries(TNode* Tree, bool IsNewGraph) {
  if (FShown == TDrawnIn::dn3D)
    Add3DGraphSeries(Tree, IsNewGraph);
  else
    AddXYGraphSeries(Tree, IsNewGraph);
}

int TGraphManager::SeriesCount() const {
  return FShown == TDrawnIn::dn3D ? FGraphFrame->SeriesCount() : FGraph->SeriesCount();
}

void TGraphManager::CopyFrameStyle(int To, int From) {
  if (FShown == TDrawnIn::dn3D)
    FGraphFrame->Series(To).Assign(FGraphFrame->Series(From));
  else
    FGraph->Series(To)->Assign(*FGraph->Series(From));
}

void TGraphManager::ShowFrameSeries(int Index, bool Shown) {
  if (Index < 0 || Index >= SeriesCount() || FFrameSeriesCount <= 0) return;
  Shown = Shown && FActiveArray[static_cast<size_t>(Index % FFrameSeriesCount)];
  if (FShown == TDrawnIn::dn3D)
    FGraphFrame->Series(Index).SetVisible(Shown);
  else
    FGraph->Series(Index)->SetActive(Shown);
}

void TGraphManager::DeleteSeries(int Index) {
  if (FShown == TDrawnIn::dn3D)
    FGraphFrame->RemoveSeries(FGraphFrame->Series(Index));
  else
    delete FGraph->Series(Index);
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

// The members are built from their own records only: none takes the look of the graph shown
// before.
void TGraphManager::BuildMultiXYGraph(const std::vector<TNodeData*>& List) {
  TQPXYGraph Holder;
  FGraph->DeleteAllSeries();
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
        FPaletteOffset = Holder.SeriesCount();
        BuildNewGraph(Data);
        MoveAll(*FGraph, Holder);
      }
    } catch (...) {
      FPaletteOffset = 0;
      Holder.DeleteAllSeries();
      throw;
    }
    FPaletteOffset = 0;
  }
  MoveAll(Holder, *FGraph);
  emit BuildFinished();
  emit Modified();
}

// The stored text must be of the graph being built: a record whose kind moved between 2D and
// 3D since keeps the other graph's text, and is built afresh.
bool TGraphManager::HasStoredState(const TNodeData& Data, std::string_view ClassName) {
  static constexpr std::string_view kUpdatedMarker = "220Updated";  // stored by old versions: build afresh
  const std::string_view Text = Data.GraphAsText;
  if (Text.empty() || Text == kUpdatedMarker) return false;
  // "object [Name: ]Class" on the first line.
  std::string_view First = Text.substr(0, Text.find_first_of("\r\n"));
  if (const size_t Colon = First.find(": "); Colon != std::string_view::npos) First.remove_prefix(Colon + 2);
  else if (First.starts_with("object ")) First.remove_prefix(7);
  return First == ClassName;
}

void TGraphManager::CheckBuilder(const TPlotKind& Kind, bool In3D) {
  if (In3D ? Kind.Builder3D != nullptr : Kind.Builder2D != nullptr) return;
  throw EQuvexError(FormatMessage(msg::InvalidPlotKind, {Kind.Number}));
}

bool TGraphManager::IsDrawnIn2D(const TNodeData& Record) {
  const TPlotKind* Kind = FindPlotKind(Record.PlotKind);
  if (!Kind) return false;
  return Kind->Dimension == TPlotDimension::pdComposite2D || (Kind->Is2D() && !Record.Plot3D);
}

TGraphManager::TDrawnIn TGraphManager::BuildRecordGraph(TNodeData& Record, const std::vector<TNodeData*>& Children) {
  const TPlotKind* Kind = FindPlotKind(Record.PlotKind);
  if (!Kind || !Kind->IsComposite()) {
    BuildNewGraph(&Record);  // raises for a kind outside the table
    return FShown;
  }
  const bool In3D = Kind->Dimension == TPlotDimension::pdComposite3D;
  std::vector<TNodeData*> Drawn;
  for (TNodeData* Child : Children)
    if (Child && (In3D ? IsDrawnIn3D(*Child) : IsDrawnIn2D(*Child)) && !FindPlotKind(Child->PlotKind)->IsComposite())
      Drawn.push_back(Child);
  if (Drawn.empty()) return TDrawnIn::dnNone;
  if (In3D)
    BuildMulti3DGraph(Drawn);
  else
    BuildMultiXYGraph(Drawn);
  return FShown;
}

void TGraphManager::CaptureGraphState(TNodeData& Record, int ViewerWidth, int ViewerHeight) {
  if (FShown == TDrawnIn::dn3D) {
    Capture3DState(Record, ViewerWidth, ViewerHeight);
    return;
  }
  Record.GraphAsText = ObjectToText(*FGraph);
  Record.CameraAsText.clear();
}

bool TGraphManager::CaptureAxisRanges(TNodeData& Record) {
  if (FShown != TDrawnIn::dn2D || FCurrData != &Record || !FPlot) return false;
  auto ExtentOf = [](const TQPGraphAxis& Axis) {
    return TAxisRange{!(Axis.AutoMin() && Axis.AutoMax()), Axis.Min(), Axis.Max(), Axis.AxisScale() == asPi};
  };
  if (!StoreAxisRanges(Record, *FPlot, {ExtentOf(FGraph->XAxis()), ExtentOf(FGraph->YAxis())})) return false;
  // The graph shown becomes the one the next build makes: an axis it will fix is fixed now, at
  // the extent it shows.
  const TAxisRanges Next = AxisRangesOf(*FPlot, Record.Options.Automatic());
  for (auto [Axis, Range] : {std::pair{&FGraph->XAxis(), Next.X}, std::pair{&FGraph->YAxis(), Next.Y}}) {
    if (!Range.Fixed) continue;
    Axis->SetAutoMin(false);
    Axis->SetAutoMax(false);
  }
  return true;
}

// A slider move appends the series of the new value, then drops the ones before them.
void TGraphManager::MoveSlider(int Index, double Value) {
  if (!FCurrData || !FPlot || !FPlot->Tree()) return;
  TQuvexKernel::TBusyScope Busy(FKernel);
  FKernel.GetSliderVar(Index)->SetRealNum(Value);
  const int Old = SeriesCount();
  AddSeries(FPlot->Tree(), false);
  for (int i = 0; i < Old && SeriesCount() > 0; ++i) DeleteSeries(0);
}

// --- animation --------------------------------------------------------------------------------------------

void TGraphManager::SetFramePos(int Value) {
  if (Value == FFramePos || FFrameSeriesCount <= 0) return;
  int Available = SeriesCount() / FFrameSeriesCount;
  if (Value < 0 || Value >= Available) return;
  for (int i = 0; i < FFrameSeriesCount; ++i) ShowFrameSeries(FFramePos * FFrameSeriesCount + i, false);
  FFramePos = Value;
  for (int i = 0; i < FFrameSeriesCount; ++i) ShowFrameSeries(FFramePos * FFrameSeriesCount + i, true);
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

// The animation collapses to its first frame, which the record keeps.
void TGraphManager::TerminateAnimation(TNodeData* Data) {
  if (!Data || Data->Options.Tag() != -1) return;
  PauseAnimation();
  if (FShown == TDrawnIn::dn3D) SetFramePos(0);  // the kept frame is shown, the others go
  if (FFrameSeriesCount > 0)
    while (SeriesCount() > FFrameSeriesCount) DeleteSeries(SeriesCount() - 1);
  if (FShown == TDrawnIn::dn3D) {
    Data->GraphAsText = GraphFrameText();
  } else {
    FGraph->ReleaseExtent();  // only the first frame is left
    for (int i = 0; i < FGraph->SeriesCount(); ++i) FGraph->Series(i)->SetActive(true);
    bool Automatic = Data->Options.Automatic();
    for (TQPGraphAxis* Axis : {&FGraph->XAxis(), &FGraph->YAxis()}) {
      Axis->SetAutoMin(Automatic);
      Axis->SetAutoMax(Automatic);
    }
    Data->GraphAsText = ObjectToText(*FGraph);
  }
  Data->Options.SetTag(1);
  emit Modified();
}

}  // namespace qv
