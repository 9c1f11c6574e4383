// Each series kind drawn as a user sees it, with pixel checks at known places. With
// QUVEX_SERIES_PNG_DIR set, the images are also written out for a person to look at.
#include "SeriesTestSupport.h"
#include "qvPlot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace qv;
using namespace qv::test;

namespace {

constexpr double Pi = std::numbers::pi;

}  // namespace

TEST(SeriesRender, CurvesBreakAtPolesAndStaySmooth) {
  TQPXYGraph G;
  // A 600 × 400 picture over x from −2π to 2π and y from −3 to 3; every coordinate checked below
  // lies inside these ranges.
  SetupGraph(G, 600, 400, -2 * Pi, 2 * Pi, -3, 3);
  G.SetGridStyle(gsBoth);
  auto* Sine = new TXYLineSeries(&G);
  auto* Tangent = new TXYLineSeries(&G);
  Sine->LinePen().SetColor(clRed);
  Tangent->LinePen().SetColor(clBlue);
  TSamplingPlotter Sampler;
  Sampler.SetMinMax(-2 * Pi, 2 * Pi);
  Sampler.SetPlotPoints(50);
  Sampler.OnGetValue = [](double T, double& X, double& Y) { X = T; Y = std::sin(T); };
  Sampler.FillValues(Sine);
  Sampler.OnGetValue = [](double T, double& X, double& Y) { X = T; Y = std::tan(T); };
  // Reports a pole of tan between L and U. The poles lie where T/π − 0.5 is an integer, so the two
  // floors differ exactly when one is crossed. For L = 1.5 and U = 1.7 the values are −0.023 and
  // 0.041, the floors are −1 and 0, and Found is true for the pole at π/2 ≈ 1.571.
  Sampler.OnGetDiscont = [](double L, double U, bool& Found) {
    Found = std::floor(L / Pi - 0.5) != std::floor(U / Pi - 0.5);
  };
  Sampler.FillValues(Tangent);
  // A dense dashed curve: its dashes run on evenly however its path is stroked.
  auto* Dashed = new TXYLineSeries(&G);
  Dashed->LinePen().SetColor(clGreen);
  Dashed->LinePen().SetStyle(psDash);
  // 2001 points stepping π/500 from −2π to 2π, with y = 2 + 0.5 cos(Kπ/100) between 1.5 and 2.5,
  // which keeps the curve above the sine; one cosine period spans 200 points.
  for (int K = 0; K <= 2000; ++K) Dashed->AddXY(-2 * Pi + K * Pi / 500, 2 + 0.5 * std::cos(K * Pi / 100));
  const QImage Image = Render(G);
  SaveForViewing(Image, "lines");
  EXPECT_TRUE(Near(PixelAt(G, Image, Pi / 6, 0.5), 0xFF0000u, 60)) << "sin(π/6) = 0.5";
  EXPECT_TRUE(Near(PixelAt(G, Image, 0.4, std::tan(0.4)), 0x0000FFu, 60));
  // No stroke joins the branches of the tangent across its pole at π/2.
  const QPoint Pole = G.GetXYPoint(Pi / 2, 0);
  for (int Y = Pole.y() - 100; Y <= Pole.y() + 100; ++Y) {
    const QRgb P = Image.pixel(Pole.x(), Y);
    // A stroke across the pole would be a near-vertical blue line in this column. Requiring red
    // below 128 stops the white background from counting, and also the red sine, which crosses
    // this column at y = 1.
    EXPECT_FALSE(qBlue(P) > 128 && qRed(P) < 128) << "blue at the pole, row " << Y;
  }
}

