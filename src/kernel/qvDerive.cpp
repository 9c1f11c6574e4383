// Symbolic differentiation. Every node answers Derive(x); a compound asks its head for
// ApplyDerive(x, args), which applies the chain rule with the derivative of its argument.
// Rules build new trees from the shared singletons; only the sum, product and list rules
// evaluate what they build, so results keep forms such as 2 x^1. A head without a rule raises
// its message: nothing plausible is ever made up.
#include "qvEval.h"
#include "qvMessages.h"

namespace qv {

namespace {
// Rules test a derivative against this shared node by pointer, so "does not depend on the
// variable" is recognised only when Derive returns this exact node and not some other zero.
TNode* Zero() { return Sys().Zero; }
TNode* MinusOne() { return Sys().MinusOne; }
TCell* Of(TNode* Head, TNode* U) { return BuildChain({Head, U}); }
// Builds Times[f1, f2, ...] unevaluated, keeping the factors in the order given.
TCell* Times(std::initializer_list<TNode*> Factors) {
  TCellList L;
  L.AddNode(Sys().Times);
  for (TNode* F : Factors) L.AddNode(F);
  return L.Head();
}
TCell* Pow(TNode* U, TNode* V) { return BuildChain({Sys().Power, U, V}); }
TCell* Half() { return Reciprocal(TConstant::CreateInt(2)); }  // Power[2, -1]
TCell* Plus2(TNode* A, TNode* B) { return BuildChain({Sys().Plus, A, B}); }
// Power[Plus[1, Times[-1, Power[u, 2]]], Power[2, -1]]: the square root of 1 - u^2.
TCell* SqrtOneMinusSquare(TNode* U) {
  return Pow(Plus2(Sys().One, Times({MinusOne(), Pow(U, TConstant::CreateInt(2))})), Half());
}
}  // namespace

TNode* TSymbol::Derive(TSymbol* Sym) {
  // The variable is matched by name, not by node. The variable itself gives the shared 1 and any
  // other symbol gives the shared 0, which the sum and product rules then leave out.
  return FName == Sym->NameRef() ? static_cast<TNode*>(Sys().One) : Zero();
}

TNode* TCell::Derive(TSymbol* Sym) {
  // A cell without a head has nothing to ask for a rule, so it raises with an empty name.
  if (!FElem) Error(msg::CannotDerive, {""});
  TDepthGuard Guard(GContext->WalkDepth);
  // The head chooses the rule and receives the argument chain unevaluated.
  return FElem->ApplyDerive(Sym, FNext);
}

// --- Plus, Times, List -------------------------------------------------------------------------

TNode* TPlus::ApplyDerive(TSymbol* Sym, TCell* Args) {
  // Builds Plus[d1, d2, ...] from the nonzero derivatives only, then evaluates it so Plus can
  // combine them. For example, Plus[x^2, 3] keeps only the derivative of x^2.
  TCellList L;
  L.AddNode(this);
  for (TCell* C = Args; C; C = C->FNext) {
    TNode* D = C->FElem->Derive(Sym);
    if (D != Zero()) L.AddNode(D);
  }
  return L.Head()->Eval();
}

// The product rule: for each factor with a derivative, that derivative (left out when it is
// the shared 1) times the other factors in their order.
TNode* TTimes::ApplyDerive(TSymbol* Sym, TCell* Args) {
  TCellList Sum;
  Sum.AddNode(Sys().Plus);
  for (TCell* C = Args; C; C = C->FNext) {
    // Example: for Times[2, x] the factor 2 is skipped, and x gives the shared 1, which is left
    // out. The single term is Times[2], and the evaluated Plus[Times[2]] follows.
    TNode* D = C->FElem->Derive(Sym);
    if (D == Zero()) continue;
    TCellList Term;
    Term.AddNode(this);
    if (D != Sys().One) Term.AddNode(D);
    for (TCell* O = Args; O; O = O->FNext)
      if (O != C) Term.AddNode(O->FElem);
    Sum.AddNode(Term.Head());
  }
  return Sum.Head()->Eval();
}

TNode* TListAtom::ApplyDerive(TSymbol* Sym, TCell* Args) {
  TCellList L;
  L.AddNode(this);
  // Zero derivatives are kept here so that each element stays at its position.
  for (TCell* C = Args; C; C = C->FNext) L.AddNode(C->FElem->Derive(Sym));
  return L.Head()->Eval();
}

// --- Power -----------------------------------------------------------------------------------------

TNode* TPower::ApplyDerive(TSymbol* Sym, TCell* Args) {
  TNode* U = Args->FElem;
  TNode* V = Args->FNext->FElem;
  // Fast path for x^k with an integer k. For example, x^3 gives Times[3, Power[x, 2]]. When k - 1
  // falls below the 32-bit range, the exponent is made real instead.
  if (IsSymbol(U) && SameExpr(U, Sym) && IsInteger(V)) {
    long long K = static_cast<TConstant*>(V)->IntValue();
    TConstant* KMinus1 = K - 1 >= INT32_MIN ? TConstant::CreateInt(static_cast<std::int32_t>(K - 1))
                                            : TConstant::CreateReal(static_cast<double>(K - 1));
    return Times({V, Pow(U, KMinus1)});
  }
  // Otherwise the rule depends on where the variable occurs: only in the base gives v u' u^(v-1),
  // only in the exponent gives Log[u] v' u^v, and both gives the sum of the two terms. When it
  // occurs in neither, both derivatives are zero and the shared 0 is returned.
  bool InU = OccursIn(Sym, U), InV = OccursIn(Sym, V);
  if (InU && !InV) return Times({Times({V, U->Derive(Sym)}), Pow(U, Plus2(MinusOne(), V))});
  if (InV && !InU) return Times({Of(Sys().Log, U), V->Derive(Sym), Pow(U, V)});
  TNode* Du = U->Derive(Sym);
  TNode* Dv = V->Derive(Sym);
  TNode* T1 = Du == Zero() ? nullptr : Times({V, Du, Pow(U, Plus2(MinusOne(), V))});
  TNode* T2 = Dv == Zero() ? nullptr : Times({Dv, Pow(U, V), Of(Sys().Log, U)});
  if (T1 && T2) return Plus2(T1, T2);
  if (T1) return T1;
  if (T2) return T2;
  return Zero();
}

// --- Log and the one-argument functions ------------------------------------------------------------

TNode* TLog::ApplyDerive(TSymbol* Sym, TCell* Args) {
  // A second argument to Log has no rule here, so it raises.
  if (Args->FNext) Error(msg::CannotDerive, {FName});
  TNode* Du = Args->FElem->Derive(Sym);
  // Returns the shared zero itself so that callers' identity checks still see it.
  if (Du == Zero()) return Du;
  return Times({Du, Reciprocal(Args->FElem)});
}

TNode* TUnaryRealFunction::ApplyDerive(TSymbol* Sym, TCell* Args) {
  TNode* U = Args->FElem;
  TNode* Du = U->Derive(Sym);
  // The rule is built before Du is tested, so Floor[2] or Abs[3] still raise. When Du is the
  // shared 0, the built tree is dropped and that 0 is returned.
  TNode* D = Rule(U, Du);  // raises for a function without a derivative
  return Du == Zero() ? Du : D;
}

TNode* TExp::Rule(TNode* U, TNode* Du) const { return Times({Du, Of(Sys().Exp, U)}); }
TNode* TSqrt::Rule(TNode* U, TNode* Du) const {
  // (1/2) times 1/u^(1/2) times u', with Power[2, -1] serving both as the factor and as the
  // exponent.
  return Times({Half(), Reciprocal(Pow(U, Half())), Du});
}
TNode* TSin::Rule(TNode* U, TNode* Du) const { return Times({Du, Of(Sys().Cos, U)}); }
TNode* TCos::Rule(TNode* U, TNode* Du) const {
  return Times({Du, Times({MinusOne(), Of(Sys().Sin, U)})});
}
TNode* TTan::Rule(TNode* U, TNode* Du) const {
  return Times({Du, Reciprocal(Pow(Of(Sys().Cos, U), TConstant::CreateInt(2)))});
}
TNode* TCot::Rule(TNode* U, TNode* Du) const {
  return Times({MinusOne(), Du, Reciprocal(Pow(Of(Sys().Sin, U), TConstant::CreateInt(2)))});
}
TNode* TArcSin::Rule(TNode* U, TNode* Du) const { return Times({Du, Reciprocal(SqrtOneMinusSquare(U))}); }
TNode* TArcCos::Rule(TNode* U, TNode* Du) const {
  return Times({MinusOne(), Du, Reciprocal(SqrtOneMinusSquare(U))});
}
TNode* TArcTan::Rule(TNode* U, TNode* Du) const {
  return Times({Du, Reciprocal(Plus2(Sys().One, Pow(U, TConstant::CreateInt(2))))});
}
TNode* TAbs::Rule(TNode*, TNode*) const { Error(msg::NotDifferentiable, {FName}); }
TNode* TFloor::Rule(TNode*, TNode*) const { Error(msg::CannotDerive, {FName}); }
TNode* TCeiling::Rule(TNode*, TNode*) const { Error(msg::CannotDerive, {FName}); }
TNode* TRound::Rule(TNode*, TNode*) const { Error(msg::CannotDerive, {FName}); }

// --- If, Which ---------------------------------------------------------------------------------------

TNode* TIf::ApplyDerive(TSymbol* Sym, TCell* Args) {
  // If[c, a, b] becomes If[c, a', b']: the condition is copied, not differentiated, and the result
  // is not evaluated.
  return BuildChain({this, Args->FElem, Args->FNext->FElem->Derive(Sym),
                     Args->FNext->FNext->FElem->Derive(Sym)});
}

TNode* TWhich::ApplyDerive(TSymbol* Sym, TCell* Args) {
  // Which alternates condition and value: conditions are copied and values differentiated. A
  // trailing element without a partner is copied unchanged, and the result is left unevaluated.
  TCellList L;
  L.AddNode(this);
  for (TCell* C = Args; C; C = C->FNext) {
    L.AddNode(C->FElem);
    if (!C->FNext) break;
    C = C->FNext;
    L.AddNode(C->FElem->Derive(Sym));
  }
  return L.Head();
}

// --- D -------------------------------------------------------------------------------------------------

TNode* TDerivative::Apply(TCell* Args) {
  TNode* F = Args->FElem;
  TNode* S = Args->FNext->FElem;
  // D[f, x] takes one derivative. Otherwise the second argument must be {x, n} with an integer n
  // of 0 or more, and n = 0 returns f unchanged.
  if (TSymbol* X = AsSymbol(S)) return F->Derive(X);
  TCell* Pair = ArgsOf(S);
  if (!IsList(S) || !Pair || !IsSymbol(Pair->FElem)) Error(msg::NotAVariable, {S->InputForm()});
  auto* X = static_cast<TSymbol*>(Pair->FElem);
  TNode* Order = Pair->FNext ? Pair->FNext->FElem : nullptr;
  if (!IsInteger(Order) || static_cast<TConstant*>(Order)->IntValue() < 0)
    Error(msg::DerivativeOrderForm, {FName, S->InputForm()});
  // Stops early once the result is the shared 0, because later derivatives cannot change it.
  // Cancellation is checked between orders.
  for (std::int32_t N = static_cast<TConstant*>(Order)->IntValue(); N > 0 && F != Zero(); --N) {
    F = F->Derive(X);
    CheckCancelRequest();
  }
  return F;
}

}  // namespace qv
