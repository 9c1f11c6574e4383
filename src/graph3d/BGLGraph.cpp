// The 3D graph object: walls, light schemes, series as children, the data → box mapping and
// the box ratio, and the reading hooks.
#include "BGLGraph.h"

#include "BGLGraphSeries.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

// ---- walls ---------------------------------------------------------------------------------

TBGLGraphWall::TBGLGraphWall(TBGLGraph& Graph, int Id) : FGraph(Graph), FId(Id) {}

// Copies all three settings and notifies once, even when every value already matched; the setters
// below notify only on a real change.
void TBGLGraphWall::Assign(const TBGLGraphWall& S) {
  FVisible = S.FVisible;
  FWallColor = S.FWallColor;
  FLineColor = S.FLineColor;
  Changed();
}

// Every wall change goes to the graph's StructureChanged, so it rebuilds the graph and, through
// it, every series.
void TBGLGraphWall::Changed() { FGraph.StructureChanged(); }

void TBGLGraphWall::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  Changed();
}

void TBGLGraphWall::SetWallColor(const TColorVector& Value) {
  if (FWallColor == Value) return;
  FWallColor = Value;
  Changed();
}

void TBGLGraphWall::SetLineColor(const TColorVector& Value) {
  if (FLineColor == Value) return;
  FLineColor = Value;
  Changed();
}

// Wall 0 lies across x and y, wall 1 across z and x, wall 2 across z and y.
constexpr int WallAxes[3][2] = {{0, 1}, {2, 0}, {2, 1}};
// FId picks the row of WallAxes. For example, wall 1 (XWall) takes axis 2 (z) as its horizontal
// axis and axis 0 (x) as its vertical one.
TBGLGraphAxis& TBGLGraphWall::HoznAxis() const { return FGraph.Axis(WallAxes[FId][0]); }
TBGLGraphAxis& TBGLGraphWall::VertAxis() const { return FGraph.Axis(WallAxes[FId][1]); }

// ---- light schemes -------------------------------------------------------------------------

namespace {

// The only two properties a scheme sets per light; every other property of a light keeps its
// value.
struct TLightSetting {
  TColorVector Diffuse;
  TGLVector Direction;
};

// One row per scheme, in the order of TBGLGraphLightScheme; lights 0, 1, 2.
constexpr TColorVector Red{1, 0, 0, 1}, Green{0, 1, 0, 1}, Blue{0, 0, 1, 1};
constexpr TColorVector Copper{0.8f, 0.498039f, 0.196078f, 1};
// ApplyLightScheme indexes this table by the enum's value, so the rows must follow the enum's
// order. The static_assert below checks only the count of rows.
const TLightSetting LightSchemes[][3] = {
    {{Red, {1, -1, 0}}, {Green, {-1, -1, 1}}, {Blue, {0, 1, 1}}},                        // default
    {{{0.3f, 0.3f, 1, 1}, {-2, -1, 0}}, {Green, {2, -1, 1}}, {Red, {0, 2, -1}}},          // warm
    {{Green, {1, 1, -1}}, {Blue, {-1, -1, 1}}, {Red, {1, 1, 1}}},                         // cool
    {{{0.55f, 0.47f, 0.14f, 1}, {1, 1, 0}}, {Copper, {-1, -1, 1}},
     {{0.72f, 0.45f, 0.2f, 1}, {0, 1, 0}}},                                               // brass
    {{{1, 1, 0, 1}, {2, 0, 2}}, {Copper, {2, 2, 2}}, {Green, {0, 2, 2}}},                 // yellow
};
static_assert(std::size(LightSchemes) == BGLGraphLightSchemeNames.size(), "one row per scheme");

}  // namespace

// For example, glsBrass has the value 3 and selects the fourth row. Only Diffuse and Direction are
// overwritten.
void ApplyLightScheme(TBGLGraphLightScheme Scheme, std::array<TGLLight, 3>& Lights) {
  const auto& Row = LightSchemes[static_cast<int>(Scheme)];
  for (int I = 0; I < 3; ++I) {
    Lights[I].Diffuse = Row[I].Diffuse;
    Lights[I].Direction = Row[I].Direction;
  }
}

// ---- the graph -----------------------------------------------------------------------------

TBGLGraph::TBGLGraph() {
  // Axes and walls keep a reference to this graph. They live behind unique_ptr, so their addresses
  // stay fixed while the graph exists.
  for (int I = 0; I < 3; ++I) {
    FAxes[I] = std::make_unique<TBGLGraphAxis>(*this, I);
    FWalls[I] = std::make_unique<TBGLGraphWall>(*this, I);
  }
}

