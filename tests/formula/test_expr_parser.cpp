// The formula parser: which boxes each construct becomes, when brackets appear, the two
// variants, malformed and deep input.
#include "FormulaCanvas.h"
#include "FormulaDump.h"
#include "qvExprLexer.h"
#include "qvFormula.h"
#include "qvLimits.h"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using formula_test::Dump;

std::string Parse(const QString& Text, TFormulaVariant Variant = TFormulaVariant::fvGraphPage) {
  TExprPtr Root = BuildFormula(Text, Variant);
  return Root ? Dump(Root.get()).toStdString() : "<none>";
}

struct TCase {
  const char* Input;
  const char* Boxes;
};

void ExpectCases(const std::vector<TCase>& Cases, TFormulaVariant Variant = TFormulaVariant::fvGraphPage) {
  for (const TCase& C : Cases)
    EXPECT_EQ(Parse(QString::fromUtf8(C.Input), Variant), C.Boxes) << C.Input;
}

TEST(FormulaLexer, TokensAndTheirTexts) {
  TQVExprLexer Lexer(QStringLiteral("ab1 12 1.2.3 := =. == = != <> <= >= && || ! & : | ^_ // c\n(* x *)x"));
  const std::vector<std::pair<TTokenID, QString>> Expected = {
      {tkIdent, "ab1"}, {tkInteger, "12"},  {tkFloat, "1.2.3"}, {tkSetDelayed, ":="},
      {tkUnSet, "=."},  {tkEq, "=="},       {tkAssign, "="},    {tkNotEq, "!="},
      {tkNotEq, "<>"},  {tkLessEq, "<="},   {tkGreaterEq, ">="}, {tkAnd, "&&"},
      {tkOr, "||"},     {tkExplamation, "!"}, {tkBad, "&"},     {tkBad, ":"},
      {tkBad, "|"},     {tkPower, "^"},     {tkUnder, "_"},     {tkIdent, "x"},
      {tkEnd, ""}};
  for (const auto& [Token, Text] : Expected) {
    EXPECT_EQ(Lexer.NextToken(), Token) << Text.toStdString();
    EXPECT_EQ(Lexer.TokenStr(), Text);
  }
  EXPECT_EQ(Lexer.SourceLine(), 1);  // the last x is on the second line
}

TEST(FormulaLexer, TextOutsideTheGrammarIsOneToken) {
  TQVExprLexer Lexer(QString::fromUtf8("日本 + \"a b\" x\xCC\x81\xE2\x80\x8By"));
  const std::vector<std::pair<TTokenID, QString>> Expected = {
      {tkBad, QString::fromUtf8("日本")}, {tkPlus, "+"},
      {tkBad, "\"a b\""}, {tkIdent, QString::fromUtf8("x\xCC\x81")},
      {tkBad, QString::fromUtf8("\xE2\x80\x8B")}, {tkIdent, "y"}, {tkEnd, ""}};
  for (const auto& [Token, Text] : Expected) {
    EXPECT_EQ(Lexer.NextToken(), Token) << Text.toStdString();
    EXPECT_EQ(Lexer.TokenStr(), Text);
  }
}

TEST(FormulaLexer, UnterminatedCommentRunsToTheEnd) {
  TQVExprLexer Lexer(QStringLiteral("(* x + 1"));
  EXPECT_EQ(Lexer.NextToken(), tkEnd);
}

TEST(FormulaParser, ArithmeticAndImplicitProducts) {
  ExpectCases({
      {"x/2 y", "frac([v:x _2 v:y] | n:2)"},  // multiplied factors stay in the numerator
      {"a/b/c", "frac(v:a | [v:b _2 v:c])"},
      {"2 x", "[n:2 _2 v:x]"},
      {"x 2", "[v:x _2 '*' n:2]"},
      {"a*b", "[v:a s:× v:b]"},
      {"a - b + c", "[v:a s:− v:b s:+ v:c]"},
      {"-x^2", "[s:− idx(v:x; ; n:2)]"},
      {"x + ", "[v:x s:+]"},  // a missing right operand ends the level
      {"2(x+1)", "[n:2 _2 arg*(v:x s:+ n:1)]"},
      {"(x y)", "arg(v:x _2 v:y)"},
      {"((x))", "v:x"},
  });
}

