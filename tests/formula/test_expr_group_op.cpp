// Large operators: the sign's size from the operand, the limits around it, nesting.
#include "FormulaCanvas.h"
#include "qvExprBrackets.h"
#include "qvExprGroupOp.h"
#include "qvExprRatio.h"
#include "qvExprText.h"

using namespace qv;

namespace {

using TExprGroupOpTest = TFormulaCanvas;

// The sign's height for an operand reaching Up rows above and Dn below the axis.
int ExpectedSH(int Up, int Dn, int TextH) {
  // The sign grows with the operand's larger reach from the axis, and at least with half a text
  // line; above 30 pixels it is cut to 0.7. For example, a reach of 8 gives 18, kept as is, while
  // a reach of 14 gives 31.5, which nearbyint rounds to 32, and then 22.4 rounds to 22.
  const int SH = int(std::nearbyint(2.25 * std::max({Up, -Dn, TextH / 2})));
  return SH > 30 ? int(std::nearbyint(0.7 * SH)) : SH;
}

// The width follows from the height by the sign's aspect and has the same cut above 30: a height
// of 18 at 0.739 gives 13.3, which rounds to 13.
int ExpectedSW(int SH, double Aspect) {
  const int SW = int(std::nearbyint(SH * Aspect));
  return SW > 30 ? int(std::nearbyint(0.7 * SW)) : SW;
}

// {name, product (else sum), tall operand (a fraction), lower limit, upper limit}.
TEST_F(TExprGroupOpTest, SignAndLimitsMeasures) {
  struct TCase {
    const char* Name;
    bool Product, Tall;
    const char* Lower;
    const char* Upper;
  };
  // The cases cover both signs, one or both limits or none, and a fraction operand that reaches
  // above and below the axis.
  const TCase Cases[] = {
      {"sum with limits", false, false, "k=1", "n"},
      {"sum without limits", false, false, nullptr, nullptr},
      {"product of a fraction", true, true, "i=1", "MMMMMMMM"},
      {"product with the lower limit only", true, false, "i", nullptr},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Image.fill(Qt::white);
    TExprPtr Operand = Case.Tall ? TExprPtr(MakeBox<TExprRatio>(MakeBox<TExprVar>("x"), MakeBox<TExprNumber>(2)))
                                 : TExprPtr(MakeBox<TExprVar>("x"));
    TExprPtr Lower = Case.Lower ? MakeBox<TExprSimple>(Case.Lower) : nullptr;
    TExprPtr Upper = Case.Upper ? MakeBox<TExprSimple>(Case.Upper) : nullptr;
    TExprPtr Op = Case.Product ? TExprPtr(MakeBox<TExprProd>(std::move(Operand), std::move(Lower), std::move(Upper)))
                               : TExprPtr(MakeBox<TExprSumma>(std::move(Operand), std::move(Lower), std::move(Upper)));
    Ready(*Op);
    // Op is held through the base pointer, so the cast reaches the sign's own measures. The
    // product and sum boxes are both used as TExprGroupOp.
    auto& Box = static_cast<TExprGroupOp&>(*Op);
    const TExprClass& Son = *Box.Son();
    const int W = LineWY();
    const int SH = ExpectedSH(Son.MidLineUp(), Son.MidLineDn(), TextH());
    const int SW = ExpectedSW(SH, Case.Product ? 0.8561 : 0.739);
    EXPECT_EQ(Box.SymbolHeight(), SH);
    EXPECT_EQ(Box.SymbolWidth(), SW);
    // Twin(1) is the lower limit and Twin(2) the upper one. A missing limit still takes two line
    // widths of height.
    const int Lh = Case.Lower ? Box.Twin(1)->Height() : 2 * W;
    const int Uh = Case.Upper ? Box.Twin(2)->Height() : 2 * W;
    // The sign's column is as wide as the widest of the two limits and the sign.
    const int F = std::max({Case.Lower ? Box.Twin(1)->Width() : 0, Case.Upper ? Box.Twin(2)->Width() : 0, SW});
    EXPECT_EQ(Box.Width(), F + Son.Width() + 5 * W);
    EXPECT_EQ(Box.Height(), Lh + SH + Uh);
    // The axis sits in the sign's middle row, so MidLineUp - MidLineDn + 1 equals Height. For SH
    // 18 that is Uh + 9 above and -Lh - 8 below.
    EXPECT_EQ(Box.MidLineUp(), Uh + SH / 2);
    EXPECT_EQ(Box.MidLineDn(), -Lh - (SH - 1) / 2);

    const int X = 50, Y = 40;
    Box.Draw(X, Y, evTop, ehLeft);
    // The sign is centred in its column on the axis row.
    const int Cx = X + F / 2 + 2 * W, Axis = Y + Box.MidLineUp();
    // This checks for ink in the band one line width tall at the sign's top edge.
    EXPECT_TRUE(HasInk(Cx - SW / 2, Axis - SH / 2, Cx + SW / 2 + 1, Axis - SH / 2 + W));
    // Nothing may be drawn above the box or right of its width.
    EXPECT_FALSE(HasInk(0, 0, 600, Y));
    EXPECT_FALSE(HasInk(X + Box.Width(), 0, 600, 300));
  }
}

// Nested sums have equal signs, and the outer limits make room for the inner ones.
TEST_F(TExprGroupOpTest, NestedOperatorsShareTheSignHeight) {
  struct TCase {
    const char* Name;
    bool InChain;
  };
  for (const TCase& Case : {TCase{"operand", false}, TCase{"in a chain", true}}) {
    SCOPED_TRACE(Case.Name);
    auto Inner = MakeBox<TExprSumma>(MakeBox<TExprRatio>(MakeBox<TExprVar>("x"), MakeBox<TExprVar>("y")),
                                     MakeBox<TExprSimple>("MMMMM"), MakeBox<TExprSimple>("M"));
    // The raw pointer is taken before the move, because ownership passes into Outer.
    const TExprGroupOp* InnerBox = Inner.get();
    TExprPtr Operand = std::move(Inner);
    if (Case.InChain) {
      // In the chain case the inner sum is followed by a plus sign, and both are wrapped in one
      // chain.
      Operand->AddNext(MakeBox<TExprSign>(QChar('+')));
      Operand = MakeBox<TExprChain>(std::move(Operand));
    }
    TExprSumma Outer(std::move(Operand), nullptr, nullptr);
    Ready(Outer);
    EXPECT_EQ(Outer.SymbolHeight(), InnerBox->SymbolHeight());
    if (!Case.InChain) {
      // The outer sum has no limits, yet its height takes the inner limits' heights instead of two
      // line widths each. This is checked only when the inner sum is the direct operand.
      EXPECT_EQ(Outer.Height(), InnerBox->Twin(1)->Height() + Outer.SymbolHeight() + InnerBox->Twin(2)->Height());
    }
  }
}

// Signs of every size put ink at the top and the bottom of their column; from a height of 56
// pixels the sign is drawn as a Bézier outline.
TEST_F(TExprGroupOpTest, SignsOfEverySizeAreDrawn) {
  for (const int Levels : {0, 2, 6}) {
    for (const bool Product : {false, true}) {
      // Levels * 2 + Product gives each run its own value: 0, 1, 4, 5, 12 and 13.
      SCOPED_TRACE(Levels * 2 + Product);
      Image.fill(Qt::white);
      TExprPtr Operand = MakeBox<TExprVar>("x");
      for (int I = 0; I < Levels; ++I)
        Operand = MakeBox<TExprRatio>(std::move(Operand), MakeBox<TExprNumber>(2));
      TExprPtr Op = Product ? TExprPtr(MakeBox<TExprProd>(std::move(Operand), nullptr, nullptr))
                            : TExprPtr(MakeBox<TExprSumma>(std::move(Operand), nullptr, nullptr));
      Ready(*Op);
      const auto& Box = static_cast<const TExprGroupOp&>(*Op);
      const int SH = Box.SymbolHeight(), SW = Box.SymbolWidth(), W = LineWY();
      if (Levels == 6) {
        // Six nested fractions must reach the height of 56 at which the outline drawing is used.
        EXPECT_GE(SH / 2, 28);
      }
      Box.Draw(10, 10, evTop, ehLeft);
      const int Cx = 10 + std::max(0, SW) / 2 + 2 * W, Axis = 10 + Box.MidLineUp();
      const int Left = Cx - SW / 2, Top = Axis - SH / 2;
      // There must be ink in the top two rows and the bottom two rows of the sign's column, and
      // none above it.
      EXPECT_TRUE(HasInk(Left, Top, Left + SW, Top + 2));
      EXPECT_TRUE(HasInk(Left, Top + SH - 2, Left + SW, Top + SH));
      EXPECT_FALSE(HasInk(Left, 0, Left + SW, Top - 1));
    }
  }
}

}  // namespace
