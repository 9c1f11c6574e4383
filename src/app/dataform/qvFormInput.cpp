#include "qvFormInput.h"

#include <QApplication>
#include <algorithm>
#include <QKeyEvent>
#include <QMimeData>
#include <utility>

#include "qvDataFormMessages.h"

namespace qv {

namespace {

// Keys that delete forwards from the caret.
bool DeletesForward(const QKeyEvent* Event) {
  return Event->key() == Qt::Key_Delete || Event->matches(QKeySequence::DeleteEndOfWord) ||
         Event->matches(QKeySequence::DeleteEndOfLine) || Event->matches(QKeySequence::DeleteCompleteLine);
}

// Keys that delete backwards from the caret.
bool DeletesBackward(const QKeyEvent* Event) {
  return Event->key() == Qt::Key_Backspace || Event->matches(QKeySequence::DeleteStartOfWord);
}

// Keys that insert at the caret (replacing a selection).
bool Inserts(const QKeyEvent* Event) {
  const QString Text = Event->text();
  return (!Text.isEmpty() && (Text.at(0).isPrint() || Text.at(0) == QLatin1Char('\t'))) ||
         Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter || Event->matches(QKeySequence::Paste) ||
         Event->matches(QKeySequence::Cut);
}

QTextCharFormat ErrorFormat() {
  QTextCharFormat Format;
  Format.setForeground(Qt::red);
  Format.setFontWeight(QFont::Bold);
  Format.setFontPointSize(10);
  Format.setFontFamilies({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")});
  return Format;
}

}  // namespace

TFormInput::TFormInput(QWidget* Parent) : QTextEdit(Parent) {
  setAcceptRichText(false);
  setFont(InputFont());
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setTabChangesFocus(true);
  // The message is about the text as it was built: the user's first edit makes it stale.
  connect(this, &QTextEdit::textChanged, this, [this] {
    if (!FOwnEdit) RemoveError();
  });
}

QFont TFormInput::InputFont() {
  QFont Font(QStringLiteral("Courier New"));
  Font.setPixelSize(16);
  Font.setBold(true);
  return Font;
}

int TFormInput::ErrorStart() const {
  return HasError() ? FErrorCursor.position() : static_cast<int>(document()->characterCount()) - 1;
}

QString TFormInput::UserText() const {
  QString Text = toPlainText().left(ErrorStart());
  qsizetype End = Text.size();
  while (End > 0 && Text.at(End - 1).isSpace()) --End;
  Text.truncate(End);
  return Text;
}

template <class F>
void TFormInput::EditOutsideHistory(F&& Edit) {
  const bool Outer = !std::exchange(FOwnEdit, true);
  document()->setUndoRedoEnabled(false);
  Edit();
  document()->setUndoRedoEnabled(true);
  if (Outer) FOwnEdit = false;
  setCurrentCharFormat(QTextCharFormat());
}

void TFormInput::SetUserText(const QString& Text) {
  FErrorCursor = QTextCursor();
  EditOutsideHistory([&] { setPlainText(Text); });
  moveCursor(QTextCursor::End);
}

void TFormInput::ShowError(const QString& Message) {
  RemoveError();
  EditOutsideHistory([&] {
    QTextCursor Cursor(document());
    Cursor.movePosition(QTextCursor::End);
    // The block's start is known before its text goes in, so that whoever follows the text
    // meanwhile (the preview) already sees the user's text alone. It stays put while the block
    // is inserted at it, and from then on moves with what the user types in front of it.
    FErrorCursor = QTextCursor(document());
    FErrorCursor.setPosition(Cursor.position());
    FErrorCursor.setKeepPositionOnInsert(true);
    Cursor.insertText(QStringLiteral("\n\n"), QTextCharFormat());
    Cursor.insertText(QString::fromUtf8(msg::ErrorHeading) + QLatin1Char('\n') + Message, ErrorFormat());
    FErrorCursor.setKeepPositionOnInsert(false);
  });
  QApplication::beep();
}

void TFormInput::RemoveError() {
  if (!HasError()) return;
  EditOutsideHistory([&] {
    QTextCursor Cursor(document());
    Cursor.setPosition(ErrorStart());
    Cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    Cursor.removeSelectedText();
  });
  FErrorCursor = QTextCursor();
}

void TFormInput::SetCaret(int Position) {
  QTextCursor Cursor = textCursor();
  Cursor.setPosition(std::clamp(Position, 0, ErrorStart()));
  setTextCursor(Cursor);
  setFocus();
}

bool TFormInput::InsertionTouchesError() const {
  const QTextCursor Caret = textCursor();
  return Caret.selectionEnd() > ErrorStart() || Caret.position() > ErrorStart();
}

bool TFormInput::TouchesError(const QKeyEvent* Event) const {
  if (!HasError()) return false;
  const QTextCursor Caret = textCursor();
  const int Start = ErrorStart();
  if (Caret.hasSelection()) return (DeletesForward(Event) || DeletesBackward(Event) || Inserts(Event)) &&
                                   Caret.selectionEnd() > Start;
  if (DeletesForward(Event)) return Caret.position() >= Start;
  if (DeletesBackward(Event) || Inserts(Event)) return Caret.position() > Start;
  return false;
}

void TFormInput::keyPressEvent(QKeyEvent* Event) {
  if (TouchesError(Event)) {
    Event->accept();
    QApplication::beep();
    return;
  }
  QTextEdit::keyPressEvent(Event);
}

void TFormInput::insertFromMimeData(const QMimeData* Source) {
  if (HasError() && InsertionTouchesError()) return;
  QTextEdit::insertFromMimeData(Source);
}

}  // namespace qv
