// Grid values and the tracing of level curves through them: the computational core of the
// density, isoline, contour and region series. Plain C++: the series turn the traced paths
// into samples with separators (WritePaths) and draw them.
//
// Coordinate spaces: node (i, j) is column i along x and row j along y; its data
// coordinates are (XMin + i·XStep, YMin + j·YStep). Traced points are in data coordinates;
// a grid with the extent (0, 0)–(NumX − 1, NumY − 1) traces in grid coordinates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "qvSampleSink.h"

namespace qv {

struct TGridPoint {
  double X = 0;
  double Y = 0;
  friend bool operator==(const TGridPoint&, const TGridPoint&) = default;
};

// ---- grid values -----------------------------------------------------------------------
// A grid span as the grid stores it: a reversed pair swapped, a span below 1e-8 raised to
// exactly 1e-8 above the minimum.
void NormalizeGridSpan(double& Min, double& Max);

// Node values z(i, j) over a rectangle, with the extremes of the finite ones.
class TZGrid {
 public:
  using TZFunction = std::function<double(double X, double Y)>;
  static constexpr std::size_t MaxNodes = std::size_t{1} << 26;

  TZGrid() { Resize(2, 2); }

  // --- shape --------------------------------------------------------------------------
  // At least two nodes each way and at most MaxNodes in all (std::length_error otherwise:
  // counts read from a document are checked before they get here). Values become NaN.
  void Resize(int NumX, int NumY);
  // Swaps a reversed pair and raises a span below 1e-8 to exactly 1e-8 above the minimum.
  void SetExtent(double XMin, double YMin, double XMax, double YMax);

  int NumX() const { return FNumX; }
  int NumY() const { return FNumY; }
  double XMin() const { return FXMin; }
  double XMax() const { return FXMax; }
  double YMin() const { return FYMin; }
  double YMax() const { return FYMax; }
  double XStep() const { return (FXMax - FXMin) / (FNumX - 1); }
  double YStep() const { return (FYMax - FYMin) / (FNumY - 1); }

  // --- values -------------------------------------------------------------------------
  bool Contains(int I, int J) const { return I >= 0 && I < FNumX && J >= 0 && J < FNumY; }
  std::size_t Index(int I, int J) const {
    return static_cast<std::size_t>(J) * static_cast<std::size_t>(FNumX) +
           static_cast<std::size_t>(I);
  }
  // The stored value; (I, J) must lie inside the grid.
  double Value(int I, int J) const { return FValues[Index(I, J)]; }
  // Stores any value; a finite one widens the extremes. (I, J) must lie inside the grid.
  void SetValue(int I, int J, double Z);
  // Values row by row (index Index(i, j)).
  std::span<const double> Values() const { return FValues; }

  // The value as the series read it: a node outside the grid gives ZMin − 10 for polygon
  // tracing and ZMin − 20 otherwise; a NaN or infinite node gives ZMin − 20, the substitute
  // that marks a node without value.
  double ZValue(int I, int J, bool Polygon) const;
  double Substitute() const { return FZMin - 20; }
  // Whether Z is the substitute (equal within 1e-16 of the smaller magnitude, and at least
  // within 1e-16).
  bool IsSubstitute(double Z) const;

  // Resets the extremes, then evaluates every node, rows from YMin upwards and, inside a row,
  // columns from XMin rightwards, with x and y advanced by adding the step; without a
  // function, the built-in sample surface. An exception from F leaves the grid part filled.
  // Afterwards the extremes span at least 1e-8.
  void Fill(const TZFunction& F);
  void ResetExtremes();
  void WidenFlatExtremes();
  double ZMin() const { return FZMin; }
  double ZMax() const { return FZMax; }

 private:
  int FNumX = 0, FNumY = 0;
  double FXMin = -1, FXMax = 1, FYMin = -1, FYMax = 1;
  double FZMin = 0, FZMax = 0;
  std::vector<double> FValues;
};

// ---- traced paths ----------------------------------------------------------------------
struct TTracedPath {
  std::size_t First = 0;  // index of the first point in TTraceResult::Points
  std::size_t Count = 0;
  bool Closed = false;    // the last point repeats the first
  double Level = 0;
};

// Paths of any number of levels, their points stored one after another.
struct TTraceResult {
  std::vector<TGridPoint> Points;
  std::vector<TTracedPath> Paths;

