// Support of the scene layer's tests: a series of data points and comparisons of vectors
// and colours with a tolerance.
#pragma once

#include "BGLGraphSeries.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace qv::test {

// A list of data points drawn as triangles facing up (lit when the series' Lighting is on),
// its extents computed when the update bracket closes. Fail makes the next computation
// throw.
class TTestSeries : public TBGLGraphSeries {
 public:
  std::vector<TGLVector> Points;
  bool Fail = false;
  int CreateCount = 0;
  int BuildCount = 0;

  void Assign(const TBGLGraphSeries& Source) override;

 protected:
  void CreateValues() override;
  void BuildGeometry(TGLGeometry& Geometry) override;
};

// Registers the graph classes and TTestSeries with the streaming engine.
void RegisterTestSeries();

inline void ExpectVector(const TGLVector& A, const TGLVector& E, const std::string& What) {
  EXPECT_NEAR(A.X, E.X, 1e-5) << What;
  EXPECT_NEAR(A.Y, E.Y, 1e-5) << What;
  EXPECT_NEAR(A.Z, E.Z, 1e-5) << What;
}

inline void ExpectColor(const TColorVector& A, const TColorVector& E, const std::string& What) {
  EXPECT_NEAR(A.Red, E.Red, 1e-5) << What;
  EXPECT_NEAR(A.Green, E.Green, 1e-5) << What;
  EXPECT_NEAR(A.Blue, E.Blue, 1e-5) << What;
  EXPECT_NEAR(A.Alpha, E.Alpha, 1e-5) << What;
}

}  // namespace qv::test
