// The playback bar over a real animation: when it is ready, play and pause with their captions,
// stepping, the track bar, the speed, and nothing moving while the kernel is busy.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

#include "AnimationFixture.h"
#include "qvBusyGuard.h"
#include "qvLimits.h"

namespace qv::test {
namespace {

// Runs the event loop for Milliseconds, so that timers fire.
void RunEvents(int Milliseconds) {
  // Polls the event loop in slices of at most 5 ms until Milliseconds have passed, so a busy wait
  // still lets queued timer events run.
  QElapsedTimer Clock;
  Clock.start();
  while (Clock.elapsed() < Milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

class AnimationBarTest : public AnimationTest {
 protected:
  // The bar counts as ready only when it and all three of its actions are enabled; any one
  // disabled makes it false.
  bool Ready() {
    return Bar.isEnabled() && Bar.PlayPauseAction()->isEnabled() && Bar.ForwardAction()->isEnabled() &&
           Bar.RewindAction()->isEnabled();
  }
  QString FrameText() { return Bar.findChild<QLabel*>(QStringLiteral("FrameLabel"))->text(); }
  QSpinBox& RateEdit() { return *Bar.findChild<QSpinBox*>(QStringLiteral("FrameRateEdit")); }
};

TEST_F(AnimationBarTest, ControlsCarryTheirNamesAndTexts) {
  // Each action is checked against its object name, caption and tooltip as they stand, and must
  // carry an icon.
  struct TCase { QAction* Action; const char* Name; const char* Caption; const char* Hint; };
  const TCase Cases[] = {
      {Bar.PlayPauseAction(), "VcrPlayPouseAction", "動かす", "動かす"},
      {Bar.ForwardAction(), "VcrFowrdAction", "ひとコマ進む(&F)", "ひとコマ進む("},
      {Bar.RewindAction(), "VcrRewndAction", "ひとコマ戻る(&R)", "ひとコマ戻る"},
  };
  for (const TCase& C : Cases) {
    EXPECT_EQ(C.Action->objectName(), C.Name);
    EXPECT_EQ(C.Action->text(), QString::fromUtf8(C.Caption));
    EXPECT_EQ(C.Action->toolTip(), QString::fromUtf8(C.Hint));
    EXPECT_FALSE(C.Action->icon().isNull()) << C.Name;
  }
  for (const char* Button : {"PlayPouseButton", "RewndButton", "FowrdButton"})
    EXPECT_NE(Bar.findChild<QToolButton*>(QString::fromLatin1(Button)), nullptr) << Button;
  EXPECT_EQ(RateEdit().toolTip(), QStringLiteral("アニメーションの速さ"));
}

TEST_F(AnimationBarTest, ReadyOnlyForAnAnimationTheManagerHasBuilt) {
  EXPECT_FALSE(Ready());  // nothing attached yet
  TNodeData Still;
  Still.InputText = "x^2";
  Still.Options.SetPlotPoints(30);
  TNodeData NotBuilt = AnimatedRecord();
  // Neither a null record nor a still graph built by the manager makes the bar ready.
  const std::pair<const char*, TNodeData*> Unready[] = {{"no record", nullptr}, {"not animated", &Still}};
  for (const auto& [Name, D] : Unready) {
    if (D) M.BuildNewGraph(D);
    Bar.SetRecord(D);
    EXPECT_FALSE(Ready()) << Name;
  }
  // NotBuilt is animated but was never passed to BuildNewGraph, so the manager still shows Still
  // and the bar stays unready.
  Bar.SetRecord(&NotBuilt);  // the manager shows another graph
  EXPECT_FALSE(Ready());

  Show(Record);
  EXPECT_TRUE(Ready());
  EXPECT_FALSE(Bar.IsPlaying());
  EXPECT_EQ(PlayCaption(), QStringLiteral("動かす"));
  // With kFrames = 4 the track runs 0..3 and the label shows the frame counted from 1 over the
  // count, so frame 0 reads 1/4.
  EXPECT_EQ(Track().maximum(), kFrames - 1);
  EXPECT_EQ(Track().value(), 0);
  EXPECT_EQ(FrameText(), QStringLiteral("1/4"));
}

TEST_F(AnimationBarTest, PlayAndPauseSwitchCaptionTimerAndStepping) {
  Show(Record);
  QSignalSpy Playing(&Bar, &TAnimationBar::PlayingChanged);
  QSignalSpy PageWanted(&Bar, &TAnimationBar::GraphPageWanted);
  struct TState { bool Playing; const char* Caption; };
  const TState Steps[] = {{true, "一時停止"}, {false, "動かす"}, {true, "一時停止"}, {false, "動かす"}};
  for (const TState& S : Steps) {
    Bar.PlayPauseAction()->trigger();
    EXPECT_EQ(Bar.IsPlaying(), S.Playing);
    EXPECT_EQ(M.AnimationRunning(), S.Playing);
    EXPECT_EQ(PlayCaption(), QString::fromUtf8(S.Caption));
    EXPECT_EQ(Bar.PlayPauseAction()->toolTip(), QString::fromUtf8(S.Caption));
    EXPECT_EQ(Bar.ForwardAction()->isEnabled(), !S.Playing);
    EXPECT_EQ(Bar.RewindAction()->isEnabled(), !S.Playing);
  }
  // Four triggers alternate play and pause, so each emits PlayingChanged once and the first
  // carries true.
  ASSERT_EQ(Playing.count(), 4);
  EXPECT_TRUE(Playing[0][0].toBool());
  EXPECT_FALSE(Playing[1][0].toBool());
  EXPECT_EQ(PageWanted.count(), 2);  // each start shows the graph page

  // Play and Pause called twice change nothing the second time.
  Bar.Play();
  Bar.Play();
  Bar.Pause();
  Bar.Pause();
  // Four signals so far plus two: only the first Play and the first Pause of each pair change
  // state and emit.
  EXPECT_EQ(Playing.count(), 6);
}

TEST_F(AnimationBarTest, LeavingTheGraphPagePauses) {
  Show(Record);
  Bar.Play();
  Bar.GraphPageLeft();
  EXPECT_FALSE(Bar.IsPlaying());
  EXPECT_FALSE(M.AnimationRunning());
  EXPECT_EQ(PlayCaption(), QStringLiteral("動かす"));
  EXPECT_TRUE(Bar.ForwardAction()->isEnabled());
  EXPECT_TRUE(Bar.RewindAction()->isEnabled());
}

TEST_F(AnimationBarTest, StepsWrapAroundAndTheTrackBarFollows) {
  Show(Record);
  QSignalSpy PageWanted(&Bar, &TAnimationBar::GraphPageWanted);
  struct TStep { QAction* Action; int Frame; const char* Text; };
  // From frame 0: forward to 1 and 2, back to 1 and 0, back again wraps to 3 (kFrames - 1), and
  // forward from 3 wraps to 0; the label is the frame plus 1 over 4.
  const TStep Steps[] = {
      {Bar.ForwardAction(), 1, "2/4"}, {Bar.ForwardAction(), 2, "3/4"}, {Bar.RewindAction(), 1, "2/4"},
      {Bar.RewindAction(), 0, "1/4"},  {Bar.RewindAction(), 3, "4/4"},  {Bar.ForwardAction(), 0, "1/4"},
  };
  for (const TStep& S : Steps) {
    S.Action->trigger();
    EXPECT_EQ(M.FramePos(), S.Frame);
    EXPECT_EQ(Track().value(), S.Frame);
    EXPECT_EQ(FrameText(), QString::fromUtf8(S.Text));
  }
  EXPECT_EQ(PageWanted.count(), 3);  // stepping back shows the graph page, forward does not

  M.SetFramePos(2);  // any frame change, the timer's included
  EXPECT_EQ(Track().value(), 2);
  EXPECT_EQ(FrameText(), QStringLiteral("3/4"));
}

TEST_F(AnimationBarTest, TheTrackBarMovesTheFrameOnlyWhilePaused) {
  Show(Record);
  Track().setValue(3);
  EXPECT_EQ(M.FramePos(), 3);
  EXPECT_EQ(FrameText(), QStringLiteral("4/4"));

  // At the lowest rate the interval is a full second, so no timer tick can change the frame before
  // the track is checked.
  Bar.SetFrameRate(limits::kMinFrameRate);  // no tick during the test
  Bar.Play();
  Track().setValue(1);
  // While playing, the track move is refused and the track returns to the shown frame 3.
  EXPECT_EQ(M.FramePos(), 3);
  EXPECT_EQ(Track().value(), 3);  // back to the frame shown
}

TEST_F(AnimationBarTest, NothingMovesWhileTheKernelIsBusy) {
  Show(Record);
  QSignalSpy Changes(&M, &TGraphManager::FrameChanged);
  {
    // With the busy guard held, forward, rewind and the track all leave frame 0.
    TBusyGuard Busy(K);
    Bar.ForwardAction()->trigger();
    Bar.RewindAction()->trigger();
    Track().setValue(2);
    EXPECT_EQ(M.FramePos(), 0);
    EXPECT_EQ(Track().value(), 0);
  }
  Bar.SetFrameRate(limits::kMaxFrameRate);
  Bar.Play();
  {
    // The kernel is marked busy for eight timer intervals; a tick in that time must not advance
    // the frame.
    TQuvexKernel::TBusyScope Building(K);
    RunEvents(8 * Bar.AnimationInterval());
    EXPECT_EQ(Changes.count(), 0) << "timer ticks while the kernel is busy";
  }
  QElapsedTimer Clock;
  Clock.start();
  while (Changes.count() < 2 && Clock.elapsed() < 5000) RunEvents(Bar.AnimationInterval());
  EXPECT_GE(Changes.count(), 2);
  EXPECT_EQ(Track().value(), M.FramePos());
}

TEST_F(AnimationBarTest, TheRateSetsTheInterval) {
  Show(Record);
  EXPECT_EQ(Bar.FrameRate(), limits::kDefaultFrameRate);
  EXPECT_EQ(Bar.AnimationInterval(), 100);
  struct TCase { int Rate, Shown, Interval; };
  // The interval is 1000 / rate ms, rounded: rate 3 gives 333 and 25 gives 40; rates outside 1..25
  // are clamped first, so 0 and -5 act as 1 and 26 as 25.
  const TCase Cases[] = {
      {3, 3, 333},  {16, 16, 62},  // 62.5 rounds to even
      {25, 25, 40}, {1, 1, 1000},  {0, 1, 1000},   // the box refuses what lies outside 1..25
      {26, 25, 40}, {10, 10, 100}, {-5, 1, 1000},
  };
  for (const TCase& C : Cases) {
    Bar.SetFrameRate(C.Rate);
    EXPECT_EQ(Bar.FrameRate(), C.Shown) << C.Rate;
    EXPECT_EQ(Bar.AnimationInterval(), C.Interval) << C.Rate;
  }
  EXPECT_EQ(RateEdit().minimum(), limits::kMinFrameRate);
  EXPECT_EQ(RateEdit().maximum(), limits::kMaxFrameRate);
}

TEST_F(AnimationBarTest, StopRemovesTheFramesAndShowingRebuildsThem) {
  Show(Record);
  Bar.ForwardAction()->trigger();
  Bar.Play();
  Bar.Stop();
  EXPECT_FALSE(Bar.isEnabled());
  EXPECT_FALSE(Bar.IsPlaying());
  EXPECT_FALSE(M.AnimationRunning());
  // Stop leaves the record with tag 1 and the graph with a single series, the frames gone.
  EXPECT_EQ(Record.Options.Tag(), 1);
  EXPECT_EQ(Graph().SeriesCount(), 1);

  // Attaching the same record again rebuilds its kFrames frames, sets the tag to -1 and starts at
  // frame 0, paused.
  Bar.SetRecord(&Record);
  EXPECT_EQ(Record.Options.Tag(), -1);
  EXPECT_EQ(M.Frames(), kFrames);
  EXPECT_TRUE(Bar.isEnabled());
  EXPECT_EQ(Track().value(), 0);
  EXPECT_EQ(PlayCaption(), QStringLiteral("動かす"));
}

// Frames by step: a step of 0 or NaN is refused before any frame is made, and the bar stays
// disabled instead of waiting for frames that never end.
TEST_F(AnimationBarTest, ABadStepIsAnErrorNotAnEndlessAnimation) {
  Show(Record);
  Bar.Stop();
  // Each step fails the step check in frames-by-step mode: 0 and -1 are not positive, and
  // Exp[1000] overflows, so the difference is NaN.
  for (const char* Step : {"0", "-1", "Exp[1000] - Exp[1000]"}) {
    Record.Options.SetMovieFrames(0);
    Record.Options.SetParamStepText(Step);
    // The tag goes back to 1, as Stop left it, before each attempt.
    Record.Options.SetTag(1);
    EXPECT_THROW(Bar.SetRecord(&Record), EQuvexError) << Step;
    EXPECT_FALSE(Bar.isEnabled()) << Step;
    EXPECT_FALSE(Bar.PlayPauseAction()->isEnabled()) << Step;
  }
}

}  // namespace
}  // namespace qv::test
