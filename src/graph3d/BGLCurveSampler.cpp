#include "BGLCurveSampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

namespace {

// Bisections that follow a curve from a defined sample towards the border of its domain: the
// last point found lies within 2^-16 of a segment from the border.
constexpr int kBorderBisections = 16;

// A sample in data coordinates. It is defined when every coordinate is finite as the 32-bit
// float the series keeps: a value beyond the float range has no place in the box either.
struct TSample {
  double T = 0;
  TGLVector P;
  bool Defined = false;
};

class TCurveSampler {
 public:
  TCurveSampler(TCurveSource& Source, const TCurveSampling& S)
      : FSource(Source), FSettings(S),
        FCosMaxBend(std::cos(S.MaxBend * std::numbers::pi / 180)) {}

  TSpaceCurve Run();

 private:
  TSample At(double T);
  void Refine(const TSample& A, const TSample& B, int Depth);
  void FollowBorder(const TSample& L, const TSample& R);
  bool Bends(const TSample& A, const TSample& M, const TSample& B) const;
  void SetBendUnits(const std::vector<TSample>& Samples);
  void Add(const TGLVector& P);
  void Break();

  TCurveSource& FSource;
  const TCurveSampling& FSettings;
  const double FCosMaxBend;
  TGLVector FUnit{1, 1, 1};  // per axis: the data length the bend test takes as 1
  TSpaceCurve FCurve;
  bool FBroken = true;  // the next point starts a new piece
};

TSample TCurveSampler::At(double T) {
  double X, Y, Z;
  FSource.Position(T, X, Y, Z);
  TSample S{T, {float(X), float(Y), float(Z)}, false};
  S.Defined = std::isfinite(S.P.X) && std::isfinite(S.P.Y) && std::isfinite(S.P.Z);
  return S;
}

void TCurveSampler::Add(const TGLVector& P) {
  if (FBroken) FCurve.Pieces.emplace_back();
  FBroken = false;
  FCurve.Pieces.back().push_back(P);
}

void TCurveSampler::Break() { FBroken = true; }

// The parameters of the initial samples are Tmin + k·h, counted rather than accumulated, and
// the last is exactly Tmax.
TSpaceCurve TCurveSampler::Run() {
  const int N = FSettings.PlotPoints;
  const double H = (FSettings.TMax - FSettings.TMin) / (N - 1);
  std::vector<TSample> Initial;
  Initial.reserve(N);
  for (int K = 0; K < N; ++K) Initial.push_back(At(K + 1 < N ? FSettings.TMin + K * H : FSettings.TMax));
  SetBendUnits(Initial);
  if (Initial.front().Defined) Add(Initial.front().P);
  for (int K = 0; K + 1 < N; ++K) Refine(Initial[K], Initial[K + 1], FSettings.PlotDivision);
  return std::move(FCurve);
}

// The box gives each axis the same length whatever the data's units, so a bend is measured as
// the box will show it: each coordinate divided by the extent of the initial samples along its
// axis (an axis without extent keeps its units).
void TCurveSampler::SetBendUnits(const std::vector<TSample>& Samples) {
  TGLVector Min{}, Max{};
  bool Any = false;
  for (const TSample& S : Samples) {
    if (!S.Defined) continue;
    for (int I = 0; I < 3; ++I) {
      Min[I] = Any ? std::min(Min[I], S.P[I]) : S.P[I];
      Max[I] = Any ? std::max(Max[I], S.P[I]) : S.P[I];
    }
    Any = true;
  }
  for (int I = 0; I < 3; ++I) {
    const float Extent = Max[I] - Min[I];
    FUnit[I] = Extent > 0 && std::isfinite(Extent) ? Extent : 1;
  }
}

// Adds the points of (A, B] in order of increasing parameter, B last when it is defined. The
// depth bounds bisection for bending only; the way to a border has its own bound.
void TCurveSampler::Refine(const TSample& A, const TSample& B, int Depth) {
  if (!A.Defined && !B.Defined) {
    Break();
    return;
  }
  const TSample M = At((A.T + B.T) / 2);
  if (!M.Defined) {
    FollowBorder(A, M);
    FollowBorder(M, B);
  } else if (!B.Defined) {
    Refine(A, M, Depth - 1);
    FollowBorder(M, B);
  } else if (!A.Defined) {
    FollowBorder(A, M);
    Refine(M, B, Depth - 1);
  } else if (Depth > 0 && Bends(A, M, B)) {
    Refine(A, M, Depth - 1);
    Refine(M, B, Depth - 1);
  } else {
    Add(B.P);
  }
}

// Adds the points of (L, R] around the border between a defined and an undefined end, in order
// of increasing parameter, with the gap between the two sides: the defined side is bisected
// towards the border and every defined midpoint belongs to it.
void TCurveSampler::FollowBorder(const TSample& L, const TSample& R) {
  if (L.Defined == R.Defined) {  // both undefined: only a gap; both defined never comes here
    if (!L.Defined) Break();
    return;
  }
  TSample Inside = L.Defined ? L : R, Outside = L.Defined ? R : L;
  std::vector<TGLVector> Found;  // from the defined end towards the border
  for (int Level = 0; Level < kBorderBisections; ++Level) {
    const TSample M = At((Inside.T + Outside.T) / 2);
    if (M.Defined) {
      Found.push_back(M.P);
      Inside = M;
    } else {
      Outside = M;
    }
  }
  if (L.Defined) {
    for (const TGLVector& P : Found) Add(P);
    Break();
  } else {
    Break();
    for (auto P = Found.rbegin(); P != Found.rend(); ++P) Add(*P);
    Add(R.P);
  }
}

// Whether the chords A–M and M–B turn by more than MaxBend, reversals included; a chord of
// length 0 does not turn.
bool TCurveSampler::Bends(const TSample& A, const TSample& M, const TSample& B) const {
  TGLVector U, W;
  for (int I = 0; I < 3; ++I) {
    U[I] = (M.P[I] - A.P[I]) / FUnit[I];
    W[I] = (B.P[I] - M.P[I]) / FUnit[I];
  }
  const double LU = Length(U), LW = Length(W);
  if (LU == 0 || LW == 0) return false;
  const double Cos = Dot(U, W) / (LU * LW);
  return !(Cos >= FCosMaxBend);  // a NaN (overflowing chords) is bisected too
}

}  // namespace

int TSpaceCurve::PointCount() const {
  int Count = 0;
  for (const auto& Piece : Pieces) Count += int(Piece.size());
  return Count;
}

TSpaceCurve SampleSpaceCurve(TCurveSource& Source, const TCurveSampling& Sampling) {
  return TCurveSampler(Source, Sampling).Run();
}

}  // namespace qv
