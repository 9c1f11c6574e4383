// The in-place editor of TEditListBox: a borderless multi-line edit laid exactly over the item
// it edits, so that the text does not move when the editor opens or closes.
#pragma once

#include <QPlainTextEdit>
#include <QTimer>

namespace qv {

class TEditListBox;

class TItemInplaceEdit : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit TItemInplaceEdit(TEditListBox& List);

  // Loads Text without reporting it as an edit; the undo history starts afresh.
  void LoadText(const QString& Text);
  bool Loading() const { return FLoading; }
  // Places the caret before character Position of the text (clamped to the text).
  void SetCaret(int Position);
  int Caret() const;

 protected:
  bool event(QEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;

 private:
  enum TScrollDir { sdNone, sdUp, sdDown };
  bool IsWindowShortcut(const QKeyEvent& Key) const;
  void AutoScroll();

  TEditListBox& FList;
  QTimer FScrollTimer;  // scrolls the list while a text selection is dragged past its edge
  TScrollDir FScrollDir = sdNone;
  bool FLoading = false;
};

}  // namespace qv
