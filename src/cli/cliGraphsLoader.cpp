// quvex-cli's side of the graph module: find it next to the executable, load it, run it.
#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "cliGraphs.h"
#include "qvFormat.h"

namespace {

using TGraphsEntry = decltype(&QuvexCliGraphsMain);

// The module sits in the folder of the executable, whatever the working folder or PATH.
std::string ModulePath() {
  std::error_code Ec;
  std::filesystem::path Exe = std::filesystem::read_symlink("/proc/self/exe", Ec);
  return (Exe.parent_path() / QUVEX_CLI_GRAPHS_MODULE).string();
}

}  // namespace

int RunGraphsCommand(int Argc, char** Argv) {
  const std::string Path = ModulePath();
  // Loaded for the life of the process: the toolkit's objects outlive the command. Bound
  // lazily: binding every function of the toolkit's libraries up front costs about a millisecond
  // of each plot, and the module is built with this program, so no symbol can be missing.
  void* Module = dlopen(Path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!Module) {
    std::cerr << qv::FormatMessage("グラフ描画モジュールを読み込めません: %s", {dlerror()}) << '\n';
    return 1;
  }
  auto Entry = reinterpret_cast<TGraphsEntry>(dlsym(Module, QUVEX_CLI_GRAPHS_ENTRY));
  if (!Entry) {
    std::cerr << qv::FormatMessage("グラフ描画モジュール %s に入口がありません", {Path}) << '\n';
    return 1;
  }
  return Entry(Argc, Argv);
}
