#include "QPGraphMgr.h"

#include <QWidget>
#include <cmath>
#include <utility>

#include "QPXYGraph.h"
#include "QPXYGraphBuilders.h"
#include "QPXYGraphStreaming.h"
#include "qvBuiltins.h"
#include "qvMessages.h"
#include "qvPlotMessages.h"
#include "qvStreaming.h"

namespace qv {

namespace {
constexpr const char* kUpdatedMarker = "220Updated";
// Field numbers of a record's ranges, in validation order.
enum TField { fdRangeMin = 1, fdRangeMax, fdHorzMin, fdHorzMax, fdVertMin, fdVertMax,
              fdParamMin, fdParamName, fdParamMax, fdParamStep, fdSliders };

bool IsCurveKind(int Kind) { return Kind >= 0 && Kind <= 2; }
bool Is3DKind(int Kind) { return (Kind >= 7 && Kind <= 11) || Kind == 13 || Kind == 14 || Kind == 16 || Kind == 17; }

// Raises Message for a field: Tag is the field, and for slider items Row and Col name the item
// (from 1) and its column (1 name, 2 start, 3 end, 4 step).
[[noreturn]] void FieldError(const std::string& Message, int Field, int Row = 0, int Col = 0) {
  throw EQuvexError(Message, Field, Row, Col);
}

// Runs Step; an EQuvexError it raises carries the field (and item) it concerns.
template <class F>
auto InField(int Field, F&& Step, int Row = 0, int Col = 0) {
  try {
    return Step();
  } catch (const EQuvexError& E) {
    if (Field == fdSliders) FieldError(E.what(), Field, Row, Col);
    EQuvexError Tagged = E;
    Tagged.Tag = Field;
    throw Tagged;
  }
}
}  // namespace

TSeriesPens SeriesPensFrom(const TPlot2DSetting& Setting) {
  TSeriesPens Pens;
  static constexpr TPenStyle kMonochromeStyles[8] = {psSolid, psDash, psDot, psDashDot,
                                                     psDashDotDot, psSolid, psDash, psDot};
  for (int i = 0; i < 8; ++i) {
    TSeriesPen& P = Pens[static_cast<size_t>(i)];
    switch (Setting.UserLineType()) {
      case 0:
        P.Color = Setting.UserLineColors(i);
        P.Style = static_cast<TPenStyle>(std::min<int>(Setting.UserLineStyles(i), psInsideFrame));
        P.Width = std::max(1, Setting.UserLineWidths(i));
        break;
      case 1:
        P.Color = DefaultColors[i];
        break;
      default:
        P.Color = i < 5 ? clBlack : clGray;
        P.Style = kMonochromeStyles[i];
        break;
    }
  }
  return Pens;
}

TGraphManager::TGraphManager(QWidget* Owner) : FDefaultSetting2D(std::make_unique<TPlot2DSetting>()) {
  RegisterQPXYGraphClasses();
  FSetting2D = FDefaultSetting2D.get();
  FSeriesPens = SeriesPensFrom(*FSetting2D);
  FTimer.setSingleShot(false);
  QObject::connect(&FTimer, &QTimer::timeout, [this] { OnTimer(); });
  FGraph = new TQPXYGraph(Owner);
  FGraph->setObjectName(QStringLiteral("QPXYGraph"));
  Reset2D();
}

TGraphManager::~TGraphManager() {
  FTimer.stop();
  // The control's series hold callbacks into this manager: the control goes first.
  delete FGraph;
}

void TGraphManager::SetSetting2D(const TPlot2DSetting* Setting) {
  FSetting2D = Setting ? Setting : FDefaultSetting2D.get();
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

// --- validation ---------------------------------------------------------------------------------

double TGraphManager::FieldValue(int Field, const std::string& Text) {
  return InField(Field, [&] { return GetValue(Text); });
}

// The pair must hold Max > Min; a NaN fails the comparison. The error names the maximum's field.
void TGraphManager::ValidateRange(int MinField, const std::string& MinText, int MaxField,
                                  const std::string& MaxText, double& Min, double& Max) {
  Min = FieldValue(MinField, MinText);
  Max = FieldValue(MaxField, MaxText);
  if (!(Max > Min)) FieldError(msg::BadRange, MaxField);
}

void TGraphManager::Validate() {
  GContext->SkipRealCheck = false;
  const TNodeData& D = *FCurrData;
  const TPlotOptions& O = D.Options;
  ValidateRange(fdRangeMin, D.RangeMinText, fdRangeMax, D.RangeMaxText, FTmin, FTmax);
  if (!O.Automatic() || D.PlotKind > 2) {
    ValidateRange(fdHorzMin, D.HorzMinText, fdHorzMax, D.HorzMaxText, FXmin, FXmax);
    ValidateRange(fdVertMin, D.VertMinText, fdVertMax, D.VertMaxText, FYmin, FYmax);
  }
  if (O.Animation()) {
    FPmin = FieldValue(fdParamMin, O.ParamMinText());
    if (!IsValidName(O.ParamNameText())) FieldError(msg::InvalidName, fdParamName);
    FPmax = FieldValue(fdParamMax, O.ParamMaxText());
    if (!(FPmax > FPmin)) FieldError(msg::BadRange, fdParamMax);
    int Movie = O.MovieFrames();
    // A frame count, or 0 for frames by step; each step must advance the parameter.
    if (Movie != 0 && (Movie < 2 || Movie > 100)) FieldError(msg::BadRange, fdParamStep);
    double Frames;
    if (Movie != 0) {
      FPstep = (FPmax - FPmin) / Movie;
      Frames = Movie;
    } else {
      FPstep = FieldValue(fdParamStep, O.ParamStepText());
      if (!(FPstep > 0) || !std::isfinite(FPstep)) FieldError(msg::BadRange, fdParamStep);
      Frames = std::ceil((FPmax - FPmin) / FPstep - 1e-20);
    }
    if (!(Frames <= kMaxFrames) || !(FPstep > 0)) FieldError(msg::BadRange, fdParamStep);
    FFrames = std::max(1, static_cast<int>(Frames));
  }
  for (int i = 0; i < D.Sliders.Count(); ++i) {
    TSliderItem& Item = *D.Sliders.Items(i);
    if (!IsValidName(Item.NameText)) FieldError(msg::InvalidName, fdSliders, i + 1, 1);
    Item.StartValue = InField(fdSliders, [&] { return GetValue(Item.StartValueText); }, i + 1, 2);
    Item.EndValue = InField(fdSliders, [&] { return GetValue(Item.EndValueText); }, i + 1, 3);
    Item.StepValue = InField(fdSliders, [&] { return GetValue(Item.StepValueText); }, i + 1, 4);
  }
}

// --- expression preparation ------------------------------------------------------------------------

void TGraphManager::PrepareExpression() {
  const TNodeData& D = *FCurrData;
  TNode* Tree = Parser()->BuildExprTree(D.InputText);
  // The iterator symbols take the names of the plot variables they stand for.
  TSymbol* Iters[3] = {Iter1(), Iter2(), Iter3()};
  std::vector<std::pair<const char*, TSymbol*>> Plan;
  switch (D.PlotKind) {
    case 1: case 2: case 11: Plan = {{"t", TVar()}}; break;
    case 8: Plan = {{"s", SVar()}, {"t", TVar()}}; break;
    case 9: Plan = {{"t", TVar()}, {"z", ZVar()}}; break;
    case 10: Plan = {{"u", UVar()}, {"v", VVar()}}; break;
    case 13: case 17: Plan = {{"x", XVar()}, {"y", YVar()}, {"z", ZVar()}}; break;
    case 14: Plan = {{"t", TVar()}, {"s", SVar()}}; break;
    default: Plan = {{"x", XVar()}, {"y", YVar()}}; break;
  }
  for (size_t i = 0; i < Plan.size(); ++i) {
    Iters[i]->SetName(Plan[i].first);
    Tree = ReplaceSymbol(Tree, Plan[i].second, Iters[i]);
  }
  if (D.Options.Animation()) {
    TSymbol* P = Parser()->GetSymbol(D.Options.ParamNameText());
    SetPVar(P);
    Tree = ReplaceSymbol(Tree, P, AnimationVar());
  }
  for (int i = 0; i < D.Sliders.Count(); ++i) {
    const TSliderItem& Item = *D.Sliders.Items(i);
    TRealNumSymbol* Slider = GetSliderVar(i);  // raises for an eighth slider
    TSymbol* P = Parser()->GetSymbol(Item.NameText);
    SetPVar(P);
    Slider->SetName(Item.NameText);
    Slider->SetRealNum(Item.StartValue);
    Tree = ReplaceSymbol(Tree, P, Slider);
  }
  SetReplacedTree(Tree);
}

// --- building -----------------------------------------------------------------------------------------

bool TGraphManager::BuildNewGraph(TNodeData* Data) {
  TBusyScope Busy(*this);
  TNodeData* Previous = std::exchange(FCurrData, Data);
  try {
    Validate();
    if (Data->PlotKind < 0 || Data->PlotKind >= kPlotKindCount)
      throw EQuvexError(FormatMessage(msg::InvalidPlotKind, {Data->PlotKind}));
    PrepareExpression();
    GContext->SkipRealCheck = true;
    try {
      if (Data->Plot3D || Is3DKind(Data->PlotKind)) throw EQuvexError(msg::No3DGraph);
      Build2D();
    } catch (...) {
      GContext->SkipRealCheck = false;
      throw;
    }
    GContext->SkipRealCheck = false;
  } catch (const EQuvexError&) {
    FCurrData = Previous;
    throw;
  }
  Data->Options.SetTag(-1);
  return true;
}

void TGraphManager::AddXYGraphSeries(TNode* Tree, bool IsNewGraph) {
  TBusyScope Busy(*this);
  TNode* Evaluated = Tree->Eval();
  std::unique_ptr<TQPXYGraphBuilder> Builder = CreateXYGraphBuilder(*this, *FGraph, Evaluated, IsNewGraph);
  Builder->GetGraph();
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
  const TPlotOptions& O = FCurrData->Options;
  TNode* Tree = ReplacedTree();
  if (!O.Animation()) {
    // A graph without frames: playback of an earlier animation must not touch its series.
    FFrames = FFrameSeriesCount = FFramePos = 0;
    FActiveArray.clear();
    AddXYGraphSeries(Tree, true);
    return;
  }
  AnimationVar()->SetRealNum(FPmin);
  AddXYGraphSeries(Tree, true);
  FFrameSeriesCount = FGraph->SeriesCount();
  if (FFrameSeriesCount == 0) throw EQuvexError(msg::EmptyFirstFrame);
  for (int K = 1; K <= kMaxFrames; ++K) {
    double P = FPmin + K * FPstep;
    if (!(P <= FPmax)) break;
    AnimationVar()->SetRealNum(P);
    AddXYGraphSeries(Tree, false);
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
  if (OnFrameChanged) OnFrameChanged(this);
}

void TGraphManager::ApplyAxes() {
  const TNodeData& D = *FCurrData;
  TQPGraphAxis& X = FGraph->XAxis();
  TQPGraphAxis& Y = FGraph->YAxis();
  auto Fix = [](TQPGraphAxis& Axis, double Min, double Max) {
    Axis.SetAutoMin(false);
    Axis.SetAutoMax(false);
    Axis.SetRange(Max, Min);
  };
  auto Auto = [](TQPGraphAxis& Axis) {
    Axis.SetAutoMin(true);
    Axis.SetAutoMax(true);
  };
  if (!IsCurveKind(D.PlotKind)) {
    Fix(X, FTmin, FTmax);
    Fix(Y, FYmin, FYmax);
  } else if (D.Options.Automatic()) {
    if (D.PlotKind == 0) Fix(X, FTmin, FTmax); else Auto(X);
    Auto(Y);
  } else {
    if (D.PlotKind == 0) Fix(X, FTmin, FTmax); else Fix(X, FXmin, FXmax);
    Fix(Y, FYmin, FYmax);
  }
  FGraph->SetAxesFront(D.PlotKind != 0);
}

void TGraphManager::BuildMuliXYGraph(const std::vector<TNodeData*>& List) {
  TQPXYGraph Holder;
  auto MoveAll = [](TQPXYGraph& From, TQPXYGraph& To) {
    while (From.SeriesCount() > 0) {
      TQPXYGraphSeries* S = From.Series(0);
      From.RemoveSeries(S);
      To.AddSeries(S);
    }
  };
  try {
    for (TNodeData* Data : List) {
      BuildNewGraph(Data);
      MoveAll(*FGraph, Holder);
    }
  } catch (...) {
    Holder.DeleteAllSeries();
    throw;
  }
  MoveAll(Holder, *FGraph);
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
  if (OnFrameChanged) OnFrameChanged(this);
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

void TGraphManager::PouseAnimation() { FTimer.stop(); }

void TGraphManager::SetTimerInterval(int Interval) { FTimer.setInterval(std::max(1, Interval)); }

// A timer tick never runs into a build in progress; a failing frame change ends the animation
// and is reported through OnAnimationError instead of escaping into the event loop.
void TGraphManager::OnTimer() {
  if (Busy()) return;
  try {
    ShowNextFrame(false);
  } catch (const std::exception& E) {
    PouseAnimation();
    TerminateAnimation(FCurrData);
    if (OnAnimationError) OnAnimationError(E.what());
  }
}

void TGraphManager::TerminateAnimation(TNodeData* Data) {
  if (!Data || Data->Options.Tag() != -1) return;
  PouseAnimation();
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
}

}  // namespace qv
