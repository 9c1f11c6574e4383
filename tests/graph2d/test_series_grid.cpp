// Grid series: the grid settings, node values and their substitutes, isolines of known
// curves, contour levels and their styles, density cells around undefined nodes, what later
// changes do with the filled values, and series that outlive their sources.
#include "SeriesTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace qv;
using namespace qv::test;

namespace {

// A quiet NaN, used by the test functions to mark undefined nodes.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// An N × N grid over [Min, Max]², filled as a builder fills it.
void Compute(TXYGridSeries& Series, int N, double Min, double Max, TGridSource& Source) {
  // As a builder does, sets the size and extent inside one update block before Fill evaluates
  // Source at the N × N nodes.
  Series.BeginUpdate();
  Series.SetNumXValues(N);
  Series.SetNumYValues(N);
  Series.SetGridExtent(Min, Min, Max, Max);
  Series.Fill(Source);
  Series.EndUpdate();
}

// Wraps a plain function in a TFunctionSource that lives only during the fill; later tests rely on
// the series not needing it afterwards.
void Compute(TXYGridSeries& Series, int N, double Min, double Max, TFunctionSource::TValue F) {
  TFunctionSource Source(std::move(F));
  Compute(Series, N, Min, Max, Source);
}

// Zero on the circle of radius 0.5. Over [−1, 1]² it runs from −0.25 at the origin to 1.75 at the
// corners.
double Circle(double X, double Y) { return X * X + Y * Y - 0.25; }

// The pieces between separators, and whether every sample is followed by a separator at
// the end of its piece.
std::vector<std::vector<std::pair<double, double>>> Pieces(const TQPXYGraphSeries& S) {
  // Starts with one empty piece. A separator opens a new piece only after a non-empty one, so
  // leading or repeated separators add none, and a trailing empty piece is dropped: a, b, sep,
  // sep, c, sep give {a, b} and {c}.
  std::vector<std::vector<std::pair<double, double>>> Result(1);
  for (int K = 0; K < S.DataCount(); ++K) {
    if (!S.SeparatorValue(K)) Result.back().emplace_back(S.XValue(K), S.YValue(K));
    else if (!Result.back().empty()) Result.emplace_back();
  }
  if (Result.back().empty()) Result.pop_back();
  return Result;
}

}  // namespace

// A count of 2 is ignored and the default 25 kept; a huge count is clamped to MaxGridValues. A
// reversed extent is swapped, and a zero X span from 2 to 2 is widened by 1e-8 above the minimum.
TEST(SeriesGrid, GridSizeAndExtentRules) {
  TXYIsoLineSeries S;
  S.SetNumXValues(2);
  EXPECT_EQ(S.NumXValues(), 25) << "2 is ignored";
  S.SetNumXValues(3);
  EXPECT_EQ(S.NumXValues(), 3);
  S.SetNumYValues(1 << 30);
  EXPECT_EQ(S.NumYValues(), TXYGridSeries::MaxGridValues) << "bounded";
  S.SetGridExtent(1, 1, -1, -1);
  EXPECT_EQ(S.GridXMin(), -1);
  EXPECT_EQ(S.GridXMax(), 1);
  EXPECT_EQ(S.GridYMin(), -1);
  EXPECT_EQ(S.GridYMax(), 1);
  S.SetGridExtent(2, 0, 2, 5);
  EXPECT_EQ(S.GridXMax(), 2 + 1e-8) << "a span below 1e-8 becomes 1e-8";
  // The series' X and Y extremes are the grid extent, not data points.
  EXPECT_EQ(S.MinXValue(), 2) << "the extremes are the extent";
  EXPECT_EQ(S.MaxYValue(), 5);
}

