// quvex-cli: the kernel and the graph pipeline without windows.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cliDocument.h"
#include "cliGraphs.h"
#include "cliSheet.h"

namespace {

// Printed for help and appended to the unknown-option and unknown-command errors.
const char* const kUsage =
    "使い方:\n"
    "  quvex-cli                         対話シート (端末でないときは標準入力を run と同じく評価)\n"
    "  quvex-cli eval [--json] [--defs] EXPR...   式を順に評価し、1行ずつ結果を出力\n"
    "  quvex-cli run  [--json] [--defs] FILE      ファイルの各行を順に評価\n"
    "  quvex-cli info DOC                文書 (.qvp/.qvd) の内容を JSON で出力\n"
    "  quvex-cli convert IN OUT          文書と JSON を相互に変換 (拡張子で判別)\n"
    "  quvex-cli render DOC [-o DIR] [--format F] [--size WxH]   文書のグラフを画像に\n"
    "  quvex-cli plot [--kind K] EXPR ... -o FILE                 1つのグラフを画像に (plot --help)\n"
    "  quvex-cli formula [--variant page|form] [--size PX] EXPR -o FILE   式を数式の画像に (PNG/SVG)\n"
    "オプション:\n"
    "  --json   入力ごとに JSON オブジェクト {input, output, error, row, col} を出力\n"
    "  --defs   最後にユーザー定義の一覧を出力\n"
    "  --       以降の引数をすべて式として扱う\n"
    "位置: 行と列は 1 から数えます (列は UTF-16 単位; run ではファイルの行)。JSON の row, col も同じで、\n"
    "      位置のない誤りでは 0 です。\n";

// What each subcommand answers to --help; render and plot answer in the graph module.
const std::pair<const char*, const char*> kCommandUsage[] = {
    {"eval", "使い方: quvex-cli eval [--json] [--defs] [--] EXPR...\n  式を1つの文脈で順に評価し、1行ずつ結果を出力\n"},
    {"run", "使い方: quvex-cli run [--json] [--defs] [FILE...]\n  ファイル (なければ標準入力) の各行を順に評価\n"},
    {"info", "使い方: quvex-cli info DOC\n  文書 (.qvp/.qvd/.json) の内容を JSON で出力\n"},
    {"convert", "使い方: quvex-cli convert IN OUT\n  文書と JSON を相互に変換 (拡張子で判別)\n"},
};

// Whether the words of a subcommand ask for its help (before a "--" that ends the options).
bool WantsHelp(const std::vector<std::string>& Words) {
  // A "--" ends the search, so "eval -- -h" evaluates -h instead of printing help.
  for (const std::string& W : Words) {
    if (W == "--") return false;
    if (W == "--help" || W == "-h") return true;
  }
  return false;
}

// Splits the words after a subcommand into options and operands.
bool ParseSheetArgs(const std::vector<std::string>& Words, qv::cli::TSheetOptions& Options,
                    std::vector<std::string>& Operands) {
  // Once "--" is seen every later word, even "--json", is an operand; a lone "-" or a single-dash
  // word such as "-x" is always an operand, since only words longer than two characters that start
  // with "--" are rejected.
  bool OptionsEnded = false;
  for (const std::string& W : Words) {
    if (!OptionsEnded && W == "--") OptionsEnded = true;
    else if (!OptionsEnded && W == "--json") Options.Json = true;
    else if (!OptionsEnded && W == "--defs") Options.Defs = true;
    else if (!OptionsEnded && W.size() > 2 && W.rfind("--", 0) == 0) {
      std::cerr << "不明なオプションです: " << W << '\n' << kUsage;
      return false;
    } else Operands.push_back(W);
  }
  return true;
}

int RunScript(const std::vector<std::string>& Words) {
  qv::cli::TSheetOptions Options;
  // Script and standard-input runs skip blank and comment lines; eval does not.
  Options.SkipBlank = true;
  std::vector<std::string> Files;
  if (!ParseSheetArgs(Words, Options, Files)) return 2;
  std::vector<qv::cli::TSheetInput> Inputs;
  auto Add = [&Inputs](const std::vector<std::string>& Lines) {
    for (size_t i = 0; i < Lines.size(); ++i) Inputs.push_back({Lines[i], static_cast<int>(i) + 1});
  };
  if (Files.empty()) {
    Add(qv::cli::ScriptLines(std::cin));
  } else {
    for (const std::string& F : Files) {
      std::vector<std::string> Lines;
      std::string Error;
      // Any unreadable file stops the run with status 2 before a single line is evaluated, since
      // all lines are gathered first.
      if (!qv::cli::ReadScript(F, Lines, Error)) {
        std::cerr << Error << '\n';
        return 2;
      }
      Add(Lines);
    }
  }
  return qv::cli::RunInputs(Inputs, Options);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> Args(argv + 1, argv + argc);
  if (Args.empty()) {
    // With no arguments a terminal gets the interactive sheet, while piped input is evaluated like
    // run with no files.
    if (isatty(STDIN_FILENO)) return qv::cli::RunInteractive();
    return RunScript({});
  }
  std::string Command = Args.front();
  std::vector<std::string> Rest(Args.begin() + 1, Args.end());
  // Only the subcommands listed in kCommandUsage are answered here; render, plot and formula
  // handle --help themselves.
  for (const auto& [Name, Usage] : kCommandUsage)
    if (Command == Name && WantsHelp(Rest)) {
      std::cout << Usage;
      return 0;
    }
  if (Command == "eval") {
    qv::cli::TSheetOptions Options;
    std::vector<std::string> Words;
    if (!ParseSheetArgs(Rest, Options, Words)) return 2;
    std::vector<qv::cli::TSheetInput> Inputs;
    for (const std::string& W : Words) Inputs.push_back({W, 0});
    return qv::cli::RunInputs(Inputs, Options);
  }
  if (Command == "run") return RunScript(Rest);
  // The graph commands receive the full argv, subcommand included, not Rest.
  if (Command == "render" || Command == "plot" || Command == "formula") return RunGraphsCommand(argc, argv);
  if (Command == "info") return RunInfoCommand(Rest);
  if (Command == "convert") return RunConvertCommand(Rest);
  if (Command == "--help" || Command == "-h" || Command == "help") {
    std::cout << kUsage;
    return 0;
  }
  // Wrong usage exits with 2, distinct from 1 for an input that failed.
  std::cerr << "不明なコマンドです: " << Command << '\n' << kUsage;
  return 2;
}
