// The built-in function classes. Each built-in is one instance of its class, registered in the
// built-in table under its name; that instance is the head of every application of it.
#pragma once

#include <cmath>
#include <cstdint>

#include "qvParser.h"

namespace qv {

// --- evaluation core ----------------------------------------------------------------------

class TCompoundExprs : public TSymbol {
 public:
  TCompoundExprs() : TSymbol("CompoundExprs") {}
  TNode* Apply(TCell* Args) override;
  double ApplyReal(TCell* Args) override;
  bool ApplyHasDiscont(TNode* Params, TCell* Args, double L, double U) override;
};

class TAssign : public TBinary {
 public:
  TAssign() : TBinary("Assign") {}
  TNode* Apply(TCell* Args) override;
  std::string Print(TCell* Args) override;

 protected:
  using TBinary::TBinary;
};

class TSetDelayed : public TAssign {
 public:
  TSetDelayed() : TAssign("SetDelayed") {}
  TNode* Apply(TCell* Args) override;
  std::string Print(TCell* Args) override;

 protected:
  using TAssign::TAssign;
};

class TUnset : public TSetDelayed {
 public:
  TUnset() : TSetDelayed("Unset") {}
  void CheckParamList(TCell* Params) override;
  TNode* Apply(TCell* Args) override;
  std::string Print(TCell* Args) override;
};

class TWith : public TBinary {
 public:
  TWith() : TBinary("With") {}
  void CheckParamList(TCell* Params) override;
  TNode* Apply(TCell* Args) override;
};

// --- arithmetic and elementary functions ---------------------------------------------------

class TListAtom : public TMultinary {
 public:
  TListAtom() : TMultinary("List", ",") {}
  TNode* ApplyDerive(TSymbol* Sym, TCell* Args) override;
  std::string Print(TCell* Args) override;
};

class TPlus : public TMultinary {
 public:
  TPlus() : TMultinary("Plus", "+") {}
  TNode* Apply(TCell* Args) override;
  double ApplyReal(TCell* Args) override;
  TNode* ApplyDerive(TSymbol* Sym, TCell* Args) override;
  bool ApplyHasDiscont(TNode* Params, TCell* Args, double L, double U) override;
  std::string Print(TCell* Args) override;
};

class TTimes : public TMultinary {
 public:
  TTimes() : TMultinary("Times", "*") {}
  TNode* Apply(TCell* Args) override;
  double ApplyReal(TCell* Args) override;
  TNode* ApplyDerive(TSymbol* Sym, TCell* Args) override;
  bool ApplyHasDiscont(TNode* Params, TCell* Args, double L, double U) override;
  std::string Print(TCell* Args) override;
};

class TPower : public TBinary {
 public:
  TPower() : TBinary("Power") {}
  TNode* Apply(TCell* Args) override;
  double ApplyReal(TCell* Args) override;
  TNode* ApplyDerive(TSymbol* Sym, TCell* Args) override;
  bool ApplyHasDiscont(TNode* Params, TCell* Args, double L, double U) override;
  std::string Print(TCell* Args) override;
  // Base to an integral exponent by repeated squaring (the reciprocal for a negative one).
  static double IntegerPower(double Base, long long Exponent);
  static double RealPower(double Base, double Exponent);
};

class TFactorial : public TUnary {
 public:
  TFactorial() : TUnary("Factorial") {}
  TNode* Apply(TCell* Args) override;
  double ApplyReal(TCell* Args) override;
  std::string Print(TCell* Args) override;
};

class TLog : public TSymbol {
 public:
  TLog() : TSymbol("Log") {}
  void CheckParamList(TCell* Params) override;
  TNode* Apply(TCell* Args) override;
  double ApplyReal(TCell* Args) override;
  TNode* ApplyDerive(TSymbol* Sym, TCell* Args) override;
  bool ApplyHasDiscont(TNode* Params, TCell* Args, double L, double U) override;
};

// The one-argument real functions by id; ComputeRealFn is their arithmetic, shared by the
// tree walk and by compiled sampling programs.
enum class TRealFn : std::uint8_t { Exp, Sqrt, Sin, Cos, Tan, Cot, ArcSin, ArcCos, ArcTan, Abs, Floor, Ceiling, Round };

inline double ComputeRealFn(TRealFn Fn, double X) {
  switch (Fn) {
    case TRealFn::Exp: return std::exp(X);
    case TRealFn::Sqrt: return std::sqrt(X);
    case TRealFn::Sin: return std::sin(X);
    case TRealFn::Cos: return std::cos(X);
    case TRealFn::Tan: return std::tan(X);
    case TRealFn::Cot: return 1 / std::tan(X);
    case TRealFn::ArcSin: return std::asin(X);
    case TRealFn::ArcCos: return std::acos(X);
    case TRealFn::ArcTan: return std::atan(X);
    case TRealFn::Abs: return std::fabs(X);
    // Rounding of NaN and infinities gives NaN; large values keep their exact integral value,
    // halves round to the even neighbour (the default rounding mode).
    case TRealFn::Floor: return std::isfinite(X) ? std::floor(X) : NAN;
    case TRealFn::Ceiling: return std::isfinite(X) ? std::ceil(X) : NAN;
    case TRealFn::Round: return std::isfinite(X) ? std::nearbyint(X) : NAN;
  }
  return NAN;
}

// Whether the result of Fn goes through CheckReal (NaN and infinities become messages).
inline bool RealFnChecked(TRealFn Fn) {
  switch (Fn) {
    case TRealFn::Sqrt: case TRealFn::Tan: case TRealFn::Cot: case TRealFn::ArcSin:
    case TRealFn::ArcCos: case TRealFn::ArcTan:
      return true;
    default:
      return false;
  }
}

// One-argument real functions: a number argument folds to a real constant, anything else
// stays symbolic. Listable.
class TUnaryRealFunction : public TUnary {
 public:
  TUnaryRealFunction(const std::string& Name, TRealFn Fn) : TUnary(Name), FFn(Fn) {}
  TNode* Apply(TCell* Args) override;
  double ApplyReal(TCell* Args) override;
  TNode* ApplyDerive(TSymbol* Sym, TCell* Args) override;
  bool ApplyHasDiscont(TNode* Params, TCell* Args, double L, double U) override;

