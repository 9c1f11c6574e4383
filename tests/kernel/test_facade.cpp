// The kernel facade: printed forms, the number format, values, definitions and the symbols
// the graph side uses.
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "KernelTest.h"

namespace qv::test {
namespace {

class FacadeTest : public KernelTest {};

TEST(NumberFormat, ShortestTextWithFifteenDigits) {
  struct TCase { double Value; const char* Text; };
  const TCase Cases[] = {
      {0.5, "0.5"}, {2.0, "2"}, {0.0001, "0.0001"}, {0.00001, "1E-5"}, {0.000012, "1.2E-5"},
      {std::sqrt(2.0), "1.4142135623731"}, {1.0 / 3, "0.333333333333333"}, {1e20, "1E20"},
      {0, "0"}, {-0.0, "0"}, {-2.5, "-2.5"}, {123456789012345.0, "123456789012345"},
      {999999999999999.9, "1E15"}, {1e15, "1E15"}, {1.5e15, "1.5E15"}, {-1e-20, "-1E-20"},
      {12345678901.0, "12345678901"}, {0.1 + 0.2, "0.3"}, {2.9999999999999996, "3"},
      {1.7976931348623157e308, "1.79769313486232E308"}, {5e-324, "4.94065645841247E-324"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
  };
  for (const TCase& C : Cases) EXPECT_EQ(FormatReal(C.Value), C.Text) << C.Value;
}

TEST(FormatMessageTest, FillsPlaceholdersInOrder) {
  EXPECT_EQ(FormatMessage("%sが%d引数で呼ばれました.%sの引数は%d個です", {"Sin", 2, "Sin", 1}),
            "Sinが2引数で呼ばれました.Sinの引数は1個です");
  EXPECT_EQ(FormatMessage("%s and %s", {"one"}), "one and ");
  EXPECT_EQ(FormatMessage("100%% %d", {5}), "100% 5");
}

TEST_F(FacadeTest, PrintedForms) {
  Check({
      {"1 + 2", "3"},
      {"x - y", "x-y"},
      {"{1, 2, 3}", "{1 , 2 , 3}"},
      {"f[a, b]", "f[a , b]"},
      {"f[x] := x^2", "Null"},
      {"2^0.5", "1.4142135623731"},
      {"1/0", "!Power が 無限大の結果を出しました"},
      {"a/b", "a / b"},
      {"-x", "-x"},
      {"2 (a + b)", "2 (a + b)"},
      {"Power[x, -1]", "x^-1"},
      {"x^(a + b)", "x^(a + b)"},
      {"(a + b)^2", "(a + b)^2"},
      {"Hold[(a + b)!]", "Hold[(a + b)!]"},
      {"Hold[n!]", "Hold[n!]"},
      {"a == b", "a == b"},
      {"a <> b", "a <> b"},
      {"p && q || r", "p && q || r"},
      {"-(a + b)", "-(a + b)"},
      {"x - 2 y", "x-2 y"},
      {"Hold[a = 1]", "Hold[a=1]"},
      {"Hold[g[x] := x + 1]", "Hold[g[x]:=x + 1]"},
      {"Hold[x =.]", "Hold[x =.]"},
      {"Hold[Plus[]]", "Hold[Plus[]]"},
      {"Hold[f[]]", "Hold[f[]]"},
      {"Hold[Power[x]]", "Hold[Power[x]]"},
      {"Hold[Function[x, x^2][3]]", "Hold[(Function[x , x^2])[ 3 ]]"},
      {"Hold[1; 2]", "Hold[CompoundExprs[1 , 2]]"},
      {"a = 5", "5"},
      {"a + b", "5 + b"},
  });
}

TEST_F(FacadeTest, PrintedUnsetAndDelayedDefinitionsReadBack) {
  // Printed forms of assignments inside bodies must parse back to the same assignment.
  for (const char* Input : {"Hold[x =.]", "Hold[g[x] := x + 1]", "Hold[a = b]"}) {
    std::string Printed = Out(Input);
    EXPECT_EQ(Out(Printed), Printed) << Input;
    EXPECT_EQ(Tree(Printed), Tree(Input)) << Input;
  }
}

// A negative factor after the first printed bare ("x -y", "1 -Sin[x]") read back as a
// subtraction; each printed form below must read back to the value of its input.
TEST_F(FacadeTest, NegativeLaterFactorsPrintInBracketsAndReadBack) {
  const std::vector<TRow> Rows = {
      {"x (-y)", "x (-y)"},
      {"D[Cos[x], x]", "1 (-Sin[x])"},
      {"D[-x^3, x]", "3 x^2 (-1)"},
      {"D[x Cos[x], x]", "Cos[x] + 1 (-Sin[x]) x"},
      {"x (-3)", "x (-3)"},
      {"x (-2.5) y", "x (-2.5) y"},
      {"-x (-y)", "-x (-y)"},
      {"Sin[x] (-Cos[x]) (-y)", "Sin[x] (-Cos[x]) (-y)"},
      {"x (-3) / y", "x (-3) / y"},
      {"x / y (-2)", "x / y (-2)"},
      // forms that already read back stay as they were
      {"-3 x", "-3 x"},
      {"-x / y", "-x / y"},
      {"x / (-y)", "x / (-y)"},
      {"x - 2 y", "x-2 y"},
      {"x (-y - 1)", "x (-y-1)"},
      {"2 (-x)^3", "2 (-x)^3"},
      {"--x", "--x"},
  };
  Check(Rows);
  std::mt19937 Random(12);
  std::uniform_real_distribution<double> Uniform(-3, 3);
  for (int Sample = 0; Sample < 20; ++Sample) {
    double X = Uniform(Random);
    K.OutputForm("y = " + FormatRealParseable(Uniform(Random)));
    for (const TRow& R : Rows) {
      double Original = At(Prepared(R.Input), X);
      EXPECT_NEAR(At(Prepared(R.Expected), X), Original, 1e-12 * std::fabs(Original))
          << R.Input << " printed " << R.Expected << " at x = " << X << ", " << Out("y");
    }
  }
  K.OutputForm("y =.");
}

// A negative number as the base of a power keeps its brackets, and the printed form has the
// value of the original wherever the power is real.
TEST_F(FacadeTest, NegativeBasesPrintInBrackets) {
  const std::vector<TRow> Rows = {
      {"(-2)^n", "(-2)^n"}, {"(-1)^n", "(-1)^n"}, {"(-2.5)^n x", "(-2.5)^n x"},
      // unchanged
      {"x^-1", "x^-1"}, {"2^n", "2^n"}, {"(-x)^2", "(-x)^2"}, {"-x^2", "-x^2"},
  };
  Check(Rows);
  for (int N = 1; N <= 4; ++N) {
    K.OutputForm("n = " + std::to_string(N));
    K.OutputForm("x = 3");
    for (const TRow& R : Rows) EXPECT_EQ(K.GetValue(R.Expected), K.GetValue(R.Input)) << R.Input << " n = " << N;
  }
  K.OutputForm("n =.");
  K.OutputForm("x =.");
}

TEST_F(FacadeTest, DefinitionsListing) {
  K.OutputForm("a = 5");
  K.OutputForm("f[x] := x^2 + 1");
  K.OutputForm("b := a + 1");
  K.OutputForm("g[u, v] := u v");
  K.OutputForm("h = 2");
  K.OutputForm("h[t] := t");
  std::vector<std::string> Lines;
  K.GetUserDefinedStrings(&Lines);
  EXPECT_EQ(Lines, (std::vector<std::string>{"a = 5", "b = a + 1", "f[x] := x^2 + 1",
                                              "g[u, v] := u v", "h = 2", "h[t] := t"}));
  K.GetUserDefinedStrings(nullptr);  // nothing happens
}

TEST_F(FacadeTest, EmptyInputAndValues) {
  EXPECT_EQ(Out(""), "!式が必要です");
  EXPECT_EQ(Value("2 Pi"), 6.283185307179586);
  EXPECT_EQ(Value("E"), std::exp(1.0));
}

TEST_F(FacadeTest, ValueErrors) {
  EXPECT_EQ(std::string(ErrorOfValue("x")), "x は値を持ちません");
  EXPECT_EQ(std::string(ErrorOfValue("Sin")), "Sin は実数値を持ちません");
  EXPECT_EQ(std::string(ErrorOfValue("{1, 2}")), "Listは実数でありません");
}

TEST_F(FacadeTest, EvaluateStringsReplaysInOrder) {
  std::vector<std::string> Defs{"a = 1", "b = a + 1"};
  EXPECT_TRUE(K.EvaluateStrings(&Defs));
  EXPECT_EQ(Out("a"), "1");
  EXPECT_EQ(Out("b"), "2");
  EXPECT_FALSE(K.EvaluateStrings(nullptr));
  std::vector<std::string> Bad{"c = 3", "1 +", "w = 4"};
  EXPECT_THROW(K.EvaluateStrings(&Bad), EQuvexError);
  EXPECT_EQ(Out("c"), "3");
  EXPECT_EQ(Out("w"), "w");
}

TEST_F(FacadeTest, ReinitialisingStartsFromAnEmptyContext) {
  K.OutputForm("a = 5");
  K.InitializeParser();
  EXPECT_EQ(Out("a"), "a");
  std::vector<std::string> Lines;
  K.GetUserDefinedStrings(&Lines);
  EXPECT_TRUE(Lines.empty());
  // The plot variables are the parser's own symbols; the iterator, animation and slider
  // symbols are owned apart from the registry.
  EXPECT_EQ(K.XVar(), K.Parser()->GetSymbol("x"));
  EXPECT_EQ(K.VVar(), K.Parser()->GetSymbol("v"));
  EXPECT_NE(K.Iter1(), K.XVar());
  EXPECT_EQ(K.Iter1()->Name(), "x");
  EXPECT_TRUE(K.Iter1()->HasAttribute(atProtected));
  EXPECT_TRUE(K.AnimationVar()->HasAttribute(atProtected));
  // One slider symbol per slider a graph may have, and not one more.
  EXPECT_EQ(K.GetSliderVar(limits::kMaxSliders - 1)->Name(), "SliderVar" + std::to_string(limits::kMaxSliders - 1));
  EXPECT_THROW(K.GetSliderVar(limits::kMaxSliders), EQuvexError);
  EXPECT_THROW(K.GetSliderVar(-1), EQuvexError);
}

TEST_F(FacadeTest, NodeCountAfterInitialisation) {
  // Built-ins (with their shared constants and the values of Pi and E) and the seven plot
  // variables, but not the owned iterator, animation and slider symbols.
  // Two second names (Set, Ln) share instances; Pi and E each add a value.
  EXPECT_EQ(K.NodesCount(), K.Parser()->BuiltinTable().Count() - 2 + 2 + 7);
}

TEST_F(FacadeTest, ReplaceSymbolKeepsFunctionParametersApart) {
  TQuvexParser& P = *K.Parser();
  TSymbol* X = K.XVar();
  auto Replaced = [&](const char* Input, TNode* Value) {
    return K.ReplaceSymbol(P.BuildExprTree(Input), X, Value)->FullForm();
  };
  TSymbol* Y = P.GetSymbol("y");
  EXPECT_EQ(Replaced("x + Sin[x]", Y), "Plus[y, Sin[y]]");
  EXPECT_EQ(Replaced("Function[y, x + y]", Y), "Function[y$, Plus[y, y$]]");
  EXPECT_EQ(Replaced("Function[x, x + 1]", Y), "Function[x, Plus[x, 1]]");
  EXPECT_EQ(Replaced("Function[z, z + 1]", Y), "Function[z, Plus[z, 1]]");
  EXPECT_EQ(Replaced("Function[{y, z}, x + y + z]", Y), "Function[List[y$, z$], Plus[y, y$, z$]]");
  EXPECT_EQ(Replaced("Function[{x, z}, x + z]", Y), "Function[List[x, z], Plus[x, z]]");
  // Replacement is by identity: the iterator symbol named "x" is a different symbol.
  TNode* Tree = K.ReplaceSymbol(P.BuildExprTree("x^2"), X, K.Iter1());
  EXPECT_EQ(ArgsOf(Tree)->FElem, K.Iter1());
  EXPECT_EQ(K.ReplaceSymbol(Tree, X, Y)->FullForm(), "Power[x, 2]");
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// Each stored definition replays on its own: a refused one gives the kernel's message and
// leaves the definitions before it in place.
TEST_F(FacadeTest, ReplayingADefinitionReportsARefusal) {
  EXPECT_EQ(K.ReplayDefinition("f[x] := x^2"), "");
  const std::string Message = K.ReplayDefinition("g[x := 1");
  EXPECT_FALSE(Message.empty());
  try {
    K.OutputForm("g[x := 1");
    ADD_FAILURE() << "accepted";
  } catch (const EQuvexError& E) {
    EXPECT_EQ(Message, E.what());
  }
  EXPECT_EQ(Out("f[3]"), "9");
}

TEST_F(FacadeTest, SavedDefinitionsReplayToTheSameDefinitions) {
  const char* Inputs[] = {
      "a = -1/w",  "b := a + 1", "c = 10.0^20", "dd = 1/3 10.0^-7", "e2 = Exp[1000]",
      "f[x] := x^2 + 1", "g[u, v] := If[u < v, -u, v/2]", "h = {1, -2.5, {x - y}}",
      "k = x (-3)", "m = Hold[p := q; r =.]", "n = -Exp[1000]", "p = x (-1.5 10^20)",
      "r = Sin[x] (-Cos[x]) (-2.5)", "s[u] := u (-Sin[u])",
  };
  for (const char* In : Inputs) K.OutputForm(In);
  std::vector<std::string> Display, Saved;
  K.GetUserDefinedStrings(&Display);
  K.GetSavedDefinitionStrings(&Saved);
  // The defined list shows a delayed value like an immediate one; the saved form keeps ":=".
  EXPECT_NE(std::find(Display.begin(), Display.end(), "b = a + 1"), Display.end());
  EXPECT_NE(std::find(Saved.begin(), Saved.end(), "b := a + 1"), Saved.end());

  // Replaying the saved strings into a fresh context gives the same listing and values.
  const char* Names[] = {"c", "dd", "e2", "f[2]", "g[1, 2]", "g[2, 1]", "h", "k", "m", "n", "p", "r", "s[2]",
                         "w = 4", "a", "b"};
  std::vector<std::string> Printed;
  for (const char* Name : Names) Printed.push_back(Out(Name));
  K.OutputForm("w =.");
  K.InitializeParser();
  ASSERT_TRUE(K.EvaluateStrings(&Saved));
  // A quotient by the shared -1 has no readable form: it is saved in functional form.
  EXPECT_NE(std::find(Saved.begin(), Saved.end(), "a = Times[-1, Power[w, -1]]"), Saved.end());
  // A negative later factor reads back in its brackets: the readable form is saved.
  for (const char* Readable : {"k = x (-3)", "p = x (-1.5*10^20)", "s[u] := u (-Sin[u])"})
    EXPECT_NE(std::find(Saved.begin(), Saved.end(), Readable), Saved.end()) << Readable;
  std::vector<std::string> Replayed;
  for (const char* Name : Names) Replayed.push_back(Out(Name));
  EXPECT_EQ(Replayed, Printed);
}

}  // namespace
}  // namespace qv::test
