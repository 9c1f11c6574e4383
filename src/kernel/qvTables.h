// Symbol tables and bind tables of a kernel context.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "qvNodes.h"

namespace qv {

// A sorted (name, node) list whose names compare without regard to letter case, so "sin"
// finds "Sin". Adding a name that is already present keeps the existing entry. The table does
// not own its nodes.
class TSymbolTable {
 public:
  int AddNode(const std::string& S, TNode* ANode);  // index of the (new or existing) entry
  TNode* LookFor(const std::string& S) const;       // null when absent
  TNode* GetNode(int AIndex) const { return FItems[AIndex].second; }
  void SetNode(int AIndex, TNode* N) { FItems[AIndex].second = N; }
  const std::string& GetName(int AIndex) const { return FItems[AIndex].first; }
  int Count() const { return static_cast<int>(FItems.size()); }

 private:
  int Find(const std::string& S, bool& Found) const;
  std::vector<std::pair<std::string, TNode*>> FItems;
};

// Numeric parameter values shared by reference: a bind table reads the caller's array, so new
// values written into it are visible without rebuilding the table.
using TRealList = std::vector<double>;

// Binds a parameter node (one symbol, or a chain of cells holding symbols) to the values of a
// TRealList, for numeric evaluation. Only the top table of the stack is consulted.
class TBindTable {
 public:
  TBindTable(TNode* Param, const TRealList* List) : FParam(Param), FList(List) {}

  TNode* Param() const { return FParam; }
  TBindTable* Next() const { return FNext; }
  // Position of S (by identity) among the bound symbols, or -1.
  int IndexOf(const TNode* S) const {
    if (FParam == S) return 0;
    if (FParam == nullptr || FParam->ID() != idCell) return -1;
    int I = 0;
    for (const TCell* C = static_cast<const TCell*>(FParam); C; C = C->FNext, ++I)
      if (C->FElem == S) return I;
    return -1;
  }
  // The bound value at Index; a parameter without a value (too few arguments) reads as unbound.
  bool Lookup(const TNode* S, double& Value) const {
    int I = IndexOf(S);
    if (I < 0 || static_cast<size_t>(I) >= FList->size()) return false;
    Value = (*FList)[I];
    return true;
  }
  double Value(int Index) const { return (*FList)[Index]; }

 private:
  friend class TBindTableStack;
  TNode* FParam;
  const TRealList* FList;
  TBindTable* FNext = nullptr;
  bool FOwned = false;  // freed by Pop
};

// The stack of bind tables of a kernel context. Tables pushed with PushOwned are freed by Pop;
// scoped tables (TBindingScope) live on the C++ stack and unlink themselves.
class TBindTableStack {
 public:
  ~TBindTableStack() { Clear(); }
  TBindTable* Top() const { return FTop; }
  bool Empty() const { return FTop == nullptr; }
  void PushOwned(TBindTable* Table);
  void Pop();  // unlinks and frees the top table; nothing when empty
  void Clear();

 private:
  friend class TBindingScope;
  void Link(TBindTable* Table) { Table->FNext = FTop; FTop = Table; }
  void Unlink(TBindTable* Table);
  TBindTable* FTop = nullptr;
};

// Pushes a binding for the lifetime of the scope; the pop happens on every exit path.
class TBindingScope {
 public:
  TBindingScope(TNode* Param, const TRealList* List);
  ~TBindingScope();
  TBindingScope(const TBindingScope&) = delete;
  TBindingScope& operator=(const TBindingScope&) = delete;

 private:
  TBindTable FTable;
};

}  // namespace qv
