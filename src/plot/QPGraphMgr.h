// The graph manager: the one object through which settings records become drawn graphs. It
// uses the application's kernel (shared with the calculation sheet and the 3D side): a record
// is validated and prepared into a prepared plot, then built through the builder of its kind
// from the plot-kind table, with backup and rollback through the graph's text form. It also
// builds composite graphs, applies slider updates and plays animation frames on a timer.
// What happens is told through Qt signals, so a slider panel, a frame counter and a status bar
// can all listen.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

#include "qvBuildContext.h"
#include "qvKernel.h"
#include "qvPreparedPlot.h"
#include "qvSettings.h"

class QWidget;

namespace qv {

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
  // Builds the graph of one settings record into the 2D control; true, or raises
  // EQuvexError (with the field number in Tag for range errors) leaving the graph as it was.
  bool BuildNewGraph(TNodeData* Data);
  // Evaluates Tree and lets the builder of the current record's kind make its series:
  // replacing the old ones (IsNewGraph) or appended (frames, slider updates).
  void AddXYGraphSeries(TNode* Tree, bool IsNewGraph);
  // A composite graph: every record built in turn, all their series in one graph.
  void BuildMultiXYGraph(const std::vector<TNodeData*>& List);
  // Whether Record is drawn by the 2D graph: a 2D kind not marked 3D, or a 2D composite folder.
  static bool IsDrawnIn2D(const TNodeData& Record);
  // Builds what Record shows into the 2D graph: a 2D composite folder from the 2D records among
  // Children (its records in tree order), anything else drawn in 2D by itself. False, with the
  // graph untouched, when there is nothing to draw in 2D (a 3D record, a composite folder
  // without 2D children); build errors raise as BuildNewGraph's do.
  bool BuildRecordGraph(TNodeData& Record, const std::vector<TNodeData*>& Children);
  // Moves slider Index of the current graph to Value: the kernel's slider variable takes the
  // value, freshly sampled series are appended and the series before them are freed.
  void MoveSlider(int Index, double Value);
  // The 2D preferences applied to the control (also at creation).
  void Reset2D();

  TQPXYGraph* QPXYGraph() const { return FGraph; }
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
  TBuildContext Context() const;
  void Build2D();
  void BuildFrames();
  void SetUpFrames();
  void ApplyAxes();
  void OnTimer();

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
};

}  // namespace qv