TEST(SeriesGrid, NodeValuesAndTheirSubstitutes) {
  TXYColorGridSeries S;
  // Five nodes over [−1, 1] are 0.5 apart, so x + y runs from −2 to 2, and only the centre node
  // (2, 2) is NaN.
  Compute(S, 5, -1, 1, [](double X, double Y) { return X == 0 && Y == 0 ? NaN : X + Y; });
  ASSERT_TRUE(S.HasNodeValues()) << "the density series keeps its nodes";
  EXPECT_EQ(S.DataCount(), 25);
  EXPECT_EQ(S.ZMin(), -2);
  EXPECT_EQ(S.ZMax(), 2) << "the NaN node does not count";
  EXPECT_EQ(S.ZValue(4, 4), 2);
  // An undefined node reads as ZMin − 20 = −22, and so does an index outside the grid in line
  // mode. In polygon mode an outside index reads as ZMin − 10 = −12.
  EXPECT_EQ(S.ZValue(2, 2), -22) << "a NaN node reads as ZMin − 20";
  EXPECT_EQ(S.ZValue(5, 0), -22) << "outside, lines";
  S.SetPolygon(true);
  EXPECT_EQ(S.ZValue(-1, 0), -12) << "outside, polygons";
  S.SetZValue(0, 0, 7);
  EXPECT_EQ(S.ZMax(), 7) << "a written value widens the extremes";
  S.SetNumYValues(3);
  for (auto [I, J, Bad] : {std::tuple{5, 0, 5}, {0, -1, -1}, {-3, 9, -3}, {4, 4, 4}}) {
    try {
      S.SetZValue(I, J, 0);
      ADD_FAILURE() << I << ", " << J;
    } catch (const EXYGraphSeriesError& E) {
      EXPECT_EQ(std::string(E.what()), "リストのインデックスが範囲を超えています (" + std::to_string(Bad) + ")");
    }
  }
}

// On 25 × 25 nodes the zero set of Circle must be traced as one closed piece whose samples lie
// within 0.02 of radius 0.5.
TEST(SeriesGrid, CircleIsOneClosedCurve) {
  TXYIsoLineSeries S;
  Compute(S, 25, -1, 1, Circle);
  EXPECT_TRUE(S.HasNodeValues()) << "the nodes are kept for re-tracing";
  const auto P = Pieces(S);
  ASSERT_EQ(P.size(), 1u);
  EXPECT_EQ(P[0].front(), P[0].back()) << "closed: the last point repeats the first";
  EXPECT_TRUE(S.SeparatorValue(S.DataCount() - 1)) << "followed by a separator";
  for (auto [X, Y] : P[0]) EXPECT_NEAR(std::hypot(X, Y), 0.5, 0.02);
  // DataCount counts the traced samples in XValues, not the 625 kept nodes.
  EXPECT_EQ(S.DataCount(), S.XValues().Count()) << "the traced samples";
}

TEST(SeriesGrid, LevelsBelowAndAboveEveryValue) {
  TXYIsoLineSeries Whole;
  Whole.SetPolygon(true);
  Whole.SetLevel(-1);
  Compute(Whole, 25, -1, 1, Circle);
  const double Step = 2.0 / 24;
  EXPECT_NEAR(Whole.XValues().MinValue(), -1 - Step, 1e-12) << "closed one step outside";
  EXPECT_NEAR(Whole.YValues().MaxValue(), 1 + Step, 1e-12);
  EXPECT_EQ(Pieces(Whole).size(), 1u);

  TXYIsoLineSeries Nothing;
  Nothing.SetLevel(5);
  Compute(Nothing, 25, -1, 1, Circle);
  EXPECT_EQ(Nothing.DataCount(), 0);
}

