#include "qvPreparedPlot.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "qvBuiltins.h"
#include "qvFormat.h"
#include "qvLimits.h"
#include "qvMessages.h"
#include "qvPlotMessages.h"

namespace qv {

// --- kept trees ---------------------------------------------------------------------------------

TKeptTree::TKeptTree(TQuvexKernel& Kernel, TNode* Tree) : FKernel(&Kernel), FTree(Tree) {
  if (FTree) FKernel->Parser()->AddKeptTree(FTree);
}

TKeptTree::TKeptTree(TKeptTree&& Other) noexcept
    : FKernel(std::exchange(Other.FKernel, nullptr)), FTree(std::exchange(Other.FTree, nullptr)) {}

TKeptTree& TKeptTree::operator=(TKeptTree&& Other) noexcept {
  if (this != &Other) {
    Release();
    FKernel = std::exchange(Other.FKernel, nullptr);
    FTree = std::exchange(Other.FTree, nullptr);
  }
  return *this;
}

void TKeptTree::Release() {
  if (FKernel && FTree) FKernel->Parser()->RemoveKeptTree(FTree);
  FTree = nullptr;
}

namespace {

[[noreturn]] void FieldError(const std::string& Message, int Field, int Row = 0, int Col = 0) {
  throw EQuvexError(Message, Field, Row, Col);
}

// Runs Step; an EQuvexError it raises carries the field it concerns: for a slider item the
// item and column in Row and Col, for other fields the error's own position in the text.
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

class TValidator {
 public:
  TValidator(TQuvexKernel& Kernel, TNodeData& Data, TPreparedPlot& Plot) : K(Kernel), D(Data), P(Plot) {}

  void Run() {
    const TPlotOptions& O = D.Options;
    Range(fdRangeMin, D.RangeMinText, fdRangeMax, D.RangeMaxText, P.Tmin, P.Tmax);
    const bool Automatic = P.Kind->AutomaticRange && O.Automatic();
    auto Skipped = [Automatic](TRangeRole Role) { return Automatic && Role != TRangeRole::rrVariable; };
    if (!Skipped(P.Kind->SecondRange)) Range(fdHorzMin, D.HorzMinText, fdHorzMax, D.HorzMaxText, P.Xmin, P.Xmax);
    if (!Skipped(P.Kind->VerticalRange)) Range(fdVertMin, D.VertMinText, fdVertMax, D.VertMaxText, P.Ymin, P.Ymax);
    if (O.Animation()) Animation(O);
    Sliders();
    SampleCounts(O);
  }

 private:
  double Value(int Field, const std::string& Text) {
    return InField(Field, [&] { return K.GetValue(Text); });
  }

  // The pair must hold Max > Min with a finite width (a NaN fails the comparison, and a width
  // that overflows leaves nothing to scale an axis by) of at least the narrowest span a graph
  // keeps, in the floats a 3D graph stores. The error names the maximum's field.
  void Range(int MinField, const std::string& MinText, int MaxField, const std::string& MaxText, double& Min,
             double& Max) {
    Min = Value(MinField, MinText);
    Max = Value(MaxField, MaxText);
    const double Span = P.Kind->Is3D() ? double(float(Max)) - double(float(Min)) : Max - Min;
    if (!(Max > Min) || !std::isfinite(Max - Min) || !(Span >= kMinRangeSpan))
      FieldError(msg::BadRange, MaxField);
  }

  void Animation(const TPlotOptions& O) {
    P.Animated = true;
    P.Pmin = Value(fdParamMin, O.ParamMinText());
    if (!IsValidName(O.ParamNameText())) FieldError(msg::InvalidName, fdParamName);
    P.Pmax = Value(fdParamMax, O.ParamMaxText());
    if (!(P.Pmax > P.Pmin)) FieldError(msg::BadRange, fdParamMax);
    const int Movie = O.MovieFrames();
    // A frame count, or 0 for frames by step; each step must advance the parameter.
    if (Movie != 0 && (Movie < limits::kMinMovieFrames || Movie > limits::kMaxMovieFrames))
      FieldError(msg::BadRange, fdParamStep);
    double Frames;
    if (Movie != 0) {
      P.Pstep = (P.Pmax - P.Pmin) / Movie;
      Frames = Movie;
    } else {
      P.Pstep = Value(fdParamStep, O.ParamStepText());
      if (!(P.Pstep > 0) || !std::isfinite(P.Pstep)) FieldError(msg::BadRange, fdParamStep);
      Frames = std::ceil((P.Pmax - P.Pmin) / P.Pstep - 1e-20);
    }
    if (!(Frames <= limits::kMaxFrames) || !(P.Pstep > 0)) FieldError(msg::BadRange, fdParamStep);
    P.Frames = std::max(1, static_cast<int>(Frames));
  }

