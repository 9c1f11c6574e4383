// Text boxes: sizes and attach points from the font's own measures, numbers, and ink.
#include "FormulaCanvas.h"
#include "qvExprChain.h"
#include "qvExprText.h"

using namespace qv;

namespace {

using TExprTextTest = TFormulaCanvas;

TEST_F(TExprTextTest, SizesFollowTheFontMeasures) {
  struct TCase {
    const char* Name;
    TExprPtr Box;
    int Width, Height;
  };
  // The widths of the sign and the space are counted in LineWY units.
  const int WX = LineWY();
  const TCase Cases[] = {
      {"upright text", MakeBox<TExprSimple>("sin"), InkW("sin"), TextH()},
      {"italic text", MakeBox<TExprVar>("f"), InkW("f", true), TextH()},
      {"function name", MakeBox<TExprFuncName>("log"), InkW("log"), TextH()},
      {"character", MakeBox<TExprExtSymbol>(QChar(0x03C0)), InkW(QString(QChar(0x03C0))), TextH()},
      {"sign", MakeBox<TExprSign>(QChar('+')), 4 * WX + InkW("+"), TextH()},
      {"comma", MakeBox<TExprComma>(), InkW(","), TextH()},
      {"space", MakeBox<TExprSpace>(3), 3 * WX, 0},
      {"plain number", MakeBox<TExprNumber>(12.5), InkW("12.5"), TextH()},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Ready(*Case.Box);
    EXPECT_EQ(Case.Box->Width(), Case.Width);
    EXPECT_EQ(Case.Box->Height(), Case.Height);
    // The default vertical split of a box around its axis row.
    EXPECT_EQ(Case.Box->MidLineUp(), Case.Height / 2);
    // For a height of 17 this gives 8 above and -8 below. A space, with height 0, gets 0 on both
    // sides, since (0 - 1) / 2 truncates to 0.
    EXPECT_EQ(Case.Box->MidLineDn(), -((Case.Height - 1) / 2));
    // Every kind of box in the cases puts its superscript half a text line up.
    EXPECT_EQ(Case.Box->PowerYPos(), TextH() / 2);
  }
}

// Italic corrections: {text, superscript shift k, subscript shift m}, both in design units.
TEST_F(TExprTextTest, ItalicAttachPointsClearTheSlant) {
  struct TCase {
    const char* Text;
    double K, M;
  };
  const TCase Cases[] = {{"d", 2, 3}, {"f", 2, 3}, {"r", 1, 3}, {"R", 0, 1.5},
                         {"W", 0, 6}, {"x", 0, 1}, {"y", 0, 3}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    TExprVar Box(Case.Text);
    Ready(Box);
    // The shifts are in units of TextH / 27.6; at a text height of 17 one unit is about 0.62
    // pixels.
    const double U = TextH() / 27.6;
    EXPECT_EQ(Box.PowerXPos(), Box.Width() + R(Case.K * U));
    EXPECT_EQ(Box.IndexXPos(), Box.Width() - R(Case.M * U));
    // Every letter in the cases has its subscript anchored two rows above half a text line from
    // the bottom.
    EXPECT_EQ(Box.IndexYPos(), Box.Height() - TextH() / 2 - 2);
  }
}

TEST_F(TExprTextTest, PartialSignTakesItsSuperscriptFurtherRight) {
  TExprExtSymbol Box(QChar(0x2202));
  Ready(Box);
  // The partial sign moves its superscript two units past its width, like the italic d and f
  // above.
  EXPECT_EQ(Box.PowerXPos(), Box.Width() + R(2 * TextH() / 27.6));
}

// Number texts: {value, exponent form asked, mantissa, exponent}.
TEST(TExprNumberText, MantissaAndExponent) {
  struct TCase {
    double Value;
    bool ExpVal;
    const char* SM;
    const char* SE;
  };
  // Plain notation holds down to 0.0001 and up to fifteen digits. From 1e15 and at 1e-5 the number
  // splits into a mantissa and an exponent. Asking for the exponent form gives exponent "0" even
  // for 3.
  const TCase Cases[] = {
      {12.5, false, "12.5", ""},         {-3, false, "-3", ""},
      {1e20, false, "1", "20"},          {2.5e20, false, "2.5", "20"},
      {0.0001, false, "0.0001", ""},     {0.00001, false, "1", "-5"},
      {123456789012345, false, "123456789012345", ""},
      {1e15, false, "1", "15"},          {3, true, "3", "0"},
      {-1.25e-7, false, "-1.25", "-7"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Value);
    TExprNumber Box(Case.Value, Case.ExpVal);
    EXPECT_EQ(Box.SM, Case.SM);
    EXPECT_EQ(Box.SE, Case.SE);
  }
}

TEST_F(TExprTextTest, NumberWithExponentRaisesTheExponent) {
  struct TCase {
    double Value;
    QString Line;
  };
  // A mantissa of 1 is dropped and leaves just "10". Any other mantissa is written before a
  // multiplication sign and "10".
  const TCase Cases[] = {{1e20, "10"}, {2.5e20, QString("2.5") + QChar(0x00D7) + "10"}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Value);
    TExprNumber Box(Case.Value);
    Ready(Box);
    const int H = TextH();
    // The width is the base line at full size plus the exponent "20" at 0.7 of the size.
    EXPECT_EQ(Box.Width(), R(Metrics().horizontalAdvance(Case.Line)) +
                               R(Metrics(false, 0.7).horizontalAdvance("20")));
    EXPECT_EQ(Box.Height(), R(1.2 * H));
    // The box is 0.2 H taller than a plain line, and all of the extra rows lie above the axis to
    // make room for the raised exponent.
    EXPECT_EQ(Box.MidLineUp(), R(0.2 * H) + H / 2);
    EXPECT_EQ(Box.MidLineDn(), -((H - 1) / 2));
  }
}

