// The defined list: a read-only page with the user's current definitions, one per line,
// refilled whenever the page becomes active.
#pragma once

#include <QPlainTextEdit>

#include "qvKernel.h"

namespace qv {

class TDefinedList : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit TDefinedList(TQuvexKernel& Kernel, QWidget* Parent = nullptr);
  // Replaces the text by the kernel's definitions as they are now.
  void Refresh();

 private:
  TQuvexKernel& FKernel;
};

}  // namespace qv
