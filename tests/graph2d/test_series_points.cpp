// The series base and the point-based kinds: samples and separators, extremes, update
// blocks, design-time samples, clipping, runs, fills, markers and arrows.
#include "SeriesTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

using namespace qv;
using namespace qv::test;

namespace {

// Non-finite inputs for the clipping cases; a NaN X in an initializer list of points also marks a
// separator for TLineFixture::Add and the loops that copy it.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// A graph of 300 × 300 over 0..10 in both directions, laid out by one drawing so that pixel
// conversions work, and a line series on it with that data window.
struct TLineFixture {
  TQPXYGraph G;
  TXYLineSeries* S;
  TLineFixture() {
    SetupGraph(G, 300, 300, 0, 10, 0, 10);
    S = new TXYLineSeries(&G);
    Render(G);
    // ClipSegment and BuildLineRuns measure against this 0..10 window, so for example a segment
    // from (5, 5) to (5, 15) is cut at (5, 10).
    S->SetGraphWindow(0, 10, 0, 10);
  }
  // Fills the series in list order; a pair whose X is NaN becomes a separator and its Y is
  // ignored, so {NaN, 0} and {NaN, NaN} add the same thing here.
  void Add(std::initializer_list<std::pair<double, double>> Points) {
    for (auto [X, Y] : Points) std::isnan(X) ? S->AddSeparator() : S->AddXY(X, Y);
  }
};

// Rows of a dark pixel run through column X around row Y (the width of a horizontal line).
int LineWidthAt(const QImage& Image, int X, int Y) {
  // Counts dark pixels (grey below 160) in the 13 rows from Y - 6 to Y + 6, not one contiguous
  // run, so a 3-pixel line on a white ground gives 3; Y must be at least 6 rows inside the image.
  int Rows = 0;
  for (int R = Y - 6; R <= Y + 6; ++R) Rows += qGray(Image.pixel(X, R)) < 160;
  return Rows;
}

}  // namespace

// ---- base ----------------------------------------------------------------------------------

TEST(SeriesBase, SeparatorsAreStoredOnceAndCountAsTheOrigin) {
  // Trace: separator at index 0, samples at 1 and 2, separator at 3; each repeated separator
  // returns the index of the one already stored, so four entries remain although six calls were
  // made.
  TXYLineSeries S;
  EXPECT_EQ(S.AddSeparator(), 0) << "an empty series accepts a separator";
  EXPECT_EQ(S.AddSeparator(), 0) << "two in a row are stored once";
  S.AddXY(2, 3);
  S.AddXY(4, 5);
  EXPECT_EQ(S.AddSeparator(), 3);
  EXPECT_EQ(S.AddSeparator(), 3);
  EXPECT_EQ(S.DataCount(), 4);
  EXPECT_EQ(S.MinXValue(), 0) << "a separator is the point (0, 0)";
  EXPECT_EQ(S.MinYValue(), 0);
  EXPECT_EQ(S.MaxXValue(), 4);
  // Valid indices are 0..3, so the first index past the end throws rather than returning a value.
  EXPECT_THROW(S.XValue(4), std::out_of_range);
  // Deleting index 0 shifts the second separator down to index 2, and because it still reads as
  // (0, 0) the minimum stays 0 although the samples are 2 and 4.
  S.Delete(0);
  EXPECT_EQ(S.DataCount(), 3);
  EXPECT_EQ(S.MinXValue(), 0) << "the remaining separator still counts";
}

// The callback fires once per stored entry and receives its index; the second AddSeparator is
// collapsed into the first, so it fires nothing and the later AddXY gets index 2.
TEST(SeriesBase, AfterAddReportsEveryEntry) {
  TXYArrowSeries S;
  std::vector<int> Indices;
  S.OnAfterAdd = [&](TQPXYGraphSeries* Sender, int Index) {
    EXPECT_EQ(Sender, &S);
    EXPECT_EQ(S.EndXValues().Count(), Index + 1) << "the arrow's end is stored first";
    Indices.push_back(Index);
  };
  S.AddArrow(0, 0, 1, 1);
  S.AddSeparator();
  S.AddSeparator();
  S.AddXY(2, 2);
  EXPECT_EQ(Indices, (std::vector<int>{0, 1, 2}));
}

