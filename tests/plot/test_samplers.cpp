// The curve and field samplers, driven by plain C++ functions in place of the builders'
// kernel callbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "RecordingSink.h"
#include "qvLimits.h"
#include "qvPlot.h"

// Counts every allocation of the test program, to show that sampling allocates nothing
// beyond the output storage.
static long AllocationCount = 0;
void* operator new(std::size_t Size) {
  ++AllocationCount;
  if (void* P = std::malloc(Size ? Size : 1)) return P;
  throw std::bad_alloc();
}
void operator delete(void* P) noexcept { std::free(P); }
void operator delete(void* P, std::size_t) noexcept { std::free(P); }

namespace qv {
namespace {

using test::TRecordingSink;
using test::TSample;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Pi = std::numbers::pi;

// y = f(x) as the explicit builder samples it: X := T.
TPlotGetValueEvent Explicit(double (*F)(double)) {
  return [F](double T, double& X, double& Y) {
    X = T;
    Y = F(T);
  };
}

// A discontinuity between L and U when a pole p = Offset + k·Period lies in [L, U].
TPlotGetDiscontEvent PolesAt(double Offset, double Period) {
  return [=](double L, double U, bool& Found) {
    Found = std::floor((L - Offset) / Period) != std::floor((U - Offset) / Period);
  };
}

TRecordingSink Sample(TSamplingPlotter& Plotter, bool DisContinue = true) {
  TRecordingSink Sink;
  Sink.DisContinue = DisContinue;
  Plotter.FillValues(&Sink);
  return Sink;
}

TSamplingPlotter Adaptive(double Min, double Max, double (*F)(double), int Points = 25) {
  TSamplingPlotter Plotter;
  Plotter.SetMinMax(Min, Max);
  Plotter.SetPlotPoints(Points);
  Plotter.OnGetValue = Explicit(F);
  return Plotter;
}

// ---- settings ---------------------------------------------------------------------------

TEST(Samplers, SettingsAreNormalised) {
  TSamplingPlotter Plotter;
  EXPECT_EQ(Plotter.Tmin(), 0);
  EXPECT_EQ(Plotter.Tmax(), 10);
  EXPECT_EQ(Plotter.PlotPoints(), 25);
  EXPECT_EQ(Plotter.PlotDivision(), 5);
  EXPECT_EQ(Plotter.MaxBend(), 3);
  Plotter.SetMinMax(4, -2);
  EXPECT_EQ(Plotter.Tmin(), -2);
  EXPECT_EQ(Plotter.Tmax(), 4);
  Plotter.SetMinMax(NaN, 3);
  EXPECT_EQ(Plotter.Tmin(), 3);
  EXPECT_TRUE(std::isnan(Plotter.Tmax()));
  Plotter.SetPlotPoints(0);
  EXPECT_EQ(Plotter.PlotPoints(), 2);
  Plotter.SetPlotDivision(-1);
  EXPECT_EQ(Plotter.PlotDivision(), 0);
  Plotter.SetPlotDivision(1000);
  EXPECT_EQ(Plotter.PlotDivision(), TSamplingPlotter::MaxPlotDivision);
}

TEST(Samplers, NothingWithoutASeries) {
  int Calls = 0;
  TSamplingPlotter Adaptive;
  Adaptive.OnGetValue = [&](double, double&, double&) { ++Calls; };
  Adaptive.FillValues(nullptr);
  TFieldPlotter Field;
  Field.OnGetField = [&](double, double, double&, double&) { ++Calls; };
  Field.FillValues(nullptr);
  EXPECT_EQ(Calls, 0);
}

// ---- uniform sampling -------------------------------------------------------------------

TEST(SimplePlotter, StopsAtTheFirstUndefinedPoint) {
  TSimplePlotter Plotter;
  Plotter.SetMinMax(-1, 1);
  Plotter.SetPlotPoints(5);
  Plotter.OnGetValue = Explicit([](double X) { return X; });
  TRecordingSink Sink;
  Plotter.FillValues(&Sink);
  ASSERT_EQ(Sink.Samples.size(), 4u);  // t < Tmax: the end itself is not sampled
  EXPECT_EQ(Sink.Samples[3].X, 0.5);

  Plotter.OnGetValue = Explicit([](double X) { return std::log(X + 0.7); });
  Sink.Samples.clear();
  Plotter.FillValues(&Sink);
  EXPECT_TRUE(Sink.Samples.empty());  // undefined at −1 already
}

// ---- adaptive sampling ------------------------------------------------------------------

TEST(SamplingPlotter, StraightAndConstantCurvesNeedNoRefinement) {
  for (double (*F)(double) : {+[](double X) { return 2 * X - 1; }, +[](double) { return 3.0; }}) {
    TSamplingPlotter Plotter = Adaptive(-5, 5, F);
    const TRecordingSink Sink = Sample(Plotter);
    ASSERT_EQ(Sink.Samples.size(), 25u);
    EXPECT_EQ(Sink.Samples.front().X, -5);
    EXPECT_EQ(Sink.Samples.back().X, 5);  // the last segment ends exactly at Tmax
    for (const TSample& S : Sink.Samples) EXPECT_FALSE(S.Separator);
  }
}

TEST(SamplingPlotter, BendingSegmentsAreBisectedUpToTheDepth) {
  TSamplingPlotter Plotter = Adaptive(0, 2 * Pi, [](double X) { return std::sin(X); });
  Plotter.SetPlotDivision(0);
  EXPECT_EQ(Sample(Plotter).Samples.size(), 25u);
  Plotter.SetPlotDivision(3);
  const TRecordingSink Sink = Sample(Plotter);
  EXPECT_GT(Sink.Samples.size(), 25u);
  EXPECT_LE(Sink.Samples.size(), 1u + 24u * 8u);
  for (std::size_t K = 1; K < Sink.Samples.size(); ++K)
    EXPECT_LT(Sink.Samples[K - 1].X, Sink.Samples[K].X);
}

// Every refinement evaluates both ends and the middle, nothing cached; one discontinuity
// question per added point.
TEST(SamplingPlotter, CallsComeInTheDocumentedOrder) {
  TSamplingPlotter Plotter;
  Plotter.SetMinMax(0, 4);
  Plotter.SetPlotPoints(3);
  std::vector<double> Values, Discont;
  Plotter.OnGetValue = [&](double T, double& X, double& Y) {
    Values.push_back(T);
    X = T;
    Y = T;
  };
  Plotter.OnGetDiscont = [&](double L, double U, bool&) {
    Discont.push_back(L);
    Discont.push_back(U);
  };
  Sample(Plotter);
  EXPECT_EQ(Values, (std::vector<double>{0, 0, 2, 1, 2, 4, 3}));
  EXPECT_EQ(Discont, (std::vector<double>{0, 2, 2, 4}));
}

// A view of [Xmin, Xmax] × [Ymin, Ymax] on the default 400 × 300 pixels.
TPlotView ViewOf(double Xmin, double Xmax, double Ymin, double Ymax) {
  TPlotView View;
  View.Xmin = Xmin;
  View.Xmax = Xmax;
  View.Ymin = Ymin;
  View.Ymax = Ymax;
  return View;
}

// The distance of two points in pixels of the view.
double Pixels(const TPlotView& View, double X1, double Y1, double X2, double Y2) {
  return std::hypot((X2 - X1) * View.Width / (View.Xmax - View.Xmin),
                    (Y2 - Y1) * View.Height / (View.Ymax - View.Ymin));
}

struct TBorderCase {
  const char* Name;
  double (*F)(double);
  double Min, Max;
  int Points;
  // Where the curve's domain ends: its first piece starts at (X0, Y0) and its last piece ends
  // at (X1, Y1); a NaN where that end is the sampled range's own.
  double X0, Y0, X1, Y1;
};

// The curve is followed to the border of its domain, within a pixel, whatever the bisection
// depth: nothing for negative x of √x, √(1 − x²) down to the axis, ArcSin up to ±π/2.
TEST(SamplingPlotter, CurvesReachTheBordersOfTheirDomain) {
  const TBorderCase Cases[] = {
      {"Sqrt[x]", [](double X) { return std::sqrt(X); }, -5, 5.5, 25, 0, 0, NaN, NaN},
      {"Sqrt[-x]", [](double X) { return std::sqrt(-X); }, -5.5, 5, 25, NaN, NaN, 0, 0},
      {"Sqrt[1 - x^2]", [](double X) { return std::sqrt(1 - X * X); }, -5, 5, 50, -1, 0, 1, 0},
      {"ArcSin[x]", [](double X) { return std::asin(X); }, -5, 5, 50, -1, -Pi / 2, 1, Pi / 2},
      {"ArcSin[x], fewer points", [](double X) { return std::asin(X); }, -5, 5, 25, -1, -Pi / 2, 1, Pi / 2},
  };
  const TPlotView Views[] = {ViewOf(-5, 5, -5, 5), ViewOf(-5, 5, -2, 2)};
  for (const TBorderCase& C : Cases)
    for (const TPlotView& View : Views)
      for (const int Depth : {0, 5}) {
        TSamplingPlotter Plotter = Adaptive(C.Min, C.Max, C.F, C.Points);
        Plotter.SetPlotDivision(Depth);
        Plotter.SetView(View);
        const auto Pieces = Sample(Plotter).Pieces();
        ASSERT_EQ(Pieces.size(), 1u) << C.Name;
        const TSample& First = Pieces.front().front();
        const TSample& Last = Pieces.back().back();
        if (!std::isnan(C.X0)) {
          EXPECT_LT(Pixels(View, First.X, First.Y, C.X0, C.Y0), 1) << C.Name << " " << Depth;
        }
        if (!std::isnan(C.X1)) {
          EXPECT_LT(Pixels(View, Last.X, Last.Y, C.X1, C.Y1), 1) << C.Name << " " << Depth;
        }
      }
}

struct TEdgeCase {
  const char* Name;
  TPlotGetValueEvent Curve;
  TPlotGetDiscontEvent Discont;
  double Min, Max;
  int Points;
};

// Where the curve runs off to infinity it is followed beyond the edge of a fixed view: every
// end of a piece that is not an end of the sampled range lies outside the view.
TEST(SamplingPlotter, CurvesRunningOffToInfinityLeaveTheView) {
  const TEdgeCase Cases[] = {
      {"Log[x]", Explicit([](double X) { return std::log(X); }), nullptr, -5, 5, 50},
      {"1/Cos[x]", Explicit([](double X) { return 1 / std::cos(X); }), PolesAt(Pi / 2, Pi), -5, 5, 50},
      {"1/x", Explicit([](double X) { return 1 / X; }), PolesAt(0, 1e9), -5, 5.5, 25},
      {"{1/t, t}",
       [](double T, double& X, double& Y) {
         X = 1 / T;
         Y = T;
       },
       PolesAt(0, 1e9), -2, 2, 50},
  };
  const TPlotView View = ViewOf(-5, 5, -5, 5);
  auto Outside = [&](const TSample& S) {
    return S.X <= View.Xmin || S.X >= View.Xmax || S.Y <= View.Ymin || S.Y >= View.Ymax;
  };
  for (const TEdgeCase& C : Cases) {
    TSamplingPlotter Plotter;
    Plotter.SetMinMax(C.Min, C.Max);
    Plotter.SetPlotPoints(C.Points);
    Plotter.SetView(View);
    Plotter.OnGetValue = C.Curve;
    Plotter.OnGetDiscont = C.Discont;
    TSample Start, End;
    C.Curve(C.Min, Start.X, Start.Y);
    C.Curve(C.Max, End.X, End.Y);
    auto Same = [](const TSample& A, const TSample& B) { return A.X == B.X && A.Y == B.Y; };
    const auto Pieces = Sample(Plotter).Pieces();
    ASSERT_GE(Pieces.size(), 1u) << C.Name;
    for (std::size_t P = 0; P < Pieces.size(); ++P) {
      EXPECT_TRUE(Same(Pieces[P].front(), Start) || Outside(Pieces[P].front())) << C.Name << " piece " << P;
      EXPECT_TRUE(Same(Pieces[P].back(), End) || Outside(Pieces[P].back())) << C.Name << " piece " << P;
    }
  }
}

// Where the view scales to the data, a curve running off to infinity is followed past the
// uniform samples, but not without bound: Log[x] goes below the lowest of them, −2.3, yet
// the axis does not stretch to the depth of the bisection.
TEST(SamplingPlotter, AnAutomaticViewIsNotStretchedWithoutBound) {
  TSamplingPlotter Plotter = Adaptive(-5, 5, [](double X) { return std::log(X); }, 50);
  const auto Pieces = Sample(Plotter).Pieces();
  ASSERT_EQ(Pieces.size(), 1u);
  EXPECT_LT(Pieces[0].front().Y, -2.5);
  EXPECT_GT(Pieces[0].front().Y, -10);
}

// On a range symmetric about the border of the domain the curve starts there: with an even
// count the middle segment's midpoint is 0 itself, not a rounding error beside it; otherwise
// the curve starts within the finest subdivision of a step.
TEST(SamplingPlotter, SqrtOnASymmetricRangeStartsAtTheOrigin) {
  for (int Points : {24, 25, 50, 51}) {
    TSamplingPlotter Plotter = Adaptive(-5, 5, [](double X) { return std::sqrt(X); }, Points);
    const auto Pieces = Sample(Plotter).Pieces();
    ASSERT_EQ(Pieces.size(), 1u) << Points;
    if (Points % 2 == 0) {
      EXPECT_EQ(Pieces[0].front().X, 0.0) << Points;
      EXPECT_EQ(Pieces[0].front().Y, 0.0) << Points;
    } else {
      EXPECT_LE(Pieces[0].front().X, 10.0 / (Points - 1) / 31) << Points;
    }
  }
}

struct TPoleCase {
  const char* Name;
  double (*F)(double);
  double Min, Max;
  int Points;
  double PoleOffset, PolePeriod;
  int Poles;
  int Rising;  // +1 when each branch rises toward the next pole, −1 when it falls
};

// With DisContinue the discontinuity test breaks the curve at each pole and nowhere else;
// the pieces climb toward the poles and no drawn segment crosses one. Without it the
// pieces are joined.
TEST(SamplingPlotter, PolesBreakTheCurveWithSeparators) {
  const TPoleCase Cases[] = {
      {"1/x", [](double X) { return 1 / X; }, -5, 5.5, 25, 0, 1e9, 1, -1},
      {"1/x with more points", [](double X) { return 1 / X; }, -3, 7, 100, 0, 1e9, 1, -1},
      {"tan", [](double X) { return std::tan(X); }, -5, 5, 25, Pi / 2, Pi, 4, 1},
  };
  for (const TPoleCase& C : Cases) {
    TSamplingPlotter Plotter = Adaptive(C.Min, C.Max, C.F, C.Points);
    Plotter.OnGetDiscont = PolesAt(C.PoleOffset, C.PolePeriod);
    const auto Pieces = Sample(Plotter).Pieces();
    ASSERT_EQ(Pieces.size(), static_cast<std::size_t>(C.Poles + 1)) << C.Name;
    for (std::size_t P = 0; P < Pieces.size(); ++P) {
      const auto& Piece = Pieces[P];
      for (std::size_t K = 1; K < Piece.size(); ++K) {
        bool Crosses = false;
        PolesAt(C.PoleOffset, C.PolePeriod)(Piece[K - 1].X, Piece[K].X, Crosses);
        EXPECT_FALSE(Crosses) << C.Name;
        EXPECT_LT(C.Rising * Piece[K - 1].Y, C.Rising * Piece[K].Y) << C.Name;
      }
      if (P + 1 < Pieces.size()) {
        EXPECT_GT(C.Rising * Piece.back().Y, 20) << C.Name << " climbs toward the pole";
      }
      if (P > 0) {
        EXPECT_LT(C.Rising * Piece.front().Y, -20) << C.Name << " comes from the pole";
      }
    }
    const auto Joined = Sample(Plotter, /*DisContinue=*/false).Pieces();
    EXPECT_EQ(Joined.size(), 1u) << C.Name;
  }
}

// A sample exactly at the pole is undefined (1/0): the curve has a gap there even without a
// discontinuity test.
TEST(SamplingPlotter, AnUndefinedSampleIsAGap) {
  TSamplingPlotter Plotter = Adaptive(-4, 4, [](double X) { return 1 / X; }, 33);
  for (const bool DisContinue : {true, false}) {
    const auto Pieces = Sample(Plotter, DisContinue).Pieces();
    ASSERT_EQ(Pieces.size(), 2u);
    EXPECT_LT(Pieces[0].back().X, 0);
    EXPECT_GT(Pieces[1].front().X, 0);
  }
}

// The ends of a segment are defined, its midpoint is not: both sides are followed to the gap,
// and the end after it is kept.
TEST(SamplingPlotter, ADefinedSampleIsNeverDropped) {
  TSamplingPlotter Plotter = Adaptive(0, 1, [](double X) { return X == 0.5 ? NaN : X; }, 2);
  const auto Pieces = Sample(Plotter).Pieces();
  ASSERT_EQ(Pieces.size(), 2u);
  EXPECT_EQ(Pieces[0].front().X, 0);
  EXPECT_GT(Pieces[0].back().X, 0.49);
  EXPECT_LT(Pieces[1].front().X, 0.51);
  EXPECT_EQ(Pieces[1].back().X, 1);
}

struct TRoseCase {
  const char* Name;
  bool Polar;  // r = Cos[k t] drawn at angle t, or the same as a pair {x(t), y(t)}
  int K;
  int Points;
};

// The tips of a rose Cos[k t] on [0, 2π] lie at radius 1, in the directions of t = jπ/k;
// the sampled points reach each of them within half a pixel of a view of [−1, 1]², also
// where a tip is the midpoint of a segment whose chord is vertical (Cos[4 t] at t = π).
TEST(SamplingPlotter, RoseTipsAreReached) {
  const TRoseCase Cases[] = {
      {"polar Cos[4 t]", true, 4, 50},      {"polar Cos[2 t]", true, 2, 50},
      {"polar Cos[3 t]", true, 3, 50},      {"polar Cos[5 t]", true, 5, 50},
      {"pair Cos[4 t]", false, 4, 50},      {"pair Cos[3 t]", false, 3, 25},
      {"polar Cos[4 t], 25", true, 4, 25},  {"pair Cos[5 t], 100", false, 5, 100},
  };
  const TPlotView View = ViewOf(-1, 1, -1, 1);
  const double HalfPixel = 0.5 * 2 / View.Height;
  for (const TRoseCase& C : Cases) {
    TSamplingPlotter Plotter;
    Plotter.SetMinMax(0, 2 * Pi);
    Plotter.SetPlotPoints(C.Points);
    Plotter.SetView(View);
    const double K = C.K;
    if (C.Polar)
      Plotter.OnGetValue = [K](double T, double& X, double& Y) {
        const double R = std::cos(K * T);
        X = std::cos(T) * R;
        Y = std::sin(T) * R;
      };
    else
      Plotter.OnGetValue = [K](double T, double& X, double& Y) {
        X = std::cos(K * T) * std::cos(T);
        Y = std::cos(K * T) * std::sin(T);
      };
    const TRecordingSink Sink = Sample(Plotter);
    for (int J = 0; J < 2 * C.K; ++J) {
      const double T = J * Pi / K;
      const double Tip = std::atan2(std::sin(T) * std::cos(K * T), std::cos(T) * std::cos(K * T));
      double Reach = 0;
      for (const TSample& S : Sink.Samples)
        if (!S.Separator && std::fabs(std::remainder(std::atan2(S.Y, S.X) - Tip, 2 * Pi)) < 0.1)
          Reach = std::max(Reach, std::hypot(S.X, S.Y));
      EXPECT_GT(Reach, 1 - HalfPixel) << C.Name << ", tip at t = " << J << "π/" << C.K;
    }
  }
}

// Where Floor or Ceiling jumps at a point of x the discontinuity callback may report the jump
// on either side of that point, or not at all: (L, U] holds it, as the kernel asks Floor.
TPlotGetDiscontEvent JumpsInHalfOpenIntervals() {
  return [](double L, double U, bool& Found) { Found = std::floor(U) > L; };
}

struct TJumpCase {
  const char* Name;
  double (*F)(double);
  double Min, Max;
  int Points;
  bool WithDiscontTest;
};

// A step function is never drawn with a vertical stroke: no two joined samples differ in y,
// at any depth and whether or not the discontinuity callback knows of its jumps, also where
// a jump lies between the first two or the last two samples. Each piece reaches its jump
// within a pixel.
TEST(SamplingPlotter, JumpsAreNeverJoined) {
  auto Ceiling = [](double X) { return std::ceil(X); };
  auto Floor = [](double X) { return std::floor(X); };
  auto MinusCeiling = [](double X) { return std::ceil(-X); };
  const TJumpCase Cases[] = {
      {"Ceiling[x]", Ceiling, -5, 5, 50, true},     {"Ceiling[x], integer samples", Ceiling, -4, 4, 33, true},
      {"Ceiling[x], no test", Ceiling, -5, 5, 50, false}, {"Floor[x]", Floor, -5, 5, 50, true},
      {"Floor[x], no test", Floor, -5, 5, 25, false},   {"Ceiling[-x]", MinusCeiling, -5, 5, 50, true},
  };
  const TPlotView View = ViewOf(-5, 5, -6, 6);
  for (const TJumpCase& C : Cases)
    for (const int Depth : {0, 5}) {
      TSamplingPlotter Plotter = Adaptive(C.Min, C.Max, C.F, C.Points);
      Plotter.SetPlotDivision(Depth);
      Plotter.SetView(View);
      if (C.WithDiscontTest) Plotter.OnGetDiscont = JumpsInHalfOpenIntervals();
      const auto Pieces = Sample(Plotter).Pieces();
      for (const auto& Piece : Pieces) {
        for (std::size_t K = 1; K < Piece.size(); ++K)
          EXPECT_EQ(Piece[K - 1].Y, Piece[K].Y) << C.Name << " " << Depth << " at x = " << Piece[K].X;
        // A piece of more than one point runs from jump to jump (or to the range's end).
        if (Piece.size() < 2) continue;
        const double Left = Piece.front().X, Right = Piece.back().X;
        EXPECT_TRUE(Left == C.Min || Pixels(View, Left, 0, std::round(Left), 0) < 1) << C.Name << " " << Left;
        EXPECT_TRUE(Right == C.Max || Pixels(View, Right, 0, std::round(Right), 0) < 1) << C.Name << " " << Right;
      }
    }
}

// However often a curve breaks, the bisection toward its breaks ends within its budget.
TEST(SamplingPlotter, FollowingBreaksIsBounded) {
  long Calls = 0;
  TSamplingPlotter Plotter;
  Plotter.SetMinMax(0.001, 1);
  Plotter.SetPlotPoints(1000);
  Plotter.SetPlotDivision(0);
  Plotter.OnGetValue = [&](double T, double& X, double& Y) {
    ++Calls;
    X = T;
    Y = std::sqrt(std::sin(1 / T));  // a border at every zero of the sine
  };
  Plotter.OnGetDiscont = [](double, double, bool& Found) { Found = true; };
  const TRecordingSink Sink = Sample(Plotter);
  EXPECT_GT(Sink.PointCount(), 1000u);
  EXPECT_LE(Calls, 3 * 999 + 1 + 1000 + limits::kMaxBreakSamples);  // segments, first point, uniform pass
}

TEST(SamplingPlotter, SamplingAllocatesNothingBeyondTheOutput) {
  TSamplingPlotter Plotter = Adaptive(0, 100, [](double X) { return std::sin(X * X); }, 1000);
  Plotter.OnGetDiscont = PolesAt(0.5, 7);
  TRecordingSink Sink;
  Sink.Samples.reserve(200000);
  const long Before = AllocationCount;
  Plotter.FillValues(&Sink);
  EXPECT_EQ(AllocationCount, Before);
  EXPECT_GT(Sink.Samples.size(), 5000u);
  EXPECT_LT(Sink.Samples.size(), Sink.Samples.capacity());
}

TEST(SamplingPlotter, AnExceptionFromACallbackKeepsWhatWasAdded) {
  TSamplingPlotter Plotter;
  Plotter.SetMinMax(0, 10);
  Plotter.OnGetValue = [](double T, double& X, double& Y) {
    if (T > 5) throw std::runtime_error("no value");
    X = Y = T;
  };
  TRecordingSink Sink;
  EXPECT_THROW(Plotter.FillValues(&Sink), std::runtime_error);
  EXPECT_GT(Sink.Samples.size(), 5u);
}

// ---- vector fields ----------------------------------------------------------------------

struct TArrow {
  double X1, Y1, X2, Y2;
};
struct TArrowRecorder : TXYArrowSink {
  std::vector<TArrow> Arrows;
  void AddArrow(double X1, double Y1, double X2, double Y2) override {
    Arrows.push_back({X1, Y1, X2, Y2});
  }
};

TArrowRecorder SampleField(const TPlotGetFieldEvent& Field, int Points = 5) {
  TFieldPlotter Plotter;
  Plotter.SetExtent(0, 4, -2, 2);
  Plotter.SetPlotPoints(Points);
  Plotter.OnGetField = Field;
  TArrowRecorder Recorder;
  Plotter.FillValues(&Recorder);
  return Recorder;
}

TEST(FieldPlotter, ArrowsAreCentredOnAHalfOffsetGridAndScaledPerAxis) {
  const auto R = SampleField([](double X, double Y, double& Vx, double& Vy) {
    Vx = X;         // largest 4.5 at the last column
    Vy = 100 * Y;  // scaled on its own
  });
  ASSERT_EQ(R.Arrows.size(), 25u);
  const TArrow& First = R.Arrows[0];
  EXPECT_DOUBLE_EQ((First.X1 + First.X2) / 2, 0.5);  // half a spacing inside the minimum
  EXPECT_DOUBLE_EQ((First.Y1 + First.Y2) / 2, -1.5);
  const TArrow& Last = R.Arrows[24];
  EXPECT_DOUBLE_EQ((Last.X1 + Last.X2) / 2, 4.5);  // and half a spacing beyond the maximum
  EXPECT_DOUBLE_EQ(Last.X2 - Last.X1, 0.9);        // the longest x arrow: 0.9 spacing
  EXPECT_DOUBLE_EQ(Last.Y2 - Last.Y1, 0.9);
  EXPECT_DOUBLE_EQ(R.Arrows[1].X2 - R.Arrows[1].X1, 0.9 * 1.5 / 4.5);
}

TEST(FieldPlotter, ZeroFieldGivesArrowsOfLengthZero) {
  const auto R = SampleField([](double, double, double& Vx, double& Vy) { Vx = Vy = 0; }, 3);
  ASSERT_EQ(R.Arrows.size(), 9u);
  for (const TArrow& A : R.Arrows) {
    EXPECT_EQ(A.X1, A.X2);
    EXPECT_EQ(A.Y1, A.Y2);
  }
}

// Undefined vectors get no arrow, and they do not change the scale of the others.
TEST(FieldPlotter, UndefinedVectorsAreSkippedWithoutSpoilingTheScale) {
  const auto R = SampleField([](double X, double Y, double& Vx, double& Vy) {
    Vx = X > 4 ? NaN : 1;
    Vy = Y > 1 ? std::numeric_limits<double>::infinity() : 1;
  });
  ASSERT_EQ(R.Arrows.size(), 12u);  // one column and two rows undefined
  for (const TArrow& A : R.Arrows) {
    EXPECT_DOUBLE_EQ(A.X2 - A.X1, 0.9);
    EXPECT_DOUBLE_EQ(A.Y2 - A.Y1, 0.9);
  }
}

}  // namespace
}  // namespace qv
