#include "cliSheet.h"

#include <editline/readline.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "qvFormat.h"

namespace qv::cli {

namespace {
constexpr const char* kPrompt = "Quvex> ";
constexpr const char* kOutOfMemory = "メモリが不足しました";

volatile std::sig_atomic_t GInterrupted = 0;

void OnInterrupt(int) {
  TQuvexParser::CancelRequested.store(true);
  GInterrupted = 1;
}


// Display columns of the first Col UTF-16 units of Line: East Asian wide characters take two.
int DisplayColumns(const std::string& Line, int Col) {
  int Units = 0, Columns = 0;
  for (size_t i = 0; i < Line.size() && Units < Col;) {
    auto B = static_cast<unsigned char>(Line[i]);
    size_t Len = B < 0x80 ? 1 : (B & 0xE0) == 0xC0 ? 2 : (B & 0xF0) == 0xE0 ? 3 : 4;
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

void PrintText(const TInputResult& R, bool Color) {
  if (!R.Failed) {
    std::cout << R.Output << '\n';
    return;
  }
  if (Color) std::cout << "\033[31m";
  std::cout << R.Error;
  if (R.HasPosition) std::cout << " (" << R.Row + 1 << "行 " << R.Col + (R.Row == 0 ? 1 : 0) << "列)";
  if (Color) std::cout << "\033[0m";
  std::cout << '\n';
}

nlohmann::json AsJson(const TInputResult& R) {
  nlohmann::json J;
  J["input"] = R.Input;
  J["output"] = R.Failed ? nlohmann::json(nullptr) : nlohmann::json(R.Output);
  J["error"] = R.Failed ? nlohmann::json(R.Error) : nlohmann::json(nullptr);
  J["row"] = R.Row;
  J["col"] = R.Col;
  return J;
}

// Text that is not valid UTF-8 cannot go into JSON as it is.
std::string ValidUtf8(const std::string& S) {
  std::string Out;
  for (size_t i = 0; i < S.size();) {
    auto B = static_cast<unsigned char>(S[i]);
    size_t Len = B < 0x80 ? 1 : (B & 0xE0) == 0xC0 ? 2 : (B & 0xF0) == 0xE0 ? 3 : (B & 0xF8) == 0xF0 ? 4 : 0;
    bool Ok = Len > 0 && i + Len <= S.size();
    for (size_t k = 1; Ok && k < Len; ++k) Ok = (static_cast<unsigned char>(S[i + k]) & 0xC0) == 0x80;
    if (Ok) {
      Out.append(S, i, Len);
      i += Len;
    } else {
      Out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return Out;
}
}  // namespace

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
  TQuvexParser::CancelRequested.store(false);
  {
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
      R.Error = kOutOfMemory;
    }
  }
  TQuvexParser::CancelRequested.store(false);
  Kernel.CollectIfDue();
  return R;
}

int RunInputs(const std::vector<std::string>& Inputs, const TSheetOptions& Options) {
  TQuvexKernel Kernel;
  bool Color = !Options.Json && isatty(STDOUT_FILENO);
  int Status = 0;
  for (const std::string& Input : Inputs) {
    if (Options.SkipBlank && Kernel.Parser()->IsBlankSource(Input)) continue;
    TInputResult R = EvaluateInput(Kernel, Input);
    if (R.Failed) Status = 1;
    if (Options.Json) {
      R.Input = ValidUtf8(R.Input);
      R.Error = ValidUtf8(R.Error);
      std::cout << AsJson(R).dump() << '\n';
    } else {
      PrintText(R, Color);
    }
  }
  if (Options.Defs) {
    std::vector<std::string> Defs;
    Kernel.GetUserDefinedStrings(&Defs);
    if (Options.Json) {
      nlohmann::json J;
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
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    Lines.push_back(Line);
  }
  return Lines;
}

bool ReadScript(const std::string& Path, std::vector<std::string>& Lines, std::string& Error) {
  std::ifstream In(Path, std::ios::binary);
  if (!In) {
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
    if (R.HasPosition && R.Row == 0)
      std::cout << std::string(DisplayColumns(kPrompt, 7) + DisplayColumns(Line, R.Col), ' ') << "^\n";
    std::cout << "\033[31m" << R.Error << "\033[0m\n";
  }
  std::cout << '\n';
  return 0;
}

}  // namespace qv::cli
