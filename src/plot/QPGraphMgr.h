// The graph manager: the one object through which settings records become drawn graphs. It
// uses the application's kernel (shared with the calculation sheet): a record is validated and
// prepared into a prepared plot, then built through the builder of its kind from the plot-kind
// table into the 2D graph control or the 3D graph, with backup and rollback. It also builds
// composite graphs, applies slider updates and plays animation frames on a timer, in either
// dimension (3D frames are series shown and hidden). The 3D side is in QPGraphMgr3D.cpp.
// What happens is told through Qt signals, so a slider panel, a frame counter and a status bar
// can all listen.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "qvBuildContext.h"
#include "qvKernel.h"
#include "qvPreparedPlot.h"
#include "qvSettings.h"

class QWidget;

namespace qv {

class TBGLGraph;
class TGLScene;
class TGLView;
class TQPXYGraph;

class TGraphManager : public QObject {
  Q_OBJECT

 public:
  // Owner becomes the parent of the 2D graph control (none for a program without windows).
  explicit TGraphManager(TQuvexKernel& Kernel, QWidget* Owner = nullptr);
  ~TGraphManager() override;

  TQuvexKernel& Kernel() const { return FKernel; }

  // ---- preferences (owned by the caller; defaults until set)
  const TPlot2DSetting& Setting2D() const { return *FSetting2D; }
  void SetSetting2D(const TPlot2DSetting* Setting);
  const TPlot3DSetting& Setting3D() const { return *FSetting3D; }
  void SetSetting3D(const TPlot3DSetting* Setting);
  const TSeriesPens& SeriesPens() const { return FSeriesPens; }
  void SetSeriesPens(const TSeriesPens& Pens) { FSeriesPens = Pens; }

  // ---- building
  // Which graph a build drew into.
  enum class TDrawnIn { dnNone, dn2D, dn3D };

  // Builds the graph of one settings record into the 2D control, or into the 3D graph when the
  // record is marked 3D or of a 3D kind; true, or raises EQuvexError (with the field number in
  // Tag for validation errors) leaving the graph as it was.
  bool BuildNewGraph(TNodeData* Data);
  // Evaluates Tree and lets the builder of the current record's kind make its series:
  // replacing the old ones (IsNewGraph) or appended (frames, slider updates).
  void AddXYGraphSeries(TNode* Tree, bool IsNewGraph);
  // A composite graph: every record built in turn, all their series in one graph.
  void BuildMultiXYGraph(const std::vector<TNodeData*>& List);
  // Likewise into the 3D graph.
  void Add3DGraphSeries(TNode* Tree, bool IsNewGraph);
  void BuildMulti3DGraph(const std::vector<TNodeData*>& List);
  // Whether Record is drawn by the 2D graph: a 2D kind not marked 3D, or a 2D composite folder.
  static bool IsDrawnIn2D(const TNodeData& Record);
  // Whether Record is drawn by the 3D graph: a 3D kind, a record marked 3D, or a 3D composite
  // folder.
  static bool IsDrawnIn3D(const TNodeData& Record);
  // Builds what Record shows, in 2D or in 3D as the record says: a composite folder from the
  // records among Children (its records in tree order) of the folder's dimension, anything else
  // by itself. Which graph was built; dnNone, with both graphs untouched, when there is nothing
  // to draw (a composite folder without children of its dimension). Build errors raise as
  // BuildNewGraph's do.
  TDrawnIn BuildRecordGraph(TNodeData& Record, const std::vector<TNodeData*>& Children);
  // Stores the shown graph's state into Record: GraphAsText of the 2D control or of the 3D
  // graph, and for 3D CameraAsText and, when given (above 0), the viewer's size.
  void CaptureGraphState(TNodeData& Record, int ViewerWidth = 0, int ViewerHeight = 0);
  // Makes the next build of Record show the 2D axes as they are now (StoreAxisRanges), when
  // Record is the single record the 2D graph was last built from; an axis that build will fix
  // is fixed in the graph shown too (at the extent it shows). Returns whether Record changed.
  bool CaptureAxisRanges(TNodeData& Record);
  // The graph the last successful build drew into.
  TDrawnIn Shown() const { return FShown; }
  // Moves slider Index of the current graph to Value: the kernel's slider variable takes the
  // value, freshly sampled series are appended and the series before them are freed.
  void MoveSlider(int Index, double Value);
  // The 2D preferences applied to the control (also at creation).
  void Reset2D();
  // The 3D reset (also at creation): camera, box, axes and walls from the 3D preferences.
  void Reset3D();

