// Nodes, symbol and bind tables, and the collector.
#include <cmath>

#include "KernelTest.h"

namespace qv::test {
namespace {

// Checks the kernel's node layer directly: structural comparison of trees, integer constants that
// become reals on overflow, attribute bits, bind tables that give symbols their sample values, the
// binding stack and the collector. Bindings are pushed and popped in stack order. The collector
// keeps whatever is reachable from the definitions, the replaced tree and the pushed bindings.
// Tests that push a binding or set the replaced tree undo that before they end.
class NodesTest : public KernelTest {};

TEST_F(NodesTest, StructuralEquality) {
  TQuvexParser& P = *K.Parser();
  // SameExpr compares values and names rather than identity: 2 equals 2.0, two separate symbols
  // named x$ are equal, case matters, and NaN never equals itself. OccursIn finds either a symbol
  // or a whole subtree.
  EXPECT_TRUE(SameExpr(TConstant::CreateInt(2), TConstant::CreateReal(2.0)));
  EXPECT_FALSE(SameExpr(TConstant::CreateReal(NAN), TConstant::CreateReal(NAN)));
  EXPECT_TRUE(SameExpr(new TSymbol("x$"), new TSymbol("x$")));
  EXPECT_FALSE(SameExpr(new TSymbol("x"), new TSymbol("X")));
  EXPECT_FALSE(SameExpr(P.BuildExprTree("{1, 2}"), P.BuildExprTree("{1, 2, 3}")));
  EXPECT_TRUE(SameExpr(P.BuildExprTree("f[a, {b, 2}]"), P.BuildExprTree("f[a, {b, 2.0}]")));
  EXPECT_FALSE(SameExpr(P.BuildExprTree("x"), nullptr));
  EXPECT_TRUE(OccursIn(P.GetSymbol("b"), P.BuildExprTree("f[a, {b, 2}]")));
  EXPECT_FALSE(OccursIn(P.GetSymbol("c"), P.BuildExprTree("f[a, {b, 2}]")));
  EXPECT_TRUE(OccursIn(P.BuildExprTree("{b, 2}"), P.BuildExprTree("f[a, {b, 2}]")));
}

TEST_F(NodesTest, IntegerAccumulationOverflowsIntoReals) {
  struct TCase { std::int32_t A, B; bool Add; double Expected; bool StaysInt; };
  const TCase Cases[] = {
      {2147483647, 1, true, 2147483648.0, false},
      {-2147483647 - 1, -1, true, -2147483649.0, false},
      {2, 3, true, 5, true},
      {65536, 65536, false, 4294967296.0, false},
      {-65536, 32768, false, -2147483648.0, true},
      {46341, 46341, false, 2147488281.0, false},
  };
  // Each case adds or multiplies in place, and a result outside the 32-bit range must become a
  // real. For example, 46341 squared is 2147488281, which exceeds 2147483647, while -65536 × 32768
  // = -2147483648 still fits and stays an integer.
  for (const TCase& C : Cases) {
    TConstant* Acc = TConstant::CreateInt(C.A);
    TConstant* V = TConstant::CreateInt(C.B);
    if (C.Add) Acc->AddTo(V); else Acc->TimesBy(V);
    EXPECT_EQ(Acc->RealValue(), C.Expected) << C.A << (C.Add ? " + " : " * ") << C.B;
    EXPECT_EQ(Acc->IsInt(), C.StaysInt) << C.A << (C.Add ? " + " : " * ") << C.B;
  }
  TConstant* R = TConstant::CreateInt(1);
  R->AddTo(TConstant::CreateReal(0.5));
  EXPECT_FALSE(R->IsInt());
  EXPECT_EQ(R->RealValue(), 1.5);
}

TEST_F(NodesTest, CompareWrapsLikeThirtyTwoBitIntegers) {
  auto Cmp = [](TConstant* A, TConstant* B) { return A->Compare(B); };
  // Compare is positive when the first value is smaller. It gives 0 for 3 against 3.0, and 1 when
  // the second value is NaN.
  EXPECT_EQ(Cmp(TConstant::CreateInt(1), TConstant::CreateInt(1)), 0);
  EXPECT_GT(Cmp(TConstant::CreateInt(1), TConstant::CreateInt(2)), 0);
  // The 32-bit difference wraps: 2147483647 - (-1) is negative.
  EXPECT_LT(Cmp(TConstant::CreateInt(-1), TConstant::CreateInt(2147483647)), 0);
  EXPECT_EQ(Cmp(TConstant::CreateInt(3), TConstant::CreateReal(3.0)), 0);
  EXPECT_EQ(Cmp(TConstant::CreateReal(1), TConstant::CreateReal(NAN)), 1);
  EXPECT_EQ(Cmp(TConstant::CreateReal(2), TConstant::CreateReal(1)), -1);
}

TEST_F(NodesTest, AttributesBeyondTheEightBitsAreIgnored) {
  auto* S = new TSymbol("s");
  // Attribute numbers outside the eight bits (8, 9 and -1 here) change nothing, so only atHoldAll
  // is set, and deleting it leaves 0.
  S->AddAttribute(atHoldAll);
  S->AddAttribute(8);
  S->AddAttribute(-1);
  EXPECT_EQ(S->Attributes(), Attr(atHoldAll));
  S->DeleteAttribute(9);
  S->DeleteAttribute(atHoldAll);
  EXPECT_EQ(S->Attributes(), 0);
  EXPECT_TRUE(Sys().Sin->HasAttribute(atProtected));
  EXPECT_TRUE(Sys().SetDelayed->HasAttribute(atHoldAll));
  EXPECT_TRUE(Sys().SetDelayed->HasAttribute(atHoldFirst));
  EXPECT_TRUE(Sys().If->HasAttribute(atHoldRest));
  EXPECT_TRUE(Sys().List->HasAttribute(atProtected));
}

TEST_F(NodesTest, BindTablesMatchSymbolsByIdentity) {
  TSymbol* X = K.Parser()->GetSymbol("x");
  TSymbol* Y = K.Parser()->GetSymbol("y");
  auto* OtherY = new TSymbol("y");
  TRealList Values{1.5, 2.5};
  TBindTable Chain(BuildChain({X, Y}), &Values);
  // IndexOf finds a symbol's position in the chain by pointer, so a second symbol also named y is
  // not found.
  EXPECT_EQ(Chain.IndexOf(X), 0);
  EXPECT_EQ(Chain.IndexOf(Y), 1);
  EXPECT_EQ(Chain.IndexOf(OtherY), -1);
  TBindTable Single(Y, &Values);
  EXPECT_EQ(Single.IndexOf(Y), 0);
  EXPECT_EQ(Single.IndexOf(OtherY), -1);

  // The table reads the caller's array: new values are visible at once.
  TBindingScope Scope(BuildChain({X, Y}), &Values);
  TNode* Sum = K.Parser()->BuildExprTree("x + y");
  EXPECT_EQ(Sum->GetRealNumber(), 4.0);
  // Changing Values after the tree is built changes its next result: 1.5 + 10 = 11.5.
  Values[1] = 10;
  EXPECT_EQ(Sum->GetRealNumber(), 11.5);
}

TEST_F(NodesTest, PushedBindingsArePoppedInOrder) {
  TRealList A{1}, B{2};
  TSymbol* X = K.XVar();
  TNode* Tree = K.Parser()->BuildExprTree("x");
  // Each push shadows the previous binding of x until that push is popped.
  K.PushBinding(X, &A);
  EXPECT_EQ(Tree->GetRealNumber(), 1);
  K.PushBinding(X, &B);
  EXPECT_EQ(Tree->GetRealNumber(), 2);
  K.PopBinding();
  EXPECT_EQ(Tree->GetRealNumber(), 1);
  K.PopBinding();
  K.PopBinding();  // an empty stack is left alone
  EXPECT_TRUE(K.Parser()->BindStack().Empty());
}

TEST_F(NodesTest, CollectorKeepsEverythingReachable) {
  // Skipped when QUVEX_STRESS_GC is set, since the test relies on node counts between its own
  // collections.
  if (getenv("QUVEX_STRESS_GC")) GTEST_SKIP() << "counts nodes between collections";
  TQuvexParser& P = *K.Parser();
  K.OutputForm("a = {1, {2, 3}}");
  K.OutputForm("f[x] := x^2 + 1");
  TNode* Kept = P.BuildExprTree("g[1, 2, 3]");
  K.SetReplacedTree(Kept);
  TNode* Param = BuildChain({new TSymbol("p"), new TSymbol("q")});
  TRealList V{1, 2};
  K.PushBinding(Param, &V);
  P.GetSymbol("i");  // the iteration variable below stays in the user table
  // After this collection every surviving node is marked, so the live count is the baseline that
  // later collections must return to.
  P.GarbageCollect();
  int Baseline = K.NodesCount();
  EXPECT_EQ(P.MarkedCellCount(), Baseline);

  // A tree evaluated at the sheet and referenced by nothing goes.
  K.OutputForm("Table[{i, i^2}, {i, 50}]");
  // Fifty {i, i^2} pairs need well over 150 cells and constants, and none of them is referenced
  // once printed.
  EXPECT_GT(K.NodesCount(), Baseline + 150);
  EXPECT_GT(P.GarbageCollect(), 150);
  EXPECT_EQ(K.NodesCount(), Baseline);

  // Everything that is reachable survives and still works.
  EXPECT_EQ(K.OutputForm("a"), "{1 , {2 , 3}}");
  EXPECT_EQ(K.OutputForm("f[2]"), "5");
  EXPECT_EQ(Kept->FullForm(), "g[1, 2, 3]");
  EXPECT_EQ(Param->FullForm(), "p[q]");
  // Dropping the binding and the replaced tree removes the last roots of p, q and g[1, 2, 3], so
  // the final collection frees something.
  K.PopBinding();
  K.SetReplacedTree(nullptr);
  EXPECT_GT(P.GarbageCollect(), 0);
}

TEST_F(NodesTest, MarkingLongChainsAndDeepNestingIsIterative) {
  // A million-element list and a deeply nested one are marked without recursion.
  TCellList L;
  L.AddNode(Sys().List);
  for (int i = 0; i < 1000000; ++i) L.AddNode(Sys().One);
  TNode* Deep = Sys().One;
  for (int i = 0; i < 200000; ++i) Deep = BuildChain({Sys().List, Deep});
  K.SetReplacedTree(BuildChain({Sys().List, L.Head(), Deep}));
  int Before = K.NodesCount();
  // Nothing is freed while the tree is held. Releasing it frees the 1,000,001 cells of the long
  // list, 2 cells per nesting level (400,000 in all) and the top chain, over 1,400,000 in total.
  EXPECT_EQ(K.Parser()->GarbageCollect(), 0);
  EXPECT_EQ(K.NodesCount(), Before);
  K.SetReplacedTree(nullptr);
  EXPECT_GE(K.Parser()->GarbageCollect(), 1400000);
}

TEST_F(NodesTest, NodeUtilities) {
  TQuvexParser& P = *K.Parser();
  // Negate and Reciprocal build Times[-1, a] and Power[a, -1]; negating One reuses the shared
  // MinusOne constant.
  EXPECT_EQ(Negate(P.GetSymbol("a"))->FullForm(), "Times[-1, a]");
  EXPECT_EQ(Reciprocal(P.GetSymbol("a"))->FullForm(), "Power[a, -1]");
  EXPECT_EQ(Square(P.GetSymbol("a"))->FullForm(), "Power[a, 2]");
  EXPECT_EQ(SquareRoot(P.GetSymbol("a"))->FullForm(), "Power[a, Power[2, -1]]");
  EXPECT_EQ(ArgsOf(Negate(Sys().One))->FElem, Sys().MinusOne);
  EXPECT_TRUE(IsVector(P.BuildExprTree("{1, x}")));
  EXPECT_FALSE(IsVector(P.BuildExprTree("{1, {x}}")));
  // IsVector refuses a list that has a list entry. IsMatrix needs every row to be a list, all of
  // one length.
  EXPECT_TRUE(IsVectorOf(P.BuildExprTree("{1, x, 3}"), 3));
  EXPECT_FALSE(IsVectorOf(P.BuildExprTree("{1, x, 3}"), 2));
  EXPECT_TRUE(IsMatrix(P.BuildExprTree("{{1, 2}, {3, 4}}")));
  EXPECT_FALSE(IsMatrix(P.BuildExprTree("{{1, 2}, {3}}")));
  EXPECT_FALSE(IsMatrix(P.BuildExprTree("{{1, 2}, 3}")));
  EXPECT_FALSE(IsList(P.BuildExprTree("f[1]")));
  EXPECT_TRUE(AllSymbols(ArgsOf(P.BuildExprTree("f[a, b]"))));
  EXPECT_FALSE(AllSymbols(ArgsOf(P.BuildExprTree("f[a, 1]"))));
  EXPECT_FALSE(AllSymbols(nullptr));
  auto* Chain = static_cast<TCell*>(P.BuildExprTree("f[a, b, c]"));
  // Length counts the head's cell too, so f[a, b, c] has length 4, and Prev of the first cell is
  // null.
  EXPECT_EQ(Chain->Length(), 4);
  EXPECT_EQ(Chain->Tail()->FElem->Name(), "c");
  EXPECT_EQ(Chain->Prev(Chain->Tail())->FElem->Name(), "b");
  EXPECT_EQ(Chain->Prev(Chain), nullptr);
  TCellList L;
  L.AddNode(Sys().List);
  // InsertNode puts One before List, and Append adds the chain's cells at the end.
  L.InsertNode(Sys().One);
  L.Append(BuildChain({Sys().Zero, Sys().MinusOne}));
  EXPECT_EQ(L.Head()->ArgsForm(), "1, List, 0, -1");
  EXPECT_EQ(L.Tail()->FElem, Sys().MinusOne);
}

}  // namespace
}  // namespace qv::test
