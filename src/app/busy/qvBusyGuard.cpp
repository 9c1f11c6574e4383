#include "qvBusyGuard.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <chrono>

namespace qv {

namespace {

// While an operation runs the event loop is pumped at most this often: often enough for the
// window to repaint and to notice Esc, rarely enough to cost the evaluation next to nothing.
constexpr std::chrono::milliseconds kPumpInterval{50};

int GDepth = 0;  // guards alive; the outermost one installs the input blocker
std::chrono::steady_clock::time_point GLastPump;
QPointer<QAction> GStopAction;
QMetaObject::Connection GStopConnection;

bool IsStopButton(QObject* Receiver) {
  auto* Button = qobject_cast<QAbstractButton*>(Receiver);
  return Button && GStopAction && GStopAction->associatedObjects().contains(Button);
}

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
        return Receiver != GStopAction;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        return !IsStopButton(Receiver);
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
  if (auto* App = QCoreApplication::instance()) App->installEventFilter(&Blocker());
  if (GStopAction) GStopAction->setEnabled(true);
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
  if (auto* App = QCoreApplication::instance()) App->removeEventFilter(&Blocker());
  if (GStopAction) GStopAction->setEnabled(false);
}

void TBusyGuard::SetStopAction(QAction* Action) {
  QObject::disconnect(GStopConnection);
  GStopAction = Action;
  if (!Action) return;
  Action->setEnabled(GDepth > 0);
  GStopConnection = QObject::connect(Action, &QAction::triggered, [] { RequestStop(); });
}

bool TBusyGuard::Active() { return GDepth > 0; }

void TBusyGuard::RequestStop() { TQuvexParser::CancelRequested.store(true); }

}  // namespace qv
