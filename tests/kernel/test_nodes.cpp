#include <gtest/gtest.h>
#include "qvKernel.h"
TEST(Smoke, OnePlusTwo) {
  qv::TQuvexKernel K;
  EXPECT_EQ(K.OutputForm("1 + 2"), "3");
}
