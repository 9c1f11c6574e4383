// Axis settings, range validation, automatic scaling and tick lists.
#include "QPGraphAxis.h"

#include "QPXYGraph.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Mantissas of logarithmic ticks, most useful first: the first n entries are the n best tick
// positions within a decade.
constexpr double LogTickMantissas[15] = {1, 5, 2, 3, 1.5, 7, 4, 6, 1.2, 8, 9, 1.3, 2.5, 1.1, 1.4};

constexpr double MinRange = 1e-8;
constexpr double ZeroSnap = 1e-12;

bool FinitePositive(double V) { return V > 0 && std::isfinite(V); }

// floor(log10 V) of a positive finite value as an integer (doubles span 10^-324 .. 10^308).
int FloorLog10(double V) {
  return static_cast<int>(std::clamp(std::floor(std::log10(V)), -400.0, 400.0));
}

}  // namespace

// ---- construction ------------------------------------------------------------------------

TQPGraphAxis::TQPGraphAxis(TQPXYGraph* AParentGraph) : FParentGraph(AParentGraph) {
  FAxisPen.OnChange = [this] { Changed(); };
  FLabelFont.OnChange = [this] { Changed(); };
  FTitleFont.OnChange = [this] { Changed(); };
  if (FParentGraph) FAxisBounds = FParentGraph->BoundsRect();
  Init();
}

void TQPGraphAxis::Init() {
  FAutoStep = FAutoOrigin = FAutoMin = FAutoMax = FAutoDecimal = true;
  FVisible = FTicks = FLabels = true;
  FMin = 0;
  FMax = 10;
  FRange = 10;
  FLogRange = 1;
  FTickStep = 2;
  FTicksCount = FCurrTicksCount = 6;
  FSubTicksCount = 5;
  FOrigin = 0;
  FTickLen = 5;
  FSubTickLen = 3;
  FExtraLen = 8;
  FInverted = false;
  FAxisScale = asNormal;
  FLineThickness = 1.0f;
  FLabelSpace = 4;
  FLabelDecimal = 0;
  FLabelsOnAxis = false;
  FTitle.clear();
  FTitleAngle = 0;
  FAxisTitleLoc = tlHead;
  if (FParentGraph) FAxisBounds = FParentGraph->BoundsRect();
  // Pens and fonts are reset without their change events: one CalcScale follows.
  auto Silence = [](TQPPersistent& P) { return std::exchange(P.OnChange, nullptr); };
  auto PenEvent = Silence(FAxisPen);
  auto LabelEvent = Silence(FLabelFont);
  auto TitleEvent = Silence(FTitleFont);
  FAxisPen.Assign(TQPPen());
  FLabelFont.Assign(TQPFont());
  FTitleFont.Assign(FLabelFont);
  FAxisPen.OnChange = PenEvent;
  FLabelFont.OnChange = LabelEvent;
  FTitleFont.OnChange = TitleEvent;
  CalcScale();
}

void TQPGraphAxis::ResetScale() {
  FAxisScale = asNormal;
  FMin = 0;
  FMax = 10;
  FRange = 10;
  FLogRange = 1;
  FAutoMax = FAutoMin = FAutoStep = FAutoOrigin = true;
  Changed();
}

bool TQPGraphAxis::Loading() const { return FParentGraph && FParentGraph->IsLoading(); }

void TQPGraphAxis::AxisError(const char* Message) const { throw ED2DXYGraphAxisError(Message); }

void TQPGraphAxis::Changed() {
  if (Loading()) return;
  CalcScale();
  if (FParentGraph) FParentGraph->Invalidate();
}

// ---- setters -----------------------------------------------------------------------------

void TQPGraphAxis::SetAutoDecimal(bool Value) {
  FAutoDecimal = Value;
  if (Value) FLabelDecimal = 0;
  Changed();
}

void TQPGraphAxis::SetAutoMax(bool Value) {
  FAutoMax = Value;
  if (Value) Changed();
}

void TQPGraphAxis::SetAutoMin(bool Value) {
  FAutoMin = Value;
  if (Value) Changed();
}

void TQPGraphAxis::SetAutoOrigin(bool Value) {
  if (Value == FAutoOrigin) return;
  FAutoOrigin = Value;
  if (FAutoStep) Changed();
}

void TQPGraphAxis::SetAutoStep(bool Value) {
  FAutoStep = Value;
  if (Value) Changed();
}

// The log test looks at the minimum that the automatic range would start from: the data
// minimum while AutoMin is on (the axis minimum when no series is active), else Min.
void TQPGraphAxis::SetAxisScale(TAxisScale Value) {
  if (Value == FAxisScale) return;
  if (Value == asLog && !Loading()) {
    double Lowest = FMin;
    if (FAutoMin && FParentGraph)
      Lowest = FOrientation == aoHorizontal ? FParentGraph->MinXValue() : FParentGraph->MinYValue();
    if (!(Lowest > 0)) AxisError("最小値がゼロ以下のため、対数目盛にできません");
  }
  FAxisScale = Value;
  Changed();
}

