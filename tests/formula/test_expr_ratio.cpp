// Fractions and roots: sizes, axis rows and where the bar and the sign put ink.
#include "FormulaCanvas.h"
#include "qvExprRatio.h"
#include "qvExprText.h"

using namespace qv;

namespace {

using TExprRatioTest = TFormulaCanvas;

// Fractions: {numerator, denominator}; the box is 8 WX wider than the wider part.
TEST_F(TExprRatioTest, FractionMeasuresAndBar) {
  struct TCase {
    const char* Over;
    const char* Under;
  };
  const TCase Cases[] = {{"MMM", "x"}, {"x", "MMM"}, {"ab", "ab"}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Over) + "/" + Case.Under);
    Image.fill(Qt::white);
    TExprRatio Box(MakeBox<TExprSimple>(Case.Over), MakeBox<TExprSimple>(Case.Under));
    Ready(Box);
    const int W = LineWY(), H = TextH();
    const int Widest = std::max(InkW(Case.Over), InkW(Case.Under));
    EXPECT_EQ(Box.Width(), Widest + 8 * W);
    EXPECT_EQ(Box.Height(), 2 * H + 3 * W);
    EXPECT_EQ(Box.MidLineUp(), H + W + W / 2);
    EXPECT_EQ(Box.MidLineDn(), -(H + W + W / 2));

    const int X = 40, Y = 30;
    Box.Draw(X, Y, evTop, ehLeft);
    const int Axis = Y + Box.MidLineUp();
    // The bar: from 3 WX inside the left edge to 3 WX - 1 inside the right edge.
    for (int Col = X + 3 * W; Col <= X + Box.Width() - 3 * W; ++Col)
      EXPECT_EQ(Image.pixel(Col, Axis), qRgb(0, 0, 0)) << Col;
    EXPECT_EQ(Image.pixel(X + 3 * W - 1, Axis), qRgb(255, 255, 255));
    EXPECT_EQ(Image.pixel(X + Box.Width() - 3 * W + 1, Axis), qRgb(255, 255, 255));
    // Both parts have ink, on their own sides of the bar.
    EXPECT_TRUE(HasInk(X, Y, X + Box.Width(), Axis - W / 2));
    EXPECT_TRUE(HasInk(X, Axis + W / 2 + 1, X + Box.Width(), Y + Box.Height()));
  }
}

// Roots: {radicand, index or null}.
TEST_F(TExprRatioTest, RootMeasuresWithAndWithoutIndex) {
  struct TCase {
    const char* Son;
    const char* Index;
  };
  const TCase Cases[] = {{"x", nullptr}, {"MMM", nullptr}, {"x", "3"}, {"x", "MMMM"}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Son) + " " + (Case.Index ? Case.Index : "-"));
    Image.fill(Qt::white);
    TExprRoot Box(MakeBox<TExprSimple>(Case.Son),
                  Case.Index ? MakeBox<TExprSimple>(Case.Index) : nullptr);
    Ready(Box);
    const int W = LineWY(), H = TextH();
    int ShiftX = 0, ShiftY = 0;
    if (Case.Index) {
      const QFontMetricsF Small = Metrics(false, 0.7);
      const int IW = R(Small.horizontalAdvance(Case.Index)) +
                     std::max(0, -R(Small.leftBearing(QChar(Case.Index[0])))) +
                     std::max(0, -R(Small.rightBearing(QChar(Case.Index[std::strlen(Case.Index) - 1]))));
      ShiftX = std::max(0, IW - 5 * W);
      ShiftY = std::max(0, R(Small.height()) - 4 * W);
      EXPECT_EQ(Box.Daughter()->Font().pixelSize(), R(0.7 * PixelSize));
    }
    EXPECT_EQ(Box.Width(), InkW(Case.Son) + 8 * W + R((H + W) / 2.0) + ShiftX);
    EXPECT_EQ(Box.Height(), H + 3 * W + ShiftY);
    const int SonUp = H / 2;
    EXPECT_EQ(Box.MidLineUp(), ShiftY > 0 ? SonUp + ShiftY + 4 * W - W : SonUp + 3 * W);
    EXPECT_EQ(Box.MidLineDn(), -((H - 1) / 2));

    const int X = 40, Y = 30;
    Box.Draw(X, Y, evTop, ehLeft);
    // The bar over the radicand, WY rows from the top, and nothing above the box.
    EXPECT_EQ(Image.pixel(X + Box.Width() - 3 * W, Y + W + ShiftY), qRgb(0, 0, 0));
    EXPECT_FALSE(HasInk(0, 0, 600, Y));
    EXPECT_FALSE(HasInk(X + Box.Width(), 0, 600, 300));
  }
}

// At the displays' size (13 points, 17 pixels) the rule is one pixel thick, and the radical's bar,
// one rule thick between corners at pixel coordinates, must still cover its row: the whole
// bar from the top of the up stroke to the end tick, and the end tick down to its foot.
TEST_F(TExprRatioTest, RootBarShowsWhenTheRuleIsOnePixel) {
  TExprRoot Box(MakeBox<TExprSimple>("x+y"), nullptr);
  QFont Font("Liberation Serif");
  Font.setPixelSize(17);
  Box.SetFont(Font);
  Box.SetCanvas(&Painter);
  ASSERT_EQ(Box.WY(), 1);
  const int X = 40, Y = 30, Wx = Box.WX(), Wy = Box.WY();
  Box.Draw(X, Y, evTop, ehLeft);
  const int Right = X + Box.Width();  // R of the sign
  const int BarStart = Right - 3 * Wx - Box.Son()->Width();
  for (int Col = BarStart; Col <= Right - Wx - 1; ++Col)
    EXPECT_EQ(Image.pixel(Col, Y + Wy), qRgb(0, 0, 0)) << Col;
  for (int Row = Y + Wy; Row <= Y + 4 * Wy - 1; ++Row)
    EXPECT_EQ(Image.pixel(Right - Wx - 1, Row), qRgb(0, 0, 0)) << Row;
  EXPECT_FALSE(HasInk(0, 0, 600, Y));
  EXPECT_FALSE(HasInk(Right, 0, 600, 300));
}

}  // namespace
