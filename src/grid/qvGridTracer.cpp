#include "qvGridTracer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace qv {

namespace {

// Directions of the four edges of a node: 0 = towards (i+1, j), 1 = towards (i, j+1),
// 2 = towards (i−1, j), 3 = towards (i, j−1). Turning left is d + 1, right is d + 3 (mod 4).
constexpr int DI[4] = {1, 0, -1, 0};
constexpr int DJ[4] = {0, 1, 0, -1};
constexpr std::uint8_t HighSide = 0x10;

constexpr int TurnLeft(int D) { return (D + 1) & 3; }
constexpr int TurnRight(int D) { return (D + 3) & 3; }

// The built-in sample surface of a grid without function: a rounded hexagonal peak.
double SampleSurface(double X, double Y, double XMin, double XMax, double YMin, double YMax) {
  const double U = 2 * (X - XMin) / (XMax - XMin) - 1;
  const double V = 2 * (Y - YMin) / (YMax - YMin) - 1;
  return std::exp(-std::sqrt(U * U - U * V + V * V)) - 0.5;
}

}  // namespace

void NormalizeGridSpan(double& Min, double& Max) {
  if (Min > Max) std::swap(Min, Max);
  if (Max - Min < 1e-8) Max = Min + 1e-8;
}

// ---- TZGrid -----------------------------------------------------------------------------

void TZGrid::Resize(int NumX, int NumY) {
  if (NumX < 2 || NumY < 2 ||
      static_cast<std::size_t>(NumX) > MaxNodes / static_cast<std::size_t>(NumY))
    throw std::length_error("grid size out of range");
  FNumX = NumX;
  FNumY = NumY;
  FValues.assign(static_cast<std::size_t>(NumX) * static_cast<std::size_t>(NumY),
                 std::numeric_limits<double>::quiet_NaN());
}

void TZGrid::SetExtent(double XMin, double YMin, double XMax, double YMax) {
  NormalizeGridSpan(XMin, XMax);
  NormalizeGridSpan(YMin, YMax);
  FXMin = XMin;
  FXMax = XMax;
  FYMin = YMin;
  FYMax = YMax;
}

void TZGrid::SetValue(int I, int J, double Z) {
  if (std::isfinite(Z)) {
    if (Z > FZMax) FZMax = Z;
    if (Z < FZMin) FZMin = Z;
  }
  FValues[Index(I, J)] = Z;
}

double TZGrid::ZValue(int I, int J, bool Polygon) const {
  if (!Contains(I, J)) return Polygon ? FZMin - 10 : FZMin - 20;
  const double Z = Value(I, J);
  return std::isfinite(Z) ? Z : FZMin - 20;
}

bool TZGrid::IsSubstitute(double Z) const {
  const double S = Substitute();
  const double Tolerance = std::max(1e-16 * std::min(std::fabs(Z), std::fabs(S)), 1e-16);
  return std::fabs(Z - S) <= Tolerance;
}

void TZGrid::ResetExtremes() {
  FZMin = std::numeric_limits<double>::max();
  FZMax = -std::numeric_limits<double>::max();
}

void TZGrid::WidenFlatExtremes() {
  if (FZMax - FZMin < 1e-8) FZMax = FZMin + 1e-8;
}

void TZGrid::Fill(const TZFunction& F) {
  ResetExtremes();
  const double DX = XStep();
  const double DY = YStep();
  double Y = FYMin;
  for (int J = 0; J < FNumY; ++J, Y += DY) {
    double X = FXMin;
    for (int I = 0; I < FNumX; ++I, X += DX)
      SetValue(I, J, F ? F(X, Y) : SampleSurface(X, Y, FXMin, FXMax, FYMin, FYMax));
  }
  WidenFlatExtremes();
}

// ---- paths ------------------------------------------------------------------------------

void WritePaths(const TTraceResult& Result, TXYSampleSink& Sink) {
  for (const TTracedPath& Path : Result.Paths) {
    for (const TGridPoint& P : Result.PathPoints(Path)) Sink.AddXY(P.X, P.Y);
    Sink.AddSeparator();
  }
}

bool PathsContain(const TTraceResult& Result, double X, double Y) {
  bool Inside = false;
  for (const TTracedPath& Path : Result.Paths) {
    if (!Path.Closed) continue;
    const auto Points = Result.PathPoints(Path);
    for (std::size_t K = 0, L = Points.size() - 1; K < Points.size(); L = K++) {
      const TGridPoint& A = Points[K];
      const TGridPoint& B = Points[L];
      if ((A.Y > Y) != (B.Y > Y) && X < (B.X - A.X) * (Y - A.Y) / (B.Y - A.Y) + A.X)
        Inside = !Inside;
    }
  }
  return Inside;
}