  TRealFn Fn() const { return FFn; }
  // f(X) with the function's result check.
  double RealOf(double X) const {
    double R = ComputeRealFn(FFn, X);
    return RealFnChecked(FFn) ? CheckReal(this, R) : R;
  }

 protected:
  // The derivative of f(u) given u' (Du), built unevaluated; raises for functions without one.
  virtual TNode* Rule(TNode* U, TNode* Du) const = 0;
  // Points of discontinuity c + kP (P > 0) or c alone (P <= 0); false when there are none.
  virtual bool Discontinuities(double& C, double& P) const { (void)C; (void)P; return false; }

 private:
  TRealFn FFn;
};

#define QV_UNARY_REAL(Class, Name, Fn)                                  \
  class Class : public TUnaryRealFunction {                             \
   public:                                                              \
    Class() : TUnaryRealFunction(Name, TRealFn::Fn) {}                  \
                                                                        \
   protected:                                                           \
    TNode* Rule(TNode* U, TNode* Du) const override;                    \
    bool Discontinuities(double& C, double& P) const override;          \
  };
QV_UNARY_REAL(TExp, "Exp", Exp)
QV_UNARY_REAL(TSqrt, "Sqrt", Sqrt)
QV_UNARY_REAL(TSin, "Sin", Sin)
QV_UNARY_REAL(TCos, "Cos", Cos)
QV_UNARY_REAL(TTan, "Tan", Tan)
QV_UNARY_REAL(TCot, "Cot", Cot)
QV_UNARY_REAL(TArcSin, "ArcSin", ArcSin)
QV_UNARY_REAL(TArcCos, "ArcCos", ArcCos)
QV_UNARY_REAL(TArcTan, "ArcTan", ArcTan)
QV_UNARY_REAL(TAbs, "Abs", Abs)
QV_UNARY_REAL(TFloor, "Floor", Floor)
QV_UNARY_REAL(TCeiling, "Ceiling", Ceiling)
QV_UNARY_REAL(TRound, "Round", Round)
#undef QV_UNARY_REAL

// --- lists and iteration ---------------------------------------------------------------------

class TqvTable : public TSymbol {
 public:
  TqvTable() : TSymbol("Table") {}
  void CheckParamList(TCell* Params) override;
  TNode* Apply(TCell* Args) override;

