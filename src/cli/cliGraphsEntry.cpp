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

// Mesa's software renderer compiles a shader for each new drawing state and by default
// optimizes it, which costs more than the unoptimized shader's slower drawing when the whole
// process draws one 3D picture: a 400 x 300 surface plot takes about a fifth less time (the
// pictures are the same to the pixel). An animation's many frames, or a document's many graphs,
// repay the optimization, so only a plot without --animate asks for it, and a setting of the
// user's own stands. Set before the driver is loaded (at the first 3D picture).
void PreferQuickShaderCompilation(const std::string& Command, const std::vector<std::string>& Rest) {
  if (Command != "plot" || std::getenv("GALLIVM_PERF")) return;
  for (const std::string& Word : Rest)
    if (Word == "--animate") return;
  setenv("GALLIVM_PERF", "nopt", 1);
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
  PreferQuickShaderCompilation(Command, Rest);
  int AppArgc = 1;
  QApplication App(AppArgc, Argv);
  if (Command == "formula") return RunFormulaCommand(Rest);
  return Command == "render" ? RunRenderCommand(Rest) : RunPlotCommand(Rest);
}