// ---- tracing ----------------------------------------------------------------------------

void TGridTracer::Classify(double Level) {
  const auto Values = FGrid.Values();
  FStatus.resize(Values.size());
  // Plain pointers and a branch-free body, so the loop vectorises. A NaN compares false: a
  // node without value is never on the high side.
  const double* Value = Values.data();
  std::uint8_t* Status = FStatus.data();
  for (std::size_t N = 0; N < Values.size(); ++N)
    Status[N] = static_cast<std::uint8_t>((Value[N] >= Level) << 4);
}

// Only asked for nodes on the high side.
TGridTracer::TPairStatus TGridTracer::EdgeStatus(int I, int J, int D) const {
  if (FStatus[FGrid.Index(I, J)] & (1u << D)) return psVisited;
  const int NI = I + DI[D];
  const int NJ = J + DJ[D];
  if (!FGrid.Contains(NI, NJ)) return FOptions->Polygon ? psExist : psBorder;
  const std::size_t M = FGrid.Index(NI, NJ);
  if (FStatus[M] & HighSide) return psNotExist;
  return std::isfinite(FGrid.Values()[M]) ? psExist : psBorder;
}

void TGridTracer::AddSeparator() {
  if (FWalkBreaks.empty() || FWalkBreaks.back() != FWalk.size())
    FWalkBreaks.push_back(FWalk.size());
}

void TGridTracer::EmitCrossing(int I, int J, int D) {
  const TPairStatus Status = EdgeStatus(I, J, D);
  FStatus[FGrid.Index(I, J)] |= static_cast<std::uint8_t>(1u << D);
  const bool Lines = !FOptions->Polygon;
  if (Lines && Status == psBorder) return AddSeparator();

  double X = FGrid.XMin() + I * FXStep;
  double Y = FGrid.YMin() + J * FYStep;
  if (Lines) {
    const bool AlongX = D == 0 || D == 2;
    const auto& Discont = AlongX ? FOptions->DiscontX : FOptions->DiscontY;
    const double From = AlongX ? X : Y;
    const double To = From + (AlongX ? DI[D] * FXStep : DJ[D] * FYStep);
    if (Discont && Discont(From, To, AlongX ? Y : X)) return AddSeparator();
  }

  const int NI = I + DI[D];
  const int NJ = J + DJ[D];
  double T = 1;  // a neighbour outside the grid: one full step
  if (FGrid.Contains(NI, NJ)) {
    const double V = FGrid.Value(I, J);
    double W = FGrid.Value(NI, NJ);
    if (!std::isfinite(W)) W = FGrid.Substitute();
    T = W < V ? std::clamp((V - FLevel) / (V - W), 0.0, 1.0) : 0.0;
  }
  X += DI[D] * T * FXStep;
  Y += DJ[D] * T * FYStep;
  FWalk.push_back({X, Y});
}

// Walks along the boundary of the high side, keeping it on the left, from the crossing on
// edge (I, J, D) until it meets a crossing already emitted.
void TGridTracer::FollowContour(int I, int J, int D) {
  for (;;) {
    EmitCrossing(I, J, D);
    D = TurnLeft(D);
    TPairStatus S = EdgeStatus(I, J, D);
    // A neighbour on the high side: step onto it and look at the next edge of the cell,
    // at most twice (the third edge of a cell whose other three nodes are high).
    for (int Steps = 0; S == psNotExist && Steps < 2; ++Steps) {
      I += DI[D];
      J += DJ[D];
      D = TurnRight(D);
      S = EdgeStatus(I, J, D);
    }
    if (S == psVisited || S == psNotExist) break;
  }
  // The closing crossing: the starting point again when the walk has gone round.
  EmitCrossing(I, J, D);
}

