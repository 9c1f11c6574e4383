// The calculation sheet on the terminal: evaluation of inputs one by one in one kernel context,
// printed as text or as JSON objects, and the interactive prompt.
#pragma once

#include <csignal>
#include <string>
#include <vector>

#include "qvKernel.h"

namespace qv::cli {

struct TSheetOptions {
  bool Json = false;       // one JSON object per input instead of text lines
  bool Defs = false;       // the definitions listing at the end
  bool SkipBlank = false;  // inputs of nothing but blanks and comments are skipped (scripts)
};

// One input of a run: its text and, for a line of a script, its line number there (from 1; 0
// for an expression given on the command line).
struct TSheetInput {
  std::string Text;
  int Line = 0;
};

// The outcome of one input.
struct TInputResult {
  std::string Input;
  std::string Output;
  bool Failed = false;
  std::string Error;
  int Row = 0;
  int Col = 0;
  bool HasPosition = false;
};

// While it lives, Ctrl-C (SIGINT) asks the kernel to stop the evaluation or build in progress
// (TQuvexParser::CancelRequested) instead of ending the program.
class TInterruptScope {
 public:
  TInterruptScope();
  ~TInterruptScope();
  TInterruptScope(const TInterruptScope&) = delete;
  TInterruptScope& operator=(const TInterruptScope&) = delete;
  // Whether Ctrl-C came since the scope of the prompt began (cleared by the prompt).
  static bool Interrupted();
  static void ClearInterrupted();

 private:
  struct sigaction FOld {};
};

// Evaluates one input; kernel errors become a failed result, never an exception. Ctrl-C while
// it runs stops the evaluation with the cancellation message.
TInputResult EvaluateInput(TQuvexKernel& Kernel, const std::string& Input);

// Evaluates Inputs in order and prints one line (or JSON object) per input; returns the exit
// status: 1 when any input failed. Error places are shown the same way in both forms: line and
// column counted from 1 (the line of the script for a script line; the column in UTF-16 units),
// 0 where an error has none.
int RunInputs(const std::vector<TSheetInput>& Inputs, const TSheetOptions& Options);

// The lines of a script (a CR before the line feed dropped); false, with the message, when the
// path is no readable file.
bool ReadScript(const std::string& Path, std::vector<std::string>& Lines, std::string& Error);
std::vector<std::string> ScriptLines(std::istream& In);

// The interactive sheet with the prompt "Quvex> ", line editing and history.
int RunInteractive();

}  // namespace qv::cli
