/*
 * Runs an Edit-menu command on the focused widget. RunEditCommand picks the widget's class with
 * qobject_cast and passes it to RunOn, which calls the slot of the same name. Delete is the
 * exception: QLineEdit has del(), while the text edits remove the selection through a cursor.
 */
#include "qvEditCommands.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <type_traits>

namespace qv {

namespace {

// The three edit classes share the slot names but no base class, hence the template.
template <typename TEdit>
void RunOn(TEdit& Edit, TEditCommand Command) {
  switch (Command) {
    case TEditCommand::ecUndo: Edit.undo(); break;
    case TEditCommand::ecCut: Edit.cut(); break;
    case TEditCommand::ecCopy: Edit.copy(); break;
    case TEditCommand::ecPaste: Edit.paste(); break;
    case TEditCommand::ecSelectAll: Edit.selectAll(); break;
    case TEditCommand::ecDelete:
      if constexpr (std::is_same_v<TEdit, QLineEdit>) {
        Edit.del();
      } else {
        // textCursor returns a copy, so it is set back for the removal to reach the edit's own
        // cursor.
        QTextCursor Cursor = Edit.textCursor();
        Cursor.removeSelectedText();
        Edit.setTextCursor(Cursor);
      }
      break;
  }
}

}  // namespace

// A spin box's editor is its inner QLineEdit, so focus is moved to it. If none is found, every
// cast fails on null and the result is false.
bool RunEditCommand(QWidget* Focus, TEditCommand Command) {
  if (auto* Spin = qobject_cast<QAbstractSpinBox*>(Focus)) Focus = Spin->findChild<QLineEdit*>();
  if (auto* Line = qobject_cast<QLineEdit*>(Focus)) {
    RunOn(*Line, Command);
    return true;
  }
  if (auto* Plain = qobject_cast<QPlainTextEdit*>(Focus)) {
    RunOn(*Plain, Command);
    return true;
  }
  if (auto* Rich = qobject_cast<QTextEdit*>(Focus)) {
    RunOn(*Rich, Command);
    return true;
  }
  return false;
}

}  // namespace qv
