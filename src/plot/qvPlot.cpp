#include "qvPlot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

namespace qv {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// ---- TSimplePlotter ---------------------------------------------------------------------

void TSimplePlotter::SetMinMax(double AMin, double AMax) {
  if (AMin > AMax || std::isnan(AMin) || std::isnan(AMax)) std::swap(AMin, AMax);
  FTmin = AMin;
  FTmax = AMax;
}

void TSimplePlotter::SetPlotPoints(int Value) { FPlotPoints = std::max(Value, 2); }

bool TSimplePlotter::TPlotPoint::XDefined() const { return std::isfinite(X); }
bool TSimplePlotter::TPlotPoint::YDefined() const { return std::isfinite(Y); }

TSimplePlotter::TPlotPoint TSimplePlotter::GetPoint(double T) const {
  TPlotPoint P{NaN, NaN};
  if (OnGetValue) OnGetValue(T, P.X, P.Y);
  return P;
}

bool TSimplePlotter::HasDiscont(double L, double U) const {
  bool Found = false;
  if (OnGetDiscont) OnGetDiscont(L, U, Found);
  return Found;
}

void TSimplePlotter::FillValues(TXYSampleSink* ASeries) {
  if (!ASeries) return;
  const double H = (FTmax - FTmin) / (FPlotPoints - 1);
  // Parameters are counted, not accumulated, so the loop ends after PlotPoints at most
  // whatever the interval holds.
  for (int K = 0; K < FPlotPoints; ++K) {
    const double T = FTmin + K * H;
    if (!(T < FTmax)) break;
    const TPlotPoint P = GetPoint(T);
    if (!P.Defined()) break;
    ASeries->AddXY(P.X, P.Y);
  }
}

// ---- TSamplingPlotter -------------------------------------------------------------------

void TSamplingPlotter::SetMaxBend(double Value) {
  FMaxBend = Value;
  FMaxTheta = Value * std::numbers::pi / 180;
}

void TSamplingPlotter::SetPlotDivision(int Value) {
  FPlotDivision = std::clamp(Value, 0, MaxPlotDivision);
}

void TSamplingPlotter::FillValues(TXYSampleSink* ASeries) {
  if (!ASeries) return;
  FSeries = ASeries;
  const double H = (FTmax - FTmin) / (FPlotPoints - 1);
  const TPlotPoint First = GetPoint(FTmin);
  if (First.Defined()) FSeries->AddXY(First.X, First.Y);
  // Segment ends are Tmin + k·h, not accumulated sums: on a range symmetric about the border
  // of the domain (Sqrt[x] on [-5, 5]) or a pole (1/x) the middle midpoint is then exactly
  // that point, so the curve starts at (0, 0) and a pole is a clean gap, instead of a point a
  // rounding error away with an undefined or an enormous value.
  for (int K = 0; K < FPlotPoints - 2; ++K) Refine(FTmin + K * H, FTmin + (K + 1) * H, FPlotDivision);
  // The last segment ends exactly at Tmax.
  Refine(FTmin + (FPlotPoints - 2) * H, FTmax, FPlotDivision);
  FSeries = nullptr;
}

// Adds the points of (A, B], in order of increasing parameter. The depth bounds bisection
// for bending only; bisection toward the defined end of a segment at the border of the
// domain ignores it and happens at most twice in a row, since it leaves a segment with two
// defined ends (or stops at an undefined midpoint).
//
// Where the curve is undefined at an end, it is drawn up to the midpoint and broken there:
// a curve leaving its domain ends at the midpoint followed by a separator, one entering it
// starts at the midpoint. So an undefined sample (1/x with a sample at 0) is a gap, never
// a stroke joining the pieces on either side.
void TSamplingPlotter::Refine(double A, double B, int Depth) {
  const TPlotPoint Pa = GetPoint(A);
  const TPlotPoint Pb = GetPoint(B);
  if ((!Pa.XDefined() && !Pb.XDefined()) || (!Pa.YDefined() && !Pb.YDefined())) {
    FSeries->AddSeparator();
    return;
  }
  const double M = (A + B) / 2;
  const TPlotPoint Pm = GetPoint(M);
  if (!Pm.Defined()) {
    FSeries->AddSeparator();
    return;
  }
  if (!Pb.Defined()) {
    Refine(A, M, Depth - 1);
    FSeries->AddSeparator();
    return;
  }
  if (!Pa.Defined()) {
    FSeries->AddXY(Pm.X, Pm.Y);
    Refine(M, B, Depth - 1);
    return;
  }
  if (Depth > 0 && BendTooLarge(Pa, Pm, Pb)) {
    Refine(A, M, Depth - 1);
    Refine(M, B, Depth - 1);
    return;
  }
  if (HasDiscont(A, B) && FSeries->SeparatesAtDiscontinuity())
    FSeries->AddSeparator();
  else
    FSeries->AddXY(Pb.X, Pb.Y);
}

// The turn of the polyline Pa–Pm–Pb after rescaling y so that the chord Pa–Pb has slope 1.
// Exact comparisons on purpose: the rescaling factor and the vertical-segment angles are
// fixed stand-ins for divisions by zero.
bool TSamplingPlotter::BendTooLarge(const TPlotPoint& Pa, const TPlotPoint& Pm,
                                    const TPlotPoint& Pb) const {
  const double R = Pa.Y == Pb.Y ? 100 : (Pb.X - Pa.X) / (Pb.Y - Pa.Y);
  const double Theta1 =
      Pa.X == Pm.X ? std::numbers::pi : std::atan((Pm.Y - Pa.Y) * R / (Pm.X - Pa.X));
  const double Theta2 =
      Pm.X == Pb.X ? std::numbers::pi : std::atan((Pb.Y - Pm.Y) * R / (Pb.X - Pm.X));
  const double Turn = Theta2 - Theta1;
  return Turn < -FMaxTheta || Turn > FMaxTheta || std::isnan(Turn);
}

// ---- TFieldPlotter ----------------------------------------------------------------------

void TFieldPlotter::SetExtent(double AXmin, double AXmax, double AYmin, double AYmax) {
  FXmin = AXmin;
  FXmax = AXmax;
  FYmin = AYmin;
  FYmax = AYmax;
}

void TFieldPlotter::SetPlotPoints(int Value) { FPlotPoints = std::max(Value, 2); }

void TFieldPlotter::FillValues(TXYArrowSink* ASeries) {
  if (!ASeries) return;
  const int N = FPlotPoints;
  const double DX = (FXmax - FXmin) / (N - 1);
  const double DY = (FYmax - FYmin) / (N - 1);
  // Grid points lie half a spacing inside the minimum edges (and so half a spacing beyond
  // the maximum edges), row by row.
  auto X = [&](int I) { return FXmin + (I + 0.5) * DX; };
  auto Y = [&](int J) { return FYmin + (J + 0.5) * DY; };

  std::vector<double> Vx, Vy;
  Vx.reserve(static_cast<std::size_t>(N) * static_cast<std::size_t>(N));
  Vy.reserve(Vx.capacity());
  // The scales come from the arrows that are drawn: one undefined vector must not shrink
  // (or, as a NaN, spoil) all the others.
  double Mx = 0, My = 0;
  for (int J = 0; J < N; ++J)
    for (int I = 0; I < N; ++I) {
      double U = NaN, V = NaN;
      if (OnGetField) OnGetField(X(I), Y(J), U, V);
      Vx.push_back(U);
      Vy.push_back(V);
      if (std::isfinite(U) && std::isfinite(V)) {
        Mx = std::max(Mx, std::fabs(U));
        My = std::max(My, std::fabs(V));
      }
    }
  const double Sx = Mx == 0 ? 0 : 0.45 * DX / Mx;
  const double Sy = My == 0 ? 0 : 0.45 * DY / My;

  std::size_t K = 0;
  for (int J = 0; J < N; ++J)
    for (int I = 0; I < N; ++I, ++K) {
      if (!std::isfinite(Vx[K]) || !std::isfinite(Vy[K])) continue;
      const double Du = Vx[K] * Sx;
      const double Dv = Vy[K] * Sy;
      ASeries->AddArrow(X(I) - Du, Y(J) - Dv, X(I) + Du, Y(J) + Dv);
    }
}

}  // namespace qv