// Each kind reports a fixed title; the polygon and poly-polyline kinds share theirs.
TEST(SeriesBase, TitlesOfTheKinds) {
  EXPECT_EQ(TXYLineSeries().GetSeriesTitle(), QStringLiteral("折れ線"));
  EXPECT_EQ(TXYPolygonSeries().GetSeriesTitle(), QStringLiteral("ポリゴン"));
  EXPECT_EQ(TXYPolyPolyLineSeries().GetSeriesTitle(), QStringLiteral("ポリゴン"));
  EXPECT_EQ(TXYMarkerSeries().GetSeriesTitle(), QStringLiteral("マーカー"));
  EXPECT_EQ(TXYArrowSeries().GetSeriesTitle(), QStringLiteral("矢印"));
  EXPECT_EQ(TXYColorGridSeries().GetSeriesTitle(), QStringLiteral("密度"));
  EXPECT_EQ(TXYIsoLineSeries().GetSeriesTitle(), QStringLiteral("等値線"));
  EXPECT_EQ(TXYContourSeries().GetSeriesTitle(), QStringLiteral("等高線"));
  EXPECT_EQ(TXYInequalSeries().GetSeriesTitle(), QStringLiteral("領域"));
}

// FillSamples replaces the data with generated samples spread across the parent graph's window;
// without a parent it throws EXYGraphSeriesError, whose message starts with the series name.
TEST(SeriesBase, FillSamplesNeedsAGraphAndFollowsTheWindow) {
  TXYLineSeries Lone;
  Lone.SetName(QStringLiteral("Series7"));
  try {
    Lone.FillSamples(10);
    FAIL() << "no parent graph";
  } catch (const EXYGraphSeriesError& E) {
    EXPECT_STREQ(E.what(), "Series7 は親グラフを持っていません");
  }
  TXYArrowSeries LoneArrows;
  EXPECT_THROW(LoneArrows.FillSamples(10), EXYGraphSeriesError);

  TQPXYGraph G;
  // The window is X -4..6 and Y 10..30, so 10 samples step by (6 - (-4)) / 10 = 1 from -4, and Y
  // stays near the middle value 20.
  SetupGraph(G, 300, 200, -4, 6, 10, 30);
  auto* S = new TXYLineSeries(&G);
  S->AddXY(100, 100);
  S->FillSamples(10);
  ASSERT_EQ(S->DataCount(), 10) << "the old samples are cleared";
  for (int A = 0; A < 10; ++A) {
    EXPECT_DOUBLE_EQ(S->XValue(A), -4 + A);
    EXPECT_GE(S->YValue(A), 15) << "the cosine spans half the window around its middle";
    EXPECT_LE(S->YValue(A), 27);
  }
  auto* Arrows = new TXYArrowSeries(&G);
  Arrows->FillSamples(5);
  ASSERT_EQ(Arrows->EndXValues().Count(), 5);
  for (int A = 0; A < 5; ++A)
    EXPECT_NEAR(std::hypot(Arrows->EndXValues()[A] - Arrows->XValue(A), Arrows->EndYValues()[A] - Arrows->YValue(A)), 5, 1e-9)
        << "a quarter of the window's height";
}

