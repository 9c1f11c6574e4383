// Other built-in functions: Random, Timing, ByteCount, the escape-time fractals Mandelbrot and
// Julia, and the Bessel functions of the first and second kind.
#include <chrono>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "qvEval.h"
#include "qvMessages.h"

namespace qv {

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Steps of a tight numeric loop between two looks at the cancel request: well under a
// millisecond of work, and rare enough to leave the loop as fast as it was.
constexpr long long kStepsPerCancelCheck = 4096;
}  // namespace

// --- Random ------------------------------------------------------------------------------------------

void TRandom::CheckParamList(TCell* Params) {
  if (Params) Error(msg::TooManyArgs, {FName});
}

// Uniform in [0, 1): the top 53 bits of the generator as the mantissa.
double TRandom::ApplyReal(TCell*) { return static_cast<double>(GContext->RandomEngine() >> 11) * 0x1.0p-53; }

TNode* TRandom::Apply(TCell* Args) { return TConstant::CreateReal(ApplyReal(Args)); }

// --- Timing ------------------------------------------------------------------------------------------

TNode* TTiming::Apply(TCell* Args) {
  using Clock = std::chrono::steady_clock;
  static_assert(Clock::is_steady, "Timing needs a monotonic millisecond clock");
  auto T0 = Clock::now();
  TNode* Value = Args->FElem->Eval();
  auto Ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - T0).count();
  return BuildChain({Sys().List, TConstant::CreateReal(static_cast<double>(Ms) / 1000.0), Value});
}

// --- ByteCount ---------------------------------------------------------------------------------------

namespace {
// Storage of the nodes of an expression, counting a node once per way it is reached. Shared
// structure is counted from a memo, so a doubly shared list of depth 60 answers at once.
class TByteCounter {
 public:
  long long Count(TNode* N) {
    if (!N) return 0;
    if (!IsCell(N)) return N->ByteCount();
    // Walk the chain to the first cell already counted, then add up backwards.
    std::vector<TCell*> Pending;
    long long Total = 0;
    for (TCell* C = static_cast<TCell*>(N); C; C = C->FNext) {
      auto It = FMemo.find(C);
      if (It != FMemo.end()) {
        Total = It->second;
        break;
      }
      Pending.push_back(C);
    }
    for (size_t i = Pending.size(); i-- > 0;) {
      TCell* C = Pending[i];
      long long Elem;
      {
        TDepthGuard Guard(GContext->WalkDepth);
        Elem = Count(C->FElem);
      }
      Total = Add(Add(Total, Elem), C->ByteCount());
      FMemo.emplace(C, Total);
    }
    return Total;
  }

 private:
  static long long Add(long long A, long long B) {
    long long R;
    if (__builtin_add_overflow(A, B, &R) || R > std::numeric_limits<std::int32_t>::max())
      TNode::Error(msg::IntegerRangeExceeded);
    return R;
  }
  std::unordered_map<TCell*, long long> FMemo;
};
}  // namespace

TNode* TByteCount::Apply(TCell* Args) {
  TByteCounter Counter;
  return TConstant::CreateInt(static_cast<std::int32_t>(Counter.Count(Args->FElem)));
}

// --- Mandelbrot, Julia ---------------------------------------------------------------------------------

namespace {
// The iteration count of an escape-time function: the floor of an integer constant, or -1.
long long IterationCount(TNode* N) {
  return IsInteger(N) ? static_cast<TConstant*>(N)->IntValue() : -1;
}
}  // namespace

void TMandelbrot::CheckParamList(TCell* Params) {
  int N = ChainLength(Params);
  if (N != 3) Error(msg::ArgCount, {FName, N, FName, 3});
}

void TJulia::CheckParamList(TCell* Params) {
  int N = ChainLength(Params);
  if (N != 5) Error(msg::ArgCount, {FName, N, FName, 5});
}

TNode* TMandelbrot::Apply(TCell* Args) {
  for (TCell* C = Args; C && C != Args->FNext->FNext->FNext; C = C->FNext)
    if (!IsNumber(C->FElem)) return nullptr;
  return TConstant::CreateInt(static_cast<std::int32_t>(std::nearbyint(ApplyReal(Args))));
}

