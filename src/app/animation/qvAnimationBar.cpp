/*
 * Drives the graph manager's animation of one record from a toolbar with play/pause, step buttons,
 * a track slider, a frame label and a rate spin box. Commands go out to the manager
 * (StartAnimation, PauseAnimation, SetFramePos, ShowNextFrame, SetTimerInterval), and its
 * FrameChanged signal comes back to move the slider with the slider's signals blocked. SetReady
 * resets the bar to paused at frame 0, and it runs on construction, on each SetRecord, on Stop and
 * on AnimationError. Play, StepBack and slider moves emit GraphPageWanted before acting, so the
 * graph is shown while it changes.
 */
#include "qvAnimationBar.h"

#include <QAction>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>

#include "QPGraphMgr.h"
#include "qvBusyGuard.h"
#include "qvLimits.h"
#include "qvWaitCursor.h"

namespace qv {

namespace {

// Button text, tooltip and status tip all use these two captions, and SetPlaying swaps between
// them.
const QString kPlayCaption = QStringLiteral("動かす");
const QString kPauseCaption = QStringLiteral("一時停止");

// Milliseconds between frames at Rate frames per second; halves round to even (16 Hz: 62 ms).
int IntervalOfRate(int Rate) { return static_cast<int>(std::lrint(1000.0 / Rate)); }

}  // namespace

// The interval is derived from the default rate here because the spin box's setValue below runs
// before valueChanged is connected, so OnRateChanged never supplies it at start-up.
TAnimationBar::TAnimationBar(TGraphManager& Manager, QWidget* Parent)
    : QToolBar(Parent), FManager(Manager), FAnimationInterval(IntervalOfRate(limits::kDefaultFrameRate)) {
  setObjectName(QStringLiteral("AnimationBar"));
  FPlayPause = NewAction("VcrPlayPouseAction", kPlayCaption, kPlayCaption, QStyle::SP_MediaPlay);
  FForward = NewAction("VcrFowrdAction", QStringLiteral("ひとコマ進む(&F)"), QStringLiteral("ひとコマ進む("),
                       QStyle::SP_MediaSeekForward);
  FRewind = NewAction("VcrRewndAction", QStringLiteral("ひとコマ戻る(&R)"), QStringLiteral("ひとコマ戻る"),
                      QStyle::SP_MediaSeekBackward);

  FTrack = new QSlider(Qt::Horizontal, this);
  FTrack->setObjectName(QStringLiteral("FrameTrackBar"));
  FTrack->setRange(0, 0);
  FTrack->setPageStep(1);
  FTrack->setMinimumWidth(160);
  FFrameLabel = new QLabel(this);
  FFrameLabel->setObjectName(QStringLiteral("FrameLabel"));
  // Width for "0000/0000" leaves room for four-digit frame counts, so the toolbar does not reflow
  // as the label changes.
  FFrameLabel->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000/0000")));
  FFrameLabel->setAlignment(Qt::AlignCenter);
  FRate = new QSpinBox(this);
  FRate->setObjectName(QStringLiteral("FrameRateEdit"));
  FRate->setRange(limits::kMinFrameRate, limits::kMaxFrameRate);
  FRate->setValue(limits::kDefaultFrameRate);
  FRate->setToolTip(QStringLiteral("アニメーションの速さ"));

  addAction(FPlayPause);
  widgetForAction(FPlayPause)->setObjectName(QStringLiteral("PlayPouseButton"));
  addWidget(FTrack);
  addWidget(FFrameLabel);
  addAction(FRewind);
  widgetForAction(FRewind)->setObjectName(QStringLiteral("RewndButton"));
  addAction(FForward);
  widgetForAction(FForward)->setObjectName(QStringLiteral("FowrdButton"));
  addWidget(FRate);
  addWidget(new QLabel(QStringLiteral(" Hz"), this));

  // One action both plays and pauses, and FPlaying decides which.
  connect(FPlayPause, &QAction::triggered, this, [this] { FPlaying ? Pause() : Play(); });
  connect(FForward, &QAction::triggered, this, &TAnimationBar::StepForward);
  connect(FRewind, &QAction::triggered, this, &TAnimationBar::StepBack);
  connect(FTrack, &QSlider::valueChanged, this, &TAnimationBar::OnTrackMoved);
  connect(FRate, &QSpinBox::valueChanged, this, &TAnimationBar::OnRateChanged);
  connect(&FManager, &TGraphManager::FrameChanged, this, &TAnimationBar::OnFrameChanged);
  // The manager has already removed the frames of an animation that failed during playback.
  connect(&FManager, &TGraphManager::AnimationError, this, [this] { SetReady(false); });
  // The bar starts fully disabled until a record with frames is set.
  SetReady(false);
}

QAction* TAnimationBar::NewAction(const char* Name, const QString& Caption, const QString& Hint,
                                  QStyle::StandardPixmap Picture) {
  auto* Action = new QAction(style()->standardIcon(Picture), Caption, this);
  Action->setObjectName(QString::fromLatin1(Name));
  Action->setToolTip(Hint);
  Action->setStatusTip(Hint);
  return Action;
}

// ---- the record shown --------------------------------------------------------------------------

void TAnimationBar::SetRecord(TNodeData* Record) {
  FRecord = Record;
  SetReady(false);
  if (!Record || !Record->Options.Animation()) return;
  // A record whose Tag is 1 is built first, under a wait cursor and busy guard. The bar becomes
  // ready only if the manager then holds this same record, its Tag is -1 and it has at least one
  // frame.
  if (Record->Options.Tag() == 1) {
    TWaitCursor Wait;
    TBusyGuard Guard(FManager.Kernel());
    FManager.BuildNewGraph(Record);
  }
  SetReady(FManager.CurrData() == Record && Record->Options.Tag() == -1 && FManager.Frames() > 0);
}

void TAnimationBar::Stop() {
  if (FRecord && FRecord->Options.Animation()) FManager.TerminateAnimation(FRecord);
  SetReady(false);
}

// Ready: paused at frame 0 with the track bar over every frame. Not ready: everything disabled.
void TAnimationBar::SetReady(bool Ready) {
  // The manager is paused first, so the frame reset below does not race a running timer.
  SetPlaying(false);
  setEnabled(Ready);
  FPlayPause->setEnabled(Ready);
  FForward->setEnabled(Ready);
  FRewind->setEnabled(Ready);
  // The blocker keeps setRange and setValue from reaching OnTrackMoved, which would emit
  // GraphPageWanted and move the manager. With 12 frames the range is 0..11, and when not ready it
  // is 0..0.
  const QSignalBlocker Quiet(FTrack);
  FTrack->setRange(0, Ready ? FManager.Frames() - 1 : 0);
  if (Ready) {
    FManager.SetTimerInterval(FAnimationInterval);
    FManager.SetFramePos(0);
  }
  FTrack->setValue(0);
  ShowFrameNumber(0);
}

// ---- playback ----------------------------------------------------------------------------------

void TAnimationBar::Play() {
  // Play is ignored while disabled or already playing.
  if (!FPlayPause->isEnabled() || FPlaying) return;
  emit GraphPageWanted();
  SetPlaying(true);
}

void TAnimationBar::Pause() {
  if (FPlaying) SetPlaying(false);
}

void TAnimationBar::GraphPageLeft() { Pause(); }

void TAnimationBar::SetPlaying(bool Playing) {
  const QString& Caption = Playing ? kPauseCaption : kPlayCaption;
  FPlayPause->setIcon(style()->standardIcon(Playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
  FPlayPause->setText(Caption);
  FPlayPause->setToolTip(Caption);
  FPlayPause->setStatusTip(Caption);
  // The manager is told on every call, even when Playing equals FPlaying. Only PlayingChanged is
  // suppressed when nothing changed.
  if (Playing)
    FManager.StartAnimation();
  else
    FManager.PauseAnimation();
  // Stepping belongs to a paused animation.
  FForward->setEnabled(FPlayPause->isEnabled() && !Playing);
  FRewind->setEnabled(FPlayPause->isEnabled() && !Playing);
  if (Playing == FPlaying) return;
  FPlaying = Playing;
  emit PlayingChanged(Playing);
}

// Steps are dropped while any busy guard is active or the kernel is evaluating.
bool TAnimationBar::Idle() const { return !TBusyGuard::Active() && !FManager.Kernel().Busy(); }

void TAnimationBar::StepForward() {
  // Unlike StepBack, this emits no GraphPageWanted.
  if (Idle()) FManager.ShowNextFrame(false);
}

void TAnimationBar::StepBack() {
  if (!Idle()) return;
  emit GraphPageWanted();
  FManager.ShowNextFrame(true);
}

// Only the user moves the track bar: following the manager happens with its signals blocked.
void TAnimationBar::OnTrackMoved(int Position) {
  emit GraphPageWanted();
  // While playing or busy, the requested position is not applied, and the slider snaps back to the
  // manager's actual frame.
  if (!FPlaying && Idle()) FManager.SetFramePos(Position);
  if (FManager.FramePos() != Position) OnFrameChanged(FManager.FramePos());
}

void TAnimationBar::OnFrameChanged(int FramePos) {
  const QSignalBlocker Quiet(FTrack);
  FTrack->setValue(FramePos);
  ShowFrameNumber(FramePos);
}

void TAnimationBar::ShowFrameNumber(int FramePos) {
  // The label is one-based, so frame 0 of 12 reads "1/12". It is empty while the bar is disabled.
  FFrameLabel->setText(FPlayPause->isEnabled() ? QStringLiteral("%1/%2").arg(FramePos + 1).arg(FManager.Frames()) : QString());
}

// ---- speed -------------------------------------------------------------------------------------

int TAnimationBar::FrameRate() const { return FRate->value(); }

void TAnimationBar::SetFrameRate(int Rate) { FRate->setValue(Rate); }

void TAnimationBar::OnRateChanged(int Rate) {
  // The new rate takes effect at once, even during playback. For example, 30 Hz gives lrint(33.33)
  // = 33 ms.
  FAnimationInterval = IntervalOfRate(Rate);
  FManager.SetTimerInterval(FAnimationInterval);
}

}  // namespace qv