// A series that joins a graph takes the first colour not already used by that graph's series: red
// for the first, green for the second.
TEST(SeriesBase, JoiningAGraphChoosesAFreeColour) {
  TQPXYGraph G;
  auto* First = new TXYLineSeries(&G);
  auto* Second = new TXYMarkerSeries(&G);
  EXPECT_EQ(First->SeriesColor(), clRed);
  EXPECT_EQ(Second->SeriesColor(), clGreen);
  EXPECT_EQ(Second->LinePen().Color(), clGreen) << "the marker series colours its pen";
  EXPECT_EQ(Second->Marker().Brush().Color(), clGreen) << "and its marker brush";
  TQPXYGraph Other;
  // MoveTo takes the series out of its first graph and appends it to the other one, so G keeps one
  // series and Other has it at index 0.
  Second->MoveTo(&Other);
  EXPECT_EQ(G.SeriesCount(), 1);
  EXPECT_EQ(Other.SeriesIndexOf(Second), 0);
  EXPECT_EQ(Second->SeriesColor(), clGreen) << "a chosen colour stays";
}

// Assign copies colour, continuity, thickness, pen, joining and marker settings, and for polygons
// the hatch, alpha, back colour and brush, while the target keeps its own empty data.
TEST(SeriesBase, AssignCopiesTheLookNotTheSamples) {
  TXYMarkerSeries Source;
  Source.AddXY(1, 1);
  Source.SetSeriesColor(clNavy);
  Source.SetDisContinue(false);
  Source.SetLineThickness(2.5f);
  Source.LinePen().SetStyle(psDash);
  Source.SetJoined(true);
  Source.Marker().SetShape(msStar);
  Source.Marker().SetSize(7);
  TXYMarkerSeries Copy;
  Copy.Assign(Source);
  EXPECT_EQ(Copy.DataCount(), 0);
  EXPECT_EQ(Copy.SeriesColor(), clNavy);
  EXPECT_FALSE(Copy.DisContinue());
  EXPECT_EQ(Copy.LineThickness(), 2.5f);
  EXPECT_EQ(Copy.LinePen().Style(), psDash);
  EXPECT_TRUE(Copy.Joined());
  EXPECT_EQ(Copy.Marker().Shape(), msStar);
  EXPECT_EQ(Copy.Marker().Size(), 7);

  TXYPolygonSeries Polygon;
  Polygon.SetHatchStyle(7);
  Polygon.SetFillAlpha(40);
  Polygon.SetFillBackColor(clYellow);
  Polygon.Brush().SetStyle(bsCross);
  TXYPolygonSeries PolygonCopy;
  PolygonCopy.Assign(Polygon);
  EXPECT_EQ(PolygonCopy.HatchStyle(), 7);
  EXPECT_EQ(PolygonCopy.FillAlpha(), 40);
  EXPECT_EQ(PolygonCopy.FillBackColor(), clYellow);
  EXPECT_EQ(PolygonCopy.Brush().Style(), bsCross);
}

// A source is read while Fill runs, also inside a block (it is not there later); what the
// nodes are traced into is redone once, when the outermost block closes.
TEST(SeriesBase, UpdateBlocksRecalculateOnceWhenTheOutermostCloses) {
  TQPXYGraph G;
  auto* S = new TXYIsoLineSeries(&G);
  int Calls = 0;
  TFunctionSource Source([&](double X, double Y) {
    ++Calls;
    return X * X + Y * Y - 0.25;
  });
  S->BeginUpdate();
  S->BeginUpdate();
  // 11 X nodes across -1..1; the expected count below is 11 columns times 25 rows of nodes, each
  // read once while Fill runs.
  S->SetNumXValues(11);
  S->SetGridExtent(-1, -1, 1, 1);
  S->Fill(Source);
  EXPECT_EQ(Calls, 11 * 25) << "every node once";
  // Kept to prove that closing the inner block leaves the traced points untouched.
  const std::vector<double> Traced = S->XValues().Items();
  // At level -0.2 the curve X² + Y² - 0.25 = -0.2 is a circle of radius sqrt(0.05), about 0.224,
  // which the loop below checks to within 0.03.
  S->SetLevel(-0.2);
  S->EndUpdate();
  EXPECT_EQ(S->XValues().Items(), Traced) << "an inner block re-traces nothing";
  S->EndUpdate();
  ASSERT_GT(S->DataCount(), 0);
  for (int K = 0; K < S->DataCount(); ++K) {
    // Separator entries carry no traced point and are skipped.
    if (S->SeparatorValue(K)) continue;
    EXPECT_NEAR(std::hypot(S->XValue(K), S->YValue(K)), std::sqrt(0.05), 0.03) << "the outermost block re-traces";
  }
  EXPECT_EQ(Calls, 11 * 25) << "re-tracing reads the stored nodes";
  S->EndUpdate();
  // A third EndUpdate after the count is already 0 leaves it at 0 instead of going negative.
  EXPECT_EQ(S->UpdateCount(), 0) << "an unmatched EndUpdate does nothing";
}