TEST(SeriesGrid, UndefinedNodeBreaksLinesAndDensityCells) {
  // F is x everywhere except a NaN at the origin, which is a node of the 11-node grid (step 0.2).
  auto F = [](double X, double Y) { return std::fabs(X) < 1e-9 && std::fabs(Y) < 1e-9 ? NaN : X; };
  TXYIsoLineSeries Line;
  Line.SetLevel(0.01);
  Compute(Line, 11, -1, 1, F);
  // The line x = 0.01 runs through the cells beside the undefined node.
  EXPECT_EQ(Pieces(Line).size(), 2u) << "the line x = 0.01 breaks at the undefined node";

  // Both cell modes are rendered with hidden axes on a black background, so any undrawn cell shows
  // as black.
  for (bool Center : {true, false}) {
    TQPXYGraph G;
    SetupGraph(G, 300, 300, -1, 1, -1, 1);
    G.XAxis().SetVisible(false);
    G.YAxis().SetVisible(false);
    G.SetBackColor(clBlack);
    auto* S = new TXYColorGridSeries(&G);
    S->SetUseCenterValue(Center);
    S->SetPaintMode(TGraphPaintMode::gpmGrayScale);
    S->SetStartColor(clBlue);
    Compute(*S, 11, -1, 1, F);
    const QImage Image = Render(G);
    // The four cells around the undefined node (0, 0), probed at their middles.
    const unsigned UpperRight = PixelAt(G, Image, 0.1, 0.1), LowerLeft = PixelAt(G, Image, -0.1, -0.1);
    const unsigned UpperLeft = PixelAt(G, Image, -0.1, 0.1), LowerRight = PixelAt(G, Image, 0.1, -0.1);
    // With centre values, each of these cells must take the lowest colour, black here, from the
    // NaN substitute.
    if (Center) {
      for (unsigned C : {UpperRight, LowerLeft, UpperLeft, LowerRight})
        EXPECT_EQ(C, 0x000000u) << "the substitute gives the lowest colour";
    } else {
      // Without centre values only the upper-right cell, whose lower-left corner is the undefined
      // node, stays undrawn. The lower-right cell must match the cell below it in the same column.
      EXPECT_EQ(UpperRight, 0x000000u) << "the cell of the undefined node shows the background";
      EXPECT_NE(LowerLeft, 0x000000u);
      EXPECT_NE(UpperLeft, 0x000000u);
      EXPECT_EQ(LowerRight, PixelAt(G, Image, 0.1, -0.3)) << "this column's colour";
    }
  }
}

// The value callback gives y − 2x, and the second callback answers true when its first two
// arguments differ in sign. The 24-node grid (step 2/23) has no node on x = 0.
TEST(SeriesGrid, DiscontinuitySplitsAnIsoline) {
  TXYIsoLineSeries S;
  int Asked = 0;
  TFunctionSource Source([](double X, double Y) { return Y - 2 * X; },
                         [&Asked](double L, double U, double) {
                           ++Asked;
                           return (L < 0) != (U < 0);
                         });
  Compute(S, 24, -1, 1, Source);
  const auto P = Pieces(S);
  ASSERT_EQ(P.size(), 2u) << "y = 2x is split where it crosses x = 0";
  for (const auto& Piece : P) {
    // Every sample of a piece must lie on the same side of x = 0 as the piece's first sample.
    const bool Left = Piece.front().first < 0;
    for (auto [X, Y] : Piece) EXPECT_EQ(X < 0, Left);
  }
  EXPECT_GT(Asked, 0);
  // With DisContinue off, refilling from the same source must not call the second callback, and
  // the result is one unbroken line.
  S.SetDisContinue(false);
  Asked = 0;
  S.Fill(Source);
  EXPECT_EQ(Pieces(S).size(), 1u) << "without DisContinue the source is not asked";
  EXPECT_EQ(Asked, 0);
}

// A contour series fills polygons by default. Eight automatic levels over values x from 0 to 8
// give UpToValue 0, 1, …, 7.
TEST(SeriesGrid, ContourLevelsAndBandColours) {
  TXYContourSeries S;
  EXPECT_TRUE(S.Polygon());
  S.SetNumLevels(8);
  S.BeginUpdate();
  S.SetGridExtent(0, 0, 8, 8);
  FillFrom(S, [](double X, double) { return X; });
  S.EndUpdate();
  ASSERT_EQ(S.Contours().Count(), 8);
  for (int K = 0; K < 8; ++K) {
    const TGraphContour& Level = *S.Contours().Items(K);
    EXPECT_NEAR(Level.UpToValue(), K, 1e-12);
    // Each band's brush takes the colour of the value half a step above its level, and the default
    // style gives gray pens.
    EXPECT_EQ(Level.Brush().Color(), S.ValueToColor(Level.UpToValue() + 0.5)) << "level " << K;
    EXPECT_EQ(Level.LinePen().Color(), clGray) << "gcsGray";
    EXPECT_GT(Level.Count(), 0);
  }
  EXPECT_EQ(S.Level(), S.Contours().Items(7)->UpToValue()) << "Level ends at the last level";
  EXPECT_EQ(S.Contours().Items(1)->DisplayName().left(8), QStringLiteral("Contour("));
  // Items checks its index and throws out_of_range past the last level.
  EXPECT_THROW(S.Contours().Items(8), std::out_of_range);
}

