// Pictures of an isosurface drawn by the scene renderer without any display: a lit sphere is
// a round, shaded disc, and its wires darken it.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <numbers>

#include "BGLIsoSurfaceSeries.h"
#include "IsoTestSupport.h"
#include "ScenePictureTest.h"

namespace qv::test {
namespace {

bool IsBackground(QRgb P) { return qRed(P) > 245 && qGreen(P) > 245 && qBlue(P) > 245; }

// Only the surface: no box, no axes, the box as deep as it is wide.
class IsoRenderTest : public test::ScenePictureTest {
 protected:
  IsoRenderTest() {
    HideFrame();
    Graph.SetAutoBoxRatio(true);
  }
  TBGLIsoSurfaceSeries& AddSphere(bool Wires) {
    auto& S = Graph.AddNewSeries<TBGLIsoSurfaceSeries>();
    S.SetPaintMode(TBGLGraphPaintMode::gpmIlluminate);
    S.SetXMin(-1.5f), S.SetXMax(1.5f), S.SetYMin(-1.5f), S.SetYMax(1.5f), S.SetZMin(-1.5f), S.SetZMax(1.5f);
    S.SetWireFrame(Wires);
    S.SetWireZEvery(4);
    TFieldSource Sphere(SphereField);
    S.Fill(Sphere);
    return S;
  }
};

TEST_F(IsoRenderTest, LitSphereIsARoundShadedDisc) {
  AddSphere(false);
  const QImage Image = Render();
  int Left = Width, Right = -1, Top = Height, Bottom = -1, Area = 0;
  int Darkest = 255, Brightest = 0;
  for (int Y = 0; Y < Height; ++Y)
    for (int X = 0; X < Width; ++X) {
      const QRgb P = Image.pixel(X, Y);
      if (IsBackground(P)) continue;
      ++Area;
      Left = std::min(Left, X), Right = std::max(Right, X);
      Top = std::min(Top, Y), Bottom = std::max(Bottom, Y);
      const int Value = QColor::fromRgb(P).value();
      Darkest = std::min(Darkest, Value), Brightest = std::max(Brightest, Value);
    }
  ASSERT_GT(Area, 1000);
  const double W = Right - Left + 1, H = Bottom - Top + 1;
  EXPECT_NEAR(W / H, 1, 0.15);
  // A disc fills π/4 of its bounding square: closed, no holes, no dents.
  EXPECT_NEAR(Area / (W * H), std::numbers::pi / 4, 0.08);
  // Lit by normals: bright towards the lights, darker towards the rim.
  EXPECT_GT(Brightest - Darkest, 60);
}

TEST_F(IsoRenderTest, WiresShowOnTheSurface) {
  auto Dark = [](const QImage& Image) {
    int Count = 0;
    for (int Y = 0; Y < Height; ++Y)
      for (int X = 0; X < Width; ++X) Count += QColor::fromRgb(Image.pixel(X, Y)).value() < 40;
    return Count;
  };
  auto& S = AddSphere(false);
  const int Plain = Dark(Render());
  S.SetWireFrame(true);
  EXPECT_GT(Dark(Render()), Plain + 200);
}

}  // namespace
}  // namespace qv::test