TEST(SeriesRender, PolygonsFillOverTheirOutline) {
  TQPXYGraph G;
  SetupGraph(G, 400, 300, -4, 4, -3, 3);
  auto* Solid = new TXYPolygonSeries(&G);
  auto* Hatched = new TXYPolygonSeries(&G);
  for (int K = 0; K <= 10; ++K) {
    // Eleven vertices alternate between radius 2.5 and radius 1 every π/5, starting at the top.
    // They form a five-pointed star about (−1.5, 0), and the last vertex repeats the first (K = 10
    // gives angle 2π + π/2 and radius 2.5).
    const double R = K % 2 ? 1.0 : 2.5, A = K * Pi / 5 + Pi / 2;
    Solid->AddXY(-1.5 + R * std::cos(A), R * std::sin(A));
  }
  Solid->SetFillForeColor(clBlue);
  // Alpha 128 over white gives 255 × (1 − 128/255) = 127 = 0x7F in red and green, with full blue.
  // That is the 0x7F7FFF checked at (−1.5, 0.5), which is 0.5 from the centre and so inside the
  // star's inner pentagon.
  Solid->SetFillAlpha(128);
  Hatched->LinePen().SetColor(clGreen);
  Hatched->Brush().SetStyle(bsFDiagonal);
  Hatched->SetFillForeColor(clGreen);
  Hatched->SetHatchStyle(5);
  for (auto [X, Y] : {std::pair{1.0, -2.0}, {3.5, -2.0}, {3.5, 2.0}, {1.0, 2.0}}) Hatched->AddXY(X, Y);
  const QImage Image = Render(G);
  SaveForViewing(Image, "polygons");
  EXPECT_TRUE(Near(PixelAt(G, Image, -1.5, 0.5), 0x7F7FFFu, 2)) << "half-transparent blue over white";
  // The diagonal-cross hatch: both colours occur inside the square.
  bool Fore = false, Back = false;
  const QPoint C = G.GetXYPoint(2.25, 0.5);
  // A run of eight pixels along one row is meant to meet both a hatch line and a gap; the alpha
  // byte is masked off before comparing.
  for (int Dx = 0; Dx < 8; ++Dx) {
    const unsigned P = Image.pixel(C.x() + Dx, C.y()) & 0xFFFFFFu;
    Fore |= P == 0x008000u;
    Back |= P == 0xFFFFFFu;
  }
  EXPECT_TRUE(Fore && Back);
}

TEST(SeriesRender, NineMarkerShapes) {
  TQPXYGraph G;
  SetupGraph(G, 500, 200, 0, 10, -1, 1);
  for (int Shape = msPlus; Shape <= msDiamond; ++Shape) {
    auto* S = new TXYMarkerSeries(&G);
    S->Marker().SetShape(static_cast<TMarkerShape>(Shape));
    S->Marker().SetSize(14);
    S->SetSeriesColor(clBlue);
    S->AddXY(Shape + 1, 0.5);
    S->AddXY(Shape + 1, -0.5);
  }
  auto* Joined = new TXYMarkerSeries(&G);
  Joined->SetJoined(true);
  Joined->SetSeriesColor(clRed);
  for (double X = 0.5; X < 10; X += 1) Joined->AddXY(X, std::sin(X) * 0.2);
  const QImage Image = Render(G);
  SaveForViewing(Image, "markers");
  for (int Shape : {msSquare, msCircle, msTriangleUp, msTriangleDown, msDiamond})
    EXPECT_EQ(PixelAt(G, Image, Shape + 1, 0.5), 0x0000FFu) << "filled shape " << Shape;
  // msTimes is drawn by its pen alone, so its centre, where the strokes cross, takes the pen's
  // black rather than the series blue.
  EXPECT_EQ(PixelAt(G, Image, msTimes + 1, 0.5), 0x000000u) << "the pen crosses the centre";
}

TEST(SeriesRender, ArrowsOfAVortex) {
  TQPXYGraph G;
  SetupGraph(G, 400, 400, -1.2, 1.2, -1.2, 1.2);
  auto* Arrows = new TXYArrowSeries(&G);
  Arrows->LinePen().SetColor(clNavy);
  TFieldPlotter Field;
  Field.SetExtent(-1, 1, -1, 1);
  Field.SetPlotPoints(11);
  // The field (−y, x) turns counterclockwise about the origin. At (0.1, 0.5) it is (−0.5, 0.1),
  // almost straight to the left, which the shaft check relies on.
  Field.OnGetField = [](double X, double Y, double& Vx, double& Vy) {
    Vx = -Y;
    Vy = X;
  };
  Field.FillValues(Arrows);
  const QImage Image = Render(G);
  SaveForViewing(Image, "arrows");
  // The arrow through (0.1, 0.5) points left: its shaft crosses the grid point.
  EXPECT_LT(qGray(Image.pixel(G.GetXYPoint(0.1, 0.5))), 160);
}

