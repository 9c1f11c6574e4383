// `quvex-cli formula EXPR -o FILE`: one input drawn as a typeset formula, to PNG or SVG, so
// formulas can be checked and used without a window.
#pragma once

#include <string>
#include <vector>

// Args are the words after the subcommand; the result is the exit status (0 success, 1 a
// file that failed, 2 wrong usage). A QGuiApplication must exist.
int RunFormulaCommand(const std::vector<std::string>& Args);
