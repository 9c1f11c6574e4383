// Random, Timing, ByteCount, Mandelbrot, Julia and the Bessel functions.
#include <cmath>

#include "KernelTest.h"

namespace qv::test {
namespace {

// Checks the kernel's Random, Timing, ByteCount, Mandelbrot, Julia and Bessel built-ins through
// the KernelTest helpers. Check compares printed results, Value evaluates to a real, and At
// samples a Prepared or Unevaluated tree at a value of x. A symbolic argument leaves a call
// unevaluated, while a wrong argument count or type gives a message instead of a result. The
// Bessel tests set the order by assigning a value to the user symbol n, which the tree built
// beforehand reads at every sample.
class Func2Test : public KernelTest {};

TEST_F(Func2Test, PrintedResults) {
  // Mandelbrot accepts an iteration count of zero but Julia refuses it, and a real count such as
  // 10.0 is refused even though it is whole.
  Check({
      {"Mandelbrot[0, 0, 10]", "0"},
      {"Mandelbrot[1, 0, 10]", "8"},
      {"Mandelbrot[3, 0, 10]", "10"},
      {"Mandelbrot[0, 0, 0]", "0"},
      {"Mandelbrot[0, 0, 10.0]", "!正の整数が必要です"},
      {"Mandelbrot[0, 0, -1]", "!正の整数が必要です"},
      {"Mandelbrot[x, 0, 10]", "Mandelbrot[x , 0 , 10]"},
      {"Mandelbrot[0, 0]", "!Mandelbrotが2引数で呼ばれました.Mandelbrotの引数は3個です"},
      {"Julia[1, 0, 0, 0, 5]", "6"},
      {"Julia[3, 0, 0, 0, 5]", "0"},
      {"Julia[0, 0, 0, 0, 0]", "!正の整数が必要です"},
      {"Julia[0, 0, 0, 0]", "!Juliaが4引数で呼ばれました.Juliaの引数は5個です"},
      {"BesselJ[0, 0]", "1"},
      {"BesselJ[3, 0]", "0"},
      {"BesselJ[1.5, 2]", "!第1引数には整数が必要です"},
      {"BesselJ[n, 2]", "!第1引数には整数が必要です"},
      {"BesselJ[0, x]", "BesselJ[0 , x]"},
      {"BesselJ[0, {1, 2}]", "{0.765197686557967 , 0.223890779141236}"},
      {"BesselY[0, -1]", "!BesselYの第2引数には正の数が必要です"},
      {"BesselY[0, 0]", "-INF"},
      {"BesselJ[1]", "!BesselJが1引数で呼ばれました.BesselJの引数は2個です"},
      {"Random[1]", "!Randomの引数が多すぎます"},
      {"ByteCount[1]", "28"},
      {"ByteCount[x]", "32"},
      {"ByteCount[Sin]", "24"},
      {"ByteCount[{1, 2}]", "144"},
      {"ByteCount[f[x, x]]", "156"},
      {"Timing[1, 2]", "!Timingが2引数で呼ばれました.Timingの引数は1個です"},
  });
}

TEST_F(Func2Test, ByteCountOfSharedStructureIsFastAndChecked) {
  K.OutputForm("a = {1}");
  for (int i = 0; i < 20; ++i) K.OutputForm("a = {a, a};");
  // Each level doubles: three cells and List, then the shared half twice.
  long long Expected = 2 * 20 + 28 + 28;
  // Worked start: {1} is two cells (2 × 20) plus List and the integer 1 (28 each), 96 bytes; each
  // {a, a} level adds three cells and List, 88 bytes, plus twice the previous total, so a shared
  // part is counted once per reference.
  for (int i = 0; i < 20; ++i) Expected = 3 * 20 + 28 + 2 * Expected;
  EXPECT_EQ(Out("ByteCount[a]"), std::to_string(Expected));
  // Forty more doublings push the total past the integer range, and ByteCount reports a message
  // instead of a number.
  for (int i = 0; i < 40; ++i) K.OutputForm("a = {a, a};");
  EXPECT_EQ(Out("ByteCount[a]"), "!整数の範囲を越えました");
  // Printing it would never end: it stops with a message instead.
  EXPECT_EQ(Out("a"), "!式が大きすぎて表示できません");
}

TEST_F(Func2Test, RandomAndTiming) {
  for (int i = 0; i < 100; ++i) {
    double R = Value("Random[]");
    EXPECT_GE(R, 0.0);
    EXPECT_LT(R, 1.0);
  }
  TNode* Tree = Unevaluated("Random[]");
  EXPECT_NE(At(Tree, 0), At(Tree, 0));  // a fresh number for every sample point
  // Timing gives a pair whose second part is the result, here 200 · 201 / 2 = 20100, and whose
  // first part is a time no less than zero.
  EXPECT_EQ(Out("Timing[Sum[i, {i, 200}]][[2]]"), "20100");
  EXPECT_GE(Value("Timing[Sum[i, {i, 200}]][[1]]"), 0.0);
}

TEST_F(Func2Test, FractalsNumerically) {
  EXPECT_EQ(At(Prepared("Mandelbrot[x, 0, 100]"), -1), 0);
  EXPECT_EQ(At(Prepared("Mandelbrot[x, 0, 100]"), 0.5), 96);
  EXPECT_EQ(At(Prepared("Julia[x, 0, -1, 0, 50]"), 0), 51);
  // A count read from the sample variable is refused even at the whole value 5.
  EXPECT_EQ(ErrorOfReal(Prepared("Mandelbrot[0, 0, x]"), 5), "正の整数が必要です");
}

TEST_F(Func2Test, BesselAtSamplePoints) {
  struct TCase { const char* Input; double Expected; };
  const TCase Cases[] = {
      {"BesselJ[0, 1]", 0.7651976865579666},
      {"BesselJ[1, 1]", 0.4400505857449335},
      {"BesselY[0, 1]", 0.0882569642156770},
      {"BesselY[1, 1]", -0.7812128213002887},
      {"BesselJ[-1, 1]", -0.4400505857449335},
      {"BesselJ[1, -1]", -0.4400505857449335},
      {"BesselY[-1, 1]", 0.7812128213002887},
  };
  // The negative rows follow J(-n, x) = (-1)^n J(n, x), J(n, -x) = (-1)^n J(n, x) and Y(-n, x) =
  // (-1)^n Y(n, x), so for order 1 either minus sign flips the value.
  for (const TCase& C : Cases) EXPECT_NEAR(Value(C.Input), C.Expected, 1e-12 * std::fabs(C.Expected)) << C.Input;
}

TEST_F(Func2Test, BesselAgreesWithTheStandardLibrary) {
  TNode* J = Unevaluated("BesselJ[n, x]");
  TNode* Y = Unevaluated("BesselY[n, x]");
  TUserSymbol* N = static_cast<TUserSymbol*>(K.Parser()->GetSymbol("n"));
  for (int Order = 0; Order <= 60; ++Order) {
    N->SetValue(TConstant::CreateInt(Order));
    // X grows by a factor of 1.13 from 0.01, giving about 76 points up to 100 for each of the 61
    // orders; a point passes on relative error 1e-9 or absolute error 1e-12, the latter covering
    // values near a zero of the function.
    for (double X = 0.01; X <= 100; X *= 1.13) {
      double RefJ = std::cyl_bessel_j(Order, X);
      double RefY = std::cyl_neumann(Order, X);
      double GotJ = At(J, X), GotY = At(Y, X);
      EXPECT_TRUE(std::fabs(GotJ - RefJ) <= 1e-9 * std::fabs(RefJ) || std::fabs(GotJ - RefJ) <= 1e-12)
          << "J" << Order << "(" << X << ") = " << GotJ << ", expected " << RefJ;
      // Where the library's Y is not finite, the comparison is skipped.
      if (std::isfinite(RefY)) {
        EXPECT_TRUE(std::fabs(GotY - RefY) <= 1e-9 * std::fabs(RefY) || std::fabs(GotY - RefY) <= 1e-12)
            << "Y" << Order << "(" << X << ") = " << GotY << ", expected " << RefY;
      }
    }
  }
}

// Each call must return instead of looping: NaN or infinite x gives NaN, a huge real order or x =
// 1e12 at order 0 gives NaN, and a huge integer order gives 0 for J and -INF for Y.
TEST_F(Func2Test, BesselEdgesNeverHang) {
  TNode* J = Unevaluated("BesselJ[n, x]");
  TUserSymbol* N = static_cast<TUserSymbol*>(K.Parser()->GetSymbol("n"));
  N->SetValue(TConstant::CreateInt(100));
  EXPECT_NEAR(At(J, 1), 8.43182878962688e-189, 1e-200);
  EXPECT_TRUE(std::isnan(At(J, NAN)));
  EXPECT_TRUE(std::isnan(At(J, INFINITY)));
  N->SetValue(TConstant::CreateReal(1e300));
  EXPECT_TRUE(std::isnan(At(J, 1)));
  N->SetValue(TConstant::CreateInt(2000000000));
  EXPECT_EQ(At(J, 1), 0);
  N->SetValue(TConstant::CreateInt(0));
  EXPECT_TRUE(std::isnan(At(J, 1e12)));
  EXPECT_EQ(Out("BesselY[2000000000, 1]"), "-INF");
}

}  // namespace
}  // namespace qv::test
