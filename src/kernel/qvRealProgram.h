// A plot expression compiled for sampling. Evaluate gives exactly the value (and raises exactly
// the errors) of GetRealNumber of the tree with Params bound to Values, but runs a flat list of
// operations instead of walking the tree, and allocates nothing.
//
// The caller keeps a binding of Params to Values pushed while it evaluates (TBindingScope):
// parts the compiler leaves to the tree walk (user functions, While, symbols with values, ...)
// read their parameters from it, as they would without compilation.
#pragma once

#include <cstdint>
#include <vector>

#include "qvTables.h"

namespace qv {

class TRealProgram {
 public:
  TRealProgram() = default;
  // Params: one symbol, or a chain of cells holding symbols (as for a bind table); Values: the
  // caller's array, read by reference at every evaluation.
  TRealProgram(TNode* Tree, TNode* Params, const TRealList* Values);

  double Evaluate();
  bool Compiled() const { return !FCode.empty(); }
  int Size() const { return static_cast<int>(FCode.size()); }

 private:
  enum class TOp : std::uint8_t {
    Const, Param, Node, Plus, Times, Plus2, Times2, PlusConst, TimesConst, Power,
    ParamPlusConst, ParamTimesConst, ParamPowerInt, ParamUnary, PowerInt, Unary, Relation, NotValue,
    Jump, JumpIfFalsy, JumpIfZeroElsePop, JumpIfNonZeroElsePop
  };
  struct TInstr {
    TOp Op;
    std::uint8_t Kind = 0;  // the function of Unary, the relation of Relation
    std::int32_t N = 0;     // operand count, parameter index or jump target
    double K = 0;           // constant, or integral exponent
    TNode* Node = nullptr;  // the subtree of Node; the function symbol of Unary (messages)
  };

  void Compile(TNode* N, int Depth);
  void Emit(const TInstr& I, int StackChange);
  // The current end of the code as the target of a jump: no operation is fused across it.
  std::int32_t Label();
  int ParamIndex(const TNode* S) const;
  bool CompileCell(TCell* C, int Depth);

  std::vector<TInstr> FCode;
  std::vector<double> FStack;
  TNode* FParams = nullptr;
  const TRealList* FValues = nullptr;
  int FDepth = 0, FMaxDepth = 0;
  size_t FLastLabel = 0;
};

}  // namespace qv
