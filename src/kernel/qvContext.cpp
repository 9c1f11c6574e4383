// Creation and destruction of the kernel context, symbol lookup, the collector and the
// definitions listing.
#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#ifdef __GLIBC__  // defined by the C++ headers above
#include <malloc.h>
#endif

#include "qvBuiltins.h"
#include "qvMessages.h"
#include "qvParser.h"
#include "qvStackRoots.h"

namespace qv {

TQuvexParser* GContext = nullptr;

void RaiseNotFinite(const TSymbol* Sym, double X) {
  TNode::Error(std::isnan(X) ? msg::InvalidOperation : msg::InfiniteResult, {Sym->NameRef()});
}

TQuvexParser::TQuvexParser() {
  assert(GContext == nullptr && "one kernel context at a time");
  GContext = this;
  RandomEngine.seed(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  FSys = new TSystemSymbols;
  TSystemSymbols& S = *FSys;
  S.List = new TListAtom;
  S.One = TConstant::CreateInt(1);
  S.MinusOne = TConstant::CreateInt(-1);
  S.Zero = TConstant::CreateInt(0);
  S.Null = new TSymbol("Null");
  S.Hold = new TSymbol("Hold");
  S.Function = new TSymbol("Function");
  S.Lambda = new TSymbol("Lambda");
  S.CompoundExprs = new TCompoundExprs;
  S.True = new TSymbol("True");
  S.False = new TSymbol("False");
  CreateBuiltins();
}

void TQuvexParser::CreateBuiltins() {
  TSystemSymbols& S = *FSys;
#define QV_CREATE(Field, Class, Attrs) \
  S.Field = new Class;                 \
  S.Field->AddAttributes(Attrs);       \
  AddBuiltin(S.Field->NameRef(), S.Field);
  QV_BUILTIN_FUNCTIONS(QV_CREATE)
#undef QV_CREATE
  AddBuiltin("Set", S.Assign);
  AddBuiltin("Ln", S.Log);
  for (TSymbol* Sym : {static_cast<TSymbol*>(S.List), S.Null, S.Hold, S.Function, S.Lambda,
                       static_cast<TSymbol*>(S.CompoundExprs), S.True, S.False})
    AddBuiltin(Sym->NameRef(), Sym);
  AddBuiltin("1", S.One);
  AddBuiltin("-1", S.MinusOne);
  AddBuiltin("0", S.Zero);

  S.Pi = new TSymbol("Pi");
  S.Pi->SetValue(TConstant::CreateReal(3.141592653589793));
  S.E = new TSymbol("E");
  S.E->SetValue(TConstant::CreateReal(std::exp(1.0)));
  AddBuiltin("Pi", S.Pi);
  AddBuiltin("E", S.E);

  for (int i = 0; i < FBuiltinTbl.Count(); ++i)
    if (TSymbol* Sym = AsSymbol(FBuiltinTbl.GetNode(i))) Sym->AddAttribute(atProtected);
}

void TQuvexParser::AddBuiltin(const std::string& Name, TNode* Node) { FBuiltinTbl.AddNode(Name, Node); }

TQuvexParser::~TQuvexParser() {
  FBindStack.Clear();
  for (TNode* N : FAllNodes) delete N;
  FAllNodes.clear();
  delete FSys;
  if (GContext == this) GContext = nullptr;
}

TSymbol* TQuvexParser::GetSymbol(const std::string& S) {
  if (TNode* N = FBuiltinTbl.LookFor(S))
    if (TSymbol* Sym = AsSymbol(N)) return Sym;
  if (TNode* N = FUserSymbolTbl.LookFor(S)) return static_cast<TSymbol*>(N);
  TUserSymbol* Sym = TNumericSymbol::Names(S) ? new TNumericSymbol(S) : new TUserSymbol(S);
  FUserSymbolTbl.AddNode(S, Sym);
  return Sym;
}

// --- registry and collector ------------------------------------------------------------------------

void TQuvexParser::Register(TNode* N) {
  if (FAllNodes.size() >= FNodeBudget)
    throw EQuvexError(FormatMessage(msg::OutOfNodes, {static_cast<long long>(FAllNodes.size())}));
  FAllNodes.push_back(N);
}

void TQuvexParser::Unregister(TNode* N) {
  for (size_t i = FAllNodes.size(); i-- > 0;)
    if (FAllNodes[i] == N) {
      FAllNodes.erase(FAllNodes.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

void TQuvexParser::RemoveKeptTree(TNode* N) {
  for (size_t i = 0; i < FKeptTrees.size(); ++i)
    if (FKeptTrees[i] == N) {
      FKeptTrees.erase(FKeptTrees.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

namespace {
// Nodes freed by one collection beyond which the memory goes back to the system (about 50 MB).
constexpr size_t kGiveBackFreed = 1'000'000;

void MarkFrom(TNode* Root, TMarkStack& Pending) {
  if (!Root || Root->Mark()) return;
  Pending.push_back(Root);
  while (!Pending.empty()) {
    TNode* N = Pending.back();
    Pending.pop_back();
    if (!N->Mark()) N->SetMark(Pending);
  }
}
}  // namespace

int TQuvexParser::GarbageCollect() { return Collect(false); }

// From a safe point, the nodes the stack points into are roots too; the stack is read from
// here, below every frame of the evaluation.
int TQuvexParser::Collect(bool FromSafePoint) {
  std::uintptr_t Low = UINTPTR_MAX, High = 0;
  for (TNode* N : FAllNodes) {
    N->EraseMark();
    auto A = reinterpret_cast<std::uintptr_t>(N);
    Low = std::min(Low, A);
    High = std::max(High, A);
  }

  TMarkStack Pending;
  if (FromSafePoint && Low <= High) {
    TStackRoots Stack;
    Stack.Capture(Low, High + TStackRoots::kNodeSpan);
    for (TNode* N : FAllNodes)
      if (Stack.PointsInto(N)) MarkFrom(N, Pending);
  }
  for (TNode* N : FKeptTrees) MarkFrom(N, Pending);
  for (TBindTable* T = FBindStack.Top(); T; T = T->Next()) MarkFrom(T->Param(), Pending);
  MarkFrom(FSys->One, Pending);
  MarkFrom(FSys->MinusOne, Pending);
  MarkFrom(FSys->Zero, Pending);
  MarkFrom(FSys->CompoundExprs, Pending);
  for (int i = 0; i < FBuiltinTbl.Count(); ++i) MarkFrom(FBuiltinTbl.GetNode(i), Pending);
  for (int i = 0; i < FUserSymbolTbl.Count(); ++i) MarkFrom(FUserSymbolTbl.GetNode(i), Pending);

  // Sweep and compact in one pass, keeping the order of the survivors.
  size_t Kept = 0;
  int Freed = 0;
  for (TNode* N : FAllNodes) {
    if (N->Mark()) {
      FAllNodes[Kept++] = N;
    } else {
      delete N;
      ++Freed;
    }
  }
  FAllNodes.resize(Kept);
  FMarkedCellCount = static_cast<int>(Kept);
  if (static_cast<size_t>(Freed) >= kGiveBackFreed) GiveBackMemory();
  ScheduleCollection();
  return Freed;
}

// After a large collection (a runaway evaluation ended by the node budget leaves millions of
// nodes) the freed memory goes back to the system instead of staying with the process: the
// registry's array shrinks to what is left, and the allocator returns its free pages.
void TQuvexParser::GiveBackMemory() {
  if (FAllNodes.capacity() > 2 * FAllNodes.size() + kMinCollectGap) FAllNodes.shrink_to_fit();
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

void TQuvexParser::ScheduleCollection() {
  size_t Live = FAllNodes.size();
  if (FSafePointScopes == 0)
    FCollectAt = SIZE_MAX;
  else if (FStressCollect)
    FCollectAt = Live + 1;
  else
    FCollectAt = Live + std::max(Live, kMinCollectGap);
}

void TQuvexParser::CollectAtSafePoint() {
  // Another thread's stack is not the one scanned; such a thread waits for the next safe point
  // of the evaluating thread.
  if (FSafePointScopes == 0 || !pthread_equal(FSafePointThread, pthread_self())) return;
  if (!TStackRoots::Reliable()) {
    FCollectAt = SIZE_MAX;  // until the next evaluation: collections wait for its end
    return;
  }
  Collect(true);
}

void TQuvexParser::SetStressCollect(bool On) {
  FStressCollect = On;
  ScheduleCollection();
}

TQuvexParser::TSafePointScope::TSafePointScope(TQuvexParser& P) : FParser(P) {
  if (FParser.FSafePointScopes++ == 0) FParser.FSafePointThread = pthread_self();
  FParser.ScheduleCollection();
}

TQuvexParser::TSafePointScope::~TSafePointScope() {
  if (--FParser.FSafePointScopes == 0) FParser.FCollectAt = SIZE_MAX;
}

// --- definitions listing -----------------------------------------------------------------------------

// Whether Parsed, the tree read back from a printed form, stands for Original. A number reads
// back as an expression of numbers when it is negative or was written as m*10^e: those match
// when their value does.
bool TQuvexParser::SameReading(TNode* Parsed, TNode* Original) {
  if (Parsed == Original) return true;
  if (!Parsed || !Original) return false;
  if (IsNumber(Original) && IsCell(Parsed)) {
    try {
      double A = Parsed->GetRealNumber(), B = Original->GetRealNumber();
      return A == B || (std::isnan(A) && std::isnan(B)) || std::fabs(A - B) <= 1e-14 * std::fabs(B);
    } catch (const EQuvexError&) {
      return false;
    }
  }
  if (!IsCell(Parsed) || !IsCell(Original)) return SameExpr(Parsed, Original);
  TDepthGuard Guard(WalkDepth);
  auto* P = static_cast<TCell*>(Parsed);
  auto* O = static_cast<TCell*>(Original);
  for (; P && O; P = P->FNext, O = O->FNext)
    if (!SameReading(P->FElem, O->FElem)) return false;
  return !P && !O;
}

// The readable form when it reads back as the same expression; else the functional form
// (the printed forms have no literal for some trees, such as a quotient by the shared -1).
std::string TQuvexParser::SavedForm(TNode* N) {
  TSwitchScope Parseable(PrintParseableNumbers, true);
  std::string Readable = N->InputForm();
  try {
    if (SameReading(BuildExprTree(Readable), N)) return Readable;
  } catch (const ENestingError&) {
    throw;
  } catch (const EQuvexError&) {
  }
  std::string Functional = N->FullForm();
  try {
    BuildExprTree(Functional);
    return Functional;
  } catch (const ENestingError&) {
    throw;
  } catch (const EQuvexError&) {
    return Readable;
  }
}

void TQuvexParser::EnumDefinedStrings(std::vector<std::string>* AStrings, TListing Mode) {
  if (!AStrings) return;
  bool Saving = Mode == TListing::Saving;
  auto Form = [&](TNode* N) { return Saving ? SavedForm(N) : N->InputForm(); };
  // Saving parses, which may add symbols to the table being listed: list from a copy.
  std::vector<TUserSymbol*> Symbols;
  for (int i = 0; i < FUserSymbolTbl.Count(); ++i)
    Symbols.push_back(static_cast<TUserSymbol*>(FUserSymbolTbl.GetNode(i)));
  for (TUserSymbol* Sym : Symbols) {
    const std::string& Name = Sym->NameRef();
    if (Sym->Value())
      AStrings->push_back(Name + (Saving && Sym->DelayedValue() ? " := " : " = ") + Form(Sym->Value()));
    TNode* Link = Sym->Link();
    if (!Link) continue;
    if (!IsCell(Link)) {
      AStrings->push_back(Name + " := " + Form(Link));
      continue;
    }
    auto* Def = static_cast<TCell*>(Link);
    TCell* Params = Def->FNext;
    if (Def->FElem != FSys->Lambda || !Params || !Params->FNext) continue;
    std::string ParamText;
    if (IsList(Params->FElem)) {
      for (TCell* C = ArgsOf(Params->FElem); C; C = C->FNext) {
        if (!ParamText.empty()) ParamText += ", ";
        ParamText += C->FElem->FullForm();
      }
    } else {
      ParamText = Params->FElem->FullForm();
    }
    AStrings->push_back(Name + "[" + ParamText + "] := " + Form(Params->FNext->FElem));
  }
}

}  // namespace qv
