// The Edit menu's commands act on the focused edit control, whatever its class.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

#include "qvEditCommands.h"

namespace qv {
namespace {

// Text before, the commands run in order, the text and clipboard after.
struct TEditCase {
  const char* Name;
  std::vector<TEditCommand> Commands;
  // An empty string empties the clipboard before the commands run.
  const char* Clipboard;  // put there before the commands run
  const char* Text;       // of the control after them
  const char* ClipboardAfter;
};

// Each case starts from the text "12" with the cursor at its end. For example, "paste at the end"
// pastes "3" to give "123". Delete leaves the clipboard as it was, so "x" stays there.
const TEditCase kCases[] = {
    {"select all and cut", {TEditCommand::ecSelectAll, TEditCommand::ecCut}, "", "", "12"},
    {"select all and copy", {TEditCommand::ecSelectAll, TEditCommand::ecCopy}, "", "12", "12"},
    {"select all and delete", {TEditCommand::ecSelectAll, TEditCommand::ecDelete}, "x", "", "x"},
    {"paste at the end", {TEditCommand::ecPaste}, "3", "123", "3"},
    {"paste, then undo", {TEditCommand::ecPaste, TEditCommand::ecUndo}, "3", "12", "3"},
};

// Runs each case on a fresh TEdit. QLineEdit is set and read with setText/end/text, the text edits
// with setPlainText/moveCursor/toPlainText, and if constexpr picks the calls per class.
template <typename TEdit>
void CheckEdit(const char* ClassName) {
  for (const TEditCase& C : kCases) {
    SCOPED_TRACE(std::string(ClassName) + ": " + C.Name);
    TEdit Edit;
    if constexpr (std::is_same_v<TEdit, QLineEdit>) Edit.setText(QStringLiteral("12"));
    else Edit.setPlainText(QStringLiteral("12"));
    // The cursor goes to the end so that a paste appends rather than inserts.
    if constexpr (std::is_same_v<TEdit, QLineEdit>) Edit.end(false);
    else Edit.moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(QString::fromUtf8(C.Clipboard));
    // Every command must report that it acted on the control.
    for (TEditCommand Command : C.Commands) EXPECT_TRUE(RunEditCommand(&Edit, Command));
    if constexpr (std::is_same_v<TEdit, QLineEdit>) EXPECT_EQ(Edit.text(), QString::fromUtf8(C.Text));
    else EXPECT_EQ(Edit.toPlainText(), QString::fromUtf8(C.Text));
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(C.ClipboardAfter));
  }
}

TEST(EditCommands, ActOnEveryKindOfEdit) {
  CheckEdit<QLineEdit>("QLineEdit");
  CheckEdit<QPlainTextEdit>("QPlainTextEdit");
  CheckEdit<QTextEdit>("QTextEdit");
}

// The value 42 reaches the clipboard as "42" only if the commands act on the spin box's own line
// editor.
TEST(EditCommands, ReachTheEditorOfASpinBox) {
  QSpinBox Spin;
  Spin.setValue(42);
  EXPECT_TRUE(RunEditCommand(&Spin, TEditCommand::ecSelectAll));
  EXPECT_TRUE(RunEditCommand(&Spin, TEditCommand::ecCopy));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("42"));
}

// A control that is not an edit, and a null pointer, both give false; the label's text stays as it
// was.
TEST(EditCommands, IgnoreWhatIsNoEdit) {
  QLabel Label(QStringLiteral("text"));
  EXPECT_FALSE(RunEditCommand(&Label, TEditCommand::ecCut));
  EXPECT_FALSE(RunEditCommand(nullptr, TEditCommand::ecPaste));
  EXPECT_EQ(Label.text(), QStringLiteral("text"));
}

}  // namespace
}  // namespace qv
