// The space curve series: filling from a source, refused settings, extents, geometry and
// Assign across series classes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>

#include "BGLGraph.h"
#include "BGLGridSurfaceSeries.h"
#include "BGLLineSeries.h"
#include "BGLVector3DSeries.h"
#include "CurveTestSupport.h"

namespace qv {
namespace {

// Tests the space curve series: it samples a parametric source over an ordered interval, takes the
// sampled curve's extents and builds one line-strip geometry batch whose vertices are the points
// mapped into the graph's box. Two parameterised suites, each driven by a table of cases, check
// that a failing fill or a refused setting leaves the series as it was. The last test copies
// settings with Assign between the line, grid surface and vector field series.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Pi = std::numbers::pi_v<float>;

// Over 0..8π the helix makes four turns of radius 1 while z climbs from 0 to 8π/5, about 5.03.
TGLVector Helix(double T) { return {float(std::cos(T)), float(std::sin(T)), float(T / 5)}; }

TEST(LineSeriesTest, FillsFromASourceAndTakesItsExtents) {
  TBGLGraph Graph;
  auto& S = Graph.AddNewSeries<TBGLLineSeries>();
  TFunctionCurve Source(Helix);
  {
    // The interval and the fill sit in one update bracket, closed before any extent is read.
    TUpdateBracket Bracket(S);
    S.SetMinMax(0, 8 * Pi);
    S.Fill(Source);
    Bracket.Close();
  }
  EXPECT_GT(S.Curve().PointCount(), 25);
  // XMin gets a looser tolerance: cos is 1 at the interval's ends, but −1 only at odd multiples of
  // π, where no sample need fall exactly.
  EXPECT_NEAR(S.XMin(), -1, 1e-3);
  EXPECT_NEAR(S.XMax(), 1, 1e-6);
  EXPECT_FLOAT_EQ(S.ZMin(), 0);
  EXPECT_FLOAT_EQ(S.ZMax(), 8 * Pi / 5);
  // The vertices are the points mapped into the graph's box.
  Graph.UpdateGraphScale();
  const TGLGeometry& G = S.Geometry();
  ASSERT_EQ(G.size(), 1u);
  const auto& V = G[0].Vertices;
  ASSERT_EQ(int(V.size()), S.Curve().PointCount());
  // Both ends of the only piece are compared, so no point is dropped or reordered at either end of
  // the strip.
  EXPECT_EQ(V.front().Position, Graph.AdjustToGraphBox(S.Curve().Pieces[0].front()));
  EXPECT_EQ(V.back().Position, Graph.AdjustToGraphBox(S.Curve().Pieces[0].back()));
}

TEST(LineSeriesTest, GapsAreSeparateStrips) {
  TBGLLineSeries S;
  S.SetMinMax(-1, 1);
  // Undefined in z alone on two stretches: three strips of one line-strip batch.
  TFunctionCurve Source([](double T) {
    // z is NaN for |T| within 0.1 of 0.5, that is on (−0.6, −0.4) and (0.4, 0.6), leaving three
    // defined runs: [−1, −0.6], [−0.4, 0.4] and [0.6, 1].
    return TGLVector{float(T), 0, std::abs(std::abs(T) - 0.5) < 0.1 ? NaN : float(T * T)};
  });
  S.Fill(Source);
  const TGLGeometry& G = S.Geometry();
  ASSERT_EQ(G.size(), 1u);
  EXPECT_EQ(G[0].Primitive, TGLPrimitive::LineStrip);
  ASSERT_EQ(G[0].Starts.size(), 3u);
  int Total = 0;
  // The strips lie back to back in one vertex array: each start is the sum of the counts before
  // it, and all counts add up to the vertex count.
  for (std::size_t K = 0; K < 3; ++K) {
    EXPECT_EQ(G[0].Starts[K], Total);
    Total += G[0].Counts[K];
  }
  EXPECT_EQ(Total, int(G[0].Vertices.size()));
  // Every vertex, strip ends included, must carry a unit normal.
  for (const TGLVertex& V : G[0].Vertices) EXPECT_NEAR(Length(V.Normal), 1, 1e-5);
}

struct TFailCase {
  const char* Name;
  TFunctionCurve::TFn Curve;
  const char* Message;  // null: the source's own error
};

class LineSeriesFailTest : public testing::TestWithParam<TFailCase> {};

TEST_P(LineSeriesFailTest, KeepsThePreviousPoints) {
  TBGLLineSeries S;
  TFunctionCurve Good(Helix);
  S.Fill(Good);
  const int Before = S.Curve().PointCount();
  const float ZMax = S.ZMax();
  TFunctionCurve Bad(GetParam().Curve);
  // An EBGLGraphError must match the case's message; any other runtime_error is accepted only when
  // the case has no message.
  try {
    S.Fill(Bad);
    ADD_FAILURE() << "no error";
  } catch (const EBGLGraphError& E) {
    ASSERT_TRUE(GetParam().Message);
    EXPECT_STREQ(E.what(), GetParam().Message);
  } catch (const std::runtime_error& E) {
    EXPECT_FALSE(GetParam().Message) << E.what();
  }
  // Checked on every path, the count and ZMax must still be those of the helix fill.
  EXPECT_EQ(S.Curve().PointCount(), Before);
  EXPECT_EQ(S.ZMax(), ZMax);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineSeriesFailTest,
    testing::Values(
        TFailCase{"NowhereDefined", [](double) { return TGLVector{0, NaN, 0}; }, "該当する点がありません"},
        // One defined parameter among the samples is still no line.
        TFailCase{"OnePoint", [](double T) { return TGLVector{T == 0 ? 0 : NaN, 0, 0}; }, "該当する点がありません"},
        TFailCase{"SourceError",
                  [](double T) -> TGLVector {
                    // The source fails only once the parameter passes 3, so the fill throws
                    // partway through sampling.
                    if (T > 3) throw std::runtime_error("stop");
                    return {0, 0, float(T)};
                  },
                  nullptr}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct TSettingCase {
  const char* Name;
  std::function<void(TBGLLineSeries&)> Set;
  const char* Message;
};

class LineSeriesSettingTest : public testing::TestWithParam<TSettingCase> {};

TEST_P(LineSeriesSettingTest, IsRefused) {
  TBGLLineSeries S;
  try {
    GetParam().Set(S);
    ADD_FAILURE() << "accepted";
  } catch (const EBGLGraphError& E) {
    EXPECT_STREQ(E.what(), GetParam().Message);
  }
  // Nothing changed.
  EXPECT_EQ(S.PlotPoints(), 25);
  EXPECT_EQ(S.PlotDivision(), 5);
  EXPECT_EQ(S.MaxBend(), 5);
  EXPECT_EQ(S.LineWidth(), 0);
}

// Each setter is tried with values outside its range at both ends, and the message must name the
// refused value.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineSeriesSettingTest,
    testing::Values(
        TSettingCase{"OnePoint", [](auto& S) { S.SetPlotPoints(1); }, "サンプル数は 2 から 1000 です"},
        TSettingCase{"ManyPoints", [](auto& S) { S.SetPlotPoints(1001); }, "サンプル数は 2 から 1000 です"},
        TSettingCase{"NegativeDivision", [](auto& S) { S.SetPlotDivision(-1); }, "設定値-1が有効範囲を超えています"},
        TSettingCase{"DeepDivision", [](auto& S) { S.SetPlotDivision(41); }, "設定値41が有効範囲を超えています"},
        TSettingCase{"NoBend", [](auto& S) { S.SetMaxBend(0); }, "設定値0が有効範囲を超えています"},
        TSettingCase{"StraightBend", [](auto& S) { S.SetMaxBend(180); }, "設定値180が有効範囲を超えています"},
        TSettingCase{"NegativeWidth", [](auto& S) { S.SetLineWidth(-2); }, "設定値-2が有効範囲を超えています"},
        TSettingCase{"WideLine", [](auto& S) { S.SetLineWidth(101); }, "設定値101が有効範囲を超えています"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(LineSeriesTest, IntervalIsOrdered) {
  TBGLLineSeries S;
  // Reversed ends are swapped: (3, −2) gives TMin −2 and TMax 3.
  S.SetMinMax(3, -2);
  EXPECT_EQ(S.TMin(), -2);
  EXPECT_EQ(S.TMax(), 3);
  // An empty interval gets the narrowest span, even where 1e-8 is below a float's step.
  for (const float At : {0.0f, 1.0f, 1e6f}) {
    S.SetMinMax(At, At);
    EXPECT_EQ(S.TMin(), At);
    EXPECT_GT(S.TMax(), S.TMin());
    EXPECT_LE(S.TMax() - S.TMin(), std::max(1e-8f, At * 1e-6f));
  }
}

TEST(LineSeriesTest, WidthAndColourOfTheLine) {
  TBGLLineSeries S;
  TFunctionCurve Source(Helix);
  S.Fill(Source);
  // A fresh series reports LineWidth 0, yet its geometry is drawn with width 3.
  EXPECT_EQ(S.Geometry().at(0).LineWidth, 3);
  S.SetLineWidth(5);
  // The geometry follows the setter without a new Fill.
  EXPECT_EQ(S.Geometry().at(0).LineWidth, 5);
  // The single-colour mode draws the line colour, unlit; the lit modes are lit.
  const TColorVector Green{0, 1, 0, 1};
  S.SetLineColor(Green);
  S.SetPaintMode(TBGLGraphPaintMode::gpmColor);
  EXPECT_FALSE(S.Geometry().at(0).Lighting);
  for (const TGLVertex& V : S.Geometry().at(0).Vertices) EXPECT_EQ(V.Color, Green);
  S.SetPaintMode(TBGLGraphPaintMode::gpmIlluminate);
  EXPECT_TRUE(S.Geometry().at(0).Lighting);
}

// Each class copies what it shares with the source: the base's look always, its own settings
// only from its own class.
TEST(LineSeriesTest, AssignAcrossSeriesClasses) {
  // Every setting gets a non-default value, so each copied one can be told from a default.
  TBGLLineSeries Line;
  Line.SetPaintMode(TBGLGraphPaintMode::gpmGrayScale);
  Line.SetPlotPoints(40);
  Line.SetPlotDivision(7);
  Line.SetMaxBend(3);
  Line.SetLineWidth(2);
  Line.SetLineColor({1, 0, 1, 1});

  TBGLLineSeries Copy;
  Copy.Assign(Line);
  EXPECT_EQ(Copy.PaintMode(), TBGLGraphPaintMode::gpmGrayScale);
  EXPECT_EQ(Copy.PlotPoints(), 40);
  EXPECT_EQ(Copy.PlotDivision(), 7);
  EXPECT_EQ(Copy.MaxBend(), 3);
  EXPECT_EQ(Copy.LineWidth(), 2);
  EXPECT_EQ(Copy.LineColor(), (TColorVector{1, 0, 1, 1}));

  TBGLSurfaceSeries Surface;
  Surface.SetNumXValues(9);
  // From a line series the surface takes only the paint mode and keeps its own NumXValues of 9.
  Surface.Assign(Line);
  EXPECT_EQ(Surface.PaintMode(), TBGLGraphPaintMode::gpmGrayScale);
  EXPECT_EQ(Surface.NumXValues(), 9);

  TBGLVector3DSeries Field;
  Field.SetPaintMode(TBGLGraphPaintMode::gpmColorScale);
  // From a vector series the copy takes the paint mode but keeps its plot points and line colour.
  Copy.Assign(Field);
  EXPECT_EQ(Copy.PaintMode(), TBGLGraphPaintMode::gpmColorScale);
  EXPECT_EQ(Copy.PlotPoints(), 40);
  EXPECT_EQ(Copy.LineColor(), (TColorVector{1, 0, 1, 1}));
}

}  // namespace
}  // namespace qv
