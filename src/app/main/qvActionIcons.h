// The pictures of the main window's actions. Each picture keeps the number it has in the
// window's image list, so that actions, tool bar and menus agree on it.
#pragma once

#include <QIcon>

class QStyle;

namespace qv {

enum class TActionImage {
  aiNew = 0,
  aiOpen = 1,
  aiSave = 2,
  aiNewGraph = 4,
  aiNextGraph = 5,
  aiPreviousGraph = 6,
  aiChangePlot = 7,
  aiAddPlot = 8,
  aiHelp = 9,
  aiCopyGraph = 21,
  aiZoom = 22,
  aiGraphOption = 24,
  aiExit = 25,
  aiDeleteNode = 26,
  aiNewFolder = 27,
  aiAbout = 28,
  aiCamera = 29,
  aiSelectGraph = 30,
  aiSaveGraph = 31,
  aiStop = 32,  // the stop command of long evaluations and builds
};

// The style's own picture where it has one for the purpose, else a small drawn one.
QIcon ActionIcon(const QStyle& Style, TActionImage Image);

}  // namespace qv
