// Compiled sampling programs give exactly what the tree walk gives: the same bits, the same
// NaNs and infinities, the same errors.
#include <cstring>
#include <random>

#include "KernelTest.h"
#include "qvRealProgram.h"

namespace qv::test {
namespace {

// The fixture compares a compiled TRealProgram against GetRealNumber on the same tree, at the same
// bound values.
class RealProgramTest : public KernelTest {
 protected:
  // The tree's value or its error, as text that distinguishes every double.
  static std::string Outcome(const std::function<double()>& F) {
    // A value becomes its 64 bits as a decimal integer, so 0.0 and -0.0 differ, and so do the two
    // infinities. Every NaN maps to the single text "nan", so NaN sign and payload bits are not
    // compared. An error maps to "!" plus its message, so an error on one side and a value on the
    // other never match.
    try {
      double V = F();
      if (std::isnan(V)) return "nan";
      std::uint64_t Bits;
      std::memcpy(&Bits, &V, sizeof Bits);
      return std::to_string(Bits);
    } catch (const EQuvexError& E) {
      return std::string("!") + E.what();
    }
  }
  // False when the expression already fails while it is prepared (a constant 1/0).
  bool ExpectSameAsTree(const std::string& Input, std::initializer_list<double> Xs) {
    // Prepared may throw for a constant failure such as 1/0. The false return lets callers count
    // only the expressions actually compared.
    TNode* Tree;
    try {
      Tree = Prepared(Input);
    } catch (const EQuvexError&) {
      return false;
    }
    // Slot 0 feeds the first iteration variable and slot 1 the second. The binding scope makes the
    // tree read the same slots the program reads.
    TRealList Values{0, 0};
    TNode* Params = BuildChain({K.Iter1(), K.Iter2()});
    TBindingScope Scope(Params, &Values);
    TRealProgram Program(Tree, Params, &Values);
    for (double X : Xs) {
      Values[0] = X;
      // The second variable moves against x. For example, x = 2 gives y = -1.5, NaN gives NaN, and
      // INFINITY gives -INFINITY.
      Values[1] = 0.5 - X;
      EXPECT_EQ(Outcome([&] { return Program.Evaluate(); }), Outcome([&] { return Tree->GetRealNumber(); }))
          << Input << " at x = " << X;
    }
    return true;
  }
};

TEST_F(RealProgramTest, CompilesTheCommonFormsAndLeavesTheRestToTheTree) {
  TRealList Values{0};
  TNode* Tree = Prepared("Sin[x] x + 1");
  TRealProgram Program(Tree, K.Iter1(), &Values);
  EXPECT_TRUE(Program.Compiled());
  // This program is built on Iter1 alone; only its size and whether it compiled are checked here.
  EXPECT_EQ(Program.Size(), 4);  // Sin of x, x, Times, Plus 1
  // The definition of f is needed by the input "f[Sin[x]]" below.
  K.OutputForm("f[u] := u^2 + 1");
  const char* Inputs[] = {"Sin[x] x + 1", "x^3 - 2 x + 1", "Sqrt[1 - x^2]", "Exp[-x^2] Cos[5 x]",
                          "If[x < 0, -x, x^2]", "Abs[Sin[3 x]] + Floor[x]", "f[Sin[x]]", "Pi x",
                          "x > 0 && x < 0.5 || x == 2", "!(x > 0)", "Not[x]", "Max[x, 1/x]",
                          "Which[x < 0, 1, True, 2]", "1/x", "Log[x]", "Tan[x]", "x^0.5", "0^x",
                          "x^-2", "Round[x] + Ceiling[x]", "ArcSin[x] + ArcCos[x] + ArcTan[x] + Cot[x]",
                          "Mandelbrot[x, y, 20]", "BesselJ[2, x]", "x < y < 1", "Random[] 0 + x",
                          "And[]", "Or[x, False, True]", "Plus[]", "Times[]", "{x, y}", "y[x]",
                          // a jump lands after a parameter: nothing may be fused across it
                          "If[x < 0, y, x] + 1", "If[x < 0, 1, x]^2", "Sin[If[x > 0, x, y]]",
                          "(x > 0 && y) 3", "(x < 0 || x) + 2"};
  // Each input is compared with SkipRealCheck off and on, and the scope restores the switch after
  // each pass.
  for (bool Skip : {false, true}) {
    TSwitchScope SkipScope(K.Parser()->SkipRealCheck, Skip);
    for (const char* In : Inputs) ExpectSameAsTree(In, {-1.5, -1, -0.25, 0, 0.25, 1, 2, NAN, INFINITY});
  }
}

TEST_F(RealProgramTest, RandomExpressionsAgreeWithTheTree) {
  // The fixed seed makes the same 300 expressions appear on every run.
  std::mt19937 Random(1212);
  const char* Leaves[] = {"x", "y", "2", "0", "-1", "0.5", "Pi", "x y", "(x - 1)"};
  // Depth 0 yields a leaf, and each level joins two subtrees of one less depth. Depth d therefore
  // has at most 2^d leaves, up to 16 at depth 4.
  std::function<std::string(int)> Gen = [&](int Depth) -> std::string {
    if (Depth == 0) return Leaves[Random() % std::size(Leaves)];
    std::string A = Gen(Depth - 1), B = Gen(Depth - 1);
    switch (Random() % 14) {
      case 0: return "(" + A + " + " + B + ")";
      case 1: return "(" + A + " - " + B + ")";
      case 2: return "(" + A + " " + B + ")";
      case 3: return "(" + A + " / " + B + ")";
      // The exponent is Random() % 5 - 2, which lies in -2 to 2. For example, a draw of 0 gives
      // "(A)^-2".
      case 4: return "(" + A + ")^" + std::to_string(static_cast<int>(Random() % 5) - 2);
      case 5: return "(" + A + ")^(" + B + ")";
      case 6: return "Sqrt[" + A + "]";
      case 7: return "Log[" + A + "]";
      case 8: return "Tan[" + A + "]";
      case 9: return "If[" + A + " < " + B + ", " + A + ", " + B + "]";
      case 10: return "(" + A + " > 0 && " + B + " <= 1)";
      case 11: return "Floor[" + A + "]";
      case 12: return "(" + A + " == " + B + " || !(" + B + " > 0))";
      default: return "Exp[" + A + "]";
    }
  };
  int Compared = 0;
  for (int i = 0; i < 300; ++i) {
    TSwitchScope Skip(K.Parser()->SkipRealCheck, i % 2 == 0);
    Compared += ExpectSameAsTree(Gen(1 + i % 4), {-2, -0.5, 0, 0.5, 1, 3});
  }
  // Each true result adds 1. Requiring more than 200 of the 300 keeps the test from passing when
  // most expressions fail while being prepared.
  EXPECT_GT(Compared, 200);
}

}  // namespace
}  // namespace qv::test
