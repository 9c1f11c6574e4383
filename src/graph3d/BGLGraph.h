// The 3D graph object: a box with three axes, tick marks and three back walls, holding the
// series as its children. It maps data coordinates into its box, scales its axes from the
// series' extents and can give the box the proportions of the data.
//
// Coordinate spaces: data coordinates (the series' values) and box coordinates (the scene's
// units: the box spans ±GraphSize · CurrBoxRatio on each axis, centred at the origin).
#pragma once

#include "qvGLScene.h"

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TBGLGraph;
class TBGLGraphSeries;

// ---- errors ------------------------------------------------------------------------------
// Messages are UTF-8 Japanese texts filled with QString::asprintf.
namespace bglmsg {
// TicksCount(31): the refused value.
inline constexpr const char* SettingOutOfRange = "設定値%dが有効範囲を超えています";
// LabelDecimal(-1): the refused value.
inline constexpr const char* NegativeValue = "負の値(%d)は無効です";
// LabelDecimal(11): the refused value.
inline constexpr const char* ValueTooLarge = "値(%d)が大きすぎます";
// TVertexList::Values(Count()): the index.
inline constexpr const char* ListIndexError = "リストのインデックスが範囲を超えています (%d)";
// TVertexList::SetCapacity(Count() − 1): the capacity.
inline constexpr const char* ListCapacityError = "リストの容量が超えました (%d)";
// A series' count of 1 along a side, or a stored one of 100000: the bounds of a side's count.
inline constexpr const char* GridCountRange = "サンプル数は %d から %d です";
}  // namespace bglmsg

class EBGLGraphError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EBGLGraphAxisError : public EBGLGraphError {
 public:
  using EBGLGraphError::EBGLGraphError;
};
// The vertex list's index and capacity errors.
class EBGLListError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// ---- vertex list -------------------------------------------------------------------------

struct TVertexValue {
  bool HasError = false;  // the point is undefined
  TColorVector color;
  TGLVector position;
  TGLVector normal;
};

class TVertexList {
 public:
  static constexpr int MaxCapacity = 134217727;
  int Count() const { return static_cast<int>(FList.size()); }
  int Capacity() const { return FCapacity; }
  // Count() .. MaxCapacity, else EBGLListError.
  void SetCapacity(int Value);
  // Index 0 .. Count() − 1, else EBGLListError.
  TVertexValue Values(int Index) const;
  void SetValues(int Index, const TVertexValue& Value);
  // Appends a copy; the capacity grows by 16 up to 64 and by a quarter beyond.
  int Add(const TVertexValue& Value);
  void Delete(int Index);
  void Clear();

 private:
  void CheckIndex(int Index) const;
  std::vector<TVertexValue> FList;
  int FCapacity = 0;
};

// ---- axes and walls ----------------------------------------------------------------------

enum class TBGLAxisKind { akX, akY, akZ };

#define QV_BGL_LIGHT_SCHEMES(X) X(glsDefault) X(glsWarm) X(glsCool) X(glsBrass) X(glsYellow)
#define QV_ENUM_VALUE(Name) Name,
#define QV_ENUM_NAME(Name) std::string_view(#Name),
enum class TBGLGraphLightScheme { QV_BGL_LIGHT_SCHEMES(QV_ENUM_VALUE) };
inline constexpr std::array BGLGraphLightSchemeNames = {QV_BGL_LIGHT_SCHEMES(QV_ENUM_NAME)};
#undef QV_ENUM_NAME
#undef QV_ENUM_VALUE
#undef QV_BGL_LIGHT_SCHEMES

// Sets the diffuse colour and direction of the first three lights by Scheme.
void ApplyLightScheme(TBGLGraphLightScheme Scheme, std::array<TGLLight, 3>& Lights);

class TBGLGraphAxis {
 public:
  // At most this many ticks per axis: a stored step giving more falls back to the automatic
  // step, and tick loops never run longer.
  static constexpr int MaxTicks = 200;

  TBGLGraphAxis(TBGLGraph& Graph, int Id);
  TBGLGraphAxis(const TBGLGraphAxis&) = delete;
  TBGLGraphAxis& operator=(const TBGLGraphAxis&) = delete;
  void Assign(const TBGLGraphAxis& Source);

  int Id() const { return FId; }
  TBGLAxisKind Kind() const { return static_cast<TBGLAxisKind>(FId); }