 protected:
  using TSymbol::TSymbol;
  TCell* Process(TNode* Expr, TCell* Iterators);
};

class TqvSum : public TqvTable {
 public:
  TqvSum() : TqvTable("Sum") {}
  TNode* Apply(TCell* Args) override;

 protected:
  using TqvTable::TqvTable;
};

class TqvProduct : public TqvSum {
 public:
  TqvProduct() : TqvSum("Product") {}
};

class TPart : public TSymbol {
 public:
  TPart() : TSymbol("Part") {}
  void CheckParamList(TCell* Params) override;
  TNode* Apply(TCell* Args) override;
};

#define QV_UNARY_LIST(Class, Name)          \
  class Class : public TUnary {             \
   public:                                  \
    Class() : TUnary(Name) {}               \
    TNode* Apply(TCell* Args) override;     \
  };
QV_UNARY_LIST(TFirst, "First")
QV_UNARY_LIST(TLast, "Last")
QV_UNARY_LIST(TRest, "Rest")
QV_UNARY_LIST(TReverse, "Reverse")
#undef QV_UNARY_LIST

#define QV_BINARY_LIST(Class, Name)         \
  class Class : public TBinary {            \
   public:                                  \
    Class() : TBinary(Name) {}              \
    TNode* Apply(TCell* Args) override;     \
  };
QV_BINARY_LIST(TAppend, "Append")
QV_BINARY_LIST(TMap, "Map")
QV_BINARY_LIST(TApply, "Apply")
#undef QV_BINARY_LIST

class TJoin : public TBinary {
 public:
  TJoin() : TBinary("Join") {}
  void CheckParamList(TCell* Params) override;
  TNode* Apply(TCell* Args) override;
};

class TFlatten : public TBinary {
 public:
  TFlatten() : TBinary("Flatten") {}
  void CheckParamList(TCell* Params) override;
  TNode* Apply(TCell* Args) override;
};

class TThread : public TSymbol {
 public:
  TThread() : TSymbol("Thread") {}
  void CheckParamList(TCell* Params) override;
  TNode* Apply(TCell* Args) override;
};

class TMax : public TSymbol {
 public:
  TMax() : TSymbol("Max") {}
  TNode* Apply(TCell* Args) override;
  double ApplyReal(TCell* Args) override;

 protected:
  using TSymbol::TSymbol;
  virtual bool Better(double Candidate, double Current) const { return Candidate > Current; }
};

class TMin : public TMax {
 public:
  TMin() : TMax("Min") {}

 protected:
  bool Better(double Candidate, double Current) const override { return Candidate < Current; }
};

// --- relations, logic and control flow ----------------------------------------------------------

// The truth of a numeric value: everything but 0, NaN included.
inline bool Truthy(double V) { return V != 0 || std::isnan(V); }

// The six relations and the comparison each makes of a left value with the right one that
// follows it. The ordering relations are negations of the reverse comparison, so a NaN on
// either side satisfies them; it never satisfies Eq and always satisfies NotEq.
enum class TRelation : std::uint8_t { Eq, NotEq, Greater, Less, GreaterEq, LessEq };

inline bool SatisfyRelation(TRelation Rel, double L, double R) {
  switch (Rel) {
    case TRelation::Eq: return L == R;
    case TRelation::NotEq: return L != R;
    case TRelation::Greater: return !(R >= L);
    case TRelation::Less: return !(R <= L);
    case TRelation::GreaterEq: return !(R > L);
    case TRelation::LessEq: return !(R < L);
  }
  return false;
}

class TMultinaryRelation : public TMultinary {
 public:
  TMultinaryRelation(const std::string& N, const std::string& Delimiter, TRelation Rel)
      : TMultinary(N, Delimiter), FRelation(Rel) {}
  TNode* Apply(TCell* Args) override;
  double ApplyReal(TCell* Args) override;
  bool ApplyHasDiscont(TNode* Params, TCell* Args, double L, double U) override;
  virtual bool Satisfy(double L, double R) const { return SatisfyRelation(FRelation, L, R); }  // slot 18
  TRelation Relation() const { return FRelation; }

