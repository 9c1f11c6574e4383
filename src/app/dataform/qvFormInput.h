// TFormInput: the plot input of the graph data form. Below the user's text it can show an error
// block (an empty line, "Error:" and the message, red and bold) that the user cannot change,
// and that goes at the user's first edit.
// The block is found by its position, kept by a cursor that moves with the edits before it, so
// a user's "Error:" in the input is the user's text like any other.
#pragma once

#include <QTextCursor>
#include <QTextEdit>

namespace qv {

class TFormInput : public QTextEdit {
  Q_OBJECT

 public:
  explicit TFormInput(QWidget* Parent = nullptr);

  // The 16-pixel bold "Courier New" the input is typed in.
  static QFont InputFont();

  // The user's text: everything before the error block, trailing blanks removed.
  QString UserText() const;
  // Replaces the whole content by Text (no error block), caret at the end.
  void SetUserText(const QString& Text);

  bool HasError() const { return !FErrorCursor.isNull(); }
  // Appends the error block with Message (after removing an earlier one) and beeps.
  void ShowError(const QString& Message);
  void RemoveError();
  // Puts the caret at Position of the user's text (clamped to it) and focuses the input.
  void SetCaret(int Position);

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void insertFromMimeData(const QMimeData* Source) override;

 private:
  // Whether an edit by Event at the caret would change the error block.
  bool TouchesError(const QKeyEvent* Event) const;
  // Whether replacing the selection, or inserting at the caret, would change the error block.
  bool InsertionTouchesError() const;
  int ErrorStart() const;
  // Runs an edit of the form's own that the user cannot undo.
  template <class F>
  void EditOutsideHistory(F&& Edit);

  // At the start of the error block (the line feed that ends the user's text), null while
  // there is none; it moves with the user's edits before the block.
  QTextCursor FErrorCursor;
  bool FOwnEdit = false;  // an edit of the form's own runs: the text changes, the error stays
};

}  // namespace qv