  void Sliders() {
    const int Count = D.Sliders.Count();
    if (Count > limits::kMaxSliders)
      FieldError(FormatMessage(msg::TooManySliders, {limits::kMaxSliders}), fdSliders, limits::kMaxSliders + 1);
    for (int i = 0; i < Count; ++i) {
      TSliderItem& Item = *D.Sliders.Items(i);
      if (!IsValidName(Item.NameText)) FieldError(msg::InvalidName, fdSliders, i + 1, 1);
      Item.StartValue = InField(fdSliders, [&] { return K.GetValue(Item.StartValueText); }, i + 1, 2);
      Item.EndValue = InField(fdSliders, [&] { return K.GetValue(Item.EndValueText); }, i + 1, 3);
      Item.StepValue = InField(fdSliders, [&] { return K.GetValue(Item.StepValueText); }, i + 1, 4);
    }
  }

  // Every count the kind reads is checked before anything is sampled: a grid needs two nodes
  // per side, and a record from anywhere may ask for millions, on each side or in all.
  void SampleCounts(const TPlotOptions& O) {
    const int Values[] = {O.PlotPoints(), O.PlotPoints2(), O.PlotPoints3()};
    const int Fields[] = {fdPlotPoints, fdPlotPoints2, fdPlotPoints3};
    double Nodes = 1;
    std::string Sides;
    for (std::size_t F = 0; F < kSampleCountFields.size(); ++F) {
      if (!P.Kind->Uses(kSampleCountFields[F])) continue;
      if (Values[F] < limits::kMinPlotPoints || Values[F] > kMaxSampleCounts[F])
        FieldError(FormatMessage(msg::BadSampleCount, {limits::kMinPlotPoints, kMaxSampleCounts[F]}), Fields[F]);
      Nodes *= Values[F];
      Sides += (Sides.empty() ? "" : " × ") + std::to_string(Values[F]);
    }
    if (P.Kind->MaxNodes > 0 && Nodes > P.Kind->MaxNodes)
      FieldError(FormatMessage(msg::TooManyGridNodes, {Sides, P.Kind->MaxNodes}), fdPlotPoints);
  }