// Turns the walk into paths: without separators it is one closed path; with them, pieces
// of at least two points, the last piece joined to the first where the walk came round to
// its starting point.
void TGridTracer::FlushWalk(TTraceResult& Out) {
  auto AddPath = [&](std::size_t From, std::size_t To, bool Closed) {
    if (To - From < 2) return;
    Out.Paths.push_back({Out.Points.size(), To - From, Closed, FLevel});
    Out.Points.insert(Out.Points.end(), FWalk.begin() + From, FWalk.begin() + To);
  };
  const std::size_t Count = FWalk.size();
  if (FWalkBreaks.empty()) {
    AddPath(0, Count, Count > 1 && FWalk.front() == FWalk.back());
  } else {
    const std::size_t FirstBreak = FWalkBreaks.front();
    const std::size_t LastBreak = FWalkBreaks.back();
    const bool JoinEnds = FirstBreak > 0 && LastBreak < Count && FWalk.front() == FWalk.back();
    if (JoinEnds) {
      // The last piece ends on the walk's first point: append the first piece after it
      // (reserved first, so the elements copied stay where they are).
      FWalk.reserve(Count + FirstBreak);
      for (std::size_t K = 1; K < FirstBreak; ++K) FWalk.push_back(FWalk[K]);
      AddPath(LastBreak, FWalk.size(), false);
    } else {
      AddPath(0, FirstBreak, false);
      AddPath(LastBreak, Count, false);
    }
    for (std::size_t K = 0; K + 1 < FWalkBreaks.size(); ++K)
      AddPath(FWalkBreaks[K], FWalkBreaks[K + 1], false);
  }
  FWalk.clear();
  FWalkBreaks.clear();
}

// Starts a walk at each crossing of node (I, J) that no walk has emitted yet, in the order
// of the directions.
void TGridTracer::ScanNode(int I, int J, TTraceResult& Out) {
  if (!(FStatus[FGrid.Index(I, J)] & HighSide)) return;
  for (int D = 0; D < 4; ++D) {
    if (EdgeStatus(I, J, D) != psExist) continue;
    FollowContour(I, J, D);
    FlushWalk(Out);
  }
}

// The nodes among the eight from N on that lie on the high side with a neighbour that
// does not, as the high-side bit of each byte: one test of eight status bytes at once. All
// eight must have both neighbours in their row and rows above and below.
std::uint64_t TGridTracer::BoundaryNodes(std::size_t N, std::size_t Row) const {
  auto Load = [this](std::size_t At) {
    std::uint64_t Word;
    std::memcpy(&Word, FStatus.data() + At, sizeof Word);
    return Word;
  };
  const std::uint64_t Centre = Load(N);
  const std::uint64_t AllNeighbours = Load(N - 1) & Load(N + 1) & Load(N - Row) & Load(N + Row);
  return Centre & ~AllNeighbours & 0x1010101010101010u;
}

void TGridTracer::TraceLevel(double Level, const TTraceOptions& Options, TTraceResult& Out) {
  FOptions = &Options;
  FLevel = Level;
  FXStep = FGrid.XStep();
  FYStep = FGrid.YStep();
  Classify(Level);
  const int NX = FGrid.NumX();
  const int NY = FGrid.NumY();
  const std::size_t Row = static_cast<std::size_t>(NX);
  static_assert(std::endian::native == std::endian::little, "byte k of a word is node I + k");
  for (int J = 0; J < NY; ++J) {
    const bool InnerRow = J > 0 && J < NY - 1;
    for (int I = 0; I < NX;) {
      // Most of a grid lies away from the curves: eight nodes are tested at once and only
      // those next to a crossing are scanned, in order. Walks started here change visited
      // flags only, so the mask stays right.
      if (InnerRow && I > 0 && I + 8 < NX) {
        for (std::uint64_t Mask = BoundaryNodes(FGrid.Index(I, J), Row); Mask != 0;
             Mask &= Mask - 1)
          ScanNode(I + std::countr_zero(Mask) / 8, J, Out);
        I += 8;
        continue;
      }
      ScanNode(I, J, Out);
      ++I;
    }
  }
  FOptions = nullptr;
}

std::vector<double> AutoContourLevels(double ZMin, double ZMax, int Count) {
  std::vector<double> Levels;
  Count = std::min(Count, MaxContourLevels);
  if (Count < 1) return Levels;
  const double Step = (ZMax - ZMin) / Count;
  double Level = ZMin;
  for (int K = 0; K < Count; ++K, Level += Step) Levels.push_back(Level);
  return Levels;
}

void TraceContourLevels(const TZGrid& Grid, std::span<const double> Levels,
                        TTraceResult& Out) {
  TGridTracer Tracer(Grid);
  TTraceOptions Options;
  Options.Polygon = true;
  for (const double Level : Levels) Tracer.TraceLevel(Level, Options, Out);
}

// ---- combined regions -------------------------------------------------------------------

TRegionOp InequalRegionOp(std::size_t ItemIndex) {
  if (ItemIndex == 0) return TRegionOp::Start;
  return ItemIndex % 2 == 1 ? TRegionOp::Subtract : TRegionOp::Intersect;
}

bool InequalRegionContains(std::span<const bool> InsideItems) {
  return CombineInequalRegions<bool>(
      InsideItems, [](bool A, bool B) { return A && !B; }, [](bool A, bool B) { return A && B; });
}

}  // namespace qv
