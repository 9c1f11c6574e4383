// Pictures of a space curve and a vector field drawn by the scene renderer without any
// display: what a user sees, checked by colours and regions, not by exact pixels.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <set>

#include "BGLLineSeries.h"
#include "BGLVector3DSeries.h"
#include "CurveTestSupport.h"
#include "ScenePictureTest.h"

namespace qv {
namespace {

class CurveRenderTest : public test::ScenePictureTest {
 protected:
  CurveRenderTest() { HideFrame(); }
  // Saturated pixels by hue sector of 30°, and their bounding box.
  struct TColours {
    std::set<int> Sectors;
    int Count = 0, Left = Width, Right = -1, Top = Height, Bottom = -1;
  };
  static TColours Colours(const QImage& Image) {
    TColours C;
    for (int Y = 0; Y < Height; ++Y)
      for (int X = 0; X < Width; ++X) {
        const QColor P = QColor::fromRgb(Image.pixel(X, Y));
        if (P.hsvSaturationF() < 0.5 || P.valueF() < 0.3) continue;
        ++C.Count;
        C.Sectors.insert(P.hsvHue() / 30);
        C.Left = std::min(C.Left, X), C.Right = std::max(C.Right, X);
        C.Top = std::min(C.Top, Y), C.Bottom = std::max(C.Bottom, Y);
      }
    return C;
  }
};

// A helix coloured by height (jet): a tall band of several hues, drawn in lines 3 pixels wide.
TEST_F(CurveRenderTest, HelixRisesThroughTheColourMap) {
  auto& S = Graph.AddNewSeries<TBGLLineSeries>();
  S.SetPaintMode(TBGLGraphPaintMode::gpmColorMap);
  TFunctionCurve Helix([](double T) { return TGLVector{float(std::cos(T)), float(std::sin(T)), float(T / 5)}; });
  S.Fill(Helix);
  const TColours C = Colours(Render());
  EXPECT_GE(C.Sectors.size(), 4u);
  EXPECT_GT(C.Bottom - C.Top, Height / 4);
  EXPECT_GT(C.Right - C.Left, Width / 4);
  // A curve, not a filled region.
  EXPECT_LT(C.Count, (C.Right - C.Left) * (C.Bottom - C.Top) / 3);
}

// A rotating field in five layers: arrows of every layer's colour spread over the picture.
TEST_F(CurveRenderTest, RotatingFieldShowsItsLayers) {
  auto& S = Graph.AddNewSeries<TBGLVector3DSeries>();
  S.SetPaintMode(TBGLGraphPaintMode::gpmColorMap);
  Graph.SetAutoBoxRatio(true);
  TFunctionField Field([](const TGLVector& P) { return TGLVector{-P.Y, P.X, 0}; });
  S.Fill(Field);
  const TColours C = Colours(Render());
  EXPECT_GE(C.Sectors.size(), 3u);
  EXPECT_GT(C.Count, 2000);
  EXPECT_GT(C.Right - C.Left, Width / 3);
  EXPECT_GT(C.Bottom - C.Top, Height / 3);
}

}  // namespace
}  // namespace qv