// ---- line clipping -------------------------------------------------------------------------

TEST(SeriesLine, ClipSegmentAgainstTheWindow) {
  struct TCase {
    const char* Name;
    double X1, Y1, X2, Y2;
    bool DisContinue;
    int Result;
    // In the table a result of 1 means the far end stays as given and 0 means the far end was cut
    // at the border; -1 drops the segment.
    double CX1 = 0, CY1 = 0, CX2 = 0, CY2 = 0;  // clipped ends, when the result is not -1
  };
  // The DisContinue flag only changes segments that enter the window: on drops them, off clips
  // their start, e.g. (5, -5)→(5, 5) starts at (5, 0).
  const TCase Cases[] = {
      {"inside", 1, 1, 2, 2, true, 1, 1, 1, 2, 2},
      {"leaving at the top", 5, 5, 5, 15, true, 0, 5, 5, 5, 10},
      {"leaving at a corner", 5, 5, 15, 15, true, 0, 5, 5, 10, 10},
      {"entering, DisContinue on", 5, -5, 5, 5, true, -1},
      {"entering, DisContinue off", 5, -5, 5, 5, false, 1, 5, 0, 5, 5},
      {"crossing outside top to bottom, on", 5, 15, 6, -5, true, -1},
      {"crossing outside top to bottom, off", 5, 15, 5, -5, false, 0, 5, 10, 5, 0},
      {"both above", 1, 12, 5, 15, true, -1},
      {"both left, one above", -2, 5, -1, 20, false, -1},
      {"a NaN start", NaN, 1, 2, 2, false, -1},
      {"an infinite end", 1, 1, Inf, 2, false, -1},
      {"far but finite end", 5, 5, 5, 1e300, true, 0, 5, 5, 5, 10},
      {"overflowing interpolation", -1e308, -1e308, 1e308, 1e308, false, -1},
  };
  TLineFixture F;
  for (const TCase& C : Cases) {
    F.S->SetDisContinue(C.DisContinue);
    // ClipSegment moves the ends in place, so it gets copies of each case's values.
    double X1 = C.X1, Y1 = C.Y1, X2 = C.X2, Y2 = C.Y2;
    EXPECT_EQ(F.S->ClipSegment(X1, Y1, X2, Y2), C.Result) << C.Name;
    // A dropped segment's ends are not checked.
    if (C.Result < 0) continue;
    EXPECT_DOUBLE_EQ(X1, C.CX1) << C.Name;
    EXPECT_DOUBLE_EQ(Y1, C.CY1) << C.Name;
    EXPECT_DOUBLE_EQ(X2, C.CX2) << C.Name;
    EXPECT_DOUBLE_EQ(Y2, C.CY2) << C.Name;
  }
}

