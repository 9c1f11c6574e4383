#include "qvBusyGuard.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qv {

namespace {

// While an operation runs the event loop is pumped at most this often: often enough for the
// window to repaint and to notice Esc, rarely enough to cost the evaluation next to nothing.
constexpr std::chrono::milliseconds kPumpInterval{50};

int GDepth = 0;  // guards alive; the outermost one installs the input blocker
std::chrono::steady_clock::time_point GLastPump;

// A stop command and its connection to RequestStop.
struct TStopCommand {
  QPointer<QAction> Action;
  QMetaObject::Connection Connection;
};
TStopCommand GWindowStop;
std::vector<TStopCommand> GDialogStops;  // in the order they were added

template <class F>
void ForEachStopAction(F&& Do) {
  if (GWindowStop.Action) Do(GWindowStop.Action.data());
  for (const TStopCommand& Stop : GDialogStops)
    if (Stop.Action) Do(Stop.Action.data());
}

bool IsStopAction(QObject* Object) {
  bool Found = false;
  ForEachStopAction([&](QAction* Action) { Found = Found || Action == Object; });
  return Found;
}

bool IsStopButton(QObject* Object) {
  auto* Button = qobject_cast<QAbstractButton*>(Object);
  if (!Button || !Button->isEnabled()) return false;
  bool Found = false;
  ForEachStopAction([&](QAction* Action) { Found = Found || Action->associatedObjects().contains(Button); });
  return Found;
}

TStopCommand Connected(QAction* Action) {
  return {Action, QObject::connect(Action, &QAction::triggered, [] { TBusyGuard::RequestStop(); })};
}

// A click reaches the window before the widget under the pointer, and the window hands it on:
// the window lets through a press over a stop button (the button's own event is checked once
// more), and every release, which goes on only to a widget that had its press.
bool LetsMouseThrough(QObject* Receiver, QEvent* Event) {
  if (IsStopButton(Receiver)) return true;
  auto* Window = qobject_cast<QWindow*>(Receiver);
  if (!Window) return false;
  if (Event->type() == QEvent::MouseButtonRelease) return true;
  const QPoint At = static_cast<QMouseEvent*>(Event)->position().toPoint();
  for (QWidget* Top : QApplication::topLevelWidgets())
    if (Top->windowHandle() == Window) return IsStopButton(Top->childAt(At));
  return false;
}

// The toolkit gives a window behind a modal dialog no clicks at all, so the window's stop
// button under a dialog that runs an operation (the graph data form, the GIF form) would be
// dead: a left press on it is seen here, among the window system's own events (X11's), and
// passed on untouched.
class TBlockedStopClicks : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& Type, void* Message, qintptr*) override {
    if (Type == "xcb_generic_event_t" && IsLeftPress(static_cast<const std::uint8_t*>(Message)) &&
        IsStopButton(QApplication::widgetAt(QCursor::pos())))
      TBusyGuard::RequestStop();
    return false;
  }

 private:
  // A core ButtonPress (code 4, the button in the next byte), or the X input extension's
  // ButtonPress (its event type 4 at byte 8, the button a 32-bit number at byte 16) inside a
  // generic event (code 35), which is how the toolkit asks the server for pointer events. The
  // top bit of the code marks an event sent by a client.
  static bool IsLeftPress(const std::uint8_t* Event) {
    constexpr std::uint8_t kButtonPress = 4, kGenericEvent = 35;
    constexpr std::uint16_t kInputButtonPress = 4;
    constexpr std::uint32_t kLeftButton = 1;
    const std::uint8_t Code = Event[0] & 0x7f;
    if (Code == kButtonPress) return Event[1] == kLeftButton;
    if (Code != kGenericEvent) return false;
    std::uint16_t Kind = 0;
    std::uint32_t Button = 0;
    std::memcpy(&Kind, Event + 8, sizeof Kind);
    std::memcpy(&Button, Event + 16, sizeof Button);
    return Kind == kInputButtonPress && Button == kLeftButton;
  }
};