  TQuvexKernel& K;
  TNodeData& D;
  TPreparedPlot& P;
};

// The expression with the kind's plot variables, the animation parameter and the sliders
// replaced by the kernel's own symbols.
TNode* PrepareExpression(TQuvexKernel& K, const TNodeData& D, TPreparedPlot& P) {
  TNode* Tree = K.Parser()->BuildExprTree(D.InputText);
  TSymbol* Iters[3] = {K.Iter1(), K.Iter2(), K.Iter3()};
  for (int i = 0; i < P.Kind->VariableCount(); ++i) {
    const TPlotVariable& V = P.Kind->Variables[static_cast<size_t>(i)];
    // The iterator symbols take the names of the plot variables they stand for.
    Iters[i]->SetName(V.Name);
    Tree = K.ReplaceSymbol(Tree, (K.*V.Symbol)(), Iters[i]);
  }
  if (D.Options.Animation()) {
    TSymbol* Param = K.Parser()->GetSymbol(D.Options.ParamNameText());
    K.SetPVar(Param);
    Tree = K.ReplaceSymbol(Tree, Param, K.AnimationVar());
  }
  for (int i = 0; i < D.Sliders.Count(); ++i) {
    const TSliderItem& Item = *D.Sliders.Items(i);
    TRealNumSymbol* Slider = K.GetSliderVar(i);
    TSymbol* Param = K.Parser()->GetSymbol(Item.NameText);
    K.SetPVar(Param);
    Slider->SetName(Item.NameText);
    Slider->SetRealNum(Item.CurrentValue());  // where the user left it, as the page shows it
    Tree = K.ReplaceSymbol(Tree, Param, Slider);
    P.Sliders.push_back(Slider);
  }
  return Tree;
}

}  // namespace

TPreparedPlot PreparePlot(TQuvexKernel& Kernel, TNodeData& Data) {
  TPreparedPlot Plot;
  Plot.Kind = FindPlotKind(Data.PlotKind);
  if (!Plot.Kind) throw EQuvexError(FormatMessage(msg::InvalidPlotKind, {Data.PlotKind}));
  TValidator(Kernel, Data, Plot).Run();
  Plot.Expression = TKeptTree(Kernel, PrepareExpression(Kernel, Data, Plot));
  return Plot;
}

// Automatic scaling covers the pairs it lets the build skip; the first pair is always read.
TAxisRanges AxisRangesOf(const TPreparedPlot& Plot, bool Automatic) {
  const TPlotKind& Kind = *Plot.Kind;
  const bool Scaled = Kind.AutomaticRange && Automatic;
  const bool XFromFirst = Kind.XAxisRange == TRangePair::rpFirst;
  return {{!Scaled || XFromFirst, XFromFirst ? Plot.Tmin : Plot.Xmin, XFromFirst ? Plot.Tmax : Plot.Xmax},
          {!Scaled, Plot.Ymin, Plot.Ymax}};
}

namespace {

struct TPairTexts {
  std::string *Min, *Max;
  double Value[2];
};

TPairTexts PairOf(TNodeData& Record, const TPreparedPlot& Plot, TRangePair Pair) {
  switch (Pair) {
    case TRangePair::rpFirst: return {&Record.RangeMinText, &Record.RangeMaxText, {Plot.Tmin, Plot.Tmax}};
    case TRangePair::rpSecond: return {&Record.HorzMinText, &Record.HorzMaxText, {Plot.Xmin, Plot.Xmax}};
    case TRangePair::rpVertical: break;
  }
  return {&Record.VertMinText, &Record.VertMaxText, {Plot.Ymin, Plot.Ymax}};
}

// An axis counting in multiples of pi shows Value as Value / pi: its text says so too.
std::string RangeText(double Value, bool InPi) {
  if (!InPi || Value == 0) return FormatRealParseable(Value);
  return FormatRealParseable(Value / std::numbers::pi) + " Pi";
}

// The value is compared with the pair's evaluated ends, not its texts, so an unchanged
// extent keeps the user's expressions.
bool StorePair(TPairTexts Pair, const TAxisRange& Extent) {
  if (Pair.Value[0] == Extent.Min && Pair.Value[1] == Extent.Max) return false;
  *Pair.Min = RangeText(Extent.Min, Extent.InPi);
  *Pair.Max = RangeText(Extent.Max, Extent.InPi);
  return true;
}

}  // namespace

bool StoreAxisRanges(TNodeData& Record, const TPreparedPlot& Plot, const TAxisRanges& Shown) {
  const TPlotKind& Kind = *Plot.Kind;
  bool Changed = false;
  if (Kind.AutomaticRange) {
    const bool Automatic = Record.Options.Automatic();
    const TAxisRanges Scaled = AxisRangesOf(Plot, true);
    const bool FixedWhereScaled = (Shown.X.Fixed && !Scaled.X.Fixed) || (Shown.Y.Fixed && !Scaled.Y.Fixed);
    if (Automatic == FixedWhereScaled) {
      Record.Options.SetAutomatic(!Automatic);
      Changed = true;
    }
  }
  const TAxisRanges Next = AxisRangesOf(Plot, Record.Options.Automatic());
  if (Next.X.Fixed) Changed |= StorePair(PairOf(Record, Plot, Kind.XAxisRange), Shown.X);
  if (Next.Y.Fixed) Changed |= StorePair(PairOf(Record, Plot, TRangePair::rpVertical), Shown.Y);
  return Changed;
}

}  // namespace qv
