// Lists and iteration: Table, Sum, Product with their iterator lists; element access;
// structural and higher-order operations; Max and Min. Most operations work on any compound
// expression and keep its head.
#include <cmath>

#include "qvEval.h"
#include "qvMessages.h"

namespace qv {

namespace {

// One level of iteration of Table, Sum or Product, from an iterator list such as {i, 1, 10}.
// The variable sees each value through its Value (not by substitution), so functions called
// from the expression see it too; the old Value comes back on every exit path.
class TIteratorSpec {
 public:
  TIteratorSpec(TSymbol* Owner, TNode* Top);
  ~TIteratorSpec() { FIter->SetValue(FOldValue); }
  TIteratorSpec(const TIteratorSpec&) = delete;
  TIteratorSpec& operator=(const TIteratorSpec&) = delete;

  bool IsDone();
  void NextElement();
  static constexpr int kMaxCount = 256;  // each level yields at most 257 values

 private:
  TSymbol* FOwner;
  TCell* FTop;
  TSymbol* FIter = nullptr;
  TNode* FOldValue = nullptr;
  TNode* FMin = nullptr;
  TNode* FMax = nullptr;
  TNode* FStep = nullptr;
  int FCount = 0;
};

TIteratorSpec::TIteratorSpec(TSymbol* Owner, TNode* Top) : FOwner(Owner) {
  if (!IsList(Top)) TNode::Error(msg::SecondArgNeedsList, {Owner->NameRef()});
  FTop = static_cast<TCell*>(Top);
  TCell* Items = FTop->FNext;
  if (!Items) TNode::Error(msg::EmptyIterator, {Owner->NameRef()});
  TSymbol* Iter;
  TNode* Min = Sys().One;
  TNode* Max;
  TNode* Step = Sys().One;
  if (!Items->FNext) {  // {n}
    Iter = new TSymbol("Temp$Sys");
    Max = Items->FElem->Eval();
  } else {
    Iter = AsSymbol(Items->FElem);
    if (!Iter) TNode::Error(msg::IteratorNoSymbol, {Owner->NameRef()});
    TCell* Rest = Items->FNext;
    if (!Rest->FNext) {  // {i, n}
      Max = Rest->FElem->Eval();
    } else {  // {i, a, b} or {i, a, b, d}
      Min = Rest->FElem->Eval();
      Max = Rest->FNext->FElem->Eval();
      if (Rest->FNext->FNext) Step = Rest->FNext->FNext->FElem->Eval();
    }
  }
  for (TNode* N : {Min, Max, Step})
    if (!IsNumber(N)) TNode::Error(msg::IteratorNoValue, {Owner->NameRef(), FTop->InputForm(), N->InputForm()});
  FIter = Iter;
  FOldValue = Iter->Value();
  auto* Start = static_cast<TConstant*>(Min);
  Iter->SetValue(Start->IsInt() ? TConstant::CreateInt(Start->IntValue()) : TConstant::CreateReal(Start->RealValue()));
  FMin = Min;
  FMax = Max;
  FStep = Step;
}

bool TIteratorSpec::IsDone() {
  if (FCount > kMaxCount) TNode::Error(msg::ObjectTooLarge, {FOwner->NameRef()});
  TNode* Current = FIter->Value();
  if (!Current) return true;
  try {
    double V = Current->GetRealNumber();
    double End = FMax->GetRealNumber();
    return !(V <= End);  // a failed comparison (NaN) ends the iteration too
  } catch (const ENestingError&) {
    throw;
  } catch (const EQuvexError&) {
    return true;
  }
}

void TIteratorSpec::NextElement() {
  ++FCount;
  TNode* Current = FIter->Value() ? FIter->Value()->Eval() : nullptr;
  if (!IsNumber(Current) || !IsNumber(FStep)) return;
  TConstant* Next = TConstant::CreateInt(0);
  Next->AddTo(static_cast<TConstant*>(Current));
  Next->AddTo(static_cast<TConstant*>(FStep));
  FIter->SetValue(Next);
}

// The element at position K of a compound expression: 0 is the head, 1 the first argument,
// negative K counts from the end.
TNode* NthElement(TCell* Node, int K) {
  int L = Node->Length();
  if (K <= -L || K >= L) TNode::Error(msg::PartMissing, {Node->InputForm(), K});
  if (K < 0) K += L;
  TCell* C = Node;
  while (K-- > 0) C = C->FNext;
  return C->FElem;
}

TNode* SelectPart(TCell* Node, TNode* Index) {
  if (IsInteger(Index)) return NthElement(Node, static_cast<TConstant*>(Index)->IntValue());
  if (!IsList(Index)) TNode::Error(msg::PartBadIndex);
  TDepthGuard Guard(GContext->WalkDepth);
  TCellList L;
  L.AddNode(Sys().List);
  for (TCell* C = ArgsOf(Index); C; C = C->FNext) L.AddNode(SelectPart(Node, C->FElem));
  return L.Head();
}

// A new chain holding the elements of Chain (the cells are copied, the elements shared).
TCell* CopyChain(TCell* Chain, TCellList& Into) {
  for (TCell* C = Chain; C; C = C->FNext) Into.AddNode(C->FElem);
  return Into.Head();
}

TCell* RequireCompound(TNode* N, const char* Message) {
  if (!IsCell(N)) TNode::Error(Message);
  return static_cast<TCell*>(N);
}

}  // namespace

// --- Table, Sum, Product ----------------------------------------------------------------------------

void TqvTable::CheckParamList(TCell* Params) {
  int N = ChainLength(Params);
  if (N < 1) Error(msg::ArgCountAtLeast, {FName, N, FName, 1});
}

TCell* TqvTable::Process(TNode* Expr, TCell* Iterators) {
  TIteratorSpec It(this, Iterators->FElem);
  TCellList Result;
  Result.AddNode(Sys().List);
  while (!It.IsDone()) {
    Result.AddNode(Iterators->FNext ? Process(Expr, Iterators->FNext) : Expr->Eval());
    CheckCancelRequest();
    It.NextElement();
  }
  return Result.Head();
}

TNode* TqvTable::Apply(TCell* Args) {
  if (!Args->FNext) return nullptr;
  return Process(Args->FElem, Args->FNext);
}

// The Table list with its head made Plus (Times), evaluated: with several iterators the inner
// lists add up element by element over the first iterator.
TNode* TqvSum::Apply(TCell* Args) {
  if (!Args->FNext) return nullptr;
  TCell* Values = Process(Args->FElem, Args->FNext);
  TNode* Head = this == Sys().Product ? static_cast<TNode*>(Sys().Times) : Sys().Plus;
  return Cons(Head, Values->FNext)->Eval();
}

// --- element access ---------------------------------------------------------------------------------

void TPart::CheckParamList(TCell* Params) {
  int N = ChainLength(Params);
  if (N < 1) Error(msg::ArgCountAtLeast, {FName, N, FName, 1});
}

TNode* TPart::Apply(TCell* Args) {
  TNode* V = Args->FElem->Eval();
  if (!Args->FNext) return V;
  if (!IsCell(V)) Error(msg::PartLengthExceeded, {FName});
  for (TCell* C = Args->FNext; C; C = C->FNext) {
    if (!IsCell(V)) Error(msg::PartDepthExceeded, {FName});
    V = SelectPart(static_cast<TCell*>(V), C->FElem);
  }
  return V;
}

TNode* TFirst::Apply(TCell* Args) { return NthElement(RequireCompound(Args->FElem, msg::ExprExpected), 1); }
TNode* TLast::Apply(TCell* Args) { return NthElement(RequireCompound(Args->FElem, msg::ExprExpected), -1); }

TNode* TRest::Apply(TCell* Args) {
  TCell* E = RequireCompound(Args->FElem, msg::ExprExpected);
  if (!E->FNext || !E->FNext->FNext) Error(msg::ExprTooShort);
  return Cons(E->FElem, E->FNext->FNext);
}

// --- structural operations ------------------------------------------------------------------------

TNode* TAppend::Apply(TCell* Args) {
  TCell* E = RequireCompound(Args->FElem, msg::FirstArgNeedsExpr);
  TCellList L;
  CopyChain(E, L);
  L.AddNode(Args->FNext->FElem);
  return L.Head();
}

void TJoin::CheckParamList(TCell* Params) {
  int Position = 1;
  for (TCell* C = Params; C; C = C->FNext, ++Position)
    if (!IsCell(C->FElem) || !IsSymbol(HeadOf(C->FElem)))
      Error(msg::NthArgNeedsExpr, {FName, Position});
}

TNode* TJoin::Apply(TCell* Args) {
  if (!Args) return Cons(Sys().List, nullptr);
  TCellList L;
  CopyChain(static_cast<TCell*>(Args->FElem), L);
  TNode* Head = HeadOf(Args->FElem);
  for (TCell* C = Args->FNext; C; C = C->FNext) {
    if (HeadOf(C->FElem) != Head) Error(msg::DifferentHeads);
    for (TCell* A = ArgsOf(C->FElem); A; A = A->FNext) L.AddNode(A->FElem);
  }
  return L.Head();
}

TNode* TReverse::Apply(TCell* Args) {
  TCell* E = RequireCompound(Args->FElem, msg::ExprExpected);
  TCell* Reversed = nullptr;
  for (TCell* C = E->FNext; C; C = C->FNext) Reversed = Cons(C->FElem, Reversed);
  return Cons(E->FElem, Reversed);
}

void TFlatten::CheckParamList(TCell* Params) {
  int N = ChainLength(Params);
  if (N != 1 && N != 2) Error(msg::ArgCountOr, {FName, N, FName, 1, 2});
}

namespace {
// Appends the arguments of Chain to Into, splicing in (to Depth levels) the arguments of
// those that carry Head.
void FlattenInto(TCell* Chain, TNode* Head, long long Depth, TCellList& Into) {
  TDepthGuard Guard(GContext->WalkDepth);
  for (TCell* C = Chain; C; C = C->FNext) {
    if (Depth > 0 && IsCell(C->FElem) && SameExpr(HeadOf(C->FElem), Head))
      FlattenInto(ArgsOf(C->FElem), Head, Depth - 1, Into);
    else
      Into.AddNode(C->FElem);
  }
}
}  // namespace

TNode* TFlatten::Apply(TCell* Args) {
  TNode* E = Args->FElem;
  if (!IsCell(E) || !IsSymbol(HeadOf(E))) Error(msg::ExprExpected);
  long long Depth = 256;
  if (Args->FNext) {
    if (!IsInteger(Args->FNext->FElem)) Error(msg::PositiveIntegerNeeded3rd);
    Depth = static_cast<TConstant*>(Args->FNext->FElem)->IntValue();
  }
  TCellList L;
  L.AddNode(HeadOf(E));
  FlattenInto(ArgsOf(E), HeadOf(E), Depth, L);
  return L.Head();
}

// --- higher-order operations ----------------------------------------------------------------------

TNode* TMap::Apply(TCell* Args) {
  TNode* F = Args->FElem->Eval();
  TNode* E = Args->FNext->FElem;
  if (!IsCell(E)) return E->Eval();
  TCellList L;
  L.AddNode(HeadOf(E));
  for (TCell* C = ArgsOf(E); C; C = C->FNext) L.AddNode(BuildChain({F, C->FElem}));
  return L.Head()->Eval();
}

TNode* TApply::Apply(TCell* Args) {
  TNode* E = Args->FNext->FElem;
  if (!IsCell(E)) Error(msg::ArgNeedsList, {FName});
  return Cons(Args->FElem, ArgsOf(E))->Eval();
}

void TThread::CheckParamList(TCell* Params) {
  if (!Params) Error(msg::NotEnoughArgs, {FName});
}

// Thread[f[args], h]: f applied element by element to the arguments with head h (List unless
// given), as h[f[...], ...].
TNode* TThread::Apply(TCell* Args) {
  TCell* G = AsCell(Args->FElem);
  if (!G) Error(msg::NotEnoughArgs, {FName});
  TNode* H = Sys().List;
  if (Args->FNext && IsSymbol(Args->FNext->FElem)) H = Args->FNext->FElem;
  auto Threaded = [H](TNode* N) { return HeadOf(N) == H; };
  int N = CommonThreadLength(G->FNext, Threaded);
  if (N <= 1) return Cons(G->FElem, G->FNext);
  return ThreadedApplications(H, G->FElem, G->FNext, N, Threaded)->Eval();
}

// --- Max, Min ------------------------------------------------------------------------------------------

// The argument with the greatest (least) value, the first among equals; a NaN argument
// replaces the current candidate.
TNode* TMax::Apply(TCell* Args) {
  if (TNode* R = ThreadLists(Args)) return R;
  if (ChainLength(Args) < 2) return nullptr;
  TNode* Best = nullptr;
  double BestValue = 0;
  for (TCell* C = Args; C; C = C->FNext) {
    if (!IsNumber(C->FElem)) return nullptr;
    double V = C->FElem->GetRealNumber();
    if (!Best || std::isnan(V) || Better(V, BestValue)) {
      Best = C->FElem;
      BestValue = V;
    }
  }
  return Best;
}

double TMax::ApplyReal(TCell* Args) {
  if (!Args) Error(msg::NotReal, {FName});
  double Best = Args->FElem->GetRealNumber();
  for (TCell* C = Args->FNext; C; C = C->FNext) {
    double V = C->FElem->GetRealNumber();
    if (std::isnan(V) || Better(V, Best)) Best = V;
  }
  return Best;
}

}  // namespace qv