TEST(FormulaParser, BracketsOnlyWhereNeeded) {
  ExpectCases({
      {"(a+b)^2", "idx(arg*(v:a s:+ v:b); ; n:2)"},
      {"(a b)^2", "idx(arg*(v:a _2 v:b); ; n:2)"},  // a base is forced
      {"x^(a+b)", "idx(v:x; ; arg(v:a s:+ v:b))"},  // a superscript loses them
      {"(a+b)/(c+d)", "frac(arg(v:a s:+ v:b) | arg(v:c s:+ v:d))"},
      {"(x/y)^2", "idx(round(frac(v:x | v:y)); ; n:2)"},
      {"(x^2)^3", "idx(round(idx(v:x; ; n:2)); ; n:3)"},
      {"x_1^2", "idx(v:x; n:1; n:2)"},
      {"n!^2", "idx(base*(v:n '!'); ; n:2)"},
      {"10^-8 + 1", "[idx(n:10; ; [s:− n:8]) s:+ n:1]"},
      {"(a b) > c", "[arg*(v:a _2 v:b) s:> v:c]"},  // relation operands are forced
  });
}

TEST(FormulaParser, FunctionsAndTheirForms) {
  ExpectCases({
      {"Sin[x]^2", "func(idx(fn:sin; ; n:2); v:x)"},  // the power stands on the name
      {"sin[x + 1]", "func(fn:sin; arg*(v:x s:+ n:1))"},  // a sign needs brackets
      {"ArcTan(x)", "func(fn:arctan; v:x)"},
      {"Sqrt[x^2 + 1]", "sqrt([idx(v:x; ; n:2) s:+ n:1])"},
      {"Abs[x - 1]", "bars(v:x s:− n:1)"},
      {"Log[x]", "func(fn:log; v:x)"},
      {"Log[2, x]", "func(idx(fn:log; n:2; ); v:x)"},
      {"f[x, y]", "[v:f '[' v:x , v:y ']']"},
      {"f(x)", "[v:f '(' v:x ')']"},
      {"f[]", "v:f[]"},
      {"g()", "v:g()"},
      {"a[[1]]", "[v:a '[[' n:1 ']' ']']"},
      {"Sin[x", "func(fn:sin; v:x)"},  // a missing "]" ends the call
      {"Pi r^2", "[π _2 idx(v:r; ; n:2)]"},
      {"pI", "π"},
      {"Infinity", "∞"},
      {"{1, 2}", "['{' n:1 , n:2 '}']"},
      {"f[x_] := 1", "[[v:f '[' v:x '_' ']'] ' : = ' n:1]"},
  });
}

TEST(FormulaParser, DerivativesSumsAndProducts) {
  ExpectCases({
      {"D[f, x]", "[frac(v:d | [v:d v:x]) v:f]"},
      {"D[f, {x, 3}]", "[frac(idx(v:d; ; n:3) | [v:d idx(v:x; ; n:3)]) v:f]"},
      {"D[f, {x, n}]", "[frac(v:d | [v:d v:x]) v:f]"},  // an order that is not a number
      {"D[f]", "[v:d v:f]"},
      {"D[x^2 + 1, x]", "[frac(v:d | [v:d v:x]) arg*(idx(v:x; ; n:2) s:+ n:1)]"},
      {"Sum[1/k^2, {k, 1, n}]", "sum(frac(n:1 | idx(v:k; ; n:2)); [v:k s:= n:1]; v:n)"},
      {"Product[a, {i, 0, 9}]", "prod(v:a; [v:i s:= n:0]; n:9)"},
      {"Sum[a, {i}]", "sum(v:a; v:i; )"},
      {"Sum[a]", "sum(v:a; ; )"},
      {"Sum[a, {i, n}, {j, m}]", "sum(sum(v:a; [v:j s:= v:m]; ); [v:i s:= v:n]; )"},
  });
}

TEST(FormulaParser, TheVariantsDifferInTheShortIteratorForm) {
  EXPECT_EQ(Parse("Sum[a, {i, n}]", TFormulaVariant::fvGraphPage), "sum(v:a; [v:i s:= v:n]; )");
  EXPECT_EQ(Parse("Sum[a, {i, n}]", TFormulaVariant::fvDataForm), "sum(v:a; [v:i s:= n:1]; v:n)");
  EXPECT_EQ(Parse("Sum[a, {i, 1, n}]", TFormulaVariant::fvDataForm),
            Parse("Sum[a, {i, 1, n}]", TFormulaVariant::fvGraphPage));
}