// Series go first: they may ask the graph for its axes while being destroyed.
TBGLGraph::~TBGLGraph() { DeleteChildren(); }

// The light scheme goes through its setter, so the scene is told only on a real change. One
// StructureChanged at the end covers everything else.
void TBGLGraph::Assign(const TBGLGraph& S) {
  FBackColor = S.FBackColor;
  FBoxed = S.FBoxed;
  FBoxRatio = S.FBoxRatio;
  FAutoBoxRatio = S.FAutoBoxRatio;
  for (int I = 0; I < 3; ++I) {
    FAxes[I]->Assign(*S.FAxes[I]);
    FWalls[I]->Assign(*S.FWalls[I]);
  }
  SetLightScheme(S.FLightScheme);
  StructureChanged();
}

void TBGLGraph::SetBoxed(bool Value) {
  if (FBoxed == Value) return;
  FBoxed = Value;
  StructureChanged();
}

void TBGLGraph::SetAutoBoxRatio(bool Value) {
  if (FAutoBoxRatio == Value) return;
  FAutoBoxRatio = Value;
  StructureChanged();
}

void TBGLGraph::SetBackColor(const TColorVector& Value) {
  if (FBackColor == Value) return;
  FBackColor = Value;
  StructureChanged();
}

void TBGLGraph::SetLightScheme(TBGLGraphLightScheme Value) {
  if (FLightScheme == Value) return;
  FLightScheme = Value;
  // Without a scene only the field changes. A scheme change touches the lights and the scene, not
  // the graph's structure.
  if (TGLScene* S = Scene()) {
    ApplyLightScheme(Value, S->Lights());
    S->Changed();
  }
}

void TBGLGraph::SetBoxRatio(const TGLVector& Value) {
  if (FBoxRatio == Value) return;
  FBoxRatio = Value;
  StructureChanged();
}

void TBGLGraph::SetZRatio(float Value) {
  // A NaN compares unequal to everything, so without the isfinite test it would rebuild on every
  // call. Infinities are refused too.
  if (!std::isfinite(Value) || FBoxRatio.Z == Value) return;
  FBoxRatio.Z = Value;
  StructureChanged();
}

// Example: GraphSize {1,1,1} and CurrBoxRatio {1,1,0.4} give {1,1,0.4}, so the box spans −0.4 to
// 0.4 along z.
TGLVector TBGLGraph::HalfExtents() const {
  return {FGraphSize.X * FCurrBoxRatio.X, FGraphSize.Y * FCurrBoxRatio.Y,
          FGraphSize.Z * FCurrBoxRatio.Z};
}

void TBGLGraph::StructureChanged() {
  // Children are told before the graph's own notification.
  for (int I = 0; I < Count(); ++I) Child(I).StructureChanged();
  TGLSceneObject::StructureChanged();
}

// ---- series --------------------------------------------------------------------------------

int TBGLGraph::SeriesCount() const {
  // Only children that are series are counted; any other child object is skipped.
  int N = 0;
  for (int I = 0; I < Count(); ++I)
    if (dynamic_cast<TBGLGraphSeries*>(&Child(I))) ++N;
  return N;
}

TBGLGraphSeries& TBGLGraph::Series(int Index) const {
  int N = 0;
  for (int I = 0; I < Count(); ++I)
    if (auto* S = dynamic_cast<TBGLGraphSeries*>(&Child(I)); S && N++ == Index) return *S;
  throw EBGLListError(QString::asprintf(bglmsg::ListIndexError, Index).toStdString());
}

TBGLGraphSeries& TBGLGraph::AddSeries(std::unique_ptr<TBGLGraphSeries> Series) {
  return static_cast<TBGLGraphSeries&>(AddChild(std::move(Series)));
}

std::unique_ptr<TBGLGraphSeries> TBGLGraph::RemoveSeries(TBGLGraphSeries& Series) {
  // Remove gives null when Series is not a child of this graph. Otherwise the released pointer is
  // the Series passed in, so the downcast restores its type.
  std::unique_ptr<TGLSceneObject> Removed = Remove(Series);
  if (!Removed) return nullptr;
  return std::unique_ptr<TBGLGraphSeries>(static_cast<TBGLGraphSeries*>(Removed.release()));
}

void TBGLGraph::SeriesUp(TBGLGraphSeries& Series) {
  // A series of another graph is ignored.
  if (Series.Parent() == this) Series.MoveUp();
}

void TBGLGraph::SeriesDown(TBGLGraphSeries& Series) {
  if (Series.Parent() == this) Series.MoveDown();
}

