// The kernel context (node registry, symbol tables, bind table stack, shared singletons and
// switches) and the lexer and recursive-descent parser of the bracket language. Exactly one
// context exists at a time; GContext points at it.
//
// Collector invariant: every node is in AllNodes exactly once, except nodes a caller removed
// to own them itself. A collection frees every node of AllNodes that is not reachable from the
// roots: KeptTrees, the Params of the bind tables, the shared constants and CompoundExprs, the
// built-in table and the user table. Between evaluations those are all the roots.
//
// During an evaluation that allows it (TSafePointScope), its safe points collect too: the entry
// of TCell::Eval, the start of every evaluation of a compound expression. There every node that
// a word of the evaluating thread's machine stack points into is a root as well
// (qvStackRoots.h), for that is where the evaluation in progress holds its nodes; code that
// holds nodes in heap memory across an evaluation roots them in KeptTrees. A safe point
// collects once the nodes created since the last collection reach the number that collection
// left alive (and at least kMinCollectGap): the cost of collecting stays a constant per node
// created, however large the live data, and memory at most about twice the live data.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "qvTables.h"

namespace qv {

class TSystemSymbols;

enum TTokenID {
  tkIdent, tkInteger, tkFloat, tkBad, tkEnd, tkComment, tkPower, tkExplamation, tkAssign,
  tkSetDelayed, tkUnSet, tkPlus, tkMinus, tkTimes, tkDivide, tkMod, tkLP, tkRP, tkLS, tkRS,
  tkLWS, tkLB, tkRB, tkRWS, tkComma, tkSemiColon, tkSpace, tkEq, tkGreater, tkLess,
  tkGreaterEq, tkLessEq, tkNotEq, tkAnd, tkOr, tkXor
};

// The most nodes that may be alive at once by default; creating more raises an EQuvexError
// instead of letting the process run out of memory.
inline constexpr size_t kDefaultNodeBudget = 20'000'000;
// The fewest nodes created between two collections during an evaluation: a collection visits
// the live nodes, so with few of them it still waits for this much garbage (about 7 MB).
inline constexpr size_t kMinCollectGap = 1u << 17;

class TQuvexParser {
 public:
  TQuvexParser();
  ~TQuvexParser();
  TQuvexParser(const TQuvexParser&) = delete;
  TQuvexParser& operator=(const TQuvexParser&) = delete;

  // --- parsing ------------------------------------------------------------------------
  TNode* BuildExprTree(const std::string& Source);
  // True when Source holds nothing but blanks and comments.
  bool IsBlankSource(const std::string& Source);
  int ErrorLine() const { return FSourceLine; }
  int ErrorIndex() const { return FSourceIndex; }

  // --- symbols ------------------------------------------------------------------------
  // Built-in table first, then the user table; an unknown name becomes a new user symbol.
  TSymbol* GetSymbol(const std::string& S);
  const TSymbolTable& BuiltinTable() const { return FBuiltinTbl; }
  const TSymbolTable& UserSymbolTable() const { return FUserSymbolTbl; }
  // The user's definitions, one string each. For display, as the defined list shows them; for
  // saving, in a form that replays to the same definition (":=" kept for delayed values, and
  // the functional form where the readable one does not parse back the same).
  enum class TListing { Display, Saving };
  void EnumDefinedStrings(std::vector<std::string>* AStrings, TListing Mode = TListing::Display);

  // --- registry and collector ---------------------------------------------------------
  void Register(TNode* N);
  void Unregister(TNode* N);  // the caller owns N from now on
  int NodesCount() const { return static_cast<int>(FAllNodes.size()); }
  void SetNodeBudget(size_t Budget) { FNodeBudget = Budget; }
  int GarbageCollect();       // returns the number of nodes freed
  int MarkedCellCount() const { return FMarkedCellCount; }
  // A safe point of the evaluator: collects when it is due and an enclosing TSafePointScope
  // allows it. One comparison when it is not due.
  void SafePoint() {
    if (FAllNodes.size() >= FCollectAt) CollectAtSafePoint();
  }
  // Collect at every safe point where a node was created since the last collection, to flush
  // out nodes that only heap memory holds (QUVEX_STRESS_GC).
  void SetStressCollect(bool On);
  void AddKeptTree(TNode* N) { FKeptTrees.push_back(N); }
  void RemoveKeptTree(TNode* N);
  TBindTableStack& BindStack() { return FBindStack; }
  const TSystemSymbols& Sys() const { return *FSys; }

  // --- switches -----------------------------------------------------------------------
  // Kernel-wide switches of this context; a new context starts from these defaults. Code that
  // needs a switch for a while sets it with TSwitchScope.
  bool UseWithParen = true;            // f(x) is a call besides f[x]
  bool SkipRealCheck = false;          // NaN and infinities pass CheckReal (graph builds)
  bool PrintParseableNumbers = false;  // reals print as FormatRealParseable (saving)
  // After every application, with the function's name; with "" from within long loops that
  // apply nothing (see PollProgress).
  std::function<void(const std::string&)> OnProgress;
  std::mt19937_64 RandomEngine;        // of Random; seeded from the clock for each context