// Swallows the user's input for the whole application while an operation runs; lets through
// only what stops it.
class TInputBlocker : public QObject {
 protected:
  bool eventFilter(QObject* Receiver, QEvent* Event) override {
    switch (Event->type()) {
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape) TBusyGuard::RequestStop();
        return true;
      case QEvent::Shortcut:
        // An action's shortcut arrives at the action itself; Esc stops even when some other
        // action claims it as its shortcut.
        if (static_cast<QShortcutEvent*>(Event)->key() == QKeySequence(Qt::Key_Escape))
          TBusyGuard::RequestStop();
        return !IsStopAction(Receiver);
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        return !LetsMouseThrough(Receiver, Event);
      case QEvent::Close:
        Event->ignore();  // a close event counts as accepted unless ignored
        return true;
      case QEvent::KeyRelease:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
      case QEvent::InputMethod:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TabletPress:
      case QEvent::TabletRelease:
        return true;
      default:
        return false;
    }
  }
};

TInputBlocker& Blocker() {
  static TInputBlocker Instance;
  return Instance;
}

TBlockedStopClicks& BlockedStopClicks() {
  static TBlockedStopClicks Instance;
  return Instance;
}

void EnableStopActions(bool On) {
  ForEachStopAction([On](QAction* Action) { Action->setEnabled(On); });
}

void Pump() {
  const auto Now = std::chrono::steady_clock::now();
  if (Now - GLastPump < kPumpInterval) return;
  GLastPump = Now;
  QCoreApplication::processEvents();
}

}  // namespace

TBusyGuard::TBusyGuard(TQuvexKernel& Kernel)
    : FBusy(Kernel),
      FParser(Kernel.Parser()),
      FPreviousProgress(FParser->OnProgress),
      FPreviousCancel(TQuvexParser::CancelRequested.load()) {
  // A request belongs to the operation the user started: this one starts without any.
  TQuvexParser::CancelRequested.store(false);
  FParser->OnProgress = [](const std::string&) { Pump(); };
  if (GDepth++ > 0) return;
  GLastPump = std::chrono::steady_clock::now();
  if (auto* App = QCoreApplication::instance()) {
    App->installEventFilter(&Blocker());
    App->installNativeEventFilter(&BlockedStopClicks());
  }
  EnableStopActions(true);
}

TBusyGuard::~TBusyGuard() {
  const bool Cancelled = TQuvexParser::CancelRequested.load();
  FParser->OnProgress = std::move(FPreviousProgress);
  if (--GDepth > 0) {
    // A stop asked for during a nested operation stops the enclosing one too.
    TQuvexParser::CancelRequested.store(FPreviousCancel || Cancelled);
    return;
  }
  TQuvexParser::CancelRequested.store(FPreviousCancel);
  if (auto* App = QCoreApplication::instance()) {
    App->removeNativeEventFilter(&BlockedStopClicks());
    App->removeEventFilter(&Blocker());
  }
  EnableStopActions(false);
}

void TBusyGuard::SetStopAction(QAction* Action) {
  QObject::disconnect(GWindowStop.Connection);
  GWindowStop = {};
  if (!Action) return;
  Action->setEnabled(GDepth > 0);
  GWindowStop = Connected(Action);
}

QAction* TBusyGuard::StopAction() { return GWindowStop.Action; }

void TBusyGuard::AddStopAction(QAction* Action) {
  if (!Action || IsStopAction(Action)) return;
  Action->setEnabled(GDepth > 0);
  GDialogStops.push_back(Connected(Action));
}

void TBusyGuard::RemoveStopAction(QAction* Action) {
  std::erase_if(GDialogStops, [Action](TStopCommand& Stop) {
    if (Stop.Action && Stop.Action != Action) return false;
    QObject::disconnect(Stop.Connection);
    return true;
  });
}

bool TBusyGuard::Active() { return GDepth > 0; }

void TBusyGuard::RequestStop() { TQuvexParser::CancelRequested.store(true); }

}  // namespace qv
