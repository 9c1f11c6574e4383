// Arithmetic and elementary functions: folding, printed results, numeric values and
// discontinuity tests.
#include <limits>

#include "KernelTest.h"

namespace qv::test {
namespace {

// Each TEST_F gets a fresh ArithTest and so a fresh kernel context K; definitions made in one test
// never reach another.
class ArithTest : public KernelTest {};

// Rows run in order in one context. Integers carry past the 32-bit range: 2147483647 + 1 prints
// 2147483648, and 13! prints 6227020800. 170! still fits a double, while 171! raises the range
// error. Exact forms such as Sin[Pi], Log[E] and 2 Pi stay symbolic, and numeric arguments fold.
// Round rounds ties to even: 2.5 and 0.5 go down, while 1.5 goes up to 2.
TEST_F(ArithTest, FoldingAndPrintedResults) {
  Check({
      {"1 + 2", "3"},
      {"2147483647 + 1", "2147483648"},
      {"65536 65536", "4294967296"},
      {"0.1 + 0.2", "0.3"},
      {"1/3", "0.333333333333333"},
      {"2^0.5", "1.4142135623731"},
      {"4^0.5", "2"},
      {"x + x", "x + x"},
      {"2 + x + 3", "2 + x + 3"},
      {"2 Pi", "2 Pi"},
      {"Sin[1]", "0.841470984807897"},
      {"Sin[x]", "Sin[x]"},
      {"Sin[Pi]", "Sin[Pi]"},
      {"Log[2, 8]", "3"},
      {"Log[E]", "Log[E]"},
      {"x!", "!Factorialでは整数以外無効です"},
      {"12!", "479001600"},
      {"13!", "6227020800"},
      {"0!", "1"},
      {"170!", "7.257415615308E306"},
      {"171!", "!整数の範囲を越えました"},
      {"2147483647!", "!整数の範囲を越えました"},
      {"(-3)!", "!-3では負の整数は無効です"},
      {"2.5!", "!Factorialでは整数以外無効です"},
      {"{3, 4}!", "{6 , 24}"},
      {"{3}!", "{6}"},
      {"Sqrt[-1]", "!Sqrt が無効な演算を行いました"},
      {"Exp[1000]", "INF"},
      {"Round[2.5]", "2"},
      {"Round[0.5]", "0"},
      {"Round[1.5]", "2"},
      {"Round[-2.5]", "-2"},
      {"Floor[2.5]", "2"},
      {"Floor[-2.5]", "-3"},
      {"Ceiling[2.1]", "3"},
      {"Floor[10.0^20 + 0.5]", "1E20"},
      {"Ceiling[-3000000000.5]", "-3000000000"},
      {"{1, 2}^2", "{1 , 4}"},
      {"x^1", "x"},
      {"x^1.0", "x"},
      {"x^0", "1"},
      {"2^10", "1024"},
      {"2.0^2", "4"},
      {"2^31", "2147483648"},
      {"2^-1", "0.5"},
      {"0^0", "1"},
      {"0^-1", "!Power が 無限大の結果を出しました"},
      {"0^-0.5", "!Power が 無限大の結果を出しました"},
      {"0^0.5", "0"},
      {"(-8)^(1/3)", "!Power が無効な演算を行いました"},
      {"(-2)^3", "-8"},
      {"Log[0]", "!Log が 無限大の結果を出しました"},
      {"Log[-1]", "!Log が無効な演算を行いました"},
      {"Log[]", "!Logが0引数で呼ばれました.Logの引数は1または2個です"},
      {"Log[1, 2, 3]", "!Logが3引数で呼ばれました.Logの引数は1または2個です"},
      {"Ln[1]", "0"},
      {"Ln[x]", "Log[x]"},
      {"Tan[Pi/2]", "Tan[Pi 0.5]"},
      {"Tan[1.5707963267948966]", "1.63312393531954E16"},
      {"Cot[0]", "!Cot が 無限大の結果を出しました"},
      {"ArcSin[2]", "!ArcSin が無効な演算を行いました"},
      {"ArcCos[1]", "0"},
      {"ArcTan[1]", "0.785398163397448"},
      {"Abs[-3]", "3"},
      {"Exp[0]", "1"},
      {"Cos[0]", "1"},
      {"Sin[1, 2]", "!Sinが2引数で呼ばれました.Sinの引数は1個です"},
      {"Power[2]", "!Powerが1引数で呼ばれました.Powerの引数は2個です"},
      {"Plus[]", "0"},
      {"Times[]", "1"},
      {"Plus[2]", "2"},
      {"E", "E"},
      {"Pi", "Pi"},
  });
}

// At binds the iterator symbol to X and reads the tree's real value, so these values come from
// numeric evaluation rather than from folding.
TEST_F(ArithTest, NumericValues) {
  struct TCase { const char* Input; double X; double Expected; };
  const TCase Cases[] = {
      {"2 Pi", 0, 6.283185307179586},
      {"x^3 - 2 x + 1", 2, 5},
      {"Sqrt[1 - x^2]", 0.6, 0.8},
      {"Exp[-x^2] Cos[5 x]", 0, 1},
      {"Abs[Sin[3 x]] + Floor[x]", -0.5, std::fabs(std::sin(-1.5)) - 1},
      {"Log[2, x]", 8, 3},
      {"Cot[x]", 1, 1 / std::tan(1.0)},
      {"Round[x]", 2.5, 2},
      {"Floor[x]", 3e10 + 0.5, 3e10},
  };
  // Each input is evaluated, then x is replaced by the iterator. For example, x^3 - 2 x + 1 at x =
  // 2 gives 8 - 4 + 1 = 5. Floor at 3e10 + 0.5 checks values beyond the 32-bit range.
  for (const TCase& C : Cases) EXPECT_DOUBLE_EQ(At(Prepared(C.Input), C.X), C.Expected) << C.Input;
  // Factorial of a symbol does not evaluate; unevaluated, it has a numeric value.
  EXPECT_EQ(At(Unevaluated("Factorial[x]"), 5), 120);
  // 200! overflows a double, and numeric evaluation returns infinity rather than raising the range
  // error that 171! raises in printed form.
  EXPECT_EQ(At(Unevaluated("Factorial[x]"), 200), std::numeric_limits<double>::infinity());
  // A NaN or an infinite argument passes through Floor and Round as NaN instead of raising an
  // error.
  EXPECT_TRUE(std::isnan(At(Prepared("Floor[x]"), NAN)));
  EXPECT_TRUE(std::isnan(At(Prepared("Round[x]"), INFINITY)));
  // Numerically, a non-integer argument and a negative one both raise the same message, which is a
  // different message from the printed form's.
  EXPECT_EQ(ErrorOfReal(Unevaluated("Factorial[x]"), 2.5), "Factorialの引数には整数が必要です");
  EXPECT_EQ(ErrorOfReal(Unevaluated("Factorial[x]"), -1), "Factorialの引数には整数が必要です");
  EXPECT_EQ(ErrorOfReal(Prepared("Sqrt[x]"), -1), "Sqrt が無効な演算を行いました");
  // While a graph is built, undefined values pass as NaN and infinities.
  TSwitchScope Skip(K.Parser()->SkipRealCheck, true);
  // The scope keeps SkipRealCheck set for the rest of this test. Sqrt[-1], which raised an error
  // just above, now yields NaN, and 1/0 yields an infinity.
  EXPECT_TRUE(std::isnan(At(Prepared("Sqrt[x]"), -1)));
  EXPECT_TRUE(std::isinf(At(Prepared("1/x"), 0)));
}

// HasDiscont is asked whether the prepared tree jumps or has a pole on [L, U]. For example, Tan
// has poles at ±1.5708, so 1..2 and -2..-1 are true and 0..1 is false. Floor jumps at 1, inside
// 0.5..1.5. Round jumps at 0.5, inside 0.4..0.6. Floor[2 x] jumps at x = 0.5.
TEST_F(ArithTest, DiscontinuityTests) {
  struct TCase { const char* Input; double L, U; bool Expected; };
  const TCase Cases[] = {
      {"Tan[x]", 1, 2, true},
      {"Tan[x]", 0, 1, false},
      {"Tan[x]", -2, -1, true},
      {"Floor[x]", 0.2, 0.8, false},
      {"Floor[x]", 0.5, 1.5, true},
      {"Floor[x]", -1.5, -0.5, true},
      {"Ceiling[x]", 0.2, 0.8, false},
      {"Ceiling[x]", 0.5, 1.5, true},
      {"Round[x]", 0.2, 0.4, false},
      {"Round[x]", 0.4, 0.6, true},
      {"Log[x]", -1, 1, true},
      {"Log[x]", 1, 2, false},
      {"Sqrt[x]", -1, 1, true},
      {"Cot[x]", -0.5, 0.5, true},
      {"Cot[x]", 0.5, 1, false},
      {"Tan[1000 x]", 1, 2, false},
      {"1 + Tan[x]", 1, 2, true},
      {"2 Floor[x]", 0.5, 1.5, true},
      {"Floor[x]^2", 0.5, 1.5, true},
      {"Sin[Tan[x]]", 1, 2, false},
      {"Abs[x]", -1, 1, false},
      {"x^2", -1, 1, false},
      // A negative power is a pole where its base passes 0.
      {"1/x", -1, 1, true},
      {"1/x", 1, 2, false},
      {"x^-2", -0.5, 0.5, true},
      {"1/(x^2 + 1)", -1, 1, false},
      {"1/Sin[x]", 3, 3.5, true},
      {"Sqrt[x]^-1", 1, 2, false},
      {"Floor[2 x]", 0.1, 0.3, false},
      {"Floor[2 x]", 0.4, 0.6, true},
  };
  // Each case is prepared afresh, so the iterator symbol is bound to only one tree at a time.
  for (const TCase& C : Cases)
    EXPECT_EQ(Discont(Prepared(C.Input), C.L, C.U), C.Expected) << C.Input << " over " << C.L << ".." << C.U;
}

}  // namespace
}  // namespace qv::test
