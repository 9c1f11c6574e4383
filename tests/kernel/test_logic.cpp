// Relations, logic and control flow.
#include "KernelTest.h"

namespace qv::test {
namespace {

// Checks relations, logic and control flow, both as printed results and as real values sampled at
// x, where true is 1 and false is 0. It also checks how Discont decides whether an expression can
// jump over an interval. The rows of one Check share a kernel, so the row after False && (a = 1)
// sees that a was never set.
class LogicTest : public KernelTest {};

TEST_F(LogicTest, PrintedResults) {
  // A chain of comparisons is False as soon as one numeric pair fails, even with a symbol later in
  // the chain. And stops at the first False, Or stops at the first True, and While gives up after
  // a fixed number of passes.
  Check({
      {"1 < 2 < 3", "True"},
      {"1 < 3 < 2", "False"},
      {"3 < 2 < x", "False"},
      {"x < 2", "x < 2"},
      {"2 == 2.0", "True"},
      {"2 == 3", "False"},
      {"x == x", "x == x"},
      {"1 <> 2", "True"},
      {"1 != 1", "False"},
      {"{1, 2} == {1, 2}", "True"},
      {"{1, 2} == {1, 3}", "False"},
      {"{x, 2} == {1, 2}", "{x == 1 , True}"},
      {"{1, 2} > {0, 3}", "{True , False}"},
      {"{1, 2} < {3, 1}", "{True , False}"},
      {"Less[1]", "True"},
      {"Eq[1]", "1"},
      {"True && x", "True && x"},
      {"x && True", "x && True"},
      {"False && (a = 1)", "False"},
      {"a", "a"},
      {"x || True", "True"},
      {"False || False", "False"},
      {"True && True", "True"},
      {"And[]", "True"},
      {"Or[]", "Or[]"},
      {"!True", "False"},
      {"!False", "True"},
      {"!x", "Not[x]"},
      {"If[1 < 2, a, b]", "a"},
      {"If[1 > 2, a, b]", "b"},
      {"If[x, a, b]", "If[x , a , b]"},
      {"If[x]", "!Ifが1引数で呼ばれました.Ifの引数は3個です"},
      {"Which[1 > 2, a, 2 > 1, b]", "b"},
      {"Which[False, a]", "Which[False , a]"},
      {"Which[x, a, True, b]", "Which[x , a , True , b]"},
      {"Which[1]", "!Whichが1引数で呼ばれました.Whichの引数は2個以上必要です"},
      {"Which[1, 2, 3]", "!Whichが3引数で呼ばれました.Whichの引数は偶数個必要です"},
      {"i = 0; While[i < 5, i = i + 1]", "5"},
      {"While[False, 1]", "While[False , 1]"},
      {"While[True, 1]", "!While内部での繰り返しが10001回を越えました。"},
      {"While[1 < 2]", "!Whileが1引数で呼ばれました.Whileの引数は2個です"},
  });
}

TEST_F(LogicTest, NumericValues) {
  struct TCase { const char* Input; double X; double Expected; };
  const TCase Cases[] = {
      {"If[x < 0, -1, 1]", -2, -1},
      {"If[x < 0, -1, 1]", 2, 1},
      {"If[x < 0, -x, x^2]", 3, 9},
      {"x < 2", 1, 1},
      {"x < 2", 3, 0},
      {"0 < x < 2", 1, 1},
      {"x == 1", 1, 1},
      {"x <> 1", 1, 0},
      {"x > 0 && x < 1", 0.5, 1},
      {"x > 0 && x < 1", 2, 0},
      {"x < 0 || x > 1", 2, 1},
      {"x < 0 || x > 1", 0.5, 0},
      {"!(x > 0)", 1, 0},
      {"Not[x]", 0, 1},
      {"Which[x < 0, -1, x < 1, 0, True, 1]", 0.5, 0},
      {"Which[x < 0, -1, x < 1, 0, True, 1]", 5, 1},
      {"True", 0, 1},
      {"False", 0, 0},
      {"And[]", 0, 1},
      {"Or[]", 0, 1},
      {"x && 5", 2, 5},
  };
  // When the earlier operands of And are nonzero, its value is the last operand, so x && 5 at x =
  // 2 gives 5. Or[] prints unevaluated but samples as 1.
  for (const TCase& C : Cases) EXPECT_DOUBLE_EQ(At(Prepared(C.Input), C.X), C.Expected) << C.Input;
  EXPECT_EQ(ErrorOfReal(Prepared("Which[x < 0, 1]"), 1), "Whichは値を持ちません");
  // A NaN satisfies the ordering relations: a region includes where its left side is undefined.
  TSwitchScope Skip(K.Parser()->SkipRealCheck, true);
  // With SkipRealCheck on, Sqrt of a negative gives NaN instead of an error for the rest of this
  // test.
  EXPECT_EQ(At(Prepared("Sqrt[-1] > 0"), 0), 1);
  EXPECT_EQ(At(Prepared("Sqrt[x] == Sqrt[x]"), -1), 0);
  EXPECT_EQ(At(Prepared("Sqrt[x] <> 0"), -1), 1);
  EXPECT_EQ(At(Prepared("If[Sqrt[x] > 1, 2, 3]"), -1), 2);
}

TEST_F(LogicTest, NumericWhile) {
  TNode* Loop = K.Parser()->BuildExprTree("While[1, 2]");
  // A condition that never turns false runs into the pass limit and throws, while a false one
  // returns 0 at once.
  EXPECT_THROW(Loop->GetRealNumber(), EQuvexError);
  EXPECT_EQ(K.Parser()->BuildExprTree("While[0, 2]")->GetRealNumber(), 0);
}

TEST_F(LogicTest, DiscontinuityTests) {
  struct TCase { const char* Input; double L, U; bool Expected; };
  const TCase Cases[] = {
      {"If[x < 0, -1, 1]", -1, 1, true},
      {"If[x < 0, -1, 1]", 1, 2, false},
      {"If[x < 0, Tan[x], 1]", 1, 2, false},
      {"Which[x < 0, -1, x < 1, 0, True, 1]", 0.5, 1.5, true},
      {"Which[x < 0, -1, x < 1, 0, True, 1]", 0.2, 0.8, false},
      {"x < Floor[x]", 0.5, 1.5, true},
      {"x > 0 && Tan[x] > 0", 1, 2, true},
      // A condition that stays true over the interval is no jump, whatever its value.
      {"If[x, 1, 2]", 1, 2, false},
  };
  // Discont is true where a branch condition changes over [L, U] or a chosen expression jumps. The
  // pole of Tan near 1.571 counts only when its branch is taken, and Floor jumps at 1 inside
  // 0.5..1.5.
  for (const TCase& C : Cases)
    EXPECT_EQ(Discont(Prepared(C.Input), C.L, C.U), C.Expected) << C.Input << " over " << C.L << ".." << C.U;
}

}  // namespace
}  // namespace qv::test
