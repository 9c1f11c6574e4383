// The guard the graph edit dialogs fill their controls under. While a dialog shows values of
// the edited graph its Editing flag is false, so every change handler does nothing and showing
// a value never writes it back. Nested fills keep the flag cleared; leaving the outermost one,
// also by an exception, gives the flag its value from before.
#pragma once

namespace qv {

class TFillingGuard {
 public:
  explicit TFillingGuard(bool& Editing) : FEditing(Editing), FWas(Editing) { Editing = false; }
  ~TFillingGuard() { FEditing = FWas; }
  TFillingGuard(const TFillingGuard&) = delete;
  TFillingGuard& operator=(const TFillingGuard&) = delete;

 private:
  bool& FEditing;
  bool FWas;
};

}  // namespace qv
