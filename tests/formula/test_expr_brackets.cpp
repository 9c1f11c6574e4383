// Brackets, sub- and superscripts and functions: when brackets show, and the measures.
#include "FormulaCanvas.h"
#include "qvExprBrackets.h"
#include "qvExprIndex.h"
#include "qvExprText.h"

#include <functional>

using namespace qv;

namespace {

using TExprBracketsTest = TFormulaCanvas;

// Appends B after A and returns A as the head of the chain; nested calls build longer chains.
TExprPtr Chain2(TExprPtr A, TExprPtr B) {
  A->AddNext(std::move(B));
  return A;
}

// {name, the tree (reporting its bracketed box), whether the brackets show}.
TEST_F(TExprBracketsTest, WhenBracketsShow) {
  struct TCase {
    const char* Name;
    std::function<TExprPtr(TExprBracketed*&)> Make;
    bool Shown;
  };
  // Remembers the bracketed box in Out and passes it on.
  auto Keep = [](auto Box, TExprBracketed*& Out) {
    Out = Box.get();
    return Box;
  };
  const TCase Cases[] = {
      {"round", [&](TExprBracketed*& B) -> TExprPtr { return Keep(MakeBox<TExprRound>(MakeBox<TExprVar>("x")), B); }, true},
      {"argument alone", [&](TExprBracketed*& B) -> TExprPtr { return Keep(MakeBox<TExprArgument>(MakeBox<TExprVar>("x")), B); }, false},
      {"argument with +", [&](TExprBracketed*& B) -> TExprPtr {
         return Keep(MakeBox<TExprArgument>(Chain2(MakeBox<TExprVar>("x"), Chain2(MakeBox<TExprSign>(QChar('+')), MakeBox<TExprNumber>(1)))), B);
       }, true},
      {"argument with comma", [&](TExprBracketed*& B) -> TExprPtr {
         return Keep(MakeBox<TExprArgument>(Chain2(MakeBox<TExprVar>("x"), Chain2(MakeBox<TExprComma>(), MakeBox<TExprVar>("y")))), B);
       }, true},
      {"forced argument", [&](TExprBracketed*& B) -> TExprPtr {
         auto Arg = MakeBox<TExprArgument>(MakeBox<TExprVar>("x"));
         // SetBrackets forces brackets onto a single box that would otherwise hide them.
         Arg->SetBrackets();
         return Keep(std::move(Arg), B);
       }, true},
      {"sin x", [&](TExprBracketed*& B) -> TExprPtr {
         // A named function such as sin takes a bare one-box argument without brackets, while f in
         // the next case needs them.
         return MakeBox<TExprFunc>("sin", Keep(MakeBox<TExprArgument>(MakeBox<TExprVar>("x")), B));
       }, false},
      {"f(x)", [&](TExprBracketed*& B) -> TExprPtr {
         return MakeBox<TExprFunc>("f", Keep(MakeBox<TExprArgument>(MakeBox<TExprVar>("x")), B));
       }, true},
      {"sin² x", [&](TExprBracketed*& B) -> TExprPtr {
         // sin² x: the name carries a superscript, yet the brackets stay hidden. In f₁ below, a
         // subscript on a variable makes them show.
         auto Name = MakeBox<TExprIndex>(MakeBox<TExprFuncName>("sin"), nullptr, MakeBox<TExprNumber>(2));
         return MakeBox<TExprCommonFunc>(std::move(Name), Keep(MakeBox<TExprArgument>(MakeBox<TExprVar>("x")), B));
       }, false},
      {"f₁(x)", [&](TExprBracketed*& B) -> TExprPtr {
         auto Name = MakeBox<TExprIndex>(MakeBox<TExprVar>("f"), MakeBox<TExprNumber>(1), nullptr);
         return MakeBox<TExprCommonFunc>(std::move(Name), Keep(MakeBox<TExprArgument>(MakeBox<TExprVar>("x")), B));
       }, true},
      {"base of one box", [&](TExprBracketed*& B) -> TExprPtr { return Keep(MakeBox<TExprBase>(MakeBox<TExprVar>("x")), B); }, false},
      {"base of two boxes", [&](TExprBracketed*& B) -> TExprPtr {
         return Keep(MakeBox<TExprBase>(Chain2(MakeBox<TExprNumber>(2), MakeBox<TExprVar>("x"))), B);
       }, true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TExprBracketed* Box = nullptr;
    TExprPtr Tree = Case.Make(Box);
    // Ready is called on the root, yet the inner box is measured below, so font and canvas must
    // reach it through the tree.
    Ready(*Tree);
    EXPECT_EQ(Box->ShowBrackets(), Case.Shown);
    // Width adds up along the son chain, while the midline and height take the maximum, because
    // the boxes sit side by side on one line.
    int ChainW = 0, ChainUp = 0, ChainH = 0;
    for (const TExprClass* B = Box->Son(); B; B = B->Next()) {
      ChainW += B->Width();
      ChainUp = std::max(ChainUp, B->MidLineUp());
      ChainH = std::max(ChainH, B->Height());  // the boxes here share one height
    }
    const int W = LineWY();
    if (Case.Shown) {
      const int H = ChainH + 2 * W;
      EXPECT_EQ(Box->Height(), H);
      // Each side is R(H × 0.191192) + 2W. For example, H = 30 and W = 1 give R(5.736) + 2 = 8 per
      // side, so the width grows by 16.
      EXPECT_EQ(Box->Width(), ChainW + 2 * (R(H * 0.191192) + 2 * W));
      // The height grows by W above and below, so the midline rises by W.
      EXPECT_EQ(Box->MidLineUp(), ChainUp + W);
    } else {
      EXPECT_EQ(Box->Height(), ChainH);
      EXPECT_EQ(Box->Width(), ChainW);
      EXPECT_EQ(Box->MidLineUp(), ChainUp);
    }
  }
}

// Bracket kinds: {left, right, width of one side in WX (0: the round rule)}; every kind puts
// ink in its own column and nowhere outside the box.
TEST_F(TExprBracketsTest, BracketKindsWidthsAndInk) {
  struct TCase {
    TExprBracket Kind;
    int SideWX;
  };
  // Square, figure and module sides are fixed multiples of WX, while round sides scale with the
  // height.
  const TCase Cases[] = {{ebRound, 0}, {ebSquare, 5}, {ebFigure, 7}, {ebModule, 3}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(int(Case.Kind));
    Image.fill(Qt::white);
    TExprBracketed Box(MakeBox<TExprVar>("x"), Case.Kind, Case.Kind);
    Ready(Box);
    const int W = LineWY();
    const int SonH = Box.Son()->Height();
    // Figure brackets add one pixel when SonH + W is odd. For example, SonH 23 with W 1 gives 24,
    // which is even, so none is added; SonH 22 gives 23 and adds one.
    const int Extra = Case.Kind == ebFigure && (SonH + W) % 2 ? 1 : 0;
    EXPECT_EQ(Box.Height(), SonH + 2 * W + Extra);
    // The extra pixel goes below the son, so MidLineDn drops by W + Extra while the top grows only
    // by W.
    EXPECT_EQ(Box.MidLineDn(), Box.Son()->MidLineDn() - W - Extra);
    const int Side = Case.SideWX ? Case.SideWX * W : R(Box.Height() * 0.191192) + 2 * W;
    EXPECT_EQ(Box.Width(), Box.Son()->Width() + 2 * Side);
    const int X = 100, Y = 50;
    Box.Draw(X, Y, evTop, ehLeft);
    // Ink must fall within each side's column and never left of, right of or below the box.
    EXPECT_TRUE(HasInk(X, Y, X + Side, Y + Box.Height()));
    EXPECT_TRUE(HasInk(X + Box.Width() - Side, Y, X + Box.Width(), Y + Box.Height()));
    EXPECT_FALSE(HasInk(0, 0, X, 300));
    EXPECT_FALSE(HasInk(X + Box.Width(), 0, 600, 300));
    EXPECT_FALSE(HasInk(0, Y + Box.Height(), 600, 300));
  }
}

// Sub- and superscripts: {base, lower, upper}; the twins take the small font and hang at the
// base's attach points.
TEST_F(TExprBracketsTest, IndexMeasures) {
  struct TCase {
    const char* Base;
    const char* Lower;
    const char* Upper;
  };
  const TCase Cases[] = {{"x", nullptr, "2"}, {"x", "i", nullptr}, {"f", "MM", "MMMM"}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Base);
    TExprIndex Box(MakeBox<TExprVar>(Case.Base), Case.Lower ? MakeBox<TExprSimple>(Case.Lower) : nullptr,
                   Case.Upper ? MakeBox<TExprSimple>(Case.Upper) : nullptr);
    Ready(Box);
    const TExprClass& Son = *Box.Son();
    // The twins use the font scaled by 0.7, and SmallH is its rounded line height.
    const int SmallH = R(Metrics(false, 0.7).height());
    const int LW = Case.Lower ? Box.Twin(1)->Width() : 0, UW = Case.Upper ? Box.Twin(2)->Width() : 0;
    // Rise is how far an upper index reaches above the base: SmallH beyond PowerYPos, never
    // negative. Drop is the same for a lower index below the base.
    const int Rise = Case.Upper ? std::max(0, SmallH - Son.PowerYPos()) : 0;
    const int Drop = Case.Lower ? std::max(0, SmallH + Son.IndexYPos() - Son.Height()) : 0;
    if (Case.Upper) {
      EXPECT_EQ(Box.Twin(2)->Height(), SmallH);
    }
    // The width is the widest of the base and each index placed at its attach X.
    EXPECT_EQ(Box.Width(), std::max({Son.Width(), Case.Lower ? Son.IndexXPos() + LW : 0,
                                     Case.Upper ? Son.PowerXPos() + UW : 0}));
    EXPECT_EQ(Box.Height(), Son.Height() + Rise + Drop);
    EXPECT_EQ(Box.MidLineUp(), Son.MidLineUp() + Rise);
    EXPECT_EQ(Box.MidLineDn(), Son.MidLineDn() - Drop);
  }
}

TEST_F(TExprBracketsTest, FunctionPutsItsArgumentThreeLinesRight) {
  TExprFunc Box("sin", MakeBox<TExprArgument>(MakeBox<TExprVar>("x")));
  Ready(Box);
  // The expected width is sin at its upright ink width plus x at its italic ink width, with a gap
  // of three rule widths between them.
  EXPECT_EQ(Box.Width(), InkW("sin") + InkW("x", true) + 3 * LineWY());
  EXPECT_EQ(Box.Height(), Box.MidLineUp() - Box.MidLineDn() + 1);
  EXPECT_EQ(Box.FTType(), 1);
}

// Shape flags: {name, box, flags}.
TEST_F(TExprBracketsTest, ShapeFlags) {
  struct TCase {
    const char* Name;
    TExprPtr Box;
    int Flags;
  };
  TCase Cases[] = {
      {"text", MakeBox<TExprVar>("x"), 3},
      {"number", MakeBox<TExprNumber>(2), 2},
      {"negative number", MakeBox<TExprNumber>(-2), 6},
      {"plus", MakeBox<TExprSign>(QChar('+')), 0},
      {"minus", MakeBox<TExprSign>(QChar(0x2212)), 4},
      {"round brackets", MakeBox<TExprRound>(MakeBox<TExprVar>("x")), 27},
      {"square brackets", MakeBox<TExprBracketed>(MakeBox<TExprVar>("x"), ebSquare, ebSquare), 19},
      {"hidden brackets", MakeBox<TExprBase>(MakeBox<TExprNumber>(-2)), 6},
      {"power of a number", MakeBox<TExprIndex>(MakeBox<TExprNumber>(2), nullptr, MakeBox<TExprVar>("n")), 2},
      {"power of text", MakeBox<TExprIndex>(MakeBox<TExprVar>("x"), nullptr, MakeBox<TExprVar>("n")), 3},
      {"function", MakeBox<TExprFunc>("sin", MakeBox<TExprArgument>(MakeBox<TExprVar>("x"))), 1},
      {"function of brackets", MakeBox<TExprFunc>("f", MakeBox<TExprRound>(MakeBox<TExprVar>("x"))), 3},
      {"chain: minus first, number last", Chain2(MakeBox<TExprSign>(QChar(0x2212)), MakeBox<TExprNumber>(2)), 4 | 2},
  };
  // The chain case is wrapped after the array is built, moving the two-box chain from its
  // initializer into a TExprChain.
  Cases[12].Box = MakeBox<TExprChain>(std::move(Cases[12].Box));
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(Case.Box->FTType(), Case.Flags);
  }
}

