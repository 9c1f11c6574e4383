// Expression nodes of the kernel.
//
// Every expression is a tree of TNode objects. A compound expression h[a1, ..., an] is a chain
// of n+1 TCells: the first cell holds the head h and links to the cell holding a1, and so on;
// the chain from the second cell on is the argument list (Args) handed to the head's Apply,
// ApplyReal, ApplyDerive, ApplyHasDiscont and CheckParamList.
//
// Ownership: every node registers itself with the node registry of the current kernel context
// (qvContext.h) when it is constructed, and only the registry's collector frees it. Nodes carry
// no reference counts and may be shared by any number of parents. Nodes are immutable once
// built, except symbol values, links, names and attributes, the RealNum of real-valued symbols,
// and a constant freshly created as an accumulator.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "qvFormat.h"

namespace qv {

enum TNodeID : std::uint8_t { idInteger, idReal, idSymbol, idCell, idString };

enum TFuncAttribute : int { atProtected, atListable, atOrderless, atHoldFirst, atHoldRest, atHoldAll };
using TFuncAttributes = std::uint8_t;  // bit i stands for the attribute with ordinal i
constexpr TFuncAttributes Attr(TFuncAttribute A) { return static_cast<TFuncAttributes>(1u << A); }

// The exception of the kernel and of the plot pipeline. Parse errors carry the 0-based line
// (Row) and the column of the offending token (Col, in UTF-16 code units counted as the lexer
// does) and HasPosition; evaluation errors carry 0 and 0; range errors of a graph build put the
// number of the faulty field in Tag.
class EQuvexError : public std::runtime_error {
 public:
  explicit EQuvexError(const std::string& Message, int ATag = 0, int ARow = 0, int ACol = 0,
                       bool AHasPosition = false)
      : std::runtime_error(Message), Tag(ATag), Col(ACol), Row(ARow), HasPosition(AHasPosition) {}
  int Tag;
  int Col;
  int Row;
  bool HasPosition;
};

// Raised when a walk would nest deeper than the machine stack allows; never swallowed by the
// parser's error recovery.
class ENestingError : public EQuvexError {
 public:
  using EQuvexError::EQuvexError;
};

class TCell;
class TSymbol;
class TNode;
using TMarkStack = std::vector<TNode*>;

class TNode {
 public:
  TNode(const TNode&) = delete;
  TNode& operator=(const TNode&) = delete;
  virtual ~TNode() = default;

  // Virtual operations, in the order of the original slot table.
  virtual std::string GetName() const;                                   // slot 0
  virtual void SetName(const std::string& Value);                        // slot 1
  virtual TNode* Apply(TCell* Args);                                     // slot 2: null = no rule
  virtual double ApplyReal(TCell* Args);                                 // slot 3
  virtual TNode* ApplyDerive(TSymbol* Sym, TCell* Args);                 // slot 4
  virtual bool ApplyHasDiscont(TNode* Params, TCell* Args, double L, double U);  // slot 5
  virtual void CheckParamList(TCell* Params);                            // slot 6
  virtual TNode* Eval();                                                 // slot 7
  virtual TNode* Derive(TSymbol* Sym);                                   // slot 8
  virtual double GetRealNumber();                                        // slot 9
  virtual bool HasDiscont(TNode* Params, double L, double U);            // slot 10
  virtual std::string FullForm();                                        // slot 11
  virtual std::string InputForm();                                       // slot 12
  virtual long long ByteCount();                                         // slot 13: own size only
  virtual std::string Print(TCell* Args);                                // slot 14: form of this[Args]
  // Slot 15: marks this node and pushes the nodes it references; the collector walks the
  // pending stack itself, so marking never recurses.
  virtual void SetMark(TMarkStack& Pending);
  void EraseMark() { FMark = false; }                                    // slot 16

  std::string Name() const { return GetName(); }
  bool Mark() const { return FMark; }
  TNodeID ID() const { return FNodeID; }
  bool ConstantList() const { return FConstantList; }
  void SetConstantList() { FConstantList = true; }

  // Formats the message and raises EQuvexError; never returns.
  [[noreturn]] static void Error(const char* Format, std::initializer_list<TFmtArg> Args = {});

 protected:
  explicit TNode(TNodeID Id);  // registers the node with the current kernel context

  bool FMark = false;
  TNodeID FNodeID;
  // A list built only of numbers and such lists: it evaluates to itself in every context,
  // so evaluating it again (a value fetched from a symbol) costs nothing, however much of it
  // is shared. Set by evaluation; nodes are immutable, so it never goes stale.
  bool FConstantList = false;
};

class TCell : public TNode {
 public:
  TCell(TNode* Elem = nullptr, TCell* Next = nullptr) : TNode(idCell), FElem(Elem), FNext(Next) {}

