// The kernel facade: how the rest of the program evaluates, prints, replays and lists
// definitions, counts and collects nodes, and samples expressions numerically. One kernel
// serves a whole program: the calculation sheet and the graph managers share it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "qvLimits.h"
#include "qvParser.h"

namespace qv {

class TQuvexKernel {
 public:
  TQuvexKernel();
  virtual ~TQuvexKernel();
  TQuvexKernel(const TQuvexKernel&) = delete;
  TQuvexKernel& operator=(const TQuvexKernel&) = delete;

  // --- the kernel context ---------------------------------------------------------------
  // Replaces the kernel context by a new, empty one; every node and definition goes with the
  // old one, and the plot-variable, iterator, animation and slider symbols are made anew.
  void InitializeParser();
  TQuvexParser* Parser() const { return FParser; }

  // --- evaluation -----------------------------------------------------------------------
  // Parses, evaluates and prints Source; "" when the evaluation gives nothing. A long
  // evaluation collects at its safe points (see qvParser.h), so a caller holds no nodes of its
  // own across it except in KeptTrees.
  std::string OutputForm(const std::string& Source);
  // Parses and evaluates Source and returns its numeric value (0 when there is no result).
  double GetValue(const std::string& Source);
  // OutputForm of every string in order, results discarded; the first error propagates.
  // False when AStrings is null.
  bool EvaluateStrings(const std::vector<std::string>* AStrings);
  // Appends the user's definitions, one string each ("a = 5", "f[x] := x^2"), as the defined
  // list shows them.
  void GetUserDefinedStrings(std::vector<std::string>* AStrings);
  // The definitions as a document saves them: each string replays through EvaluateStrings to
  // the same definition (delayed values keep ":=", and a readable form that would not parse
  // back is replaced by the functional form).
  void GetSavedDefinitionStrings(std::vector<std::string>* AStrings);
  // Evaluates one saved definition as a document is opened: the kernel's message when it is
  // refused, "" when it is accepted.
  std::string ReplayDefinition(const std::string& Definition);

  // --- nodes ----------------------------------------------------------------------------
  int NodesCount() const { return FParser->NodesCount(); }
  // Runs the collector when more than 1000 nodes were created since the last collection and
  // no evaluation is in progress; returns the number of nodes freed.
  int CollectIfDue();
  int GarbageCollect();
  bool Busy() const { return FBusy > 0; }

  // --- plot support ---------------------------------------------------------------------
  // A new tree in which every occurrence of Sym (by identity) is Value; Function forms keep
  // their own parameters apart by renaming them to fresh "name$" symbols.
  TNode* ReplaceSymbol(TNode* Node, TSymbol* Sym, TNode* Value);
  // Binds Param (a symbol or a chain of symbols) to Values for numeric evaluation; pair each
  // push with a pop on every exit path. Values is read by reference, not copied.
  void PushBinding(TNode* Param, const TRealList* Values);
  void PopBinding();
  TRealNumSymbol* GetSliderVar(int Index);
  TNode* ReplacedTree() const { return FReplacedTree; }
  void SetReplacedTree(TNode* Tree);

  TSymbol* XVar() const { return FXVar; }
  TSymbol* YVar() const { return FYVar; }
  TSymbol* ZVar() const { return FZVar; }
  TSymbol* TVar() const { return FTVar; }
  TSymbol* SVar() const { return FSVar; }
  TSymbol* UVar() const { return FUVar; }
  TSymbol* VVar() const { return FVVar; }
  TSymbol* PVar() const { return FPVar; }
  void SetPVar(TSymbol* S) { FPVar = S; }
  TSymbol* Iter1() const { return FIter1; }
  TSymbol* Iter2() const { return FIter2; }
  TSymbol* Iter3() const { return FIter3; }
  TRealNumSymbol* AnimationVar() const { return FAnimationVar; }

  static constexpr int kSliderCount = limits::kMaxSliders;

  // Marks an evaluation or build in progress: the collector stays away while it runs.
  class TBusyScope {
   public:
    explicit TBusyScope(TQuvexKernel& K) : FKernel(K) { ++FKernel.FBusy; }
    ~TBusyScope() { --FKernel.FBusy; }
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

   private:
    TQuvexKernel& FKernel;
  };

 private:
  void FreeOwnedSymbols();
  TNode* Evaluate(const std::string& Source);
  void AfterTopLevel();
  TNode* ReplaceInFunction(TCell* Form, TSymbol* Sym, TNode* Value);

  TQuvexParser* FParser = nullptr;
  TSymbol *FXVar = nullptr, *FYVar = nullptr, *FZVar = nullptr, *FTVar = nullptr;
  TSymbol *FSVar = nullptr, *FUVar = nullptr, *FVVar = nullptr, *FPVar = nullptr;
  TSymbol *FIter1 = nullptr, *FIter2 = nullptr, *FIter3 = nullptr;
  TRealNumSymbol* FAnimationVar = nullptr;
  std::array<TRealNumSymbol*, kSliderCount> FSliderVars{};
  TNode* FReplacedTree = nullptr;
  int FBusy = 0;
  // QUVEX_STRESS_GC: collect after every top-level evaluation, and at every safe point of an
  // evaluation where a node was created since the last collection.
  bool FStressCollect = false;
};

}  // namespace qv
