// N: numbers from symbolic results, the digits argument, and the name N that is also the
// variable n of the user's own definitions.
#include "KernelTest.h"

namespace qv::test {
namespace {

class NumericTest : public KernelTest {};

TEST_F(NumericTest, PrintedResults) {
  Check({
      // Constants and the functions of them that evaluation keeps symbolic.
      {"Sin[Pi/6]", "Sin[Pi 0.166666666666667]"},
      {"N[Sin[Pi/6]]", "0.5"},
      {"N[Pi]", "3.14159265358979"},
      {"N[E^2]", "7.38905609893065"},
      {"N[Sqrt[2] + Pi]", "4.55580621596289"},
      {"N[2]", "2"},
      {"N[1/3]", "0.333333333333333"},
      // Digits: significant digits of every real; integers are exact and stay.
      {"N[Pi, 5]", "3.1416"},
      {"N[Pi, 1]", "3"},
      {"N[1/3, 3]", "0.333"},
      {"N[123.456, 2]", "120"},
      {"N[0.000123456, 2]", "0.00012"},
      {"N[-2/3, 4]", "-0.6667"},
      {"N[10^20/3, 3]", "3.33E19"},
      {"N[10!, 2]", "3628800"},
      // A double holds about 15 digits: more print as the 15 there are.
      {"N[Pi, 15]", "3.14159265358979"},
      {"N[Pi, 20]", "3.14159265358979"},
      // Lists, element by element; what has no value stays symbolic.
      {"N[{Pi, 1/4, x}]", "{3.14159265358979 , 0.25 , x}"},
      {"N[{{Pi}, {E, 2}}, 3]", "{{3.14} , {2.72 , 2}}"},
      {"N[x]", "x"},
      // Plus and Times keep numbers apart from symbols; a numeric result gathers them.
      {"2 Pi x", "2 Pi x"},
      {"N[2 Pi x]", "6.28318530717959 x"},
      {"N[x + Pi + 1]", "4.14159265358979 + x"},
      {"N[2 x 3]", "6 x"},
      {"N[1 + x + Pi - 1 - Pi]", "x"},
      {"N[-x]", "-x"},
      {"N[Sin[Pi/6] x + E y, 4]", "0.5 x + 2.718 y"},
      {"N[f[Pi]]", "f[3.14159265358979]"},
      {"N[True]", "True"},
      {"N[Hold[Pi]]", "Hold[3.14159265358979]"},
      // The kernel's usual messages.
      {"N[]", "!Nが0引数で呼ばれました.Nの引数は1または2個です"},
      {"N[Pi, 2, 3]", "!Nが3引数で呼ばれました.Nの引数は1または2個です"},
      {"N[Pi, 0]", "!正の整数が必要です"},
      {"N[Pi, 2.5]", "!正の整数が必要です"},
      {"N[Pi, x]", "!正の整数が必要です"},
      {"N[Sqrt[-Pi]]", "!Sqrt が無効な演算を行いました"},
  });
}

TEST_F(NumericTest, NumericValues) {
  EXPECT_EQ(Value("N[Sin[Pi/6]]"), Value("Sin[Pi/6]"));
  EXPECT_EQ(Value("N[Pi, 3]"), 3.14);
  TNode* Tree = Unevaluated("N[x^2, 2]");
  EXPECT_EQ(At(Tree, 1.2345), 1.5);
  EXPECT_EQ(ErrorOfReal(Unevaluated("N[x, 0]"), 1), "正の整数が必要です");
  EXPECT_EQ(ErrorOfReal(Unevaluated("N[]"), 1), "Nが0引数で呼ばれました.Nの引数は1または2個です");
}

// Names ignore letter case, and n is the variable of countless definitions: it stays free.
TEST_F(NumericTest, TheNameStaysFreeForTheUsersVariableN) {
  Check({
      {"fib[n] := If[n < 2, n, fib[n - 1] + fib[n - 2]]", "Null"},
      {"fib[10]", "55"},
      {"Table[n^2, {n, 4}]", "{1 , 4 , 9 , 16}"},
      {"n = 3", "3"},
      {"Sum[i, {i, n}]", "6"},
      {"N + 1", "4"},
      {"n =.", "Null"},
      {"N[Pi, 3]", "3.14"},
      // A definition of the user's own comes first, and goes with Unset.
      {"N[u] := u + 1", "Null"},
      {"N[1]", "2"},
      {"N[u] =.", "Null"},
      {"N[1/4]", "0.25"},
  });
  std::vector<std::string> Defs;
  K.GetUserDefinedStrings(&Defs);
  ASSERT_FALSE(Defs.empty());
  EXPECT_EQ(Defs.front(), "fib[n] := If[n < 2 , n , fib[n-1] + fib[n-2]]");
}

}  // namespace
}  // namespace qv::test