  TNode* Elem() const { return FElem; }
  TCell* Next() const { return FNext; }
  void SetElem(TNode* E) { FElem = E; }
  void SetNext(TCell* N) { FNext = N; }

  int Length() const;           // cells from this one along FNext: arguments + 1 for an expression
  TCell* Tail();                // last cell of the chain
  TCell* Prev(TCell* Cell);     // the cell whose FNext is Cell, or null
  std::string ArgsForm();       // FullForms of the chain's elements joined by ", "

  TNode* Apply(TCell* Args) override;
  double ApplyReal(TCell* Args) override;
  TNode* Eval() override;
  TNode* Derive(TSymbol* Sym) override;
  double GetRealNumber() override;
  bool HasDiscont(TNode* Params, double L, double U) override;
  std::string FullForm() override;
  std::string InputForm() override;
  std::string Print(TCell* Args) override;
  void SetMark(TMarkStack& Pending) override;
  long long ByteCount() override;

  TNode* FElem;
  TCell* FNext;
};

// Builds a chain of cells; does not own them.
class TCellList {
 public:
  TCell* Head() const { return FHead; }
  TCell* Tail() const { return FTail; }
  void SetHead(TCell* H);
  void AddNode(TNode* Node);
  void InsertNode(TNode* Node);
  void Append(TCell* Cell);

 private:
  TCell* FHead = nullptr;
  TCell* FTail = nullptr;
};

class TAtom : public TNode {
 public:
  TNode* Apply(TCell* Args) override;
  TNode* Eval() override;

 protected:
  using TNode::TNode;
};

class TConstant : public TAtom {
 public:
  static TConstant* CreateInt(std::int32_t Value);
  static TConstant* CreateReal(double Value);

  bool IsInt() const { return FNodeID == idInteger; }
  std::int32_t IntValue() const { return FNumber.Int; }  // meaningful for integers only
  double RealValue() const { return FNodeID == idInteger ? FNumber.Int : FNumber.Real; }
  void SetIntValue(std::int32_t V) { FNodeID = idInteger; FNumber.Int = V; }
  void SetRealValue(double V) { FNodeID = idReal; FNumber.Real = V; }

  // 0 for equal values; for integers the 32-bit wrap-around difference Value - Self,
  // otherwise the sign of Value - Self, with NaN counting as "greater".
  int Compare(const TConstant* Value) const;
  // In-place accumulation used by Plus and Times: integers stay integers until the 32-bit
  // result overflows, then the accumulator continues in double.
  void AddTo(const TConstant* Value);
  void TimesBy(const TConstant* Value);

  std::string GetName() const override;
  TNode* Derive(TSymbol* Sym) override;
  double GetRealNumber() override;
  std::string FullForm() override;
  long long ByteCount() override;

 private:
  explicit TConstant(TNodeID Id) : TAtom(Id) {}
  union {
    std::int32_t Int;
    double Real;
  } FNumber{};
};

class TSymbol : public TAtom {
 public:
  explicit TSymbol(const std::string& N);

  TFuncAttributes Attributes() const { return FAttributes; }
  bool HasAttribute(TFuncAttribute A) const { return (FAttributes & Attr(A)) != 0; }
  void AddAttribute(int Ordinal);
  void DeleteAttribute(int Ordinal);
  void AddAttributes(TFuncAttributes A) { FAttributes |= A; }
  TNode* Value() const { return FValue; }
  virtual void SetValue(TNode* V) { FValue = V; }
  const std::string& NameRef() const { return FName; }

  std::string GetName() const override;
  void SetName(const std::string& Value) override;
  TNode* Eval() override;
  TNode* Derive(TSymbol* Sym) override;
  double GetRealNumber() override;
  std::string FullForm() override;
  void SetMark(TMarkStack& Pending) override;
  long long ByteCount() override;
  // Slot 17: threads this function over list arguments; null when no argument is a list of
  // two or more elements.
  virtual TNode* ThreadLists(TCell* Args);

 protected:
  std::string FName;
  TFuncAttributes FAttributes = 0;
  TNode* FValue = nullptr;
};

// A symbol whose numeric value the graph manager writes directly (animation and sliders).
class TRealNumSymbol : public TSymbol {
 public:
  using TSymbol::TSymbol;
  double RealNum() const { return FRealNum; }
  void SetRealNum(double V) { FRealNum = V; }
  TNode* Eval() override;
  double GetRealNumber() override;
  long long ByteCount() override;

 private:
  double FRealNum = 0;
};

// Every symbol the user names that is not built in.
class TUserSymbol : public TSymbol {
 public:
  using TSymbol::TSymbol;
  ~TUserSymbol() override { Clear(); }