TEST(SeriesGrid, AutoColoursRepeatEveryEightLevels) {
  TXYContourSeries S;
  // gcsAutoColor assigns pen colours in a cycle of 8, so level 8 repeats level 0 and level 9
  // repeats level 1.
  S.SetStyle(gcsAutoColor);
  S.SetNumLevels(10);
  Compute(S, 11, -1, 1, Circle);
  ASSERT_EQ(S.Contours().Count(), 10);
  EXPECT_EQ(S.Contours().Items(0)->LinePen().Color(), clRed);
  EXPECT_EQ(S.Contours().Items(8)->LinePen().Color(), clRed);
  EXPECT_EQ(S.Contours().Items(9)->LinePen().Color(), clGreen);
  // OnGetContourColor may replace a level's colour; the change takes effect when ApplyLevelStyles
  // restyles the levels.
  S.OnGetContourColor = [](TXYContourSeries*, int I, TColor& C) { C = I == 3 ? clPurple : C; };
  S.ApplyLevelStyles();
  EXPECT_EQ(S.Contours().Items(3)->LinePen().Color(), clPurple);
  // Changing the style or paint mode restyles at once: gcsNone clears the pens and gpmNone clears
  // the brushes.
  S.SetStyle(gcsNone);
  EXPECT_EQ(S.Contours().Items(3)->LinePen().Style(), psClear) << "a style change restyles";
  S.SetPaintMode(TGraphPaintMode::gpmNone);
  EXPECT_EQ(S.Contours().Items(3)->Brush().Style(), bsClear);
}

TEST(SeriesGrid, LevelCountBeyondTheLevelsPresentIsClamped) {
  TQPXYGraph G;
  SetupGraph(G, 200, 200, -1, 1, -1, 1);
  auto* S = new TXYContourSeries(&G);
  // With automatic levels off and two levels added by hand, LevelCount is the smaller of NumLevels
  // (20) and the levels present (2). Tracing and drawing use only those two.
  S->SetAutoLevels(false);
  S->SetNumLevels(20);
  S->Contours().Add()->SetUpToValue(0);
  S->Contours().Add()->SetUpToValue(0.5);
  EXPECT_EQ(S->LevelCount(), 2);
  Compute(*S, 11, -1, 1, Circle);
  EXPECT_GT(S->Contours().Items(1)->Count(), 0) << "the levels present are traced";
  Render(G);
  // NumLevels is clamped to 0..MaxContourLevels.
  S->SetNumLevels(-5);
  EXPECT_EQ(S->NumLevels(), 0);
  S->SetNumLevels(1 << 30);
  EXPECT_EQ(S->NumLevels(), MaxContourLevels);
}

TEST(SeriesGrid, UndefinedAndHugeValuesStillDraw) {
  // An all-NaN grid and one reaching ±1e308 must still render to the full 200 × 200 image. Unary +
  // turns the lambdas into function pointers so the list has one element type.
  for (auto F : {+[](double, double) { return NaN; }, +[](double X, double) { return X * 1e308; }}) {
    TQPXYGraph G;
    SetupGraph(G, 200, 200, -1, 1, -1, 1);
    auto* Contour = new TXYContourSeries(&G);
    Contour->SetPaintMode(TGraphPaintMode::gpmColorMap);
    Contour->SetColorMap(TGraphColorMap::gcpJet);
    Compute(*Contour, 11, -1, 1, F);
    auto* Density = new TXYColorGridSeries(&G);
    Density->SetPaintMode(TGraphPaintMode::gpmColorMap);
    Density->SetColorMap(TGraphColorMap::gcpTemperature);
    Compute(*Density, 11, -1, 1, F);
    const QImage Image = Render(G);
    EXPECT_EQ(Image.size(), QSize(200, 200));
  }
}

