// The busy guard: kernel state while alive, nesting, the input it swallows and the stop
// commands it lets through.
#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "qvBusyGuard.h"
#include "qvNodes.h"

using namespace qv;

namespace {

// A window with a line edit, an ordinary button, and a tool button for the stop action.
class BusyGuardTest : public ::testing::Test {
 protected:
  // Each test starts from a known cancel flag, since CancelRequested is static and a value left by
  // an earlier test would carry over. The stop action gets both a Ctrl+Period shortcut and the
  // stop button, and it is registered with the guard before any guard exists. The window is shown
  // and exposed so that clicks sent through its window handle reach the child widgets.
  void SetUp() override {
    TQuvexParser::CancelRequested = false;
    Edit = new QLineEdit(&Window);
    Other = new QToolButton(&Window);
    // Moving the two tool buttons apart keeps them off the line edit and off each other, so a
    // click at one button's centre through the window hits only that button.
    Other->move(0, 40);
    StopButton = new QToolButton(&Window);
    StopButton->move(60, 40);
    Stop = new QAction(QStringLiteral("Stop"), &Window);
    Stop->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Period));
    Window.addAction(Stop);
    StopButton->setDefaultAction(Stop);
    TBusyGuard::SetStopAction(Stop);
    Window.resize(200, 100);
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  }
  // Stop is owned by Window and is destroyed with the fixture, so it must not stay registered as
  // the guard's stop action after the test.
  void TearDown() override {
    TBusyGuard::SetStopAction(nullptr);
    TQuvexParser::CancelRequested = false;
  }

  TQuvexKernel Kernel;
  QWidget Window;
  QLineEdit* Edit = nullptr;
  QToolButton* Other = nullptr;
  QToolButton* StopButton = nullptr;
  QAction* Stop = nullptr;
};

// Inside the guard, a call to the parser's OnProgress hook does not reach the test's hook. Once
// the guard is gone, the same call reaches it again.
TEST_F(BusyGuardTest, MarksTheKernelBusyAndEnablesStopOnlyWhileAlive) {
  bool OldHookCalled = false;
  Kernel.Parser()->OnProgress = [&](const std::string&) { OldHookCalled = true; };
  EXPECT_EQ(TBusyGuard::StopAction(), Stop);  // a window standing in can hand it back
  EXPECT_FALSE(Stop->isEnabled());
  {
    TBusyGuard Guard(Kernel);
    EXPECT_TRUE(Kernel.Busy());
    EXPECT_TRUE(TBusyGuard::Active());
    EXPECT_TRUE(Stop->isEnabled());
    Kernel.Parser()->OnProgress("Plus");
    EXPECT_FALSE(OldHookCalled);
  }
  EXPECT_FALSE(Kernel.Busy());
  EXPECT_FALSE(TBusyGuard::Active());
  EXPECT_FALSE(Stop->isEnabled());
  Kernel.Parser()->OnProgress("Plus");
  EXPECT_TRUE(OldHookCalled);
}

// A leftover cancel request is cleared when the outer guard starts. Ending an inner guard keeps
// the guard active and Stop enabled. A request raised inside an inner guard survives that guard's
// end, and the outer guard's end brings back the value it found.
TEST_F(BusyGuardTest, NestedGuardsRestoreTheOuterStateAndKeepAStop) {
  TQuvexParser::CancelRequested = true;  // left over from an earlier operation
  {
    TBusyGuard Outer(Kernel);
    EXPECT_FALSE(TQuvexParser::CancelRequested) << "an operation starts without a request";
    {
      TBusyGuard Inner(Kernel);
      EXPECT_TRUE(TBusyGuard::Active());
    }
    EXPECT_TRUE(TBusyGuard::Active());
    EXPECT_TRUE(Stop->isEnabled());
    EXPECT_FALSE(TQuvexParser::CancelRequested);
    {
      TBusyGuard Inner(Kernel);
      // Esc on the edit counts as a stop command while any guard lives, even a nested one.
      QTest::keyClick(Edit, Qt::Key_Escape);
    }
    EXPECT_TRUE(TQuvexParser::CancelRequested) << "a stop inside a nested build stops the evaluation too";
  }
  EXPECT_TRUE(TQuvexParser::CancelRequested) << "the state before the outer guard comes back";
  EXPECT_FALSE(Stop->isEnabled());
}

