/*
 * Owns the parser and the symbols the host needs, and runs top-level requests through it.
 * InitializeParser builds a fresh parser and the kernel's own symbols, which are taken off the
 * parser's registry so that the kernel deletes them. OutputForm and GetValue mark the kernel busy
 * while they evaluate; collection is skipped while busy and runs from AfterTopLevel, CollectIfDue
 * or GarbageCollect. ReplaceSymbol rebuilds expressions and renames Function parameters to avoid
 * capturing names.
 */
#include "qvKernel.h"

#include <cstdlib>

#include "qvBuiltins.h"
#include "qvEval.h"
#include "qvMessages.h"

namespace qv {

namespace {
// Nodes created since the last collection that make an idle collection worthwhile.
constexpr int kCollectThreshold = 1000;
}  // namespace

TQuvexKernel::TQuvexKernel() {
  const char* Stress = std::getenv("QUVEX_STRESS_GC");
  // Stress collection is on when the variable is set, non-empty and does not start with '0'.
  FStressCollect = Stress && *Stress && *Stress != '0';
  InitializeParser();
}

TQuvexKernel::~TQuvexKernel() {
  // Owned symbols go before the parser, as on every re-initialisation.
  FreeOwnedSymbols();
  delete FParser;
}

void TQuvexKernel::FreeOwnedSymbols() {
  for (TNode* S : {static_cast<TNode*>(FIter1), static_cast<TNode*>(FIter2),
                   static_cast<TNode*>(FIter3), static_cast<TNode*>(FAnimationVar)})
    delete S;
  for (TRealNumSymbol*& S : FSliderVars) {
    delete S;
    S = nullptr;
  }
  FIter1 = FIter2 = FIter3 = nullptr;
  FAnimationVar = nullptr;
}

void TQuvexKernel::InitializeParser() {
  // Re-initialising frees the previous parser's owned symbols first, so repeated calls do not leak
  // them.
  FreeOwnedSymbols();
  delete FParser;
  FParser = nullptr;
  FReplacedTree = nullptr;
  FParser = new TQuvexParser;
  FParser->SetStressCollect(FStressCollect);

  FXVar = FParser->GetSymbol("x");
  FYVar = FParser->GetSymbol("y");
  FZVar = FParser->GetSymbol("z");
  FTVar = FParser->GetSymbol("t");
  FSVar = FParser->GetSymbol("s");
  FUVar = FParser->GetSymbol("u");
  FVVar = FParser->GetSymbol("v");
  FPVar = nullptr;

  // Unregistered symbols are left to the kernel to delete; protection keeps user assignments off
  // the iteration and animation variables, while slider variables stay assignable.
  auto Own = [this](auto* S) {
    S->AddAttribute(atProtected);
    FParser->Unregister(S);
    return S;
  };
  FIter1 = Own(new TSymbol("x"));
  FIter2 = Own(new TSymbol("y"));
  FIter3 = Own(new TSymbol("z"));
  FAnimationVar = Own(new TRealNumSymbol("t"));
  for (int i = 0; i < kSliderCount; ++i) {
    FSliderVars[i] = new TRealNumSymbol("SliderVar" + std::to_string(i));
    FParser->Unregister(FSliderVars[i]);
  }
  FParser->GarbageCollect();  // sets the baseline for idle collection
}

TNode* TQuvexKernel::Evaluate(const std::string& Source) {
  TNode* Tree = FParser->BuildExprTree(Source);
  return Tree->Eval();
}

void TQuvexKernel::AfterTopLevel() {
  if (FStressCollect && FBusy == 0) FParser->GarbageCollect();
}

std::string TQuvexKernel::OutputForm(const std::string& Source) {
  std::string Result;
  {
    TBusyScope Busy(*this);
    TQuvexParser::TSafePointScope SafePoints(*FParser);
    // The depth counter starts from zero for every top-level request.
    FParser->EvalDepth = 0;
    TNode* Value = Evaluate(Source);
    // A null value gives an empty string.
    if (Value) Result = Value->InputForm();
  }
  // Runs after the busy scope has closed, so a stress collection happens only when this is the
  // outermost request.
  AfterTopLevel();
  return Result;
}

std::string TQuvexKernel::ReplayDefinition(const std::string& Definition) {
  // An empty result means success; only EQuvexError is turned into message text, and other
  // exceptions pass through.
  try {
    OutputForm(Definition);
    return {};
  } catch (const EQuvexError& E) {
    return E.what();
  }
}

double TQuvexKernel::GetValue(const std::string& Source) {
  double Result = 0;
  {
    TBusyScope Busy(*this);
    FParser->EvalDepth = 0;
    TNode* Value = Evaluate(Source);
    // A null value reads as 0.
    if (Value) Result = Value->GetRealNumber();
  }
  AfterTopLevel();
  return Result;
}

bool TQuvexKernel::EvaluateStrings(const std::vector<std::string>* AStrings) {
  if (!AStrings) return false;
  // The first error stops the loop and propagates; earlier strings stay evaluated.
  for (const std::string& S : *AStrings) OutputForm(S);
  return true;
}

void TQuvexKernel::GetUserDefinedStrings(std::vector<std::string>* AStrings) {
  FParser->EnumDefinedStrings(AStrings);
}

void TQuvexKernel::GetSavedDefinitionStrings(std::vector<std::string>* AStrings) {
  FParser->EnumDefinedStrings(AStrings, TQuvexParser::TListing::Saving);
}

int TQuvexKernel::GarbageCollect() { return FBusy ? 0 : FParser->GarbageCollect(); }

int TQuvexKernel::CollectIfDue() {
  // Collects only when the nodes exceed the marked cells of the last collection by more than the
  // threshold: with 5000 marked, 6000 nodes skip and 6001 collect.
  if (FBusy || FParser->NodesCount() <= FParser->MarkedCellCount() + kCollectThreshold) return 0;
  return FParser->GarbageCollect();
}

TRealNumSymbol* TQuvexKernel::GetSliderVar(int Index) {
  if (Index < 0 || Index >= kSliderCount) throw EQuvexError(msg::RangeError);
  return FSliderVars[Index];
}

void TQuvexKernel::SetReplacedTree(TNode* Tree) {
  // The old tree is released before the new one is kept, so passing the same tree again keeps it
  // once.
  if (FReplacedTree) FParser->RemoveKeptTree(FReplacedTree);
  FReplacedTree = Tree;
  if (Tree) FParser->AddKeptTree(Tree);
}

void TQuvexKernel::PushBinding(TNode* Param, const TRealList* Values) {
  // Each push must be matched by PopBinding.
  FParser->BindStack().PushOwned(new TBindTable(Param, Values));
}

void TQuvexKernel::PopBinding() { FParser->BindStack().Pop(); }

TNode* TQuvexKernel::ReplaceSymbol(TNode* Node, TSymbol* Sym, TNode* Value) {
  // Atoms are matched by identity, not by name.
  if (!IsCell(Node)) return Node == Sym ? Value : Node;
  TDepthGuard Guard(FParser->WalkDepth);
  auto* Cell = static_cast<TCell*>(Node);
  // Only a Function with both a parameter and a body gets binding-aware handling; a shorter one is
  // rebuilt like any chain.
  if (Cell->FElem == Sys().Function && Cell->FNext && Cell->FNext->FNext)
    return ReplaceInFunction(Cell, Sym, Value);
  // Every cell of the chain is rebuilt; only elements recurse.
  TCellList L;
  for (TCell* C = Cell; C; C = C->FNext) L.AddNode(ReplaceSymbol(C->FElem, Sym, Value));
  return L.Head();
}

// Function[p, body, ...]: p keeps its meaning inside the body. When the replaced symbol occurs
// in the body, the parameters are first renamed to fresh "name$" symbols, so that a Value that
// mentions a parameter's name is not captured. A parameter list is treated like a single one.
TNode* TQuvexKernel::ReplaceInFunction(TCell* Form, TSymbol* Sym, TNode* Value) {
  TCell* ParamCell = Form->FNext;
  TCell* BodyCell = ParamCell->FNext;
  TNode* P = ParamCell->FElem;
  std::vector<TSymbol*> Params;
  if (TSymbol* S = AsSymbol(P)) {
    Params.push_back(S);
  } else if (IsList(P) && AllSymbols(ArgsOf(P))) {
    for (TCell* C = ArgsOf(P); C; C = C->FNext) Params.push_back(static_cast<TSymbol*>(C->FElem));
  } else {
    TCellList L;  // not a parameter form: replace everywhere
    for (TCell* C = Form; C; C = C->FNext) L.AddNode(ReplaceSymbol(C->FElem, Sym, Value));
    return L.Head();
  }
  // Sym bound by the form keeps its meaning inside it, so nothing is replaced.
  for (TSymbol* S : Params)
    if (S == Sym) return Form;
  if (!OccursIn(Sym, BodyCell->FElem)) return Form;

  TNode* Body = BodyCell->FElem;
  TCellList NewParams;
  NewParams.AddNode(Sys().List);
  for (TSymbol* S : Params) {
    TSymbol* Fresh = FreshSymbol(S);
    // Example: replacing b by a in Function[a, a+b] renames a to a$ first, so the result is
    // Function[a$, a$+a]. A name already ending in "$" is not renamed.
    if (Fresh != S) Body = ReplaceSymbol(Body, S, Fresh);
    NewParams.AddNode(Fresh);
  }
  Body = ReplaceSymbol(Body, Sym, Value);
  TNode* NewP = IsSymbol(P) ? NewParams.Head()->FNext->FElem : NewParams.Head();
  // Elements after the body are kept as they are, without replacement.
  return Cons(Sys().Function, Cons(NewP, Cons(Body, BodyCell->FNext)));
}

}  // namespace qv
