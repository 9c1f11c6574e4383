// The axes of the 3D graph: setters with their checks, the scaling algorithm (range, nice
// step, origin, ends extended to the step), ticks in box coordinates and their labels.
//
// Every loop here is counted: scaling and ticks finish at any magnitude (a flat surface at
// 1e20, a stored step of 1e-7 on a range of 10).
#include "BGLGraph.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace qv {

namespace {

// Bounds beyond this are held here, so that spans and steps stay finite doubles.
constexpr double LargestBound = 1e300;

double FiniteBound(double V) {
  if (std::isnan(V)) return 0;
  return std::clamp(V, -LargestBound, LargestBound);
}

// The smallest span of a stored range at Min: 1e-8, or what the magnitude still resolves
// (a range of 1e-8 at 1e9 would collapse to a single value).
double MinimumSpan(double Min) { return std::max(1e-8, std::fabs(Min) * 1e-14); }

// How far a degenerate data range is widened on each side: 1, or a millionth of the
// magnitude when that is larger.
double DegenerateWidening(double Lo, double Hi) {
  return std::max(1.0, std::max(std::fabs(Lo), std::fabs(Hi)) * 1e-6);
}

// The C library's "%G" without the "+" and the leading zeros of the exponent: "1E20",
// "1.5E-7".
std::string GeneralFormat(double V, int Digits) {
  char Buf[64];
  std::snprintf(Buf, sizeof Buf, "%.*G", Digits, V);
  std::string S(Buf);
  const std::size_t E = S.find('E');
  if (E == std::string::npos) return S;
  const int Exponent = std::atoi(S.c_str() + E + 1);
  return S.substr(0, E + 1) + std::to_string(Exponent);
}

}  // namespace

TBGLGraphAxis::TBGLGraphAxis(TBGLGraph& Graph, int Id) : FGraph(Graph), FId(Id) {}

void TBGLGraphAxis::Assign(const TBGLGraphAxis& S) {
  FVisible = S.FVisible;
  FTicks = S.FTicks;
  FLabels = S.FLabels;
  FColor = S.FColor;
  FLabelColor = S.FLabelColor;
  FMin = S.FMin;
  FMax = S.FMax;
  FOrigin = S.FOrigin;
  FAutoOrigin = S.FAutoOrigin;
  FAutoScale = S.FAutoScale;
  FAutoStep = S.FAutoStep;
  FTickStep = S.FTickStep;
  FTicksCount = S.FTicksCount;
  FTickLen = S.FTickLen;
  FAutoDecimal = S.FAutoDecimal;
  FLabelDecimal = S.FLabelDecimal;
  FTitle = S.FTitle;
  FTitleAngle = S.FTitleAngle;
  Changed();
}

void TBGLGraphAxis::Changed() { FGraph.StructureChanged(); }

// ---- setters -------------------------------------------------------------------------------

template <class V>
static bool Store(V& Field, const V& Value) {
  if (Field == Value) return false;
  Field = Value;
  return true;
}

void TBGLGraphAxis::SetVisible(bool Value) { if (Store(FVisible, Value)) Changed(); }
void TBGLGraphAxis::SetColor(const TColorVector& Value) { if (Store(FColor, Value)) Changed(); }
void TBGLGraphAxis::SetLabelColor(const TColorVector& Value) {
  if (Store(FLabelColor, Value)) Changed();
}
void TBGLGraphAxis::SetTicks(bool Value) { if (Store(FTicks, Value)) Changed(); }
void TBGLGraphAxis::SetLabels(bool Value) { if (Store(FLabels, Value)) Changed(); }
void TBGLGraphAxis::SetOrigin(double Value) {
  if (std::isfinite(Value) && Store(FOrigin, Value)) Changed();
}
void TBGLGraphAxis::SetAutoOrigin(bool Value) { if (Store(FAutoOrigin, Value)) Changed(); }
void TBGLGraphAxis::SetAutoScale(bool Value) { if (Store(FAutoScale, Value)) Changed(); }
void TBGLGraphAxis::SetAutoStep(bool Value) { if (Store(FAutoStep, Value)) Changed(); }
void TBGLGraphAxis::SetTickLen(double Value) {
  if (std::isfinite(Value) && Store(FTickLen, Value)) Changed();
}
void TBGLGraphAxis::SetAutoDecimal(bool Value) { if (Store(FAutoDecimal, Value)) Changed(); }
void TBGLGraphAxis::SetTitle(const std::string& Value) { if (Store(FTitle, Value)) Changed(); }
void TBGLGraphAxis::SetTitleAngle(int Value) { if (Store(FTitleAngle, Value)) Changed(); }