 private:
  TRelation FRelation;
};

#define QV_RELATION(Class, Name, Delim, Rel)                     \
  class Class : public TMultinaryRelation {                      \
   public:                                                       \
    Class() : TMultinaryRelation(Name, Delim, TRelation::Rel) {} \
  };
QV_RELATION(TGreater, "Greater", ">", Greater)
QV_RELATION(TLess, "Less", "<", Less)
QV_RELATION(TGreaterEq, "GreaterEq", ">=", GreaterEq)
QV_RELATION(TLessEq, "LessEq", "<=", LessEq)
QV_RELATION(TNotEq, "NotEq", "<>", NotEq)
#undef QV_RELATION

class TEq : public TMultinaryRelation {
 public:
  TEq() : TMultinaryRelation("Eq", "==", TRelation::Eq) {}
  TNode* Apply(TCell* Args) override;
};

class TLogicalMultinary : public TMultinary {
 public:
  using TMultinary::TMultinary;
  TNode* Apply(TCell* Args) override;
  double ApplyReal(TCell* Args) override;
  bool ApplyHasDiscont(TNode* Params, TCell* Args, double L, double U) override;

 protected:
  // And stops at False, Or at True.
  virtual bool IsAnd() const = 0;
};

class TAnd : public TLogicalMultinary {
 public:
  TAnd() : TLogicalMultinary("And", "&&") {}

 protected:
  bool IsAnd() const override { return true; }
};

class TOr : public TLogicalMultinary {
 public:
  TOr() : TLogicalMultinary("Or", "||") {}

 protected:
  bool IsAnd() const override { return false; }
};

class TNot : public TUnary {
 public:
  TNot() : TUnary("Not") {}
  TNode* Apply(TCell* Args) override;
  double ApplyReal(TCell* Args) override;
};

class TIf : public TSymbol {
 public:
  TIf() : TSymbol("If") {}
  void CheckParamList(TCell* Params) override;
  TNode* Apply(TCell* Args) override;
  double ApplyReal(TCell* Args) override;
  TNode* ApplyDerive(TSymbol* Sym, TCell* Args) override;
  bool ApplyHasDiscont(TNode* Params, TCell* Args, double L, double U) override;

 protected:
  using TSymbol::TSymbol;
};

class TWhich : public TIf {
 public:
  TWhich() : TIf("Which") {}
  void CheckParamList(TCell* Params) override;
  TNode* Apply(TCell* Args) override;
  double ApplyReal(TCell* Args) override;
  TNode* ApplyDerive(TSymbol* Sym, TCell* Args) override;
  bool ApplyHasDiscont(TNode* Params, TCell* Args, double L, double U) override;
};

class TWhile : public TIf {
 public:
  TWhile() : TIf("While") {}
  void CheckParamList(TCell* Params) override;
  TNode* Apply(TCell* Args) override;
  double ApplyReal(TCell* Args) override;
  // While has neither a derivative nor discontinuity data of its own (If's do not apply).
  TNode* ApplyDerive(TSymbol* Sym, TCell* Args) override;
  bool ApplyHasDiscont(TNode* Params, TCell* Args, double L, double U) override;
  static constexpr int kMaxRounds = 10000;
};

// --- differentiation -------------------------------------------------------------------------------

class TDerivative : public TBinary {
 public:
  TDerivative() : TBinary("D") {}
  TNode* Apply(TCell* Args) override;
};

// --- other built-ins -----------------------------------------------------------------------------------

class TRandom : public TSymbol {
 public:
  TRandom() : TSymbol("Random") {}
  void CheckParamList(TCell* Params) override;
  TNode* Apply(TCell* Args) override;
  double ApplyReal(TCell* Args) override;
};

class TTiming : public TUnary {
 public:
  TTiming() : TUnary("Timing") {}
  TNode* Apply(TCell* Args) override;
};

class TByteCount : public TUnary {
 public:
  TByteCount() : TUnary("ByteCount") {}
  TNode* Apply(TCell* Args) override;
};

class TMandelbrot : public TSymbol {
 public:
  TMandelbrot() : TSymbol("Mandelbrot") {}
  void CheckParamList(TCell* Params) override;
  TNode* Apply(TCell* Args) override;
  double ApplyReal(TCell* Args) override;

