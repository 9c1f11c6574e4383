// The plot kinds: every fact about a kind in one row of one table. The graph manager, the
// builders, the command-line program and the windows read their kind facts here; nothing else
// decides by a kind's number. Kinds are numbered 0..17 as records store them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "qvLimits.h"
#include "qvSettings.h"

namespace qv {

class T3DGraphBuilder;
class TBGLGraph;
class TQPXYGraph;
class TQPXYGraphBuilder;
class TQuvexKernel;
class TSymbol;
class TNode;
struct TBuildContext;

enum class TPlotDimension { pd2D, pd3D, pdComposite2D, pdComposite3D };

// The kernel symbol a plot variable of the expression stands for.
using TPlotVariableSymbol = TSymbol* (TQuvexKernel::*)() const;

struct TPlotVariable {
  const char* Name;             // as the user writes it
  TPlotVariableSymbol Symbol;   // the kernel's symbol of that name
};

// The three range pairs of a record: RangeMin..RangeMax, HorzMin..HorzMax, VertMin..VertMax.
enum class TRangePair { rpFirst, rpSecond, rpVertical };

// What the second or the vertical pair is to a kind (the first is always the first variable's
// range). Every pair is checked to be a range (max > min) when a graph is built, except that
// while the option Automatic is on, a kind with AutomaticRange skips its rrChecked and rrAxis
// pairs: their axes scale to the data.
enum class TRangeRole {
  rrChecked,   // checked, otherwise unused
  rrVariable,  // the range of a plot variable
  rrAxis,      // the extent of an axis
};

// Sample-count fields of a record's options that a kind reads.
enum TSampleFields : unsigned {
  sfPoints = 1u << 0,     // PlotPoints
  sfPoints2 = 1u << 1,    // PlotPoints2
  sfPoints3 = 1u << 2,    // PlotPoints3
  sfDivisions = 1u << 3,  // PlotDivisions (bisection depth; contour level count)
  sfMaxBend = 1u << 4,    // MaxBend
};

// The sample-count fields PlotPoints, PlotPoints2, PlotPoints3 in order, and the most a record
// may ask for in each whatever its kind: a grid in space grows with the cube of its third count,
// which has a bound of its own.
inline constexpr std::array<TSampleFields, 3> kSampleCountFields{sfPoints, sfPoints2, sfPoints3};
inline constexpr std::array<int, 3> kMaxSampleCounts{limits::kMaxPlotPoints, limits::kMaxPlotPoints,
                                                     limits::kSamplesSurface3.Max};
// The narrowest range of a plot variable or an axis (Max − Min) a record may hold: graphs and
// series keep at least this span (a narrower one would be widened to it), and a 3D graph keeps
// its ranges as floats, in which the span must hold too.
inline constexpr double kMinRangeSpan = 1e-8;

// Makes the 2D builder of a kind for one evaluated plot expression; the builder checks the
// expression's shape and raises on a malformed one.
using TXYBuilderFactory = std::unique_ptr<TQPXYGraphBuilder> (*)(const TBuildContext& Context,
                                                                 TQPXYGraph& Graph, TNode* Tree,
                                                                 bool IsNewGraph);

// Makes the 3D builder of a kind for one evaluated plot expression, likewise.
using T3DBuilderFactory = std::unique_ptr<T3DGraphBuilder> (*)(const TBuildContext& Context, TBGLGraph& Graph,
                                                               TNode* Tree, bool IsNewGraph);

// What a 3D graph built without a stored state takes from its kind.
struct TGraph3DRules {
  bool AutoBoxRatio;  // the box takes the proportions of the data
  // The z axis shows the vertical pair (scaling to the data while the option Automatic is on).
  bool ZAxisRange;
};

// What the graph data form's "Copy" button makes equal to which pair.
enum class TRangeCopy {
  rcNone,
  rcFirstToSecond,    // the first pair into the second
  rcFirstToVertical,  // the first pair into the vertical
  rcSecondToVertical, // the second pair into the vertical
  rcFirstToBoth,      // the first pair into the second and the vertical
};

// Bounds of one sample-count field in the data form; {0, 0} where the kind has no such field.
struct TSampleBounds {
  int Min, Max;
};

// How the graph data form presents a kind.
struct TPlotKindForm {
  const char* Caption;   // the kind button's caption
  int ButtonIndex;       // place on the kind bar of its dimension; -1 for composite folders
  const char* Template;  // the template formula shown above the input
  const char* Example;   // the example input shown under "入力例"
  // The variable each range row is labelled with ("x" shows "≤ x ≤"); null hides the row.
  std::array<const char*, 3> RowLabels;
  const char* ParamName;  // the animation parameter a new plot starts with
  std::array<TSampleBounds, 3> Samples;  // PlotPoints, PlotPoints2, PlotPoints3
  TRangeCopy Copy;
  // PlotDivisions counts contour levels, and a new plot takes the 2D preference's count.
  bool ContourLevels;
};

struct TPlotKind {
  int Number;
  const char* Name;      // the name the windows show ("陽関数"); "" for composite folders
  const char* Keyword;   // the English name the command line accepts besides Name
  TPlotDimension Dimension;
  std::array<TPlotVariable, 3> Variables;  // plot variables, Name null past the last
  // The pair the x axis of a 2D graph shows; the y axis shows the vertical pair.
  TRangePair XAxisRange;
  TRangeRole SecondRange, VerticalRange;
  // Whether the option Automatic applies (see TRangeRole).
  bool AutomaticRange;
  // Whether the axes are drawn over the series (filled regions and closed curves would hide
  // them) rather than under them.
  bool AxesInFront;
  // The range texts a new plot of the kind starts with: the first pair, then the pair used for
  // both the second and the vertical range.
  const char *DefaultMin, *DefaultMax, *DefaultMin2, *DefaultMax2;
  unsigned SampleFields;
  // The most grid nodes a graph of the kind samples in all: the product of the counts it reads
  // (its series refuse more); 0 where the counts have no common bound.
  int MaxNodes;
  // The 2D preference that gives the sample count of a new plot (2D kinds only).
  std::int32_t TPlot2DSetting::*DefaultSamples2D;
  // The 3D preferences that give the sample counts PlotPoints..PlotPoints3 (3D kinds only).
  std::array<std::int32_t TPlot3DSetting::*, 3> DefaultSamples3D;
  const char* SeriesClass;       // the series the builder makes; "" where none
  TXYBuilderFactory Builder2D;   // null for kinds without a 2D builder
  T3DBuilderFactory Builder3D;   // null for kinds without a 3D builder
  TGraph3DRules Graph3D;
  TPlotKindForm Form;