  // ---- properties: each setter stores and notifies the graph when the value changed
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  TColorVector Color() const { return FColor; }
  void SetColor(const TColorVector& Value);
  TColorVector LabelColor() const { return FLabelColor; }
  void SetLabelColor(const TColorVector& Value);
  bool Ticks() const { return FTicks; }
  void SetTicks(bool Value);
  bool Labels() const { return FLabels; }
  void SetLabels(bool Value);
  double Min() const { return FMin; }
  double Max() const { return FMax; }
  // While the graph is read from a stored text, Min and Max are collected and applied once,
  // together, when the read ends. Otherwise they go through SetMinMax with the other bound.
  void SetMin(double Value);
  void SetMax(double Value);
  // Stores both, exchanged when reversed; a span below 1e-8 (or below what the magnitude
  // can resolve) is widened above the minimum; turns AutoScale off unless being read.
  void SetMinMax(double AMin, double AMax);
  double Origin() const { return FOrigin; }
  void SetOrigin(double Value);
  bool AutoOrigin() const { return FAutoOrigin; }
  void SetAutoOrigin(bool Value);
  bool AutoScale() const { return FAutoScale; }
  void SetAutoScale(bool Value);
  bool AutoStep() const { return FAutoStep; }
  void SetAutoStep(bool Value);
  double TickStep() const { return FTickStep; }
  void SetTickStep(double Value);  // values not above 1e-8 are ignored
  int TicksCount() const { return FTicksCount; }
  void SetTicksCount(int Value);   // 0 .. 30, else EBGLGraphAxisError
  double TickLen() const { return FTickLen; }
  void SetTickLen(double Value);
  bool AutoDecimal() const { return FAutoDecimal; }
  void SetAutoDecimal(bool Value);
  int LabelDecimal() const { return FLabelDecimal; }
  // 0 .. 10, else EBGLGraphAxisError; a new value turns AutoDecimal off unless being read.
  void SetLabelDecimal(int Value);
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value);
  int TitleAngle() const { return FTitleAngle; }
  void SetTitleAngle(int Value);

  // ---- scaling and ticks (UpdateGraphScale runs these)
  // The nice step of a range: 1, 2, 2.5 or 5 times a power of ten near Range / TicksCount.
  double NiceStep(double Range) const;
  // The label of a tick value: "0" near zero, else the general format with 5 significant
  // digits, or fixed notation with LabelDecimal decimals when AutoDecimal is off.
  std::string LabelText(double Value) const;
  // Ticks in box coordinates (from the box's corner along this axis) and their labels, in
  // the same order: from the origin upwards, then downwards.
  const std::vector<TGLVector>& TickPositions() const { return FTickPositions; }
  const std::vector<std::string>& TickLabels() const { return FTickLabels; }

 private:
  friend class TBGLGraph;
  friend struct TGLStreamAccess;
  void Changed();
  // Steps 1 to 5 of the scaling: range, step, origin, extended ends, final step.
  void UpdateScale();
  double ScaleStep(double Range) const;
  void UpdateOrigin(double Step);
  void ExtendToSteps(double Step);
  void BuildTicks(const TGLVector& HalfExtents);
  void BeginRead(bool FirstRead);
  void EndRead();

  TBGLGraph& FGraph;
  int FId;
  bool FVisible = true, FTicks = true, FLabels = true;
  TColorVector FColor{0, 0, 0, 1}, FLabelColor{0, 0, 0, 1};
  double FMax = 1, FMin = -1;
  double FReadMin = 0, FReadMax = 0;  // the bounds read so far, see SetMin
  double FOrigin = 0;
  bool FAutoOrigin = true, FAutoScale = true, FAutoStep = true;
  double FTickStep = 0.4;
  int FTicksCount = 5;
  double FTickLen = 0.05;
  bool FAutoDecimal = true;
  int FLabelDecimal = 0;
  std::string FTitle;
  int FTitleAngle = 0;
  std::vector<TGLVector> FTickPositions;
  std::vector<std::string> FTickLabels;
};

class TBGLGraphWall {
 public:
  TBGLGraphWall(TBGLGraph& Graph, int Id);
  TBGLGraphWall(const TBGLGraphWall&) = delete;
  TBGLGraphWall& operator=(const TBGLGraphWall&) = delete;
  void Assign(const TBGLGraphWall& Source);

  int Id() const { return FId; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  TColorVector WallColor() const { return FWallColor; }
  void SetWallColor(const TColorVector& Value);
  TColorVector LineColor() const { return FLineColor; }
  void SetLineColor(const TColorVector& Value);
  // The two axes spanning the wall: x and y for ZWall, z and x for XWall, z and y for YWall.
  TBGLGraphAxis& HoznAxis() const;
  TBGLGraphAxis& VertAxis() const;

 private:
  friend struct TGLStreamAccess;
  void Changed();
  TBGLGraph& FGraph;
  int FId;
  bool FVisible = false;
  TColorVector FWallColor{0.9f, 0.9f, 0.9f, 1};
  TColorVector FLineColor{0.752941f, 0.752941f, 0.752941f, 1};
};

// ---- the graph ---------------------------------------------------------------------------

class TBGLGraph : public TGLSceneObject {
 public:
  // ---- construction
  TBGLGraph();
  ~TBGLGraph() override;
  // Back colour, Boxed, box ratio, axes, walls and light scheme; not the series.
  void Assign(const TBGLGraph& Source);