  TNode* Link() const { return FLink; }
  void SetLink(TNode* L) { FLink = L; }
  void Clear() { FLink = nullptr; FValue = nullptr; }
  // Whether the Value was given by ":=" (kept unevaluated) rather than by "=".
  bool DelayedValue() const { return FDelayedValue; }
  void AssignValue(TNode* V, bool Delayed) { FValue = V; FDelayedValue = Delayed && V; }
  int CallCount() const { return FCallCount; }

  TNode* Apply(TCell* Args) override;
  double ApplyReal(TCell* Args) override;
  TNode* Eval() override;
  double GetRealNumber() override;
  void SetMark(TMarkStack& Pending) override;
  long long ByteCount() override;

 private:
  TNode* FLink = nullptr;
  int FCallCount = 0;  // nested evaluations or applications in progress
  bool FDelayedValue = false;
  friend class TCallCountGuard;
};

// Bases that check the argument count.
class TUnary : public TSymbol {
 public:
  using TSymbol::TSymbol;
  void CheckParamList(TCell* Params) override;
};

class TBinary : public TSymbol {
 public:
  using TSymbol::TSymbol;
  void CheckParamList(TCell* Params) override;
};

// Functions of any number of arguments that print infix with their delimiter.
class TMultinary : public TSymbol {
 public:
  TMultinary(const std::string& N, const std::string& Delimiter) : TSymbol(N), FDelimiter(Delimiter) {}
  const std::string& Delimiter() const { return FDelimiter; }
  std::string Print(TCell* Args) override;
  long long ByteCount() override;

 protected:
  std::string FDelimiter;
};

// --- node utilities ---------------------------------------------------------------------

TCell* Cons(TNode* Elem, TCell* Next);
TCell* BuildChain(std::initializer_list<TNode*> Nodes);  // x0[x1, ..., xk] when x0 is a head

inline bool IsAtomic(const TNode* N) { return N && N->ID() != idCell && N->ID() != idString; }
inline bool IsNumber(const TNode* N) { return N && (N->ID() == idInteger || N->ID() == idReal); }
inline bool IsInteger(const TNode* N) { return N && N->ID() == idInteger; }
inline bool IsReal(const TNode* N) { return N && N->ID() == idReal; }
inline bool IsSymbol(const TNode* N) { return N && N->ID() == idSymbol; }
inline bool IsCell(const TNode* N) { return N && N->ID() == idCell; }
inline TCell* AsCell(TNode* N) { return IsCell(N) ? static_cast<TCell*>(N) : nullptr; }
inline TConstant* AsConstant(TNode* N) { return IsNumber(N) ? static_cast<TConstant*>(N) : nullptr; }
inline TSymbol* AsSymbol(TNode* N) { return IsSymbol(N) ? static_cast<TSymbol*>(N) : nullptr; }
// The head of a compound expression, or null for an atom.
inline TNode* HeadOf(TNode* N) { return IsCell(N) ? static_cast<TCell*>(N)->FElem : nullptr; }
// The argument chain of a compound expression, or null.
inline TCell* ArgsOf(TNode* N) { return IsCell(N) ? static_cast<TCell*>(N)->FNext : nullptr; }
bool IsList(const TNode* N);
bool IsVector(const TNode* N);
bool IsVectorOf(const TNode* N, int Count);
bool IsMatrix(const TNode* N);
bool AllSymbols(const TNode* Chain);
// Number of arguments of a chain (the cells from Args on).
int ChainLength(const TCell* Args);

bool SameExpr(TNode* A, TNode* B);
bool OccursIn(TNode* A, TNode* B);

TCell* Negate(TNode* X);      // Times[-1, x] with the shared -1
TCell* Reciprocal(TNode* X);  // Power[x, -1] with the shared -1
TCell* Square(TNode* X);      // Power[x, 2]
TCell* SquareRoot(TNode* X);  // Power[x, Power[2, -1]]

// Depth guard for everything that recurses through FElem: parsing, printing, comparing,
// substituting, evaluating. Raises NestingTooDeep (or the caller's message) when the nesting
// count passes its bound or the machine stack runs short.
class TDepthGuard {
 public:
  explicit TDepthGuard(int& Counter, int Limit = kDefaultLimit) : FCounter(Counter) {
    if (++FCounter > Limit || StackIsLow()) Overflow();
  }
  ~TDepthGuard() { --FCounter; }
  TDepthGuard(const TDepthGuard&) = delete;
  TDepthGuard& operator=(const TDepthGuard&) = delete;

  static constexpr int kDefaultLimit = 20000;
  static bool StackIsLow();

 private:
  [[noreturn]] void Overflow();
  int& FCounter;
};

}  // namespace qv