TEST(FormulaParser, RelationsAssignmentsAndStatements) {
  ExpectCases({
      {"a > b >= c", "[v:a s:> v:b s:≥ v:c]"},
      {"a > b < c", "[v:a s:> v:b]"},  // only the first family chains
      {"a < b <= c", "[v:a s:< v:b s:≤ v:c]"},
      {"a == b != c", "[v:a ' == ' v:b s:≠ v:c]"},
      {"y = 2 x", "[v:y s:= n:2 _2 v:x]"},
      {"f := 1", "[v:f ' : = ' n:1]"},
      {"x =.", "[v:x '=.']"},
      {"a && b || c", "[v:a ' && ' v:b ' || ' v:c]"},
      {"x; y", "[v:x ' ; ' v:y]"},
      {"(* note *) x", "v:x"},
      {"x // note", "v:x"},
  });
}

TEST(FormulaParser, MalformedInputStillShowsSomething) {
  ExpectCases({
      {"", "<none>"},
      {"   ", "<none>"},
      {"(* only a comment", "<none>"},
      {"*x", "['?' s:× v:x]"},
      {"(x", "v:x"},
      {")", "')'"},
      {"1.2.3", "'1.2.3'"},
      {"x^", "idx(v:x; ; '?')"},
      {"#", "'#'"},
      {"x = ", "[v:x s:= '?']"},
  });
}

// Powers group to the right, as the kernel computes them (2^3^2 is 512), and no character of
// the input is lost: text the grammar does not know is shown as written.
TEST(FormulaParser, PowersGroupRightAndUnknownTextShowsAsWritten) {
  ExpectCases({
      {"2^3^2", "idx(n:2; ; idx(n:3; ; n:2))"},
      {"x^2^2^2", "idx(v:x; ; idx(n:2; ; idx(n:2; ; n:2)))"},
      {"x^-y^2", "idx(v:x; ; [s:− idx(v:y; ; n:2)])"},
      {"(x^2)^3", "idx(round(idx(v:x; ; n:2)); ; n:3)"},  // brackets still group to the left
      {"x_1^2^3", "idx(v:x; n:1; idx(n:2; ; n:3))"},
      {"日本語 + 1", "['日本語' s:+ n:1]"},
      {"x\xE2\x80\x8By", "[v:x _2 '\xE2\x80\x8B' _2 v:y]"},  // a zero-width space
      {"\"a b c\"", "'\"a b c\"'"},
      {"\"a b", "'\"a b'"},  // unclosed: to the end of the line
      {"e\xCC\x81 + 1", "[v:e\xCC\x81 s:+ n:1]"},  // e and a combining acute accent
      {"2\xCC\x81", "'2\xCC\x81'"},
      {"café x", "[v:café _2 v:x]"},
      {"x & y", "[v:x _2 '&' _2 v:y]"},
      {"𝑥 + 1", "['𝑥' s:+ n:1]"},  // outside the BMP
  });
}

// Deep input must end in a picture: plain text when the nesting is too deep to follow.
TEST(FormulaParser, DeepInputBecomesPlainText) {
  const QString Parens = QString(3000, '(') + "x" + QString(3000, ')');
  const QString Powers = "x" + QString("^x").repeated(3000);
  const QString Minus = QString("- ").repeated(3000) + "x";
  const QString Roots = QString("Sqrt[").repeated(1000) + "x";
  const QString Long = QString("x+").repeated(limits::kMaxFormulaChars);  // past the limit
  for (const QString& Input : {Parens, Powers, Minus, Roots, Long}) {
    TExprPtr Root = BuildFormula(Input, TFormulaVariant::fvGraphPage);
    const auto* Text = dynamic_cast<const TExprSimple*>(Root.get());
    ASSERT_TRUE(Text) << Input.left(20).toStdString();
    // The start of the input, cut off.
    EXPECT_EQ(Text->S, Input.simplified().left(limits::kMaxPlainFormulaChars) + QChar(u'\u2026'));
  }
  // A short input that is too deep shows whole.
  const QString Short = QString(70, '(') + "x";
  TExprPtr Root = BuildFormula(Short, TFormulaVariant::fvGraphPage);
  EXPECT_EQ(Dump(Root.get()).toStdString(), "'" + Short.toStdString() + "'");
}

class FormulaParserCanvas : public TFormulaCanvas {};