// A failing source leaves nothing of the values filled before it, nor half a grid.
TEST(SeriesGrid, ASourceErrorDropsTheValuesAndPropagates) {
  // Throws at nodes with x above 0.5, which the 11-node grid reaches at x = 0.6.
  TFunctionSource Failing([](double X, double) {
    if (X > 0.5) throw std::runtime_error("kernel error");
    return X;
  });
  TXYColorGridSeries Density;
  Compute(Density, 11, -1, 1, Circle);
  // The earlier Circle values must go too: neither node values nor data remain.
  EXPECT_THROW(Density.Fill(Failing), std::runtime_error);
  EXPECT_FALSE(Density.HasNodeValues());
  EXPECT_EQ(Density.DataCount(), 0);
  TXYContourSeries Contour;
  Compute(Contour, 11, -1, 1, Circle);
  ASSERT_GT(Contour.Contours().Items(0)->Count(), 0);
  EXPECT_THROW(Contour.Fill(Failing), std::runtime_error);
  EXPECT_FALSE(Contour.HasNodeValues());
  EXPECT_EQ(Contour.DataCount(), 0);
  // For a contour series, every level's traced samples go as well.
  EXPECT_EQ(Contour.Contours().Items(0)->Count(), 0);
  TXYInequalSeries Region;
  FillFrom(Region, Circle);
  // FillFrom added one region item, and the failing Fill must drop it as well.
  EXPECT_THROW(Region.Fill(Failing), std::runtime_error);
  EXPECT_EQ(Region.SubSeriesItems().Count(), 0) << "a region without one of its boundaries would be wrong";
}

TEST(SeriesGrid, RegionItemsCombineByTheirOrder) {
  TQPXYGraph G;
  SetupGraph(G, 300, 300, -2, 2, -2, 2);
  G.XAxis().SetVisible(false);
  G.YAxis().SetVisible(false);
  auto* S = new TXYInequalSeries(&G);
  EXPECT_TRUE(S->Polygon());
  S->SetFillForeColor(clBlue);
  // With a clear outline pen, only the blue fill marks a point as inside the region.
  S->LinePen().SetStyle(psClear);
  S->BeginUpdate();
  S->SetNumXValues(41);
  S->SetNumYValues(41);
  S->SetGridExtent(-2, -2, 2, 2);
  // A: x < 1, B: y > 1 (taken away), C: x > -1 (intersected).
  for (auto F : {+[](double X, double) { return 1 - X; }, +[](double, double Y) { return Y - 1; },
                 +[](double X, double) { return X + 1; }})
    FillFrom(*S, F);
  S->EndUpdate();
  // Each Fill adds one region item, and the items combine in the order they were added.
  ASSERT_EQ(S->SubSeriesItems().Count(), 3) << "one item per Fill";
  // A region keeps its traced items but not the node values.
  EXPECT_FALSE(S->HasNodeValues()) << "a region keeps only its traced items";
  const QImage Image = Render(G);
  struct TProbe {
    double X, Y;
    bool Filled;
  };
  // (0, 0) and (0.5, −1.5) lie in A and C and outside B. (1.5, 0) lies outside A, (0, 1.5) inside
  // B, and (−1.5, 0) outside C.
  for (const TProbe& P : {TProbe{0, 0, true}, {1.5, 0, false}, {0, 1.5, false}, {-1.5, 0, false},
                          {0.5, -1.5, true}})
    EXPECT_EQ(PixelAt(G, Image, P.X, P.Y) == 0x0000FFu, P.Filled) << P.X << ", " << P.Y;
  // Each item keeps its own drawing path.
  EXPECT_NE(S->SubSeriesItems().Items(2)->Path(), nullptr) << "each item keeps its path";
}

// ---- filled values and later changes ---------------------------------------------------

