// The graph commands (`render`, `plot`, `formula`) live in a module of their own that quvex-cli loads only
// for them: every other command then starts without the toolkit and its libraries.
#pragma once

// The module's entry point, looked up by this name. Argv is quvex-cli's own: Argv[1] is the
// command ("render" or "plot"), the words after it its arguments. The result is the exit status.
#define QUVEX_CLI_GRAPHS_ENTRY "QuvexCliGraphsMain"
extern "C" int QuvexCliGraphsMain(int Argc, char** Argv);

// Loads the module from the folder of the running executable and runs the command; a module
// that is missing or broken is reported on standard error with exit status 1.
int RunGraphsCommand(int Argc, char** Argv);