// BuildLineRuns returns the number of points in each drawn polyline; a lone point between breaks
// yields no run.
TEST(SeriesLine, RunsBreakAtSeparatorsAndAtTheWindow) {
  struct TCase {
    const char* Name;
    bool DisContinue;
    std::initializer_list<std::pair<double, double>> Points;  // NaN X: a separator
    std::vector<int> Runs;
  };
  // Trace of the "on" case: (1,5),(2,9),(3,12) is one run of 3, cut at the top; the segments to
  // (4,-3) and on to (5,2) enter the window and are dropped; (5,2),(6,5) is a run of 2. With
  // DisContinue off, the top-to-bottom crossing becomes its own run of 2 and the clipped entry
  // plus (5,2),(6,5) a run of 3.
  const TCase Cases[] = {
      {"two pieces", true, {{1, 1}, {2, 2}, {NaN, 0}, {3, 3}, {4, 4}}, {2, 2}},
      {"a single sample between separators", true, {{1, 1}, {NaN, 0}, {2, 2}, {NaN, 0}, {3, 3}, {4, 4}}, {2}},
      {"leaving at the top and re-entering from the bottom, on", true,
       {{1, 5}, {2, 9}, {3, 12}, {4, -3}, {5, 2}, {6, 5}}, {3, 2}},
      {"the same, off", false, {{1, 5}, {2, 9}, {3, 12}, {4, -3}, {5, 2}, {6, 5}}, {3, 2, 3}},
      {"wholly above", true, {{1, 11}, {2, 12}, {3, 13}}, {}},
      {"a NaN sample ends the run", false, {{1, 1}, {2, 2}, {NaN, 0}, {3, 3}}, {2}},
  };
  for (const TCase& C : Cases) {
    TLineFixture F;
    F.S->SetDisContinue(C.DisContinue);
    F.Add(C.Points);
    EXPECT_EQ(F.S->BuildLineRuns().Runs, C.Runs) << C.Name;
  }
  TLineFixture F;
  // AddXY is called directly, so the NaN pair is stored as a sample rather than a separator, and
  // it still splits the runs as {2, 2}.
  for (auto [X, Y] : {std::pair{1.0, 1.0}, {2.0, 2.0}, {NaN, NaN}, {3.0, 3.0}, {4.0, 4.0}}) F.S->AddXY(X, Y);
  EXPECT_EQ(F.S->BuildLineRuns().Runs, (std::vector<int>{2, 2})) << "a non-finite sample draws nothing";
}

// A series with no graph paints nothing on a bare surface, and empty series of four kinds leave
// the graph's image identical to the one drawn without them.
TEST(SeriesLine, DrawsNothingWithoutGraphOrData) {
  TXYLineSeries Lone;
  Lone.AddXY(1, 1);
  Lone.AddXY(2, 2);
  QImage Image(50, 50, QImage::Format_RGB32);
  Image.fill(Qt::white);
  {
    QPainter P(&Image);
    TGPSurface Surface(P);
    Lone.DrawSeries(Surface);
  }
  EXPECT_EQ(Image.pixel(25, 25), qRgb(255, 255, 255));
  TQPXYGraph G;
  SetupGraph(G, 200, 200, 0, 10, 0, 10);
  const QImage Empty = Render(G);
  new TXYLineSeries(&G);
  new TXYPolygonSeries(&G);
  new TXYMarkerSeries(&G);
  new TXYArrowSeries(&G);
  EXPECT_TRUE(Render(G) == Empty);
}

// ---- polygons ------------------------------------------------------------------------------

TEST(SeriesPolygon, RunsOfOneSampleAreNotDrawn) {
  TQPXYGraph G;
  SetupGraph(G, 300, 300, 0, 10, 0, 10);
  auto* S = new TXYPolygonSeries(&G);
  Render(G);
  for (auto [X, Y] : {std::pair{1.0, 1.0}, {NaN, 0.0}, {2.0, 2.0}, {3.0, 2.0}, {NaN, 0.0}, {4.0, 4.0},
                      {5.0, 4.0}, {5.0, 5.0}})
    std::isnan(X) ? S->AddSeparator() : S->AddXY(X, Y);
  // Trace: (1,1) stands alone and is dropped, (2,2),(3,2) is a run of 2, (4,4),(5,4),(5,5) a run
  // of 3.
  EXPECT_EQ(S->BuildPolygonRuns(S->XValues(), S->YValues(), S->Separators()).Runs,
            (std::vector<int>{2, 3})) << "a pair of samples is a closed figure (a line)";
}

