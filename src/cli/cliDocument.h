// `quvex-cli info DOC` and `quvex-cli convert IN OUT`: documents as JSON and back.
#pragma once

#include <string>
#include <vector>

// Args are the words after the subcommand; the result is the exit status (0 success, 1 a file
// that cannot be read or written, 2 wrong usage). Errors go to stderr.
int RunInfoCommand(const std::vector<std::string>& Args);
int RunConvertCommand(const std::vector<std::string>& Args);
