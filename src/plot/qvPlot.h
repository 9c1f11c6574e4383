// The samplers: plane curves (uniform and adaptive) and plane vector fields. They know
// nothing of expressions: values come from callbacks that the builders bind to the kernel,
// and results go to a series through the sink interfaces. A sampler is configured, run once
// by FillValues and dropped; it keeps no state between runs beyond its settings.
//
// A point is undefined when a coordinate (or a field component) is a NaN or an infinity.
// Exceptions thrown by a callback are not caught: the series keeps what was added so far.
#pragma once

#include <functional>
#include <limits>

#include "qvLimits.h"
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

// The view a curve is drawn into: the data ranges its axes show and the size of the drawing
// in pixels. An axis that scales to the data has no fixed range: its Min and Max are NaN.
struct TPlotView {
  double Xmin = std::numeric_limits<double>::quiet_NaN(), Xmax = Xmin;
  double Ymin = Xmin, Ymax = Xmin;
  int Width = 400, Height = 300;
};

// Adaptive sampling: each of the PlotPoints − 1 segments is bisected while the curve bends by
// more than MaxBend, at most PlotDivision times. Where the curve breaks — at the border of its
// domain, at a jump the discontinuity callback finds (line series with DisContinue), or where
// a segment still spans pixels after the last bisection — it is bisected further toward the
// break until each side ends within a pixel of it or beyond the view's edge; separators break
// the polyline there.
class TSamplingPlotter : public TSimplePlotter {
 public:
  // Largest accepted bend in degrees.
  double MaxBend() const { return FMaxBend; }
  void SetMaxBend(double Value);
  // Maximum depth of bisection, 0 to MaxPlotDivision (values outside are clamped: each
  // level can double the evaluations, and the depth is the recursion depth).
  static constexpr int MaxPlotDivision = limits::kMaxPlotDivisions;
  int PlotDivision() const { return FPlotDivision; }
  void SetPlotDivision(int Value);
  // The view sets how fine the bisection toward a break goes (a pixel) and where a curve
  // running off to infinity may stop (beyond the view's edge). Default: both axes scaling to
  // the data, 400 × 300 pixels.
  const TPlotView& View() const { return FView; }
  void SetView(const TPlotView& Value) { FView = Value; }

  void FillValues(TXYSampleSink* ASeries) override;

 private:
  enum class TBreak { Border, Jump, Steep, Edge };
  struct TSide;
  void Refine(double A, double B, int Depth);
  void RefineBreak(double A, const TPlotPoint& Pa, double B, const TPlotPoint& Pb, TBreak Kind);
  bool OnSideOfA(TBreak Kind, const TSide& Left, const TSide& Right, double M, const TPlotPoint& Pm) const;
  bool BendTooLarge(const TPlotPoint& Pa, const TPlotPoint& Pm, const TPlotPoint& Pb) const;
  void PrepareViewBox();
  double PixelDistance(const TPlotPoint& P, const TPlotPoint& Q) const;
  bool Lopsided(const TPlotPoint& Pa, const TPlotPoint& Pm, const TPlotPoint& Pb);
  bool InViewBox(const TPlotPoint& P) const;
  bool BeyondOneEdge(const TPlotPoint& P, const TPlotPoint& Q) const;
  bool InFixedView(const TPlotPoint& P) const;
  bool CrossesViewEdge(const TPlotPoint& P, const TPlotPoint& Q) const;

  double FMaxBend = 3;
  double FMaxTheta = 3 * 3.14159265358979323846 / 180;  // MaxBend in radians
  int FPlotDivision = 5;
  TPlotView FView;
  TXYSampleSink* FSeries = nullptr;
  // Per run: evaluations left for bisecting toward breaks, and the box a curve running off to
  // infinity is followed to with the data size of a pixel (set on the first break).
  int FBreakBudget = 0;
  bool FFixedX = false, FFixedY = false, FViewBoxReady = false;
  double FBoxXmin = 0, FBoxXmax = 0, FBoxYmin = 0, FBoxYmax = 0, FPixelX = 0, FPixelY = 0;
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