  std::span<const TGridPoint> PathPoints(const TTracedPath& Path) const {
    return std::span<const TGridPoint>(Points).subspan(Path.First, Path.Count);
  }
  void Clear() {
    Points.clear();
    Paths.clear();
  }
};

// Appends each path's points followed by a separator, the form the series store.
void WritePaths(const TTraceResult& Result, TXYSampleSink& Sink);
// Even-odd membership of (X, Y) in the closed paths of Result: how a polygon fill sees it.
bool PathsContain(const TTraceResult& Result, double X, double Y);

// ---- tracing ---------------------------------------------------------------------------
struct TTraceOptions {
  // Closed polygons around the high side (z ≥ level), closed one grid step outside the
  // extent where the high side reaches it; otherwise lines that break at the grid border and
  // around nodes without value.
  bool Polygon = false;
  // Line tracing only: whether z is discontinuous between two x (or y) coordinates of one
  // grid edge, in either order; a crossing on such an edge breaks the line instead.
  // Whether z jumps between L and U along the grid line at Other (the row's y for DiscontX,
  // the column's x for DiscontY).
  std::function<bool(double L, double U, double Other)> DiscontX;
  std::function<bool(double L, double U, double Other)> DiscontY;
};

// Traces level curves through a grid. The status matrix (a high-side flag and four visited
// flags per node) lives as long as the tracer, so tracing many levels allocates once.
//
// A crossing lies on the edge from a node on the high side (finite z ≥ level) to a
// neighbour that is not (a lower finite node, a node without value, or a node outside the
// grid), linearly interpolated. Each curve is walked with the high side on its left, turning
// around the cell ahead; where two high nodes touch only diagonally the low side is taken
// as connected. Every crossing is emitted once per level, so tracing is linear in the
// number of grid edges, and every walk ends where it started: polygons always close.
class TGridTracer {
 public:
  explicit TGridTracer(const TZGrid& Grid) : FGrid(Grid) {}

  // Appends the paths of z = Level to Out.
  void TraceLevel(double Level, const TTraceOptions& Options, TTraceResult& Out);

 private:
  enum TPairStatus : std::uint8_t { psExist, psNotExist, psVisited, psBorder };

  void Classify(double Level);
  std::uint64_t BoundaryNodes(std::size_t N, std::size_t Row) const;
  void ScanNode(int I, int J, TTraceResult& Out);
  TPairStatus EdgeStatus(int I, int J, int D) const;
  void FollowContour(int I, int J, int D);
  void EmitCrossing(int I, int J, int D);
  void AddSeparator();
  void FlushWalk(TTraceResult& Out);

  const TZGrid& FGrid;
  const TTraceOptions* FOptions = nullptr;
  double FLevel = 0;
  double FXStep = 0, FYStep = 0;
  // Status matrix: bit 4 marks a node on the high side, bit d a visited edge in direction d.
  std::vector<std::uint8_t> FStatus;
  // The current walk: its points, and the positions in it where a separator came (each
  // position once; a separator before the first point is at position 0).
  std::vector<TGridPoint> FWalk;
  std::vector<std::size_t> FWalkBreaks;
};

// Levels that cut [ZMin, ZMax] into Count bands of equal height: ZMin, ZMin + step, ...
// (Count of them, accumulated by repeated addition). No levels when Count < 1; a count above
// MaxContourLevels (a corrupt document) is taken as MaxContourLevels.
constexpr int MaxContourLevels = 4096;
std::vector<double> AutoContourLevels(double ZMin, double ZMax, int Count);

// Nested filled bands: the polygon of each level in order, each the region z ≥ level, so a
// level painted after the ones below it shows its own band.
void TraceContourLevels(const TZGrid& Grid, std::span<const double> Levels,
                        TTraceResult& Out);

// ---- combined regions ------------------------------------------------------------------
// A region series combines the regions of its items: item 0, minus item 1, intersected with
// item 2, minus item 3, and so on.
enum class TRegionOp { Start, Subtract, Intersect };
TRegionOp InequalRegionOp(std::size_t ItemIndex);

// Folds any region type with the rule above; Subtract and Intersect combine two regions
// (for drawing paths, the path boolean operations). No items give an empty region.
template <class TRegion, class TSubtract, class TIntersect>
TRegion CombineInequalRegions(std::span<const TRegion> Items, TSubtract Subtract,
                              TIntersect Intersect) {
  if (Items.empty()) return TRegion{};
  TRegion Result = Items[0];
  for (std::size_t K = 1; K < Items.size(); ++K)
    Result = InequalRegionOp(K) == TRegionOp::Subtract ? Subtract(Result, Items[K])
                                                       : Intersect(Result, Items[K]);
  return Result;
}

// Whether a point lies in the combined region, given whether it lies in each item.
bool InequalRegionContains(std::span<const bool> InsideItems);

}  // namespace qv
