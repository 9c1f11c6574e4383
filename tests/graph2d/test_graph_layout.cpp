// Layout of the graph control: title band, aspect ratio, crossing and framed axes, grid
// settings, series list and free colours.
#include "GraphTestSupport.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qv::test;

// An empty title leaves the work area starting at row 0. Each title line then adds the same
// height, so two lines of different lengths take exactly twice the height of one.
TEST(GraphLayout, TitleLinesReserveTheirHeight) {
  TQPXYGraph G;
  G.resize(400, 300);
  G.CreateGraphBitmap();
  EXPECT_EQ(G.WorkRect().Top, 0);
  G.SetTitle({QStringLiteral("Line")});
  G.CreateGraphBitmap();
  const int One = G.WorkRect().Top;
  // One line of the title font must need more than 8 and fewer than 30 pixels.
  EXPECT_GT(One, 8);
  EXPECT_LT(One, 30) << "a 12-pixel font";
  G.SetTitle({QStringLiteral("Line"), QStringLiteral("Second and longer")});
  G.CreateGraphBitmap();
  EXPECT_EQ(G.WorkRect().Top, 2 * One);
}

// PlotArea's Left and Top equal the axes' first pixels, while Right and Bottom lie one past their
// last. The Y axis's MaxPos is its top because pixel rows grow downward.
TEST(GraphLayout, PlotAreaComesFromTheAxes) {
  TQPXYGraph G;
  G.resize(400, 300);
  G.CreateGraphBitmap();
  const TRect P = G.PlotArea();
  EXPECT_EQ(P.Left, G.XAxis().MinPos());
  EXPECT_EQ(P.Right, G.XAxis().MaxPos() + 1);
  EXPECT_EQ(P.Top, G.YAxis().MaxPos());
  EXPECT_EQ(P.Bottom, G.YAxis().MinPos() + 1);
  // Default 0..10 on both axes: the axes cross at the bottom-left corner and the X labels fit
  // under the crossing row.
  EXPECT_EQ(G.XAxis().OriginPos(), G.XAxis().MinPos());
  EXPECT_EQ(G.YAxis().OriginPos(), G.YAxis().MinPos());
  // The X labels below the crossing row must end within the 300-pixel height, and the Y labels
  // left of the crossing column must start at or after column 0.
  EXPECT_LE(G.YAxis().OriginPos() + G.XAxis().AxisHeight(), 300);
  EXPECT_GE(G.XAxis().OriginPos() - G.YAxis().AxisWidth(), 0);
  // ExtraLen lengthens the drawn lines. The Y line starts ExtraLen pixels below the plot's bottom,
  // and the X line ends ExtraLen − 1 pixels right of its last plot pixel.
  EXPECT_EQ(G.YAxis().StartPos(), G.YAxis().MinPos() + G.YAxis().ExtraLen());
  EXPECT_EQ(G.XAxis().EndPos(), G.XAxis().MaxPos() + G.XAxis().ExtraLen() - 1);
}

// X spans 10 units and Y spans 5, so square units make the plot about twice as wide as tall,
// within 4 pixels. The spare width is split so the left margin equals the right one.
TEST(GraphLayout, AutoAspectRatioKeepsUnitsSquareAndCentred) {
  TQPXYGraph G;
  G.resize(400, 300);
  G.XAxis().SetMinMax(10, 0);
  G.YAxis().SetMinMax(5, 0);
  G.SetAutoAspectRatio(true);
  G.CreateGraphBitmap();
  const TRect P = G.PlotArea();
  EXPECT_NEAR(P.Width(), 2.0 * P.Height(), 4.0);
  const TRect W = G.WorkRect();
  EXPECT_EQ(W.Left, 400 - W.Right) << "shrunk equally on both sides";
  // A fixed ratio of 1 turns the automatic ratio off and gives a square plot.
  G.SetAspectRatio(1.0);
  EXPECT_TRUE(G.AspectRatioFixed());
  EXPECT_FALSE(G.AutoAspectRatio());
  G.CreateGraphBitmap();
  EXPECT_NEAR(G.PlotArea().Width(), G.PlotArea().Height(), 4.0);
}

// X data runs from 2 to 10 and Y data from −100000 to 100000. The Y axis must stand at the plot's
// left end, and the plot must start far enough right for its wide labels.
TEST(GraphLayout, DataRightOfZeroMovesThePlotUntilLabelsFit) {
  TQPXYGraph G;
  G.resize(400, 300);
  AddPoints(G, {{2, -100000}, {10, 100000}});
  G.CreateGraphBitmap();
  const TQPGraphAxis& X = G.XAxis();
  const TQPGraphAxis& Y = G.YAxis();
  EXPECT_EQ(X.OriginPos(), X.MinPos()) << "the Y axis stands at the left end of the plot";
  EXPECT_GE(X.MinPos(), Y.AxisWidth()) << "its labels fit left of it";
  EXPECT_GT(Y.AxisWidth(), 40) << "labels like -100000 are wide";
}