TEST(SeriesGrid, GridChangesDropTheFilledValues) {
  struct TCase {
    const char* Name;
    std::function<void(TXYGridSeries&)> Change;
    bool Drops;  // the moved nodes have nothing left to be evaluated from
  };
  // A change that moves the nodes drops the filled values. The same extent reversed, the same
  // count, or the ignored count 2 keeps them.
  const TCase Cases[] = {
      {"NumXValues", [](TXYGridSeries& S) { S.SetNumXValues(13); }, true},
      {"NumYValues", [](TXYGridSeries& S) { S.SetNumYValues(13); }, true},
      {"extent", [](TXYGridSeries& S) { S.SetGridExtent(-2, -2, 2, 2); }, true},
      {"the same extent, reversed", [](TXYGridSeries& S) { S.SetGridExtent(1, 1, -1, -1); }, false},
      {"the same count", [](TXYGridSeries& S) { S.SetNumXValues(11); }, false},
      {"an ignored count", [](TXYGridSeries& S) { S.SetNumYValues(2); }, false},
  };
  for (const TCase& C : Cases) {
    TXYColorGridSeries Density;
    TXYIsoLineSeries Line;
    TXYContourSeries Contour;
    TXYInequalSeries Region;
    // The same fill and the same change are applied to each of the four grid series kinds.
    for (TXYGridSeries* S : std::initializer_list<TXYGridSeries*>{&Density, &Line, &Contour, &Region}) {
      Compute(*S, 11, -1, 1, Circle);
      C.Change(*S);
    }
    EXPECT_EQ(Density.HasNodeValues(), !C.Drops) << C.Name;
    // Kept values give ZMax 1.75, Circle's value at the corners; dropped values leave 0.
    EXPECT_EQ(Density.ZMax(), C.Drops ? 0 : 1.75) << C.Name;
    EXPECT_EQ(Line.HasNodeValues(), !C.Drops) << C.Name;
    EXPECT_EQ(Line.DataCount() > 0, !C.Drops) << C.Name;
    // The contour keeps its 8 levels either way; only their traced samples go.
    ASSERT_EQ(Contour.Contours().Count(), 8) << C.Name;
    for (int K = 0; K < 8; ++K) EXPECT_EQ(Contour.Contours().Items(K)->Count() > 0, !C.Drops) << C.Name << K;
    // The region holds its one item only while the values are kept.
    EXPECT_EQ(Region.SubSeriesItems().Count(), C.Drops ? 0 : 1) << C.Name;
  }
}

// Level, Polygon and the contour levels need only the stored nodes; the source that gave
// them is not asked again, so a re-traced line no longer breaks where the function jumps.
TEST(SeriesGrid, LevelChangesRetraceTheStoredNodesWithoutTheSource) {
  // Reads counts calls of both callbacks, so any call made after filling shows up in the final
  // comparison.
  int Reads = 0;
  TFunctionSource Source(
      [&Reads](double X, double Y) {
        ++Reads;
        return Y - 2 * X;
      },
      [&Reads](double L, double U, double) {
        ++Reads;
        return (L < 0) != (U < 0);
      });
  TXYIsoLineSeries Line;
  Compute(Line, 24, -1, 1, Source);
  ASSERT_EQ(Pieces(Line).size(), 2u);
  TXYContourSeries Contour;
  Compute(Contour, 11, -1, 1, Source);
  const int Filled = Reads;

  // Re-traced from the stored nodes at level 0.5, the line y = 2x + 0.5 is one piece because the
  // second callback is not asked again.
  Line.SetLevel(0.5);
  const auto Moved = Pieces(Line);
  ASSERT_EQ(Moved.size(), 1u);
  for (auto [X, Y] : Moved[0]) EXPECT_NEAR(Y - 2 * X, 0.5, 1e-9) << "on the new level";
  // Switching to polygons re-traces the stored nodes into one closed outline.
  Line.SetPolygon(true);
  const auto Closed = Pieces(Line);
  ASSERT_EQ(Closed.size(), 1u);
  EXPECT_EQ(Closed[0].front(), Closed[0].back()) << "a polygon is closed";

  // The stored 11 × 11 values of y − 2x range from −3 to 3. Three levels are placed from the
  // minimum in steps of 2: −3, −1, 1.
  Contour.SetNumLevels(3);
  ASSERT_EQ(Contour.Contours().Count(), 3);
  for (int K = 0; K < 3; ++K) {
    EXPECT_NEAR(Contour.Contours().Items(K)->UpToValue(), -3 + 2 * K, 1e-12) << "bands of the stored extremes";
    EXPECT_GT(Contour.Contours().Items(K)->Count(), 0);
  }
  // None of the changes above called the source.
  EXPECT_EQ(Reads, Filled);
}

