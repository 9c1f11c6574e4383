// quvex-cli: the kernel and the graph pipeline without windows.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cliDocument.h"
#include "cliGraphs.h"
#include "cliSheet.h"

namespace {

const char* const kUsage =
    "使い方:\n"
    "  quvex-cli                         対話シート (端末でないときは標準入力を run と同じく評価)\n"
    "  quvex-cli eval [--json] [--defs] EXPR...   式を順に評価し、1行ずつ結果を出力\n"
    "  quvex-cli run  [--json] [--defs] FILE      ファイルの各行を順に評価\n"
    "  quvex-cli info DOC                文書 (.qvp/.qvd) の内容を JSON で出力\n"
    "  quvex-cli convert IN OUT          文書と JSON を相互に変換 (拡張子で判別)\n"
    "  quvex-cli render DOC [-o DIR] [--format F] [--size WxH]   文書のグラフを画像に\n"
    "  quvex-cli plot [--kind K] EXPR ... -o FILE                 1つのグラフを画像に (plot --help)\n"
    "オプション:\n"
    "  --json   入力ごとに JSON オブジェクト {input, output, error, row, col} を出力\n"
    "  --defs   最後にユーザー定義の一覧を出力\n"
    "  --       以降の引数をすべて式として扱う\n";

// Splits the words after a subcommand into options and operands.
bool ParseSheetArgs(const std::vector<std::string>& Words, qv::cli::TSheetOptions& Options,
                    std::vector<std::string>& Operands) {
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
  Options.SkipBlank = true;
  std::vector<std::string> Files;
  if (!ParseSheetArgs(Words, Options, Files)) return 2;
  std::vector<std::string> Lines;
  if (Files.empty()) {
    Lines = qv::cli::ScriptLines(std::cin);
  } else {
    for (const std::string& F : Files) {
      std::vector<std::string> More;
      std::string Error;
      if (!qv::cli::ReadScript(F, More, Error)) {
        std::cerr << Error << '\n';
        return 2;
      }
      Lines.insert(Lines.end(), More.begin(), More.end());
    }
  }
  return qv::cli::RunInputs(Lines, Options);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> Args(argv + 1, argv + argc);
  if (Args.empty()) {
    if (isatty(STDIN_FILENO)) return qv::cli::RunInteractive();
    return RunScript({});
  }
  std::string Command = Args.front();
  std::vector<std::string> Rest(Args.begin() + 1, Args.end());
  if (Command == "eval") {
    qv::cli::TSheetOptions Options;
    std::vector<std::string> Inputs;
    if (!ParseSheetArgs(Rest, Options, Inputs)) return 2;
    return qv::cli::RunInputs(Inputs, Options);
  }
  if (Command == "run") return RunScript(Rest);
  if (Command == "render" || Command == "plot") return RunGraphsCommand(argc, argv);
  if (Command == "info") return RunInfoCommand(Rest);
  if (Command == "convert") return RunConvertCommand(Rest);
  if (Command == "--help" || Command == "-h" || Command == "help") {
    std::cout << kUsage;
    return 0;
  }
  std::cerr << "不明なコマンドです: " << Command << '\n' << kUsage;
  return 2;
}
