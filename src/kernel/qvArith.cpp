// Arithmetic and elementary functions. The kernel folds numbers and nothing else: an
// application folds only when all its arguments are numbers; symbolic expressions stay exactly
// as built (x + x stays x + x, 2 Pi stays 2 Pi).
#include <cmath>
#include <limits>

#include "qvEval.h"
#include "qvMessages.h"

namespace qv {

namespace {
bool AllNumbers(TCell* Args) {
  for (TCell* C = Args; C; C = C->FNext)
    if (!IsNumber(C->FElem)) return false;
  return true;
}

bool IsIntegral(double X) { return std::isfinite(X) && X == std::floor(X); }

// Whether the argument U crosses a point of discontinuity c + kP (or c alone when P <= 0)
// while the parameter Params runs over [L, Upper]. Arguments that leave [-1000, 1000] or are
// undefined at an end report nothing, as the sampler's own bend test handles them.
bool CrossesDiscontinuity(TNode* Params, TNode* U, double L, double Upper, double C, double P) {
  TRealList Value(1);
  double A, B;
  {
    TBindingScope Scope(Params, &Value);
    Value[0] = L;
    A = U->GetRealNumber();
    Value[0] = Upper;
    B = U->GetRealNumber();
  }
  if (!std::isfinite(A) || !std::isfinite(B) || std::fabs(A) > 1000 || std::fabs(B) > 1000) return false;
  double Lo = std::min(A, B), Hi = std::max(A, B), Point = C;
  if (P > 0) {
    // Jump to the neighbourhood first; the loops then settle on the smallest point >= Lo.
    Point = C + std::floor((Lo - C) / P) * P;
    while (Lo > Point - P) Point += P;
    while (Lo <= Point - P) Point -= P;
  }
  return Lo < Point && Point <= Hi;
}
}  // namespace

// --- Plus, Times ---------------------------------------------------------------------------------

TNode* TPlus::Apply(TCell* Args) {
  if (!Args) return Sys().Zero;
  if (TNode* R = ThreadLists(Args)) return R;
  if (!AllNumbers(Args)) return nullptr;
  TConstant* Sum = TConstant::CreateInt(0);
  for (TCell* C = Args; C; C = C->FNext) Sum->AddTo(static_cast<TConstant*>(C->FElem));
  return Sum;
}

double TPlus::ApplyReal(TCell* Args) {
  double Sum = 0;
  for (TCell* C = Args; C; C = C->FNext) Sum += C->FElem->GetRealNumber();
  return Sum;
}

bool TPlus::ApplyHasDiscont(TNode* Params, TCell* Args, double L, double U) {
  return AnyHasDiscont(Params, Args, L, U);
}

TNode* TTimes::Apply(TCell* Args) {
  if (!Args) return Sys().One;
  if (TNode* R = ThreadLists(Args)) return R;
  if (!AllNumbers(Args)) return nullptr;
  TConstant* Product = TConstant::CreateInt(1);
  for (TCell* C = Args; C; C = C->FNext) Product->TimesBy(static_cast<TConstant*>(C->FElem));
  return Product;
}

double TTimes::ApplyReal(TCell* Args) {
  double Product = 1;
  for (TCell* C = Args; C; C = C->FNext) Product *= C->FElem->GetRealNumber();
  return Product;
}

bool TTimes::ApplyHasDiscont(TNode* Params, TCell* Args, double L, double U) {
  return AnyHasDiscont(Params, Args, L, U);
}

// --- Power ---------------------------------------------------------------------------------------

// Integral exponents multiply by repeated squaring; others go through the real power, which
// is undefined (NaN) for a negative base.
double TPower::IntegerPower(double Base, long long Exponent) {
  unsigned long long N = Exponent < 0 ? 0ull - static_cast<unsigned long long>(Exponent)
                                      : static_cast<unsigned long long>(Exponent);
  double Result = 1, Square = Base;
  for (; N > 0; N >>= 1) {
    if (N & 1) Result *= Square;
    Square *= Square;
  }
  return Exponent < 0 ? 1 / Result : Result;
}

double TPower::RealPower(double Base, double Exponent) {
  if (IsIntegral(Exponent) && std::fabs(Exponent) <= 2147483647.0)
    return IntegerPower(Base, static_cast<long long>(Exponent));
  if (Base == 0) {
    // Zero to a negative power has no finite value, whatever the exponent.
    return Exponent < 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return std::pow(Base, Exponent);
}

TNode* TPower::Apply(TCell* Args) {
  if (TNode* R = ThreadLists(Args)) return R;
  TNode* Base = Args->FElem;
  TNode* Exponent = Args->FNext->FElem;
  if (SameExpr(Exponent, Sys().One)) return Base;
  if (SameExpr(Exponent, Sys().Zero)) return Sys().One;
  if (!IsNumber(Base) || !IsNumber(Exponent)) return nullptr;
  double W = ApplyReal(Args);
  if (IsIntegral(W) && W > -2147483647.0 && W < 2147483647.0)
    return TConstant::CreateInt(static_cast<std::int32_t>(W));
  return TConstant::CreateReal(W);
}

double TPower::ApplyReal(TCell* Args) {
  double B = Args->FElem->GetRealNumber();
  double E = Args->FNext->FElem->GetRealNumber();
  return CheckReal(this, RealPower(B, E));
}

// Besides the jumps of its arguments, a power jumps where its base passes 0 under a negative
// exponent: the pole of 1/x separates the two branches of the curve.
bool TPower::ApplyHasDiscont(TNode* Params, TCell* Args, double L, double U) {
  if (AnyHasDiscont(Params, Args, L, U)) return true;
  TNode* Exponent = Args->FNext->FElem;
  double E;
  {
    TRealList Value{L};
    TBindingScope Scope(Params, &Value);
    E = Exponent->GetRealNumber();
  }
  return E < 0 && CrossesDiscontinuity(Params, Args->FElem, L, U, 0, -1);
}

// --- Factorial -----------------------------------------------------------------------------------

TNode* TFactorial::Apply(TCell* Args) {
  TNode* A = Args->FElem;
  if (IsList(A)) {
    TCellList L;
    L.AddNode(Sys().List);
    for (TCell* C = ArgsOf(A); C; C = C->FNext) L.AddNode(BuildChain({this, C->FElem}));
    return L.Head()->Eval();
  }
  if (!IsInteger(A)) Error(msg::IntegerOnly, {FName});
  std::int32_t N = static_cast<TConstant*>(A)->IntValue();
  if (N < 0) Error(msg::NegativeInteger, {A->Name()});
  double R = 1;
  bool Overflow = false;
  for (std::int32_t K = N; K >= 2; --K) {
    if (R > static_cast<double>(2147483647 / K)) Overflow = true;
    R *= K;
    if (std::isinf(R)) Error(msg::IntegerRangeExceeded);
  }
  return Overflow ? TConstant::CreateReal(R) : TConstant::CreateInt(static_cast<std::int32_t>(R));
}

double TFactorial::ApplyReal(TCell* Args) {
  double X = Args->FElem->GetRealNumber();
  if (!(X >= 0) || !IsIntegral(X)) {
    if (X == std::numeric_limits<double>::infinity()) return X;
    Error(msg::IntegerArgNeeded, {FName});
  }
  if (X > 170) return std::numeric_limits<double>::infinity();  // beyond the double range
  double R = 1;
  for (double K = X; K >= 2; K -= 1) R *= K;
  return R;
}

// --- Log -----------------------------------------------------------------------------------------

void TLog::CheckParamList(TCell* Params) {
  int N = ChainLength(Params);
  if (N != 1 && N != 2) Error(msg::ArgCountOr, {FName, N, FName, 1, 2});
}

TNode* TLog::Apply(TCell* Args) {
  if (TNode* R = ThreadLists(Args)) return R;
  if (!Args->FNext) {
    if (!IsNumber(Args->FElem)) return nullptr;
    return TConstant::CreateReal(ApplyReal(Args));
  }
  // Log[b, x] is Log[x] / Log[b].
  TNode* Quotient = BuildChain({Sys().Times, BuildChain({this, Args->FNext->FElem}),
                                Reciprocal(BuildChain({this, Args->FElem}))});
  return Quotient->Eval();
}

// The natural logarithm; Log[b, x] left unevaluated (in a plot) is Log[x] / Log[b] as well.
double TLog::ApplyReal(TCell* Args) {
  double X = Args->FElem->GetRealNumber();
  if (Args->FNext) {
    double Base = X;
    X = Args->FNext->FElem->GetRealNumber();
    return CheckReal(this, std::log(X) / std::log(Base));
  }
  return CheckReal(this, std::log(X));
}

bool TLog::ApplyHasDiscont(TNode* Params, TCell* Args, double L, double U) {
  for (TCell* C = Args; C; C = C->FNext)
    if (CrossesDiscontinuity(Params, C->FElem, L, U, 0, -1)) return true;
  return false;
}

// --- one-argument real functions -----------------------------------------------------------------

TNode* TUnaryRealFunction::Apply(TCell* Args) {
  if (TNode* R = ThreadLists(Args)) return R;
  if (!IsNumber(Args->FElem)) return nullptr;
  return TConstant::CreateReal(ApplyReal(Args));
}

double TUnaryRealFunction::ApplyReal(TCell* Args) { return RealOf(Args->FElem->GetRealNumber()); }

bool TUnaryRealFunction::ApplyHasDiscont(TNode* Params, TCell* Args, double L, double U) {
  double C, P;
  return Discontinuities(C, P) && CrossesDiscontinuity(Params, Args->FElem, L, U, C, P);
}

namespace {
constexpr double kPi = 3.141592653589793;
}  // namespace

// Offset c and period P of the points where each function jumps or is undefined.
bool TExp::Discontinuities(double&, double&) const { return false; }
bool TSqrt::Discontinuities(double& C, double& P) const { C = 0; P = -1; return true; }
bool TSin::Discontinuities(double&, double&) const { return false; }
bool TCos::Discontinuities(double&, double&) const { return false; }
bool TTan::Discontinuities(double& C, double& P) const { C = kPi / 2; P = kPi; return true; }
bool TCot::Discontinuities(double& C, double& P) const { C = 0; P = kPi; return true; }
bool TArcSin::Discontinuities(double&, double&) const { return false; }
bool TArcCos::Discontinuities(double&, double&) const { return false; }
bool TArcTan::Discontinuities(double&, double&) const { return false; }
bool TAbs::Discontinuities(double&, double&) const { return false; }
bool TFloor::Discontinuities(double& C, double& P) const { C = 0; P = 1; return true; }
bool TCeiling::Discontinuities(double& C, double& P) const { C = 1; P = 1; return true; }
bool TRound::Discontinuities(double& C, double& P) const { C = 0.5; P = 1; return true; }

}  // namespace qv
