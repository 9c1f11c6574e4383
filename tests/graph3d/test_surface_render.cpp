// Pictures of grid surfaces drawn by the scene renderer without any display: what a user sees,
// checked by regions and colour counts, not by exact pixels.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <map>

#include "BGLGridSurfaceSeries.h"
#include "ScenePictureTest.h"
#include "SurfaceTestSupport.h"

namespace qv {
namespace {

using SurfaceRenderTest = test::ScenePictureTest;

bool IsBackground(QRgb P) { return qRed(P) > 245 && qGreen(P) > 245 && qBlue(P) > 245; }

TEST_F(SurfaceRenderTest, SaddleShowsTheColourMap) {
  auto& S = Graph.AddNewSeries<TBGLSurfaceSeries>();
  S.SetWireFrame(false);
  TValueSource Saddle([](double U, double V) { return U * U - V * V; });
  S.Fill(Saddle);
  const QImage Image = Render();
  // The corners show the background.
  for (const QPoint& Corner : {QPoint(2, 2), QPoint(Width - 3, 2), QPoint(2, Height - 3),
                               QPoint(Width - 3, Height - 3)})
    EXPECT_TRUE(IsBackground(Image.pixel(Corner))) << Corner.x() << ", " << Corner.y();
  // The middle holds saturated colours of several hues (jet: blue at the bottom of the
  // saddle, red at its top), each in a noticeable share of the region.
  std::map<int, int> Hues;  // 30° sectors
  int Pixels = 0;
  for (int Y = Height / 4; Y < 3 * Height / 4; ++Y) {
    for (int X = Width / 4; X < 3 * Width / 4; ++X) {
      const QColor C = QColor::fromRgb(Image.pixel(X, Y));
      ++Pixels;
      if (C.hsvSaturationF() > 0.5 && C.valueF() > 0.3) ++Hues[C.hsvHue() / 30];
    }
  }
  int Sectors = 0;
  for (const auto& [Sector, Count] : Hues) Sectors += Count > Pixels / 100;
  EXPECT_GE(Sectors, 3);
}

TEST_F(SurfaceRenderTest, LitSphereIsRound) {
  auto& S = Graph.AddNewSeries<TBGLSphericalSurfaceSeries>();
  S.SetPaintMode(TBGLGraphPaintMode::gpmIlluminate);
  S.SetWireFrame(false);
  S.SetNumXValues(48);
  S.SetNumYValues(48);
  S.SetUMinMax(0, float(2 * std::numbers::pi));
  S.SetVMinMax(0, float(std::numbers::pi));
  TValueSource Unit([](double, double) { return 1.0; });
  S.Fill(Unit);
  // Only the sphere, in a box as deep as it is wide (its three ranges are equal).
  Graph.SetBoxed(false);
  Graph.SetAutoBoxRatio(true);
  for (int Axis = 0; Axis < 3; ++Axis) Graph.Axis(Axis).SetVisible(false);
  const QImage Image = Render();
  int Left = Width, Right = -1, Top = Height, Bottom = -1, Area = 0;
  for (int Y = 0; Y < Height; ++Y) {
    for (int X = 0; X < Width; ++X) {
      if (IsBackground(Image.pixel(X, Y))) continue;
      ++Area;
      Left = std::min(Left, X), Right = std::max(Right, X);
      Top = std::min(Top, Y), Bottom = std::max(Bottom, Y);
    }
  }
  ASSERT_GT(Area, 1000);
  const double W = Right - Left + 1, H = Bottom - Top + 1;
  EXPECT_NEAR(W / H, 1, 0.15);
  // A disc fills π/4 of its bounding square: no holes, no dents, nothing beside it.
  EXPECT_NEAR(Area / (W * H), std::numbers::pi / 4, 0.08);
}

// The camera at (6, −4.8, 4) looks at the side of a sphere that faces the red light, shining
// from (1, −1, 0): the middle of a lit sphere is red, drawn as strips or, with a node without
// point, as separate triangles.
TEST_F(SurfaceRenderTest, LitSpheresShowTheSideTheirNormalsPointTo) {
  TValueSource Whole([](double, double) { return 1.0; });
  TValueSource Holed([](double U, double V) { return U < 0.1 && V > 3 ? NAN : 1.0; });
  Graph.SetAutoBoxRatio(true);  // round, not squashed into the flat box
  for (TValueSource* Source : {&Whole, &Holed}) {
    auto& S = Graph.AddNewSeries<TBGLSphericalSurfaceSeries>();
    S.SetPaintMode(TBGLGraphPaintMode::gpmIlluminate);
    S.SetWireFrame(false);
    S.SetUMinMax(0, float(2 * std::numbers::pi));
    S.SetVMinMax(0, float(std::numbers::pi));
    S.Fill(*Source);
    const QColor Centre = QColor::fromRgb(Render().pixel(Width / 2, Height / 2));
    EXPECT_GT(Centre.red(), Centre.blue() + 80) << Centre.name().toStdString();
    Graph.RemoveSeries(S);
  }
}

}  // namespace
}  // namespace qv
