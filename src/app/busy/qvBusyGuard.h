// The guard every long operation of the desktop program runs under: an evaluation of the
// sheet, a graph build, an animation frame. While a guard is alive the kernel is busy (the
// collector stays away), the window keeps painting, and the user can do nothing but stop the
// operation: the Esc key or a stop command cancel it, every other key, click, wheel turn,
// drop, context menu and close request is swallowed.
#pragma once

#include <functional>
#include <string>

#include "qvKernel.h"

class QAction;

namespace qv {

class TBusyGuard {
 public:
  explicit TBusyGuard(TQuvexKernel& Kernel);
  ~TBusyGuard();
  TBusyGuard(const TBusyGuard&) = delete;
  TBusyGuard& operator=(const TBusyGuard&) = delete;

  // The window's stop command: enabled exactly while a guard is alive; triggering it (by its
  // shortcut or by clicking one of its buttons) cancels the operation, also while a modal
  // dialog covers the window. Null forgets it.
  static void SetStopAction(QAction* Action);
  // The window's stop command (null when none).
  static QAction* StopAction();
  // A dialog's own stop command, beside the window's until it is removed (or destroyed).
  static void AddStopAction(QAction* Action);
  static void RemoveStopAction(QAction* Action);
  // Whether some guard is alive.
  static bool Active();
  // Asks the operation in progress to end with the kernel's cancellation error.
  static void RequestStop();

 private:
  TQuvexKernel::TBusyScope FBusy;
  TQuvexParser* FParser;
  std::function<void(const std::string&)> FPreviousProgress;
  bool FPreviousCancel;
};

}  // namespace qv
