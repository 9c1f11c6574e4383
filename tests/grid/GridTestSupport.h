// Grids of known functions and tracing shortcuts for the grid tracer tests.
#pragma once

#include <cmath>
#include <functional>

#include "qvGridTracer.h"

namespace qv::test {

inline TZGrid MakeGrid(int NumX, int NumY, double XMin, double YMin, double XMax, double YMax,
                       const std::function<double(double, double)>& F) {
  TZGrid Grid;
  Grid.Resize(NumX, NumY);
  Grid.SetExtent(XMin, YMin, XMax, YMax);
  Grid.Fill(F);
  return Grid;
}

// A square grid over [−1, 1]².
inline TZGrid MakeGrid(int N, const std::function<double(double, double)>& F) {
  return MakeGrid(N, N, -1, -1, 1, 1, F);
}

inline TTraceResult Trace(const TZGrid& Grid, double Level, bool Polygon) {
  TTraceOptions Options;
  Options.Polygon = Polygon;
  TTraceResult Result;
  TGridTracer(Grid).TraceLevel(Level, Options, Result);
  return Result;
}

inline double CircleZ(double X, double Y) { return X * X + Y * Y - 0.25; }

}  // namespace qv::test
