// Zoom by mouse drag, ZoomRect and its one level of undo.
#include "GraphTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace qv;
using namespace qv::test;

namespace {

// Holds the range and automatic flags of one axis, so the defaulted == can check that an undo
// restores all four.
struct TAxisState {
  double Min, Max;
  bool AutoMin, AutoMax;
  bool operator==(const TAxisState&) const = default;
};

TAxisState StateOf(const TQPGraphAxis& A) { return {A.Min(), A.Max(), A.AutoMin(), A.AutoMax()}; }

// Simulates a left-button drag: zooming must be under way at the midpoint and over after the
// release.
void Drag(TQPXYGraph& G, QPoint From, QPoint To) {
  QTest::mousePress(&G, Qt::LeftButton, {}, From);
  QTest::mouseMove(&G, (From + To) / 2);
  EXPECT_TRUE(G.Zooming());
  QTest::mouseMove(&G, To);
  QTest::mouseRelease(&G, Qt::LeftButton, {}, To);
  EXPECT_FALSE(G.Zooming());
}

}  // namespace

// The rectangle is built from the pixels of values 2 and 6 on X and 8 and 4 on Y; the higher Y
// value is the upper row. Converting back through whole pixels allows only 0.05 of error.
TEST(GraphZoom, ZoomRectMapsPixelsToValues) {
  TQPXYGraph G;
  G.resize(400, 300);
  G.CreateGraphBitmap();
  const TQPGraphAxis& X = G.XAxis();
  const TQPGraphAxis& Y = G.YAxis();
  const int L = X.GetValuePos(2), R = X.GetValuePos(6), T = Y.GetValuePos(8), B = Y.GetValuePos(4);
  int Zooms = 0;
  // ZoomChanged must fire once for the single ZoomRect.
  QObject::connect(&G, &TQPXYGraph::ZoomChanged, [&] { ++Zooms; });
  G.ZoomRect(TRect{L, T, R, B});
  EXPECT_NEAR(X.Min(), 2, 0.05);
  EXPECT_NEAR(X.Max(), 6, 0.05);
  EXPECT_NEAR(Y.Min(), 4, 0.05);
  EXPECT_NEAR(Y.Max(), 8, 0.05);
  EXPECT_TRUE(G.Zoomed());
  EXPECT_EQ(Zooms, 1);
}

// Y has a manual range and X an automatic one. After two zooms, one UndoZoom must restore the
// state before the first zoom, automatic X flags included, because the second zoom keeps the first
// saved state.
TEST(GraphZoom, TwoZoomsAndOneUndoRestoreTheFirstState) {
  TQPXYGraph G;
  G.resize(400, 300);
  AddPoints(G, {{0, 0}, {10, 10}});
  G.YAxis().SetMinMax(12, -1);  // manual on Y, automatic on X
  G.CreateGraphBitmap();
  const TAxisState X0 = StateOf(G.XAxis()), Y0 = StateOf(G.YAxis());
  const TRect Plot = G.PlotArea();
  // Both rectangles are given in pixels of the plot as measured before the first zoom.
  G.ZoomRect(TRect{Plot.Left + 20, Plot.Top + 20, Plot.Right - 20, Plot.Bottom - 20});
  G.CreateGraphBitmap();
  G.ZoomRect(TRect{Plot.Left + 50, Plot.Top + 50, Plot.Right - 80, Plot.Bottom - 60});
  EXPECT_FALSE(G.XAxis().AutoMax());
  EXPECT_EQ(G.ZoomingData().XAutoMax, true) << "the first saved state is kept";
  int Undos = 0;
  QObject::connect(&G, &TQPXYGraph::ZoomUndone, [&] { ++Undos; });
  G.UndoZoom();
  EXPECT_FALSE(G.Zoomed());
  EXPECT_TRUE(StateOf(G.XAxis()) == X0);
  EXPECT_TRUE(StateOf(G.YAxis()) == Y0);
  G.UndoZoom();  // no saved state: nothing
  EXPECT_TRUE(StateOf(G.XAxis()) == X0);
  EXPECT_EQ(Undos, 1);
}

// A rectangle wholly left of the plot is ignored: nothing is zoomed and X still ends at 10.
TEST(GraphZoom, RectOutsideThePlotDoesNothing) {
  TQPXYGraph G;
  G.resize(400, 300);
  G.CreateGraphBitmap();
  G.ZoomRect(TRect{0, 0, G.XAxis().MinPos() - 1, 50});
  EXPECT_FALSE(G.Zoomed());
  EXPECT_EQ(G.XAxis().Max(), 10);
}

// The rows run in order on one graph, so each starts from the previous row's result. Tiny drags
// and a nearly horizontal one are ignored, a drag down and right zooms, and a longer drag up and
// left undoes.
TEST(GraphZoom, MouseDragsZoomUndoOrDoNothing) {
  TQPXYGraph G;
  G.resize(400, 300);
  // The widget is shown so the simulated mouse events reach it.
  G.show();
  G.CreateGraphBitmap();
  const QPoint Centre(G.PlotArea().Left + 100, G.PlotArea().Top + 80);
  struct Row {
    const char* Name;
    QPoint Delta;
    bool ZoomedAfter;
  };
  const Row Rows[] = {
      {"5 pixels down and right: nothing", {5, 5}, false},
      {"only right: nothing", {60, 3}, false},
      {"down and right: zoom", {60, 40}, true},
      {"5 pixels up and left: nothing", {-5, -5}, true},
      {"up and left: undo", {-30, -30}, false},
  };
  for (const Row& R : Rows) {
    // Redrawn before each drag so the axes' pixel positions match the current zoom.
    G.CreateGraphBitmap();
    Drag(G, Centre, Centre + R.Delta);
    EXPECT_EQ(G.Zoomed(), R.ZoomedAfter) << R.Name;
  }
  // With zoom disallowed, a press starts no zoom and the following release zooms nothing.
  G.SetAllowZoom(false);
  QTest::mousePress(&G, Qt::LeftButton, {}, Centre);
  EXPECT_FALSE(G.Zooming()) << "zoom switched off";
  QTest::mouseRelease(&G, Qt::LeftButton, {}, Centre + QPoint(60, 40));
  EXPECT_FALSE(G.Zoomed());
}