  TQPXYGraph* QPXYGraph() const { return FGraph; }
  // The one 3D scene: camera (targeting the graph), the lights "RedLight", "GreenLight" and
  // "BlueLight", and the graph every 3D page shows in turn.
  TGLScene& Scene() { return *FScene; }
  TBGLGraph& GraphFrame() { return *FGraphFrame; }
  // Draws the scene: the 3D viewer, snapshots and the command line use it.
  TGLView& SceneView();
  // The camera's focal length for a view of Width x Height pixels: every picture of the scene
  // at a size is taken with it, so the viewer, exports and the command line agree.
  void FitCameraTo(int Width, int Height);
  // A picture of the scene at Width x Height (FitCameraTo, then RenderViewImage); raises the
  // context's error when no OpenGL context can be made.
  QImage SceneImage(int Width, int Height);
  TNodeData* CurrData() const { return FCurrData; }
  // The owner is about to free Data (or has freed it: only the address is compared): the
  // manager stops its animation and no longer refers to it. A slider move then does nothing
  // until the next build.
  void ForgetRecord(const TNodeData* Data);
  // The prepared expression of the current record (null before the first build).
  TNode* ReplacedTree() const { return FPlot ? FPlot->Tree() : nullptr; }
  const TPreparedPlot* Prepared() const { return FPlot ? &*FPlot : nullptr; }

  // ---- animation
  int FramePos() const { return FFramePos; }
  void SetFramePos(int Value);
  int Frames() const { return FFrames; }
  int FrameSeriesCount() const { return FFrameSeriesCount; }
  void ShowNextFrame(bool Reverse);
  void StartAnimation();
  void PauseAnimation();
  void SetTimerInterval(int Interval);
  bool AnimationRunning() const { return FTimer.isActive(); }
  void TerminateAnimation(TNodeData* Data);

 signals:
  // The frame shown changed (also to 0 when a new animation was built).
  void FrameChanged(int FramePos);
  // A build of a record or of a composite graph succeeded.
  void BuildFinished();
  // A frame change during playback failed: the animation was terminated.
  void AnimationError(const QString& Message);
  // The graph or its record changed in a way a document keeps.
  void Modified();
  // The user zoomed the graph in, or undid a zoom.
  void Zoomed();

 private:
  TBuildContext Context();
  void Build2D();
  void Build3D();
  void Apply3DRules();
  void BuildFrames();
  void SetUpFrames();
  void ApplyAxes();
  // Gives each series of the 2D graph the formula of the item it draws, for the legend.
  void NameSeriesByFormula();
  void OnTimer();
  // The series of the graph the current record is drawn in, whichever dimension.
  void AddSeries(TNode* Tree, bool IsNewGraph);
  int SeriesCount() const;
  void CopyFrameStyle(int To, int From);
  // Shows or hides series Index as a frame does: shown only when its first-frame counterpart
  // was active.
  void ShowFrameSeries(int Index, bool Shown);
  void DeleteSeries(int Index);
  void Create3D();
  void Capture3DState(TNodeData& Record, int ViewerWidth, int ViewerHeight);
  std::string GraphFrameText() const;
  static bool HasStoredState(const TNodeData& Data, std::string_view ClassName);
  // Raises unless Kind has a builder for the dimension it is to be drawn in.
  static void CheckBuilder(const TPlotKind& Kind, bool In3D);

  TQuvexKernel& FKernel;
  TQPXYGraph* FGraph = nullptr;
  std::unique_ptr<TPlot2DSetting> FDefaultSetting2D;
  std::unique_ptr<TPlot3DSetting> FDefaultSetting3D;
  const TPlot2DSetting* FSetting2D = nullptr;
  const TPlot3DSetting* FSetting3D = nullptr;
  TSeriesPens FSeriesPens;
  TNodeData* FCurrData = nullptr;
  std::optional<TPreparedPlot> FPlot;
  int FFramePos = 0, FFrameSeriesCount = 0, FFrames = 0;
  std::vector<bool> FActiveArray;
  QTimer FTimer;
  TDrawnIn FShown = TDrawnIn::dnNone;
  std::unique_ptr<TGLScene> FScene;
  TBGLGraph* FGraphFrame = nullptr;  // a child of the scene's root
  std::unique_ptr<TGLView> FRenderer;  // the scene's renderer
  // Series the 3D build in progress took out of the graph; put back when it fails.
  TRetiredSeries FRetired;
  bool FBuilding3D = false;
  // The palette place of the next 2D build's first series: non-zero only while a composite
  // graph builds its members.
  int FPaletteOffset = 0;
};

}  // namespace qv
