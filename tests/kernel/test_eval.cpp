// The evaluation protocol: definitions, user functions, hold attributes, With, Function,
// substitution, threading and the recursion limit.
#include "KernelTest.h"

namespace qv::test {
namespace {

// A fresh kernel context for each test: every test below starts with no definitions.
class EvalTest : public KernelTest {};

// Rows share one context, so their order matters. f[1, 2] binds only the first parameter and gives
// 1. f[] stays unevaluated. Endless recursion stops with a message at 257 calls. The delayed a :=
// b + 1 is read only after b = 2, giving 3. Unset on a name never defined reports it missing, and
// unsetting f needs the same parameter list as its definition.
TEST_F(EvalTest, DefinitionsAndUserFunctions) {
  Check({
      {"f[x] := x^2", "Null"},
      {"f[3]", "9"},
      {"f[a + 1]", "(a + 1)^2"},
      {"f[1, 2]", "1"},
      {"f[]", "f[]"},
      {"g[n] := g[n - 1]", "Null"},
      {"g[1]", "!g が 257回呼ばれました。再帰が深すぎます。"},
      {"a = 5", "5"},
      {"a := b + 1", "Null"},
      {"b = 2", "2"},
      {"a", "3"},
      {"Sin = 3", "!Sinには代入できません"},
      {"f[2] = 3", "!式には代入できません"},
      {"3 = 4", "!3には代入できません"},
      {"Pi = 3", "!Piには代入できません"},
      {"With[{y = 2}, y + 1]", "3"},
      {"Function[x, x + 1][2]", "3"},
      {"Function[{x, y}, x + y][1, 2]", "3"},
      {"Hold[1 + 2]", "Hold[1 + 2]"},
      {"{p, q} = {1, 2}", "{1 , 2}"},
      {"p + q", "3"},
      {"{1, 2} + {3, 4, 5}", "!リストの長さが一致しません。"},
      {"{1, 2} + {3, 4}", "{4 , 6}"},
      {"2 {1, 2}", "{2 , 4}"},
      {"Sin[{1}]", "Sin[{1}]"},
      {"u =.", "!uが見つかりません"},
      {"f[y] =.", "!fの仮引数リストと異なります"},
      {"f[x] =.", "Null"},
      {"f[3]", "f[3]"},
      {"h =.", "!hが見つかりません"},
      {"h[x] =.", "!hが見つかりません"},
      {"p =.", "Null"},
      {"p", "p"},
      {"{q, b} =.", "Null"},
      {"{q, b}", "{q , b}"},
  });
}

// Parameters must be distinct symbols, both in := and in Function. Lambda takes the same checks
// and application as Function. A Function applied to nothing prints unevaluated.
TEST_F(EvalTest, DefinitionErrors) {
  Check({
      {"f[1] := 2", "!fの仮引数リストにシンボル以外があります"},
      {"f[] := 2", "!fの仮引数リストにシンボル以外があります"},
      {"f[x, x] := x", "!シンボル x が多重定義されています"},
      {"Sin[x] := x", "!Sinには代入できません"},
      {"f[a][x] := x", "!式には代入できません"},
      {"Function[1, x][2]", "!Function の仮引数にシンボル(シンボルのリスト)以外が含まれています。"},
      {"Function[{x, 1}, x][2]", "!Function の仮引数にシンボル(シンボルのリスト)以外が含まれています。"},
      {"Lambda[{x, x}, x][2]", "!シンボル x が多重定義されています"},
      {"Lambda[x, x + 1][2]", "3"},
      {"Function[x, x][]", "(Function[x , x])[  ]"},
      {"With[x, x]", "!With の第一引数にはリストが必要です"},
      {"With[{x}, x]", "!xのところには代入文が必要です"},
      {"With[{x = 1, 2}, x]", "!2のところには代入文が必要です"},
      {"With[{x = 1}]", "!Withが1引数で呼ばれました.Withの引数は2個です"},
      {"Unset[a, b]", "!Unsetが2引数で呼ばれました.Unsetの引数は1個です"},
      {"Assign[a]", "!Assignが1引数で呼ばれました.Assignの引数は2個です"},
  });
}

// The values in With are evaluated outside it: z = y sees the outer 10, not the y = 2 beside it.
TEST_F(EvalTest, WithEvaluatesValuesInTheOuterContext) {
  Check({
      {"y = 10", "10"},
      {"With[{y = 2, z = y}, {y, z}]", "{2 , 10}"},
      {"With[{x = 1}, With[{y = x + 1}, x + y]]", "3"},
      {"k[n] := With[{m = n + 1}, m^2]", "Null"},
      {"k[2]", "9"},
  });
}

// When the argument y meets the Function's own parameter y, the parameter is renamed to y$, so the
// argument stays free in the body.
TEST_F(EvalTest, SubstitutionRenamesBoundVariables) {
  Check({
      {"f[x] := Function[{y}, x + y]", "Null"},
      {"f[y]", "Function[{y$} , y + y$]"},
      {"f[y][1]", "y + 1"},
  });
}

// A trailing semicolon makes the result Null, but the assignment still takes place, as the next
// row's b shows.
TEST_F(EvalTest, CompoundExpressions) {
  Check({
      {"a = 1; a = a + 1", "2"},
      {"i = 0; While[i < 5, i = i + 1]", "5"},
      {"(b = 3;)", "Null"},
      {"b", "3"},
  });
}

// Hold keeps x unevaluated. If evaluates only the branch it selects, and a condition that is
// neither True nor False leaves the whole If unevaluated.
TEST_F(EvalTest, HoldAttributes) {
  Check({
      {"x = 5", "5"},
      {"Hold[x]", "Hold[x]"},
      {"If[True, x, y]", "5"},
      {"If[False, y, x]", "5"},
      {"If[c, x, y]", "If[c , x , y]"},
      {"Table[x, {2}]", "{5 , 5}"},
  });
}

TEST_F(EvalTest, NumericValuesOfUserFunctions) {
  K.OutputForm("f[u] := u^2 + 1");
  K.OutputForm("c = 3");
  // Left unevaluated, the tree meets f as a call at each numeric evaluation. For example, at 0.5
  // this gives sin²(0.5) + 1 + 3.
  TNode* T = Unevaluated("f[Sin[x]] + c");
  EXPECT_DOUBLE_EQ(At(T, 0.5), std::sin(0.5) * std::sin(0.5) + 1 + 3);
  // The body sees its own parameters only: x inside the body is not the bound plot variable.
  K.OutputForm("g[u] := u + x");
  // Unevaluated, g's body sees only u, so its x is unbound. Prepared substitutes the body before x
  // becomes the iterator, so that x is bound and g[1] at 1 gives 1 + 1 = 2.
  EXPECT_EQ(ErrorOfReal(Unevaluated("g[1]"), 1.0), "x は値を持ちません");
  EXPECT_DOUBLE_EQ(At(Prepared("g[1]"), 1.0), 2.0);  // evaluated first, the body is open
  EXPECT_EQ(ErrorOfReal(Unevaluated("q[1]"), 1.0), "qは値を持ちません");
  // A call whose head is itself a call has no real value.
  EXPECT_EQ(ErrorOfReal(Unevaluated("f[1][2]"), 1.0), "f[1]は実数でありません");
  // The Function's parameter u is bound to the value of x, here 2.
  EXPECT_DOUBLE_EQ(At(Unevaluated("Function[{u}, u + 1][x]"), 2.0), 3.0);
  EXPECT_DOUBLE_EQ(At(Unevaluated("Function[u, 2 u][x]"), 2.0), 4.0);
  // A parameter without an argument is not bound.
  K.OutputForm("two[a, b] := a + b");
  // two has two parameters but gets one argument, so b stays unbound and reading it raises the
  // message.
  EXPECT_EQ(ErrorOfReal(Unevaluated("two[1]"), 1.0), "b は値を持ちません");
  // A delayed value chain that refers to itself ends in a message, numerically too.
  K.OutputForm("p := r");
  K.OutputForm("r := p");
  // The cycle p := r := p ends at the same limit of 257 calls, both in numeric evaluation and in
  // printed output.
  EXPECT_EQ(ErrorOfReal(Unevaluated("p"), 1.0), "p が 257回呼ばれました。再帰が深すぎます。");
  EXPECT_EQ(Out("p"), "!p が 257回呼ばれました。再帰が深すぎます。");
}

TEST_F(EvalTest, RealValuedSymbols) {
  // The animation symbol holds a real number. Put in place of t, it makes 2 t read as 2 × 0.25 =
  // 0.5, both numerically and when evaluated.
  TRealNumSymbol* T = K.AnimationVar();
  T->SetRealNum(0.25);
  EXPECT_EQ(T->Eval()->FullForm(), "0.25");
  TNode* Tree = K.ReplaceSymbol(K.Parser()->BuildExprTree("2 t"), K.TVar(), T);
  EXPECT_EQ(Tree->GetRealNumber(), 0.5);
  EXPECT_EQ(Tree->Eval()->FullForm(), "0.5");
}

// Evaluating an unchanged tree returns the very same node. After a = 1 the list {a, b} changes, so
// a new node is built, though the Sin[x] element before it is still shared.
TEST_F(EvalTest, UnchangedExpressionsAreShared) {
  TNode* Tree = K.Parser()->BuildExprTree("f[Sin[x], {a, b}]");
  K.Parser()->AddKeptTree(Tree);
  TNode* Once = Tree->Eval();
  EXPECT_EQ(Once, Tree);
  K.OutputForm("a = 1");
  TNode* Changed = Tree->Eval();
  EXPECT_NE(Changed, Tree);
  // The unchanged prefix of the argument chain keeps its element.
  EXPECT_EQ(ArgsOf(Changed)->FElem, ArgsOf(Tree)->FElem);
}

TEST_F(EvalTest, CancellationStopsAtTheNextApplication) {
  // CancelRequested is static. It must be reset right after the check, or every later evaluation
  // would stop with the cancellation message too.
  TQuvexParser::CancelRequested = true;
  EXPECT_EQ(Out("Sin[1] + 1"), "!キャンセルされました");
  TQuvexParser::CancelRequested = false;
  EXPECT_EQ(Out("Sin[0] + 1"), "1");
  std::vector<std::string> Seen;
  {
    // OnProgress receives the head of each application as it happens: the inner Sin before the
    // outer Plus. The scope empties OnProgress again when it ends, as the check after the block
    // confirms.
    TSwitchScope Progress(K.Parser()->OnProgress, [&](const std::string& Name) { Seen.push_back(Name); });
    Out("Sin[0] + 1");
  }
  EXPECT_FALSE(K.Parser()->OnProgress);
  EXPECT_EQ(Seen, (std::vector<std::string>{"Sin", "Plus"}));
}

}  // namespace
}  // namespace qv::test
