// The entry point of the graph module: the application object the graph widgets need, then
// the command.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <string>
#include <vector>

#include "cliFormula.h"
#include "cliGraphs.h"
#include "cliRender.h"

namespace {

// The toolkit wants a private runtime folder (and warns on every start without one): a
// session without a login, such as a build machine, gets /tmp/runtime-UID.
void ProvideRuntimeDir() {
  if (std::getenv("XDG_RUNTIME_DIR")) return;
  std::string Dir = "/tmp/runtime-" + std::to_string(getuid());
  struct stat Info {};
  if (mkdir(Dir.c_str(), 0700) != 0 && (stat(Dir.c_str(), &Info) != 0 || Info.st_uid != getuid())) return;
  chmod(Dir.c_str(), 0700);
  setenv("XDG_RUNTIME_DIR", Dir.c_str(), 1);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int QuvexCliGraphsMain(int Argc, char** Argv) {
  if (Argc < 2) return 2;
  const std::string Command = Argv[1];
  const std::vector<std::string> Rest(Argv + 2, Argv + Argc);
  // Graphs are widgets: they need the application object, and without a display the
  // offscreen platform draws them.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ProvideRuntimeDir();
  int AppArgc = 1;
  QApplication App(AppArgc, Argv);
  if (Command == "formula") return RunFormulaCommand(Rest);
  return Command == "render" ? RunRenderCommand(Rest) : RunPlotCommand(Rest);
}