 protected:
  using TSymbol::TSymbol;
};

class TJulia : public TMandelbrot {
 public:
  TJulia() : TMandelbrot("Julia") {}
  void CheckParamList(TCell* Params) override;
  double ApplyReal(TCell* Args) override;
};

class TBesselJ : public TSymbol {
 public:
  TBesselJ() : TSymbol("BesselJ") {}
  void CheckParamList(TCell* Params) override;
  TNode* Apply(TCell* Args) override;
  double ApplyReal(TCell* Args) override;

 protected:
  using TSymbol::TSymbol;
};

class TBesselY : public TBesselJ {
 public:
  TBesselY() : TBesselJ("BesselY") {}
  double ApplyReal(TCell* Args) override;
};

// N[expr] and N[expr, digits]: the value of an evaluated expression as a number, its constants
// (Pi, E) replaced by their values; parts without a value stay as they are. With digits, every
// real is rounded to that many significant digits. Names ignore letter case, so N is also the
// variable n of many a definition (fib[n], Sum[i, {i, n}], n = 10): the function is therefore
// the user symbol of that name, applying numerically as long as it has no definition of the
// user's own. Given a value (n = 10), it is an ordinary variable and its head evaluates to it.
class TNumericSymbol : public TUserSymbol {
 public:
  using TUserSymbol::TUserSymbol;
  static bool Names(const std::string& Name) { return Name == "N" || Name == "n"; }
  void CheckParamList(TCell* Params) override;
  TNode* Apply(TCell* Args) override;
  double ApplyReal(TCell* Args) override;

