#include "qvPlot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

#include "qvLimits.h"

namespace qv {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
// A side of a break is reached when its last step was shorter than this many pixels: up to
// the border of a square root (steps shrinking by √2 each bisection) less than a pixel is left.
constexpr double kSettledStep = 0.25;
// A segment whose one half is this many times as long as the other (in pixels) may hold a jump
// or a feature narrower than the sampling; a smooth curve splits a short segment about evenly.
constexpr double kLopsided = 2;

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
  FBreakBudget = limits::kMaxBreakSamples;
  FViewBoxReady = false;
  auto Fixed = [](double Min, double Max) { return std::isfinite(Min) && std::isfinite(Max) && Min < Max; };
  FFixedX = Fixed(FView.Xmin, FView.Xmax);
  FFixedY = Fixed(FView.Ymin, FView.Ymax);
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

// Adds the points of (A, B], in order of increasing parameter; Pb comes last whenever it is
// defined. The depth bounds bisection for bending only; the bisection toward a break
// (RefineBreak) has bounds of its own.
//
// Where the curve is undefined at an end or at the midpoint, it is followed up to the border
// of its domain from each defined side and broken there; so an undefined sample (1/x with a
// sample at 0) is a gap, never a stroke joining the pieces on either side, and no defined
// sample is left out.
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
    RefineBreak(A, Pa, M, Pm, TBreak::Border);
    RefineBreak(M, Pm, B, Pb, TBreak::Border);
    return;
  }
  if (!Pb.Defined()) {
    Refine(A, M, Depth - 1);
    RefineBreak(M, Pm, B, Pb, TBreak::Border);
    return;
  }
  if (!Pa.Defined()) {
    RefineBreak(A, Pa, M, Pm, TBreak::Border);
    Refine(M, B, Depth - 1);
    return;
  }
  if (Depth > 0 && BendTooLarge(Pa, Pm, Pb)) {
    Refine(A, M, Depth - 1);
    Refine(M, B, Depth - 1);
    return;
  }
  if (HasDiscont(A, B) && FSeries->SeparatesAtDiscontinuity()) {
    RefineBreak(A, Pa, B, Pb, TBreak::Jump);
    return;
  }
  // Still bending after the last bisection with nearly all of its length in one half: a jump
  // the discontinuity test does not know of (Ceiling[x] at an integer sample), or a curve
  // steeper than the bisection could follow.
  if (Depth <= 0 && BendTooLarge(Pa, Pm, Pb) && Lopsided(Pa, Pm, Pb)) {
    RefineBreak(A, Pa, B, Pb, TBreak::Steep);
    return;
  }
  // The chord is drawn clipped to a fixed view, but a line series that breaks at jumps leaves
  // out a chord entering the view from beyond its edge: the crossing is resolved to a pixel.
  if (CrossesViewEdge(Pa, Pb)) {
    RefineBreak(A, Pa, B, Pb, TBreak::Edge);
    return;
  }
  FSeries->AddXY(Pb.X, Pb.Y);
}

// One side of a break: the innermost parameter known to lie on it, its point, and whether the
// curve has been followed far enough on that side (an undefined side has nothing to follow).
struct TSamplingPlotter::TSide {
  double T;
  TPlotPoint P;
  bool Settled;
};