void TBGLGraphAxis::SetTickStep(double Value) {
  if (!(Value > 1e-8) || !std::isfinite(Value)) return;
  if (Store(FTickStep, Value)) Changed();
}

void TBGLGraphAxis::SetTicksCount(int Value) {
  if (Value < 0 || Value > 30)
    throw EBGLGraphAxisError(QString::asprintf(bglmsg::SettingOutOfRange, Value).toStdString());
  if (Store(FTicksCount, Value)) Changed();
}

void TBGLGraphAxis::SetLabelDecimal(int Value) {
  if (Value < 0)
    throw EBGLGraphAxisError(QString::asprintf(bglmsg::NegativeValue, Value).toStdString());
  if (Value > 10)
    throw EBGLGraphAxisError(QString::asprintf(bglmsg::ValueTooLarge, Value).toStdString());
  if (!Store(FLabelDecimal, Value)) return;
  // A stored text holds LabelDecimal whatever AutoDecimal says; reading it must not
  // switch the automatic format off.
  if (!FGraph.Loading()) FAutoDecimal = false;
  Changed();
}

void TBGLGraphAxis::SetMin(double Value) {
  if (FGraph.Loading())
    FReadMin = Value;
  else
    SetMinMax(Value, FMax);
}

void TBGLGraphAxis::SetMax(double Value) {
  if (FGraph.Loading())
    FReadMax = Value;
  else
    SetMinMax(FMin, Value);
}

void TBGLGraphAxis::SetMinMax(double AMin, double AMax) {
  AMin = FiniteBound(AMin);
  AMax = FiniteBound(AMax);
  if (AMax < AMin) std::swap(AMin, AMax);
  if (AMax - AMin < MinimumSpan(AMin)) AMax = AMin + MinimumSpan(AMin);
  FMin = AMin;
  FMax = AMax;
  if (!FGraph.Loading()) FAutoScale = false;
  Changed();
}

void TBGLGraphAxis::BeginRead(bool FirstRead) {
  // The stored text leaves out bounds equal to 0, so a first read starts from 0.
  FReadMin = FirstRead ? 0 : FMin;
  FReadMax = FirstRead ? 0 : FMax;
}

void TBGLGraphAxis::EndRead() { SetMinMax(FReadMin, FReadMax); }

// ---- scaling -------------------------------------------------------------------------------

double TBGLGraphAxis::NiceStep(double Range) const {
  if (!(Range >= 1e-8)) return 0.1;
  // A count of 0 leaves the range undivided: one step over the whole range.
  const double X = std::min(Range, LargestBound) / std::max(1, FTicksCount);
  double P = std::pow(10.0, std::floor(std::log10(X)));
  double M = X / P;
  if (M < 1) {
    M *= 10;
    P /= 10;
  } else if (M >= 10) {
    M /= 10;
    P *= 10;
  }
  if (M <= 1) return P;
  if (M <= 2) return 2 * P;
  if (M <= 2.5) return 2.5 * P;
  if (M <= 5) return 5 * P;
  return 10 * P;
}

// A stored step that would give more than MaxTicks ticks gives way to the automatic one.
double TBGLGraphAxis::ScaleStep(double Range) const {
  if (FAutoStep || !(FTickStep > 0) || Range / FTickStep > MaxTicks) return NiceStep(Range);
  return FTickStep;
}

void TBGLGraphAxis::UpdateOrigin(double Step) {
  if (!FAutoOrigin) return;
  if (FMin <= 0 && 0 <= FMax)
    FOrigin = 0;
  else if (Step <= 0 || !FAutoScale)
    FOrigin = FMin;
  else if (FMin > 0)
    FOrigin = Step * std::floor(FMin / Step);
  else
    FOrigin = Step * std::ceil(FMax / Step);
}

