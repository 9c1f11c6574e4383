/*
 * Tests the value lists. TGraphValueList keeps its minimum and maximum, with their indexes, as
 * elements are added, written, deleted or assigned. Clear leaves the last extremes in place until
 * the next Add, a NaN takes over both extremes, and indexes out of range throw std::out_of_range.
 * TGraphPointList and TGraphBooleanList are checked by adding and indexing.
 */
#include "QPValueLists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace qv;

TEST(ValueList, RunningExtremesAndClear) {
  TGraphValueList L;
  EXPECT_EQ(L.MinValue(), 0) << "a list never filled reports 0";
  L.Add(3);
  EXPECT_EQ(L.MinValue(), 3);
  EXPECT_EQ(L.MaxValue(), 3);
  L.Add(-2);
  L.Add(7);
  EXPECT_EQ(L.MinValue(), -2);
  EXPECT_EQ(L.MinValueIndex(), 1);
  EXPECT_EQ(L.MaxValue(), 7);
  EXPECT_EQ(L.MaxValueIndex(), 2);
  L.Clear();
  EXPECT_EQ(L.MaxValue(), 7) << "clearing keeps the extremes last held";
  L.Add(1);
  EXPECT_EQ(L.MinValue(), 1) << "the first element after a clear sets both extremes";
  EXPECT_EQ(L.MaxValue(), 1);
}

TEST(ValueList, NaNReplacesBothExtremes) {
  TGraphValueList L;
  L.Add(1);
  L.Add(NAN);
  EXPECT_TRUE(std::isnan(L.MaxValue()));
  EXPECT_TRUE(std::isnan(L.MinValue()));
  L.Add(5);
  EXPECT_EQ(L.MaxValue(), 5) << "a value compared with NaN replaces it";
}

TEST(ValueList, WritesAndDeletesKeepExtremesTrue) {
  TGraphValueList L;
  for (double V : {4.0, 9.0, -1.0, 2.0}) L.Add(V);
  // The 9 at index 1 becomes 0, so the maximum falls back to 4.
  L.Put(1, 0);  // the maximum is overwritten
  EXPECT_EQ(L.MaxValue(), 4);
  // Removes −1; of 4, 0 and 2 the minimum is 0.
  L.Delete(2);  // the minimum is removed
  EXPECT_EQ(L.MinValue(), 0);
  // Index 7 is past the three elements left.
  EXPECT_THROW(L.Put(7, 1), std::out_of_range);
  EXPECT_THROW((void)L[-1], std::out_of_range);
}

TEST(ValueList, AssignRebuildsAndOtherLists) {
  TGraphValueList A, B;
  for (double V : {2.0, -5.0, 8.0}) A.Add(V);
  B.Add(100);
  B.Assign(A);
  EXPECT_EQ(B.Count(), 3);
  EXPECT_EQ(B.MinValue(), -5);
  EXPECT_EQ(B.MaxValue(), 8);
  TGraphPointList P;
  EXPECT_EQ(P.AddXY(3, 4), 0);
  EXPECT_EQ(P[0], QPoint(3, 4));
  TGraphBooleanList Flags;
  Flags.Add(true);
  EXPECT_TRUE(Flags[0]);
}