// Example: x extents [0, 2] and [−1, 1] give AMin −1 and AMax 2. On false, AMin and AMax are left
// untouched.
bool TBGLGraph::SeriesMinMax(TBGLAxisKind Kind, double& AMin, double& AMax) const {
  const int Axis = static_cast<int>(Kind);
  bool Any = false;
  double Lo = std::numeric_limits<double>::infinity(), Hi = -Lo;
  for (int I = 0; I < Count(); ++I) {
    const auto* S = dynamic_cast<const TBGLGraphSeries*>(&Child(I));
    if (!S) continue;
    Lo = std::min<double>(Lo, S->MinExtent()[Axis]);
    Hi = std::max<double>(Hi, S->MaxExtent()[Axis]);
    Any = true;
  }
  if (!Any) return false;
  AMin = Lo;
  AMax = Hi;
  return true;
}

// ---- scaling -------------------------------------------------------------------------------

void TBGLGraph::UpdateBoxRatio() {
  // Without auto ratio the stored ratio is used as it is.
  FCurrBoxRatio = FBoxRatio;
  if (!FAutoBoxRatio) return;
  // The ranges just computed stay in force: the box keeps the proportions of this data.
  double Range[3], Largest = 0;
  for (int I = 0; I < 3; ++I) {
    // Turning AutoScale off freezes these ranges for later updates.
    FAxes[I]->FAutoScale = false;
    Range[I] = FAxes[I]->FMax - FAxes[I]->FMin;
    Largest = std::max(Largest, Range[I]);
  }
  // The negated test also catches a NaN range; the stored ratio then stays in force.
  if (!(Largest > 0)) return;
  // Example: ranges 10, 5 and 2 give the ratios 1, 0.5 and 0.2.
  for (int I = 0; I < 3; ++I) FCurrBoxRatio[I] = static_cast<float>(Range[I] / Largest);
}

// Order matters here: the box ratio needs the ranges from UpdateScale, and BuildTicks needs the
// half extents that follow from the box ratio.
void TBGLGraph::UpdateGraphScale() {
  for (auto& A : FAxes) A->UpdateScale();
  UpdateBoxRatio();
  const TGLVector Half = HalfExtents();
  for (auto& A : FAxes) A->BuildTicks(Half);
  std::vector<double> Scale;
  for (auto& A : FAxes) Scale.insert(Scale.end(), {A->FMin, A->FMax, A->FOrigin, A->FTickStep});
  for (int I = 0; I < 3; ++I) Scale.push_back(FCurrBoxRatio[I]);
  // Fifteen values: min, max, origin and step per axis, plus three ratios. If they are identical,
  // the revision and the geometry stay as they are.
  if (Scale == FLastScale) return;
  FLastScale = std::move(Scale);
  ++FScaleRevision;
  MarkGeometryStale();
}

TGLVector TBGLGraph::AdjustToGraphBox(const TGLVector& V) const {
  TGLVector B;
  for (int I = 0; I < 3; ++I) {
    const TBGLGraphAxis& A = *FAxes[I];
    const double G = FGraphSize[I];
    // Example: Min −1, Max 3 and G 1 map v = 2 to 2·3/4 − 1 = 0.5. v = 5 maps to 2, which is
    // clamped to 1. The result is then scaled by the ratio.
    const double Mapped = G * ((V[I] - A.FMin) * 2 / (A.FMax - A.FMin) - 1);
    B[I] = static_cast<float>(std::clamp(Mapped, -G, G) * FCurrBoxRatio[I]);
  }
  return B;
}

TGLVector TBGLGraph::BoxScale() const {
  TGLVector S;
  for (int I = 0; I < 3; ++I) {
    const TBGLGraphAxis& A = *FAxes[I];
    // Example: G 1, Max − Min = 4 and ratio 0.4 give 1·2/4·0.4 = 0.2.
    S[I] = static_cast<float>(FGraphSize[I] * 2 / (A.FMax - A.FMin) * FCurrBoxRatio[I]);
  }
  return S;
}

// ---- reading -------------------------------------------------------------------------------

void TBGLGraph::BeginLoading() {
  // The read counts as first only until FInitialized is set here, so later reads keep the axes'
  // current ranges for omitted values.
  const bool First = !FInitialized;
  FInitialized = true;
  FLoading = true;
  for (auto& A : FAxes) A->BeginRead(First);
}

// Each axis's range is set once, from both bounds read: setting them one at a time would
// clamp a range like [−10, −2] against the other, stale bound.
void TBGLGraph::EndLoading() {
  // The axes apply their collected bounds before Loading clears. A single rebuild then follows.
  // AbortLoading clears the flag without applying them.
  for (auto& A : FAxes) A->EndRead();
  FLoading = false;
  StructureChanged();
}

}  // namespace qv