// The ends move outwards to whole steps from the origin, then up (down) in tenths of a step
// until they hold the range. After the whole steps less than one step is left, so at most
// ten tenths are needed; the loops are bounded in case rounding leaves one more.
void TBGLGraphAxis::ExtendToSteps(double Step) {
  if (!(Step > 0)) return;
  const double Tenth = Step / 10;
  double Hi = FOrigin > FMax ? FOrigin : FOrigin + Step * std::floor((FMax - FOrigin) / Step);
  for (int K = 0; K < 12 && Hi < FMax; ++K) Hi += Tenth;
  double Lo = FMin > FOrigin ? FOrigin : FOrigin - Step * std::floor((FOrigin - FMin) / Step);
  for (int K = 0; K < 12 && Lo > FMin; ++K) Lo -= Tenth;
  FMax = std::max(Hi, FMax);
  FMin = std::min(Lo, FMin);
}

void TBGLGraphAxis::UpdateScale() {
  double Lo = FMin, Hi = FMax;
  if (FAutoScale && FGraph.SeriesMinMax(Kind(), Lo, Hi)) {
    Lo = FiniteBound(Lo);
    Hi = FiniteBound(Hi);
    if (Hi < Lo) std::swap(Lo, Hi);
    if (Hi - Lo < 1e-8) {
      const double W = DegenerateWidening(Lo, Hi);
      Lo -= W;
      Hi += W;
    }
    FMin = Lo;
    FMax = Hi;
  }
  const double Step = ScaleStep(FMax - FMin);
  UpdateOrigin(Step);
  if (FAutoScale) ExtendToSteps(Step);
  if (FAutoStep) FTickStep = NiceStep(FMax - FMin);
}

// ---- ticks ---------------------------------------------------------------------------------

void TBGLGraphAxis::BuildTicks(const TGLVector& HalfExtents) {
  FTickPositions.clear();
  FTickLabels.clear();
  const double Step = ScaleStep(FMax - FMin);
  const double L = HalfExtents[FId];
  const TGLVector Corner = HalfExtents * -1;
  auto AddTick = [&](double Q) {
    TGLVector P = Corner;
    P[FId] = static_cast<float>(L * (Q - FMin) * 2 / (FMax - FMin) - L);
    FTickPositions.push_back(P);
    FTickLabels.push_back(LabelText(Q));
  };
  // Tick k is at origin + k·step; k runs over the whole steps inside the range widened by
  // 1e-8, from 0 upwards and then from −1 downwards, at most MaxTicks in all.
  const double Upper = FMax + 1e-8, Lower = FMin - 1e-8;
  double KHi = std::floor((Upper - FOrigin) / Step);
  if (FOrigin + KHi * Step >= Upper) KHi -= 1;
  double KLo = std::ceil((Lower - FOrigin) / Step);
  if (FOrigin + KLo * Step <= Lower) KLo += 1;
  const double Up = std::max(KLo, 0.0);
  for (int J = 0; J < MaxTicks && Up + J <= KHi; ++J) AddTick(FOrigin + (Up + J) * Step);
  const double Down = std::min(KHi, -1.0);
  const int Left = MaxTicks - static_cast<int>(FTickPositions.size());
  for (int J = 0; J < Left && Down - J >= KLo; ++J) AddTick(FOrigin + (Down - J) * Step);
}

std::string TBGLGraphAxis::LabelText(double Value) const {
  if (std::fabs(Value) < 1e-40) return "0";
  if (FAutoDecimal) return GeneralFormat(Value, 5);
  // Fixed notation of the value rounded to 5 significant digits; beyond 5 integer digits
  // the general format.
  char Buf[64];
  std::snprintf(Buf, sizeof Buf, "%.4e", Value);
  const double Rounded = std::strtod(Buf, nullptr);
  if (std::fabs(Rounded) >= 1e5) return GeneralFormat(Value, 5);
  std::snprintf(Buf, sizeof Buf, "%.*f", FLabelDecimal, Rounded);
  std::string S(Buf);
  if (S[0] == '-' && S.find_first_of("123456789") == std::string::npos) S.erase(0, 1);
  return S;
}

}  // namespace qv
