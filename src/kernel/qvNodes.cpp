/*
 * Implements the default behaviour of expression nodes, the linking of cell chains, numeric
 * constants that accumulate in place, symbol attributes and marking, argument-count checks,
 * structural predicates, and a depth guard against stack exhaustion. Each node registers with
 * GContext in its constructor, so the context's collector, not the caller, frees it. Marking never
 * recurses: each SetMark sets its own flag and pushes unmarked referenced nodes onto the pending
 * stack. The recursive walks SameExpr and OccursIn hold a TDepthGuard on GContext->WalkDepth, so
 * deep nesting raises ENestingError instead of overflowing the machine stack.
 */
#include "qvNodes.h"

#include <cstdint>
#include <limits>

#include "qvBuiltins.h"
#include "qvMessages.h"
#include "qvParser.h"
#include "qvStackRoots.h"

namespace qv {

// --- TNode: base behaviour of the virtual slots ------------------------------------------------

TNode::TNode(TNodeID Id) : FNodeID(Id) { GContext->Register(this); }

// Callers such as the default ApplyReal and Derive rely on this throwing, so they end without a
// return statement.
void TNode::Error(const char* Format, std::initializer_list<TFmtArg> Args) {
  throw EQuvexError(FormatMessage(Format, Args));
}

std::string TNode::GetName() const { return {}; }
void TNode::SetName(const std::string&) {}
TNode* TNode::Apply(TCell*) { return nullptr; }
// The default ApplyReal and GetRealNumber fail with NotReal, naming this node; only overriding
// classes give numeric results.
double TNode::ApplyReal(TCell*) { Error(msg::NotReal, {Name()}); }
TNode* TNode::ApplyDerive(TSymbol*, TCell*) { Error(msg::CannotDerive, {Name()}); }
bool TNode::ApplyHasDiscont(TNode*, TCell*, double, double) { return false; }
void TNode::CheckParamList(TCell*) {}
TNode* TNode::Eval() { return this; }
TNode* TNode::Derive(TSymbol*) { Error(msg::CannotDerive, {Name()}); }
double TNode::GetRealNumber() { Error(msg::NotReal, {Name()}); }
bool TNode::HasDiscont(TNode*, double, double) { return false; }
std::string TNode::FullForm() { return {}; }
std::string TNode::InputForm() { return FullForm(); }
long long TNode::ByteCount() { return 0; }
// The default marks only this node; nodes that reference others override this to push them as
// well.
void TNode::SetMark(TMarkStack&) { FMark = true; }

// --- TCell ---------------------------------------------------------------------------------------

int TCell::Length() const {
  // Counts this cell and every successor, so the head cell of h[a, b] gives 3.
  int N = 0;
  for (const TCell* C = this; C; C = C->FNext) ++N;
  return N;
}

TCell* TCell::Tail() {
  TCell* C = this;
  while (C->FNext) C = C->FNext;
  return C;
}

// A linear walk from this cell; it gives null when Cell is this cell itself or is not in the
// chain.
TCell* TCell::Prev(TCell* Cell) {
  for (TCell* C = this; C; C = C->FNext)
    if (C->FNext == Cell) return C;
  return nullptr;
}

// Stopping at an already marked cell is sound because marking any cell also marks the rest of its
// chain, so shared tails are walked once.
void TCell::SetMark(TMarkStack& Pending) {
  // Marks the whole chain here; the elements are pushed for the collector's walk.
  for (TCell* C = this; C && !C->FMark; C = C->FNext) {
    C->FMark = true;
    if (C->FElem && !C->FElem->Mark()) Pending.push_back(C->FElem);
  }
}

// Only the cell's own fixed size; elements are counted by their own ByteCount.
long long TCell::ByteCount() { return 20; }

// --- TCellList -------------------------------------------------------------------------------------

void TCellList::SetHead(TCell* H) {
  FHead = H;
  // The tail is found by walking the new chain; a null head empties the list.
  FTail = H ? H->Tail() : nullptr;
}

void TCellList::AddNode(TNode* Node) {
  TCell* C = new TCell(Node, nullptr);
  // In an empty list, the new cell becomes both head and tail.
  if (FTail) FTail->FNext = C; else FHead = C;
  FTail = C;
}

void TCellList::InsertNode(TNode* Node) {
  FHead = new TCell(Node, FHead);
  if (!FTail) FTail = FHead;
}

void TCellList::Append(TCell* Cell) {
  // An empty list first gets a cell holding null, so Head() is that cell and the appended chain
  // follows it.
  if (!FTail) AddNode(nullptr);
  FTail->FNext = Cell;
  // FTail moves to the end of the appended chain; appending null leaves FTail where it was.
  if (Cell) FTail = Cell->Tail();
}

// --- atoms -----------------------------------------------------------------------------------------

TNode* TAtom::Apply(TCell*) { return nullptr; }
TNode* TAtom::Eval() { return this; }

TConstant* TConstant::CreateInt(std::int32_t Value) {
  auto* C = new TConstant(idInteger);
  C->FNumber.Int = Value;
  return C;
}

TConstant* TConstant::CreateReal(double Value) {
  auto* C = new TConstant(idReal);
  C->FNumber.Real = Value;
  return C;
}

int TConstant::Compare(const TConstant* Value) const {
  if (IsInt() && Value->IsInt()) {
    // 32-bit wrap-around difference, computed on unsigned values.
    auto D = static_cast<std::uint32_t>(Value->FNumber.Int) - static_cast<std::uint32_t>(FNumber.Int);
    // The sign of the 32-bit difference gives the result; for Self 3 and Value 5, D is 2 and the
    // result is 1.
    return static_cast<std::int32_t>(D) == 0 ? 0 : (static_cast<std::int32_t>(D) > 0 ? 1 : -1);
  }
  // When either side is real, both are compared as doubles, so 2 and 2.0 compare equal.
  double D = Value->RealValue() - RealValue();
  if (D < 0) return -1;
  if (D == 0) return 0;
  return 1;  // D > 0 or NaN
}

void TConstant::AddTo(const TConstant* Value) {
  if (!IsInt()) {
    // A real accumulator stays real whatever Value is.
    FNumber.Real += Value->RealValue();
  } else if (!Value->IsInt()) {
    SetRealValue(static_cast<double>(FNumber.Int) + Value->FNumber.Real);
  } else {
    std::int32_t R;
    // On overflow the sum is redone in double, so 2147483647 + 1 leaves a real 2147483648.0.
    if (__builtin_add_overflow(FNumber.Int, Value->FNumber.Int, &R))
      SetRealValue(static_cast<double>(FNumber.Int) + static_cast<double>(Value->FNumber.Int));
    else
      FNumber.Int = R;
  }
}

void TConstant::TimesBy(const TConstant* Value) {
  if (!IsInt()) {
    FNumber.Real *= Value->RealValue();
  } else if (!Value->IsInt()) {
    SetRealValue(static_cast<double>(FNumber.Int) * Value->FNumber.Real);
  } else {
    std::int32_t R;
    // As in AddTo, 65536 * 65536 overflows and leaves the real 4294967296.0.
    if (__builtin_mul_overflow(FNumber.Int, Value->FNumber.Int, &R))
      SetRealValue(static_cast<double>(FNumber.Int) * static_cast<double>(Value->FNumber.Int));
    else
      FNumber.Int = R;
  }
}

std::string TConstant::GetName() const {
  return IsInt() ? std::to_string(FNumber.Int) : FormatReal(FNumber.Real);
}
// Every constant differentiates to the shared Zero node.
TNode* TConstant::Derive(TSymbol*) { return Sys().Zero; }
double TConstant::GetRealNumber() { return RealValue(); }
std::string TConstant::FullForm() {
  // Integers always print through GetName; only reals switch to the parseable form.
  if (!IsInt() && GContext->PrintParseableNumbers) return FormatRealParseable(FNumber.Real);
  return GetName();
}
long long TConstant::ByteCount() { return 28; }

TSymbol::TSymbol(const std::string& N) : TAtom(idSymbol), FName(N) {}

void TSymbol::AddAttribute(int Ordinal) {
  // Ordinals outside 0..7, the bits of the 8-bit set, are ignored; atHoldAll, ordinal 5, sets bit
  // 0x20.
  if (Ordinal >= 0 && Ordinal <= 7) FAttributes |= static_cast<TFuncAttributes>(1u << Ordinal);
}

void TSymbol::DeleteAttribute(int Ordinal) {
  if (Ordinal >= 0 && Ordinal <= 7) FAttributes &= static_cast<TFuncAttributes>(~(1u << Ordinal));
}

std::string TSymbol::GetName() const { return FName; }
void TSymbol::SetName(const std::string& Value) { FName = Value; }
std::string TSymbol::FullForm() { return FName; }
long long TSymbol::ByteCount() { return 24; }

// Only the value needs marking; the name and the attributes are not nodes.
void TSymbol::SetMark(TMarkStack& Pending) {
  FMark = true;
  if (FValue && !FValue->Mark()) Pending.push_back(FValue);
}

long long TMultinary::ByteCount() { return 28; }
long long TRealNumSymbol::ByteCount() { return 36; }
long long TUserSymbol::ByteCount() { return 32; }

void TUserSymbol::SetMark(TMarkStack& Pending) {
  FMark = true;
  // A user symbol also keeps its link reachable.
  if (FLink && !FLink->Mark()) Pending.push_back(FLink);
  if (FValue && !FValue->Mark()) Pending.push_back(FValue);
}

// --- argument-count bases ----------------------------------------------------------------------------

void TUnary::CheckParamList(TCell* Params) {
  // A null argument chain counts as 0, so Sin[] reports 0 arguments against the expected 1.
  int N = ChainLength(Params);
  if (N != 1) Error(msg::ArgCount, {FName, N, FName, 1});
}

void TBinary::CheckParamList(TCell* Params) {
  int N = ChainLength(Params);
  if (N != 2) Error(msg::ArgCount, {FName, N, FName, 2});
}

// --- utilities -------------------------------------------------------------------------------------

TCell* Cons(TNode* Elem, TCell* Next) { return new TCell(Elem, Next); }

// The first node becomes the head cell: {Power, x, 2} yields Power[x, 2]. An empty list yields
// null.
TCell* BuildChain(std::initializer_list<TNode*> Nodes) {
  TCellList L;
  for (TNode* N : Nodes) L.AddNode(N);
  return L.Head();
}

int ChainLength(const TCell* Args) { return Args ? Args->Length() : 0; }

bool IsList(const TNode* N) {
  // The List head is matched by pointer identity with the shared symbol.
  return N && N->ID() == idCell && static_cast<const TCell*>(N)->FElem == Sys().List;
}

bool IsVector(const TNode* N) {
  // No element may itself be a list; an empty {} therefore counts as a vector.
  if (!IsList(N)) return false;
  for (const TCell* C = static_cast<const TCell*>(N)->FNext; C; C = C->FNext)
    if (IsList(C->FElem)) return false;
  return true;
}

bool IsVectorOf(const TNode* N, int Count) {
  // Count + 1 because Length includes the head cell: {1, 2, 3} has Length 4 and matches Count 3.
  return IsVector(N) && static_cast<const TCell*>(N)->Length() == Count + 1;
}

bool IsMatrix(const TNode* N) {
  if (!IsList(N)) return false;
  const TCell* First = static_cast<const TCell*>(N)->FNext;
  // An empty list is not a matrix; every row must be a vector whose Length equals the first row's.
  if (!First || !IsVector(First->FElem)) return false;
  int Len = static_cast<const TCell*>(First->FElem)->Length();
  for (const TCell* C = First; C; C = C->FNext)
    if (!IsVector(C->FElem) || static_cast<const TCell*>(C->FElem)->Length() != Len) return false;
  return true;
}

bool AllSymbols(const TNode* Chain) {
  // The walk starts at Chain itself, so it is meant for argument chains; null gives false.
  if (!IsCell(Chain)) return false;
  for (const TCell* C = static_cast<const TCell*>(Chain); C; C = C->FNext)
    if (!IsSymbol(C->FElem)) return false;
  return true;
}

bool SameExpr(TNode* A, TNode* B) {
  TDepthGuard Guard(GContext->WalkDepth);
  // Only FElem recurses; FNext is followed in the loop, so the guard counts nesting depth, not
  // argument count.
  for (;;) {
    if (A == B) return true;
    if (!A || !B) return false;
    if (IsNumber(A) && IsNumber(B))
      return static_cast<TConstant*>(A)->Compare(static_cast<TConstant*>(B)) == 0;
    if (A->ID() != B->ID()) return false;
    if (A->ID() == idSymbol)
      return static_cast<TSymbol*>(A)->NameRef() == static_cast<TSymbol*>(B)->NameRef();
    // Other atoms of the same kind, such as strings, match only when they are the same node.
    if (A->ID() != idCell) return false;
    auto* CA = static_cast<TCell*>(A);
    auto* CB = static_cast<TCell*>(B);
    if (!SameExpr(CA->FElem, CB->FElem)) return false;
    A = CA->FNext;
    B = CB->FNext;
  }
}

bool OccursIn(TNode* A, TNode* B) {
  if (!A || !B) return false;
  TDepthGuard Guard(GContext->WalkDepth);
  for (TNode* N = B; N;) {
    // Because every tail of B's chain is compared, A also matches when it equals a trailing part
    // of a chain.
    if (SameExpr(A, N)) return true;
    if (!IsCell(N)) return false;
    auto* C = static_cast<TCell*>(N);
    if (OccursIn(A, C->FElem)) return true;
    N = C->FNext;
  }
  return false;
}

TCell* Negate(TNode* X) { return BuildChain({Sys().Times, Sys().MinusOne, X}); }
TCell* Reciprocal(TNode* X) { return BuildChain({Sys().Power, X, Sys().MinusOne}); }
TCell* Square(TNode* X) { return BuildChain({Sys().Power, X, TConstant::CreateInt(2)}); }
TCell* SquareRoot(TNode* X) {
  // The exponent is the unevaluated Power[2, -1], not the real 0.5.
  return BuildChain({Sys().Power, X, Reciprocal(TConstant::CreateInt(2))});
}

// --- depth guard -------------------------------------------------------------------------------------

namespace {
// Lowest frame address this thread may reach before recursion is refused: the thread's stack
// bottom plus a reserve for the error path and for the sanitizers' own frames.
std::uintptr_t ComputeStackLimit() {
  const TThreadStack& Stack = ThisThreadStack();
  std::uintptr_t Low = Stack.Low;
  size_t Size = Stack.High - Stack.Low;
  auto Here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  constexpr size_t kFallback = 8u << 20;
  // With unknown bounds (High 0) or a size over 1 GiB, the stack is taken as 8 MiB below the
  // current frame, with its low end raised by 256 KiB.
  if (Stack.High == 0 || Size > (1u << 30)) {
    Size = kFallback;
    Low = Here > Size ? Here - Size + (256u << 10) : 0;
  }
  // The reserve is an eighth of the stack but at least 512 KiB; an 8 MiB stack reserves 1 MiB.
  size_t Reserve = Size / 8 > (512u << 10) ? Size / 8 : (512u << 10);
  return Low + Reserve;
}
// Each thread computes its own limit on first use; 0 means it has not been computed yet.
thread_local std::uintptr_t StackLimit = 0;
}  // namespace

bool TDepthGuard::StackIsLow() {
  if (StackLimit == 0) StackLimit = ComputeStackLimit();
  // The stack grows toward Low, so a frame address below the limit means too little stack remains.
  return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) < StackLimit;
}

void TDepthGuard::Overflow() {
  --FCounter;  // the destructor does not run for a throwing constructor
  throw ENestingError(msg::NestingTooDeep);
}

}  // namespace qv