  bool Is2D() const { return Dimension == TPlotDimension::pd2D; }
  bool Is3D() const { return Dimension == TPlotDimension::pd3D; }
  bool IsComposite() const {
    return Dimension == TPlotDimension::pdComposite2D || Dimension == TPlotDimension::pdComposite3D;
  }
  bool Uses(TSampleFields Field) const { return (SampleFields & Field) != 0; }
  // Whether the form's markers apply: they mark the sample points of adaptively sampled curves.
  bool HasMarkers() const { return Uses(sfMaxBend); }
  // Whether a graph of the kind can be built: it has a builder of its own dimension.
  bool HasBuilder() const;
  int VariableCount() const;
  // The largest count that every sample-count field the kind reads may hold at once: what one
  // count given for all of them (quvex-cli's --points) may be.
  int MaxEqualSamples() const;
  // The sample count a new plot of the kind starts with, from the preferences.
  std::int32_t DefaultSamples(const TPlot2DSetting& Setting2D, const TPlot3DSetting& Setting3D) const;
};

std::span<const TPlotKind> PlotKinds();
// The row of a stored kind number; null for a number outside 0..17.
const TPlotKind* FindPlotKind(int Number);
// The kind named by its Japanese name, its keyword or its number written in decimal; null
// when nothing matches.
const TPlotKind* FindPlotKind(std::string_view Text);
// The kind of a composite folder that gathers 3D graphs (Is3D) or 2D graphs.
const TPlotKind& CompositeKind(bool Is3D);

}  // namespace qv
