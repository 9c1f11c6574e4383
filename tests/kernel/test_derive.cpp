// Symbolic differentiation, including a property test against central differences.
#include <random>

#include "KernelTest.h"

namespace qv::test {
namespace {

// A fresh kernel for each test: definitions such as f and the assignment x = 3 stay inside
// PrintedDerivatives.
class DeriveTest : public KernelTest {};

// Printed derivatives are left unsimplified, with chain factors such as the 1 in "1 Cos[x]" kept.
// The order n in {x, n} must be a non-negative integer. n = 0 returns the expression itself, and a
// huge n reaches 0. Once f is defined, D sees through it. After x = 3, x evaluates to 3 and is no
// longer a valid variable.
TEST_F(DeriveTest, PrintedDerivatives) {
  Check({
      {"D[x^2, x]", "2 x^1"},
      {"D[x^3 + x^2, x]", "3 x^2 + 2 x"},
      {"D[x^2, {x, 2}]", "2"},
      {"D[x^2, {x, 0}]", "x^2"},
      {"D[x^2, {x, 100000}]", "0"},
      {"D[Sin[x], x]", "1 Cos[x]"},
      {"D[Sin[2 x], x]", "2 Cos[2 x]"},
      {"D[a x, x]", "a"},
      {"D[x^2, y]", "0"},
      {"D[{x, x^2}, x]", "{1 , 2 x}"},
      {"D[Sqrt[x], x]", "/ 2 / (x^(/ 2)) 1"},
      {"D[Exp[x], x]", "1 Exp[x]"},
      {"D[Log[x], x]", "1 / x"},
      {"D[Cos[x], x]", "1 (-Sin[x])"},
      {"D[Tan[x], x]", "1 / ((Cos[x])^2)"},
      {"D[Cot[x], x]", "-1 / ((Sin[x])^2)"},
      {"D[ArcTan[x], x]", "1 / (1 + x^2)"},
      {"D[ArcSin[x], x]", "1 / ((1-x^2)^(/ 2))"},
      {"D[ArcCos[x], x]", "-1 / ((1-x^2)^(/ 2))"},
      {"D[2^x, x]", "Log[2] 1 2^x"},
      {"D[x^x, x]", "x 1 x^(-1 + x) + 1 x^x Log[x]"},
      {"D[Pi, x]", "0"},
      {"D[Sin[y], x]", "0"},
      {"D[If[x > 0, x^2, -x], x]", "If[x > 0 , 2 x^1 , -1]"},
      {"D[Which[x > 0, x, True, 2 x], x]", "Which[x > 0 , 1 , True , 2]"},
      {"D[x^2, {x, -1}]", "!D の第二引数{x , -1}が書式 {x, n} と違います"},
      {"D[x^2, {x}]", "!D の第二引数{x}が書式 {x, n} と違います"},
      {"D[x^2, {x, 1.5}]", "!D の第二引数{x , 1.5}が書式 {x, n} と違います"},
      {"D[x^2, 3]", "!3 は有効な変数ではありません"},
      {"D[x^2, {1, 2}]", "!{1 , 2} は有効な変数ではありません"},
      {"D[Abs[x], x]", "!Absは微分できません"},
      {"D[Abs[2], x]", "0"},
      {"D[Floor[x], x]", "!Floor は未定義のため微分できません"},
      {"D[Floor[y], x]", "!Floor は未定義のため微分できません"},
      {"D[x < 1, x]", "!Less は未定義のため微分できません"},
      {"D[f[x], x]", "!f は未定義のため微分できません"},
      {"D[x]", "!Dが1引数で呼ばれました.Dの引数は2個です"},
      {"f[t] := t^2", "Null"},
      {"D[f[x], x]", "2 x^1"},
      {"x = 3", "3"},
      {"D[x^2, x]", "!3 は有効な変数ではありません"},
  });
}

// Random smooth expressions built from the kernel's functions; the numeric value of D[f, x]
// must agree with a central difference of f.
class TExpressionGenerator {
 public:
  // A fixed seed makes the sequence of expressions, and so any failure, the same on every run.
  explicit TExpressionGenerator(unsigned Seed) : FRandom(Seed) {}
  // Builds an expression string nested Depth levels deep, with leaves at depth 0. Exponents are 0
  // to 3, Exp takes a quarter of its argument, and Sqrt always sees 2 + Sin[...], which lies in
  // [1, 3]. Every expression is therefore real and differentiable for every real x.
  std::string Next(int Depth) {
    if (Depth == 0) return Leaf();
    switch (Pick(9)) {
      case 0: return "(" + Next(Depth - 1) + " + " + Next(Depth - 1) + ")";
      case 1: return "(" + Next(Depth - 1) + " - " + Next(Depth - 1) + ")";
      case 2: return "(" + Next(Depth - 1) + " * " + Next(Depth - 1) + ")";
      case 3: return "(" + Next(Depth - 1) + ")^" + std::to_string(Pick(4));
      case 4: return "Sin[" + Next(Depth - 1) + "]";
      case 5: return "Cos[" + Next(Depth - 1) + "]";
      case 6: return "Exp[" + Next(Depth - 1) + " / 4]";
      case 7: return "ArcTan[" + Next(Depth - 1) + "]";
      default: return "Sqrt[2 + Sin[" + Next(Depth - 1) + "]]";
    }
  }