TEST(SeriesRender, DensityCellsTakeTheMapColours) {
  TQPXYGraph G;
  SetupGraph(G, 400, 400, -2, 2, -2, 2);
  auto* S = new TXYColorGridSeries(&G);
  S->BeginUpdate();
  S->SetPaintMode(TGraphPaintMode::gpmColorMap);
  S->SetColorMap(TGraphColorMap::gcpJet);
  // 81 nodes across the 4 units of each side give a node step of 4 / 80 = 0.05, the Step used
  // below.
  S->SetNumXValues(81);
  S->SetNumYValues(81);
  S->SetGridExtent(-2, -2, 2, 2);
  FillFrom(*S, [](double X, double Y) { return std::sin(2 * X) * std::cos(2 * Y); });
  S->EndUpdate();
  const QImage Image = Render(G);
  SaveForViewing(Image, "density");
  // The cell whose lower-left node is (0.75, 0): its value is the mean of its corners.
  const double Step = 0.05;
  auto Z = [](double X, double Y) { return std::sin(2 * X) * std::cos(2 * Y); };
  const double Mean = (Z(0.75, 0) + Z(0.8, 0) + Z(0.75, Step) + Z(0.8, Step)) / 4;
  // (0.775, 0.025) is the middle of the cell from (0.75, 0) to (0.8, 0.05). Its pixel must be
  // exactly the map colour of the mean of the four corners, so the whole cell is painted in one
  // flat colour.
  EXPECT_EQ(PixelAt(G, Image, 0.775, 0.025), RgbOf(S->ValueToColor(Mean)));
  EXPECT_EQ(RgbOf(S->ValueToColor(S->ZMax())), 0x7F0000u) << "jet ends in dark red";
}

TEST(SeriesRender, IsolinesAsCurvesAndFilledRegions) {
  TQPXYGraph G;
  SetupGraph(G, 500, 400, -2, 2, -1.5, 1.5);
  auto* Lemniscate = new TXYIsoLineSeries(&G);
  Lemniscate->BeginUpdate();
  Lemniscate->LinePen().SetColor(clRed);
  Lemniscate->SetNumXValues(80);
  Lemniscate->SetNumYValues(60);
  Lemniscate->SetGridExtent(-2, -1.5, 2, 1.5);
  FillFrom(*Lemniscate, [](double X, double Y) {
    return (X * X + Y * Y) * (X * X + Y * Y) - 2 * (X * X - Y * Y);
  });
  Lemniscate->EndUpdate();
  auto* Disc = new TXYIsoLineSeries(&G);
  Disc->BeginUpdate();
  Disc->SetPolygon(true);
  Disc->SetFillForeColor(clAqua);
  // Alpha 96 over white gives 255 × (1 − 96/255) = 159 ≈ 0xA0 in red, with full green and blue.
  // That is the colour checked at (0.3, 0.3), where x² + y² = 0.18 < 0.5.
  Disc->SetFillAlpha(96);
  Disc->SetGridExtent(-2, -1.5, 2, 1.5);
  FillFrom(*Disc, [](double X, double Y) { return 0.5 - (X * X + Y * Y); });
  Disc->EndUpdate();
  const QImage Image = Render(G);
  SaveForViewing(Image, "isolines");
  // In polar form r² = 2cos2θ, so y² = 2(1 − 2s)s with s = sin²θ. This peaks at s = 1/4, which
  // gives y = 0.5 and x = √0.75 ≈ 0.866.
  const unsigned Top = PixelAt(G, Image, std::sqrt(0.75), 0.5);
  EXPECT_TRUE(Top >> 16 > 200 && (Top >> 8 & 0xFF) < 100) << "the lemniscate's highest point";
  EXPECT_TRUE(Near(PixelAt(G, Image, 0.3, 0.3), 0xA0FFFFu, 3)) << "the disc, translucent aqua";
  EXPECT_EQ(PixelAt(G, Image, 1.8, 1.2), 0xFFFFFFu) << "outside both";
}