// Regression: a finished grid series called back into the builder that had filled it after
// that builder was destroyed (a later animation frame restyled the series). A series keeps
// values, never its source: restyling, new levels and repaints read nothing from it.
// AddressSanitizer reports any read of the freed source.
TEST(SeriesGrid, AFilledSeriesOutlivesItsSource) {
  // Fills four grid series from one source, then destroys it. Every later change and the repaint
  // must read only stored values, as the read counter shows; AddressSanitizer also reports any
  // access to the freed source.
  TQPXYGraph G;
  SetupGraph(G, 200, 200, -1, 1, -1, 1);
  auto* Density = new TXYColorGridSeries(&G);
  auto* Line = new TXYIsoLineSeries(&G);
  auto* Contour = new TXYContourSeries(&G);
  auto* Region = new TXYInequalSeries(&G);
  const std::vector<TXYGridSeries*> All{Density, Line, Contour, Region};
  int Reads = 0;
  // Passed as both further callbacks of the source; it counts its calls and answers false.
  auto Counted = [&Reads](double, double, double) {
    ++Reads;
    return false;
  };
  auto Source = std::make_unique<TFunctionSource>(
      [&Reads](double X, double Y) {
        ++Reads;
        return Circle(X, Y);
      },
      Counted, Counted);
  for (TXYGridSeries* S : All) Compute(*S, 21, -1, 1, *Source);
  Source.reset();
  // Filled is the read count from the four fills, taken after the source is gone.
  const int Filled = Reads;
  ASSERT_EQ(Region->SubSeriesItems().Count(), 1);
  // The region's traced coordinates, copied to compare after the changes.
  const std::vector<double> RegionX = Region->SubSeriesItems().Items(0)->XValues().Items();
  const std::vector<double> RegionY = Region->SubSeriesItems().Items(0)->YValues().Items();
  ASSERT_FALSE(RegionX.empty());

  for (TXYGridSeries* S : All) {
    S->SetPaintMode(TGraphPaintMode::gpmColorMap);
    S->SetColorMap(TGraphColorMap::gcpJet);
    S->SetStartColor(clBlue);
    S->SetEndColor(clLime);
    S->LinePen().SetColor(clNavy);
    S->Brush().SetColor(clTeal);
    // Toggling Polygon twice leaves it as it was but forces a re-trace from the stored nodes.
    S->SetPolygon(!S->Polygon());
    S->SetPolygon(!S->Polygon());
  }
  Density->SetUseCenterValue(false);
  // Circle = 0.11 gives x² + y² = 0.36, a ring of radius 0.6.
  Line->SetLevel(0.11);
  Contour->SetStyle(gcsAutoColor);
  Contour->SetNumLevels(4);
  Region->SetLevel(0.11);
  Render(G);
  EXPECT_EQ(Reads, Filled) << "nothing reads the destroyed source";

  for (TXYGridSeries* S : All) {
    // All four keep the extremes of their stored nodes: −0.25 at the origin node and 1.75 at the
    // corners.
    EXPECT_NEAR(S->ZMin(), -0.25, 1e-12) << S->ClassName();
    EXPECT_NEAR(S->ZMax(), 1.75, 1e-12) << S->ClassName();
  }
  // The density keeps all 21 × 21 = 441 nodes as its data.
  EXPECT_EQ(Density->DataCount(), 21 * 21) << "the density keeps its nodes";
  const auto Ring = Pieces(*Line);
  ASSERT_EQ(Ring.size(), 1u);
  for (auto [X, Y] : Ring[0]) EXPECT_NEAR(std::hypot(X, Y), 0.6, 0.01) << "the level re-traced";
  ASSERT_EQ(Contour->Contours().Count(), 4);
  for (int K = 0; K < 4; ++K) EXPECT_GT(Contour->Contours().Items(K)->Count(), 0);
  ASSERT_EQ(Region->SubSeriesItems().Count(), 1);
  const TSubSeriesItem& Item = *Region->SubSeriesItems().Items(0);
  // The region item stays as first traced although the region's level was changed.
  EXPECT_EQ(Item.XValues().Items(), RegionX) << "a region item stays as traced";
  EXPECT_EQ(Item.YValues().Items(), RegionY);
}