// With the frame on and Y from −3 to 5, a line must still run along the pixel row of Y = 0. X
// ticks on the top and bottom edges must point into the plot, checked 3 pixels inside.
TEST(GraphLayout, FramedAxesDrawLineThroughTheOriginAndInwardTicks) {
  TQPXYGraph G;
  G.resize(400, 300);
  G.SetFrame(true);
  G.YAxis().SetMinMax(5, -3);
  const QImage Image = G.CreateGraphBitmap();
  const TQPGraphAxis& X = G.XAxis();
  const TQPGraphAxis& Y = G.YAxis();
  const int Zero = Y.GetValuePos(0);
  for (int Px = X.MinPos() + 3; Px < X.MaxPos(); Px += 37) EXPECT_TRUE(Dark(Image, Px, Zero)) << Px;
  for (double V : X.TickDataList().Items()) {
    const int Px = X.GetValuePos(V);
    EXPECT_TRUE(Dark(Image, Px, Y.EndPos() + 3)) << "top ticks point down at " << V;
    EXPECT_TRUE(Dark(Image, Px, Y.StartPos() - 3)) << "bottom ticks point up at " << V;
  }
  // The origin tick of the Y axis is labelled in framed mode: ink left of the left axis at
  // the row of 0.
  bool Ink = false;
  // Any dark pixel on the zero row left of the left axis (kept 2 pixels clear of it) counts as the
  // origin label.
  for (int Px = 0; Px < X.StartPos() - 2; ++Px) Ink |= Dark(Image, Px, Zero);
  EXPECT_TRUE(Ink);
  EXPECT_FALSE(Y.LabelsOnAxis()) << "restored after drawing";
}

// SetSubGrid(true) is only accepted while a grid style is set, and switching the grid off clears
// it. In the same way, a fixed aspect ratio turns the automatic one off.
TEST(GraphSettings, GridStyleAndSubGrid) {
  TQPXYGraph G;
  G.SetSubGrid(true);
  EXPECT_FALSE(G.SubGrid()) << "ignored while the grid style is gsNone";
  G.SetGridStyle(gsBoth);
  G.SetSubGrid(true);
  EXPECT_TRUE(G.SubGrid());
  G.SetGridStyle(gsNone);
  EXPECT_FALSE(G.SubGrid());
  G.SetAutoAspectRatio(true);
  G.SetAspectRatioFixed(true);
  EXPECT_FALSE(G.AutoAspectRatio());
}

// With no active series the extremes fall back to the axis range. Otherwise only active series
// count, so the inactive C at (100, 100) is left out: X runs from −4 (B) to 3 (A) and Y from −2
// (A) to 9 (B).
TEST(GraphSeries, ListManagementAndExtremes) {
  TQPXYGraph G;
  EXPECT_EQ(G.MinXValue(), G.XAxis().Min()) << "no active series: the axis's own range";
  TPointSeries* A = AddPoints(G, {{1, 5}, {3, -2}});
  TPointSeries* B = AddPoints(G, {{-4, 0}, {2, 9}});
  TPointSeries* C = AddPoints(G, {{100, 100}});
  C->SetActive(false);
  EXPECT_EQ(G.SeriesCount(), 3);
  EXPECT_EQ(G.MinXValue(), -4);
  EXPECT_EQ(G.MaxXValue(), 3);
  EXPECT_EQ(G.MinYValue(), -2);
  EXPECT_EQ(G.MaxYValue(), 9);
  // SeriesUp moves a series one place toward index 0, here B from 1 to 0; SeriesDown moves one
  // toward the end. At either end the call changes nothing.
  G.SeriesUp(B);
  EXPECT_EQ(G.SeriesIndexOf(B), 0);
  G.SeriesUp(B);
  EXPECT_EQ(G.SeriesIndexOf(B), 0) << "nothing at the start";
  G.SeriesDown(C);
  EXPECT_EQ(G.SeriesIndexOf(C), 2) << "nothing at the end";
  // RemoveSeries only detaches: A stays alive without a parent, and the caller frees it.
  G.RemoveSeries(A);
  EXPECT_EQ(A->ParentGraph(), nullptr);
  EXPECT_EQ(G.SeriesIndexOf(A), -1);
  delete A;
  delete B;  // a series leaves its graph when freed
  // A was removed and B deleted, leaving only C.
  EXPECT_EQ(G.SeriesCount(), 1);
  G.DeleteAllSeries();
  EXPECT_EQ(G.SeriesCount(), 0);
}

// The first 16 series take the GraphColors table in order. After that, a colour already used once
// is handed out again: red for the 17th series and green for the 18th.
TEST(GraphSeries, FreeColoursCycleByUse) {
  TQPXYGraph G;
  for (int I = 0; I < 16; ++I) EXPECT_EQ(AddPoints(G, {})->SeriesColor(), GraphColors[I]) << I;
  EXPECT_EQ(AddPoints(G, {})->SeriesColor(), clRed) << "17th: the first colour used once";
  EXPECT_EQ(AddPoints(G, {})->SeriesColor(), clGreen) << "18th";
}

TEST(GraphSeries, UpdateBlocksAndSeparators) {
  TQPXYGraph G;
  TPointSeries* S = AddPoints(G, {});
  // A separator counts as the point (0, 0) for the extremes, so MinXValue is 0 although the only
  // real point has x = 4.
  EXPECT_EQ(S->AddSeparator(), 0) << "an empty series accepts a separator";
  EXPECT_EQ(S->AddSeparator(), 0) << "two in a row are stored once";
  S->AddXY(4, 6);
  EXPECT_EQ(S->MinXValue(), 0) << "a separator counts as (0, 0)";
  int Added = 0;
  S->OnAfterAdd = [&](TQPXYGraphSeries*, int) { ++Added; };
  // Update blocks nest: after one EndUpdate the count is still 1, and OnAfterAdd fires once, only
  // when the outermost block ends. The three data are the separator, (4, 6) and (1, 1).
  S->BeginUpdate();
  S->BeginUpdate();
  S->AddXY(1, 1);
  S->EndUpdate();
  EXPECT_EQ(S->UpdateCount(), 1);
  S->EndUpdate();
  EXPECT_EQ(Added, 1);
  EXPECT_EQ(S->DataCount(), 3);
}