// Counts the events of the kinds a guard swallows that reach it.
class TProbe : public QWidget {
 public:
  using QWidget::QWidget;
  // Each swallowed kind that reached event() is recorded here in arrival order, so an empty list
  // after a send means the guard held it back.
  std::vector<QEvent::Type> Received;

 protected:
  // The listed kinds are recorded and marked as handled by returning true. Every other event goes
  // to QWidget so the probe still behaves as a normal widget.
  bool event(QEvent* E) override {
    switch (E->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::DragEnter:
        Received.push_back(E->type());
        return true;
      default:
        return QWidget::event(E);
    }
  }
};

// The factory builds a fresh event on each call, because each input is sent twice, once with a
// guard and once without. sendEvent does not take ownership, so unique_ptr frees each event.
struct TUserInput {
  const char* Name;
  std::function<std::unique_ptr<QEvent>()> Make;
};

const std::vector<TUserInput>& UserInputs() {
  // QDragEnterEvent keeps a pointer to its mime data, so the data must outlive every event made
  // from the table. Being static, it lives until the program ends.
  static QMimeData Mime;
  static const std::vector<TUserInput> Inputs = {
      {"key press", [] { return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"); }},
      {"key release", [] { return std::make_unique<QKeyEvent>(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a"); }},
      {"mouse press", [] {
         return std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                                              Qt::LeftButton, Qt::NoModifier);
       }},
      {"double click", [] {
         return std::make_unique<QMouseEvent>(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5),
                                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
       }},
      {"wheel", [] {
         return std::make_unique<QWheelEvent>(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                                              Qt::NoModifier, Qt::NoScrollPhase, false);
       }},
      {"context menu", [] { return std::make_unique<QContextMenuEvent>(QContextMenuEvent::Mouse, QPoint(5, 5)); }},
      {"drag enter", [] {
         return std::make_unique<QDragEnterEvent>(QPoint(5, 5), Qt::CopyAction, &Mime, Qt::LeftButton, Qt::NoModifier);
       }},
  };
  return Inputs;
}

// The second send, without a guard, must arrive exactly once. This shows the probe does count that
// kind and that the guard alone held it back. None of the inputs may count as a stop command.
TEST_F(BusyGuardTest, SwallowsUserInputOnlyWhileAlive) {
  TProbe Probe(&Window);
  // Accepting drops lets the drag-enter event be delivered to the probe itself instead of being
  // passed on to its parent.
  Probe.setAcceptDrops(true);
  for (const TUserInput& In : UserInputs()) {
    Probe.Received.clear();
    {
      TBusyGuard Guard(Kernel);
      auto E = In.Make();
      QCoreApplication::sendEvent(&Probe, E.get());
    }
    EXPECT_TRUE(Probe.Received.empty()) << In.Name << " got through";
    auto E = In.Make();
    QCoreApplication::sendEvent(&Probe, E.get());
    EXPECT_EQ(Probe.Received.size(), 1u) << In.Name << " is not delivered without a guard";
  }
  EXPECT_FALSE(TQuvexParser::CancelRequested);
}

TEST_F(BusyGuardTest, TypingClickingShortcutsAndClosingDoNothing) {
  bool OtherClicked = false, OtherShortcut = false;
  QObject::connect(Other, &QToolButton::clicked, [&] { OtherClicked = true; });
  QAction Save(QStringLiteral("Save"), &Window);
  Save.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  Window.addAction(&Save);
  QObject::connect(&Save, &QAction::triggered, [&] { OtherShortcut = true; });
  {
    TBusyGuard Guard(Kernel);
    QTest::keyClicks(Edit, QStringLiteral("abc"));
    QTest::mouseClick(Other, Qt::LeftButton);
    // This click enters at the window, as the window system delivers it, and is routed to the
    // button under the pointer. It must be held back as well.
    QTest::mouseClick(Window.windowHandle(), Qt::LeftButton, {}, Other->geometry().center());
    QTest::keyClick(Edit, Qt::Key_S, Qt::ControlModifier);
    // close() returns false when the close is refused, and the window stays shown.
    EXPECT_FALSE(Window.close());
    EXPECT_TRUE(Window.isVisible());
  }
  EXPECT_EQ(Edit->text(), QString());
  EXPECT_FALSE(OtherClicked);
  EXPECT_FALSE(OtherShortcut);
  EXPECT_FALSE(TQuvexParser::CancelRequested);
  QTest::keyClicks(Edit, QStringLiteral("abc"));
  EXPECT_EQ(Edit->text(), QStringLiteral("abc")) << "input flows again once the guard is gone";
}

// Each way of giving the stop command, with a guard alive.
TEST_F(BusyGuardTest, StopCommandsCancel) {
  struct TCase {
    const char* Name;
    std::function<void()> Give;
  } Cases[] = {
      {"Esc key", [this] { QTest::keyClick(Edit, Qt::Key_Escape); }},
      {"stop shortcut", [this] { QTest::keyClick(Edit, Qt::Key_Period, Qt::ControlModifier); }},
      {"stop button", [this] { QTest::mouseClick(StopButton, Qt::LeftButton); }},
      // As the window system delivers a click: to the window first, which hands it on to the
      // widget under the pointer.
      {"stop button through its window",
       [this] { QTest::mouseClick(Window.windowHandle(), Qt::LeftButton, {}, StopButton->geometry().center()); }},
  };
  for (const TCase& C : Cases) {
    // Resetting the flag per case stops a request from an earlier case from making this case pass.
    TQuvexParser::CancelRequested = false;
    {
      TBusyGuard Guard(Kernel);
      C.Give();
      EXPECT_TRUE(TQuvexParser::CancelRequested) << C.Name;
    }
    EXPECT_FALSE(TQuvexParser::CancelRequested) << C.Name << ": the request ends with the operation";
  }
}

// A dialog's own stop command stands beside the window's while it is added: both are enabled
// while a guard lives, either stops, and the dialog's goes when it is removed.
TEST_F(BusyGuardTest, ADialogsStopCommandStandsBesideTheWindows) {
  // The dialog is a separate top-level window with its own stop command and button.
  QWidget Dialog;
  auto* DialogButton = new QToolButton(&Dialog);
  QAction DialogStop(QStringLiteral("中止"), &Dialog);
  DialogButton->setDefaultAction(&DialogStop);
  Dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
  TBusyGuard::AddStopAction(&DialogStop);
  const std::pair<const char*, QWidget*> Buttons[] = {{"the dialog's", DialogButton}, {"the window's", StopButton}};
  for (const auto& [Name, Button] : Buttons) {
    TQuvexParser::CancelRequested = false;
    // The guard lives for the whole loop body, so each button is clicked while a guard is alive,
    // with a freshly reset flag.
    TBusyGuard Guard(Kernel);
    EXPECT_TRUE(Stop->isEnabled()) << Name;
    EXPECT_TRUE(DialogStop.isEnabled()) << Name;
    // Each button's parent is its own window, so geometry().center() is already in that window's
    // coordinates.
    QTest::mouseClick(Button->window()->windowHandle(), Qt::LeftButton, {}, Button->geometry().center());
    EXPECT_TRUE(TQuvexParser::CancelRequested) << Name;
  }
  TBusyGuard::RemoveStopAction(&DialogStop);
  EXPECT_EQ(TBusyGuard::StopAction(), Stop);
  // This guard lives to the end of the test. The click goes to the removed command's button.
  TBusyGuard Guard(Kernel);
  QTest::mouseClick(DialogButton, Qt::LeftButton);
  EXPECT_FALSE(TQuvexParser::CancelRequested) << "a removed command stops nothing";
}

// The progress hook lets the event loop run, so timers fire during a long evaluation; the Esc
// a timer sends ends it with the kernel's cancellation error.
TEST_F(BusyGuardTest, EscDuringALongEvaluationCancelsIt) {
  // The Esc fires only if something runs the event loop during the evaluation, which here is the
  // progress hook.
  QTimer::singleShot(100, Edit, [this] { QTest::keyClick(Edit, Qt::Key_Escape); });
  std::string Message;
  try {
    TBusyGuard Guard(Kernel);
    // A 256 by 256 table, each cell running a 10000-step loop, runs long enough for the 100 ms
    // timer to fire before it ends.
    Kernel.OutputForm("Table[i = 0; While[i < 10000, i = i + 1], {j, 256}, {k, 256}]");
  } catch (const EQuvexError& E) {
    Message = E.what();
  }
  EXPECT_EQ(Message, "キャンセルされました");
  // After a cancelled evaluation, the kernel still evaluates normally, so the cancellation leaves
  // nothing behind that stops the next call.
  EXPECT_EQ(Kernel.OutputForm("1 + 1"), "2");
}

}  // namespace
