// Traced isolines of curves whose true shape is known: how close they lie, whether they
// close, and whether any piece of the curve is missing. Distances are in grid cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

#include "GridTestSupport.h"

namespace qv {
namespace {

using test::MakeGrid;
using test::Trace;
using TPolyline = std::vector<TGridPoint>;

constexpr double Pi = std::numbers::pi;

double SegmentDistance(const TGridPoint& P, const TGridPoint& A, const TGridPoint& B) {
  const double DX = B.X - A.X, DY = B.Y - A.Y;
  const double Length2 = DX * DX + DY * DY;
  const double T =
      Length2 == 0 ? 0 : std::clamp(((P.X - A.X) * DX + (P.Y - A.Y) * DY) / Length2, 0.0, 1.0);
  return std::hypot(P.X - A.X - T * DX, P.Y - A.Y - T * DY);
}

double Distance(const TGridPoint& P, const std::vector<TPolyline>& Lines) {
  double Best = INFINITY;
  for (const TPolyline& Line : Lines)
    for (std::size_t K = 1; K < Line.size(); ++K)
      Best = std::min(Best, SegmentDistance(P, Line[K - 1], Line[K]));
  return Best;
}

// The true curve as a dense polyline of a parametrisation over [0, 2π].
TPolyline Sampled(const std::function<TGridPoint(double)>& Curve) {
  TPolyline Line;
  for (int K = 0; K <= 4000; ++K) Line.push_back(Curve(2 * Pi * K / 4000));
  return Line;
}

TPolyline Circle(double CX, double CY, double R) {
  return Sampled([=](double T) { return TGridPoint{CX + R * std::cos(T), CY + R * std::sin(T)}; });
}

double CircleZ(double X, double Y, double CX, double CY, double R) {
  return (X - CX) * (X - CX) + (Y - CY) * (Y - CY) - R * R;
}

struct TKnownCurve {
  const char* Name;
  std::function<double(double, double)> Z;
  std::vector<TPolyline> Truth;
  std::size_t Paths;  // expected number of traced paths
  bool Closed;        // whether they close (line tracing)
};

// The largest distance of a traced point (or segment middle) from the true curve, and of a
// point of the true curve from the traced lines, in cells.
constexpr double Tolerance = 0.1;

std::vector<TKnownCurve> KnownCurves() {
  const double A = 0.8, B = 0.35, Turn = Pi / 6;  // the ellipse's half axes and rotation
  const double L = 0.6;                           // the lemniscate's half width / √2
  return {
      {"circle", [](double X, double Y) { return CircleZ(X, Y, 0.1, -0.05, 0.6); },
       {Circle(0.1, -0.05, 0.6)}, 1, true},
      {"rotated ellipse",
       [=](double X, double Y) {
         const double U = X * std::cos(Turn) + Y * std::sin(Turn);
         const double V = -X * std::sin(Turn) + Y * std::cos(Turn);
         return U * U / (A * A) + V * V / (B * B) - 1;
       },
       {Sampled([=](double T) {
         const double U = A * std::cos(T), V = B * std::sin(T);
         return TGridPoint{U * std::cos(Turn) - V * std::sin(Turn),
                           U * std::sin(Turn) + V * std::cos(Turn)};
       })},
       1, true},
      // Crosses itself at the origin: traced as its two lobes.
      {"lemniscate",
       [=](double X, double Y) {
         const double R2 = X * X + Y * Y;
         return R2 * R2 - 2 * L * L * (X * X - Y * Y);
       },
       {Sampled([=](double T) {
         const double S = std::sin(T), C = std::cos(T), D = 1 + S * S;
         return TGridPoint{L * std::sqrt(2.0) * C / D, L * std::sqrt(2.0) * S * C / D};
       })},
       2, true},
      {"two disjoint circles",
       [](double X, double Y) {
         return std::min(CircleZ(X, Y, -0.5, 0.3, 0.3), CircleZ(X, Y, 0.45, -0.4, 0.35));
       },
       {Circle(-0.5, 0.3, 0.3), Circle(0.45, -0.4, 0.35)}, 2, true},
      {"circle touching the border", [](double X, double Y) { return CircleZ(X, Y, 0.5, 0, 0.5); },
       {Circle(0.5, 0, 0.5)}, 1, true},
      {"circle cut by the border", [](double X, double Y) { return CircleZ(X, Y, 0.9, 0.1, 0.5); },
       {Circle(0.9, 0.1, 0.5)}, 1, false},
  };
}

class KnownCurveTest : public ::testing::TestWithParam<int> {};

// The traced points and the middles of the traced segments lie near the true curve; every
// point of the true curve inside the grid (more than a cell from its border, where a line
// stops at its last crossing) lies near the traced lines.
TEST_P(KnownCurveTest, TracedLinesFollowTheTrueCurve) {
  const TKnownCurve Curve = KnownCurves()[GetParam()];
  for (const int N : {41, 101}) {
    const TZGrid Grid = MakeGrid(N, Curve.Z);
    const double Cell = Grid.XStep();
    const TTraceResult Result = Trace(Grid, 0, false);
    ASSERT_EQ(Result.Paths.size(), Curve.Paths) << Curve.Name << " " << N;
    std::vector<TPolyline> Traced;
    double Worst = 0;
    for (const TTracedPath& Path : Result.Paths) {
      EXPECT_EQ(Path.Closed, Curve.Closed) << Curve.Name;
      const auto Points = Result.PathPoints(Path);
      Traced.emplace_back(Points.begin(), Points.end());
      for (std::size_t K = 0; K < Points.size(); ++K) {
        Worst = std::max(Worst, Distance(Points[K], Curve.Truth));
        if (K == 0) continue;
        const TGridPoint Middle{(Points[K - 1].X + Points[K].X) / 2,
                                (Points[K - 1].Y + Points[K].Y) / 2};
        Worst = std::max(Worst, Distance(Middle, Curve.Truth));
      }
    }
    EXPECT_LE(Worst / Cell, Tolerance) << Curve.Name << " " << N;

    double Missed = 0;
    for (const TPolyline& Line : Curve.Truth)
      for (const TGridPoint& P : Line)
        if (std::max(std::fabs(P.X), std::fabs(P.Y)) < 1 - Cell)
          Missed = std::max(Missed, Distance(P, Traced));
    EXPECT_LE(Missed / Cell, Tolerance) << Curve.Name << " " << N;
  }
}

INSTANTIATE_TEST_SUITE_P(Curves, KnownCurveTest, ::testing::Range(0, 6),
                         [](const auto& Info) {
                           std::string Name = KnownCurves()[Info.param].Name;
                           std::replace(Name.begin(), Name.end(), ' ', '_');
                           return Name;
                         });

// As polygons, a curve cut by the border closes one step outside the grid and encloses
// exactly the high side.
TEST(KnownCurves, CutCurveClosesOutsideAsAPolygon) {
  auto Z = [](double X, double Y) { return -CircleZ(X, Y, 0.9, 0.1, 0.5); };  // high inside
  const TZGrid Grid = MakeGrid(41, Z);
  const TTraceResult Result = Trace(Grid, 0, true);
  ASSERT_EQ(Result.Paths.size(), 1u);
  EXPECT_TRUE(Result.Paths[0].Closed);
  double Right = -INFINITY;
  for (const TGridPoint& P : Result.Points) Right = std::max(Right, P.X);
  EXPECT_DOUBLE_EQ(Right, 1 + Grid.XStep());
  for (double X = -0.95; X < 1; X += 0.05)
    for (double Y = -0.95; Y < 1; Y += 0.05)
      if (std::fabs(Z(X, Y)) > 0.01) {
        EXPECT_EQ(PathsContain(Result, X, Y), Z(X, Y) > 0);
      }
}

// Components a little over two cells across, scattered over the grid: each is found, as a
// closed curve around its centre.
TEST(KnownCurves, NoComponentOfTwoCellsIsMissed) {
  std::mt19937 Random(11);
  const int N = 61;
  const double Cell = 2.0 / (N - 1);
  const double R = 1.05 * Cell;
  std::uniform_real_distribution<double> Place(-1 + 2 * Cell, 1 - 2 * Cell);
  for (int Round = 0; Round < 5; ++Round) {
    std::vector<TGridPoint> Centres;
    while (Centres.size() < 25) {
      const TGridPoint C{Place(Random), Place(Random)};
      if (std::all_of(Centres.begin(), Centres.end(), [&](const TGridPoint& D) {
            return std::hypot(C.X - D.X, C.Y - D.Y) > 3 * R;
          }))
        Centres.push_back(C);
    }
    auto Z = [&](double X, double Y) {
      double Best = INFINITY;
      for (const TGridPoint& C : Centres) Best = std::min(Best, CircleZ(X, Y, C.X, C.Y, R));
      return Best;
    };
    const TTraceResult Result = Trace(MakeGrid(N, Z), 0, false);
    ASSERT_EQ(Result.Paths.size(), Centres.size()) << Round;
    for (const TTracedPath& Path : Result.Paths) {
      EXPECT_TRUE(Path.Closed);
      const auto Points = Result.PathPoints(Path);
      const TGridPoint& P = Points.front();
      const auto Near = std::min_element(
          Centres.begin(), Centres.end(), [&](const TGridPoint& C, const TGridPoint& D) {
            return std::hypot(P.X - C.X, P.Y - C.Y) < std::hypot(P.X - D.X, P.Y - D.Y);
          });
      for (const TGridPoint& Q : Points)
        EXPECT_NEAR(std::hypot(Q.X - Near->X, Q.Y - Near->Y), R, 0.15 * Cell);
    }
  }
}

}  // namespace
}  // namespace qv
