#include "qvRealProgram.h"

#include <cmath>

#include "qvEval.h"

namespace qv {

namespace {
// Deeper subtrees are left to the tree walk, which bounds its own depth.
constexpr int kMaxCompileDepth = 256;

// The tree sums from 0: 0 + a is a, except that it turns -0 into +0.
inline double FromZero(double A) { return A == 0 ? 0.0 : A; }

// TPower::IntegerPower, inlined for the small exponents of polynomials (same operations).
inline double IntegerPower(double B, long long N) {
  switch (N) {
    case 0: return 1;
    case 1: return B;
    case 2: return B * B;
    case 3: return B * (B * B);
    default: return TPower::IntegerPower(B, N);
  }
}
}  // namespace

TRealProgram::TRealProgram(TNode* Tree, TNode* Params, const TRealList* Values)
    : FParams(Params), FValues(Values) {
  Compile(Tree, 0);
  FStack.resize(static_cast<size_t>(FMaxDepth) + 1);
}

// An operation on the top value right after the push of a parameter becomes one operation
// that reads the parameter itself (x^2, 2 x, x + 1, Sin[x]), unless a jump lands between them.
void TRealProgram::Emit(const TInstr& I, int StackChange) {
  if (!FCode.empty() && FCode.back().Op == TOp::Param && FCode.size() != FLastLabel) {
    TOp Fused = I.Op == TOp::PlusConst    ? TOp::ParamPlusConst
                : I.Op == TOp::TimesConst ? TOp::ParamTimesConst
                : I.Op == TOp::PowerInt   ? TOp::ParamPowerInt
                : I.Op == TOp::Unary      ? TOp::ParamUnary
                                          : TOp::Param;
    if (Fused != TOp::Param) {
      TInstr& P = FCode.back();
      TInstr F = I;
      F.Op = Fused;
      F.N = P.N;
      P = F;
      return;  // the stack holds the parameter's slot as before
    }
  }
  FCode.push_back(I);
  FDepth += StackChange;
  if (FDepth > FMaxDepth) FMaxDepth = FDepth;
}

std::int32_t TRealProgram::Label() {
  FLastLabel = FCode.size();
  return static_cast<std::int32_t>(FCode.size());
}

// The slot of S among the bound parameters (identity, as the bind table matches), or -1 when
// it is not bound or the caller's array has no value for it.
int TRealProgram::ParamIndex(const TNode* S) const {
  int I = TBindTable(FParams, FValues).IndexOf(S);
  return I >= 0 && static_cast<size_t>(I) < FValues->size() ? I : -1;
}

void TRealProgram::Compile(TNode* N, int Depth) {
  if (IsNumber(N)) return Emit({TOp::Const, 0, 0, N->GetRealNumber()}, 1);
  // A real-valued symbol reads its own number, never a binding.
  if (IsSymbol(N) && !dynamic_cast<TRealNumSymbol*>(N)) {
    if (int I = ParamIndex(N); I >= 0) return Emit({TOp::Param, 0, I}, 1);
  } else if (IsCell(N) && Depth < kMaxCompileDepth && CompileCell(static_cast<TCell*>(N), Depth)) {
    return;
  }
  Emit({TOp::Node, 0, 0, 0, N}, 1);
}

// The forms sampling meets most; false leaves the whole cell to the tree walk.
bool TRealProgram::CompileCell(TCell* C, int Depth) {
  const TSystemSymbols& S = Sys();
  TNode* H = C->FElem;
  TCell* Args = C->FNext;
  int Count = ChainLength(Args);
  auto Operands = [&] {
    for (TCell* A = Args; A; A = A->FNext) Compile(A->FElem, Depth + 1);
  };
  if (H == S.Plus || H == S.Times) {
    bool Sum = H == S.Plus;
    // Two operands with a constant one: the constant goes into the operation. Both orders
    // give the same bits (a sum and a product of two values commute), and Plus[c, e] with a
    // zero c still turns a -0 operand into +0 as the tree's 0 + ... does.
    if (Count == 2 && (IsNumber(Args->FElem) || IsNumber(Args->FNext->FElem))) {
      bool FirstConst = IsNumber(Args->FElem);
      TNode* K = FirstConst ? Args->FElem : Args->FNext->FElem;
      Compile(FirstConst ? Args->FNext->FElem : Args->FElem, Depth + 1);
      Emit({Sum ? TOp::PlusConst : TOp::TimesConst, 0, 0, K->GetRealNumber()}, 0);
      return true;
    }
    Operands();
    if (Count == 2)
      Emit({Sum ? TOp::Plus2 : TOp::Times2}, -1);
    else
      Emit({Sum ? TOp::Plus : TOp::Times, 0, Count}, 1 - Count);
    return true;
  }
  if (H == S.Power && Count == 2) {
    TNode* E = Args->FNext->FElem;
    double Ev = IsNumber(E) ? E->GetRealNumber() : NAN;
    Compile(Args->FElem, Depth + 1);
    if (std::isfinite(Ev) && Ev == std::floor(Ev) && std::fabs(Ev) <= 2147483647.0) {
      Emit({TOp::PowerInt, 0, 0, Ev, H}, 0);
    } else {
      Compile(E, Depth + 1);
      Emit({TOp::Power, 0, 0, 0, H}, -1);
    }
    return true;
  }
  if (auto* Fn = dynamic_cast<TUnaryRealFunction*>(H); Fn && Count == 1) {
    Compile(Args->FElem, Depth + 1);
    Emit({TOp::Unary, static_cast<std::uint8_t>(Fn->Fn()), 0, 0, Fn}, 0);
    return true;
  }
  if (auto* Rel = dynamic_cast<TMultinaryRelation*>(H); Rel && Count == 2) {
    Operands();
    Emit({TOp::Relation, static_cast<std::uint8_t>(Rel->Relation()), 0}, -1);
    return true;
  }
  if (H == S.If && Count == 3) {
    Compile(Args->FElem, Depth + 1);
    size_t ToElse = FCode.size();
    Emit({TOp::JumpIfFalsy}, -1);
    Compile(Args->FNext->FElem, Depth + 1);
    size_t ToEnd = FCode.size();
    Emit({TOp::Jump}, -1);  // the else branch pushes the same slot again
    FCode[ToElse].N = Label();
    Compile(Args->FNext->FNext->FElem, Depth + 1);
    FCode[ToEnd].N = Label();
    return true;
  }
  if (H == S.Not && Count == 1) {
    TNode* A = Args->FElem;
    if (IsTrue(A) || IsFalse(A)) {
      Emit({TOp::Const, 0, 0, IsTrue(A) ? 0.0 : 1.0}, 1);
    } else {
      Compile(A, Depth + 1);
      Emit({TOp::NotValue}, 0);
    }
    return true;
  }
  if ((H == S.And || H == S.Or) && Count > 0) {
    // And ends at the first 0, Or at the first value that is not 0; otherwise the last value.
    std::vector<size_t> Exits;
    for (TCell* A = Args; A; A = A->FNext) {
      if (IsTrue(A->FElem) || IsFalse(A->FElem))
        Emit({TOp::Const, 0, 0, IsTrue(A->FElem) ? 1.0 : 0.0}, 1);
      else
        Compile(A->FElem, Depth + 1);
      if (!A->FNext) break;
      Exits.push_back(FCode.size());
      Emit({H == S.And ? TOp::JumpIfZeroElsePop : TOp::JumpIfNonZeroElsePop}, -1);
    }
    std::int32_t End = Label();
    for (size_t E : Exits) FCode[E].N = End;
    return true;
  }
  return false;
}

double TRealProgram::Evaluate() {
  double* Base = FStack.data();
  double* Sp = Base;  // Sp[-1] is the top
  const TInstr* Code = FCode.data();
  const size_t End = FCode.size();
  for (size_t Pc = 0; Pc < End; ++Pc) {
    const TInstr& I = Code[Pc];
    switch (I.Op) {
      case TOp::Const: *Sp++ = I.K; break;
      case TOp::Param: *Sp++ = (*FValues)[static_cast<size_t>(I.N)]; break;
      case TOp::Node: *Sp++ = I.Node->GetRealNumber(); break;
      case TOp::Plus: {
        double Sum = 0;  // the tree's sum runs from 0
        for (double* P = Sp - I.N; P < Sp; ++P) Sum += *P;
        Sp -= I.N;
        *Sp++ = Sum;
        break;
      }
      case TOp::Times: {
        double Product = 1;
        for (double* P = Sp - I.N; P < Sp; ++P) Product *= *P;
        Sp -= I.N;
        *Sp++ = Product;
        break;
      }
      // The tree multiplies into 1, which changes nothing, and adds to 0 (see FromZero).
      case TOp::Plus2:
        --Sp;
        Sp[-1] = FromZero(Sp[-1]) + Sp[0];
        break;
      case TOp::Times2:
        --Sp;
        Sp[-1] = Sp[-1] * Sp[0];
        break;
      case TOp::PlusConst: Sp[-1] = FromZero(I.K) + Sp[-1]; break;
      case TOp::ParamPlusConst: *Sp++ = FromZero(I.K) + (*FValues)[static_cast<size_t>(I.N)]; break;
      case TOp::ParamTimesConst: *Sp++ = I.K * (*FValues)[static_cast<size_t>(I.N)]; break;
      case TOp::ParamPowerInt:
        *Sp++ = CheckReal(static_cast<TSymbol*>(I.Node),
                          IntegerPower((*FValues)[static_cast<size_t>(I.N)], static_cast<long long>(I.K)));
        break;
      case TOp::ParamUnary:
        *Sp++ = static_cast<TUnaryRealFunction*>(I.Node)->RealOf((*FValues)[static_cast<size_t>(I.N)]);
        break;
      case TOp::TimesConst: Sp[-1] = I.K * Sp[-1]; break;
      case TOp::PowerInt:
        Sp[-1] = CheckReal(static_cast<TSymbol*>(I.Node), IntegerPower(Sp[-1], static_cast<long long>(I.K)));
        break;
      case TOp::Power:
        --Sp;
        Sp[-1] = CheckReal(static_cast<TSymbol*>(I.Node), TPower::RealPower(Sp[-1], Sp[0]));
        break;
      case TOp::Unary:
        Sp[-1] = static_cast<TUnaryRealFunction*>(I.Node)->RealOf(Sp[-1]);
        break;
      case TOp::Relation:
        --Sp;
        Sp[-1] = SatisfyRelation(static_cast<TRelation>(I.Kind), Sp[-1], Sp[0]) ? 1 : 0;
        break;
      case TOp::NotValue: Sp[-1] = Sp[-1] == 0 ? 1 : 0; break;
      case TOp::Jump: Pc = static_cast<size_t>(I.N) - 1; break;
      case TOp::JumpIfFalsy:
        if (!Truthy(*--Sp)) Pc = static_cast<size_t>(I.N) - 1;
        break;
      case TOp::JumpIfZeroElsePop:
        if (Sp[-1] == 0) Pc = static_cast<size_t>(I.N) - 1; else --Sp;
        break;
      case TOp::JumpIfNonZeroElsePop:
        if (Sp[-1] != 0) Pc = static_cast<size_t>(I.N) - 1; else --Sp;
        break;
    }
  }
  return Sp[-1];
}

}  // namespace qv