TEST(SeriesPolygon, SolidHatchedAndClearFills) {
  struct TCase {
    const char* Name;
    TBrushStyle Style;
    int Alpha;
    unsigned Inside;  // the colour in the middle of the square
  };
  // Half-transparent blue over white: each of red and green becomes about 255 × (1 - 128/255) ≈
  // 127, i.e. 0x7F, and blue stays 0xFF, within the tolerance of 2.
  const TCase Cases[] = {
      {"solid, half transparent", bsSolid, 128, 0x7F7FFFu},
      {"solid, opaque", bsSolid, 255, 0x0000FFu},
      {"clear: outline only", bsClear, 255, 0xFFFFFFu},
  };
  for (const TCase& C : Cases) {
    TQPXYGraph G;
    SetupGraph(G, 300, 300, 0, 10, 0, 10);
    auto* S = new TXYPolygonSeries(&G);
    for (auto [X, Y] : {std::pair{2.0, 2.0}, {8.0, 2.0}, {8.0, 8.0}, {2.0, 8.0}}) S->AddXY(X, Y);
    S->Brush().SetStyle(C.Style);
    S->SetFillForeColor(clBlue);
    S->SetFillAlpha(C.Alpha);
    const QImage Image = Render(G);
    EXPECT_TRUE(Near(PixelAt(G, Image, 5, 5), C.Inside, 2)) << C.Name;
    EXPECT_LT(qGray(Image.pixel(G.GetXYPoint(2, 5))), 128) << C.Name << ": the outline";
    EXPECT_EQ(PixelAt(G, Image, 9, 9), 0xFFFFFFu) << C.Name;
  }
  TQPXYGraph G;
  SetupGraph(G, 300, 300, 0, 10, 0, 10);
  auto* S = new TXYPolygonSeries(&G);
  for (auto [X, Y] : {std::pair{2.0, 2.0}, {8.0, 2.0}, {8.0, 8.0}, {2.0, 8.0}}) S->AddXY(X, Y);
  // A hatched brush with HatchStyle 0 is checked over eight rows from the centre: the hatch lines
  // take the fore colour and the gaps the back colour.
  S->Brush().SetStyle(bsHorizontal);
  S->SetHatchStyle(0);
  S->SetFillAlpha(0);
  S->SetFillForeColor(clRed);
  S->SetFillBackColor(clYellow);
  const QImage Image = Render(G);
  const QPoint P = G.GetXYPoint(5, 5);
  int Red = 0, Yellow = 0;
  for (int Dy = 0; Dy < 8; ++Dy) {
    // The mask drops the alpha byte so the comparison is on RGB only.
    const unsigned C = Image.pixel(P.x(), P.y() + Dy) & 0xFFFFFFu;
    Red += C == 0xFF0000u;
    Yellow += C == 0xFFFF00u;
  }
  EXPECT_EQ(Red, 1) << "one hatch line in eight rows, opaque although FillAlpha is 0";
  EXPECT_EQ(Yellow, 7);
}

TEST(SeriesPolygon, FarOffFiguresStillFillTheVisiblePart) {
  TQPXYGraph G;
  SetupGraph(G, 300, 300, 0, 10, 0, 10);
  auto* S = new TXYPolygonSeries(&G);
  // A triangle whose corners lie a billion windows away; its edge x + y = 12 crosses the plot.
  for (auto [X, Y] : {std::pair{-1e10, -1e10}, {1e10 + 12, -1e10}, {-1e10, 1e10 + 12}}) S->AddXY(X, Y);
  S->SetFillForeColor(clLime);
  const QImage Image = Render(G);
  EXPECT_EQ(PixelAt(G, Image, 5, 5), 0x00FF00u);
  EXPECT_EQ(PixelAt(G, Image, 8, 8), 0xFFFFFFu);
}

// ---- markers -------------------------------------------------------------------------------

