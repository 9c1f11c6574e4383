// N: the numeric value of an expression.
#include "qvBuiltins.h"
#include "qvMessages.h"

namespace qv {

namespace {

// Node with every atom passed through Fn: Node itself when no atom changes, else a copy of its
// cells. Chains are walked iteratively, elements recursively under the depth guard.
template <class F>
TNode* MapAtoms(TNode* Node, const F& Fn) {
  if (!IsCell(Node)) return Fn(Node);
  TDepthGuard Guard(GContext->WalkDepth);
  TCellList L;
  bool Changed = false;
  for (TCell* C = static_cast<TCell*>(Node); C; C = C->FNext) {
    TNode* E = C->FElem ? MapAtoms(C->FElem, Fn) : nullptr;
    Changed = Changed || E != C->FElem;
    L.AddNode(E);
  }
  return Changed ? L.Head() : Node;
}

// The constants that evaluation keeps as symbols by their values.
TNode* ConstantValue(TNode* N) {
  const TSystemSymbols& S = Sys();
  return N == S.Pi || N == S.E ? static_cast<TSymbol*>(N)->Value() : N;
}

// Plus and Times keep their numbers apart from the rest (2 + x + 3 stays as it is); a numeric
// result gathers them into one, so N[2 Pi x] reads 6.28318530717959 x. A single number is left
// alone (the shared -1 of a negation prints as a minus sign).
TNode* GatherNumbers(TNode* Node) {
  auto* Cell = AsCell(Node);
  if (!Cell) return Node;
  TDepthGuard Guard(GContext->WalkDepth);
  TCellList Args;
  int Numbers = 0;
  for (TCell* C = Cell->FNext; C; C = C->FNext) {
    Args.AddNode(GatherNumbers(C->FElem));
    Numbers += IsNumber(Args.Tail()->FElem);
  }
  const TSystemSymbols& S = Sys();
  const bool Sum = Cell->FElem == S.Plus;
  if ((!Sum && Cell->FElem != S.Times) || Numbers < 2) return Cons(Cell->FElem, Args.Head());
  TConstant* Number = TConstant::CreateInt(Sum ? 0 : 1);
  TCellList Rest;
  for (TCell* C = Args.Head(); C; C = C->FNext) {
    if (!IsNumber(C->FElem))
      Rest.AddNode(C->FElem);
    else if (Sum)
      Number->AddTo(static_cast<TConstant*>(C->FElem));
    else
      Number->TimesBy(static_cast<TConstant*>(C->FElem));
  }
  if (!Rest.Head()) return Number;
  if (Number->RealValue() == (Sum ? 0 : 1)) {
    if (!Rest.Head()->FNext) return Rest.Head()->FElem;
  } else {
    Rest.InsertNode(Number);
  }
  return Cons(Cell->FElem, Rest.Head());
}

}  // namespace

void TNumericSymbol::CheckParamList(TCell* Params) {
  if (Link()) return;
  int N = ChainLength(Params);
  if (N != 1 && N != 2) Error(msg::ArgCountOr, {FName, N, FName, 1, 2});
}

// Integers are exact and stay as they are; only reals are rounded.
int TNumericSymbol::DigitsOf(TCell* Args) {
  if (!Args->FNext) return kPrintedDigits;
  TNode* D = Args->FNext->FElem;
  if (!IsInteger(D) || static_cast<TConstant*>(D)->IntValue() < 1) Error(msg::PositiveIntegerNeeded);
  return static_cast<TConstant*>(D)->IntValue();
}

TNode* TNumericSymbol::Apply(TCell* Args) {
  if (Link()) return TUserSymbol::Apply(Args);
  int Digits = DigitsOf(Args);
  TNode* Value = Args->FElem;
  // With the constants' values in place, evaluation folds what now consists of numbers.
  TNode* Numeric = MapAtoms(Value, ConstantValue);
  if (Numeric != Value) Numeric = Numeric->Eval();
  Numeric = GatherNumbers(Numeric);
  if (Digits >= kPrintedDigits) return Numeric;
  return MapAtoms(Numeric, [Digits](TNode* N) -> TNode* {
    return IsReal(N) ? TConstant::CreateReal(RoundToDigits(static_cast<TConstant*>(N)->RealValue(), Digits)) : N;
  });
}

double TNumericSymbol::ApplyReal(TCell* Args) {
  if (Link()) return TUserSymbol::ApplyReal(Args);
  CheckParamList(Args);
  return RoundToDigits(Args->FElem->GetRealNumber(), DigitsOf(Args));
}

}  // namespace qv
