// The legend of the 2D graph: streamed only when shown, what each row says, and where it is
// drawn with a sample of each active series' line.
#include "GraphTestSupport.h"
#include "QPXYSeries.h"
#include "SeriesTestSupport.h"
#include "qvStreaming.h"

#include <gtest/gtest.h>

#include <string>

using namespace qv;
using namespace qv::test;

namespace {

TXYLineSeries* AddLine(TQPXYGraph& G, TColor Color, const char* Formula) {
  auto* S = new TXYLineSeries(&G);
  S->BeginUpdate();
  S->LinePen().SetColor(Color);
  S->SetFormula(QString::fromUtf8(Formula));
  S->AddXY(0.5, 0.5);
  S->AddXY(2, 2);
  S->EndUpdate();
  return S;
}

// Pixels of Color (0xRRGGBB) in Area, and whether some pixel there is dark.
struct TProbe {
  int Colored = 0;
  bool Dark = false;
};
TProbe Probe(const QImage& Image, const QRect& Area, unsigned Color) {
  TProbe P;
  for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
    for (int X = Area.left(); X <= Area.right(); ++X) {
      P.Colored += Rgb(Image, X, Y) == Color;
      P.Dark = P.Dark || qv::test::Dark(Image, X, Y);
    }
  return P;
}

}  // namespace

// Existing documents load and save byte for byte: the legend is written only when shown.
TEST(GraphLegend, StreamedOnlyWhenShown) {
  RegisterTestSeries();
  TQPXYGraph G;
  const std::string Without = ObjectToText(G);
  EXPECT_EQ(Without.find("Legend"), std::string::npos) << Without;
  G.SetLegend(true);
  const std::string With = ObjectToText(G);
  EXPECT_NE(With.find("  Legend = True\r\n"), std::string::npos) << With;
  TQPXYGraph Fresh;
  TextToObject(With, Fresh);
  EXPECT_TRUE(Fresh.Legend());
  EXPECT_EQ(ObjectToText(Fresh), With);
  Fresh.Init();  // a graph read afresh starts without one
  EXPECT_FALSE(Fresh.Legend());
}

TEST(GraphLegend, RowsNameTheSeriesOrTheirFormula) {
  TQPXYGraph G;
  TXYLineSeries* S = AddLine(G, clRed, "Sin[x]");
  EXPECT_EQ(S->LegendText(), QStringLiteral("Sin[x]"));
  S->SetName(QStringLiteral("波"));
  EXPECT_EQ(S->LegendText(), QStringLiteral("波")) << "a name the user gave wins";
  TXYLineSeries* Bare = AddLine(G, clBlue, "");
  EXPECT_EQ(Bare->LegendText(), Bare->GetSeriesTitle());
  // A rebuilt series (a slider moved) keeps the formula of the one it replaces.
  TXYLineSeries Copy;
  Copy.Assign(*S);
  EXPECT_EQ(Copy.Formula(), QStringLiteral("Sin[x]"));
}

// The box sits in the plot's top-right corner and holds a stroke of each active series'
// colour and its text; an inactive series has no row.
TEST(GraphLegend, DrawnInTheTopRightCornerWithEachLine) {
  TQPXYGraph G;
  SetupGraph(G, 400, 300, 0, 10, 0, 10);
  AddLine(G, clRed, "Sin[x]");
  AddLine(G, clBlue, "x^2 + 1");
  AddLine(G, clLime, "hidden")->SetActive(false);
  const QImage Plain = G.CreateGraphBitmap();
  const TRect P = G.PlotArea();
  const QRect Corner(P.Right - 160, P.Top + 1, 159, 60);
  EXPECT_EQ(Probe(Plain, Corner, 0xFF0000).Colored, 0);
  EXPECT_FALSE(Probe(Plain, Corner, 0).Dark) << "nothing in the corner without a legend";

  G.SetLegend(true);
  const QImage Shown = G.CreateGraphBitmap();
  EXPECT_GT(Probe(Shown, Corner, 0xFF0000).Colored, 10);
  EXPECT_GT(Probe(Shown, Corner, 0x0000FF).Colored, 10);
  EXPECT_EQ(Probe(Shown, Corner, 0x00FF00).Colored, 0);
  EXPECT_TRUE(Probe(Shown, Corner, 0).Dark) << "the frame and the texts";
  // The red row is above the blue one, and the rest of the plot is untouched.
  int RedY = -1, BlueY = -1;
  for (int Y = Corner.top(); Y <= Corner.bottom(); ++Y)
    for (int X = Corner.left(); X <= Corner.right(); ++X) {
      if (RedY < 0 && Rgb(Shown, X, Y) == 0xFF0000) RedY = Y;
      if (BlueY < 0 && Rgb(Shown, X, Y) == 0x0000FF) BlueY = Y;
    }
  EXPECT_LT(RedY, BlueY);
  const QRect Lower(P.Left + 1, P.Top + 100, P.Width() - 2, P.Height() - 101);
  EXPECT_EQ(Shown.copy(Lower), Plain.copy(Lower));
}