TEST(SeriesMarker, JoinedPiecesAndNoMarkerAtSeparators) {
  TQPXYGraph G;
  SetupGraph(G, 300, 300, -5, 5, -5, 5);
  G.XAxis().SetVisible(false);
  G.YAxis().SetVisible(false);
  auto* S = new TXYMarkerSeries(&G);
  S->SetJoined(true);
  S->SetSeriesColor(clRed);
  S->Marker().SetShape(msSquare);
  // The separator splits the joined line into two pieces, between x = -1 and x = 1.
  for (auto [X, Y] : {std::pair{-4.0, 3.0}, {-1.0, 3.0}, {NaN, 0.0}, {1.0, 3.0}, {4.0, 3.0}})
    std::isnan(X) ? S->AddSeparator() : S->AddXY(X, Y);
  const QImage Image = Render(G);
  EXPECT_EQ(PixelAt(G, Image, -2.5, 3), 0xFF0000u) << "first piece";
  EXPECT_EQ(PixelAt(G, Image, 2.5, 3), 0xFF0000u) << "second piece";
  EXPECT_EQ(PixelAt(G, Image, 0, 3), 0xFFFFFFu) << "broken at the separator";
  EXPECT_EQ(PixelAt(G, Image, 0, 0), 0xFFFFFFu) << "no marker at the separator's (0, 0)";
  EXPECT_EQ(PixelAt(G, Image, 4, 3), 0xFF0000u) << "a marker at a sample";
}

TEST(SeriesMarker, AWideMarkerPenWidensTheJoinedLine) {
  TQPXYGraph G;
  SetupGraph(G, 300, 300, 0, 10, 0, 10);
  auto* S = new TXYMarkerSeries(&G);
  S->SetJoined(true);
  S->AddXY(1, 5);
  S->AddXY(9, 5);
  const QImage Thin = Render(G);
  const QPoint Mid = G.GetXYPoint(5, 5);
  // With the default marker pen the joined line is at most two rows thick.
  EXPECT_LE(LineWidthAt(Thin, Mid.x(), Mid.y()), 2);
  S->Marker().Pen().SetWidth(3);
  const QImage Image = Render(G);
  // Widening the marker pen also sets LineThickness to 3, and the next render already draws the
  // joined line three rows thick.
  EXPECT_EQ(S->LineThickness(), 3.0f);
  EXPECT_EQ(LineWidthAt(Image, Mid.x(), Mid.y()), 3) << "already in the first drawing";
}

TEST(SeriesMarker, MarkersOnlyInsideTheWindow) {
  TQPXYGraph G;
  SetupGraph(G, 300, 300, 0, 10, 0, 10);
  auto* S = new TXYMarkerSeries(&G);
  S->Marker().SetShape(msSquare);
  S->Marker().SetSize(30);
  S->SetSeriesColor(clBlue);
  // A point outside the window gets no marker, even though a square of size 30 around it would
  // cover the probed point at x = 9.85.
  S->AddXY(10.3, 5);  // just outside: its square would reach into the plot
  S->AddXY(5, 5);
  const QImage Image = Render(G);
  EXPECT_EQ(PixelAt(G, Image, 9.85, 5), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(G, Image, 5, 5), 0x0000FFu);
}

// ---- arrows --------------------------------------------------------------------------------