void TQPGraphAxis::SetAxisTitleLoc(TAxisTitleLoc Value) {
  if (Value == FAxisTitleLoc) return;
  FAxisTitleLoc = Value;
  Changed();
}

// Pixel lengths read from a file are bounded so a hostile value cannot ask for huge drawings.
static int ClampPixels(int Value) { return std::clamp(Value, -1000, 1000); }

void TQPGraphAxis::SetExtraLen(int Value) {
  Value = ClampPixels(Value);
  if (Value == FExtraLen) return;
  FExtraLen = Value;
  Changed();
}

void TQPGraphAxis::SetInverted(bool Value) {
  if (Value == FInverted) return;
  FInverted = Value;
  Changed();
}

void TQPGraphAxis::SetLabelDecimal(int Value) {
  if (Value < 0) AxisError("負の値は無効です");
  if (Value > 9) return;
  FAutoDecimal = false;
  if (Value == FLabelDecimal) return;
  FLabelDecimal = Value;
  Changed();
}

void TQPGraphAxis::SetLabels(bool Value) {
  if (Value == FLabels) return;
  FLabels = Value;
  Changed();
}

void TQPGraphAxis::SetLabelsOnAxis(bool Value) {
  if (Value == FLabelsOnAxis) return;
  FLabelsOnAxis = Value;
  Changed();
}

void TQPGraphAxis::SetLabelSpace(int Value) {
  Value = ClampPixels(Value);
  if (Value == FLabelSpace) return;
  FLabelSpace = Value;
  Changed();
}

void TQPGraphAxis::SetMin(double Value) {
  const bool Differs = Value != FMin;
  if (Differs) FMin = Value;
  if (Loading()) return;
  FAutoMin = false;
  if (!Differs) return;
  SetRange(FMax, FMin);
  Changed();
}

void TQPGraphAxis::SetMax(double Value) {
  const bool Differs = Value != FMax;
  if (Differs) FMax = Value;
  if (Loading()) return;
  FAutoMax = false;
  if (!Differs) return;
  SetRange(FMax, FMin);
  Changed();
}

void TQPGraphAxis::SetOrigin(double Value) {
  if (Value == FOrigin) return;
  if (!Loading()) {
    if (Value < FMin) AxisError("軸の交点の値が最小値以下です");
    if (Value > FMax) AxisError("軸の交点の値が最大値を超えています");
  }
  FOrigin = Value;
  Changed();
}

void TQPGraphAxis::SetSubTickLen(int Value) {
  Value = ClampPixels(Value);
  if (Value == FSubTickLen) return;
  FSubTickLen = Value;
  Changed();
}

void TQPGraphAxis::SetSubTicksCount(int Value) {
  if (Value < 1 || Value > 19 || Value == FSubTicksCount || FAxisScale == asLog) return;
  FSubTicksCount = Value;
  Changed();
}

void TQPGraphAxis::SetTitle(const QString& Value) {
  if (Value == FTitle) return;
  FTitle = Value;
  Changed();
}

void TQPGraphAxis::SetTitleAngle(int Value) {
  Value = ((Value % 360 + 360) % 360) / 90 * 90;
  if (Value == FTitleAngle) return;
  FTitleAngle = Value;
  Changed();
}

void TQPGraphAxis::SetTickLen(int Value) {
  Value = ClampPixels(Value);
  if (Value == FTickLen) return;
  FTickLen = Value;
  Changed();
}

void TQPGraphAxis::SetTicks(bool Value) {
  if (Value == FTicks) return;
  FTicks = Value;
  Changed();
}

void TQPGraphAxis::SetTicksCount(int Value) {
  if (Value < 1 || Value > 29 || Value == FTicksCount) return;
  FTicksCount = FCurrTicksCount = Value;
  Changed();
}

void TQPGraphAxis::SetTickStep(double Value) {
  if (Loading()) {
    FTickStep = Value;
    return;
  }
  FAutoStep = false;
  if (Value == FTickStep) return;
  CheckTickStep(Value);
  FTickStep = Value;
  Changed();
}

void TQPGraphAxis::CheckTickStep(double Value) const {
  if (!(Value > 0)) AxisError("目盛間隔はゼロ以下に設定できません");
  const double Span = FMax - FMin;
  if (Value > Span) AxisError("目盛間隔が軸の範囲を超えています");
  if (Span / Value > 30) AxisError("目盛間隔が小さすぎます");
}

void TQPGraphAxis::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  Changed();
}

