// The samplers: plane curves (uniform and adaptive) and plane vector fields. They know
// nothing of expressions: values come from callbacks that the builders bind to the kernel,
// and results go to a series through the sink interfaces. A sampler is configured, run once
// by FillValues and dropped; it keeps no state between runs beyond its settings.
//
// A point is undefined when a coordinate (or a field component) is a NaN or an infinity.
// Exceptions thrown by a callback are not caught: the series keeps what was added so far.
#pragma once

#include <functional>

#include "qvSampleSink.h"

namespace qv {

// The curve point for parameter T.
using TPlotGetValueEvent = std::function<void(double T, double& X, double& Y)>;
// Whether the curve has a discontinuity for parameters between L and U.
using TPlotGetDiscontEvent = std::function<void(double L, double U, bool& Found)>;
// The field vector at (X, Y).
using TPlotGetFieldEvent = std::function<void(double X, double Y, double& Vx, double& Vy)>;

// Uniform sampling: PlotPoints parameters from Tmin in equal steps, up to the first
// undefined point.
class TSimplePlotter {
 public:
  virtual ~TSimplePlotter() = default;

  // Stores the interval, swapped when AMin > AMax or either is a NaN.
  void SetMinMax(double AMin, double AMax);
  double Tmin() const { return FTmin; }
  double Tmax() const { return FTmax; }
  // Sample positions; values below 2 are taken as 2 (one step over the whole interval).
  int PlotPoints() const { return FPlotPoints; }
  void SetPlotPoints(int Value);
  // Kept for the builder; it does not influence sampling.
  bool ShowMarker = false;

  TPlotGetValueEvent OnGetValue;
  TPlotGetDiscontEvent OnGetDiscont;

  // Adds the samples to ASeries; nothing without a series.
  virtual void FillValues(TXYSampleSink* ASeries);

 protected:
  struct TPlotPoint {
    double X, Y;
    bool XDefined() const;
    bool YDefined() const;
    bool Defined() const { return XDefined() && YDefined(); }
  };
  TPlotPoint GetPoint(double T) const;
  bool HasDiscont(double L, double U) const;

  double FTmin = 0;
  double FTmax = 10;
  int FPlotPoints = 25;
};

// Adaptive sampling: each of the PlotPoints − 1 segments is bisected while the curve bends by
// more than MaxBend, at most PlotDivision times; segments at the border of the curve's
// domain are bisected toward their defined end, and separators break the curve where it is
// undefined or, for a line series with DisContinue, where the discontinuity callback finds a
// jump.
class TSamplingPlotter : public TSimplePlotter {
 public:
  // Largest accepted bend in degrees.
  double MaxBend() const { return FMaxBend; }
  void SetMaxBend(double Value);
  // Maximum depth of bisection, 0 to MaxPlotDivision (values outside are clamped: each
  // level can double the evaluations, and the depth is the recursion depth).
  static constexpr int MaxPlotDivision = 40;
  int PlotDivision() const { return FPlotDivision; }
  void SetPlotDivision(int Value);

  void FillValues(TXYSampleSink* ASeries) override;

 private:
  void Refine(double A, double B, int Depth);
  bool BendTooLarge(const TPlotPoint& Pa, const TPlotPoint& Pm, const TPlotPoint& Pb) const;

  double FMaxBend = 3;
  double FMaxTheta = 3 * 3.14159265358979323846 / 180;  // MaxBend in radians
  int FPlotDivision = 5;
  TXYSampleSink* FSeries = nullptr;
};

// A vector field on a PlotPoints × PlotPoints grid, drawn as arrows through the grid points,
// the longest x and y components scaled to 0.45 of the grid spacing each way.
class TFieldPlotter {
 public:
  void SetExtent(double AXmin, double AXmax, double AYmin, double AYmax);
  // Grid points per side; values below 2 are taken as 2.
  int PlotPoints() const { return FPlotPoints; }
  void SetPlotPoints(int Value);

  TPlotGetFieldEvent OnGetField;

  // Adds one arrow per grid point whose vector is defined; nothing without an arrow series.
  void FillValues(TXYArrowSink* ASeries);

 private:
  double FXmin = -1, FXmax = 1, FYmin = -1, FYmax = 1;
  int FPlotPoints = 15;
};

}  // namespace qv