TEST(SeriesArrow, EndsFollowTheStarts) {
  TXYArrowSeries S;
  S.AddArrow(1, 2, 3, 4);
  // Length 2 at angle π/2 puts the end at (0, 2); the cosine of π/2 in doubles is not exactly
  // zero, hence the tolerance on X.
  S.AddArrow2(0, 0, 2, std::numbers::pi / 2);
  S.AddXY(5, 6);
  EXPECT_EQ(S.EndXValues()[0], 3);
  EXPECT_NEAR(S.EndXValues()[1], 0, 1e-15);
  EXPECT_DOUBLE_EQ(S.EndYValues()[1], 2);
  // Delete and Clear drop the matching end values, keeping the end lists the same length as the
  // starts.
  EXPECT_EQ(S.EndXValues()[2], 0) << "AddXY is an arrow to (0, 0)";
  S.Delete(0);
  EXPECT_EQ(S.EndXValues().Count(), 2);
  S.Clear();
  EXPECT_EQ(S.EndXValues().Count(), 0);

  TXYArrowSeries Field;
  Field.AddArrow(-5, -5, -4, -3);
  // The extremes cover both the starts and the ends.
  EXPECT_EQ(Field.MaxXValue(), -4) << "starts and ends together";
  EXPECT_EQ(Field.MaxYValue(), -3);
  Field.AddSeparator();
  EXPECT_EQ(Field.MaxXValue(), 1) << "a separator's end (1, 1) counts";
  EXPECT_EQ(Field.MaxYValue(), 1);
  EXPECT_EQ(Field.MinXValue(), -5);
  Field.SetArrowSize(-2);
  // The size stays at 3, the value it had before the negative call.
  EXPECT_EQ(Field.ArrowSize(), 3) << "negative sizes are ignored";
}

TEST(SeriesArrow, CoincidentEndsDrawADot) {
  TQPXYGraph G;
  SetupGraph(G, 300, 300, 0, 10, 0, 10);
  G.XAxis().SetVisible(false);
  G.YAxis().SetVisible(false);
  auto* S = new TXYArrowSeries(&G);
  // Ends 0.001 apart are drawn as a dot with no shaft, which the check four pixels to the right
  // confirms.
  S->AddArrow(5, 5, 5.001, 5.001);
  S->AddArrow(2, 2, 8, 2);
  S->AddArrow(-3, 8, 4, 8);  // enters the window: dropped with DisContinue
  const QImage Image = Render(G);
  const QPoint Dot = G.GetXYPoint(5, 5);
  EXPECT_LT(qGray(Image.pixel(Dot)), 200) << "the dot";
  EXPECT_EQ(Image.pixel(Dot.x() + 4, Dot.y()) & 0xFFFFFFu, 0xFFFFFFu) << "no shaft";
  EXPECT_LT(qGray(Image.pixel(G.GetXYPoint(5, 2))), 128) << "the long arrow's shaft";
  EXPECT_EQ(PixelAt(G, Image, 2, 8), 0xFFFFFFu) << "the entering arrow is dropped";
}

TEST(SeriesLine, LongCurvesAreDrawnWholeSolidOrDashed) {
  for (TPenStyle Style : {psSolid, psDash}) {
    TQPXYGraph G;
    SetupGraph(G, 400, 300, 0, 10, 0, 10);
    auto* S = new TXYLineSeries(&G);
    S->LinePen().SetStyle(Style);
    S->LinePen().SetColor(clRed);
    // 2001 samples from x = 0 to x = 10 along 5 + sin(x), so the curve is built from many short
    // segments.
    for (int K = 0; K <= 2000; ++K) S->AddXY(K * 0.005, 5 + std::sin(K * 0.005));
    const QImage Image = Render(G);
    // Every stretch of eight columns along the curve holds red pixels.
    int Missing = 0;
    // About 48 probes, 0.2 apart; each passes if any of the eight columns to its right, within two
    // rows of the curve, holds a strong red, so a dash gap narrower than eight columns is not
    // counted as missing.
    for (double X = 0.2; X < 9.8; X += 0.2) {
      const QPoint P = G.GetXYPoint(X, 5 + std::sin(X));
      bool Red = false;
      for (int Dx = 0; Dx < 8 && !Red; ++Dx)
        for (int Dy = -2; Dy <= 2; ++Dy) {
          const QRgb C = Image.pixel(P.x() + Dx, P.y() + Dy);
          Red |= qRed(C) > 220 && qGreen(C) < 100;
        }
      Missing += !Red;
    }
    EXPECT_EQ(Missing, 0) << "style " << Style;
  }
}