 private:
  static int DigitsOf(TCell* Args);
};

// --- the shared singletons of a kernel context ---------------------------------------------------------

// Built-in functions created once per context and compared by identity throughout the kernel.
// QV_FUNCTION(Field, Class, further attributes) in built-in table order.
#define QV_BUILTIN_FUNCTIONS(QV_FUNCTION)                            \
  QV_FUNCTION(Abs, TAbs, 0)                                          \
  QV_FUNCTION(And, TAnd, Attr(atHoldAll))                            \
  QV_FUNCTION(Append, TAppend, 0)                                    \
  QV_FUNCTION(ApplyF, TApply, 0)                                     \
  QV_FUNCTION(ArcCos, TArcCos, 0)                                    \
  QV_FUNCTION(ArcSin, TArcSin, 0)                                    \
  QV_FUNCTION(ArcTan, TArcTan, 0)                                    \
  QV_FUNCTION(Assign, TAssign, Attr(atHoldFirst))                    \
  QV_FUNCTION(BesselJ, TBesselJ, 0)                                  \
  QV_FUNCTION(BesselY, TBesselY, 0)                                  \
  QV_FUNCTION(ByteCount, TByteCount, 0)                              \
  QV_FUNCTION(Ceiling, TCeiling, 0)                                  \
  QV_FUNCTION(Cos, TCos, 0)                                          \
  QV_FUNCTION(Cot, TCot, 0)                                          \
  QV_FUNCTION(D, TDerivative, 0)                                     \
  QV_FUNCTION(Eq, TEq, 0)                                            \
  QV_FUNCTION(Exp, TExp, 0)                                          \
  QV_FUNCTION(Factorial, TFactorial, 0)                              \
  QV_FUNCTION(First, TFirst, 0)                                      \
  QV_FUNCTION(Flatten, TFlatten, 0)                                  \
  QV_FUNCTION(Floor, TFloor, 0)                                      \
  QV_FUNCTION(Greater, TGreater, 0)                                  \
  QV_FUNCTION(GreaterEq, TGreaterEq, 0)                              \
  QV_FUNCTION(If, TIf, Attr(atHoldRest))                             \
  QV_FUNCTION(Join, TJoin, 0)                                        \
  QV_FUNCTION(Julia, TJulia, 0)                                      \
  QV_FUNCTION(Last, TLast, 0)                                        \
  QV_FUNCTION(Less, TLess, 0)                                        \
  QV_FUNCTION(LessEq, TLessEq, 0)                                    \
  QV_FUNCTION(Log, TLog, 0)                                          \
  QV_FUNCTION(Mandelbrot, TMandelbrot, 0)                            \
  QV_FUNCTION(Map, TMap, 0)                                          \
  QV_FUNCTION(Max, TMax, 0)                                          \
  QV_FUNCTION(Min, TMin, 0)                                          \
  QV_FUNCTION(Not, TNot, 0)                                          \
  QV_FUNCTION(NotEq, TNotEq, 0)                                      \
  QV_FUNCTION(Or, TOr, Attr(atHoldAll))                              \
  QV_FUNCTION(Part, TPart, 0)                                        \
  QV_FUNCTION(Plus, TPlus, 0)                                        \
  QV_FUNCTION(Power, TPower, 0)                                      \
  QV_FUNCTION(Product, TqvProduct, Attr(atHoldAll))                  \
  QV_FUNCTION(Random, TRandom, 0)                                    \
  QV_FUNCTION(Rest, TRest, 0)                                        \
  QV_FUNCTION(Reverse, TReverse, 0)                                  \
  QV_FUNCTION(Round, TRound, 0)                                      \
  QV_FUNCTION(SetDelayed, TSetDelayed, Attr(atHoldFirst) | Attr(atHoldAll)) \
  QV_FUNCTION(Sin, TSin, 0)                                          \
  QV_FUNCTION(Sqrt, TSqrt, 0)                                        \
  QV_FUNCTION(Sum, TqvSum, Attr(atHoldAll))                          \
  QV_FUNCTION(Table, TqvTable, Attr(atHoldAll))                      \
  QV_FUNCTION(Tan, TTan, 0)                                          \
  QV_FUNCTION(Thread, TThread, 0)                                    \
  QV_FUNCTION(Times, TTimes, 0)                                      \
  QV_FUNCTION(Timing, TTiming, Attr(atHoldAll))                      \
  QV_FUNCTION(Unset, TUnset, Attr(atHoldFirst) | Attr(atHoldAll))    \
  QV_FUNCTION(Which, TWhich, Attr(atHoldRest))                       \
  QV_FUNCTION(While, TWhile, Attr(atHoldAll))                        \
  QV_FUNCTION(With, TWith, Attr(atHoldAll))

class TSystemSymbols {
 public:
  // Created first, in this order.
  TListAtom* List = nullptr;
  TConstant* One = nullptr;
  TConstant* MinusOne = nullptr;
  TConstant* Zero = nullptr;
  TSymbol* Null = nullptr;
  TSymbol* Hold = nullptr;
  TSymbol* Function = nullptr;
  TSymbol* Lambda = nullptr;
  TCompoundExprs* CompoundExprs = nullptr;
  TSymbol* True = nullptr;
  TSymbol* False = nullptr;
  // Constants
  TSymbol* Pi = nullptr;
  TSymbol* E = nullptr;
#define QV_FIELD(Field, Class, Attrs) Class* Field = nullptr;
  QV_BUILTIN_FUNCTIONS(QV_FIELD)
#undef QV_FIELD
};

// The value of a truth symbol (True or False) as a boolean; other nodes are neither.
inline bool IsTrue(const TNode* N) { return N == Sys().True; }
inline bool IsFalse(const TNode* N) { return N == Sys().False; }

}  // namespace qv
