// The grid values and the tracer's rules: substitutes, extents, closing, breaking, the status
// matrix, contour levels and combined regions.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "GridTestSupport.h"
#include "RecordingSink.h"

namespace qv {
namespace {

using test::CircleZ;
using test::MakeGrid;
using test::Trace;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// ---- grid values ------------------------------------------------------------------------

TEST(ZGrid, ExtentIsOrderedAndWidened) {
  TZGrid Grid;
  Grid.SetExtent(1, 1, -1, -1);
  EXPECT_EQ(Grid.XMin(), -1);
  EXPECT_EQ(Grid.XMax(), 1);
  EXPECT_EQ(Grid.YMin(), -1);
  EXPECT_EQ(Grid.YMax(), 1);
  Grid.SetExtent(3, 5, 3, 5 + 1e-10);
  EXPECT_EQ(Grid.XMax(), 3 + 1e-8);
  EXPECT_EQ(Grid.YMax(), 5 + 1e-8);
}

TEST(ZGrid, SizeIsChecked) {
  TZGrid Grid;
  EXPECT_THROW(Grid.Resize(1, 5), std::length_error);
  EXPECT_THROW(Grid.Resize(5, -3), std::length_error);
  EXPECT_THROW(Grid.Resize(1 << 20, 1 << 20), std::length_error);
  Grid.Resize(2, 3);
  EXPECT_EQ(Grid.NumX(), 2);
  EXPECT_EQ(Grid.Values().size(), 6u);
}

TEST(ZGrid, FillVisitsRowsFromTheMinimumAndIgnoresNonFiniteExtremes) {
  TZGrid Grid;
  Grid.Resize(3, 2);
  Grid.SetExtent(0, 10, 2, 11);
  std::vector<std::pair<double, double>> Calls;
  Grid.Fill([&](double X, double Y) {
    Calls.emplace_back(X, Y);
    return Calls.size() == 2 ? NaN : Calls.size() == 3 ? -Inf : X + Y;
  });
  const std::vector<std::pair<double, double>> Expected = {{0, 10}, {1, 10}, {2, 10},
                                                           {0, 11}, {1, 11}, {2, 11}};
  EXPECT_EQ(Calls, Expected);
  EXPECT_EQ(Grid.ZMin(), 10);
  EXPECT_EQ(Grid.ZMax(), 13);
  EXPECT_TRUE(std::isnan(Grid.Value(1, 0)));
  // Nodes outside the grid and nodes without value read as substitutes.
  EXPECT_EQ(Grid.ZValue(-1, 0, true), 0);
  EXPECT_EQ(Grid.ZValue(3, 1, false), -10);
  EXPECT_EQ(Grid.ZValue(2, 0, true), -10);  // −∞
  EXPECT_TRUE(Grid.IsSubstitute(Grid.ZValue(1, 0, true)));
  EXPECT_FALSE(Grid.IsSubstitute(Grid.ZValue(0, 0, true)));
}

TEST(ZGrid, FlatAndEmptyGridsKeepAPositiveSpan) {
  TZGrid Flat = MakeGrid(4, [](double, double) { return 2.0; });
  EXPECT_EQ(Flat.ZMin(), 2);
  EXPECT_EQ(Flat.ZMax(), 2 + 1e-8);
  TZGrid Empty = MakeGrid(4, [](double, double) { return NaN; });
  EXPECT_GT(Empty.ZMax(), -Inf);
  EXPECT_TRUE(Trace(Empty, 0, true).Paths.empty());
}

TEST(ZGrid, WithoutFunctionTheSampleSurfacePeaksInTheMiddle) {
  TZGrid Grid = MakeGrid(5, nullptr);
  EXPECT_DOUBLE_EQ(Grid.Value(2, 2), 0.5);
  EXPECT_LT(Grid.Value(0, 0), Grid.Value(1, 1));
}

TEST(ZGrid, AnExceptionFromTheFunctionPropagates) {
  TZGrid Grid;
  Grid.Resize(3, 3);
  EXPECT_THROW(Grid.Fill([](double X, double) -> double {
    if (X > 0) throw std::runtime_error("no value");
    return X;
  }),
               std::runtime_error);
}

// ---- tracing ----------------------------------------------------------------------------

TEST(GridTracer, CircleIsOneClosedCurveFollowedByASeparator) {
  const TZGrid Grid = MakeGrid(25, CircleZ);
  const TTraceResult Result = Trace(Grid, 0, false);
  test::TRecordingSink Sink;
  WritePaths(Result, Sink);
  ASSERT_EQ(Result.Paths.size(), 1u);
  EXPECT_TRUE(Result.Paths[0].Closed);
  ASSERT_GT(Sink.Samples.size(), 10u);
  EXPECT_TRUE(Sink.Samples.back().Separator);
  const test::TSample& First = Sink.Samples.front();
  const test::TSample& Last = Sink.Samples[Sink.Samples.size() - 2];
  EXPECT_EQ(First.X, Last.X);
  EXPECT_EQ(First.Y, Last.Y);
  for (const auto& S : Sink.Samples)
    if (!S.Separator) {
      EXPECT_NEAR(std::hypot(S.X, S.Y), 0.5, 0.01);
    }
}

TEST(GridTracer, PolygonBelowEveryValueIsTheWholeGridClosedOutside) {
  const TZGrid Grid = MakeGrid(25, CircleZ);
  const double Step = Grid.XStep();
  const TTraceResult Result = Trace(Grid, -1, true);
  ASSERT_EQ(Result.Paths.size(), 1u);
  EXPECT_TRUE(Result.Paths[0].Closed);
  for (const TGridPoint& P : Result.Points)
    EXPECT_NEAR(std::max(std::fabs(P.X), std::fabs(P.Y)), 1 + Step, 1e-12);
  EXPECT_TRUE(PathsContain(Result, 0.99, -0.99));
  EXPECT_TRUE(PathsContain(Result, 0, 0));
}

TEST(GridTracer, LevelsOutsideTheValuesGiveNothing) {
  const TZGrid Grid = MakeGrid(25, CircleZ);
  for (const double Level : {10.0, Inf, NaN})
    for (const bool Polygon : {false, true})
      EXPECT_TRUE(Trace(Grid, Level, Polygon).Points.empty()) << Level << Polygon;
  // Lines below every value: the high side reaches the border everywhere, so nothing
  // crosses inside the grid.
  EXPECT_TRUE(Trace(Grid, -1, false).Points.empty());
}

TEST(GridTracer, ANodeWithoutValueBreaksLinesButNotPolygons) {
  TZGrid Grid = MakeGrid(25, CircleZ);
  Grid.SetValue(18, 12, NaN);  // (0.5, 0): on the circle
  const TTraceResult Lines = Trace(Grid, 0, false);
  ASSERT_EQ(Lines.Paths.size(), 1u);
  EXPECT_FALSE(Lines.Paths[0].Closed);
  for (const TGridPoint& P : Lines.Points)  // no crossing on the edges of the missing node
    EXPECT_GT(std::hypot(P.X - 0.5, P.Y), Grid.XStep() * 0.99);

  const TTraceResult Polygons = Trace(Grid, 0, true);
  ASSERT_FALSE(Polygons.Paths.empty());
  for (const TTracedPath& Path : Polygons.Paths) EXPECT_TRUE(Path.Closed);
  EXPECT_FALSE(PathsContain(Polygons, 0, 0));
  EXPECT_TRUE(PathsContain(Polygons, 0.9, 0.9));
}

TEST(GridTracer, ADiscontinuityBreaksTheLineWhereTheHandlerFindsIt) {
  // The line y = 2x; 24 nodes put x = 0 between two columns.
  const TZGrid Grid = MakeGrid(24, [](double X, double Y) { return Y - 2 * X; });
  TTraceOptions Options;
  int Asked = 0;
  Options.DiscontX = [&](double L, double U, double) {
    ++Asked;
    return (L < 0) != (U < 0);
  };
  TTraceResult Result;
  TGridTracer(Grid).TraceLevel(0, Options, Result);
  EXPECT_GT(Asked, 0);
  ASSERT_GE(Result.Paths.size(), 2u);
  for (const TTracedPath& Path : Result.Paths) {
    const auto Points = Result.PathPoints(Path);
    for (std::size_t K = 1; K < Points.size(); ++K)
      EXPECT_EQ(Points[K - 1].X < 0, Points[K].X < 0) << "a segment crosses x = 0";
  }
  // Without the handler the line runs through.
  const TTraceResult Whole = Trace(Grid, 0, false);
  ASSERT_EQ(Whole.Paths.size(), 1u);
  // Polygons never ask.
  Options.Polygon = true;
  Asked = 0;
  TGridTracer(Grid).TraceLevel(0, Options, Result);
  EXPECT_EQ(Asked, 0);
}

// Grids full of ties (values exactly at the level) and nodes without value: every walk
// must come back to its start, and the status matrix must let each crossing be emitted
// exactly once.
TEST(GridTracer, EveryWalkClosesAndEveryCrossingIsEmittedOnce) {
  std::mt19937 Random(7);
  std::uniform_int_distribution<int> Pick(-1, 1);
  for (int Round = 0; Round < 40; ++Round) {
    const bool WithGaps = Round % 2 == 1;  // some nodes without value
    const int NX = 3 + Round * 7 % 30;
    const int NY = 2 + Round % 7;
    TZGrid Grid;
    Grid.Resize(NX, NY);
    Grid.Fill([&](double, double) {
      const int V = Pick(Random);
      return WithGaps && V == -1 && Pick(Random) == 0 ? NaN : V;
    });
    // Crossings: edges from a high node to a node outside or a finite lower node. Edges
    // towards nodes without value are emitted only by walks that also cross elsewhere.
    std::size_t Crossings = 0, GapEdges = 0;
    for (int J = 0; J < NY; ++J)
      for (int I = 0; I < NX; ++I) {
        if (!(Grid.Value(I, J) >= 0)) continue;
        for (auto [DI, DJ] : {std::pair{1, 0}, {0, 1}, {-1, 0}, {0, -1}}) {
          if (!Grid.Contains(I + DI, J + DJ)) ++Crossings;
          else if (Grid.Value(I + DI, J + DJ) < 0) ++Crossings;
          else if (std::isnan(Grid.Value(I + DI, J + DJ))) ++GapEdges;
        }
      }
    const TTraceResult Result = Trace(Grid, 0, true);
    for (const TTracedPath& Path : Result.Paths) EXPECT_TRUE(Path.Closed) << Round;
    const std::size_t Emitted = Result.Points.size() - Result.Paths.size();
    EXPECT_GE(Emitted, Crossings) << Round;
    EXPECT_LE(Emitted, Crossings + GapEdges) << Round;

    const TTraceResult Lines = Trace(Grid, 0, false);
    for (const TTracedPath& Path : Lines.Paths) EXPECT_GE(Path.Count, 2u) << Round;
  }
}

// ---- contour levels ---------------------------------------------------------------------

TEST(ContourLevels, AutomaticLevelsCutTheRangeIntoEqualBands) {
  EXPECT_EQ(AutoContourLevels(0, 8, 8), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(AutoContourLevels(0, 8, 0).empty());
  EXPECT_TRUE(AutoContourLevels(0, 8, -5).empty());
  EXPECT_EQ(AutoContourLevels(0, 1, 1 << 30).size(), std::size_t(MaxContourLevels));
}

// The polygon of each level is the region z ≥ level; painted in order, the last one that
// contains a point is the band of the point's value.
TEST(ContourLevels, NestedBandsShowTheBandOfEachValue) {
  auto Cone = [](double X, double Y) { return 1 - std::hypot(X - 0.2, Y + 0.1); };
  const TZGrid Grid = MakeGrid(41, Cone);
  const std::vector<double> Levels = AutoContourLevels(Grid.ZMin(), Grid.ZMax(), 6);
  TTraceResult All;
  TraceContourLevels(Grid, Levels, All);
  std::vector<TTraceResult> PerLevel(Levels.size());
  for (const TTracedPath& Path : All.Paths) {
    EXPECT_TRUE(Path.Closed);
    const std::size_t K = std::find(Levels.begin(), Levels.end(), Path.Level) - Levels.begin();
    ASSERT_LT(K, Levels.size());
    const auto Points = All.PathPoints(Path);
    PerLevel[K].Paths.push_back({PerLevel[K].Points.size(), Points.size(), true, Path.Level});
    PerLevel[K].Points.insert(PerLevel[K].Points.end(), Points.begin(), Points.end());
  }
  int Checked = 0;
  for (double X = -0.95; X < 1; X += 0.1)
    for (double Y = -0.95; Y < 1; Y += 0.1) {
      const double Z = Cone(X, Y);
      int Expected = -1, Painted = -1;
      for (std::size_t K = 0; K < Levels.size(); ++K) {
        if (std::fabs(Z - Levels[K]) < 0.02) Expected = -2;  // too close to a boundary
        if (Expected != -2 && Z >= Levels[K]) Expected = static_cast<int>(K);
        if (PathsContain(PerLevel[K], X, Y)) Painted = static_cast<int>(K);
      }
      if (Expected == -2) continue;
      EXPECT_EQ(Painted, Expected) << X << "," << Y;
      ++Checked;
    }
  EXPECT_GT(Checked, 300);
}

// ---- combined regions -------------------------------------------------------------------

TEST(InequalRegions, ItemsAreSubtractedAndIntersectedInTurn) {
  EXPECT_EQ(InequalRegionOp(0), TRegionOp::Start);
  EXPECT_EQ(InequalRegionOp(1), TRegionOp::Subtract);
  EXPECT_EQ(InequalRegionOp(2), TRegionOp::Intersect);
  EXPECT_EQ(InequalRegionOp(3), TRegionOp::Subtract);
  // Regions as sets of four cells: (A minus B) intersected with C.
  const std::array<std::uint8_t, 3> Items = {0b1111, 0b0011, 0b0110};
  const auto Combined = CombineInequalRegions<std::uint8_t>(
      Items, [](std::uint8_t A, std::uint8_t B) { return std::uint8_t(A & ~B); },
      [](std::uint8_t A, std::uint8_t B) { return std::uint8_t(A & B); });
  EXPECT_EQ(Combined, 0b0100);
  EXPECT_EQ(CombineInequalRegions<std::uint8_t>({}, std::bit_and<>(), std::bit_and<>()), 0);
}

// Three inequalities traced as polygons and combined: the region holds exactly where
// (A and not B) and C holds, away from the traced boundaries.
TEST(InequalRegions, TracedItemsCombineIntoTheRegionOfTheInequalities) {
  const std::array<std::function<double(double, double)>, 3> Items = {
      [](double X, double Y) { return 0.49 - X * X - Y * Y; },  // A: inside the disc
      [](double X, double) { return X - 0.2; },                 // B: x > 0.2
      [](double, double Y) { return 0.3 - Y; },                 // C: y < 0.3
  };
  std::array<TTraceResult, 3> Traced;
  for (std::size_t K = 0; K < 3; ++K) Traced[K] = Trace(MakeGrid(31, Items[K]), 0, true);
  int Checked = 0;
  for (double X = -0.98; X < 1; X += 0.07)
    for (double Y = -0.98; Y < 1; Y += 0.07) {
      std::array<bool, 3> Truth{}, Traced3{};
      bool NearBoundary = false;
      for (std::size_t K = 0; K < 3; ++K) {
        const double Z = Items[K](X, Y);
        NearBoundary = NearBoundary || std::fabs(Z) < 0.04;
        Truth[K] = Z > 0;
        Traced3[K] = PathsContain(Traced[K], X, Y);
      }
      if (NearBoundary) continue;
      EXPECT_EQ(InequalRegionContains(Traced3), Truth[0] && !Truth[1] && Truth[2])
          << X << "," << Y;
      ++Checked;
    }
  EXPECT_GT(Checked, 500);
}

}  // namespace
}  // namespace qv
