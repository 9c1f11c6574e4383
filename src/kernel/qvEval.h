// The evaluation protocol's shared operations, used by the built-in functions.
#pragma once

#include <functional>

#include "qvBuiltins.h"
#include "qvMessages.h"

namespace qv {

// Raises "キャンセルされました" once the user has asked to stop (the stop button, Ctrl-C). Every
// loop a user can make run for long calls it: per application, per round or per element, and
// every few thousand steps in tight numeric loops.
inline void CheckCancelRequest() {
  if (TQuvexParser::CancelRequested.load(std::memory_order_relaxed)) TNode::Error(msg::Cancelled);
}

// Evaluates the elements of an argument chain left to right; returns the same chain when every
// element evaluated to itself, else a chain of new cells (sharing the unchanged prefix values).
TCell* EvalArgs(TCell* Args);

// Whether any argument reports a discontinuity (sums, products, relations, logic).
inline bool AnyHasDiscont(TNode* Params, TCell* Args, double L, double U) {
  for (TCell* C = Args; C; C = C->FNext)
    if (C->FElem->HasDiscont(Params, L, U)) return true;
  return false;
}

// A fresh plain symbol standing for the bound variable Param inside a form that a
// substitution passes: Param's name followed by "$" (Param itself when it already ends so).
TSymbol* FreshSymbol(TNode* Param);

// Replaces the atom Sym (by identity) with Value, respecting the variables that Function and
// With forms bind.
TNode* Substitute(TNode* Node, TNode* Sym, TNode* Value);
// Replaces several symbols at once: an atom equal (by SameExpr) to the k-th parameter becomes
// the k-th argument.
TNode* SubstituteAll(TNode* Node, TCell* Params, TCell* Args);
// Substitute for each parameter in turn with the argument at the same position.
TNode* SubstituteSeq(TNode* Node, TCell* Params, TCell* Args);

// Threading over arguments that Threaded selects (lists, or compounds of a given head): their
// common element count, -1 without any ("リストの長さが一致しません。" for two that differ),
// and Head[F[...], ...] with N applications, the i-th taking the i-th element of every
// threaded argument and the other arguments as they are (not evaluated).
int CommonThreadLength(TCell* Args, const std::function<bool(TNode*)>& Threaded);
TCell* ThreadedApplications(TNode* Head, TNode* F, TCell* Args, int N,
                            const std::function<bool(TNode*)>& Threaded);

// The user symbol an assignment to Lhs writes, or "%sには代入できません".
TUserSymbol* AssignTarget(TNode* Lhs);

// The parameter chain of a Lambda or Function form with a list of distinct symbols, or the
// errors of an invalid one (Name is the form's head, for the message).
TCell* CheckedParamList(TNode* P, const std::string& Name);

// Counts nested evaluations of one user symbol's value or definition; the 257th raises
// "%s が %d回呼ばれました。再帰が深すぎます。". The count drops on every exit path.
class TCallCountGuard {
 public:
  explicit TCallCountGuard(TUserSymbol* S);
  ~TCallCountGuard() { --FSym->FCallCount; }
  TCallCountGuard(const TCallCountGuard&) = delete;
  TCallCountGuard& operator=(const TCallCountGuard&) = delete;
  static constexpr int kMaxCalls = 256;

 private:
  TUserSymbol* FSym;
};

// Bounds the nesting of evaluation (and of numeric evaluation) before the machine stack runs
// short: "%s が %d回呼ばれました。再帰が深すぎます。" with the head being applied.
class TEvalDepthGuard {
 public:
  TEvalDepthGuard(int& Counter, TNode* Head) : FCounter(Counter) {
    // The stack is measured every few levels only: this guard sits on the sampling path.
    if (++FCounter > kMaxDepth || ((FCounter & 15) == 0 && TDepthGuard::StackIsLow())) Overflow(Head);
  }
  ~TEvalDepthGuard() { --FCounter; }
  TEvalDepthGuard(const TEvalDepthGuard&) = delete;
  TEvalDepthGuard& operator=(const TEvalDepthGuard&) = delete;
  // Far beyond any sensible recursion (a user function at its 256-call limit nests about a
  // thousand levels), and small enough that the count, not the stack check, ends a runaway
  // evaluation in every build.
  static constexpr int kMaxDepth = 4096;

 private:
  [[noreturn]] void Overflow(TNode* Head);
  int& FCounter;
};

}  // namespace qv