 private:
  // The leaves are x, 1 to 3 times x, a constant from 0 to 4, or x + 1/2.
  std::string Leaf() {
    switch (Pick(4)) {
      case 0: return "x";
      case 1: return std::to_string(1 + Pick(3)) + " x";
      case 2: return std::to_string(Pick(5));
      default: return "(x + 1/2)";
    }
  }
  // Returns a value in 0..N-1, taken from the generator's output modulo N.
  int Pick(int N) { return static_cast<int>(FRandom() % static_cast<unsigned>(N)); }
  std::mt19937 FRandom;
};

TEST_F(DeriveTest, DerivativesAgreeWithCentralDifferences) {
  TExpressionGenerator Generator(20261212);
  int Checked = 0;
  for (int i = 0; i < 300; ++i) {
    // The nesting depth cycles through 1, 2, 3 and 4 as i grows.
    std::string F = Generator.Next(1 + i % 4);
    TNode* Fx = Prepared(F);
    // The derivative is evaluated symbolically first, and only then is x replaced by the iterator,
    // so At can evaluate it numerically.
    TNode* Dx = K.ReplaceSymbol(K.Parser()->BuildExprTree("D[" + F + ", x]")->Eval(), K.XVar(), K.Iter1());
    // Registers a List holding both Fx and Dx as the replaced tree, in place of the Fx alone that
    // Prepared set.
    K.SetReplacedTree(BuildChain({Sys().List, Fx, Dx}));
    for (double X : {-0.7, 0.3, 1.1}) {
      // The central difference has an error of order H^2, which is about 1e-10 times the third
      // derivative.
      const double H = 1e-5;
      double Numeric = (At(Fx, X + H) - At(Fx, X - H)) / (2 * H);
      double Symbolic = At(Dx, X);
      // The tolerance is 1e-5 relative to the larger of 1, |Numeric| and 1e-10 |f| / H. The last
      // term bounds the cancellation in the difference quotient. For example, |f| = 10 gives 1e-4,
      // so Scale stays 1.
      double Scale = std::max({1.0, std::fabs(Numeric), std::fabs(At(Fx, X)) / H * 1e-10});
      EXPECT_NEAR(Symbolic, Numeric, 1e-5 * Scale) << "f = " << F << " at x = " << X;
      ++Checked;
    }
  }
  // 300 expressions at 3 points each make 900 comparisons.
  EXPECT_EQ(Checked, 900);
}

}  // namespace
}  // namespace qv::test