// Adds the points of (A, B] around a break between A and B, in order of increasing parameter:
// the points found on A's side, a separator, the points found on B's side, and Pb when it is
// defined. [A, B] is bisected, each midpoint going to the side it belongs to (OnSideOfA).
// A Border (one undefined end) or a Jump is followed until both sides are settled: their last
// step was below a fraction of a pixel, or the curve left the view. A Steep segment or an Edge
// (a segment crossing the edge of a fixed view) is bisected until its two sides lie within a
// pixel of each other and then joined, without a separator; a steep one also stops once it
// lies beyond one edge of the view. At most MaxPlotDivision bisections, and the run's budget.
void TSamplingPlotter::RefineBreak(double A, const TPlotPoint& Pa, double B, const TPlotPoint& Pb, TBreak Kind) {
  PrepareViewBox();
  const bool Resolves = Kind == TBreak::Steep || Kind == TBreak::Edge;
  // A side beyond the view is settled from the start where the curve breaks; a segment to be
  // resolved may cross the view between its ends.
  auto Settled = [&](const TPlotPoint& P) { return !P.Defined() || (!Resolves && !InViewBox(P)); };
  TSide Left{A, Pa, Settled(Pa)}, Right{B, Pb, Settled(Pb)};
  // B's side is found from the outside in, and added innermost first.
  std::array<TSide, MaxPlotDivision> Inner;
  std::size_t InnerCount = 0;
  auto Joined = [&] {
    return Resolves && (PixelDistance(Left.P, Right.P) < 1 ||
                        (Kind == TBreak::Steep && BeyondOneEdge(Left.P, Right.P)));
  };
  // A side settles once its step is short or it leaves the view; where the segment is being
  // resolved a short step only leaves out its point, since the rest may still lie ahead.
  bool MetUndefined = false;
  auto Advance = [&](TSide& Side, double M, const TPlotPoint& Pm) {
    const bool Short = !InViewBox(Pm) || PixelDistance(Side.P, Pm) < kSettledStep;
    const bool Add = !Side.Settled && !(Resolves && Short) && Pm.Defined();
    if (!Resolves) Side.Settled = Side.Settled || Short;
    if (!Pm.Defined()) MetUndefined = Side.Settled = true;
    Side.T = M;
    Side.P = Pm;
    return Add;
  };
  for (int Level = 0; Level < MaxPlotDivision && FBreakBudget > 0 && !Joined(); ++Level) {
    if (Left.Settled && Right.Settled) break;
    const double M = (Left.T + Right.T) / 2;
    if (!(Left.T < M && M < Right.T)) break;
    --FBreakBudget;
    const TPlotPoint Pm = GetPoint(M);
    if (OnSideOfA(Kind, Left, Right, M, Pm)) {
      if (Advance(Left, M, Pm)) FSeries->AddXY(Pm.X, Pm.Y);
    } else if (Advance(Right, M, Pm)) {
      Inner[InnerCount++] = Right;
    }
  }
  const bool Breaks = !Resolves || MetUndefined || (!Joined() && FSeries->SeparatesAtDiscontinuity());
  if (Breaks) FSeries->AddSeparator();
  // B's side may enter the view from beyond its edge; that crossing is resolved too.
  TSide Last = Breaks ? TSide{NaN, {NaN, NaN}, true} : Left;
  auto Add = [&](const TSide& Next) {
    if (Kind != TBreak::Edge && Last.P.Defined() && CrossesViewEdge(Last.P, Next.P))
      RefineBreak(Last.T, Last.P, Next.T, Next.P, TBreak::Edge);
    else
      FSeries->AddXY(Next.P.X, Next.P.Y);
    Last = Next;
  };
  while (InnerCount > 0) Add(Inner[--InnerCount]);
  if (Pb.Defined()) Add({B, Pb, false});
}

// Whether the curve at M belongs to A's side of the break. An undefined point belongs to the
// undefined side of a border, and to B's side of anything else, which from then on is a
// border too: every defined point goes to A's side.
bool TSamplingPlotter::OnSideOfA(TBreak Kind, const TSide& Left, const TSide& Right, double M,
                                 const TPlotPoint& Pm) const {
  if (!Pm.Defined()) return !Left.P.Defined();
  if (!Left.P.Defined() || !Right.P.Defined()) return Left.P.Defined();  // every Border
  if (Kind == TBreak::Edge) return InFixedView(Pm) == InFixedView(Left.P);
  const double ToA = PixelDistance(Pm, Left.P), ToB = PixelDistance(Pm, Right.P);
  if (Kind == TBreak::Steep) return ToA <= ToB;
  // The callback may count a jump at an end of its interval in or out (Ceiling[x] jumps just
  // after an integer, Floor[x] at it), so a midpoint clearly nearer one side goes there; it
  // decides where the sides look alike (the two branches of 1/x^2).
  if (ToA * kLopsided <= ToB) return true;
  if (ToB * kLopsided <= ToA) return false;
  return !HasDiscont(Left.T, M);
}

