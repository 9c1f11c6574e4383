// The evaluation protocol: compound expressions with hold attributes, user symbols and
// functions, compound heads (Lambda and Function), threading over lists, and the numeric
// evaluation of symbols and user functions.
//
// There is no rewriting to a fixed point: evaluating an expression evaluates its parts once,
// asks the head once and returns.
#include "qvEval.h"

#include "qvMessages.h"

namespace qv {

// --- guards ------------------------------------------------------------------------------------

TCallCountGuard::TCallCountGuard(TUserSymbol* S) : FSym(S) {
  // Counts nested evaluations of this symbol. The increment is taken back before raising because a
  // destructor does not run when its constructor throws, and the count would otherwise stay one
  // too high.
  if (++S->FCallCount > kMaxCalls) {
    int Count = S->FCallCount--;
    TNode::Error(msg::RecursionTooDeep, {S->NameRef(), Count});
  }
}

void TEvalDepthGuard::Overflow(TNode* Head) {
  // Takes back the level it was about to pass and reports the depth reached. A compound head has
  // no name, so its printed form is used instead.
  int Depth = FCounter--;
  std::string Name = Head ? Head->Name() : std::string();
  if (Name.empty() && Head) Name = Head->InputForm();
  TNode::Error(msg::RecursionTooDeep, {Name, Depth});
}

// --- compound expressions ------------------------------------------------------------------------

namespace {
bool IsConstantElement(const TNode* N) { return IsNumber(N) || (N && N->ConstantList()); }

// Marks List[...] whose elements are all numbers or lists already marked, so that the next Eval
// returns it at once. For example, List[1, List[2, 3]] is marked once the inner list has been.
void NoteConstantList(TNode* R) {
  auto* C = AsCell(R);
  if (!C || C->FElem != Sys().List) return;
  for (TCell* A = C->FNext; A; A = A->FNext)
    if (!IsConstantElement(A->FElem)) return;
  C->SetConstantList();
}
}  // namespace

TNode* TCell::Eval() {
  const TSystemSymbols& S = Sys();
  TNode* H = FElem;
  // Lists known to be constant, headless cells and Lambda, Function and Hold forms are returned as
  // they stand, as data.
  if (FConstantList || !H || H == S.Lambda || H == S.Function || H == S.Hold) return this;
  // SafePoint may run the collector, and the guard bounds nesting before any part is evaluated.
  GContext->SafePoint();
  TEvalDepthGuard Depth(GContext->EvalDepth, H);

  // Attributes are read from the evaluated head: HoldAll keeps every argument, HoldFirst evaluates
  // all but the first, and HoldRest evaluates only the first.
  TNode* P = H->Eval();
  TSymbol* PS = AsSymbol(P);
  TCell* A;
  if (PS && PS->HasAttribute(atHoldAll)) {
    A = FNext;
  } else if (PS && PS->HasAttribute(atHoldFirst) && FNext) {
    A = Cons(FNext->FElem, EvalArgs(FNext->FNext));
  } else if (PS && PS->HasAttribute(atHoldRest) && FNext) {
    A = Cons(FNext->FElem ? FNext->FElem->Eval() : nullptr, FNext->FNext);
  } else {
    A = EvalArgs(FNext);
  }
  // Argument checks raise before Apply runs.
  P->CheckParamList(A);
  TNode* R = P->Apply(A);
  // No rule applies: the expression with its evaluated head and arguments. An unchanged one
  // is itself (nodes are immutable), which keeps re-evaluation free of allocation.
  if (!R) R = (P == H && A == FNext) ? this : Cons(P, A);
  // Only results whose head evaluated to List are examined for constancy.
  if (P == S.List) NoteConstantList(R);
  if (GContext->OnProgress) GContext->OnProgress(P->Name());
  CheckCancelRequest();
  return R;
}

void PollProgress() {
  if (GContext && GContext->OnProgress) GContext->OnProgress(std::string());
  CheckCancelRequest();
}

TCell* EvalArgs(TCell* Args) {
  // Each argument is evaluated exactly once. The original chain is returned when no element
  // changes, by pointer. Otherwise the unchanged prefix is copied, then the first changed value,
  // then the rest evaluated. For example, in [a, b, c] with b changing, a is copied and c
  // evaluated.
  TCell* C = Args;
  TNode* V = nullptr;
  for (; C; C = C->FNext) {
    V = C->FElem ? C->FElem->Eval() : nullptr;
    if (V != C->FElem) break;
  }
  if (!C) return Args;
  TCellList L;
  for (TCell* P = Args; P != C; P = P->FNext) L.AddNode(P->FElem);
  L.AddNode(V);
  for (C = C->FNext; C; C = C->FNext) L.AddNode(C->FElem ? C->FElem->Eval() : nullptr);
  return L.Head();
}

TCell* CheckedParamList(TNode* P, const std::string& Name) {
  // The parameters must be a list of symbols with no duplicates, where duplicates are found by
  // node identity.
  if (!IsList(P) || !AllSymbols(ArgsOf(P))) TNode::Error(msg::BadFormalParams, {Name});
  for (TCell* C = ArgsOf(P); C; C = C->FNext)
    for (TCell* D = C->FNext; D; D = D->FNext)
      if (C->FElem == D->FElem) TNode::Error(msg::DuplicateSymbol, {C->FElem->Name()});
  return ArgsOf(P);
}

// A compound head g[p, body] applied to arguments: Lambda and Function substitute the
// arguments for the parameters and evaluate the result; other compound heads have no rule.
TNode* TCell::Apply(TCell* Args) {
  // Needs at least g[p, body] and one argument. An empty argument chain gives no rule, so the
  // expression stays as it is.
  if (!Args || !FNext || !FNext->FNext) return nullptr;
  const TSystemSymbols& S = Sys();
  TNode* G = FElem;
  TNode* P = FNext->FElem;
  TNode* Body = FNext->FNext->FElem;
  TNode* R;
  if (G == S.Lambda) {
    // A Lambda with a bare symbol is treated as a one-parameter chain. A Function with a bare
    // symbol substitutes only the first argument.
    R = IsSymbol(P) ? SubstituteAll(Body, Cons(P, nullptr), Args)
                    : SubstituteAll(Body, CheckedParamList(P, G->Name()), Args);
  } else if (G == S.Function) {
    if (IsList(P))
      R = SubstituteAll(Body, CheckedParamList(P, G->Name()), Args);
    else if (IsSymbol(P))
      R = Substitute(Body, P, Args->FElem);
    else
      Error(msg::BadFormalParams, {G->Name()});
  } else {
    return nullptr;
  }
  // The substituted body is then evaluated once.
  return R ? R->Eval() : R;
}

// Numerically, a Lambda or Function head binds its parameters to the argument values while its
// body is computed; the body sees only its own parameters.
double TCell::ApplyReal(TCell* Args) {
  const TSystemSymbols& S = Sys();
  if ((FElem == S.Lambda || FElem == S.Function) && FNext && FNext->FNext) {
    TNode* P = FNext->FElem;
    TNode* Param = IsList(P) ? static_cast<TNode*>(ArgsOf(P)) : P;
    TRealList Values;
    // The argument values are computed before the scope opens, so they see the caller's bindings,
    // not the new ones.
    for (TCell* C = Args; C; C = C->FNext) Values.push_back(C->FElem->GetRealNumber());
    TBindingScope Scope(Param, &Values);
    return FNext->FNext->FElem->GetRealNumber();
  }
  // Any other compound head has no numeric value.
  Error(msg::NotReal, {InputForm()});
}

double TCell::GetRealNumber() {
  // Uses its own depth counter, separate from the one for Eval.
  TEvalDepthGuard Depth(GContext->RealDepth, FElem);
  if (!FElem) Error(msg::NotReal, {""});
  return FElem->ApplyReal(FNext);
}

bool TCell::HasDiscont(TNode* Params, double L, double U) {
  if (!FElem) return false;
  TEvalDepthGuard Depth(GContext->RealDepth, FElem);
  return FElem->ApplyHasDiscont(Params, FNext, L, U);
}

// --- symbols ----------------------------------------------------------------------------------------

namespace {
bool BoundValue(const TNode* Sym, double& Value) {
  // Only the innermost table is searched, so the parameters of outer functions are not visible to
  // an inner body.
  const TBindTable* Top = GContext->BindStack().Top();
  return Top && Top->Lookup(Sym, Value);
}
}  // namespace

TNode* TSymbol::Eval() { return this; }

double TSymbol::GetRealNumber() {
  double V;
  // Checked in order: a bound parameter, then a stored value, then True as 1 and False as 0;
  // anything else raises.
  if (BoundValue(this, V)) return V;
  if (FValue) return FValue->GetRealNumber();
  if (this == Sys().True) return 1;
  if (this == Sys().False) return 0;
  Error(msg::NoRealValue, {FName});
}

int CommonThreadLength(TCell* Args, const std::function<bool(TNode*)>& Threaded) {
  // Returns the length shared by the threaded arguments, or -1 when there are none. Different
  // lengths raise; for example, {1, 2} with {3, 4, 5}.
  int N = -1;
  for (TCell* C = Args; C; C = C->FNext) {
    if (!Threaded(C->FElem)) continue;
    int Len = ChainLength(ArgsOf(C->FElem));
    if (N >= 0 && N != Len) TNode::Error(msg::ListLengthMismatch);
    N = Len;
  }
  return N;
}

TCell* ThreadedApplications(TNode* Head, TNode* F, TCell* Args, int N,
                            const std::function<bool(TNode*)>& Threaded) {
  std::vector<TCell*> Cursors;  // one per threaded argument, at the element to take next
  for (TCell* C = Args; C; C = C->FNext)
    if (Threaded(C->FElem)) Cursors.push_back(ArgsOf(C->FElem));
  TCellList Result;
  Result.AddNode(Head);
  // Builds Head[F[...], ...] taking the i-th element of each threaded argument and repeating the
  // others. For example, f[{1, 2}, y] becomes List[f[1, y], f[2, y]].
  for (int i = 0; i < N; ++i) {
    TCellList App;
    App.AddNode(F);
    size_t K = 0;
    for (TCell* C = Args; C; C = C->FNext) {
      if (Threaded(C->FElem)) {
        App.AddNode(Cursors[K]->FElem);
        Cursors[K] = Cursors[K]->FNext;
        ++K;
      } else {
        App.AddNode(C->FElem);
      }
    }
    Result.AddNode(App.Head());
  }
  return Result.Head();
}

TNode* TSymbol::ThreadLists(TCell* Args) {
  auto Threaded = [](TNode* N) { return IsList(N); };
  int N = CommonThreadLength(Args, Threaded);
  // With no list, or lists shorter than 2, there is no threading and the caller goes on without
  // it.
  if (N < 2) return nullptr;
  return ThreadedApplications(Sys().List, this, Args, N, Threaded)->Eval();
}

// Each evaluation creates a new real constant.
TNode* TRealNumSymbol::Eval() { return TConstant::CreateReal(FRealNum); }
double TRealNumSymbol::GetRealNumber() { return FRealNum; }

TNode* TUserSymbol::Eval() {
  double V;
  // A parameter bound during numeric evaluation evaluates to its value as a real constant.
  if (BoundValue(this, V)) return TConstant::CreateReal(V);
  // An unset or self-valued symbol evaluates to itself.
  if (!FValue || FValue == this) return this;
  // The guard turns a cycle such as a = b; b = a into RecursionTooDeep instead of exhausting the
  // stack.
  TCallCountGuard Guard(this);
  return FValue->Eval();
}

TNode* TUserSymbol::Apply(TCell* Args) {
  // Without a definition there is no rule, and the call stays as written.
  if (!FLink) return nullptr;
  TCallCountGuard Guard(this);
  return FLink->Apply(Args);
}

// Numeric evaluation has no per-application check of the cancel request as Eval has; a user
// definition that calls itself twice per level takes exponential time within the call limit,
// so each user function and value checks on entry.
double TUserSymbol::ApplyReal(TCell* Args) {
  if (!FLink) Error(msg::NoValueTight, {FName});
  CheckCancelRequest();
  TCallCountGuard Guard(this);
  return FLink->ApplyReal(Args);
}

double TUserSymbol::GetRealNumber() {
  double V;
  if (BoundValue(this, V)) return V;
  if (!FValue || FValue == this) Error(msg::NoValue, {FName});
  CheckCancelRequest();
  TCallCountGuard Guard(this);  // a := b; b := a must end in a message, not the stack
  return FValue->GetRealNumber();
}

// --- substitution --------------------------------------------------------------------------------------

TSymbol* FreshSymbol(TNode* Param) {
  auto* S = static_cast<TSymbol*>(Param);
  const std::string& N = S->NameRef();
  // A name already ending in "$" is returned unchanged, so renaming twice gives the same symbol.
  // For example, x gives a new x$, and x$ gives x$. The new symbol is made directly, not through
  // the symbol tables.
  if (!N.empty() && N.back() == '$') return S;
  return new TSymbol(N + "$");
}

namespace {

// Rebuilds every cell of a chain with each element passed through F; only elements recurse.
template <class F>
TCell* MapChain(TCell* Chain, F&& Fn) {
  TCellList L;
  // The chain includes its head cell, so the head is mapped too.
  for (TCell* C = Chain; C; C = C->FNext) L.AddNode(Fn(C->FElem));
  return L.Head();
}

bool IsFormOf(TNode* N, TNode* Head) { return IsCell(N) && static_cast<TCell*>(N)->FElem == Head; }

// The variables of a valid With form, in order (the form's CheckParamList has the messages).
std::vector<TNode*> WithVariables(TCell* Form) {
  // Raises on a malformed form. Each item has the shape Assign[v, e], and its v is collected in
  // order.
  Sys().With->CheckParamList(Form->FNext);
  std::vector<TNode*> Vars;
  for (TCell* C = ArgsOf(Form->FNext->FElem); C; C = C->FNext) Vars.push_back(ArgsOf(C->FElem)->FElem);
  return Vars;
}
}  // namespace

TNode* Substitute(TNode* Node, TNode* Sym, TNode* Value) {
  // Leaves are replaced only when they are the very node Sym.
  if (!IsCell(Node)) return Node == Sym ? Value : Node;
  TDepthGuard Guard(GContext->WalkDepth);
  auto* Cell = static_cast<TCell*>(Node);
  const TSystemSymbols& S = Sys();
  auto Sub = [&](TNode* N) { return Substitute(N, Sym, Value); };

  if (Cell->FElem == S.Function && Cell->FNext) {
    TNode* B = Cell->FNext->FElem;
    // A Function whose parameter, or any listed parameter, is Sym shadows it and is returned
    // unchanged. So is one whose body lacks Sym.
    if (SameExpr(B, Sym)) return Node;
    if (IsList(B))
      for (TCell* C = ArgsOf(B); C; C = C->FNext)
        if (SameExpr(C->FElem, Sym)) return Node;
    if (!Cell->FNext->FNext) return MapChain(Cell, Sub);
    TNode* Body = Cell->FNext->FNext->FElem;
    if (!OccursIn(Sym, Body)) return Node;
    TNode* NewB;
    // Parameters are renamed before the value goes in, so a value mentioning them is not captured.
    // For example, Function[y, x + y] with x set to y becomes Function[y$, y + y$].
    if (IsList(B)) {
      TCellList Params;
      Params.AddNode(S.List);
      for (TCell* C = ArgsOf(B); C; C = C->FNext) {
        TNode* Fresh = IsSymbol(C->FElem) ? FreshSymbol(C->FElem) : C->FElem;
        if (Fresh != C->FElem) Body = Substitute(Body, C->FElem, Fresh);
        Params.AddNode(Fresh);
      }
      NewB = Params.Head();
    } else {
      NewB = IsSymbol(B) ? FreshSymbol(B) : B;
      if (NewB != B) Body = Substitute(Body, B, NewB);
    }
    return BuildChain({S.Function, NewB, Substitute(Body, Sym, Value)});
  }

  if (Cell->FElem == S.With) {
    std::vector<TNode*> Vars = WithVariables(Cell);
    // A With that binds Sym is returned whole, with its values unchanged too.
    for (TNode* V : Vars)
      if (SameExpr(V, Sym)) return Node;
    TNode* Body = Cell->FNext->FNext->FElem;
    TCellList Assigns;
    Assigns.AddNode(S.List);
    TCell* Item = ArgsOf(Cell->FNext->FElem);
    for (TNode* V : Vars) {
      TNode* NewV = V;
      // Only variables the body uses are renamed, for the same capture reason as in Function.
      if (OccursIn(V, Body)) {
        NewV = FreshSymbol(V);
        if (NewV != V) Body = Substitute(Body, V, NewV);
      }
      TNode* E = ArgsOf(Item->FElem)->FNext ? ArgsOf(Item->FElem)->FNext->FElem : nullptr;
      Assigns.AddNode(BuildChain({S.Assign, NewV, Substitute(E, Sym, Value)}));
      Item = Item->FNext;
    }
    return BuildChain({S.With, Assigns.Head(), Substitute(Body, Sym, Value)});
  }

  return MapChain(Cell, Sub);
}

TNode* SubstituteAll(TNode* Node, TCell* Params, TCell* Args) {
  if (!IsCell(Node)) {
    if (!Node) return Node;
    // Replaces a leaf by the argument at the position of the first structurally equal parameter.
    // Parameters without an argument are ignored.
    for (TCell *P = Params, *A = Args; P && A; P = P->FNext, A = A->FNext)
      if (SameExpr(Node, P->FElem)) return A->FElem;
    return Node;
  }
  TDepthGuard Guard(GContext->WalkDepth);
  auto* Cell = static_cast<TCell*>(Node);
  const TSystemSymbols& S = Sys();
  auto Sub = [&](TNode* N) { return SubstituteAll(N, Params, Args); };

  // Function and With forms first rename the variables they bind (where the body uses them),
  // so that the arguments substituted below are not captured by them.
  std::vector<TNode*> Bound;
  TNode* Body = nullptr;
  if (Cell->FElem == S.Function && Cell->FNext) {
    TNode* B = Cell->FNext->FElem;
    // Here the Function parameter must be a cell of symbols, so a bare symbol parameter raises
    // SymbolListExpected.
    if (!IsCell(B) || !AllSymbols(ArgsOf(B))) TNode::Error(msg::SymbolListExpected);
    for (TCell* C = ArgsOf(B); C; C = C->FNext) {
      for (TCell* D = C->FNext; D; D = D->FNext)
        if (C->FElem == D->FElem) TNode::Error(msg::DuplicateSymbol, {C->FElem->Name()});
      Bound.push_back(C->FElem);
    }
    Body = Cell->FNext->FNext ? Cell->FNext->FNext->FElem : nullptr;
  } else if (Cell->FElem == S.With) {
    Bound = WithVariables(Cell);
    Body = Cell->FNext->FNext->FElem;
  }
  TNode* Renamed = Node;
  for (TNode* V : Bound) {
    // Rebuilds the form once for each variable the body uses. The following MapChain then
    // substitutes into every part, including the renamed binder list.
    if (!OccursIn(V, Body)) continue;
    TNode* Fresh = FreshSymbol(V);
    if (Fresh == V) continue;
    Renamed = Cons(Cell->FElem, static_cast<TCell*>(Substitute(ArgsOf(Renamed), V, Fresh)));
  }
  return MapChain(static_cast<TCell*>(Renamed), Sub);
}

TNode* SubstituteSeq(TNode* Node, TCell* Params, TCell* Args) {
  TCell* A = Args;
  for (TCell* P = Params; P; P = P->FNext, A = A->FNext) {
    // Fewer arguments than parameters raise, while extra arguments are ignored. Substitution runs
    // one parameter after another on the updated tree.
    if (!A) TNode::Error(msg::TooFewArguments);
    if (!IsSymbol(P->FElem)) TNode::Error(msg::SymbolExpected);
    Node = Substitute(Node, P->FElem, A->FElem);
  }
  return Node;
}

// --- assignments -------------------------------------------------------------------------------------------

TUserSymbol* AssignTarget(TNode* Lhs) {
  if (TSymbol* S = AsSymbol(Lhs)) {
    // Only user symbols without atProtected can be assigned, and every builtin gets atProtected
    // when created.
    if (!S->HasAttribute(atProtected))
      if (auto* U = dynamic_cast<TUserSymbol*>(S)) return U;
    TNode::Error(msg::CannotAssign, {S->NameRef()});
  }
  if (IsCell(Lhs)) TNode::Error(msg::CannotAssign, {msg::ExprWord});
  TNode::Error(msg::CannotAssign, {Lhs ? Lhs->Name() : std::string()});
}

TNode* TAssign::Apply(TCell* Args) {
  TNode* Lhs = Args->FElem;
  // {a, b} = {1, 2} threads into separate assignments. A list that does not thread falls through
  // to AssignTarget, which raises for a compound.
  if (IsList(Lhs))
    if (TNode* R = ThreadLists(Args)) return R;
  // The right side is evaluated here, once, and the stored value is that result.
  TNode* Value = Args->FNext->FElem->Eval();
  AssignTarget(Lhs)->AssignValue(Value, false);
  return Value;
}

namespace {
// The user function that f[p1, ..., pn] := ... or f[p1, ...] =. names, with its checks.
TUserSymbol* DefinitionTarget(TCell* Lhs) {
  TUserSymbol* F = AssignTarget(Lhs->FElem);
  // f[] with no parameters raises, as does any parameter that is not a symbol or that repeats.
  if (!Lhs->FNext) TNode::Error(msg::NonSymbolParam, {F->NameRef()});
  for (TCell* C = Lhs->FNext; C; C = C->FNext) {
    if (!IsSymbol(C->FElem)) TNode::Error(msg::NonSymbolParam, {F->NameRef()});
    for (TCell* D = C->FNext; D; D = D->FNext)
      if (C->FElem == D->FElem) TNode::Error(msg::DuplicateSymbol, {C->FElem->Name()});
  }
  return F;
}
}  // namespace

TNode* TSetDelayed::Apply(TCell* Args) {
  TNode* Lhs = Args->FElem;
  TNode* Rhs = Args->FNext->FElem;
  if (!IsCell(Lhs)) {
    // A plain symbol stores the right side unevaluated and marked as delayed.
    AssignTarget(Lhs)->AssignValue(Rhs, true);
  } else {
    auto* Call = static_cast<TCell*>(Lhs);
    TUserSymbol* F = DefinitionTarget(Call);
    // Lambda[List[p1, ..., pn], rhs], sharing the parameter chain written on the left.
    F->SetLink(BuildChain({Sys().Lambda, Cons(Sys().List, Call->FNext), Rhs}));
  }
  return Sys().Null;
}

void TUnset::CheckParamList(TCell* Params) {
  int N = ChainLength(Params);
  // Unset takes exactly one argument; for example, Unset[a, b] reports 2 given where 1 is
  // expected.
  if (N != 1) Error(msg::ArgCount, {FName, N, FName, 1});
}

TNode* TUnset::Apply(TCell* Args) {
  TNode* Lhs = Args->FElem;
  // A list on the left unsets each element through threading.
  if (IsList(Lhs) && ThreadLists(Args)) return Sys().Null;
  if (!IsCell(Lhs)) {
    TUserSymbol* T = AssignTarget(Lhs);
    // Unsetting a symbol with no value raises NotFound.
    if (!T->Value()) Error(msg::NotFound, {T->NameRef()});
    T->AssignValue(nullptr, false);
    return Sys().Null;
  }
  auto* Call = static_cast<TCell*>(Lhs);
  TUserSymbol* F = AssignTarget(Call->FElem);
  if (!F->Link()) Error(msg::NotFound, {F->NameRef()});
  TCell* Def = AsCell(F->Link());
  TNode* Params = Def && Def->FNext ? Def->FNext->FElem : nullptr;
  TCell* Written = IsList(Params) ? ArgsOf(Params) : nullptr;
  // The written parameters must match the definition structurally; for example, f[x] := ...
  // followed by f[y] =. raises ParamListDiffers.
  if (!SameExpr(Written, Call->FNext)) Error(msg::ParamListDiffers, {F->NameRef()});
  F->SetLink(nullptr);
  return Sys().Null;
}

// --- With, CompoundExprs ----------------------------------------------------------------------------------

void TWith::CheckParamList(TCell* Params) {
  TBinary::CheckParamList(Params);
  // The first argument must be a list of Assign forms with symbols on the left, as in With[{a = 1,
  // b = 2}, body].
  if (!IsList(Params->FElem)) Error(msg::FirstArgNeedsList, {FName});
  for (TCell* C = ArgsOf(Params->FElem); C; C = C->FNext)
    if (!IsFormOf(C->FElem, Sys().Assign) || !ArgsOf(C->FElem) || !IsSymbol(ArgsOf(C->FElem)->FElem))
      Error(msg::AssignmentNeeded, {C->FElem->InputForm()});
}

TNode* TWith::Apply(TCell* Args) {
  TCellList Vars, Values;
  // Values are evaluated in order before any substitution, each in the outer scope. An item
  // without a value gets Null.
  for (TCell* C = ArgsOf(Args->FElem); C; C = C->FNext) {
    TCell* Assignment = ArgsOf(C->FElem);
    Vars.AddNode(Assignment->FElem);
    TNode* E = Assignment->FNext ? Assignment->FNext->FElem : Sys().Null;
    Values.AddNode(E->Eval());
  }
  // The substituted body is evaluated once.
  return SubstituteSeq(Args->FNext->FElem, Vars.Head(), Values.Head())->Eval();
}

TNode* TCompoundExprs::Apply(TCell* Args) {
  TNode* Last = Sys().Null;
  // Evaluates each expression in order for its effects and returns the last; an empty chain
  // returns Null.
  for (TCell* C = Args; C; C = C->FNext) Last = C->FElem->Eval();
  return Last;
}

double TCompoundExprs::ApplyReal(TCell* Args) {
  if (!Args) Error(msg::NotReal, {FName});
  // Numerically only the last expression is computed, and the earlier ones are not run.
  return Args->Tail()->FElem->GetRealNumber();
}

bool TCompoundExprs::ApplyHasDiscont(TNode* Params, TCell* Args, double L, double U) {
  return Args && Args->Tail()->FElem->HasDiscont(Params, L, U);
}

}  // namespace qv