// A long chain is built, measured, drawn and destroyed without recursion along it.
TEST_F(FormulaParserCanvas, LongChainsMeasureAndDraw) {
  QString Polynomial = "1";
  for (int I = 1; I < 600; ++I) Polynomial += QString(" + %1 x^%2").arg(I).arg(I);
  ASSERT_LT(Polynomial.size(), limits::kMaxFormulaChars);
  TExprPtr Root = BuildFormula(Polynomial, TFormulaVariant::fvGraphPage);
  ASSERT_TRUE(Root);
  Ready(*Root);
  EXPECT_GT(Root->Width(), 600 * 40);
  Root->Draw(0, 0, evTop, ehLeft);
  EXPECT_TRUE(HasInk(0, 0, 100, Root->Height()));
}

// Every prefix of an input, as typed into the live preview, gives a formula that measures.
TEST_F(FormulaParserCanvas, EveryPrefixWhileTyping) {
  const QString Inputs[] = {
      "Sum[Sqrt[k]/(k^2 + 1), {k, 1, n}] + D[Sin[x]^2, {x, 2}] - Log[2, Abs[x]]",
      "f[x_] := If[x > 0 && x <= 1, x!, {a[[1]], -x}] (* c *) // d",
  };
  for (const QString& Input : Inputs)
    for (int N = 1; N <= Input.size(); ++N) {
      TExprPtr Root = BuildFormula(Input.left(N), TFormulaVariant::fvDataForm);
      if (!Root) continue;  // "(*" alone is an empty comment
      Ready(*Root);
      EXPECT_GT(Root->Width(), 0) << Input.left(N).toStdString();
      EXPECT_GT(Root->Height(), 0) << Input.left(N).toStdString();
      Root->Draw(0, 0, evTop, ehLeft);
    }
}

// The parser's tree has the size of the same tree built by hand.
TEST_F(FormulaParserCanvas, SizesEqualTheHandBuiltTree) {
  TExprPtr Parsed = BuildFormula("x/2 y", TFormulaVariant::fvGraphPage);
  TExprPtr Numerator = MakeBox<TExprVar>("x");
  Numerator->AddNext(MakeBox<TExprSpace>(2));
  Numerator->AddNext(MakeBox<TExprVar>("y"));
  TExprPtr Built = MakeBox<TExprRatio>(MakeBox<TExprChain>(std::move(Numerator)), MakeBox<TExprNumber>(2.0));
  Ready(*Parsed);
  Ready(*Built);
  EXPECT_EQ(Parsed->Width(), Built->Width());
  EXPECT_EQ(Parsed->Height(), Built->Height());
  EXPECT_EQ(Parsed->MidLineUp(), Built->MidLineUp());
  // "2 x": the number, a space of two line widths and the italic x.
  TExprPtr Product = BuildFormula("2 x", TFormulaVariant::fvGraphPage);
  Ready(*Product);
  TExprNumber Two(2.0);
  TExprVar X("x");
  Ready(Two);
  Ready(X);
  EXPECT_EQ(Product->Width(), Two.Width() + 2 * Product->WX() + X.Width());
}

TEST(FormulaPicture, SizeScalesWithResolutionAndPaintsInItsColour) {
  QFont Font("Liberation Serif");
  Font.setPointSize(13);
  const TFormulaPicture Picture("x^2 + 1", TFormulaVariant::fvGraphPage, Font, Qt::blue);
  const QSize At96 = Picture.Size(96), At192 = Picture.Size(192);
  EXPECT_GT(At96.width(), 0);
  EXPECT_NEAR(At192.width(), 2 * At96.width(), 4);
  EXPECT_NEAR(At192.height(), 2 * At96.height(), 4);

  QImage Image(At96 + QSize(20, 20), QImage::Format_RGB32);
  Image.setDotsPerMeterX(3780);
  Image.setDotsPerMeterY(3780);
  Image.fill(Qt::white);
  QPainter Painter(&Image);
  Picture.Paint(Painter, QPoint(10, 10));
  Painter.end();
  int Blue = 0, Outside = 0;
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X) {
      const QRgb P = Image.pixel(X, Y);
      if (P == qRgb(255, 255, 255)) continue;
      if (qBlue(P) > qRed(P) + 50) ++Blue;
      if (!QRect(QPoint(10, 10), At96).contains(X, Y)) ++Outside;
    }
  EXPECT_GT(Blue, 20);
  EXPECT_EQ(Outside, 0);

  const TFormulaPicture Empty("(* nothing *)", TFormulaVariant::fvGraphPage, Font);
  EXPECT_TRUE(Empty.IsEmpty());
  EXPECT_EQ(Empty.Size(), QSize(0, 0));
}

}  // namespace
