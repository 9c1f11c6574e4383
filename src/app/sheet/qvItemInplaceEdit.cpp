/*
 * The in-place editor of a TEditListBox, built as a child of the list's viewport with the list's
 * left margin and wrap setting. LoadText swaps in an item's text with Loading() true throughout.
 * event() lets the window's enabled shortcuts win over the editor's keys. A left-button drag near
 * the viewport's top or bottom edge, while the editor reaches past that edge, starts a timer that
 * scrolls the list one line per tick.
 */
#include "qvItemInplaceEdit.h"

#include <QAction>
#include <QKeyEvent>
#include <algorithm>

#include "qvEditListBox.h"

namespace qv {

namespace {
constexpr int kAutoScrollMs = 100;
}

TItemInplaceEdit::TItemInplaceEdit(TEditListBox& List) : QPlainTextEdit(List.viewport()), FList(List) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::ClickFocus);  // not a tab stop
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The editor's text sits where the list draws the item: same left margin, no document margin,
  // wrapped at word boundaries like the drawn text.
  document()->setDocumentMargin(0);
  setViewportMargins(List.LeftMargin(), 0, 0, 0);
  setWordWrapMode(List.WordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
  setLineWrapMode(List.WordWrap() ? WidgetWidth : NoWrap);
  setBackgroundVisible(false);
  FScrollTimer.setInterval(kAutoScrollMs);
  connect(&FScrollTimer, &QTimer::timeout, this, &TItemInplaceEdit::AutoScroll);
}

void TItemInplaceEdit::LoadText(const QString& Text) {
  // Loading() reads true while setPlainText sends its change notifications.
  FLoading = true;
  setViewportMargins(FList.LeftMargin(), 0, 0, 0);
  setPlainText(Text);  // also clears the undo history
  document()->setModified(false);
  FLoading = false;
}

void TItemInplaceEdit::SetCaret(int Position) {
  QTextCursor C = textCursor();
  // characterCount() includes the closing paragraph separator, so "ab" gives 3 and the caret is
  // clamped to 0..2.
  C.setPosition(std::clamp(Position, 0, document()->characterCount() - 1));
  setTextCursor(C);
}

int TItemInplaceEdit::Caret() const { return textCursor().position(); }

// The window's shortcuts (Shift+Enter evaluates) win over the editor's own use of the keys.
bool TItemInplaceEdit::IsWindowShortcut(const QKeyEvent& Key) const {
  // The keypad flag is dropped so a keypad key matches the same shortcut as its main-keyboard
  // twin.
  const QKeySequence Pressed(QKeyCombination(Key.modifiers() & ~Qt::KeypadModifier, Qt::Key(Key.key())));
  for (const QWidget* W = parentWidget(); W; W = W->parentWidget())
    for (const QAction* A : W->actions())
      if (A->isEnabled() && A->shortcuts().contains(Pressed)) return true;
  return false;
}

bool TItemInplaceEdit::event(QEvent* Event) {
  if (Event->type() == QEvent::ShortcutOverride && IsWindowShortcut(*static_cast<QKeyEvent*>(Event))) {
    // Ignoring the override and returning true leaves the key to the shortcut system, so the
    // window's action fires instead of the edit.
    Event->ignore();
    return true;
  }
  return QPlainTextEdit::event(Event);
}

void TItemInplaceEdit::mouseMoveEvent(QMouseEvent* Event) {
  QPlainTextEdit::mouseMoveEvent(Event);
  FScrollDir = sdNone;
  if (Event->buttons() & Qt::LeftButton) {
    const int Y = FList.viewport()->mapFromGlobal(Event->globalPosition().toPoint()).y();
    const int LineHeight = FList.LineHeight();
    // The editor is a viewport child, so y() < 0 means its top is hidden above the viewport.
    if (Y < LineHeight && y() < 0) FScrollDir = sdUp;
    else if (Y > FList.viewport()->height() - LineHeight && y() + height() > FList.viewport()->height())
      FScrollDir = sdDown;
  }
  if (FScrollDir == sdNone) FScrollTimer.stop();
  else if (!FScrollTimer.isActive()) FScrollTimer.start();
}

void TItemInplaceEdit::mouseReleaseEvent(QMouseEvent* Event) {
  FScrollTimer.stop();
  FScrollDir = sdNone;
  QPlainTextEdit::mouseReleaseEvent(Event);
}

void TItemInplaceEdit::AutoScroll() {
  FList.SetTopLine(FList.TopLine() + (FScrollDir == sdUp ? -1 : 1));
}

}  // namespace qv