// The box a curve is followed to and the data size of a pixel. A fixed axis gives both. For
// an axis that scales to the data they come from the extent of the uniform samples, which the
// axis will show at least: the pixel is that extent over the pixel count, and the box reaches
// one extent beyond it on either side, so that a curve running off to infinity (Log[x] at 0)
// is followed past the other samples without stretching the scale without bound.
void TSamplingPlotter::PrepareViewBox() {
  if (FViewBoxReady) return;
  FViewBoxReady = true;
  double X0 = Inf, X1 = -Inf, Y0 = Inf, Y1 = -Inf;
  if (!FFixedX || !FFixedY) {
    const double H = (FTmax - FTmin) / (FPlotPoints - 1);
    for (int K = 0; K < FPlotPoints; ++K) {
      const TPlotPoint P = GetPoint(K + 1 < FPlotPoints ? FTmin + K * H : FTmax);
      if (!P.Defined()) continue;
      X0 = std::min(X0, P.X);
      X1 = std::max(X1, P.X);
      Y0 = std::min(Y0, P.Y);
      Y1 = std::max(Y1, P.Y);
    }
  }
  if (FFixedX) {
    X0 = FView.Xmin;
    X1 = FView.Xmax;
  }
  if (FFixedY) {
    Y0 = FView.Ymin;
    Y1 = FView.Ymax;
  }
  FPixelX = X1 > X0 ? (X1 - X0) / std::max(FView.Width, 1) : 0;
  FPixelY = Y1 > Y0 ? (Y1 - Y0) / std::max(FView.Height, 1) : 0;
  // A curve flat along an axis takes the other axis' pixel; a single point takes the
  // smallest, so that any step counts as long.
  if (!(FPixelX > 0)) FPixelX = FPixelY > 0 ? FPixelY : std::numeric_limits<double>::min();
  if (!(FPixelY > 0)) FPixelY = FPixelX;
  const double Dx = FFixedX || !(X1 >= X0) ? 0 : X1 - X0, Dy = FFixedY || !(Y1 >= Y0) ? 0 : Y1 - Y0;
  FBoxXmin = X1 >= X0 ? X0 - Dx : -Inf;
  FBoxXmax = X1 >= X0 ? X1 + Dx : Inf;
  FBoxYmin = Y1 >= Y0 ? Y0 - Dy : -Inf;
  FBoxYmax = Y1 >= Y0 ? Y1 + Dy : Inf;
}

double TSamplingPlotter::PixelDistance(const TPlotPoint& P, const TPlotPoint& Q) const {
  return std::hypot((P.X - Q.X) / FPixelX, (P.Y - Q.Y) / FPixelY);
}

bool TSamplingPlotter::Lopsided(const TPlotPoint& Pa, const TPlotPoint& Pm, const TPlotPoint& Pb) {
  PrepareViewBox();
  const double First = PixelDistance(Pa, Pm), Second = PixelDistance(Pm, Pb);
  return std::max(First, Second) >= 1 && std::max(First, Second) >= kLopsided * std::min(First, Second);
}

bool TSamplingPlotter::InViewBox(const TPlotPoint& P) const {
  return P.X >= FBoxXmin && P.X <= FBoxXmax && P.Y >= FBoxYmin && P.Y <= FBoxYmax;
}

bool TSamplingPlotter::InFixedView(const TPlotPoint& P) const {
  return (!FFixedX || (P.X >= FView.Xmin && P.X <= FView.Xmax)) &&
         (!FFixedY || (P.Y >= FView.Ymin && P.Y <= FView.Ymax));
}

bool TSamplingPlotter::CrossesViewEdge(const TPlotPoint& P, const TPlotPoint& Q) const {
  return (FFixedX || FFixedY) && InFixedView(P) != InFixedView(Q);
}

bool TSamplingPlotter::BeyondOneEdge(const TPlotPoint& P, const TPlotPoint& Q) const {
  return (P.X < FBoxXmin && Q.X < FBoxXmin) || (P.X > FBoxXmax && Q.X > FBoxXmax) ||
         (P.Y < FBoxYmin && Q.Y < FBoxYmin) || (P.Y > FBoxYmax && Q.Y > FBoxYmax);
}

// The turn of the polyline Pa–Pm–Pb after rescaling y so that the chord Pa–Pb has slope 1
// (y scaled by 100 when the chord is horizontal). Directions are compared, not slopes: where
// the curve runs out to a tip and back between Pa and Pb (the petal of a rose with its tip at
// the midpoint, under a vertical chord) the slopes agree while the polyline turns by half a
// circle. For a graph y = f(x) both directions point to increasing x and the two agree.
bool TSamplingPlotter::BendTooLarge(const TPlotPoint& Pa, const TPlotPoint& Pm,
                                    const TPlotPoint& Pb) const {
  const double R = Pa.Y == Pb.Y ? 100 : (Pb.X - Pa.X) / (Pb.Y - Pa.Y);
  const double Ux = Pm.X - Pa.X, Uy = (Pm.Y - Pa.Y) * R;
  const double Wx = Pb.X - Pm.X, Wy = (Pb.Y - Pm.Y) * R;
  // The signed angle from u to w.
  const double Turn = std::atan2(Ux * Wy - Uy * Wx, Ux * Wx + Uy * Wy);
  return !(std::fabs(Turn) <= FMaxTheta);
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
