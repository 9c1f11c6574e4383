// The graph manager: the one object through which settings records become drawn graphs. It is
// the kernel facade extended with the graph side: validation of a record's ranges with field
// numbers, preparation of the plot expression (plot variables, animation parameter and
// sliders put in place of the user's symbols), building through the builder of the plot kind
// with backup and rollback through the graph's text form, composite graphs, slider updates
// and animation frames played on a timer.
#pragma once

#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QPGraphTypes.h"
#include "qvKernel.h"
#include "qvSettng.h"

class QWidget;

namespace qv {

class TQPXYGraph;

// One entry of the line palette of new series: pen colour, pen style and width.
struct TSeriesPen {
  TColor Color = clBlack;
  TPenStyle Style = psSolid;
  int Width = 1;
};
using TSeriesPens = std::array<TSeriesPen, 8>;

// The pens of new line series from the line scheme of the preferences: the custom lines, the
// eight default colours, or black and grey in five dash styles.
TSeriesPens SeriesPensFrom(const TPlot2DSetting& Setting);

class TGraphManager : public TQuvexKernel {
 public:
  // Owner becomes the parent of the 2D graph control (none for a program without windows).
  explicit TGraphManager(QWidget* Owner = nullptr);
  ~TGraphManager() override;

  // ---- preferences (owned by the caller; defaults until set)
  const TPlot2DSetting& Setting2D() const { return *FSetting2D; }
  void SetSetting2D(const TPlot2DSetting* Setting);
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
  void BuildMuliXYGraph(const std::vector<TNodeData*>& List);
  // The 2D preferences applied to the control (also at creation).
  void Reset2D();

  TQPXYGraph* QPXYGraph() const { return FGraph; }
  TNodeData* CurrData() const { return FCurrData; }
  double Tmin() const { return FTmin; }
  double Tmax() const { return FTmax; }
  double Xmin() const { return FXmin; }
  double Xmax() const { return FXmax; }
  double Ymin() const { return FYmin; }
  double Ymax() const { return FYmax; }
  double Pmin() const { return FPmin; }
  double Pmax() const { return FPmax; }
  double Pstep() const { return FPstep; }

  // ---- animation
  int FramePos() const { return FFramePos; }
  void SetFramePos(int Value);
  int Frames() const { return FFrames; }
  int FrameSeriesCount() const { return FFrameSeriesCount; }
  void ShowNextFrame(bool Reverse);
  void StartAnimation();
  void PouseAnimation();
  void SetTimerInterval(int Interval);
  bool AnimationRunning() const { return FTimer.isActive(); }
  void TerminateAnimation(TNodeData* Data);
  std::function<void(TGraphManager* Sender)> OnFrameChanged;
  // A frame change during playback that failed: the animation was terminated.
  std::function<void(const std::string& Message)> OnAnimationError;

  // The most frame positions an animation may have.
  static constexpr int kMaxFrames = 1000;

 private:
  void Validate();
  void ValidateRange(int MinField, const std::string& MinText, int MaxField,
                     const std::string& MaxText, double& Min, double& Max);
  double FieldValue(int Field, const std::string& Text);
  void PrepareExpression();  // the tree becomes ReplacedTree
  void Build2D();
  void BuildFrames();
  void SetUpFrames();
  void ApplyAxes();
  void OnTimer();

  TQPXYGraph* FGraph = nullptr;
  std::unique_ptr<TPlot2DSetting> FDefaultSetting2D;
  const TPlot2DSetting* FSetting2D = nullptr;
  TSeriesPens FSeriesPens;
  TNodeData* FCurrData = nullptr;
  double FTmin = 0, FTmax = 0, FXmin = 0, FXmax = 0, FYmin = 0, FYmax = 0;
  double FPmin = 0, FPmax = 0, FPstep = 0;
  int FFramePos = 0, FFrameSeriesCount = 0, FFrames = 0;
  std::vector<bool> FActiveArray;
  QTimer FTimer;
};

}  // namespace qv
