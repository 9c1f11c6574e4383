// `quvex-cli render DOC` and `quvex-cli plot EXPR`: graphs drawn without a window, to PNG,
// SVG, PDF, BMP and GIF files (animations to animated GIF).
#pragma once

#include <string>
#include <vector>

#include "qvViewExporter.h"

// Args are the words after the subcommand; the result is the exit status (0 success, 1 a
// graph or file that failed, 2 wrong usage). A QApplication must exist.
int RunRenderCommand(const std::vector<std::string>& Args);
int RunPlotCommand(const std::vector<std::string>& Args);

// The export format named by Name ("png", ".SVG", ...), in any letter case.
bool FormatFromName(std::string Name, qv::TExportFormat& Format);
