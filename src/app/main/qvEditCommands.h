// The standard edit commands of the main window's Edit menu, carried out on whatever edit
// control has the keyboard focus (a line edit, a plain or rich text edit, a spin box's editor).
#pragma once

class QWidget;

namespace qv {

enum class TEditCommand { ecUndo, ecCut, ecCopy, ecPaste, ecDelete, ecSelectAll };

// Runs Command on Focus; false when Focus is no edit control (nothing happens then).
bool RunEditCommand(QWidget* Focus, TEditCommand Command);

}  // namespace qv
