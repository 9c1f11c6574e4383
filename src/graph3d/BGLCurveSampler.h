// Adaptive sampling of a space curve, the design of the plane curve sampler in three
// dimensions: PlotPoints − 1 equal parameter segments, each bisected while the curve turns by
// more than MaxBend, at most PlotDivision times. Where the curve is undefined (a NaN or an
// infinity in any coordinate) it is followed up to the border of its domain from each defined
// side and broken there, so an undefined stretch is a gap between two pieces, never a chord
// across it.
#pragma once

#include <vector>

#include "qvGLGeometry.h"
#include "qvGridSource.h"

namespace qv {

struct TCurveSampling {
  double TMin = 0, TMax = 1;  // TMin < TMax
  int PlotPoints = 25;        // at least 2
  int PlotDivision = 5;       // bisection depth for bending, at least 0
  double MaxBend = 5;         // degrees, in (0, 180)
};

// The pieces of a sampled curve in data coordinates, in order of increasing parameter; a gap
// lies between two pieces. Every point is finite; a piece holds at least one point.
struct TSpaceCurve {
  std::vector<std::vector<TGLVector>> Pieces;

  int PointCount() const;
};

// Samples Source with Sampling's settings. Errors of Source propagate.
TSpaceCurve SampleSpaceCurve(TCurveSource& Source, const TCurveSampling& Sampling);

}  // namespace qv
