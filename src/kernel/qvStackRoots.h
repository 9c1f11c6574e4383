// The machine stack of the evaluating thread as a source of roots, for collections during an
// evaluation.
//
// Every built-in holds the nodes it works on in C++ locals while it evaluates further
// expressions (Table its list so far, Plus its accumulator, Map its function). A collection at a
// safe point of the evaluator therefore treats as a root every node that some word of the
// stack points into: callee-saved registers are spilled into the collecting frame first, so a
// value live across any call is in one of the scanned words. Scanning is conservative: a stale
// word keeps a node one collection longer, never frees one too early.
//
// What the stack cannot show, nodes held only in heap memory (a std::vector of nodes) across a
// safe point, must be reachable from a registered root instead.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "qvNodes.h"

namespace qv {

// The bounds of the calling thread's stack: [Low, High), High the end the stack grows from.
// Zero bounds when the system does not tell them.
struct TThreadStack {
  std::uintptr_t Low = 0;
  std::uintptr_t High = 0;
};
const TThreadStack& ThisThreadStack();

class TStackRoots {
 public:
  // The bytes from a node's address that a word may point into and still hold it: the largest
  // node an evaluation creates (interior pointers: a field of a cell, a symbol's name).
  static constexpr std::size_t kNodeSpan =
      std::max({sizeof(TCell), sizeof(TConstant), sizeof(TSymbol), sizeof(TUserSymbol), sizeof(TRealNumSymbol)});

  // Whether this thread's frames all lie on its machine stack between the innermost frame and
  // ThisThreadStack().High. False where the bounds are unknown, or where AddressSanitizer keeps
  // locals on its separate fake stack (detect_stack_use_after_return): then no collection may
  // run during an evaluation.
  static bool Reliable();

  // Reads every word from the innermost frame (the collector's, below every frame of the
  // evaluation) to the top of the stack and keeps, sorted, those that point into [Low, High):
  // the address range of the registered nodes.
  void Capture(std::uintptr_t Low, std::uintptr_t High);
  // Whether a word points into the first kNodeSpan bytes of N.
  bool PointsInto(const TNode* N) const {
    auto Address = reinterpret_cast<std::uintptr_t>(N);
    auto It = std::lower_bound(FWords.begin(), FWords.end(), Address);
    return It != FWords.end() && *It - Address < kNodeSpan;
  }

 private:
  std::vector<std::uintptr_t> FWords;
};

}  // namespace qv
