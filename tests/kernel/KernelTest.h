// Shared fixture of the kernel tests: one kernel context, and helpers that turn an input into
// its printed result or into "!" followed by the error message.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "qvBuiltins.h"
#include "qvKernel.h"

namespace qv::test {

struct TRow {
  const char* Input;
  const char* Expected;  // the printed result, or "!" and the message
};

class KernelTest : public ::testing::Test {
 protected:
  // The printed result, or "!" followed by the message of the error.
  std::string Out(const std::string& Input) {
    try {
      return K.OutputForm(Input);
    } catch (const EQuvexError& E) {
      return std::string("!") + E.what();
    }
  }
  // FullForm of the unevaluated tree, or "!" followed by the message.
  std::string Tree(const std::string& Input) {
    try {
      return K.Parser()->BuildExprTree(Input)->FullForm();
    } catch (const EQuvexError& E) {
      return std::string("!") + E.what();
    }
  }
  // The error raised by Input (fails the test when there is none).
  EQuvexError ErrorOf(const std::string& Input) {
    try {
      K.OutputForm(Input);
    } catch (const EQuvexError& E) {
      return E;
    }
    ADD_FAILURE() << "no error for " << Input;
    return EQuvexError("");
  }
  double Value(const std::string& Input) { return K.GetValue(Input); }
  // The message of the error GetValue raises for Input.
  std::string ErrorOfValue(const std::string& Input) {
    try {
      K.GetValue(Input);
    } catch (const EQuvexError& E) {
      return E.what();
    }
    ADD_FAILURE() << "no error for " << Input;
    return {};
  }
  // Runs rows in order in this one context, checking each result.
  void Check(const std::vector<TRow>& Rows) {
    for (const TRow& R : Rows) EXPECT_EQ(Out(R.Input), R.Expected) << "input: " << R.Input;
  }
  // The tree of Input with the plot variable x replaced by the iterator symbol, ready for
  // numeric evaluation with x bound.
  TNode* Prepared(const std::string& Input) {
    TNode* Tree = K.Parser()->BuildExprTree(Input)->Eval();
    Tree = K.ReplaceSymbol(Tree, K.XVar(), K.Iter1());
    K.SetReplacedTree(Tree);
    return Tree;
  }
  // As Prepared, but not evaluated: numeric evaluation meets user functions as calls.
  TNode* Unevaluated(const std::string& Input) {
    TNode* Tree = K.ReplaceSymbol(K.Parser()->BuildExprTree(Input), K.XVar(), K.Iter1());
    K.SetReplacedTree(Tree);
    return Tree;
  }
  double At(TNode* Tree, double X) {
    TRealList V{X};
    TBindingScope Scope(K.Iter1(), &V);
    return Tree->GetRealNumber();
  }
  std::string ErrorOfReal(TNode* Tree, double X) {
    try {
      At(Tree, X);
    } catch (const EQuvexError& E) {
      return E.what();
    }
    return "no error";
  }
  bool Discont(TNode* Tree, double L, double U) { return Tree->HasDiscont(K.Iter1(), L, U); }

  TQuvexKernel K;
};

}  // namespace qv::test