// The iterations left when z = z² + c leaves the disc of radius 2 (0 when it never does).
double TMandelbrot::ApplyReal(TCell* Args) {
  double Cr = Args->FElem->GetRealNumber();
  double Ci = Args->FNext->FElem->GetRealNumber();
  long long K = IterationCount(Args->FNext->FNext->FElem);
  if (K < 0) Error(msg::PositiveIntegerNeeded);
  double Zr = Cr, Zi = Ci;
  while (!(Zr * Zr + Zi * Zi > 4) && K > 0) {
    double Re = Zr * Zr - Zi * Zi + Cr;
    Zi = 2 * Zr * Zi + Ci;
    Zr = Re;
    --K;
    if (K % kStepsPerCancelCheck == 0) PollProgress();
  }
  return static_cast<double>(K);
}

// The iterations of z = z² + c that stay within radius 2, at most n + 1.
double TJulia::ApplyReal(TCell* Args) {
  TCell* A = Args;
  double Zr = A->FElem->GetRealNumber();
  double Zi = (A = A->FNext)->FElem->GetRealNumber();
  double Cr = (A = A->FNext)->FElem->GetRealNumber();
  double Ci = (A = A->FNext)->FElem->GetRealNumber();
  long long K = IterationCount(A->FNext->FElem);
  if (K <= 0) Error(msg::PositiveIntegerNeeded);
  long long Count = 0;
  for (long long i = 0; i <= K; ++i) {
    if (i % kStepsPerCancelCheck == kStepsPerCancelCheck - 1) PollProgress();
    double Re = Zr * Zr - Zi * Zi + Cr;
    double Im = 2 * Zr * Zi + Ci;
    if (!(Re * Re + Im * Im <= 4)) break;
    Zr = Re;
    Zi = Im;
    ++Count;
  }
  return static_cast<double>(Count);
}

// --- Bessel functions ----------------------------------------------------------------------------------