void TQPGraphAxis::SetLineThickness(float Value) {
  Value = BoundedThickness(Value, FLineThickness);
  if (Value == FLineThickness) return;
  FLineThickness = Value;
  Changed();
}

void TQPGraphAxis::SetAutoFlagsDirect(bool AMax, bool AMin) {
  FAutoMax = AMax;
  FAutoMin = AMin;
}

// ---- range and scale ---------------------------------------------------------------------

void TQPGraphAxis::SetMinMax(double AMax, double AMin) {
  FMax = AMax;
  FMin = AMin;
  FAutoMin = FAutoMax = false;
  Changed();
}

void TQPGraphAxis::SetRange(double AMax, double AMin) {
  if (!(AMax > AMin) || !std::isfinite(AMax) || !std::isfinite(AMin)) AxisError("軸の範囲を超えています");
  if (FAxisScale == asLog && !(AMin > 0)) AxisError("対数目盛では軸の範囲はゼロより大きくないといけません");
  FMin = AMin;
  FMax = AMax;
  FRange = AMax - AMin;
  if (FRange < MinRange) {
    FRange = MinRange;
    FMax = FMin + MinRange;
  }
  if (FOrigin > FMax) FOrigin = FMax;
  if (FOrigin < FMin) FOrigin = FMin;
  if (FMin > 0) FLogRange = std::log10(FMax / FMin);
}

void TQPGraphAxis::Loaded() {
  SetRange(FMax, FMin);
  FTitleAngle = ((FTitleAngle % 360 + 360) % 360) / 90 * 90;
}

double TQPGraphAxis::CalcTickStep(double Span) const {
  if (FAxisScale == asPi) Span /= M_PI;
  const double X = Span / std::max(FCurrTicksCount, 1);
  if (!FinitePositive(X)) return 1.0;
  double M = std::pow(10.0, std::floor(std::log10(X)));
  double F = X / M;
  if (F < 1) {
    F *= 10;
    M /= 10;
  } else if (F >= 10) {
    F /= 10;
    M *= 10;
  }
  double Step;
  if (F <= 1)
    Step = M;
  else if (F <= 2)
    Step = 2 * M;
  else if (F <= 2.5 && FAxisScale != asPi)
    Step = 2.5 * M;
  else if (F <= 5)
    Step = 5 * M;
  else
    Step = 10 * M;
  return FAxisScale == asPi ? Step * M_PI : Step;
}

double TQPGraphAxis::CalcAutoOrigin(double AMin, double AMax, double Step) const {
  if (Step == 0) return AMin;
  if (AMax >= 0 && AMin <= 0) return 0;
  if (AMin > 0 && FAutoMin) return std::floor(AMin / Step + 1e-20) * Step;
  if (AMax < 0 && FAutoMax) return std::ceil(AMax / Step + 1e-20) * Step;
  return AMin;
}

// The automatic maximum ends on the origin plus a multiple of a tenth of the step, at or just
// above the data; the minimum likewise below. The tenths are counted, not accumulated, so a
// step below the rounding unit of the data cannot stall the search.
static double RoundOutwards(double Origin, double Bound, double Step, bool Upwards) {
  const double Dir = Upwards ? 1.0 : -1.0;
  double Base = Origin;
  if (Upwards ? Origin <= Bound : Bound <= Origin)
    Base = Origin + Dir * std::floor(Dir * (Bound - Origin) / Step) * Step;
  double V = Base;
  for (int K = 1; K <= 20 && (Upwards ? Bound > V : Bound < V); ++K) V = Base + Dir * K * Step / 10;
  if (Upwards ? Bound > V : Bound < V) V = Bound;
  return V;
}

void TQPGraphAxis::CalcScale() {
  double A = FMax, B = FMin;
  const bool HasSeries = FParentGraph && FParentGraph->SeriesCount() > 0;
  const bool Horizontal = FOrientation == aoHorizontal;
  if (FAutoMax && HasSeries) A = Horizontal ? FParentGraph->MaxXValue() : FParentGraph->MaxYValue();
  if (FAutoMin && HasSeries) B = Horizontal ? FParentGraph->MinXValue() : FParentGraph->MinYValue();
  if (!std::isfinite(A)) A = std::isfinite(FMax) ? FMax : 10;
  if (!std::isfinite(B)) B = std::isfinite(FMin) ? FMin : 0;
  if (A - B < MinRange) {
    // Widen constant data; at magnitudes where ±1 is below the rounding unit, widen in
    // proportion to the magnitude instead of producing an empty range.
    double D = 1;
    if (A + D == A || B - D == B) D = std::max(std::fabs(A), std::fabs(B)) * 1e-9;
    B -= D;
    A += D;
  }
  if (FAxisScale == asLog) {
    if (FAutoMax) FMax = std::pow(10.0, std::ceil(std::log10(A)));
    if (FAutoMin) FMin = std::pow(10.0, std::floor(std::log10(B)));
    if (FAutoOrigin) FOrigin = FMin;
    SetRange(FMax, FMin);
    CalcLogTicks();
    return;
  }
  double C = FAutoStep ? CalcTickStep(A - B) : FTickStep;
  if (!FinitePositive(C) || (A - B) / C > MaxTickIntervals) C = CalcTickStep(A - B);
  if (FAutoOrigin) FOrigin = CalcAutoOrigin(B, A, C);
  if (FAutoMax) FMax = RoundOutwards(FOrigin, A, C, true);
  if (FAutoMin) FMin = RoundOutwards(FOrigin, B, C, false);
  SetRange(FMax, FMin);
  if (FAutoStep) FTickStep = CalcTickStep(FMax - FMin);
  CalcLinearTicks();
}

