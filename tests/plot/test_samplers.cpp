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

// y = √x: nothing for negative x; the segment that straddles 0 contributes its midpoint and
// the curve starts there. The steps are binary fractions, so the straddling segment is
// [−0.1875, 0.25] exactly.
TEST(SamplingPlotter, CurveStartsAtTheMidpointWhereItsDomainBegins) {
  for (const int Depth : {0, 5}) {
    TSamplingPlotter Plotter = Adaptive(-5, 5.5, [](double X) { return std::sqrt(X); });
    Plotter.SetPlotDivision(Depth);
    const TRecordingSink Sink = Sample(Plotter);
    const auto Pieces = Sink.Pieces();
    ASSERT_EQ(Pieces.size(), 1u) << Depth;
    EXPECT_EQ(Pieces[0].front().X, 0.03125) << Depth;
    EXPECT_EQ(Pieces[0].back().X, 5.5) << Depth;
    EXPECT_TRUE(Sink.Samples.front().Separator);
  }
}

TEST(SamplingPlotter, CurveEndsAtTheMidpointWhereItsDomainEnds) {
  TSamplingPlotter Plotter = Adaptive(-5.5, 5, [](double X) { return std::sqrt(-X); });
  Plotter.SetPlotDivision(0);
  const auto Pieces = Sample(Plotter).Pieces();
  ASSERT_EQ(Pieces.size(), 1u);
  EXPECT_EQ(Pieces[0].front().X, -5.5);
  EXPECT_EQ(Pieces[0].back().X, -0.03125);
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