TEST(SeriesRender, ContourBandsNestInLevelColours) {
  TQPXYGraph G;
  SetupGraph(G, 500, 400, -2, 2, -2, 2);
  auto* S = new TXYContourSeries(&G);
  S->BeginUpdate();
  S->SetPaintMode(TGraphPaintMode::gpmColorMap);
  S->SetColorMap(TGraphColorMap::gcpParula);
  S->SetNumXValues(60);
  S->SetNumYValues(60);
  S->SetNumLevels(8);
  S->SetGridExtent(-2, -2, 2, 2);
  FillFrom(*S, [](double X, double Y) {
    // Two bumps: one of height 1 at (0.6, 0), and a narrower one of height 0.8 at (−0.8, 0.7).
    return std::exp(-((X - 0.6) * (X - 0.6) + Y * Y)) + 0.8 * std::exp(-((X + 0.8) * (X + 0.8) + (Y - 0.7) * (Y - 0.7)) * 2);
  });
  S->EndUpdate();
  const QImage Image = Render(G);
  SaveForViewing(Image, "contours");
  ASSERT_EQ(S->Contours().Count(), 8);
  // At (0.6, 0.15) the value is about exp(−0.0225) ≈ 0.98, near the maximum, so the pixel must
  // show the highest of the 8 bands; at (1.9, −1.9) it is about exp(−5.3) ≈ 0.005, which is the
  // lowest band.
  EXPECT_EQ(PixelAt(G, Image, 0.6, 0.15), RgbOf(S->Contours().Items(7)->Brush().Color())) << "the top band";
  EXPECT_EQ(PixelAt(G, Image, 1.9, -1.9), RgbOf(S->Contours().Items(0)->Brush().Color())) << "the lowest band";
}

TEST(SeriesRender, RegionsCombineAndHatch) {
  TQPXYGraph G;
  SetupGraph(G, 400, 400, -2, 2, -2, 2);
  auto* S = new TXYInequalSeries(&G);
  S->BeginUpdate();
  S->SetNumXValues(60);
  S->SetNumYValues(60);
  S->SetGridExtent(-2, -2, 2, 2);
  S->Brush().SetStyle(bsCross);
  S->SetHatchStyle(2);
  S->SetFillForeColor(clPurple);
  S->LinePen().SetColor(clPurple);
  // The checks below expect the three items to combine into one region: inside the radius 1.5
  // circle, outside the radius 0.6 one, and where y + 0.5x > 0. For example, (0, 1) qualifies and
  // (0, −1) does not.
  for (auto F : {+[](double X, double Y) { return 2.25 - X * X - Y * Y; },   // inside a circle
                 +[](double X, double Y) { return 0.36 - X * X - Y * Y; },   // minus a small one
                 +[](double X, double Y) { return Y + 0.5 * X; }})          // above a line
    FillFrom(*S, F);  // one item each
  S->EndUpdate();
  const QImage Image = Render(G);
  SaveForViewing(Image, "regions");
  // True when any of the eight pixels running right from the point is exactly clPurple, so a point
  // lying in a gap between hatch lines still finds one.
  auto Hatched = [&](double X, double Y) {
    const QPoint P = G.GetXYPoint(X, Y);
    for (int D = 0; D < 8; ++D)
      if ((Image.pixel(P.x() + D, P.y()) & 0xFFFFFFu) == 0x800080u) return true;
    return false;
  };
  EXPECT_TRUE(Hatched(0, 1)) << "in the ring, above the line";
  EXPECT_FALSE(Hatched(0.05, 0.1)) << "in the small circle";
  EXPECT_FALSE(Hatched(0, -1)) << "below the line";
  EXPECT_FALSE(Hatched(1.7, 1.7)) << "outside the large circle";
}
