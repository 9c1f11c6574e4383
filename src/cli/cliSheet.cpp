/*
 * Evaluates calculation-sheet inputs in one TQuvexKernel and reports each outcome as a text line
 * or a JSON object. RunInputs drives command-line and script inputs: a line holding a NUL byte is
 * refused by RefuseNul, anything else goes through EvaluateInput, and PlaceOf turns the kernel's
 * row and column into the 1-based place both printers show. RunInteractive uses the same
 * EvaluateInput from a readline prompt and draws a caret under the error column. Ctrl-C is routed
 * through TInterruptScope, whose handler sets TQuvexParser::CancelRequested and the file-level
 * GInterrupted flag while a scope lives.
 */
#include "cliSheet.h"

#include <editline/readline.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "qvFormat.h"
#include "qvMessages.h"
#include "qvStreamData.h"

namespace qv::cli {

namespace {
constexpr const char* kPrompt = "Quvex> ";

// Written only from the signal handler and shared by every TInterruptScope; sig_atomic_t keeps
// that write well defined.
volatile std::sig_atomic_t GInterrupted = 0;

void OnInterrupt(int) {
  TQuvexParser::CancelRequested.store(true);
  GInterrupted = 1;
}


// Display columns of the first Col UTF-16 units of Line: East Asian wide characters take two.
int DisplayColumns(const std::string& Line, int Col) {
  // Units counts UTF-16 units because Col is given in them; a four-byte UTF-8 sequence is a
  // surrogate pair, so it counts as two.
  int Units = 0, Columns = 0;
  for (size_t i = 0; i < Line.size() && Units < Col;) {
    auto B = static_cast<unsigned char>(Line[i]);
    size_t Len = B < 0x80 ? 1 : (B & 0xE0) == 0xC0 ? 2 : (B & 0xF0) == 0xE0 ? 3 : 4;
    // Only three-byte sequences are decoded: two-byte ones stay below 0x1100 and are therefore
    // narrow, and four-byte ones are always counted wide.
    char32_t C = B < 0x80 ? B : 0;
    if (Len == 3 && i + 2 < Line.size())
      C = ((B & 0x0F) << 12) | ((Line[i + 1] & 0x3F) << 6) | (Line[i + 2] & 0x3F);
    bool Wide = Len == 4 || (C >= 0x1100 && (C <= 0x115F || (C >= 0x2E80 && C <= 0xA4CF) ||
                                             (C >= 0xAC00 && C <= 0xD7A3) || (C >= 0xF900 && C <= 0xFAFF) ||
                                             (C >= 0xFF00 && C <= 0xFF60) || (C >= 0xFFE0 && C <= 0xFFE6)));
    Columns += Wide ? 2 : 1;
    Units += Len == 4 ? 2 : 1;
    i += Len;
  }
  return Columns;
}

constexpr const char* kNulInInput = "入力に NUL 文字があります";

// Where an error lies, from 1; 0 for what is not known. The kernel counts the first line's
// columns from 0 and later lines' from the line feed before them, so only the first is shifted.
struct TPlace {
  int Line = 0, Column = 0;
};

TPlace PlaceOf(const TSheetInput& In, const TInputResult& R) {
  TPlace P;
  if (R.HasPosition) {
    P.Line = R.Row + 1;
    P.Column = R.Col + (R.Row == 0 ? 1 : 0);
  }
  // For a script line the kernel's row is an offset from that line of the file, and with no
  // position the file line alone is reported.
  if (In.Line > 0) P.Line = In.Line + (R.HasPosition ? R.Row : 0);
  return P;
}

void PrintText(const TInputResult& R, const TPlace& P, bool Color) {
  if (!R.Failed) {
    std::cout << R.Output << '\n';
    return;
  }
  if (Color) std::cout << "\033[31m";
  std::cout << R.Error;
  if (P.Line > 0 && P.Column > 0) std::cout << " (" << P.Line << "行 " << P.Column << "列)";
  else if (P.Line > 0) std::cout << " (" << P.Line << "行)";
  if (Color) std::cout << "\033[0m";
  std::cout << '\n';
}

// Every text is made valid UTF-8 first: JSON cannot hold anything else.
nlohmann::json AsJson(const TInputResult& R, const TPlace& P) {
  nlohmann::json J;
  J["input"] = ValidUtf8(R.Input);
  J["output"] = R.Failed ? nlohmann::json(nullptr) : nlohmann::json(ValidUtf8(R.Output));
  J["error"] = R.Failed ? nlohmann::json(ValidUtf8(R.Error)) : nlohmann::json(nullptr);
  J["row"] = P.Line;
  J["col"] = P.Column;
  return J;
}

// A NUL byte would end the text where the kernel reads it: such an input is refused whole.
TInputResult RefuseNul(const std::string& Input) {
  TInputResult R;
  R.Input = Input;
  R.Failed = true;
  R.Error = kNulInInput;
  R.HasPosition = true;
  // The NUL's place is computed the kernel's way: Row counts the line feeds before it, and Col is
  // the byte offset on the first line or the distance from the preceding line feed on later ones.
  const std::string Before = Input.substr(0, Input.find('\0'));
  R.Row = static_cast<int>(std::count(Before.begin(), Before.end(), '\n'));
  const size_t LineStart = Before.rfind('\n');
  R.Col = static_cast<int>(LineStart == std::string::npos ? Before.size() : Before.size() - LineStart);
  return R;
}
}  // namespace

// Saves the previous SIGINT action in FOld for the destructor; sa_flags stays zero, so SA_RESTART
// is not set.
TInterruptScope::TInterruptScope() {
  struct sigaction Action {};
  Action.sa_handler = OnInterrupt;
  sigemptyset(&Action.sa_mask);
  sigaction(SIGINT, &Action, &FOld);
}

TInterruptScope::~TInterruptScope() { sigaction(SIGINT, &FOld, nullptr); }

bool TInterruptScope::Interrupted() { return GInterrupted != 0; }
void TInterruptScope::ClearInterrupted() { GInterrupted = 0; }

TInputResult EvaluateInput(TQuvexKernel& Kernel, const std::string& Input) {
  TInputResult R;
  R.Input = Input;
  // Cleared before the call so an earlier Ctrl-C does not cancel this input, and again after so a
  // late one does not reach the next.
  TQuvexParser::CancelRequested.store(false);
  {
    // The inner block restores the previous SIGINT action before CollectIfDue runs.
    TInterruptScope Interrupt;
    try {
      R.Output = Kernel.OutputForm(Input);
    } catch (const EQuvexError& E) {
      R.Failed = true;
      R.Error = E.what();
      R.Row = E.Row;
      R.Col = E.Col;
      R.HasPosition = E.HasPosition;
    } catch (const std::bad_alloc&) {
      R.Failed = true;
      R.Error = qv::msg::OutOfMemory;
    }
  }
  TQuvexParser::CancelRequested.store(false);
  Kernel.CollectIfDue();
  return R;
}

int RunInputs(const std::vector<TSheetInput>& Inputs, const TSheetOptions& Options) {
  TQuvexKernel Kernel;
  bool Color = !Options.Json && isatty(STDOUT_FILENO);
  int Status = 0;
  for (const TSheetInput& Input : Inputs) {
    // The NUL test comes first, so such a line is reported even when blank skipping is on and
    // never reaches the parser.
    const bool HasNul = Input.Text.find('\0') != std::string::npos;
    if (!HasNul && Options.SkipBlank && Kernel.Parser()->IsBlankSource(Input.Text)) continue;
    TInputResult R = HasNul ? RefuseNul(Input.Text) : EvaluateInput(Kernel, Input.Text);
    if (R.Failed) Status = 1;
    const TPlace Place = PlaceOf(Input, R);
    if (Options.Json)
      std::cout << AsJson(R, Place).dump() << '\n';
    else
      PrintText(R, Place, Color);
  }
  if (Options.Defs) {
    std::vector<std::string> Defs;
    Kernel.GetUserDefinedStrings(&Defs);
    if (Options.Json) {
      nlohmann::json J;
      for (std::string& D : Defs) D = ValidUtf8(D);
      J["definitions"] = Defs;
      std::cout << J.dump() << '\n';
    } else {
      for (const std::string& D : Defs) std::cout << D << '\n';
    }
  }
  std::cout.flush();
  return Status;
}

std::vector<std::string> ScriptLines(std::istream& In) {
  std::vector<std::string> Lines;
  std::string Line;
  while (std::getline(In, Line)) {
    // Drops the CR of a CRLF line end; empty lines are kept so each index plus one stays equal to
    // its line number.
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    Lines.push_back(Line);
  }
  return Lines;
}

bool ReadScript(const std::string& Path, std::vector<std::string>& Lines, std::string& Error) {
  std::error_code Ec;
  std::ifstream In;
  // A directory is never opened, so it fails like a missing file; Ec keeps is_directory from
  // throwing.
  if (!std::filesystem::is_directory(Path, Ec)) In.open(Path, std::ios::binary);
  if (!In.is_open() || !In) {
    Error = FormatMessage("%sが読み取れません", {Path});
    return false;
  }
  Lines = ScriptLines(In);
  return true;
}

int RunInteractive() {
  // Line editing needs a multibyte character set to take Japanese input.
  std::setlocale(LC_CTYPE, "");
  if (MB_CUR_MAX == 1) std::setlocale(LC_CTYPE, "C.UTF-8");
  TQuvexKernel Kernel;
  // Readline installs no signal handlers of its own, which leaves SIGINT to TInterruptScope.
  rl_catch_signals = 0;
  using_history();
  for (;;) {
    // Ctrl-C at the prompt drops the line being typed; Ctrl-D ends the sheet.
    TInterruptScope::ClearInterrupted();
    char* Raw;
    {
      TInterruptScope Interrupt;
      Raw = readline(kPrompt);
    }
    // A null line with the flag set is taken as Ctrl-C and the prompt starts again; a null line
    // without it is end of input.
    if (!Raw && TInterruptScope::Interrupted()) {
      std::cout << '\n';
      continue;
    }
    if (!Raw) break;
    std::string Line(Raw);
    free(Raw);
    if (Kernel.Parser()->IsBlankSource(Line)) continue;
    add_history(Line.c_str());
    TInputResult R = EvaluateInput(Kernel, Line);
    if (!R.Failed) {
      if (R.Output != "Null" && !R.Output.empty()) std::cout << R.Output << '\n';
      continue;
    }
    // Only row 0 follows the prompt, so only it gets a caret: the offset is the prompt's 7 columns
    // plus the width of the first Col units, e.g. Col 2 after two wide characters gives 7 + 4 = 11
    // spaces.
    if (R.HasPosition && R.Row == 0)
      std::cout << std::string(DisplayColumns(kPrompt, 7) + DisplayColumns(Line, R.Col), ' ') << "^\n";
    std::cout << "\033[31m" << R.Error << "\033[0m\n";
  }
  std::cout << '\n';
  return 0;
}

}  // namespace qv::cli