// Editing a tree after it was measured: the measures follow.
TEST_F(TExprBracketsTest, EditsRemeasure) {
  TExprRound Box(MakeBox<TExprVar>("x"));
  Ready(Box);
  const int Bracketed = Box.Width();
  Box.RemoveBrackets();
  EXPECT_EQ(Box.Width(), InkW("x", true));
  EXPECT_LT(Box.Width(), Bracketed);

  TExprFunc Func("sin", MakeBox<TExprArgument>(MakeBox<TExprVar>("x")));
  Ready(Func);
  const int Plain = Func.Width();
  // Forcing brackets on the argument through the function widens the function, so the parent
  // remeasures when a child changes.
  static_cast<TExprArgument*>(Func.Daughter())->SetBrackets();
  EXPECT_GT(Func.Width(), Plain);
  TExprPtr Argument = Func.CutOffDaughter();
  // The cut argument is detached from its parent, and the function then measures as the name plus
  // the three-line gap.
  EXPECT_EQ(Argument->Parent(), nullptr);
  EXPECT_EQ(Func.Width(), InkW("sin") + 3 * LineWY());

  TExprChain Row(MakeBox<TExprVar>("x"));
  Ready(Row);
  Row.BuildUpChain(MakeBox<TExprVar>("y"));
  // A box added after Ready picks up the chain's font.
  EXPECT_EQ(Row.Son()->Next()->Font().pixelSize(), PixelSize);
  EXPECT_EQ(Row.Width(), InkW("x", true) + InkW("y", true));
}

}  // namespace