  // ---- properties
  TBGLGraphAxis& XAxis() { return *FAxes[0]; }
  TBGLGraphAxis& YAxis() { return *FAxes[1]; }
  TBGLGraphAxis& ZAxis() { return *FAxes[2]; }
  TBGLGraphAxis& Axis(int Index) const { return *FAxes.at(Index); }
  TBGLGraphWall& ZWall() { return *FWalls[0]; }  // z = −d, spanned by x and y
  TBGLGraphWall& XWall() { return *FWalls[1]; }  // y = −h, spanned by z and x
  TBGLGraphWall& YWall() { return *FWalls[2]; }  // x = −w, spanned by z and y
  TBGLGraphWall& Wall(int Index) const { return *FWalls.at(Index); }
  bool Boxed() const { return FBoxed; }
  void SetBoxed(bool Value);
  bool AutoBoxRatio() const { return FAutoBoxRatio; }
  void SetAutoBoxRatio(bool Value);
  TColorVector BackColor() const { return FBackColor; }
  void SetBackColor(const TColorVector& Value);
  TBGLGraphLightScheme LightScheme() const { return FLightScheme; }
  // A new scheme is applied to the scene's three lights when the graph is in a scene.
  void SetLightScheme(TBGLGraphLightScheme Value);
  TGLVector BoxRatio() const { return FBoxRatio; }
  void SetBoxRatio(const TGLVector& Value);
  float ZRatio() const { return FBoxRatio.Z; }
  void SetZRatio(float Value);
  TGLVector GraphSize() const { return FGraphSize; }
  // The box ratio in force after the last UpdateGraphScale.
  TGLVector CurrBoxRatio() const { return FCurrBoxRatio; }
  // Half-extents of the box: GraphSize · CurrBoxRatio.
  TGLVector HalfExtents() const;
  bool Initialized() const { return FInitialized; }
  void SetInitialized(bool Value) { FInitialized = Value; }

  // ---- series: the children of the graph, in child order
  int SeriesCount() const;
  TBGLGraphSeries& Series(int Index) const;
  template <class T>
  T& AddNewSeries() {
    return static_cast<T&>(AddSeries(std::make_unique<T>()));
  }
  TBGLGraphSeries& AddSeries(std::unique_ptr<TBGLGraphSeries> Series);
  // Detaches Series without destroying it (null when it is not a series of this graph).
  std::unique_ptr<TBGLGraphSeries> RemoveSeries(TBGLGraphSeries& Series);
  void SeriesUp(TBGLGraphSeries& Series);
  void SeriesDown(TBGLGraphSeries& Series);

  // ---- scaling: data → box
  // Scales the axes, sets the box ratio and the ticks; bumps ScaleRevision when the
  // data → box mapping changed.
  void UpdateGraphScale();
  // Per axis: g · ((v − Min) · 2 / (Max − Min) − 1) clamped to ±g, times CurrBoxRatio.
  TGLVector AdjustToGraphBox(const TGLVector& DataPoint) const;
  // Box units per data unit on each axis (the factor of AdjustToGraphBox inside the clamp).
  TGLVector BoxScale() const;
  std::uint64_t ScaleRevision() const { return FScaleRevision; }

  // ---- reading a stored text (run by the streaming hooks)
  bool Loading() const { return FLoading; }
  // The first read of a graph that is not Initialized takes omitted ranges as 0.
  void BeginLoading();
  void EndLoading();
  void AbortLoading() { FLoading = false; }

  // ---- overrides
  // Passes the change on to every series first: they are rebuilt with the graph.
  void StructureChanged() override;
  void PrepareFrame() override { UpdateGraphScale(); }

 protected:
  void BuildGeometry(TGLGeometry& Geometry) override;
  void ChildrenChanged() override { StructureChanged(); }

 private:
  friend class TBGLGraphAxis;
  friend class TBGLGraphWall;
  friend struct TGLStreamAccess;
  // The series' combined extent along Kind; false when the graph has no series.
  bool SeriesMinMax(TBGLAxisKind Kind, double& AMin, double& AMax) const;
  void UpdateBoxRatio();

  std::array<std::unique_ptr<TBGLGraphAxis>, 3> FAxes;
  std::array<std::unique_ptr<TBGLGraphWall>, 3> FWalls;
  TGLVector FGraphSize{1, 1, 1};
  TGLVector FBoxRatio{1, 1, 0.4f};
  TGLVector FCurrBoxRatio{1, 1, 0.4f};
  bool FAutoBoxRatio = false;
  bool FBoxed = true;
  TColorVector FBackColor{0.752941f, 0.752941f, 0.752941f, 1};
  TBGLGraphLightScheme FLightScheme = TBGLGraphLightScheme::glsDefault;
  bool FInitialized = false;
  bool FLoading = false;
  std::uint64_t FScaleRevision = 1;
  std::vector<double> FLastScale;  // what the revision was computed from
};

}  // namespace qv
