// The kernel context (node registry, symbol tables, bind table stack, shared singletons) and
// the lexer and recursive-descent parser of the bracket language. Exactly one context exists at
// a time; GContext points at it.
//
// Collector invariant: every node is in AllNodes exactly once, except nodes a caller removed
// to own them itself. A collection frees every node of AllNodes that is not reachable from the
// roots: KeptTrees, the Params of the bind tables, the shared constants and CompoundExprs, the
// built-in table and the user table. Nodes an evaluation holds only in C++ locals are not
// roots, so collection runs only between evaluations (never while KernelBusy is set).
#pragma once

#include <atomic>
#include <cmath>
#include <functional>
#include <string>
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

// Kernel-wide settings and flags (one kernel context at a time, one thread).
extern bool UseWithParen;                   // f(x) is a call besides f[x]; default on
extern bool SkipRealCheck;                  // NaN and infinities pass CheckReal (graph builds)
extern std::atomic<bool> CancelRequested;   // set by the user interface (or SIGINT) to stop
extern std::function<void(const std::string&)> OnProgress;  // after every application
extern bool PrintParseableNumbers;          // reals print as FormatRealParseable (saving)

// Raises the NaN / infinity messages for a result of the function named Name, unless
// SkipRealCheck is set. Returns X.
[[noreturn]] void RaiseNotFinite(const TSymbol* Sym, double X);
inline double CheckReal(const TSymbol* Sym, double X) {
  if (!SkipRealCheck && !std::isfinite(X)) RaiseNotFinite(Sym, X);
  return X;
}

// The most nodes that may be alive at once by default; creating more raises an EQuvexError
// instead of letting the process run out of memory.
inline constexpr size_t kDefaultNodeBudget = 20'000'000;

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
  void AddKeptTree(TNode* N) { FKeptTrees.push_back(N); }
  void RemoveKeptTree(TNode* N);
  TBindTableStack& BindStack() { return FBindStack; }
  const TSystemSymbols& Sys() const { return *FSys; }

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
  std::vector<TNode*> FAllNodes;
  std::vector<TNode*> FKeptTrees;
  TSymbolTable FBuiltinTbl;
  TSymbolTable FUserSymbolTbl;
  TBindTableStack FBindStack;
  TSystemSymbols* FSys = nullptr;
};

extern TQuvexParser* GContext;

inline const TSystemSymbols& Sys() { return GContext->Sys(); }

}  // namespace qv