// ---- tick lists --------------------------------------------------------------------------

// Adds a tick value: outside [Min, Max] is ignored, |v| <= 1e-12 is stored as 0, duplicates
// are ignored. Linear ticks arrive in ascending order, so only the last entry can be equal;
// logarithmic ticks arrive unordered and are searched in full (their lists are short).
void TQPGraphAxis::AddTickValue(TGraphValueList& List, double Value, bool Ordered) {
  if (!(Value >= FMin && Value <= FMax)) return;
  if (std::fabs(Value) <= ZeroSnap) Value = 0;
  const auto& Items = List.Items();
  if (Ordered ? (!Items.empty() && Items.back() == Value)
              : std::find(Items.begin(), Items.end(), Value) != Items.end())
    return;
  List.Add(Value);
}

// Ticks are counted (v = start + k · step) rather than accumulated, and their number is
// bounded: a manual step left over from a wider range, or one read from a file, falls back to
// the automatic step when it would give more than MaxTickIntervals intervals.
void TQPGraphAxis::CalcLinearTicks() {
  FTickDataList.Clear();
  FSubTickDataList.Clear();
  double Step = FTickStep;
  if (!FinitePositive(Step) || FRange / Step > MaxTickIntervals) Step = CalcTickStep(FRange);
  const double Sub = Step / FSubTicksCount;
  const double Tol = Step * 0.001;
  double Start = FAutoOrigin ? std::ceil(FMin / Step - 0.05) * Step : FOrigin;
  if (Start > FMin + Tol) Start -= std::ceil((Start - (FMin + Tol)) / Step) * Step;
  for (int Guard = 0; Start > FMin + Tol && Guard < 4; ++Guard) Start -= Step;
  for (int K = 0; K <= MaxTickIntervals + 2; ++K) {
    const double V = Start + K * Step;
    if (!(V < FMax + Tol)) break;
    if (V > FMin - Tol) AddTickValue(FTickDataList, V, true);
    for (int J = 1; J < FSubTicksCount; ++J) {
      const double S = V + J * Sub;
      if (S > FMin && S < FMax) AddTickValue(FSubTickDataList, S, true);
    }
  }
  FLabelValueList.Assign(FTickDataList);
}

static void SortValues(TGraphValueList& List) {
  std::vector<double> Values = List.Items();
  std::sort(Values.begin(), Values.end());
  List.Clear();
  for (double V : Values) List.Add(V);
}

void TQPGraphAxis::CalcLogTicks() {
  FTickDataList.Clear();
  FSubTickDataList.Clear();
  const int Lo = FloorLog10(FMin);
  int Hi = FloorLog10(FMax);
  if (Hi == Lo) ++Hi;
  const int Decades = Hi - Lo;
  const int Count = std::max(FCurrTicksCount, 1);
  int G = Count / Decades;
  if (G > 0) {
    G = std::min(G, 14);
    const int S = std::min(G + FSubTicksCount, 14);
    for (int E = Lo; E <= Hi; ++E) {
      const double P = std::pow(10.0, E);
      for (int I = 0; I < G; ++I) AddTickValue(FTickDataList, LogTickMantissas[I] * P, false);
      for (int I = G; I <= S; ++I) AddTickValue(FSubTickDataList, LogTickMantissas[I] * P / 10, false);
    }
  } else {
    const int H = (Decades + Count - 1) / Count;
    for (int E = Lo; E <= Hi; E += H) {
      const double P = std::pow(10.0, E);
      AddTickValue(FTickDataList, P, false);
      double Skipped = P;
      for (int I = 1; I < H; ++I) AddTickValue(FSubTickDataList, Skipped /= 10, false);
      for (int I = 1; I <= std::min(FSubTicksCount - 1, 14); ++I)
        AddTickValue(FSubTickDataList, LogTickMantissas[I] * P / 10, false);
    }
  }
  SortValues(FTickDataList);
  SortValues(FSubTickDataList);
  FLabelValueList.Assign(FTickDataList);
}

}  // namespace qv