namespace {
constexpr double kEulerGamma = 0.577215664901532861;
constexpr double kTwoOverPi = 0.6366197723675813431;
constexpr double kOneMinusGamma = 0.422784335098467139;
// Orders beyond which the recurrence would take too long for a sample point.
constexpr double kMaxRecurrenceOrder = 2e7;
constexpr double kRescaleAbove = 1e250;

// Miller's backward recurrence for x > 0: the unnormalized j(k) ∝ J_k(x) from an even start
// order down to 0, with the sums the normalisation and the second kind need. Values are
// rescaled on the way, so large orders and small arguments do not overflow.
struct TMillerSums {
  double Jn = 0;  // j(n)
  double J0 = 0, J1 = 0;
  double S = 0;   // Σ j(2k), k >= 1
  double A = 0;   // Σ (-1)^(k+1) j(2k) / k, k >= 1
  double B = 0;   // Σ (-1)^(k+1) (2k+1) j(2k+1) / (k (k+1)), k >= 1
  double Norm() const { return J0 + 2 * S; }  // J_0 + 2 Σ J_2k = 1
};

// The even start order: where the terms (x/2)^j / ((m+1)...(m+j)) fall below 1e-10, but never
// below a margin past max(n, x) that keeps the result accurate to the last digits.
double StartOrder(double N, double X, double M) {
  double T = 1, K = M;
  do {
    K += 1;
    T *= (X / 2) / K;
  } while (T >= 1e-10);
  double Big = std::max(N, X);
  double Order = std::max(K, Big + 20 + std::sqrt(40 * Big));
  Order = std::ceil(Order);
  return std::fmod(Order, 2) == 0 ? Order : Order + 1;
}

TMillerSums Miller(long long N, double X, double Start) {
  TMillerSums R;
  double Next = 0, Cur = 1;  // j(k+1), j(k) with k = Start
  auto Top = static_cast<long long>(Start);
  if (Top == N) R.Jn = Cur;
  for (long long K = Top; K >= 2; K -= 2) {
    double Km1 = (2.0 * static_cast<double>(K) / X) * Cur - Next;         // j(k-1)
    double Km2 = (2.0 * static_cast<double>(K - 1) / X) * Km1 - Cur;      // j(k-2)
    double Half = static_cast<double>(K / 2);
    double Sign = (K / 2) % 2 == 1 ? 1.0 : -1.0;                           // (-1)^(k/2 + 1)
    R.S += Cur;
    R.A += Sign * Cur / Half;
    if (K - 1 >= 3) {
      double H = static_cast<double>((K - 2) / 2);                         // j(2h+1) with 2h+1 = k-1
      double SignH = static_cast<long long>(H) % 2 == 1 ? 1.0 : -1.0;
      R.B += SignH * (2 * H + 1) * Km1 / (H * (H + 1));
    }
    if (K % kStepsPerCancelCheck == 0) PollProgress();
    if (K - 1 == N) R.Jn = Km1;
    if (K - 2 == N) R.Jn = Km2;
    Next = Km1;
    Cur = Km2;
    if (std::fabs(Cur) > kRescaleAbove || std::fabs(Next) > kRescaleAbove) {
      double F = 1 / kRescaleAbove;
      Cur *= F; Next *= F; R.S *= F; R.A *= F; R.B *= F; R.Jn *= F;
    }
  }
  R.J0 = Cur;
  R.J1 = Next;
  return R;
}

double Parity(long long N) { return N % 2 == 0 ? 1.0 : -1.0; }

double BesselJ(long long N, double X) {
  if (!std::isfinite(X)) return kNaN;
  if (X < 0) return Parity(N) * BesselJ(N, -X);
  if (N < 0) return Parity(N) * BesselJ(-N, X);
  if (X == 0) return N == 0 ? 1.0 : 0.0;
  double Order = static_cast<double>(N);
  // |J_n(x)| <= (x/2)^n / n!: far below the double range, the value is 0.
  if (X < Order && Order * std::log(X / 2) - std::lgamma(Order + 1) < -760) return 0;
  if (std::max(Order, X) > kMaxRecurrenceOrder) return kNaN;
  double M = X > Order ? std::nearbyint(X) : Order;
  TMillerSums R = Miller(N, X, StartOrder(Order, X, M));
  return R.Jn / R.Norm();
}

double BesselY(long long N, double X) {
  if (!std::isfinite(X)) return kNaN;
  if (N < 0) return Parity(N) * BesselY(-N, X);
  if (X == 0) return -kInf;
  // The order only drives the forward recurrence, which stops once the value overflows (just
  // past order x), so only x bounds the work.
  if (X > kMaxRecurrenceOrder) return kNaN;
  TMillerSums R = Miller(-1, X, StartOrder(0, X, std::floor(X)));
  double D = R.Norm();
  double J0 = R.J0 / D, J1 = R.J1 / D;
  double L = std::log(X / 2);
  double Y0 = kTwoOverPi * (2 * R.A / D + (L + kEulerGamma) * J0);
  if (N == 0) return Y0;
  double Y1 = kTwoOverPi * ((L - kOneMinusGamma) * J1 + R.B / D - J0 / X);
  for (long long I = 1; I < N && std::isfinite(Y1); ++I) {
    if (I % kStepsPerCancelCheck == 0) PollProgress();
    double Y2 = (2.0 * static_cast<double>(I) / X) * Y1 - Y0;
    Y0 = Y1;
    Y1 = Y2;
  }
  return Y1;
}

// The order argument rounded to the nearest integer, halves to even; NaN and infinities stay
// out of the integer range.
bool OrderOf(double V, long long& N) {
  if (!std::isfinite(V) || std::fabs(V) > 9e15) return false;
  N = static_cast<long long>(std::nearbyint(V));
  return true;
}
}  // namespace

void TBesselJ::CheckParamList(TCell* Params) {
  int N = ChainLength(Params);
  if (N != 2) Error(msg::ArgCount, {FName, N, FName, 2});
}

TNode* TBesselJ::Apply(TCell* Args) {
  if (TNode* R = ThreadLists(Args)) return R;
  if (!IsInteger(Args->FElem)) Error(msg::FirstArgNeedsInteger);
  if (!IsNumber(Args->FNext->FElem)) return nullptr;
  return TConstant::CreateReal(ApplyReal(Args));
}

double TBesselJ::ApplyReal(TCell* Args) {
  long long N;
  if (!OrderOf(Args->FElem->GetRealNumber(), N)) return kNaN;
  return BesselJ(N, Args->FNext->FElem->GetRealNumber());
}

double TBesselY::ApplyReal(TCell* Args) {
  long long N;
  bool Ok = OrderOf(Args->FElem->GetRealNumber(), N);
  double X = Args->FNext->FElem->GetRealNumber();
  if (X < 0) Error(msg::SecondArgNeedsPositive, {FName});
  return Ok ? BesselY(N, X) : kNaN;
}

}  // namespace qv
