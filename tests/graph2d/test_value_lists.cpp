#include "QPValueLists.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qv;

TEST(ValueList, RunningExtremes) {
  TGraphValueList L;
  EXPECT_EQ(L.MinValue(), 0);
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
}