  // Set by the user interface, or by a SIGINT handler, to stop the evaluation or build in
  // progress. The one flag kept outside the context: a handler may run at any moment, also
  // while InitializeParser replaces the context, so the flag has static storage duration (it
  // is never destroyed, and a handler reaches it without GContext) and is lock-free. A new
  // context leaves it as it is: a request belongs to the operation the user started, and
  // whoever starts an operation clears it.
  static inline std::atomic<bool> CancelRequested{false};

  // Allows collections at the safe points of the evaluation it encloses, on the thread that
  // opens it: around an evaluation whose callers hold no nodes outside the roots and the
  // stack (the sheet's, through the facade), never around a graph build, whose builders keep
  // nodes in their own objects.
  class TSafePointScope {
   public:
    explicit TSafePointScope(TQuvexParser& P);
    ~TSafePointScope();
    TSafePointScope(const TSafePointScope&) = delete;
    TSafePointScope& operator=(const TSafePointScope&) = delete;

   private:
    TQuvexParser& FParser;
  };

  // Nesting counters of the recursive walks (see TDepthGuard).
  int ParseDepth = 0;
  int PrintDepth = 0;
  int WalkDepth = 0;
  int EvalDepth = 0;
  int RealDepth = 0;

 private:
  void CreateBuiltins();
  std::string SavedForm(TNode* N);
  bool SameReading(TNode* Parsed, TNode* Original);
  void AddBuiltin(const std::string& Name, TNode* Node);
  int Collect(bool FromSafePoint);
  void CollectAtSafePoint();
  void ScheduleCollection();
  void GiveBackMemory();

  // Lexer
  void StartScan(const std::string& Source);
  void NextToken();
  void SkipBlanks();
  void ScanComment(bool Block);
  char32_t PeekChar(size_t Pos, size_t* Len) const;
  void Advance(size_t Bytes, char32_t C);
  [[noreturn]] void ErrorAtToken(const char* Format, std::initializer_list<TFmtArg> Args = {});
  [[noreturn]] void Expected(TTokenID Token);

  // Parser, lowest precedence first
  TNode* ParseStatementSeq();
  TNode* ParseStatement();
  TNode* ParseOr();
  TNode* ParseAnd();
  TNode* ParseRelation();
  TNode* ParseSum();
  TNode* ParseProduct();
  TNode* ParsePostfix();
  TNode* ParsePrimary();
  TNode* ParseIdentifier();
  TCell* ParseArgs(TTokenID Closer);  // comma-separated statements up to (not including) Closer
  void ExpectPartClose(const char* Format, const std::string& Name);
  TNode* ParseNumber();
  bool StartsJuxtaposition() const;

  // Source and scan state. Positions are byte offsets into FSource; columns are counted in
  // UTF-16 code units as the error positions require.
  std::string FSource;
  size_t FSourcePtr = 0;
  size_t FTokenStart = 0;
  int FLineStartCol = 0;   // UTF-16 offset of the line start (the last line feed) in FSource
  int FPtrCol = 0;         // UTF-16 offset of FSourcePtr
  int FSourceLine = 0;
  int FSourceIndex = 0;
  TTokenID FToken = tkEnd;
  std::string FTokenStr;

  int FMarkedCellCount = 0;
  size_t FNodeBudget = kDefaultNodeBudget;
  // The node count at which the next safe point collects; never while no scope allows it.
  size_t FCollectAt = SIZE_MAX;
  int FSafePointScopes = 0;
  pthread_t FSafePointThread{};
  bool FStressCollect = false;
  std::vector<TNode*> FAllNodes;
  std::vector<TNode*> FKeptTrees;
  TSymbolTable FBuiltinTbl;
  TSymbolTable FUserSymbolTbl;
  TBindTableStack FBindStack;
  TSystemSymbols* FSys = nullptr;
};

static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler sets CancelRequested");

extern TQuvexParser* GContext;

// Gives the front end its turn within a long loop that applies no function (numeric sampling,
// an escape-time fractal's iterations): the progress hook runs with an empty name, then a stop
// asked for ends the loop with "キャンセルされました". Call it every few thousand cheap steps.
void PollProgress();

inline const TSystemSymbols& Sys() { return GContext->Sys(); }

// Raises the NaN / infinity messages for a result of the function Sym, unless the context's
// SkipRealCheck is set. Returns X. Called per sample: a finite X reads nothing else.
[[noreturn]] void RaiseNotFinite(const TSymbol* Sym, double X);
inline double CheckReal(const TSymbol* Sym, double X) {
  if (!std::isfinite(X) && !GContext->SkipRealCheck) RaiseNotFinite(Sym, X);
  return X;
}

// Sets a switch of the kernel context while the scope lives and restores the previous value on
// every exit, exceptions included. The context must outlive the scope.
template <class T>
class TSwitchScope {
 public:
  TSwitchScope(T& Switch, std::type_identity_t<T> Value)
      : FSwitch(Switch), FOld(std::exchange(Switch, std::move(Value))) {}
  ~TSwitchScope() { FSwitch = std::move(FOld); }
  TSwitchScope(const TSwitchScope&) = delete;
  TSwitchScope& operator=(const TSwitchScope&) = delete;

 private:
  T& FSwitch;
  T FOld;
};

}  // namespace qv
