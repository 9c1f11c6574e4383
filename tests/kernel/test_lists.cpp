// Lists and iteration.
#include "KernelTest.h"

namespace qv::test {
namespace {

// Checks lists and iteration by printed result: Table, Sum and Product with their iterator forms
// and errors, Part and its shorthands, the structural operations, and Map, Apply, Thread, Max and
// Min. An iterator variable is bound only for its loop and gets back its earlier value afterwards,
// even when the body fails. The rows of one Check run in order against one kernel, so assignments
// made in earlier rows are seen by later ones.
class ListsTest : public KernelTest {};

TEST_F(ListsTest, Iteration) {
  // Table builds at most 256 elements: 256 is accepted and 257 refused. A descending range with a
  // negative step gives an empty list here. The body's assignment of 10 to i leaves a single
  // element, since 10 is past the end of 1..5. In Sum the later iterator gives a list: summing i j
  // over i = 1..2 gives 3 j for each j in 1..3.
  Check({
      {"Table[i^2, {i, 4}]", "{1 , 4 , 9 , 16}"},
      {"Table[i, {i, 0, 1, 0.25}]", "{0 , 0.25 , 0.5 , 0.75 , 1}"},
      {"Table[1, {3}]", "{1 , 1 , 1}"},
      {"Table[i, {i, 5, 1, -1}]", "{}"},
      {"Table[i j, {i, 2}, {j, 2}]", "{{1 , 2} , {2 , 4}}"},
      {"Table[i, {i, 300}]", "!Tableオブジェクトは大きすぎます"},
      {"Table[i, {i, 256}][[-1]]", "256"},
      {"Table[i, {i, 257}]", "!Tableオブジェクトは大きすぎます"},
      {"Table[i, {i, a}]", "!Tableの反復子{i , a}のaは値を持ちません"},
      {"Table[i, {i, 1, 2, s}]", "!Tableの反復子{i , 1 , 2 , s}のsは値を持ちません"},
      {"Table[i, i]", "!Tableの第二引数にはリストが必要です"},
      {"Table[i, {1, 2}]", "!Tableの反復子にシンボルがありません"},
      {"Table[i, Join[]]", "!Tableの第二引数にはリストが必要です"},
      {"Table[i]", "Table[i]"},
      {"Table[]", "!Tableが0引数で呼ばれました.Tableの引数は1個以上必要です"},
      {"Table[Sin, {Sin, 2}]", "{Sin , Sin}"},
      {"Table[h[Sin], {Sin, 2}]", "{h[Sin] , h[Sin]}"},
      {"Sin[0.5]", "0.479425538604203"},
      {"Sum[i, {i, 100}]", "5050"},
      {"Product[i, {i, 5}]", "120"},
      {"Sum[i j, {i, 2}, {j, 3}]", "{3 , 6 , 9}"},
      {"Sum[i, {i, 0}]", "0"},
      {"Product[i, {i, 0}]", "1"},
      {"Sum[1/i^2, {i, 100}]", "1.63498390018489"},
      {"Table[i = 10, {i, 5}]", "{10}"},
      {"Table[{i, j}, {i, 2}, {j, i}]", "{{{1 , 1}} , {{2 , 1} , {2 , 2}}}"},
  });
}

TEST_F(ListsTest, IterationRestoresTheVariable) {
  // The variable i stays 7 across a loop that fails partway. The body set a to 1 before the
  // failure, and a keeps that value.
  Check({
      {"i = 7", "7"},
      {"Table[i, {i, 2}]", "{1 , 2}"},
      {"i", "7"},
      {"Table[1/(i - 1), {i, 2}]", "!Power が 無限大の結果を出しました"},
      {"i", "7"},
      // The body's own assignments do not free what the variable shares.
      {"y = {1, 2}", "{1 , 2}"},
      {"Table[i = y, {i, 3}]", "{{1 , 2}}"},
      {"i", "7"},
      {"y", "{1 , 2}"},
      {"Table[(a = i; 1/0), {i, 3}]", "!Power が 無限大の結果を出しました"},
      {"a", "1"},
      {"f[n] := Table[k n, {k, 3}]", "Null"},
      {"Table[f[i], {i, 2}]", "{{1 , 2 , 3} , {2 , 4 , 6}}"},
  });
  // A collection run afterwards must not free what i, y and a still hold.
  K.GarbageCollect();
  EXPECT_EQ(Out("{i, y, a}"), "{7 , {1 , 2} , 1}");
}

TEST_F(ListsTest, ElementAccess) {
  // Index 0 gives the head, and negative indices count from the end. A list of indices picks
  // several parts and keeps its nesting. An index past either end gives a message.
  Check({
      {"{a, b, c}[[2]]", "b"},
      {"{a, b, c}[[-1]]", "c"},
      {"{a, b, c}[[0]]", "List"},
      {"{a, b, c}[[{1, 3}]]", "{a , c}"},
      {"{a, b, c}[[{1, {2, 3}}]]", "{a , {b , c}}"},
      {"{a, b, c}[[4]]", "!{a , b , c}の4番目は存在しません"},
      {"{a, b, c}[[-4]]", "!{a , b , c}の-4番目は存在しません"},
      {"{{1, 2}, {3, 4}}[[2, 1]]", "3"},
      {"{1}[[1, 1]]", "!Part: 式の深さを超えました"},
      {"x[[1]]", "!Part: 式の長さを超えました"},
      {"{a}[[x]]", "!Partの違反、要素の指定には整数または整数のリストが必要です"},
      {"Part[{a}]", "{a}"},
      {"f[a, b][[0]]", "f"},
      {"First[{a, b}]", "a"},
      {"Last[{a, b}]", "b"},
      {"First[x]", "!式が必要です"},
      {"First[f[]]", "!f[]の1番目は存在しません"},
      {"Rest[{a, b, c}]", "{b , c}"},
      {"Rest[{a}]", "!式の長さが短すぎます"},
      {"Rest[x]", "!式が必要です"},
  });
}

TEST_F(ListsTest, StructuralOperations) {
  // The parser refuses an empty literal {}, so Join[] is how these rows get an empty list. Join
  // needs a common head. Flatten removes only nested parts whose head matches the outer one, so
  // {3} survives inside f.
  Check({
      {"Append[{1, 2}, 3]", "{1 , 2 , 3}"},
      {"Append[f[1], {2}]", "f[1 , {2}]"},
      {"Append[1, 2]", "!一番目の引数には式が必要です"},
      {"Join[{1}, {2, 3}, {4}]", "{1 , 2 , 3 , 4}"},
      {"Join[{1}, f[2]]", "!異なるヘッドを持つ式は、結合できません"},
      {"Join[{1}, 2]", "!Joinの第2引数には式が必要です"},
      {"Join[]", "{}"},
      {"Join[f[1], f[2]]", "f[1 , 2]"},
      {"Reverse[f[1, 2, 3]]", "f[3 , 2 , 1]"},
      {"Reverse[{}]", "!}で閉じられることはありません"},
      {"Reverse[Join[]]", "{}"},
      {"Reverse[1]", "!式が必要です"},
      {"Flatten[{1, {2, {3}}}]", "{1 , 2 , 3}"},
      {"Flatten[{1, {2, {3}}}, 1]", "{1 , 2 , {3}}"},
      {"Flatten[{1, {2, {3}}}, 0]", "{1 , {2 , {3}}}"},
      {"Flatten[f[1, f[2], {3}]]", "f[1 , 2 , {3}]"},
      {"Flatten[{1}, x]", "!三番目の引数には、正の整数が必要です"},
      {"Flatten[1]", "!式が必要です"},
      {"Flatten[]", "!Flattenが0引数で呼ばれました.Flattenの引数は1または2個です"},
      {"Flatten[{1}, 2, 3]", "!Flattenが3引数で呼ばれました.Flattenの引数は1または2個です"},
  });
}

TEST_F(ListsTest, HigherOrderOperations) {
  // Max and Min thread over lists element by element: one list gives one Max per element, and two
  // lists are compared pairwise. A single plain argument stays unevaluated.
  Check({
      {"Map[f, {1, 2}]", "{f[1] , f[2]}"},
      {"Map[Sin, {0, 0}]", "{0 , 0}"},
      {"Map[Function[x, x^2], g[1, 2]]", "g[1 , 4]"},
      {"Map[f, 3]", "3"},
      {"Apply[Plus, {1, 2, 3}]", "6"},
      {"Apply[f, g[a, b]]", "f[a , b]"},
      {"Apply[f, 1]", "!Applyの引数にはリストが必要です"},
      {"Thread[f[{1, 2}, x]]", "{f[1 , x] , f[2 , x]}"},
      {"Thread[f[{1, 2}, {3, 4}]]", "{f[1 , 3] , f[2 , 4]}"},
      {"Thread[f[{1, 2}, {3}]]", "!リストの長さが一致しません。"},
      {"Thread[f[g[1, 2], x], g]", "g[f[1 , x] , f[2 , x]]"},
      {"Thread[f[{1}, x]]", "f[{1} , x]"},
      {"Thread[1]", "!Threadの引数が足らない"},
      {"Thread[]", "!Threadの引数が足らない"},
      {"Max[3, 1, 4]", "4"},
      {"Min[3, 1, 4]", "1"},
      {"Max[2, 2.0]", "2"},
      {"Max[3]", "Max[3]"},
      {"Max[3, x]", "Max[3 , x]"},
      {"Max[{1, 5, 3}]", "{Max[1] , Max[5] , Max[3]}"},
      {"Max[{1, 5}, {4, 2}]", "{4 , 5}"},
  });
  // At x = -3 the arguments are -3, 1 and 3, so Max gives 3 and Min gives -3.
  EXPECT_EQ(At(Prepared("Max[x, 1, -x]"), -3), 3);
  EXPECT_EQ(At(Prepared("Min[x, 1, -x]"), -3), -3);
}

}  // namespace
}  // namespace qv::test
