// The base box: chains, colours through the parent chain, line measures and deep trees.
#include "FormulaCanvas.h"
#include "qvExprChain.h"
#include "qvExprText.h"
#include "qvExprBrackets.h"
#include "qvExprGroupOp.h"
#include "qvExprRatio.h"

#include <functional>

using namespace qv;

namespace {

using TExprClassTest = TFormulaCanvas;

TEST_F(TExprClassTest, LineMeasuresComeFromTheFont) {
  TExprSimple Box("x");
  Ready(Box);
  EXPECT_EQ(Box.WY(), LineWY());
  EXPECT_EQ(Box.WX(), LineWY());  // square pixels
  EXPECT_DOUBLE_EQ(Box.RWX(), TextH() / 27.6);
  EXPECT_DOUBLE_EQ(Box.RWY(), Box.RWX());
}

TEST_F(TExprClassTest, ChainBoxesTakeTheFontAndCanvasOfTheHead) {
  TExprSimple Head("a");
  Ready(Head);
  Head.AddNext(MakeBox<TExprSimple>("b"));
  Head.AddNext(MakeBox<TExprSimple>("c"));
  int Count = 0;
  for (TExprClass* B = &Head; B; B = B->Next(), ++Count) {
    EXPECT_EQ(B->Canvas(), &Painter);
    EXPECT_EQ(B->Font().pixelSize(), PixelSize);
  }
  EXPECT_EQ(Count, 3);
  TExprPtr Rest = Head.Next()->CutOff();
  ASSERT_TRUE(Rest);
  EXPECT_EQ(static_cast<TExprSimple*>(Rest.get())->S, "c");
  EXPECT_EQ(Head.Next()->Next(), nullptr);
}

// Colours: {colour of the outer chain, own colour of the inner box, colour the inner box
// draws in}; an invalid colour stands for "none".
TEST_F(TExprClassTest, ChildrenInheritTheColourUnlessTheyHaveTheirOwn) {
  struct TCase {
    QColor Outer, Inner, Expected;
  };
  const TCase Cases[] = {{QColor(), QColor(), Qt::black},
                         {Qt::blue, QColor(), Qt::blue},
                         {Qt::blue, Qt::red, Qt::red},
                         {QColor(), Qt::red, Qt::red}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Outer.name().toStdString() + " " + Case.Inner.name().toStdString());
    // Two levels of chains between the root and the text.
    auto Leaf = MakeBox<TExprSimple>("y");
    Leaf->SetColor(Case.Inner);
    TExprSimple* LeafBox = Leaf.get();
    TExprChain Root(MakeBox<TExprChain>(MakeBox<TExprChain>(std::move(Leaf))));
    Root.SetColor(Case.Outer);
    EXPECT_EQ(LeafBox->Color(), Case.Expected);
  }
}

TEST_F(TExprClassTest, SetColorColoursTheRestOfTheChain) {
  TExprSimple Head("a");
  Head.AddNext(MakeBox<TExprSimple>("b"));
  Head.SetColor(Qt::green);
  EXPECT_EQ(Head.Next()->Color(), QColor(Qt::green));
}

// Long chains and deep nests are released without recursion; the normal stack would not hold
// a recursive release of either.
TEST_F(TExprClassTest, LongChainIsDestroyedWithoutRecursion) {
  auto Head = MakeBox<TExprSimple>("x");
  TExprClass* Last = Head.get();
  for (int I = 0; I < 100000; ++I) {
    Last->SetNext(MakeBox<TExprSpace>(1));
    Last = Last->Next();
  }
  EXPECT_EQ(NestingDepth(*Head), 1);
  Head.reset();
}

TEST_F(TExprClassTest, DeepNestIsMeasuredForDepthAndDestroyedWithoutRecursion) {
  TExprPtr Box = MakeBox<TExprSimple>("x");
  for (int I = 0; I < 100000; ++I) Box = MakeBox<TExprChain>(std::move(Box));
  EXPECT_EQ(NestingDepth(*Box), 100001);
  EXPECT_GT(NestingDepth(*Box), FormulaNestingLimit);
  Box.reset();
}

// Nests of {depth} chains around a text: past the limit the builder's text shows instead.
TEST_F(TExprClassTest, TooDeepTreesShowAsPlainText) {
  for (const int Depth : {1, 10, FormulaNestingLimit, FormulaNestingLimit + 1, 100000}) {
    SCOPED_TRACE(Depth);
    TExprPtr Box = MakeBox<TExprSimple>("x");
    for (int I = 1; I < Depth; ++I) Box = MakeBox<TExprChain>(std::move(Box));
    const TExprClass* Built = Box.get();
    TExprPtr Shown = PlainTextIfTooDeep(std::move(Box), "((x))");
    if (Depth <= FormulaNestingLimit) {
      EXPECT_EQ(Shown.get(), Built);
      Ready(*Shown);
      EXPECT_EQ(Shown->Width(), InkW("x", false));
      Shown->Draw(10, 10, evTop, ehLeft);
      EXPECT_TRUE(HasInk(10, 10, 10 + Shown->Width(), 10 + Shown->Height()));
    } else {
      const auto* Plain = dynamic_cast<const TExprSimple*>(Shown.get());
      ASSERT_NE(Plain, nullptr);
      EXPECT_EQ(Plain->S, "((x))");
    }
  }
}

// Nests at the limit are measured and drawn on the normal stack, and their measures stay far
// inside 32 bits: {name, levels repeated from the inside out}.
TEST_F(TExprClassTest, NestsAtTheLimitAreMeasuredAndDrawn) {
  using TWrap = std::function<TExprPtr(TExprPtr)>;
  const TWrap Ratio = [](TExprPtr B) { return MakeBox<TExprRatio>(std::move(B), MakeBox<TExprNumber>(2)); };
  const TWrap Root = [](TExprPtr B) { return MakeBox<TExprRoot>(std::move(B)); };
  const TWrap Power = [](TExprPtr B) { return MakeBox<TExprIndex>(std::move(B), nullptr, MakeBox<TExprNumber>(2)); };
  const TWrap Round = [](TExprPtr B) { return MakeBox<TExprRound>(std::move(B)); };
  const TWrap Sin = [](TExprPtr B) { return MakeBox<TExprFunc>("sin", MakeBox<TExprArgument>(std::move(B))); };
  const TWrap Sum = [](TExprPtr B) { return MakeBox<TExprSumma>(std::move(B), nullptr, nullptr); };
  struct TCase {
    const char* Name;
    std::vector<TWrap> Levels;
  };
  const TCase Cases[] = {{"every kind", {Ratio, Root, Power, Round, Sin, Sum}},
                         {"sums over fractions, the fastest growth", {Ratio, Sum}}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TExprPtr Box = MakeBox<TExprVar>("x");
    for (size_t Level = 0; NestingDepth(*Box) < FormulaNestingLimit; ++Level)
      Box = Case.Levels[Level % Case.Levels.size()](std::move(Box));
    EXPECT_EQ(NestingDepth(*Box), FormulaNestingLimit);
    Ready(*Box);
    EXPECT_GT(Box->Width(), 0);
    EXPECT_LT(Box->Width(), 1 << 28);
    EXPECT_GT(Box->Height(), 0);
    EXPECT_LT(Box->Height(), 1 << 28);
    EXPECT_GT(Box->MidLineUp(), 0);
    EXPECT_LT(Box->MidLineDn(), 0);
    Box->Draw(0, 0, evTop, ehLeft);
  }
}

}  // namespace
