// The playback controls of an animated graph: the play/pause, one-frame-forward and
// one-frame-back actions (for the window's menu and this bar), the frame track bar with the
// frame shown, and the speed in frames per second. The bar drives the graph manager's frame
// timer and follows the frames it shows.
//
// States: disabled (no animation ready) -> ready (paused at frame 0) -> playing <-> paused ->
// disabled again when the animation is stopped. Nothing moves a frame while the kernel is busy
// (a build, an evaluation or a GIF render in progress).
#pragma once

#include <QStyle>
#include <QToolBar>

class QAction;
class QLabel;
class QSlider;
class QSpinBox;

namespace qv {

class TGraphManager;
class TNodeData;

class TAnimationBar : public QToolBar {
  Q_OBJECT

 public:
  TAnimationBar(TGraphManager& Manager, QWidget* Parent);

  // ---- the record shown
  // Attaches the current record. An animated record the manager has built becomes ready; one
  // whose frames were removed is rebuilt first (under the busy guard; a failing build raises
  // EQuvexError and leaves the bar disabled). Anything else, or null, disables the bar.
  void SetRecord(TNodeData* Record);
  // Before every graph command, on deleting and saving: an animated record gets its frames
  // removed (the manager keeps one graph and its text form) and the bar is disabled.
  void Stop();

  // ---- playback
  void Play();
  void Pause();
  bool IsPlaying() const { return FPlaying; }
  // The graph page was left: playing acts as a pause.
  void GraphPageLeft();

  // ---- speed
  int FrameRate() const;
  // Rate in frames per second, limited to what the rate box offers.
  void SetFrameRate(int Rate);
  // Milliseconds between frames: 1000 / rate, rounded to the nearest, halves to even.
  int AnimationInterval() const { return FAnimationInterval; }

  QAction* PlayPauseAction() const { return FPlayPause; }
  QAction* ForwardAction() const { return FForward; }
  QAction* RewindAction() const { return FRewind; }

 signals:
  void PlayingChanged(bool Playing);
  // Playing, stepping back and moving the track bar show the graph page first.
  void GraphPageWanted();

 private:
  QAction* NewAction(const char* Name, const QString& Caption, const QString& Hint, QStyle::StandardPixmap Picture);
  void SetPlaying(bool Playing);
  void SetReady(bool Ready);
  bool Idle() const;
  void StepForward();
  void StepBack();
  void OnTrackMoved(int Position);
  void OnFrameChanged(int FramePos);
  void OnRateChanged(int Rate);
  void ShowFrameNumber(int FramePos);

  TGraphManager& FManager;
  TNodeData* FRecord = nullptr;
  bool FPlaying = false;
  int FAnimationInterval;
  QAction* FPlayPause;
  QAction* FForward;
  QAction* FRewind;
  QSlider* FTrack;
  QLabel* FFrameLabel;
  QSpinBox* FRate;
};

}  // namespace qv