// A chain stacks its boxes on a common axis: rows above from the tallest top, rows below from
// the deepest bottom.
TEST_F(TExprTextTest, ChainCentresItsBoxesOnOneAxis) {
  TExprChain Chain(MakeBox<TExprSimple>("a"));
  Chain.BuildUpChain(MakeBox<TExprNumber>(1e20));
  Chain.BuildUpChain(MakeBox<TExprSpace>(2));
  Ready(Chain);
  const TExprClass& Text = *Chain.Son();
  const TExprClass& Number = *Text.Next();
  // The space has height 0, so only the text and the number set how far the chain reaches above
  // and below the axis.
  const int A = std::max(Text.MidLineUp(), Number.MidLineUp()) + 1;
  const int B = std::max(Text.Height() - Text.MidLineUp(), Number.Height() - Number.MidLineUp()) - 1;
  EXPECT_EQ(Chain.Width(), Text.Width() + Number.Width() + 2 * LineWY());
  EXPECT_EQ(Chain.Height(), A + B);
  EXPECT_EQ(Chain.MidLineUp(), A - 1);
  EXPECT_EQ(Chain.MidLineDn(), -B);
}

TEST_F(TExprTextTest, DrawPutsInkInsideTheBoxInItsColour) {
  TExprChain Chain(MakeBox<TExprVar>("x"));
  Chain.BuildUpChain(MakeBox<TExprSign>(QChar('+')));
  Chain.BuildUpChain(MakeBox<TExprNumber>(1));
  Ready(Chain);
  // The colour is set after measuring, which shows that it does not change the sizes.
  Chain.SetColor(Qt::blue);
  Chain.Draw(50, 40, evTop, ehLeft);
  EXPECT_TRUE(HasInk(50, 40, 50 + Chain.Width(), 40 + Chain.Height()));
  EXPECT_FALSE(HasInk(0, 0, 600, 40));
  EXPECT_FALSE(HasInk(0, 40 + Chain.Height(), 600, 300));
  // The darkest pixel is blue.
  int Darkest = 255 * 3;
  QRgb Colour = 0;
  for (int Y = 40; Y < 40 + Chain.Height(); ++Y)
    for (int X = 50; X < 50 + Chain.Width(); ++X) {
      const QRgb P = Image.pixel(X, Y);
      // The comma operator updates both the darkest sum and its pixel inside the single if.
      if (qRed(P) + qGreen(P) + qBlue(P) < Darkest) Darkest = qRed(P) + qGreen(P) + qBlue(P), Colour = P;
    }
  EXPECT_EQ(qBlue(Colour), 255);
  EXPECT_LT(qRed(Colour), 60);
}

// Alignment: (X, Y) names the top, axis or bottom row and the left edge, centre or right edge.
TEST_F(TExprTextTest, DrawAlignsTheGivenPoint) {
  struct TCase {
    TExprVertAlign Vert;
    TExprHorAlign Hor;
  };
  const TCase Cases[] = {{evTop, ehLeft}, {evCenter, ehCenter}, {evBottom, ehRight}};
  for (const TCase& Case : Cases) {
    Image.fill(Qt::white);
    TExprSimple Box("MW");
    Ready(Box);
    const int X = 300, Y = 150;
    Box.Draw(X, Y, Case.Vert, Case.Hor);
    // The right and bottom alignments treat X and Y as the last column and row. For a width of 40
    // at X 300, the box covers columns 261 to 300.
    const int Left = Case.Hor == ehLeft ? X : Case.Hor == ehCenter ? X - Box.Width() / 2 : X + 1 - Box.Width();
    const int Top = Case.Vert == evTop ? Y : Case.Vert == evCenter ? Y - Box.MidLineUp() : Y + 1 - Box.Height();
    EXPECT_TRUE(HasInk(Left, Top, Left + Box.Width(), Top + Box.Height()));
    EXPECT_FALSE(HasInk(0, 0, 600, Top));
    EXPECT_FALSE(HasInk(0, 0, Left, 300));
    EXPECT_FALSE(HasInk(Left + Box.Width(), 0, 600, 300));
  }
}

}  // namespace
