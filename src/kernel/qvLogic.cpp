// Relations, logic and control flow. In numeric evaluation every value other than 0 counts as
// true, NaN included.
#include <cmath>

#include "qvEval.h"
#include "qvMessages.h"

namespace qv {

namespace {
// Whether the truth of Condition differs between the two ends of [L, U] of the parameter.
bool ConditionChanges(TNode* Params, TNode* Condition, double L, double U) {
  // Scope binds Params to this one-slot list for the whole call; the condition is evaluated once
  // with Value[0] set to L, then once with it set to U.
  TRealList Value(1);
  TBindingScope Scope(Params, &Value);
  Value[0] = L;
  // Only the two ends are compared, so a condition that flips and flips back inside [L, U] reports
  // no change.
  bool A = Truthy(Condition->GetRealNumber());
  Value[0] = U;
  bool B = Truthy(Condition->GetRealNumber());
  return A != B;
}

TNode* Truth(bool B) { return B ? Sys().True : Sys().False; }
}  // namespace

// --- relations -------------------------------------------------------------------------------------

TNode* TMultinaryRelation::Apply(TCell* Args) {
  // List arguments are threaded first, and that element-by-element result is returned as it is.
  if (TNode* R = ThreadLists(Args)) return R;
  // With fewer than two arguments there is no pair to test, so the relation is True.
  if (ChainLength(Args) < 2) return Sys().True;
  if (!IsNumber(Args->FElem)) return nullptr;
  double Prev = Args->FElem->GetRealNumber();
  for (TCell* C = Args->FNext; C; C = C->FNext) {
    if (!IsNumber(C->FElem)) return nullptr;
    double V = C->FElem->GetRealNumber();
    // Only neighbours are compared: for a, b, c it tests Satisfy(a, b), then Satisfy(b, c). The
    // first failing pair gives False, and later arguments are not examined.
    if (!Satisfy(Prev, V)) return Sys().False;
    Prev = V;
  }
  return Sys().True;
}

double TMultinaryRelation::ApplyReal(TCell* Args) {
  // The numeric form returns 1 for true and 0 for false. Every argument is converted by
  // GetRealNumber, with no unevaluated case.
  if (!Args) return 1;
  double Prev = Args->FElem->GetRealNumber();
  for (TCell* C = Args->FNext; C; C = C->FNext) {
    double V = C->FElem->GetRealNumber();
    if (!Satisfy(Prev, V)) return 0;
    Prev = V;
  }
  return 1;
}

bool TMultinaryRelation::ApplyHasDiscont(TNode* Params, TCell* Args, double L, double U) {
  return AnyHasDiscont(Params, Args, L, U);
}

// Lists are equal when every element pair is: {1, 2} == {1, 2} is True, while an undecided
// pair leaves the threaded list ({x == 1 , True}).
TNode* TEq::Apply(TCell* Args) {
  // A non-list threaded result passes through unchanged.
  if (TNode* R = ThreadLists(Args)) {
    if (!IsList(R)) return R;
    bool AnyFalse = false;
    for (TCell* C = ArgsOf(R); C; C = C->FNext) {
      if (IsFalse(C->FElem)) AnyFalse = true;
      else if (!IsTrue(C->FElem)) return R;
    }
    // {True, True} gives True and {True, False} gives False. Any element that is neither True nor
    // False has already returned the list.
    return Truth(!AnyFalse);
  }
  if (ChainLength(Args) < 2 || !IsNumber(Args->FElem)) return nullptr;
  // Compare checks exact constants, not doubles, one neighbour pair at a time. For 2 == 2 == 3 the
  // second pair gives False.
  for (TCell* C = Args; C->FNext; C = C->FNext) {
    if (!IsNumber(C->FElem) || !IsNumber(C->FNext->FElem)) return nullptr;
    if (static_cast<TConstant*>(C->FElem)->Compare(static_cast<TConstant*>(C->FNext->FElem)) != 0)
      return Sys().False;
  }
  return Sys().True;
}

// --- And, Or, Not -------------------------------------------------------------------------------------

// And stops at the first False, Or at the first True; an undecided value keeps the whole form.
TNode* TLogicalMultinary::Apply(TCell* Args) {
  TNode* Stop = IsAnd() ? Sys().False : Sys().True;
  TNode* Neutral = IsAnd() ? Sys().True : Sys().False;
  bool AllNeutral = true;
  TCellList Values;
  // An undecided result keeps this operator as head, over the already evaluated arguments.
  Values.AddNode(this);
  for (TCell* C = Args; C; C = C->FNext) {
    TNode* V = C->FElem->Eval();
    if (V == Stop) return Stop;
    if (V != Neutral) AllNeutral = false;
    Values.AddNode(V);
  }
  // And[] gives True. Or[] has a null Args, so it returns the empty form Or[].
  if (AllNeutral && (IsAnd() || Args)) return Neutral;
  return Values.Head();
}

double TLogicalMultinary::ApplyReal(TCell* Args) {
  if (!Args) return 1;
  double Last = 0;
  for (TCell* C = Args; C; C = C->FNext) {
    TNode* A = C->FElem;
    // True counts as 1 and False as 0. Any other argument is read numerically, so NaN counts as
    // true.
    Last = IsTrue(A) ? 1 : IsFalse(A) ? 0 : A->GetRealNumber();
    // The stopping value is returned as it is, so Or over 0 and 2.5 gives 2.5. Without a stop, the
    // last value read is returned.
    if (IsAnd() ? Last == 0 : Last != 0) return Last;
  }
  return Last;
}

bool TLogicalMultinary::ApplyHasDiscont(TNode* Params, TCell* Args, double L, double U) {
  return AnyHasDiscont(Params, Args, L, U);
}

TNode* TNot::Apply(TCell* Args) {
  TNode* V = Args->FElem->Eval();
  if (IsTrue(V)) return Sys().False;
  if (IsFalse(V)) return Sys().True;
  return BuildChain({this, V});
}

double TNot::ApplyReal(TCell* Args) {
  TNode* A = Args->FElem;
  if (IsTrue(A)) return 0;
  if (IsFalse(A)) return 1;
  // NaN is unequal to 0, so Not of NaN gives 0.
  return A->GetRealNumber() == 0 ? 1 : 0;
}

// --- If, Which ------------------------------------------------------------------------------------------

void TIf::CheckParamList(TCell* Params) {
  int N = ChainLength(Params);
  if (N != 3) Error(msg::ArgCount, {FName, N, FName, 3});
}

TNode* TIf::Apply(TCell* Args) {
  TNode* C = Args->FElem->Eval();
  if (IsTrue(C)) return Args->FNext->FElem->Eval();
  if (IsFalse(C)) return Args->FNext->FNext->FElem->Eval();
  // An undecided condition evaluates neither branch and leaves If unevaluated.
  return nullptr;
}

double TIf::ApplyReal(TCell* Args) {
  // Only the chosen branch is evaluated, and a NaN condition picks the first branch.
  TCell* Branch = Truthy(Args->FElem->GetRealNumber()) ? Args->FNext : Args->FNext->FNext;
  return Branch->FElem->GetRealNumber();
}

bool TIf::ApplyHasDiscont(TNode* Params, TCell* Args, double L, double U) {
  return ConditionChanges(Params, Args->FElem, L, U);
}

void TWhich::CheckParamList(TCell* Params) {
  int N = ChainLength(Params);
  if (N < 2) Error(msg::ArgCountAtLeast, {FName, N, FName, 2});
  // Conditions and values come in pairs.
  if (N % 2 != 0) Error(msg::ArgCountEven, {FName, N, FName});
}

TNode* TWhich::Apply(TCell* Args) {
  for (TCell* C = Args; C && C->FNext; C = C->FNext->FNext) {
    TNode* Condition = C->FElem->Eval();
    if (IsTrue(Condition)) return C->FNext->FElem->Eval();
    // The first undecided condition stops the search, even when a later condition is True.
    if (!IsFalse(Condition)) return nullptr;
  }
  return nullptr;
}

double TWhich::ApplyReal(TCell* Args) {
  for (TCell* C = Args; C && C->FNext; C = C->FNext->FNext)
    if (Truthy(C->FElem->GetRealNumber())) return C->FNext->FElem->GetRealNumber();
  // When no condition holds, numeric evaluation raises an error instead of giving a value.
  Error(msg::NoValueTight, {FName});
}

bool TWhich::ApplyHasDiscont(TNode* Params, TCell* Args, double L, double U) {
  // A change in any condition counts, even one after a condition that already holds.
  for (TCell* C = Args; C && C->FNext; C = C->FNext->FNext)
    if (ConditionChanges(Params, C->FElem, L, U)) return true;
  return false;
}

// --- While ------------------------------------------------------------------------------------------------

void TWhile::CheckParamList(TCell* Params) {
  int N = ChainLength(Params);
  if (N != 2) Error(msg::ArgCount, {FName, N, FName, 2});
}

TNode* TWhile::Apply(TCell* Args) {
  TNode* Result = nullptr;
  for (int Rounds = 0;;) {
    // Anything but True ends the loop. The result is the last body value, or nullptr when the body
    // never ran.
    if (!IsTrue(Args->FElem->Eval())) return Result;
    Result = Args->FNext->FElem->Eval();
    if (++Rounds > kMaxRounds) Error(msg::LoopTooLong, {FName, Rounds});
    CheckCancelRequest();
  }
}

double TWhile::ApplyReal(TCell* Args) {
  double Result = 0;
  for (int Rounds = 0;;) {
    // Only an exact 0 ends the numeric loop; NaN keeps it going until kMaxRounds is passed.
    if (Args->FElem->GetRealNumber() == 0) return Result;
    Result = Args->FNext->FElem->GetRealNumber();
    if (++Rounds > kMaxRounds) Error(msg::LoopTooLong, {FName, Rounds});
  }
}

TNode* TWhile::ApplyDerive(TSymbol* Sym, TCell* Args) { return TNode::ApplyDerive(Sym, Args); }

bool TWhile::ApplyHasDiscont(TNode*, TCell*, double, double) { return false; }

}  // namespace qv
